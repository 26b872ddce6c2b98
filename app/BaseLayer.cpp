/*
 * Reports a layer's entrance and exit to its controller, but only while the controller names it as
 * root layer, and manages the layer's keyboard listener. The engine's own enter or exit work runs
 * before each report. The keypad flag can be set before the listener exists, which takes the flag
 * over when it is made.
 */
#include "app/BaseLayer.h"

#include "app/BaseController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/TextureCache.h"

namespace {

constexpr float TEXTURE_PURGE_DELAY = 0.5f;
const char* const TEXTURE_PURGE_KEY = "BaseLayer.removeUnusedTexture";

}  // namespace

BaseLayer::~BaseLayer() {
    engine::assignRetained<engine::EventListenerKeyboard>(keyListener_, nullptr);
}

bool BaseLayer::initWithDelegate(BaseController* delegate) {
    if (!Layer::init()) return false;
    delegate_ = delegate;
    removeTexturesOnEnter_ = false;
    return true;
}

void BaseLayer::onBackKeyAction() {}

void BaseLayer::onMenuKeyAction() {}

void BaseLayer::foldLayer() {
    // The pair adds no lasting reference; without it the removal could drop the last one while
    // this method still runs.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void BaseLayer::onEnter() {
    Layer::onEnter();
    if (isRootLayer()) delegate_->onLayerEnter(this);
}

void BaseLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (isRootLayer()) {
        // The controller may switch the keypad on in this call, so it comes before the new
        // listener copies the flag below.
        delegate_->onLayerEnterTransitionDidFinish(this);
        if (removeTexturesOnEnter_) {
            scheduleOnce([this](float elapsed) { removeUnusedTexture(elapsed); }, TEXTURE_PURGE_DELAY,
                         TEXTURE_PURGE_KEY);
        }
    }
    // A layer that leaves and comes back keeps its one listener; clean-up unregisters it.
    if (keyListener_ && keyListener_->isRegistered()) return;
    // A listener that clean-up unregistered is replaced here, not registered again.
    engine::assignRetained(keyListener_, engine::EventListenerKeyboard::create());
    keyListener_->setEnabled(keypadEnabled_);
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keyListener_, this);
}

void BaseLayer::onExit() {
    Layer::onExit();
    if (isRootLayer()) delegate_->onLayerExit(this);
    // Cancels all of the layer's callbacks, including a purge still waiting out its delay.
    if (removeTexturesOnEnter_) unscheduleAllCallbacks();
}

void BaseLayer::onKeyReleased(engine::KeyCode, engine::Event*) {}

void BaseLayer::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    if (keyListener_) keyListener_->setEnabled(enabled);
}

void BaseLayer::removeUnusedTexture(float) {
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool BaseLayer::isRootLayer() const {
    // A true answer also proves delegate_ is not null, which the callers rely on.
    return delegate_ && delegate_->getRootLayer() == this;
}
