/*
 * Shows a short text notice over the running scene and takes it away again. showPopLayer makes the
 * layer, initWith stores the settings and builds the picture, and the scene then owns the notice.
 * With autoDisappear a timer leads through onAutoDisappear to the closing animation, whose last
 * step removes the layer. The modal flag decides both the dimming and whether touches are claimed.
 */
#include "panels/PopMessageLayer.h"

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "panels/PanelTag.h"
#include "view/OverlayTouchListener.h"

namespace {

constexpr float POP_SECONDS = 0.1f;
const char* const AUTO_DISAPPEAR_KEY = "PopMessageLayer.onAutoDisappear";

}  // namespace

void PopMessageLayer::showPopLayer(std::string text, int zOrder, bool autoDisappear, float seconds,
                                   bool modal) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto* layer = new PopMessageLayer();
    if (layer->initWith(std::move(text), zOrder, autoDisappear, seconds, modal)) {
        layer->setTag(PANEL_TAG_POP_MESSAGE);
        scene->addChild(layer, zOrder);
    }
    // Drops the reference from new: after addChild the scene's own keeps the notice alive, and
    // after a failed initWith this frees it.
    layer->release();
}

bool PopMessageLayer::initWith(std::string text, int, bool autoDisappear, float seconds, bool modal) {
    if (!initWithDelegate(nullptr)) return false;
    modal_ = modal;
    autoDisappear_ = autoDisappear;
    // The floor of 1 s also keeps the 0.1 s pop-in from still running when the closing animation
    // starts: 0.3 becomes 1, 2.5 stays.
    seconds_ = seconds < 1 ? 1 : seconds;
    text_ = std::move(text);
    // Swallowing works only on a claimed touch, so this flag and the answer of onTouchBegan both
    // follow modal.
    setSwallowsTouches(modal);
    touchListener_ = OverlayTouchListener::registerFor(this);
    // Must come after the fields above, since constructUI reads the text, the delay and both
    // flags.
    constructUI();
    return true;
}

void PopMessageLayer::constructUI() {
    const engine::Size size = getContentSize();
    if (modal_) {
        background_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
        background_->setPosition(0, 0);
        addChild(background_);
    }
    frame_ = engine::Scale9Sprite::createWithSpriteFrameName("game_dialog_frame.png");
    frame_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame_->setContentSize(engine::Size(450, 100));
    frame_->setPosition(size.width / 2, size.height / 2);
    // Starts at nothing, so that the scale and the fade to full size below have something to grow
    // from.
    frame_->setScale(0);
    frame_->setOpacity(0);
    addChild(frame_);
    frame_->runAction(
        engine::Spawn::create(engine::ScaleTo::create(POP_SECONDS, 1), engine::FadeIn::create(POP_SECONDS)));

    engine::Label* label =
        engine::Label::createWithTTF(text_, "arial", 18, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(frame_->getContentSize().width / 2, frame_->getContentSize().height / 2);
    // As a child of the frame the text grows and shrinks with it.
    frame_->addChild(label);

    // Without the flag no timer is set, and the notice stays until other code removes it.
    if (autoDisappear_) {
        scheduleOnce([this](float elapsed) { onAutoDisappear(elapsed); }, seconds_, AUTO_DISAPPEAR_KEY);
    }
}

void PopMessageLayer::removeDialogLayerWithAnim() {
    // Scale and fade run side by side, and the removal waits for both. The dim background does not
    // fade; it goes with the layer at the end.
    frame_->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(POP_SECONDS, 0), engine::FadeOut::create(POP_SECONDS)),
        engine::CallFunc::create([this] { removeLayer(); })));
}

void PopMessageLayer::removeLayer() {
    // Called from the frame's own action: foldLayer keeps the layer alive to the frame's end.
    foldLayer();
}

void PopMessageLayer::onAutoDisappear(float) {
    removeDialogLayerWithAnim();
}

bool PopMessageLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return modal_;
}

void PopMessageLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void PopMessageLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
