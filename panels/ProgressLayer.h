#pragma once

#include "app/BaseLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
}  // namespace engine

/// The loading overlay shown while the connection is (re)established: a dimmed screen with four
/// card backs that fan out to the right and snap back in a loop. It swallows every touch and
/// lives in the running scene under tag 18 until the controller removes it.
class ProgressLayer : public BaseLayer {
public:
    /// Makes the overlay and adds it to the running scene at z-order 11; nothing without a scene.
    static void showLoadingLayer();

    /// Builds the look each time the layer enters the scene.
    void onEnter() override;
    /// Registers the touch listener once the entrance is done.
    void onEnterTransitionDidFinish() override;
    /// Builds the dim background and the four looping card backs.
    void constructUI();

    /// Claims every touch so nothing beneath can be touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A claimed touch moving or ending does nothing.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    ProgressLayer() = default;

private:
    engine::LayerColor* background_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
