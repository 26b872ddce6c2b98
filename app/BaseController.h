#pragma once

#include "engine/Ref.h"

namespace engine {
class Scene;
}

class BaseLayer;

/// Drives one scene: keeps the scene's main layer (the root layer) and hears when its layers
/// enter and leave. The scene holds the controller; the controller does not hold the scene.
class BaseController : public engine::Ref {
public:
    /// Releases the root layer.
    ~BaseController() override;

    /// Stores the scene the controller drives; answers true.
    virtual bool initWithScene(engine::Scene* scene);
    /// A layer's entrance finished; the root layer then gets hardware-key input.
    virtual void onLayerEnterTransitionDidFinish(BaseLayer* layer);
    /// A layer entered the scene; nothing to do here.
    virtual void onLayerEnter(BaseLayer* layer);
    /// A layer left the scene; the root layer then loses hardware-key input.
    virtual void onLayerExit(BaseLayer* layer);

    /// Makes `layer` (retained) the root layer and adds it to the scene, removing the previous
    /// one with clean-up; false without a scene. The current root layer given again stays as is.
    bool setRootLayer(BaseLayer* layer);
    /// The current root layer, or null.
    BaseLayer* getRootLayer() const { return rootLayer_; }
    /// The scene the controller drives, or null before initWithScene.
    engine::Scene* getScene() const { return scene_; }

protected:
    BaseController() = default;

private:
    engine::Scene* scene_ = nullptr;  // not retained: the scene retains the controller
    BaseLayer* rootLayer_ = nullptr;
};
