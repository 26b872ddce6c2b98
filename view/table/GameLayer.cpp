// The table layer's building and layout: the views on the table, the seat ring and its rotation,
// the table countdown, the microphone gesture with its recording timer and the button callbacks.
#include "view/table/GameLayer.h"

#include <cmath>
#include <cstdio>

#include "app/AppDelegate.h"
#include "app/BaseController.h"
#include "bridge/HostBridge.h"
#include "controller/SeatCommands.h"
#include "controller/TableLayerCommands.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveTo.h"
#include "engine/ProgressTimer.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "lang/LanguageManager.h"
#include "model/Desk.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "view/OverlayTouchListener.h"
#include "view/seat/SeatSprite.h"
#include "view/table/PotSprite.h"
#include "view/table/PublicCardsContainer.h"
#include "view/table/RoomInfoSprite.h"

namespace {

// Timers are found by these keys, so schedule and unschedule have to use the same constant. A
// different string in one place would leave the timer running.
const char* const TABLE_COUNTDOWN_KEY = "GameLayer.updateTableDuration";
const char* const RECORD_TIMER_KEY = "GameLayer.updateProgress";
constexpr float TABLE_COUNTDOWN_INTERVAL = 1.0f;
// startTimer counts ten ticks to the second, which holds only while this is 0.1. Change both
// together.
constexpr float RECORD_TICK = 0.1f;
constexpr int RECORD_SECONDS = 10;
constexpr float SEAT_SIZE = 100;
// An animated rotation runs the gather and then the move, so a seat needs 0.5 + 0.3 = 0.8 seconds
// to reach its new slot.
constexpr float SEAT_GATHER_SECONDS = 0.5f;
constexpr float SEAT_MOVE_SECONDS = 0.3f;
const char* const SEAT_PICTURE = "game_seat_empty.png";
const engine::Color4B RECORD_TIP_IDLE(0, 0, 0, 255);
const engine::Color4B RECORD_TIP_ARMED(255, 0, 0, 255);

// A single-line label in "arial" of `size` design units.
engine::Label* makeLabel(const std::string& text, float size, const engine::Color4B& color) {
    // The size goes to the font as given. Callers multiply by scale() themselves, as in 24 * s.
    engine::Label* label = engine::Label::createWithTTF(text, "arial", size);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setTextColor(color);
    return label;
}

// A button of cached frames; `doubleBox` makes its touch box twice the picture, the picture
// keeping its size in the lower-left quarter.
engine::MenuItemImage* makeButton(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, bool doubleBox,
                                  const engine::MenuItem::Callback& callback) {
    engine::MenuItemImage* button = engine::MenuItemImage::create(normal, pressed, disabled, callback);
    if (doubleBox) {
        // The size is read before it is overwritten. From here on getContentSize of this button
        // gives the touch box, which is why the layout code asks pictureSize instead.
        const engine::Size picture = button->getContentSize();
        button->setContentSize(engine::Size(picture.width * 2, picture.height * 2));
    }
    return button;
}

// The picture size of a button (its normal picture).
engine::Size pictureSize(const engine::MenuItemImage* button) {
    // The normal picture keeps its own size when makeButton doubles the touch box, so placing by
    // it works for both kinds of button. A button without a normal picture falls back to its
    // content size.
    const engine::Node* picture = button->getNormalImage();
    return picture ? picture->getContentSize() : button->getContentSize();
}

}  // namespace

// Without an application delegate the factor is 1, so layout lengths are then used unscaled.
float GameLayer::scale() {
    const AppDelegate* app = AppDelegate::getInstance();
    return app ? app->getLayoutScale() : 1.0f;
}

GameLayer::~GameLayer() {
    // The layer holds a reference of its own on each chip in this list, given back here. Code that
    // takes a chip off the list earlier has to release it itself.
    for (engine::Node* chip : chipsInFlight_) chip->release();
    if (touchListener_) {
        // The dispatcher is told first, while the pointer is still valid. Only then does the layer
        // let go of its own reference.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        engine::assignRetained<engine::EventListenerTouchOneByOne>(touchListener_, nullptr);
    }
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

bool GameLayer::initWithDelegate(BaseController* delegate) {
    if (!BaseLayer::initWithDelegate(delegate)) return false;
    // The message exists only once the base class has accepted the delegate. After a failed init
    // storedResult_ is left as it was.
    storedResult_ = std::make_unique<CPMessage>();
    return true;
}

void GameLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    // A layer that leaves and comes back keeps its one listener; clean-up unregisters it.
    if (touchListener_ && touchListener_->isRegistered()) return;
    engine::assignRetained(touchListener_, OverlayTouchListener::registerFor(this));
}

// Building.

void GameLayer::constructUI() {
    // Creates the views and places them from the layer's content size, so that size must be set
    // before the call. Children are added from back to front. The three build steps at the end
    // depend on their order: buildVoiceControls reads the microphone and puts the buttons made by
    // buildButtons into the menu.
    const float s = scale();
    const engine::Size size = getContentSize();
    const float W = size.width, H = size.height;

    background_ = engine::Sprite::create("game_desk_bg_6p.jpg");
    const engine::Size picture = background_->getContentSize();
    background_->setPosition(W / 2, H / 2);
    // Width and height are stretched separately, so the picture fills the layer whatever its
    // proportions. The check avoids a division by zero when the picture has no size.
    if (picture.width > 0 && picture.height > 0) background_->setScale(W / picture.width, H / picture.height);
    addChild(background_);

    potView_ = PotSprite::create();
    potView_->setContentSize(engine::Size(W, 100 * s));
    potView_->setPosition(W / 2, 2 * H / 3);
    potView_->setController(controller());
    potView_->constructUI();
    potView_->setVisible(false);
    addChild(potView_);

    countdownLabel_ = RoomInfoSprite::createTableText("00:00:00", 24);
    // H is a float, so the product is a float and the division keeps its fraction. Half the
    // label's height is added because the computed line is meant for its lower edge.
    countdownLabel_->setPosition(W / 2, H * 802 / 1334 + countdownLabel_->getContentSize().height / 2);
    countdownLabel_->setVisible(false);
    addChild(countdownLabel_);

    pauseLabel_ = RoomInfoSprite::createTableText(
        LanguageManager::text("GamePausePreTip", "Next hand will be paused"), 26);
    // Shares the countdown's place, so the two texts would overlap if both were visible. Both
    // start hidden.
    pauseLabel_->setPosition(countdownLabel_->getPosition());
    pauseLabel_->setVisible(false);
    addChild(pauseLabel_);

    roomInfo_ = RoomInfoSprite::create();
    roomInfo_->setContentSize(engine::Size(W, 100 * s));
    roomInfo_->setPosition(W / 2, H / 3 + 100 * s);
    roomInfo_->setController(controller());
    roomInfo_->constructUI();
    addChild(roomInfo_);

    winTip_ = engine::Sprite::createWithSpriteFrameName("game_win_tip.png");
    // Where the pot stood: it has gone to the winners when the tip shows, and the room
    // information under the board stays readable.
    winTip_->setPosition(potView_->getPosition());
    winTip_->setVisible(false);
    // The order value 5 keeps the tip above siblings added later with the default order, such as
    // the public cards and the seats.
    addChild(winTip_, 5);

    publicCards_ = PublicCardsContainer::create();
    publicCards_->setContentSize(engine::Size(W, 300 * s));
    publicCards_->setPosition(W / 2, H / 2);
    publicCards_->constructUI();
    publicCards_->setController(controller());
    addChild(publicCards_);

    buildButtons();
    buildSeats();
    buildVoiceControls();
    spectatorVoicePlaying_ = false;
}

void GameLayer::buildButtons() {
    const float s = scale();
    const float W = getContentSize().width, H = getContentSize().height;

    // The buttons made here have no parent yet. buildVoiceControls collects them in one menu, so a
    // new button must also be added to that list or it never appears.
    tabButton_ = makeButton("game_tab_normal.png", "game_tab_press.png", "", true,
                            [this](engine::MenuItem*) { unfoldActionBarCallback(); });
    const engine::Size tab = pictureSize(tabButton_);
    // The touch box is twice as wide as the picture, so a centre at picture width + 15 leaves the
    // left edge at 15. With a 60 wide picture and scale 1 the centre is x = 75, the box spans 15
    // to 135 and the picture 15 to 75.
    tabButton_->setPosition(tab.width + 15 * s, H - tab.height * s / 2 - 10 * s);

    historyButton_ = makeButton("game_preRecord_normal.png", "game_preRecord_press.png", "", true,
                                [this](engine::MenuItem*) { historyRecordCallback(); });
    const engine::Size history = pictureSize(historyButton_);
    historyButton_->setPosition(W - history.width / 2 + 15 * s, H - history.height * s / 2 + 10 * s);

    noteButton_ = makeButton("game_note_normal.png", "game_note_press.png", "", true,
                             [this](engine::MenuItem*) { liveStateCallback(); });
    const engine::Size note = pictureSize(noteButton_);
    noteButton_->setPosition(note.width + 10 * s, note.height + 15 * s);

    cardTypeLabel_ = makeLabel("", 24 * s, engine::Color4B::WHITE);
    cardTypeLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    cardTypeLabel_->setPosition(
        10, noteButton_->getPositionY() + note.height / 2 + cardTypeLabel_->getContentSize().height / 2);
    cardTypeLabel_->setVisible(false);
    addChild(cardTypeLabel_);

    buildDelayControls();

    emotionButton_ = makeButton("game_emotion_normal.png", "game_emotion_press.png", "", false,
                                [this](engine::MenuItem*) { emotionCallback(); });
    emotionButton_->setPosition(W - 130 * s, pictureSize(emotionButton_).height / 2 + 15 * s);
    setEmotionButtonShown(false);

    microphone_ = engine::Sprite::createWithSpriteFrameName("game_microPhone_normal.png");
    const engine::Size mic = microphone_->getContentSize();
    microphone_->setPosition(W - mic.width, mic.height + 15 * s);
    addChild(microphone_);

    tableStartButton_ = makeButton("game_table_start_normal.png", "game_table_start_press.png", "", false,
                                   [this](engine::MenuItem*) { startTableCallback(); });
    resumeButton_ = makeButton("game_resume_normal.png", "game_resume_press.png", "", false,
                               [this](engine::MenuItem*) { resumeCallback(); });
    // Start and resume share one spot, the pot's, and begin hidden and disabled. Whoever shows one
    // of them has to enable it as well.
    for (engine::MenuItemImage* button : {tableStartButton_, resumeButton_}) {
        button->setPosition(W / 2, 2 * H / 3);
        button->setVisible(false);
        button->setEnabled(false);
    }
}

void GameLayer::buildDelayControls() {
    const float s = scale();
    // Made before the button because its width decides the button's x: a 30 wide label at scale 1
    // puts the button at 158 - 15 = 143. It is placed only later, once the button's position is
    // known.
    delayBonusLabel_ = makeLabel("+20", 18 * s, engine::Color4B::WHITE);
    delayButton_ = makeButton("game_delay_normal.png", "game_delay_press.png", "game_delay_disable.png",
                              false, [this](engine::MenuItem*) { delayCallback(); });
    const engine::Size button = pictureSize(delayButton_);
    delayButton_->setPosition((158 - delayBonusLabel_->getContentSize().width / 2) * s,
                              button.height / 2 + 5 * s);

    delayCostIcon_ = engine::Sprite::createWithSpriteFrameName("game_money_tip.png");
    delayCostIcon_->setScale(0.5f);
    // The content size ignores the 0.5 scale set above, so the offsets below work with the full
    // picture size, not the drawn one.
    const engine::Size icon = delayCostIcon_->getContentSize();
    delayCostIcon_->setPosition(delayButton_->getPositionX() - icon.width / 2,
                                delayButton_->getPositionY() + button.height / 2 + icon.height / 2 - 5 * s);
    addChild(delayCostIcon_);

    delayCostLabel_ = makeLabel("", 18 * s, engine::Color4B::WHITE);
    addChild(delayCostLabel_);
    refreshDelayCost();

    const float bonusWidth = delayBonusLabel_->getContentSize().width;
    delayBonusLabel_->setPosition(delayButton_->getPositionX() + button.width / 2 + bonusWidth / 2,
                                  delayButton_->getPositionY());
    addChild(delayBonusLabel_);
    // Comes last, when the button, icon and both labels exist.
    hideDelayControls();
}

void GameLayer::buildSeats() {
    const float s = scale();
    for (int k = 0; k < 9; ++k) {
        SeatSprite* seat = SeatSprite::createWith(SEAT_PICTURE, SEAT_PICTURE, SEAT_PICTURE);
        // A seat that cannot be created is left out. getSeat then gives null for its index and
        // forEachSeat passes over it.
        if (!seat) continue;
        seat->setSeatIndex(static_cast<int8_t>(k));
        // Position k + 1 is what displayPosition(k, 4) returns, so the ring starts as if seat 4
        // were the local one, until a redistribution turns it.
        seat->setDisplayPosition(static_cast<int8_t>(k + 1));
        seat->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        seat->setContentSize(engine::Size(SEAT_SIZE * s, SEAT_SIZE * s));
        // The tag is the only link from a seat number to its view. getSeat searches for SEAT_TAG +
        // index, so these nine tags must stay free of other children.
        seat->setTag(SEAT_TAG + k);
        seat->constructUI();
        seat->setPosition(seatSlot(k + 1));
        seat->setController(delegateAs<SeatCommands>());
        addChild(seat);
    }
}

void GameLayer::buildVoiceControls() {
    const float s = scale();
    const float W = getContentSize().width;

    voiceTip_ = engine::Sprite::createWithSpriteFrameName("game_audioPlaying_tip.png");
    voiceTip_->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float voiceTipHeight = voiceTip_->getContentSize().height;
    // The tip is anchored at its left edge and the speaker's name below at its right edge. They
    // sit 3 units either side of the middle, so a name of any length grows to the left and the gap
    // stays 6 units.
    voiceTip_->setPosition(W / 2 + 3 * s, voiceTipHeight / 2 + 15 * s);
    voiceTip_->setVisible(false);
    addChild(voiceTip_);

    speakerLabel_ = makeLabel("", 24 * s, engine::Color4B::WHITE);
    speakerLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
    speakerLabel_->setPosition(W / 2 - 3 * s, voiceTipHeight / 2 + 15 * s);
    speakerLabel_->setVisible(false);
    addChild(speakerLabel_);

    recordFrame_ = engine::Sprite::createWithSpriteFrameName("game_audioProgress_frame.png");
    recordFrame_->setPosition(W / 2, recordFrame_->getContentSize().height / 2 + 15 * s);
    recordFrame_->setVisible(false);
    addChild(recordFrame_);

    waitLabel_ =
        makeLabel(LanguageManager::text("WaitNextTip", "Wait for next hand"), 26 * s, engine::Color4B::WHITE);
    waitLabel_->setPosition(W / 2, waitLabel_->getContentSize().height / 2 + 15 * s);
    waitLabel_->setVisible(false);
    addChild(waitLabel_);

    // One menu takes all seven buttons, which therefore must exist by now. It is added after the
    // seats.
    addChild(engine::Menu::createWithItems({tabButton_, historyButton_, noteButton_, delayButton_,
                                            emotionButton_, tableStartButton_, resumeButton_}));

    // The microphone's touch box is twice its picture, its right edge on the layer's.
    const float boxWidth = microphone_->getContentSize().width * 2;
    const float boxHeight = microphone_->getContentSize().height * 2;
    recordTipLabel_ =
        makeLabel(LanguageManager::text("SlideCancel", "Slide up to cancel"), 18 * s, engine::Color4B::WHITE);
    recordTipLabel_->setDimensions(1.5f * boxWidth * s, 20 * s);
    recordTipLabel_->setPosition(microphone_->getPositionX() - boxWidth / 4 - 32 * s,
                                 microphone_->getPositionY() + boxHeight / 2 + 160 * s);
    recordTipLabel_->setVisible(false);

    // The background is 32 units wider and 4 higher than the label. With a touch box 100 wide and
    // scale 1 the label is 150 by 20 and the background 182 by 24.
    const engine::Size tipBox(1.5f * boxWidth * s + 32 * s, 24 * s);
    recordTipBackground_ = engine::LayerColor::create(RECORD_TIP_IDLE, tipBox.width, tipBox.height);
    // A colour layer is placed by its lower-left corner and the label by its centre, hence the
    // half sizes taken off. The background is also added first so that the text is drawn over it.
    recordTipBackground_->setPosition(recordTipLabel_->getPositionX() - tipBox.width / 2,
                                      recordTipLabel_->getPositionY() - tipBox.height / 2);
    recordTipBackground_->setVisible(false);
    addChild(recordTipBackground_);
    addChild(recordTipLabel_);
}

// Seats.

SeatSprite* GameLayer::getSeat(int index) const {
    // The range check keeps a bad index from reaching a child with some other tag. The cast gives
    // null when the tagged child is missing or is not a seat.
    if (index < 0 || index > 8) return nullptr;
    return dynamic_cast<SeatSprite*>(getChildByTag(SEAT_TAG + index));
}

int GameLayer::displayPosition(int index, int localSeat) {
    // Turns the ring so that the local seat lands on position 5, the bottom centre, with higher
    // seat numbers following clockwise and wrapping from 9 to 1. With local seat 7, seat 8 gives d
    // = 1 and position 6, seat 0 gives d = -7 and position 7, and seat 3 gives d = -4 and position
    // 1. Both arguments must be 0 to 8 for the result to stay within 1 to 9.
    const int d = index - localSeat;
    if (d > 4) return d - 4;
    if (d >= -4) return d + 5;
    return d + 14;
}

engine::Vec2 GameLayer::seatSlot(int position) const {
    const float s = scale();
    const float W = getContentSize().width, H = getContentSize().height;
    const float w = SEAT_SIZE * s, h = SEAT_SIZE * s;
    const float top = H - h / 2 - 25 * s - 50 * s;
    // Positions run clockwise: 1 at the top right, 2 to 4 down the right edge, 5 at the bottom, 6
    // to 8 up the left edge and 9 at the top left. Any other number also lands in the bottom slot.
    switch (position) {
        case 1:
            return {2 * W / 3, top};
        case 2:
            return {W - w / 2, 4 * H / 5 - 70 * s};
        case 3:
            return {W - w / 2, 3 * H / 5 - 70 * s};
        case 4:
            return {W - w / 2, 2 * H / 5 - 70 * s};
        case 6:
            return {w / 2, 2 * H / 5 - 70 * s};
        case 7:
            return {w / 2, 3 * H / 5 - 70 * s};
        case 8:
            return {w / 2, 4 * H / 5 - 70 * s};
        case 9:
            return {W / 3, top};
        default:
            // The action bar's rows stand at fixed heights above H / 6 (its fold and check row),
            // over and around this seat: both follow the same line on every screen height.
            return {W / 2, H / 6 + 15 * s};
    }
}

// The server's seat number reaches the rotation unchecked; a seat outside 0..8 (no seat) leaves
// the ring where it is.
void GameLayer::redistributeSeat(int seat) {
    if (seat < 0 || seat > 8) return;
    forEachSeat([&](SeatSprite* view) {
        const int position = displayPosition(view->getSeatIndex(), seat);
        view->setDisplayPosition(static_cast<int8_t>(position));
        view->setPosition(seatSlot(position));
        // Runs after the display position is set, so the seat refreshes with its new place already
        // stored.
        view->updateUI();
    });
}

void GameLayer::startSeatRedistributeAnimation(int seat, bool animated) {
    if (seat < 0 || seat > 8) return;
    const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    forEachSeat([&](SeatSprite* view) {
        // Without animation the seats skip only the gathering in the centre. seatRedistribute
        // still glides them to their slots in 0.3 seconds; redistributeSeat is the one that places
        // them at once.
        if (!animated) {
            seatRedistribute(view, seat);
            return;
        }
        // The second step runs after this function has returned, so it captures the seat number by
        // value and not by reference. The action runs on the seat's own view.
        view->runAction(engine::Sequence::create(
            engine::MoveTo::create(SEAT_GATHER_SECONDS, centre),
            engine::CallFunc::create([this, view, seat] { seatRedistribute(view, seat); })));
    });
}

void GameLayer::seatRedistribute(SeatSprite* seatView, int seat) {
    if (!seatView || seat < 0 || seat > 8) return;
    const int position = displayPosition(seatView->getSeatIndex(), seat);
    // The display position changes at once while the view is still travelling, so during the move
    // getPosition on the seat does not yet match it.
    seatView->setDisplayPosition(static_cast<int8_t>(position));
    seatView->runAction(engine::MoveTo::create(SEAT_MOVE_SECONDS, seatSlot(position)));
    seatView->updateUI();
}

void GameLayer::forEachSeat(const std::function<void(SeatSprite*)>& visit) const {
    // Each seat is looked up by tag when its turn comes, so one that an earlier visit removed is
    // passed over.
    for (int index = 0; index < 9; ++index) {
        if (SeatSprite* seat = getSeat(index)) visit(seat);
    }
}

void GameLayer::forEachOccupiedSeat(const std::function<void(SeatSprite*)>& visit) const {
    forEachSeat([&](SeatSprite* seat) {
        // Occupancy is tested just before each visit, not for the whole ring in advance. A visit
        // that empties a later seat keeps that seat from being visited.
        if (seat->getPlayer()) visit(seat);
    });
}

void GameLayer::runLater(Later kind, float delay, std::function<void()> step) {
    // The kind becomes the action's tag, by which dropLater finds it. A second call with the same
    // kind does not replace the first: both run unless dropped, and dropLater stops them together.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(step))))
        ->setTag(static_cast<int>(kind));
}

void GameLayer::dropLater(Later kind) {
    stopAllActionsByTag(static_cast<int>(kind));
}

void GameLayer::tellSeats(void (SeatSprite::*handler)(CPMessage*), CPMessage* message, bool occupiedOnly) {
    // All visited seats get the same message pointer, and a null one is passed on as it is. The
    // handlers must therefore not delete it.
    if (occupiedOnly)
        forEachOccupiedSeat([&](SeatSprite* seat) { (seat->*handler)(message); });
    else
        forEachSeat([&](SeatSprite* seat) { (seat->*handler)(message); });
}

// Clearing.

void GameLayer::clear() {
    // The views are used without null checks, so constructUI must have run.
    forEachSeat([](SeatSprite* seat) { seat->clear(); });
    removeActionTip();
    waitLabel_->setVisible(false);
    cardTypeLabel_->setVisible(false);
    hideDelayControls();
    potView_->setPotBlind(0, 0);
    potView_->clear();
    potView_->setVisible(false);
    publicCards_->clear();
}

// Table countdown.

void GameLayer::startTableCountDown() {
    if (countdownRunning_) return;
    countdownRunning_ = true;
    countdownLabel_->setVisible(true);
    TableLayerCommands* game = controller();
    // The timer first fires after a full second, so the starting time is written here. Otherwise
    // the label would show its old text until then.
    countdownLabel_->setString(timeString(game ? game->room().remainingTime : 0));
    schedule([this](float elapsed) { updateTableDuration(elapsed); }, TABLE_COUNTDOWN_INTERVAL,
             TABLE_COUNTDOWN_KEY);
}

void GameLayer::updateTableDuration(float) {
    TableLayerCommands* game = controller();
    // The label only mirrors the room's remaining time; nothing is counted down here. Below one
    // second, or with no controller, the countdown stops and the label disappears.
    const double remaining = game ? game->room().remainingTime : 0;
    if (remaining >= 1) {
        countdownLabel_->setString(timeString(remaining));
    } else {
        stopTableCountDown();
    }
}

void GameLayer::stopTableCountDown() {
    unschedule(TABLE_COUNTDOWN_KEY);
    countdownLabel_->setVisible(false);
}

std::string GameLayer::timeString(double seconds) {
    // Each part is rounded down before printing because %.0f rounds to nearest: 59.7 seconds would
    // otherwise show as 60. For 3725.9 the hours are 1, the minutes floor(125.9 / 60) = 2 and the
    // rest 5, giving 01:02:05.
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor((seconds - 3600 * hours) / 60);
    const double rest = std::floor(seconds - 3600 * hours - 60 * minutes);
    char text[64];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", hours, minutes, rest);
    return text;
}

// Microphone and recording.

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A further touch during a recording is accepted but starts nothing. The result is true even
    // for touches beside the microphone, so move and end events arrive for those too, which is why
    // the handlers test recording_ first.
    if (recording_) return true;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    const engine::Vec2 centre = microphone_->getPosition();
    const float halfWidth = microphone_->getContentSize().width;  // the box is twice the picture
    const float halfHeight = microphone_->getContentSize().height;
    if (point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth &&
        point.y >= centre.y - halfHeight && point.y <= centre.y + halfHeight) {
        recording_ = true;
        cancelArmed_ = false;
        micPressTips(false);
        HostBridge::recordStart();
        startTimer(RECORD_SECONDS);
    }
    return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!recording_) return;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    const engine::Vec2 centre = microphone_->getPosition();
    const float halfWidth = microphone_->getContentSize().width;
    const float boxHeight = microphone_->getContentSize().height * 2;
    // The cancel band is one box height above the box.
    if (point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth &&
        point.y >= centre.y - boxHeight / 2 && point.y <= centre.y + 1.5f * boxHeight) {
        // Worked out afresh on every move, so sliding back down into the box disarms the cancel.
        // The box's top edge itself still counts as inside.
        cancelArmed_ = point.y > centre.y + boxHeight / 2;
        micPressTips(cancelArmed_);
    } else {
        abandonRecording();
    }
}

void GameLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (recording_) {
        // Lifting the finger sends the recording, or cancels it if the finger was in the cancel
        // band. After a time-out or an abandoned recording recording_ is already false, so nothing
        // is sent twice.
        finishRecording();
        stopTimer();
        recording_ = false;
    }
    // After a time-out the tips wait for the finger to lift.
    if (recordTipLabel_->isVisible()) micTipsHide();
}

void GameLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}

void GameLayer::abandonRecording() {
    // With the flag cleared, later moves of the same finger return at once. Coming back to the
    // microphone does not resume; a new touch is needed.
    recording_ = false;
    micTipsHide();
    HostBridge::recordCancel();
    stopTimer();
}

void GameLayer::finishRecording() {
    // Reads cancelArmed_ as the last move left it, for a lifted finger and a time-out alike. A
    // time-out with the finger in the cancel band therefore discards the recording.
    if (cancelArmed_) {
        HostBridge::recordCancel();
    } else if (TableLayerCommands* game = controller()) {
        HostBridge::recordStop(game->room().roomId);
    }
}

void GameLayer::micPressTips(bool armed) {
    recordTipLabel_->setString(armed ? LanguageManager::text("ReleaseCancel", "Release to cancel")
                                     : LanguageManager::text("SlideCancel", "Slide up to cancel"));
    const engine::Color4B& colour = armed ? RECORD_TIP_ARMED : RECORD_TIP_IDLE;
    // Only the three colour channels are passed on; the alpha of the constants is used when the
    // layer is created.
    recordTipBackground_->setColor(engine::Color3B(colour.r, colour.g, colour.b));
    recordTipBackground_->setVisible(true);
    recordTipLabel_->setVisible(true);
    // The wait text stands at the bottom centre, where the recording bar appears, so it gives way.
    // micTipsHide has it considered again.
    waitLabel_->setVisible(false);
}

void GameLayer::micTipsHide() {
    recordTipBackground_->setVisible(false);
    recordTipLabel_->setVisible(false);
    showWaitLabelWhenWaiting();
}

void GameLayer::startTimer(int seconds) {
    if (recordBar_) recordBar_->removeFromParent();
    // Ten ticks a second: 10 seconds make 100 ticks. The total stays fixed as the divisor for the
    // bar while the other value counts down.
    recordTicksTotal_ = recordTicksLeft_ = seconds * 10;
    schedule([this](float elapsed) { updateProgress(elapsed); }, RECORD_TICK, RECORD_TIMER_KEY);
    recordFrame_->setVisible(true);

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("game_audioProgress.png");
    recordBar_ = engine::ProgressTimer::create(picture);
    recordBar_->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate in x only make the bar grow from left to
    // right at full height.
    recordBar_->setMidpoint(engine::Vec2(0, 0.5f));
    recordBar_->setBarChangeRate(engine::Vec2(1, 0));
    recordBar_->setPosition(getContentSize().width / 2, recordFrame_->getPositionY());
    addChild(recordBar_);

    engine::Label* secondsLabel = makeLabel("", 24 * scale(), engine::Color4B::WHITE);
    const engine::Size bar = picture->getContentSize();
    secondsLabel->setPosition(bar.width / 2, bar.height / 2);
    secondsLabel->setString(std::to_string(seconds));
    // The seconds label is a child of the bar, so it disappears with it, and updateProgress finds
    // it by this tag.
    recordBar_->addChild(secondsLabel, 0, RECORD_SECONDS_TAG);
}

void GameLayer::updateProgress(float) {
    // The old count decides. Starting at 100, the first tick leaves 99, which shows 1 percent and
    // "9"; the 99th leaves 1, for 99 percent and "0"; the 100th finds 1 and times out after 10
    // seconds.
    const int before = recordTicksLeft_--;
    if (before <= 1) {
        timeOut();
        // Must leave here: timeOut has set the tick total to 0 and removed the bar, both of which
        // the lines below use.
        return;
    }
    if (!recordBar_) return;
    recordBar_->setPercentage(100.0f - 100.0f * recordTicksLeft_ / recordTicksTotal_);
    if (engine::Node* label = recordBar_->getChildByTag(RECORD_SECONDS_TAG)) {
        label->setVisible(true);
        static_cast<engine::Label*>(label)->setString(std::to_string(recordTicksLeft_ / 10));
    }
}

void GameLayer::timeOut() {
    stopTimer();
    finishRecording();
    // Keeps onTouchEnded from finishing the same recording again when the finger lifts. The tips
    // are left visible until then.
    recording_ = false;
}

void GameLayer::stopTimer() {
    unschedule(RECORD_TIMER_KEY);
    recordTicksTotal_ = recordTicksLeft_ = 0;
    recordFrame_->setVisible(false);
    if (recordBar_) {
        recordBar_->removeFromParent();
        // The layer keeps only a plain pointer and the parent owns the bar, so the pointer is
        // cleared as soon as the bar is removed. startTimer and updateProgress both test it.
        recordBar_ = nullptr;
    }
}

// Button callbacks.

void GameLayer::unfoldActionBarCallback() {
    if (TableLayerCommands* game = controller()) game->unfoldActionBarCallback();
}

void GameLayer::historyRecordCallback() {
    if (TableLayerCommands* game = controller()) game->historyRecordCallback();
}

void GameLayer::liveStateCallback() {
    if (TableLayerCommands* game = controller()) game->liveStateCallback();
}

void GameLayer::resumeCallback() {
    if (TableLayerCommands* game = controller()) game->resumeCallback();
}

void GameLayer::emotionCallback() {
    TableLayerCommands* game = controller();
    // The order matters: localPlayer() is dereferenced only after isLocalAtDesk() has held. A
    // player whose status is still PLAYER_OCCUPYING cannot open the emotions.
    if (!game || !isLocalAtDesk() || localPlayer()->status == PLAYER_OCCUPYING) return;
    game->emotionCallback();
}

void GameLayer::delayCallback() {
    TableLayerCommands* game = controller();
    if (!game) return;
    // The controls go before the controller hears of the request, so a second press cannot send
    // another one. Without a controller they stay as they are.
    setDelayControlsShown(false);
    game->delayCallback();
}

void GameLayer::startTableCallback() {
    TableLayerCommands* game = controller();
    if (!game) return;
    // Disabled first so that a second press cannot start the table twice. The button stays visible
    // and has to be enabled again before its next use.
    tableStartButton_->setEnabled(false);
    game->startTablCallback();
}

void GameLayer::animationFinish(engine::Node* node) {
    // Removal can drop the last reference to the node, so the caller must not use it afterwards.
    // Null is ignored.
    if (node) node->removeFromParent();
}
