#pragma once

#include <functional>

#include "engine/TouchNode.h"

namespace engine {

/// A window of `viewSize` onto a larger container node that the finger drags. The content
/// offset is the container's position in the view: (0, 0) shows its lower-left corner at the
/// view's lower-left corner; offsets run from view − content up to 0 on each axis, so the
/// content always covers the view. A container smaller than the view stays at the view's top
/// and left. Children of the container are drawn only inside the view. A touch that moves
/// less than the drag threshold is a tap and leaves buttons inside working.
class ScrollView : public TouchNode {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };
    using Callback = std::function<void(ScrollView*)>;

    /// Distance a touch must travel before it drags the content.
    static constexpr float kDragThreshold = 10;

    /// A vertical scroll view of `viewSize` showing `container` (retained as its child; an
    /// empty node when nullptr), autoreleased.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    /// Sets up the view; an empty container is made when `container` is nullptr.
    bool initWithViewSize(const Size& viewSize, Node* container);

    /// The visible window (the scroll view's own box).
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    /// Replaces the container; the offset goes back to (0, 0), clamped.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    /// The container's size (what is scrolled).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    /// Moves the content, clamped to the bounds along the scrolling direction.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    /// The lowest and highest offsets the content may take.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    /// The axes the finger scrolls (VERTICAL by default).
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    /// Turns touch scrolling on or off (on by default).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// True when `worldPoint` lies in the visible window (edges included).
    bool isInsideView(const Vec2& worldPoint) const;
    /// True while a touch is dragging the content (from the threshold to the touch's end).
    bool isDragging() const { return dragging_; }
    /// Called whenever the offset changes.
    void setScrollCallback(const Callback& callback) { onScroll_ = callback; }

    /// Removing the container leaves the view empty.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    /// Draws the container clipped to the view.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;

private:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled() override;
    Vec2 clampOffset(const Vec2& offset) const;

    Node* container_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool touchEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;
    Vec2 offsetAtStart_;
    Callback onScroll_;
};

}  // namespace engine
