#pragma once

#include "engine/Node.h"

namespace engine {

/// A full-screen container: as large as the visible area, positioned by its bottom-left corner.
class Layer : public Node {
public:
    /// An empty layer of the visible size, autoreleased.
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
