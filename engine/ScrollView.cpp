/*
 * Shows a movable container through a fixed window. The window's size is the node's own content
 * size, reached through Node::, while the overridden content size calls go to the container. Every
 * offset change, from a drag, a resize or a new container, passes through setContentOffset, which
 * clamps it and reports real changes to the callback. Touches go from began through moved to ended
 * or cancelled, with the start point and start offset kept in between.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Touch.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    // The override would forward to the container, which does not exist yet, and the size would be
    // lost.
    Node::setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(size);
    setContentOffset(getContentOffset());
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    // The offset is the container's position, so its anchor must be the lower-left corner for the
    // bounds to hold.
    container_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(container_);
    setContentOffset(Vec2::ZERO);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The pointer is cleared before the base call, which may release the node.
    if (child && child == container_) container_ = nullptr;
    Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_ = nullptr;
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) return;
    container_->setContentSize(size);
    // The same offset is set again because the new size may have moved the bounds.
    setContentOffset(getContentOffset());
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Size::ZERO;
}

void ScrollView::setContentOffset(const Vec2& offset) {
    if (!container_) return;
    const Vec2 clamped = clampOffset(offset);
    if (clamped == container_->getPosition()) return;
    container_->setPosition(clamped);
    if (onScroll_) onScroll_(this);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2::ZERO;
}

// For a view 100 high, content 300 high gives -200, and content 60 high gives 40, which puts its
// top edge at 100.
Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const Size& content = getContentSize();
    const float scaleX = container_ ? container_->getScaleX() : 1;
    const float scaleY = container_ ? container_->getScaleY() : 1;
    // A narrow container keeps its left edge on the view's; a low one keeps its top edge there.
    return {std::min(0.f, view.width - content.width * scaleX), view.height - content.height * scaleY};
}

Vec2 ScrollView::maxContainerOffset() const {
    // For low content this equals the minimum, so the container cannot move vertically; otherwise
    // it is 0.
    return {0, std::max(0.f, minContainerOffset().y)};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) tracking_ = dragging_ = false;
}

bool ScrollView::isInsideView(const Vec2& worldPoint) const {
    return Rect(Vec2::ZERO, getViewSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second touch is refused while one is being followed.
    if (!touchEnabled_ || tracking_ || !isVisibleInTree()) return false;
    if (!isInsideView(touch->getLocation())) return false;
    tracking_ = true;
    dragging_ = false;
    touchStart_ = touch->getLocation();
    offsetAtStart_ = getContentOffset();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    // The finger's travel in the view's own units (the view may be scaled).
    const Vec2 travel = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touchStart_);
    // The threshold measures travel on both axes and stops mattering once dragging has begun, so
    // the content still follows a finger that returns to its start.
    if (!dragging_ && travel.length() < kDragThreshold) return;
    dragging_ = true;
    const float dx = direction_ == Direction::VERTICAL ? 0 : travel.x;
    const float dy = direction_ == Direction::HORIZONTAL ? 0 : travel.y;
    // Adding the whole travel to the starting offset, not step by step, keeps clamped moves from
    // building up an error: from -50, a travel of 30 gives -20.
    setContentOffset(offsetAtStart_ + Vec2(dx, dy));
}

void ScrollView::onTouchEnded(Touch*) {
    tracking_ = dragging_ = false;
}

void ScrollView::onTouchCancelled() {
    tracking_ = dragging_ = false;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    const Size& view = getViewSize();
    // Transforming all four corners keeps the clip right when the view is rotated or scaled.
    const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(view.width, 0)),
                             transform.apply(Vec2(view.width, view.height)),
                             transform.apply(Vec2(0, view.height))};
    renderer.pushClipPolygon(corners, 4);
    visitChildren(renderer, transform);
    renderer.popClip();
}

}  // namespace engine
