/*
 * Runs the stored function when the action executes; an empty one is skipped.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::execute() {
    if (function_) function_();
}

}  // namespace engine
