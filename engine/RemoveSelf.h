#pragma once

#include "engine/ActionInstant.h"

namespace engine {

/// Removes the node from its parent, with clean-up, when reached.
class RemoveSelf : public ActionInstant {
public:
    /// Autoreleased.
    static RemoveSelf* create();

protected:
    void execute() override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
