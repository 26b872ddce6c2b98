/*
 * Lets a room's owner set the bounds of the buy-in multiple with two thumbs on a track and pause
 * the game with a switch. create runs initWithDelegate, stores the pause state and then calls
 * constructUI, which places the thumbs from the room's current bounds. A touch goes through
 * onTouchBegan, which marks one thumb active, onTouchMoved, which drags it, and onTouchEnded,
 * which snaps it and stores the stop's value in chosenMin_ or chosenMax_. Those two values wait
 * until closeCallback sends them, while the switch acts immediately. Track, labels and thumbs
 * share one scale: stopX divides the frame's width into eighths.
 */
#include "panels/RoomOwnerLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BaseController.h"
#include "controller/PanelCommands.h"
#include "engine/ControlSwitch.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveTo.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "lang/LanguageManager.h"
#include "model/Room.h"
#include "panels/PanelSwitch.h"

namespace {

// Parallel to kStopValues: the text at an index labels the value at that index, and kStopCount
// must equal the length of both.
const char* const kStopTexts[] = {"0.5", "1", "2", "3", "4", "5", "6"};
const double kStopValues[] = {0.5, 1, 2, 3, 4, 5, 6};
constexpr int kStopCount = 7;
constexpr float kFrameMargin = 30;  // between the panel's left edge and the frame's
constexpr float kBarHeight = 16;
constexpr float kSnapSeconds = 0.1f;
// scheduleOnce and unschedule must use the same key, otherwise modifyTrackLength could not drop a
// pending fit.
const char* const kFitKey = "RoomOwnerLayer.modifyTrackLength";

// Treats the thumb's position as its centre; `at` must be in the coordinates of the thumb's
// parent, the frame.
bool inBox(const engine::Sprite* thumb, const engine::Vec2& at) {
    const engine::Size size = thumb->getContentSize();
    const engine::Vec2 centre = thumb->getPosition();
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)
        .containsPoint(at);
}

}  // namespace

RoomOwnerLayer* RoomOwnerLayer::create(BaseController* controller, bool paused) {
    auto* layer = new RoomOwnerLayer();
    if (!layer->initWithDelegate(controller)) {
        layer->release();
        return nullptr;
    }
    // Has to be set before constructUI, which reads it for the switch's first state.
    layer->paused_ = paused;
    layer->constructUI();
    return engine::autoreleased(layer);
}

// A false result makes create release the layer and return null.
bool RoomOwnerLayer::initWithDelegate(BaseController* delegate) {
    if (!BaseLayer::initWithDelegate(delegate)) return false;
    leftActive_ = rightActive_ = false;
    chosenMin_ = chosenMax_ = 0;
    return true;
}

void RoomOwnerLayer::constructUI() {
    const engine::Size size = getContentSize();
    frame_ = engine::Scale9Sprite::createWithSpriteFrameName("game_popFrame_bg.png");
    // Without the frame nothing else is built; the layer still exists, and onTouchBegan checks
    // frame_ before using it.
    if (!frame_) return;
    frame_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame_->setContentSize(engine::Size(size.width - 2 * kFrameMargin, size.height / 3));
    frame_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(frame_);
    const float fw = frame_->getContentSize().width;
    const float fh = frame_->getContentSize().height;

    if (engine::MenuItemImage* close =
            engine::MenuItemImage::create("game_close_normal.png", "game_close_press.png",
                                          [this](engine::MenuItem*) { closeCallback(); })) {
        const engine::Size button = close->getContentSize();
        close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The close button belongs to the layer, not the frame, so its position is counted from
        // the layer's centre. Its centre lies a quarter of its size inside the frame's top right
        // corner, which leaves a quarter of the button sticking out.
        close->setPosition(engine::Vec2(size.width / 2 + fw / 2 - button.width / 4,
                                        size.height / 2 + fh / 2 - button.height / 4));
        engine::Menu* menu = engine::Menu::createWithItems({close});
        menu->setPosition(engine::Vec2(0, 0));
        addChild(menu);
    }

    engine::Label* title = textLabel(LanguageManager::text("OwnerFunc", "Game Controller"), 36);
    const float titleHeight = title->getContentSize().height;
    title->setPosition(engine::Vec2(fw / 2, fh - titleHeight / 2 - 50));
    frame_->addChild(title);
    engine::Label* subtitle = textLabel(LanguageManager::text("BuyInControl", "Buy-In Controller"), 24);
    subtitle->setPosition(engine::Vec2(fw / 2, title->getPositionY() - titleHeight - 10));
    frame_->addChild(subtitle);

    // Every stop label stands on the line of the middle one, "3".
    engine::Label* labels[kStopCount];
    for (int stop = 0; stop < kStopCount; ++stop) labels[stop] = textLabel(kStopTexts[stop], 24);
    const float labelHeight = labels[3]->getContentSize().height;
    const float labelY =
        subtitle->getPositionY() - subtitle->getContentSize().height / 2 - labelHeight / 2 - 35;
    for (int stop = 0; stop < kStopCount; ++stop) {
        // stopX reads the frame's width, so the frame must have its final size before this point.
        labels[stop]->setPosition(engine::Vec2(stopX(stop), labelY));
        frame_->addChild(labels[stop]);
    }

    const float trackY = labelY - labelHeight / 2 - 8 - 20;
    if (engine::Scale9Sprite* track =
            engine::Scale9Sprite::createWithSpriteFrameName("game_progress_normal.png")) {
        track->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Six eighths wide and centred, the track runs from fw/8 to 7fw/8, exactly from the first
        // stop to the last.
        track->setContentSize(engine::Size(6 * fw / 8, kBarHeight));
        track->setPosition(engine::Vec2(fw / 2, trackY));
        frame_->addChild(track);
    }

    const Room* room = controller() ? &controller()->room() : nullptr;
    // Rounding down turns a multiple into a stop index: 0.5 becomes 0, the first stop, and 3 stays
    // 3, the stop labelled "3". Without a controller both thumbs start on the first stop.
    const double low = room ? std::floor(room->bringInTimesMin) : 0;
    const double high = room ? std::floor(room->bringInTimesMax) : 0;
    const float a = static_cast<float>(low);
    const float b = static_cast<float>(high);
    rangeBar_ = engine::Scale9Sprite::createWithSpriteFrameName("game_progress_range.png");
    if (rangeBar_) {
        rangeBar_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Equal bounds still show one stop's width of bar, starting at the thumbs.
        const float span = a == b ? 1 : b - a;
        rangeBar_->setContentSize(engine::Size(span * fw / 8, kBarHeight));
        // The bar is anchored at its centre, so half its width is added to the left thumb's x.
        // With bounds 1 and 3 it is 2fw/8 wide and centred on 3fw/8, reaching from 2fw/8 to 4fw/8.
        rangeBar_->setPosition(engine::Vec2((a + 1) * fw / 8 + span * fw / 16, trackY));
        frame_->addChild(rangeBar_);
    }
    leftThumb_ = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
    rightThumb_ = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
    if (leftThumb_ && rightThumb_) {
        leftThumb_->setPosition(engine::Vec2((a + 1) * fw / 8, trackY));
        rightThumb_->setPosition(engine::Vec2((b + 1) * fw / 8, trackY));
        frame_->addChild(leftThumb_);
        frame_->addChild(rightThumb_);
    }

    engine::Label* pause = textLabel(LanguageManager::text("PauseGame", "Pause game"), 24);
    const engine::Size pauseSize = pause->getContentSize();
    pause->setPosition(engine::Vec2(pauseSize.width / 2 + 50, pauseSize.height / 2 + 70));
    frame_->addChild(pause);
    switch_ = PanelSwitch::create();
    if (switch_) {
        // The state is set before the callback is attached, so showing the initial state cannot
        // send a pause command.
        switch_->setOn(paused_);
        switch_->setPosition(
            engine::Vec2(fw - switch_->getContentSize().width / 2 - 70, pause->getPositionY()));
        // The switch can only be used when there is a room and its table has started.
        switch_->setEnabled(room && room->tableState != TABLE_NOT_STARTED);
        switch_->setValueChangedCallback([this](engine::ControlSwitch* sender) { switchCallback(sender); });
        frame_->addChild(switch_);
    }
}

void RoomOwnerLayer::switchCallback(engine::ControlSwitch* sender) {
    if (PanelCommands* game = controller()) game->pauseGame(sender->isOn());
}

void RoomOwnerLayer::closeCallback() {
    PanelCommands* game = controller();
    // One moved bound is enough to send both; the other then goes out as 0.
    if (game && bringInControlActive() && (chosenMin_ != 0 || chosenMax_ != 0))
        game->resetBringInTimes(chosenMin_, chosenMax_);
    foldLayer();
}

void RoomOwnerLayer::modifyTrackLength(float) {
    // Drops a fit that is still pending, so a direct call takes the place of the delayed one.
    unschedule(kFitKey);
    fitRangeBar();
}

bool RoomOwnerLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // With the buy-in control off the thumbs cannot be picked, but the touch is still claimed.
    if (!bringInControlActive() || !frame_ || !leftThumb_ || !rightThumb_) return true;
    const engine::Vec2 at = frame_->convertToNodeSpace(touch->getLocation());
    if (inBox(leftThumb_, at)) {
        leftActive_ = true;
        rightActive_ = false;
    }
    // Tested second, so the right thumb wins where both overlap. Each branch clears the other flag
    // because the later handlers assume at most one is set.
    if (inBox(rightThumb_, at)) {
        rightActive_ = true;
        leftActive_ = false;
    }
    return true;
}

void RoomOwnerLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A set flag also means that onTouchBegan found the frame and both thumbs, so they are used
    // below without another check.
    if (!leftActive_ && !rightActive_) return;
    engine::Sprite* thumb = leftActive_ ? leftThumb_ : rightThumb_;
    const engine::Vec2 at = frame_->convertToNodeSpace(touch->getLocation());
    // The thumb follows the finger along the track however fast it moves, even when the finger
    // runs ahead of it, from the first stop to the last and never past the other thumb.
    float low = stopX(0);
    float high = stopX(kStopCount - 1);
    if (leftActive_)
        high = std::min(high, rightThumb_->getPositionX());
    else
        low = std::max(low, leftThumb_->getPositionX());
    thumb->setPositionX(std::clamp(at.x, low, high));
    fitRangeBar();
}

void RoomOwnerLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!leftActive_ && !rightActive_) return;
    // Half the distance between two stops, which are fw/8 apart.
    const float window = frame_->getContentSize().width / 16;
    engine::Sprite* thumb = leftActive_ ? leftThumb_ : rightThumb_;
    const float t = thumb->getPositionX();
    // A release always snaps: to the stop whose window holds the thumb, the nearest one.
    int found = 0;
    // Keeps the last stop whose window begins left of the thumb. With a frame 640 wide the stops
    // are at 80, 160, 240 and so on, and the window is 40: a thumb at 190 passes 120 but not 200,
    // so it goes to 160, the value 1. Exactly halfway, at 200, it also goes to the lower stop.
    for (int stop = 1; stop < kStopCount; ++stop)
        if (stopX(stop) - window < t) found = stop;
    // The value is stored without waiting for the movement, so closing during the snap still sends
    // the chosen stop. A thumb touched and released without a drag counts as chosen too.
    thumb->runAction(engine::MoveTo::create(kSnapSeconds, engine::Vec2(stopX(found), thumb->getPositionY())));
    (leftActive_ ? chosenMin_ : chosenMax_) = kStopValues[found];
    // Waits as long as the snap takes, because fitRangeBar reads the thumbs' current positions.
    scheduleOnce([this](float elapsed) { modifyTrackLength(elapsed); }, kSnapSeconds, kFitKey);
    leftActive_ = rightActive_ = false;
}

// May be null; callers check the result before using it.
PanelCommands* RoomOwnerLayer::controller() const {
    return delegateAs<PanelCommands>();
}

bool RoomOwnerLayer::bringInControlActive() const {
    PanelCommands* game = controller();
    const Room* room = game ? &game->room() : nullptr;
    return room && room->bringInControl == 1;
}

// Needs frame_. Stop 0 lies at one eighth of its width and stop 6 at seven eighths, leaving an
// eighth free at each side.
float RoomOwnerLayer::stopX(int stop) const {
    return static_cast<float>(stop + 1) * frame_->getContentSize().width / 8;
}

void RoomOwnerLayer::fitRangeBar() {
    if (!rangeBar_ || !leftThumb_ || !rightThumb_) return;
    const float left = leftThumb_->getPositionX();
    const float right = rightThumb_->getPositionX();
    // Only the width and x follow the thumbs; height and y stay as constructUI set them.
    rangeBar_->setContentSize(engine::Size(right - left, rangeBar_->getContentSize().height));
    rangeBar_->setPositionX(left + (right - left) / 2);
}
