/*
 * Builds a touch listener that hands each touch event on to the layer's own hooks and ties it to
 * the layer's place in the scene graph.
 */
#include "view/OverlayTouchListener.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"

engine::EventListenerTouchOneByOne* OverlayTouchListener::registerFor(engine::Layer* layer,
                                                                      bool withCancelled) {
    if (!layer) return nullptr;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The flag is read once, here, so changing it on the layer later does not reach this listener.
    listener->setSwallowTouches(layer->isSwallowsTouches());
    // The layer's answer decides whether it claims the touch; moved and ended follow just for a
    // claimed one. The callbacks hold a bare pointer, so they must not run after the layer is
    // gone.
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event* event) {
        return layer->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchEnded(touch, event);
    };
    if (withCancelled) {
        listener->onTouchCancelled = [layer](engine::Touch* touch, engine::Event* event) {
            layer->onTouchCancelled(touch, event);
        };
    }
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  layer);
    return listener;
}
