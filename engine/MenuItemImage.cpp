/*
 * Keeps up to three child nodes as the looks of a button and shows the one that fits the enabled
 * and selected state held by the base class. A new picture goes through replaceImage, which adds
 * and drops children; a new picture or state then leads to updateShownImage, which sets
 * visibility. The three slots are plain pointers and the child list holds the references, so the
 * removal overrides clear the slots before the nodes are let go.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

namespace {

// Pictures draw below whatever the owner adds to the button (amount labels and the like).
constexpr int kImageZOrder = -1;

Node* frameSprite(const std::string& name) {
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFrame, const std::string& pressedFrame,
                                     const Callback& callback) {
    return create(normalFrame, pressedFrame, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFrame, const std::string& pressedFrame,
                                     const std::string& disabledFrame, const Callback& callback) {
    MenuItemImage* item = createWithNodes(frameSprite(normalFrame), frameSprite(pressedFrame),
                                          frameSprite(disabledFrame), callback);
    item->normalFrame_ = normalFrame;
    return item;
}

MenuItemImage* MenuItemImage::createWithNodes(Node* normal, Node* pressed, Node* disabled,
                                              const Callback& callback) {
    auto* item = new MenuItemImage();
    item->initWithNodes(normal, pressed, disabled, callback);
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithNodes(Node* normal, Node* pressed, Node* disabled, const Callback& callback) {
    // The state must be set up first, because each setter below picks the visible picture from it.
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(pressed);
    setDisabledImage(disabled);
    return true;
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // With nullptr the item keeps its previous size. Passing the current picture again still takes
    // over its size, even though replaceImage returns at once.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(pressed_, image);
}

void MenuItemImage::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

Node* MenuItemImage::getShownImage() const {
    if (!isEnabled() && disabled_) return disabled_;
    // A disabled item without a disabled picture falls through to the normal one even while
    // selected.
    if (isEnabled() && isSelected() && pressed_) return pressed_;
    return normal_;
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateShownImage();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateShownImage();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateShownImage();
}

void MenuItemImage::removeChild(Node* child, bool cleanup) {
    for (Node** slot : {&normal_, &pressed_, &disabled_}) {
        if (*slot == child) *slot = nullptr;
    }
    MenuItem::removeChild(child, cleanup);
}

void MenuItemImage::removeAllChildrenWithCleanup(bool cleanup) {
    normal_ = pressed_ = disabled_ = nullptr;
    MenuItem::removeAllChildrenWithCleanup(cleanup);
}

void MenuItemImage::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // One node may serve as several of the pictures; it stays a child while any slot holds it.
    Node* old = slot;
    // Stored before the test below, so that the test sees the slots as they will be. If one node
    // is both normal and pressed and the normal one is replaced, pressed_ still holds it and it
    // stays a child.
    slot = image;
    if (old && old != normal_ && old != pressed_ && old != disabled_) removeChild(old, true);
    // A node already used in another slot is a child by now, and addChild would refuse it.
    if (image && image->getParent() != this) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, kImageZOrder);
    }
    updateShownImage();
}

void MenuItemImage::updateShownImage() {
    Node* shown = getShownImage();
    for (Node* image : {normal_, pressed_, disabled_}) {
        // Compared by node, not by slot, so a picture shared by two slots stays visible when
        // either is chosen.
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
