/*
 * Forwards the callbacks of one touch listener to the node's own hooks. The constructor creates
 * and wires the listener, onEnter hands it to the event dispatcher, and the destructor gives up
 * the node's hold on it.
 */
#include "engine/TouchNode.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

TouchNode::TouchNode() : listener_(EventListenerTouchOneByOne::create()) {
    // The node's own reference keeps the listener usable while it is not registered; the
    // destructor releases it.
    listener_->retain();
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
}

TouchNode::~TouchNode() {
    listener_->release();
}

void TouchNode::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool TouchNode::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

void TouchNode::onEnter() {
    Node::onEnter();
    // A node can enter again with its listener still registered; adding it twice is avoided here.
    if (!listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                              this);
    }
}

}  // namespace engine
