/*
 * Detaches the target from its parent, with clean-up, as an instant action.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::execute() {
    target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
