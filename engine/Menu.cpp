/*
 * Turns one touch into at most one item activation. A touch is claimed when it begins on a usable
 * item, the selection then follows the finger, and the item under it at release is activated.
 * Between begin and end or cancel, tracking_ stays set, and select() keeps the calls to selected()
 * and unselected() paired as the selection moves.
 */
#include "engine/Menu.h"

#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    setSwallowTouches(true);
    return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // selected_ is not retained, so it is cleared before the base class can release the child.
    if (child && child == selected_) selected_ = nullptr;
    Node::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selected_ = nullptr;
    Node::removeAllChildrenWithCleanup(cleanup);
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second one is refused, so two fingers cannot fight over the
    // selection.
    if (!enabled_ || tracking_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    if (insideDraggingScrollView()) {
        // Ends the tracking too, so later moves and the release of this touch do nothing.
        onTouchCancelled();
        return;
    }
    select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    const bool dragged = insideDraggingScrollView();
    select(dragged ? nullptr : itemAt(touch->getLocation()));
    // The item is copied and the menu's own state reset first, because the callback may remove the
    // item or this menu; no member is used after activate().
    MenuItem* item = selected_;
    select(nullptr);
    tracking_ = false;
    if (item) item->activate();
}

void Menu::onTouchCancelled() {
    select(nullptr);
    tracking_ = false;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // The front-most item wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) {
            return hiddenByScrollView(worldPoint) ? nullptr : item;
        }
    }
    return nullptr;
}

bool Menu::hiddenByScrollView(const Vec2& worldPoint) const {
    // Walks all ancestors, so with nested views the point must lie inside every one of them.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(node); view && !view->isInsideView(worldPoint))
            return true;
    }
    return false;
}

bool Menu::insideDraggingScrollView() const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(node); view && view->isDragging()) return true;
    }
    return false;
}

void Menu::select(MenuItem* item) {
    if (item == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

}  // namespace engine
