/*
 * Lays out a sliding on/off switch and turns touches into its value. One number, the x of the
 * thumb's centre, places the whole strip: placeStrip() stores it and moves parts, thumb and labels
 * together. tracking_ marks a touch in progress, and dragging_ that it has travelled far enough to
 * slide the thumb. Whether a tracked touch ends or is cancelled, setOn() clears both flags and
 * snaps the strip to an end.
 */
#include "engine/ControlSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace engine {

namespace {

constexpr uint8_t kDisabledOpacity = 128;

}  // namespace

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* onPart, Sprite* offPart, Sprite* thumb,
                                     Node* onLabel, Node* offLabel) {
    auto* control = new ControlSwitch();
    if (!control->initWithParts(mask, onPart, offPart, thumb, onLabel, offLabel)) {
        control->release();
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool ControlSwitch::initWithParts(Sprite* mask, Sprite* onPart, Sprite* offPart, Sprite* thumb, Node* onLabel,
                                  Node* offLabel) {
    if (!Node::init() || !mask || !onPart || !offPart || !thumb) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    const Size size = mask->getContentSize();
    setContentSize(size);

    mask->setPosition(size.width / 2, size.height / 2);
    addChild(mask);

    const Vec2 box[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    DrawNode* stencil = DrawNode::create();
    stencil->drawPolygon(box, 4, Color4B::WHITE, 0, Color4B::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setCascadeOpacityEnabled(true);
    clip->setCascadeColorEnabled(true);
    addChild(clip);

    onPart_ = onPart;
    offPart_ = offPart;
    thumb_ = thumb;
    onLabel_ = onLabel;
    offLabel_ = offLabel;
    // The on part hangs left from its right edge and the off part right from its left edge, so
    // they meet under the thumb's centre.
    onPart_->setAnchorPoint(Vec2(1, 0.5f));
    offPart_->setAnchorPoint(Vec2(0, 0.5f));
    thumb_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (onLabel_) onLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (offLabel_) offLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    for (Node* part : {static_cast<Node*>(onPart_), static_cast<Node*>(offPart_), onLabel_, offLabel_,
                       static_cast<Node*>(thumb_)}) {
        if (part) clip->addChild(part);
    }

    setSwallowTouches(true);
    // Needs the content size and thumb_ set above, since thumbEnd() computes from both.
    placeStrip(thumbEnd(on_));
    return true;
}

void ControlSwitch::setOn(bool on) {
    on_ = on;
    tracking_ = dragging_ = false;
    placeStrip(thumbEnd(on_));
}

void ControlSwitch::setEnabled(bool enabled) {
    enabled_ = enabled;
    setOpacity(enabled ? 255 : kDisabledOpacity);
    // Drops a touch in progress: the thumb returns to the end for the current value and no
    // callback runs.
    if (!enabled && tracking_) onTouchCancelled();
}

bool ControlSwitch::onTouchBegan(Touch* touch) {
    if (!enabled_ || tracking_ || !isVisibleInTree()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) return false;
    tracking_ = true;
    dragging_ = false;
    touchStartX_ = local.x;
    thumbAtStart_ = thumbX_;
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    const float dx = convertToNodeSpace(touch->getLocation()).x - touchStartX_;
    // Once dragging_ is set this test is skipped, so the thumb can follow the finger back to its
    // start.
    if (!dragging_ && std::fabs(dx) < kDragThreshold) return;
    dragging_ = true;
    placeStrip(std::clamp(thumbAtStart_ + dx, thumbEnd(false), thumbEnd(true)));
}

void ControlSwitch::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // Applies the final position first, which may itself turn the touch into a drag.
    onTouchMoved(touch);
    // With a width of 100 the middle is 50: a drag released at 55 gives on, one at exactly 50
    // gives off.
    const bool on = dragging_ ? thumbX_ > getContentSize().width / 2 : !on_;
    const bool changed = on != on_;
    setOn(on);
    if (changed && onValueChanged_) {
        retain();  // the callback may remove the switch
        onValueChanged_(this);
        release();
    }
}

void ControlSwitch::onTouchCancelled() {
    setOn(on_);
}

float ControlSwitch::thumbEnd(bool on) const {
    const float width = getContentSize().width;
    const float half = thumb_ ? thumb_->getContentSize().width / 2 : 0;
    // Width 100 and thumb 40 give 20 for off and 80 for on. With a thumb wider than the switch,
    // max() makes both ends equal, keeping the bounds of std::clamp in order.
    return on ? std::max(half, width - half) : half;
}

void ControlSwitch::placeStrip(float thumbX) {
    thumbX_ = thumbX;
    const Size& size = getContentSize();
    const float y = size.height / 2;
    const float thumbWidth = thumb_->getContentSize().width;
    // Each label is centred on the part of the switch its side shows when fully there.
    const float labelShift = thumbWidth / 2 + (size.width - thumbWidth) / 2;
    onPart_->setPosition(thumbX, y);
    offPart_->setPosition(thumbX, y);
    thumb_->setPosition(thumbX, y);
    // Width 100 and thumb 40 give a shift of 50: with the thumb at 80 the on label sits at 30, the
    // middle of the free stretch from 0 to 60.
    if (onLabel_) onLabel_->setPosition(thumbX - labelShift, y);
    if (offLabel_) offLabel_->setPosition(thumbX + labelShift, y);
}

}  // namespace engine
