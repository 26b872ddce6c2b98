#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

/// A node of the scene graph: a placed, rotated and scaled frame holding children. Coordinates
/// are design units with the origin at the bottom-left corner of the parent and y going up.
/// A node owns (retains) its children. Nodes are made by create() and start autoreleased.
class Node : public Ref {
public:
    /// An empty node (a container), autoreleased.
    static Node* create();
    ~Node() override;

    /// Sets up the node after construction; subclasses call it first.
    virtual bool init();

    // Placement.
    /// Where the anchor point lands in the parent.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// The anchor as a fraction of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    /// The anchor in the node's own units.
    Vec2 getAnchorPointInPoints() const;
    /// When set, the position places the bottom-left corner instead of the anchor; the anchor
    /// still pivots rotation and scale. Layers and scenes work this way.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    /// The node's own extent in its own units.
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    // Scale and rotation.
    /// Scales both axes by `scale`, or each by its own factor.
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    /// The x scale (the scale when both are the same).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Clockwise rotation in degrees about the anchor.
    void setRotation(float degrees);
    float getRotation() const { return rotationX_; }
    /// Clockwise rotation in degrees of the node's y axis only.
    void setRotationSkewX(float degrees);
    /// Clockwise rotation in degrees of the node's x axis only; 180 with skew x 0 mirrors the node
    /// about its vertical axis (the second half of turning a card over).
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationX_; }
    float getRotationSkewY() const { return rotationY_; }

    // Appearance.
    /// An invisible node draws neither itself nor its children.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    /// True when this node and every ancestor are visible, so that the node can be seen and touched.
    bool isVisibleInTree() const;
    /// Own opacity 0..255; what is drawn also takes the parent's when the parent cascades.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    /// When set, the node's displayed opacity multiplies into its children.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Own colour; what is drawn also takes the parent's when the parent cascades.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    /// When set, the node's displayed colour multiplies into its children.
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Recomputes the displayed opacity from the parent's; passes it on when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    /// Recomputes the displayed colour from the parent's; passes it on when cascading.
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity.
    /// A number (tag) and a name to find the node by among its siblings; the tag is -1 by default.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Children. Drawn by z-order, ties in the order they were added (or last reordered).
    /// Adds and retains `child`, keeping its z-order and tag.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// The first child with `tag`, or nullptr.
    Node* getChildByTag(int tag) const;
    /// The first child named `name`, or nullptr.
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Changes the z-order; the node then draws after its siblings of the same z-order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Moves `child` to z-order `z`.
    void reorderChild(Node* child, int z);
    /// Removes this node from its parent, with clean-up.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// Removes this node from its parent; clean-up stops its (and its subtree's) actions,
    /// scheduled callbacks and input listeners.
    void removeFromParentAndCleanup(bool cleanup);
    /// Removes one child.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with `tag`.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes every child, with clean-up.
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Life cycle in the running scene.
    /// The node entered a running scene; resumes its actions, callbacks and listeners.
    virtual void onEnter();
    /// The node's entrance is complete (right after onEnter when there is no transition).
    virtual void onEnterTransitionDidFinish();
    /// The node is about to leave the running scene; pauses its actions, callbacks and listeners.
    virtual void onExit();
    /// Stops the actions, callbacks and listeners of this node and its subtree.
    virtual void cleanup();
    /// True between onEnter and onExit.
    bool isRunning() const { return running_; }
    /// The scene this node is in, or nullptr.
    Scene* getScene() const;

    // Actions (see engine/Action.h); a node not in a running scene keeps them paused.
    /// Starts `action` on this node; answers it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    /// Stops every action of this node tagged `tag`.
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduled callbacks, keyed per node by name.
    /// Calls `callback(elapsed)` every `interval` seconds (every frame for 0) until unscheduled;
    /// scheduling the same key again replaces it.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls `callback` first after `delay` (after `interval` when 0), then `repeat` more times
    /// every `interval`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Calls `callback` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Called every frame after scheduleUpdate().
    virtual void update(float dt);
    /// Cancels every scheduled callback of this node (update included).
    void unscheduleAllCallbacks();
    /// Pauses this node's actions, callbacks and listeners.
    void pause();
    /// Resumes what pause() stopped.
    void resume();

    // Transforms.
    /// Maps the node's own coordinates into its parent's.
    AffineTransform getNodeToParentTransform() const;
    /// Maps the node's own coordinates into world (scene) coordinates.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// A world point in this node's coordinates.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of this node's coordinates in world coordinates.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Like convertToNodeSpace, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// Where `touch` is in this node's coordinates.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// Like convertTouchToNodeSpace, relative to the anchor point.
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    /// The content rectangle in the parent's coordinates (axis-aligned around it when rotated).
    Rect getBoundingBox() const;

    // Drawing.
    /// Draws this node and its subtree; `parentTransform` maps the parent's space to the world.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node alone; `transform` maps its own space to the world.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    /// Sorts the children into drawing order (z-order, then order of arrival).
    void sortAllChildren() const;

protected:
    Node();
    /// Asks for the next frame to be drawn: something this node shows has changed. Nothing happens
    /// while the node is off the running scene or hidden (it is not drawn then).
    void markDirty() const;
    /// Draws children below z-order 0, then this node, then the rest.
    void visitChildren(Renderer& renderer, const AffineTransform& transform);

private:
    void setRotationSkew(float x, float y);
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    int tag_ = -1;
    std::string name_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
};

}  // namespace engine
