#pragma once

#include "engine/Layer.h"

class BaseController;

namespace engine {
class EventListenerKeyboard;
}

/// Base of every view layer and panel. Built in two stages: `initWithDelegate(controller)`, then
/// the subclass's `constructUI()` (see create()). Tells its controller when it is the root layer
/// and enters or leaves the scene, and listens to the hardware keys once its entrance is done.
class BaseLayer : public engine::Layer {
public:
    /// Releases the keyboard listener.
    ~BaseLayer() override;

    /// Initialises the layer for `delegate` (not retained); subclasses call it first.
    virtual bool initWithDelegate(BaseController* delegate);
    /// Hook for the back key; no effect by default, panels override it.
    virtual void onBackKeyAction();
    /// Hook for the menu key; no effect by default, panels override it.
    virtual void onMenuKeyAction();
    /// Closes the layer: removes it from its parent with clean-up. It stays alive to the end of
    /// the frame, so a button or action of its own may call this.
    void foldLayer();

    /// Makes a `T` in two stages, `initWithDelegate(delegate)` then `constructUI()`, autoreleased;
    /// null when the first stage fails. `T` declares `friend class BaseLayer;` when its
    /// constructor is not public.
    template <typename T>
    static T* create(BaseController* delegate) {
        T* layer = new T();
        if (!layer->initWithDelegate(delegate)) {
            layer->release();
            return nullptr;
        }
        layer->constructUI();
        return engine::autoreleased(layer);
    }

    /// Runs the engine's entrance, then tells the delegate when this is its root layer.
    void onEnter() override;
    /// Runs the engine's entrance end, tells the delegate, schedules the texture purge when
    /// asked to and starts listening to the hardware keys.
    void onEnterTransitionDidFinish() override;
    /// Runs the engine's exit, tells the delegate; cancels the callbacks when the purge was asked.
    void onExit() override;
    /// Key-release hook of the layer's keyboard listener; takes no action by default.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    /// The controller that owns the layer, or null.
    BaseController* getDelegate() const { return delegate_; }
    /// The controller as a `T`, or null when there is none or it is not a `T`.
    template <typename T>
    T* delegateAs() const {
        return dynamic_cast<T*>(delegate_);
    }
    /// When set, unused textures are purged 0.5 s after the entrance ends.
    void setRemoveTexturesOnEnter(bool remove) { removeTexturesOnEnter_ = remove; }
    bool isRemoveTexturesOnEnter() const { return removeTexturesOnEnter_; }
    /// Turns the delivery of hardware keys to this layer on or off (the controller does it for
    /// the root layer).
    void setKeypadEnabled(bool enabled);

protected:
    BaseLayer() = default;
    /// Drops the textures nobody holds from the engine's texture cache.
    void removeUnusedTexture(float elapsed);

private:
    bool isRootLayer() const;

    BaseController* delegate_ = nullptr;
    bool removeTexturesOnEnter_ = false;
    bool keypadEnabled_ = false;
    engine::EventListenerKeyboard* keyListener_ = nullptr;  // retained, registered once
};
