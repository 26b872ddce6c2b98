#pragma once

#include "engine/ActionInstant.h"

namespace engine {

/// Makes the node invisible when reached.
class Hide : public ActionInstant {
public:
    /// Autoreleased.
    static Hide* create();

protected:
    void execute() override;

private:
    Hide() = default;
};

}  // namespace engine
