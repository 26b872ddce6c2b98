/*
 * Copies a list of actions without its null entries and retains each one kept, so the caller owes
 * each a release.
 */
#include "engine/FiniteTimeAction.h"

namespace engine {

std::vector<FiniteTimeAction*> FiniteTimeAction::retainedParts(
    const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

}  // namespace engine
