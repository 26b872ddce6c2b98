/*
 * Covers the scene with a dimmed waiting screen on which four card backs fan out and snap together
 * without end. showLoadingLayer adds the layer to the running scene, entering the scene builds the
 * picture, and the touch listener follows when the entrance has finished. Nothing here ends the
 * wait: the layer is put under PANEL_TAG_LOADING, by which it can be found and removed.
 */
#include "panels/ProgressLayer.h"

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "panels/PanelTag.h"
#include "view/OverlayTouchListener.h"

namespace {

constexpr int CARD_COUNT = 4;
constexpr float STEP_SECONDS = 0.3f;
constexpr float SNAP_SECONDS = 0.02f;

}  // namespace

void ProgressLayer::showLoadingLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto* layer = new ProgressLayer();
    if (layer->initWithDelegate(nullptr)) {
        layer->setTag(PANEL_TAG_LOADING);
        // This z-order, 11, lies above the panels at 5 and the dialog at 10, so the waiting screen
        // covers both.
        scene->addChild(layer, LOADING_Z_ORDER);
    }
    layer->release();
}

void ProgressLayer::onEnter() {
    BaseLayer::onEnter();
    // Runs at each entry and adds a fresh set of children, so the layer is meant to enter a scene
    // once.
    constructUI();
}

void ProgressLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    // The picture is there from onEnter on, but touches are claimed only from here; the check
    // keeps a repeated call from registering a second listener.
    if (!touchListener_) touchListener_ = OverlayTouchListener::registerFor(this);
}

void ProgressLayer::constructUI() {
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    background_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
    background_->setPosition(0, 0);
    addChild(background_);
    for (int i = 0; i < CARD_COUNT; ++i) {
        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("game_card_reverse.png");
        card->setPosition(centre);
        card->setScale(0.5f);
        addChild(card);
        // Each cycle lasts 0.92 s, so the cards spread out together and snap back together.
        const float spread = static_cast<float>(i) * card->getContentSize().width / 4;
        // Card 3 moves for 0.9 s, card 2 waits 0.3 s and moves for 0.6 s, card 1 waits 0.6 s and
        // moves for 0.3 s, all at the same speed; card 0 stays. The wait and the move add up to
        // 0.9 s for every card, which keeps the endless loops in step. The way back is a MoveTo,
        // so rounding in the relative moves cannot add up.
        card->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(CARD_COUNT - 1 - i) * STEP_SECONDS),
            engine::MoveBy::create(static_cast<float>(i) * STEP_SECONDS, engine::Vec2(spread, 0)),
            engine::MoveTo::create(SNAP_SECONDS, centre))));
    }
}

bool ProgressLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void ProgressLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void ProgressLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
