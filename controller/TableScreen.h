#pragma once

#include "controller/TableAccess.h"

class BaseLayer;
class GameLayer;
class OperaterCMDLayer;

namespace engine {
class Scene;
}

/// What the spoken table (the announcer and the accessible items) reads of the table controller,
/// beside the model: the scene and the layers on it, which it walks and does not change. The
/// controller implements it; the spoken table reaches the controller through nothing else.
class TableScreen : public virtual TableAccess {
public:
    /// The scene the table is shown in, or null before it is made.
    virtual engine::Scene* tableScene() const = 0;
    /// The scene's root layer: the loading layer, then the table layer.
    virtual BaseLayer* tableRoot() const = 0;
    /// The table layer (the root layer once the table is built), or null.
    virtual GameLayer* getGameLayer() const = 0;
    /// The action bar, or null before the table is built.
    virtual OperaterCMDLayer* getActionBar() const = 0;
};
