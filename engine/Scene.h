#pragma once

#include "engine/Node.h"

namespace engine {

/// The root of a scene graph the director runs; as large as the visible area.
class Scene : public Node {
public:
    /// An empty scene of the visible size, autoreleased.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
