/*
 * Hands the action's target node to the stored function; an empty one is skipped.
 */
#include "engine/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::execute() {
    if (function_) function_(target_);
}

}  // namespace engine
