/*
 * Implements the scene graph: a tree in which a parent retains its children and a child points
 * back without owning. Placement and appearance setters skip unchanged values and otherwise ask
 * the Director for a redraw. Displayed opacity and colour are pushed down the tree when they
 * change, while transforms are not stored but worked out on request or during visit. Actions,
 * scheduled callbacks and listeners live in the Director's managers under the node as target;
 * onEnter resumes them, onExit pauses them, and cleanup or destruction removes them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Shared by all nodes so that reordering always moves a node after its equals.
uint64_t nextOrderOfArrival = 1;

// 255 is the neutral factor and the division rounds down: 128 under 128 gives 16384 / 255 = 64.
// The product is computed as int, so it does not overflow eight bits.
uint8_t multiplyOpacity(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(own * parent / 255);
}

Color3B multiplyColor(const Color3B& own, const Color3B& parent) {
    return {static_cast<uint8_t>(own.r * parent.r / 255), static_cast<uint8_t>(own.g * parent.g / 255),
            static_cast<uint8_t>(own.b * parent.b / 255)};
}

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

// A child that someone else still retains outlives this node, so its back pointer is cleared
// before the release. The managers know this node by its address and have to forget it before the
// memory goes away.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    actions()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    dispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;
    position_ = position;
    markDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    markDirty();
}

// Goes through the virtual getContentSize, so a subclass that reports another size also moves the
// pivot. Anchor (0.5, 0.5) on a 100 × 40 node gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {anchor_.x * size.width, anchor_.y * size.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchor_) return;
    ignoreAnchor_ = ignore;
    markDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    markDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}

void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    setRotationSkew(degrees, degrees);
}

void Node::setRotationSkewX(float degrees) {
    setRotationSkew(degrees, rotationY_);
}

void Node::setRotationSkewY(float degrees) {
    setRotationSkew(rotationX_, degrees);
}

void Node::setRotationSkew(float x, float y) {
    if (x == rotationX_ && y == rotationY_) return;
    rotationX_ = x;
    rotationY_ = y;
    markDirty();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    // markDirty will not do here: after hiding, it would find this node invisible and ask for
    // nothing, leaving the old picture on screen. The check therefore starts at the parent.
    visible_ = visible;
    // Showing or hiding matters when the rest of the way up is visible.
    if (running_ && (!parent_ || parent_->isVisibleInTree())) Director::getInstance()->requestRedraw();
}

void Node::markDirty() const {
    if (running_ && isVisibleInTree()) Director::getInstance()->requestRedraw();
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    markDirty();
    // A parent that does not cascade counts as 255, which leaves the node's own opacity unchanged.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    markDirty();
    // Switching cascading off passes 255, so the children return to their own opacity at once.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    if (color == color_) return;
    color_ = color;
    markDirty();
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    markDirty();
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// The product travels down until it meets a node that does not cascade; that node is still dimmed
// itself, but its children are not. With own opacities 128, 128 and 255 in a fully cascading
// chain, the displayed values are 128, 64 and 64.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiplyOpacity(opacity_, parentOpacity);
    if (cascadeOpacity_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiplyColor(color_, parentColor);
    if (cascadeColor_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::addChild(Node* child) {
    if (!child) return;
    addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // A refused child is neither retained nor changed, so moving a node means removing it from its
    // old parent first.
    if (child->parent_ || child == this) {
        log("Node::addChild: the child already has a parent; not added");
        return;
    }
    // This reference belongs to the child list; detachChild or the parent's destructor gives it
    // back.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    // Displayed values are brought up to date before onEnter, so code run there already sees the
    // inherited opacity and colour.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Under a parent that is not running, the child waits for the parent's own onEnter to reach
    // it. Under a running one both entrance steps follow here, since no transition will deliver
    // the second.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
        child->markDirty();
    }
}

// Appends without sorting and only marks the list, so adding many children in a row costs one sort
// at the next use.
void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Answers the live list, not a copy: adding or removing children while looping over it invalidates
// the loop, so copy it first in that case.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const {
    if (!childrenDirty_) return;
    // std::sort does not keep equals in order, so the arrival number breaks ties. Children with
    // (z, arrival) of (0, 5), (-1, 7) and (0, 6) end up as (-1, 7), (0, 5), (0, 6).
    std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenDirty_ = false;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // A new number is taken even when z stays the same, which is how a node is brought in front of
    // its equals.
    orderOfArrival_ = nextOrderOfArrival++;
    if (parent_) parent_->childrenDirty_ = true;
    markDirty();
}

void Node::reorderChild(Node* child, int z) {
    if (child && child->parent_ == this) child->setLocalZOrder(z);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a copy because detachChild erases from children_. It calls detachChild directly,
    // not the virtual removeChild, so a subclass that tracks its children must override both
    // removal methods, as MenuItemImage does.
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit callbacks, which may release the last other reference.
    child->retain();
    // Has to come before onExit: once the child stops running, markDirty does nothing and the
    // removed child would stay on screen until another redraw.
    child->markDirty();
    // The child leaves while parent_ is still set, so its onExit can still reach its parent and
    // scene.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up only now, because the callbacks above may have removed the child already; the
    // list's reference is then not released a second time.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::onEnter() {
    // Set before the children are entered, so a child added from a callback during the loop is
    // entered by addChild. The running_ test below keeps such a child from entering twice.
    running_ = true;
    resume();
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

// Only pauses: actions, callbacks and listeners stay registered, so a node removed without
// clean-up goes on with them when it enters a scene again.
void Node::onExit() {
    pause();
    running_ = false;
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Unlike onExit this is final: what is dropped here does not come back with onEnter and has to be
// started again. It does not depend on the node running.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // The topmost ancestor counts only if it is a Scene; a detached subtree gives nullptr.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is not running; resume() in onEnter
    // then sets it going. The schedule calls below follow the same rule.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action started on another node is left alone.
    if (action && action->getOriginalTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // The repeat count tells how many calls follow the first, so 0 means a single call.
    scheduler()->schedule(std::move(callback), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The callback captures this without retaining it, which is why the destructor has to
    // unschedule everything.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    dispatcher()->resumeEventListenersForTarget(this);
}

AffineTransform Node::getNodeToParentTransform() const {
    constexpr double toRadians = std::numbers::pi / 180;
    // Clockwise angles: the x axis turns by the y skew, the y axis by the x skew. Worked out in
    // double and then rounded: the C library's float cosine and sine are not correctly rounded,
    // and its builds for different CPUs may differ in their last bit.
    const double rx = rotationX_ * toRadians, ry = rotationY_ * toRadians;
    AffineTransform t;
    // Columns (a, b) and (c, d) are the images of the x and y axes. At 90 degrees a and d are
    // about 0, b is -1 and c is 1, so the x axis points down: a clockwise turn with y going up.
    t.a = static_cast<float>(std::cos(ry)) * scaleX_;
    t.b = static_cast<float>(-std::sin(ry)) * scaleX_;
    t.c = static_cast<float>(std::sin(rx)) * scaleY_;
    t.d = static_cast<float>(std::cos(rx)) * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
    // The translation is chosen so that the anchor lands on origin. A 100 × 40 node with centre
    // anchor, scale 2 and position (200, 100) has anchor (50, 20), so tx = 200 - 100 = 100 and ty
    // = 100 - 40 = 60. With ignoreAnchor_ the origin becomes (250, 120) and the corner lands at
    // (150, 80); at scale 1 it would be the position itself.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last. Nothing is cached: every call climbs to the root, so keep the result when converting
    // many points.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // Meaningful only while no scale from here to the root is 0, since a flattened transform has
    // no inverse.
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // Without a touch the answer is (0, 0), which looks the same as a touch on the node's corner;
    // check for nullptr where that matters.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    // Covers the node's own content size, not its children. A 100 × 40 node turned by 90 degrees
    // gives a box about 40 wide and 100 high.
    return getNodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning here skips the whole subtree, whatever the children's own visibility.
    if (!visible_) return;
    visitChildren(renderer, parentTransform * getNodeToParentTransform());
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& transform) {
    sortAllChildren();
    // The index carries over from the first loop to the second, which relies on the sort above.
    // With children at z -1, 0 and 2 the order is -1, this node, 0, 2, so a child at z 0 covers
    // its parent.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
