/*
 * Puts a modal dialog over the running scene and takes it away again. showDialog creates the
 * layer, initWith stores the arguments and then has constructUI lay everything out, and the scene
 * keeps the finished layer. A pressed button goes through report, which tells the delegate and
 * removes the layer at once. The timer instead goes through onAutoDisappear and the shrinking
 * animation, and tells nobody. Both ways end in removeDialogLayer.
 */
#include "panels/DialogLayer.h"

#include <vector>

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "panels/PanelTag.h"
#include "view/OverlayTouchListener.h"

namespace {

const engine::Color4B DIM(0, 0, 0, 120);
const engine::Color4B TEXT_COLOR(0, 0, 0, 255);
// Height of the button strip at the bottom of the frame: the separator lies on its upper edge and
// the divider between two buttons spans it.
constexpr float BUTTON_ROW_HEIGHT = 100;
constexpr float SHRINK_SECONDS = 0.15f;
const char* const AUTO_DISAPPEAR_KEY = "DialogLayer.onAutoDisappear";

// The centre anchor matters to constructUI, which reads the label's height and computes positions
// for the label's middle, not its corner.
engine::Label* blackLabel(const std::string& text, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(text, "arial", fontSize, engine::Size::ZERO,
                                                        engine::TextHAlignment::CENTER);
    label->setTextColor(TEXT_COLOR);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

}  // namespace

void DialogLayer::showDialog(DialogProtocol* delegate, DIALOG_TYPE type, DialogTag tag, std::string title,
                             std::string content, bool autoDisappear, float seconds) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto* layer = new DialogLayer();
    if (layer->initWith(delegate, type, tag, std::move(title), std::move(content), autoDisappear, seconds))
        scene->addChild(layer, DIALOG_Z_ORDER);
    // Gives up the reference taken by new. After addChild the scene's own reference keeps the
    // layer alive; when initWith failed, this one was the last and the layer is freed.
    layer->release();
}

bool DialogLayer::initWith(DialogProtocol* delegate, DIALOG_TYPE type, DialogTag tag, std::string title,
                           std::string content, bool autoDisappear, float seconds) {
    if (!initWithDelegate(nullptr)) return false;
    // Kept as a bare pointer and called on a button press, so a delegate must outlive its dialog.
    dialogDelegate_ = delegate;
    type_ = type;
    tag_ = tag;
    title_ = std::move(title);
    content_ = std::move(content);
    autoDisappear_ = autoDisappear;
    seconds_ = seconds < 1 ? 1 : seconds;
    setTag(tag);
    // Must come after the assignments above: it reads the type, both texts and the timer settings.
    constructUI();
    return true;
}

// Looks for the two characters backslash and n, not for a real line break. In "Hi\n Bob" the pair
// is at 2, so the rest starts at 5 and the result is "Hi", a line break and "Bob".
std::string DialogLayer::contentText(const std::string& content) {
    const size_t at = content.find("\\n");
    if (at == std::string::npos) return content;
    const size_t rest = at + 3;
    // When the pair ends the text, rest is one past its size and substr would throw, hence the
    // size test.
    return content.substr(0, at) + '\n' + (rest < content.size() ? content.substr(rest) : std::string());
}

void DialogLayer::constructUI() {
    const engine::Size size = getContentSize();
    background_ = engine::LayerColor::create(DIM);
    background_->setPosition(0, 0);
    addChild(background_);

    frame_ = engine::Scale9Sprite::createWithSpriteFrameName("game_dialog_frame.png");
    frame_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // On a layer of 640 by 960 the frame is 540 by 320. The children added to it below are placed
    // in its own coordinates, from its lower left corner.
    frame_->setContentSize(engine::Size(size.width - 100, size.height / 3));
    frame_->setPosition(size.width / 2, size.height / 2);
    addChild(frame_);
    const float fw = frame_->getContentSize().width;
    const float fh = frame_->getContentSize().height;

    engine::Label* title = blackLabel(title_, 48);
    const float th = title->getContentSize().height;
    // Leaves 40 between the frame's top and the title's upper edge: with a frame height of 320 and
    // a title height of 50 the middle is at 255.
    const float titleY = fh - th / 2 - 40;
    title->setPosition(fw / 2, titleY);
    frame_->addChild(title);

    engine::Label* content = blackLabel(contentText(content_), 36);
    const float ch = content->getContentSize().height;
    // Below a title, the gap between the two texts is 40: with titleY 255, th 50 and ch 40 the
    // middle is at 170. Without one, the text sits 40 above the frame's middle to balance the
    // button strip.
    content->setPosition(fw / 2, title_.empty() ? fh / 2 + 40 : titleY - th / 2 - ch / 2 - 40);
    frame_->addChild(content);

    engine::LayerColor* separator = engine::LayerColor::create(DIM, fw, 1);
    separator->setPosition(0, BUTTON_ROW_HEIGHT);
    frame_->addChild(separator);

    std::vector<engine::MenuItem*> buttons;
    // The click callback outlives constructUI, so it copies this and the handler. The outer lambda
    // may capture by reference because it is used only within this method.
    auto button = [&](const char* frameName, float x, void (DialogLayer::*handler)()) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            frameName, frameName, [this, handler](engine::MenuItem*) { (this->*handler)(); });
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setPosition(x, item->getContentSize().height / 2 + 15);
        buttons.push_back(item);
    };
    switch (type_) {
        case DIALOG_TYPE_OK:
            button("game_dialogOK_normal.png", fw / 2, &DialogLayer::onOKClick);
            break;
        case DIALOG_TYPE_CANCEL:
            button("game_dialogCancel_normal.png", fw / 2, &DialogLayer::onCancelClick);
            break;
        case DIALOG_TYPE_OK_CANCEL:
        // Each button is centred in its half of the frame: at a width of 540 they stand at 135 and
        // 405, with the divider at 270.
        case DIALOG_TYPE_RETRY_CANCEL: {
            if (type_ == DIALOG_TYPE_OK_CANCEL)
                button("game_dialogOK_normal.png", fw / 4, &DialogLayer::onOKClick);
            else
                button("game_dialogRetry_normal.png", fw / 4, &DialogLayer::onRetryClick);
            button("game_dialogCancel_normal.png", 3 * fw / 4, &DialogLayer::onCancelClick);
            engine::LayerColor* divider = engine::LayerColor::create(DIM, 1, BUTTON_ROW_HEIGHT);
            divider->setPosition(fw / 2, 0);
            frame_->addChild(divider);
            break;
        }
        default:
            break;
    }
    engine::Menu* menu = engine::Menu::createWithItems(buttons);
    menu->setPosition(0, 0);
    frame_->addChild(menu);

    if (autoDisappear_) {
        scheduleOnce([this](float elapsed) { onAutoDisappear(elapsed); }, seconds_, AUTO_DISAPPEAR_KEY);
    }
}

// The delegate hears the key while the dialog is still in the scene. A dialog it opens from
// onClick is therefore added before this one is removed.
void DialogLayer::report(DIALOG_KEY key) {
    if (dialogDelegate_) dialogDelegate_->onClick(key, tag_);
    removeDialogLayer();
}

void DialogLayer::onOKClick() {
    report(DIALOG_KEY_OK);
}

void DialogLayer::onCancelClick() {
    report(DIALOG_KEY_CANCEL);
}

void DialogLayer::onRetryClick() {
    report(DIALOG_KEY_RETRY);
}

void DialogLayer::removeDialogLayer() {
    // A button or an action of this layer may be running: foldLayer keeps it alive to the frame's end.
    foldLayer();
}

void DialogLayer::removeDialogLayerWithAnim() {
    if (!frame_) {
        removeDialogLayer();
        return;
    }
    // The frame shrinks towards its middle because of its centre anchor. The dim background stays
    // until the callback removes the whole layer.
    frame_->runAction(engine::Sequence::create(engine::ScaleTo::create(SHRINK_SECONDS, 0),
                                               engine::CallFunc::create([this] { removeDialogLayer(); })));
}

void DialogLayer::onAutoDisappear(float) {
    removeDialogLayerWithAnim();
}

void DialogLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    // The test keeps a repeated call from registering a second listener.
    if (!touchListener_) touchListener_ = OverlayTouchListener::registerFor(this);
}

bool DialogLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void DialogLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

// Deliberately empty: unlike the emotion strip, a dialog stays open when a touch ends beside its
// buttons.
void DialogLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
