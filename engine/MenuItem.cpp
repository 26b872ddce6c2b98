/*
 * Holds the enabled and selected state of a touch target, tests points against its box and runs
 * its callback on activation.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = callback;
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Drops the selection directly, without a call to unselected().
    if (!enabled) selected_ = false;
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (and its menu); keep it alive until we return.
    retain();
    callback_(this);
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Testing in local space makes the box follow rotation and scale: a 100 by 40 item scaled by 2
    // covers 200 by 80 in its parent.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

}  // namespace engine
