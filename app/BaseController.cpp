/*
 * Swaps a scene's root layer and lets hardware-key input follow it. initWithScene must come before
 * setRootLayer, which needs the scene as the parent.
 */
#include "app/BaseController.h"

#include "app/BaseLayer.h"
#include "engine/Scene.h"

BaseController::~BaseController() {
    engine::assignRetained<BaseLayer>(rootLayer_, nullptr);
}

bool BaseController::initWithScene(engine::Scene* scene) {
    scene_ = scene;
    return true;
}

void BaseController::onLayerEnterTransitionDidFinish(BaseLayer* layer) {
    if (layer && layer == rootLayer_) layer->setKeypadEnabled(true);
}

void BaseController::onLayerEnter(BaseLayer*) {}

void BaseController::onLayerExit(BaseLayer* layer) {
    if (layer && layer == rootLayer_) layer->setKeypadEnabled(false);
}

bool BaseController::setRootLayer(BaseLayer* layer) {
    if (!scene_) return false;
    // Removing and re-adding the current root layer would clean up its own listeners and timers.
    if (layer == rootLayer_) return true;
    if (layer) layer->retain();
    if (rootLayer_) {
        // rootLayer_ still names the old layer here, so an onExit run by the removal passes the
        // root check.
        rootLayer_->removeFromParentAndCleanup(true);
        rootLayer_->release();
    }
    // Set before addChild, so an onEnter run by adding already sees this layer as root.
    rootLayer_ = layer;
    if (layer) scene_->addChild(layer);
    return true;
}
