#pragma once

#include "engine/ActionInstant.h"

namespace engine {

/// Makes the node visible when reached.
class Show : public ActionInstant {
public:
    /// Autoreleased.
    static Show* create();

protected:
    void execute() override;

private:
    Show() = default;
};

}  // namespace engine
