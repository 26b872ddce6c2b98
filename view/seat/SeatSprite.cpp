// The seat's construction, layout and placement rules, its empty state, the head picture, the
// voice marker, the countdown and the hand-strength highlight.
#include "view/seat/SeatSprite.h"

#include <algorithm>
#include <cstdio>

#include "app/AppDelegate.h"
#include "bridge/HostBridge.h"
#include "controller/SeatCommands.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFuncN.h"
#include "engine/ClippingNode.h"
#include "engine/Color4B.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "lang/LanguageManager.h"
#include "lang/TextFit.h"
#include "logic/GameLogic.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "view/Countdown.h"
#include "view/HeadClip.h"
#include "view/table/CardSprite.h"
#include "view/table/NumberLabel.h"

namespace {

// Two schedules drive the countdown, under separate keys. startTimerLater leaves a running
// countdown going until its own delay is over; startTimer drops a pending delayed start and takes
// over the 0.1 s tick; stopTimer cancels both.
constexpr const char* TIMER_KEY = "seatTimer";
constexpr const char* DELAYED_TIMER_KEY = "seatTimerDelayed";
// The seconds label has no member of its own: updateProgress and timeOut look it up in the ring by
// this tag.
constexpr int SECONDS_LABEL_TAG = 100;
// Ticks of 0.1 s in the grace period after the countdown.
constexpr uint32_t GRACE_TICKS = 50;
// Widest nickname on a seat: "Player 10001" fits, and the names of the top seats stay apart.
constexpr float NAME_WIDTH = 130;
// Room kept between the pieces of a seat, and between them and the screen's edge.
constexpr float GAP = 4;
// Scale of another player's cards shown over the head.
constexpr float REVEAL_SCALE = 0.6f;
// How far a side seat's bet chip stands under the head's centre.
constexpr float SIDE_CHIP_DROP = 20;
// Room between the local chips and the hole cards under them.
constexpr float HOLE_CARDS_GAP = 16;

float s() {
    return AppDelegate::layoutScale();
}

// The size of a sprite frame's picture; zero while its sheet is not loaded.
engine::Size frameSize(const char* frameName) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? frame->getOriginalSize() : engine::Size::ZERO;
}

// The content size of a scaled label stays unscaled, so code that needs the drawn height
// multiplies by the scale, as placeNameAndBoxes does.
NumberLabel* chipsNumber(const char* text) {
    NumberLabel* label = NumberLabel::createDigits(text);
    label->setScale(2 * s() / 3);
    return label;
}

// Hidden sprites still have their content size, so constructUI can lay out the seat around pieces
// that nobody sees yet.
engine::Sprite* hiddenSprite(const char* frameName, const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    sprite->setName(name);
    sprite->setVisible(false);
    return sprite;
}

// Fixed dimensions wrap and centre the text inside them, as for the win label. Zero dimensions let
// the label grow with its text, which showCardType needs in order to measure it.
engine::Label* blackLabel(const engine::Size& dimensions) {
    engine::Label* label =
        engine::Label::createWithTTF("", "arial", 24 * s(), dimensions, engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B::BLACK);
    label->setVisible(false);
    return label;
}

}  // namespace

// The release on failure gives back the reference that `new` created. On success that reference
// goes to the autorelease pool, so the caller must add the seat to a parent or retain it to keep
// it.
SeatSprite* SeatSprite::createWith(const std::string& seatPicture, const std::string& second,
                                   const std::string& third) {
    auto* seat = new SeatSprite();
    if (!seat->initWith(seatPicture, second, third)) {
        seat->release();
        return nullptr;
    }
    return engine::autoreleased(seat);
}

// Only the occupant's reference has to be given back by hand; the labels and sprites are children
// and go with the node tree.
SeatSprite::~SeatSprite() {
    setPlayer(nullptr);
}

// Stores the names but builds nothing: the elements depend on the seat's size and display
// position, which are set later, so they wait for constructUI. Until then the element pointers are
// null, and most other methods use them unchecked.
bool SeatSprite::initWith(const std::string& seatPicture, const std::string& second,
                          const std::string& third) {
    if (!init()) return false;
    seatPicture_ = seatPicture;
    secondPicture_ = second;
    thirdPicture_ = third;
    handPhase_ = NO_HAND;
    return true;
}

// The order of building matters. The button comes first because headCentre and seatSize read it,
// the chips label before whatever hangs from it, the bet chip before the tip that stands on it and
// the label under it, and placeNameAndBoxes runs only when both boxes, the name and the chips
// exist.
void SeatSprite::constructUI() {
    const engine::Size frame = engine::Sprite::createWithSpriteFrameName(seatPicture_)->getContentSize();
    const engine::Size size = getContentSize();
    // The head's centre lies half a picture above the seat's middle, so the picture's lower edge
    // is on that middle. With a seat of 200 x 300 and a picture 100 high, b is (100, 200) and the
    // picture spans y 150 to 250.
    const engine::Vec2 b(size.width / 2, size.height / 2 + frame.height / 2);

    seatButton_ = engine::MenuItem::create([this](engine::MenuItem*) { seatCallback(); });
    seatButton_->setName(kNameButton);
    seatButton_->setContentSize(frame);
    seatButton_->setTag(displayPosition_);
    seatButton_->setPosition(b);
    engine::Menu* menu = engine::Menu::createWithItems({seatButton_});
    menu->setName(kNameMenu);
    // With the menu at the origin, the button's position is also a position in the seat's
    // coordinates, which headCentre relies on.
    menu->setPosition(0, 0);
    addChild(menu);

    rebuildHeadClip(seatPicture_);

    nameLabel_ = engine::Label::createWithTTF("", "arial", 21 * s(), engine::Size::ZERO,
                                              engine::TextHAlignment::CENTER);
    nameLabel_->setName(kNameName);
    nameLabel_->setPosition(b.x, b.y + frame.height / 2 + nameLabel_->getContentSize().height / 2 + 15 * s());
    nameLabel_->setVisible(false);
    addChild(nameLabel_, 1);

    // The sample digits give the label a height to be placed by; they stay hidden until real chips
    // are written.
    chipsLabel_ = chipsNumber("153");
    chipsLabel_->setName(kNameChips);
    chipsLabel_->setPosition(b.x,
                             b.y - frame.height / 2 - chipsLabel_->getContentSize().height / 2 - 10 * s());
    chipsLabel_->setVisible(false);
    addChild(chipsLabel_, 1);
    const engine::Vec2 c = chipsLabel_->getPosition();

    winBox_ = hiddenSprite("game_endhand.png", kNameWinBox);
    // Order 10 draws the boxes over the cards and the countdown ring (5) and over the labels and
    // chips (1).
    addChild(winBox_, 10);
    const engine::Size box = winBox_->getContentSize();
    // The text has a visibility of its own besides that of its box, so both must be switched on
    // before a result can be read.
    winLabel_ = blackLabel(box);
    winLabel_->setName(kNameWinLabel);
    winLabel_->setPosition(box.width / 2, box.height / 2);
    winBox_->addChild(winLabel_, 1);

    cardTypeBox_ = hiddenSprite("game_endhand.png", kNameCardTypeBox);
    addChild(cardTypeBox_, 10);
    cardTypeLabel_ = blackLabel(engine::Size::ZERO);
    cardTypeLabel_->setName(kNameCardTypeLabel);
    const engine::Size typeBox = cardTypeBox_->getContentSize();
    cardTypeLabel_->setPosition(typeBox.width / 2, typeBox.height / 2);
    cardTypeBox_->addChild(cardTypeLabel_, 1);

    handChips_ = hiddenSprite("game_handChips_tip.png", kNameHandChips);
    handChips_->setPosition(size.width / 2, size.height / 2 + 35 * s());
    addChild(handChips_, 1);

    handCardCover_ = hiddenSprite("game_handCard_cover_tip.png", kNameCover);
    const engine::Size cover = handCardCover_->getContentSize();
    // Offset by half its own size to the right and downwards, so the cover's top left corner lies
    // on the head's centre.
    handCardCover_->setPosition(b.x + cover.width / 2, b.y - cover.height / 2);
    addChild(handCardCover_, 1);

    betChip_ = hiddenSprite("game_chip_tip.png", kNameBetChip);
    addChild(betChip_, 1);
    placeBetChip();

    placeTip("game_fold_tip.png");
    actionTip_->setVisible(false);

    betLabel_ = chipsNumber("15");
    betLabel_->setName(kNameBetLabel);
    betLabel_->setVisible(false);
    addChild(betLabel_, 1);
    placeBetLabel();

    dealerButton_ = hiddenSprite("game_dealer_tip.png", kNameDealer);
    addChild(dealerButton_, 1);
    placeDealer();
    placeNameAndBoxes();

    audioTip_ = hiddenSprite("game_audioPlaying_tip.png", kNameAudio);
    // Under the chips label on every side of the table, so updateUI has no need to move it.
    audioTip_->setPosition(b.x, c.y - chipsLabel_->getContentSize().height / 2 -
                                    audioTip_->getContentSize().height / 2 - 10 * s());
    addChild(audioTip_, 1);
}

void SeatSprite::updateUI() {
    placeNameAndBoxes();
    // There is no tip after removeTip, for instance on an emptied seat.
    if (actionTip_) placeActionTip();
    // The bet label takes its place from the chip, so the chip has to move first.
    placeBetChip();
    placeBetLabel();
    placeDealer();
}

void SeatSprite::clear() {
    resetToEmpty(false);
}

// Returns the seat to its state without an occupant. The seat index, display position and
// controller stay, so the next player can sit down without another constructUI. That method must
// have run before, as the elements are used unchecked here.
void SeatSprite::resetToEmpty(bool keepWinBox) {
    setPlayer(nullptr);
    toAct_ = 0;
    handPhase_ = NO_HAND;
    cardTypeLabel_->setVisible(false);
    nameLabel_->setString("");
    nameLabel_->setVisible(false);
    chipsLabel_->setString("0");
    chipsLabel_->setVisible(false);
    dealerButton_->setVisible(false);
    betChip_->setVisible(false);
    handChips_->setVisible(false);
    handCardCover_->setVisible(false);
    cardTypeBox_->setVisible(false);
    if (!keepWinBox) winBox_->setVisible(false);
    betLabel_->setString("0");
    betLabel_->setVisible(false);
    removeTip();
    // This also places the dealer button again; by now the chips label holds the short "0", and on
    // top and bottom seats the button moves up to it.
    removeHoleCards();
    seatButton_->setEnabled(true);
    seatButton_->setVisible(true);
    // Costs little when the empty-seat picture is already up: the existing clip is kept and only
    // made visible.
    rebuildHeadClip(seatPicture_);
    // Cancels a delayed start as well, so no ring appears later on the empty seat.
    stopTimer();
}

// Changes visibility only and ignores the amount of the bet; the next showBet decides again
// whether the chip and its label are seen.
void SeatSprite::setEnable(bool enable) {
    nameLabel_->setVisible(enable);
    chipsLabel_->setVisible(enable);
    betChip_->setVisible(enable);
    betLabel_->setVisible(enable);
}

void SeatSprite::setDealer(bool dealer) {
    dealerButton_->setVisible(dealer);
}

engine::Vec2 SeatSprite::getHeaderPosition() const {
    return seatButton_->getPosition();
}

engine::Vec2 SeatSprite::getChipPosition() const {
    return chipsLabel_->getPosition();
}

engine::Vec2 SeatSprite::getDealerPosition() const {
    return dealerButton_->getPosition();
}

// An offset, not a position: a chip at (40, 180) beside a button at (100, 200) gives (-60, -20).
engine::Vec2 SeatSprite::getInPotChipPosition() const {
    return betChip_->getPosition() - seatButton_->getPosition();
}

void SeatSprite::seatCallback() {
    if (controller_) controller_->seatCallback(static_cast<char>(seatIndex_));
}

// --- Geometry -------------------------------------------------------------------------------

SeatSprite::Side SeatSprite::side() const {
    // Slots 1 and 9 count as the top, and so does any value outside 1 to 9, such as the initial 0.
    switch (displayPosition_) {
        case 2:
        case 3:
        case 4:
            return Side::RIGHT;
        case 6:
        case 7:
        case 8:
            return Side::LEFT;
        case 5:
            return Side::BOTTOM;
        default:
            return Side::TOP;
    }
}

engine::Vec2 SeatSprite::headCentre() const {
    return seatButton_->getPosition();
}

engine::Size SeatSprite::seatSize() const {
    return seatButton_->getContentSize();
}

// Only side seats are limited, each at its outer edge. With scale 1, a seat 200 wide and a half
// width of 65, a left seat raises x = 50 to 69 and keeps 100, while a right seat lowers anything
// above 131 to 131.
float SeatSprite::insideX(float x, float half) const {
    // Side seats stand with their outer edge on the screen's edge.
    if (side() == Side::LEFT) return std::max(x, half + GAP * s());
    if (side() == Side::RIGHT) return std::min(x, getContentSize().width - half - GAP * s());
    return x;
}

void SeatSprite::keepInside(engine::Node* node, float x) {
    // Uses the drawn width, scale included, and assumes that the node is anchored at its middle.
    // Only x changes, so y is set separately. Call it again whenever the node's text or scale
    // changes.
    node->setPositionX(insideX(x, node->getContentSize().width * node->getScaleX() / 2));
}

float SeatSprite::revealedReach() {
    // Two cards side by side, each with its highlight frame around it.
    return REVEAL_SCALE *
           (frameSize("game_card_reverse.png").width + frameSize("game_cardHighlight_frame.png").width) / 2;
}

// Both revealCards and placeNameAndBoxes take the centre from here, so the boxes stay next to the
// cards.
float SeatSprite::revealedX() const {
    return insideX(getContentSize().width / 2, revealedReach());
}

void SeatSprite::placeNameAndBoxes() {
    const engine::Vec2 b = headCentre();
    keepInside(nameLabel_, b.x);
    // Both boxes use the same picture, so one size serves for the two.
    const engine::Size box = winBox_->getContentSize();
    const float gap = GAP * s();
    if (side() == Side::LEFT || side() == Side::RIGHT) {
        // Beside the revealed cards towards the table, the win over the hand type: the name
        // above and the chips below stay uncovered, and the seats above and below stay clear.
        const float inward = side() == Side::LEFT ? 1.f : -1.f;
        // On a left seat with the cards centred at 100, a reach of 51, a gap of 4 and a box 120
        // wide, x is 100 + 51 + 4 + 60 = 215. The box then begins at 155, just past the cards' end
        // at 151.
        const float x = revealedX() + inward * (revealedReach() + gap + box.width / 2);
        winBox_->setPosition(x, b.y + gap / 2 + box.height / 2);
        cardTypeBox_->setPosition(x, b.y - gap / 2 - box.height / 2);
        return;
    }
    // Under the chips and the dealer button beside them; the win under the hand type at the top
    // of the screen, over the name at the bottom.
    const engine::Vec2 c = chipsLabel_->getPosition();
    // Half the height of the taller neighbour, the chips or the dealer button, since both are
    // centred on the same line there. The label's own scale is applied because its content size
    // leaves it out.
    const float below = std::max(chipsLabel_->getContentSize().height * chipsLabel_->getScaleY(),
                                 frameSize("game_dealer_tip.png").height) /
                        2;
    cardTypeBox_->setPositionY(c.y - below - gap - box.height / 2);
    // On top and bottom seats insideX returns x unchanged, so this simply centres the box under
    // the head.
    keepInside(cardTypeBox_, b.x);
    if (side() == Side::TOP)
        winBox_->setPositionY(cardTypeBox_->getPositionY() - box.height - gap);
    else
        winBox_->setPositionY(nameLabel_->getPositionY() + nameLabel_->getContentSize().height / 2 + gap +
                              box.height / 2);
    keepInside(winBox_, b.x);
}

// Needs an existing tip, which callers check or have just created. On side seats its height comes
// from the bet chip, so the chip must already be in place.
void SeatSprite::placeActionTip() {
    const engine::Vec2 b = headCentre();
    const engine::Size button = seatSize();
    const engine::Size tip = actionTip_->getContentSize();
    if (side() == Side::LEFT || side() == Side::RIGHT) {
        // Beside the head on the table's side, standing on the bet chip: it covers neither.
        const float inward = side() == Side::LEFT ? 1.f : -1.f;
        actionTip_->setPosition(
            b.x + inward * (button.width / 2 + tip.width / 2 + 2 * s()),
            betChip_->getPositionY() + betChip_->getContentSize().height / 2 + tip.height / 2 + 4 * s());
        return;
    }
    // The tip's top is level with the button's top, and its middle lies on the button's right
    // edge.
    actionTip_->setPositionY(b.y + button.height / 2 - tip.height / 2);
    keepInside(actionTip_, b.x + button.width / 2);
}

void SeatSprite::placeBetChip() {
    const engine::Vec2 b = headCentre();
    const engine::Size button = seatSize();
    const engine::Size chip = betChip_->getContentSize();
    switch (side()) {
        // A little under the head's centre: the tip standing on the chip keeps under the name.
        case Side::RIGHT:
            // The chip's near edge ends 25 units from the button. With scale 1, b.x = 300, a
            // button 100 wide and a chip 30 wide, the centre is at 210 and the chip ends at 225,
            // while the button begins at 250.
            betChip_->setPosition(b.x - button.width / 2 - chip.width / 2 - 25 * s(),
                                  b.y - SIDE_CHIP_DROP * s());
            break;
        case Side::LEFT:
            betChip_->setPosition(b.x + button.width / 2 + chip.width / 2 + 25 * s(),
                                  b.y - SIDE_CHIP_DROP * s());
            break;
        case Side::BOTTOM:
            // Left of the head: the action bar's all-in rises to the right of it.
            betChip_->setPosition(b.x - button.width / 2 - chip.width / 2 - 70 * s(), b.y + 40 * s());
            break;
        case Side::TOP:
            // Hangs below the chips label, towards the table.
            betChip_->setPosition(b.x, chipsLabel_->getPositionY() -
                                           chipsLabel_->getContentSize().height / 2 - chip.height / 2 -
                                           5 * s());
            break;
    }
}

void SeatSprite::placeBetLabel() {
    betLabel_->setPosition(betChip_->getPositionX(),
                           betChip_->getPositionY() - betLabel_->getContentSize().height / 2 - 15 * s());
}

void SeatSprite::placeDealer() {
    const engine::Vec2 c = chipsLabel_->getPosition();
    const engine::Size chips = chipsLabel_->getContentSize();
    const engine::Size button = dealerButton_->getContentSize();
    // The local seat's button depends on whether hole cards exist, so creating and removing them
    // both end with a call to this method.
    if (side() == Side::BOTTOM && secondCard_) {
        // Beside the hole cards, low enough to stay clear of the action bar's buttons above them.
        const engine::Size card = secondCard_->getContentSize() * secondCard_->getScale();
        const engine::Vec2 at = secondCard_->getPosition();
        // The height is one third of the card above its lower edge: for a card 120 high centred at
        // y = 60, the button is at 60 - 60 + 40 = 40.
        dealerButton_->setPosition(at.x + card.width / 2 + button.width / 2 + 12 * s(),
                                   at.y - card.height / 2 + card.height / 3);
    } else if (side() == Side::LEFT || side() == Side::RIGHT)
        dealerButton_->setPosition(c.x, c.y - chips.height / 2 - button.height / 2 - 5 * s());
    else
        dealerButton_->setPosition(c.x + chips.width / 2 + button.width / 2 + 10 * s(), c.y);
}

// --- Tips, bets and the head ------------------------------------------------------------------

void SeatSprite::placeTip(const std::string& frameName) {
    // A seat has at most one tip, so the old one goes even when the new name is empty.
    removeTip();
    if (frameName.empty()) return;
    actionTip_ = engine::Sprite::createWithSpriteFrameName(frameName);
    actionTip_->setName(kNameTip);
    placeActionTip();
    addChild(actionTip_, 1);
}

void SeatSprite::removeTip() {
    if (!actionTip_) return;
    // The parent lets go of the sprite here, so the pointer is cleared next; updateUI tests it to
    // learn whether a tip exists.
    actionTip_->removeFromParent();
    actionTip_ = nullptr;
}

// A chip with another picture can have another size, so it is placed afresh. It starts hidden
// whatever the old one showed; showBet brings it back.
void SeatSprite::recreateBetChip(const std::string& frameName) {
    betChip_->removeFromParent();
    betChip_ = engine::Sprite::createWithSpriteFrameName(frameName);
    betChip_->setName(kNameBetChip);
    betChip_->setVisible(false);
    addChild(betChip_, 1);
    placeBetChip();
}

void SeatSprite::showBet(uint32_t bet) {
    betLabel_->setString(std::to_string(bet));
    betLabel_->setVisible(bet != 0);
    betChip_->setVisible(bet != 0);
}

void SeatSprite::showChips() {
    if (player_) chipsLabel_->setString(std::to_string(player_->chips));
}

void SeatSprite::showHead() {
    handChips_->setVisible(false);
    headClip_->setVisible(true);
}

void SeatSprite::showCards() {
    handChips_->setVisible(true);
    headClip_->setVisible(false);
}

bool SeatSprite::isLocal() const {
    // Compares user ids rather than objects; an empty seat or one without a controller is never
    // local.
    return player_ && controller_ && player_->userId == controller_->localPlayer().userId;
}

bool SeatSprite::isFolded() const {
    return player_ && player_->folded;
}

bool SeatSprite::isAllIn() const {
    return player_ && player_->allIn;
}

const Hand& SeatSprite::hand() const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const Hand kNone;
    return controller_ ? controller_->getHand() : kNone;
}

void SeatSprite::setPlayer(Player* player) {
    engine::assignRetained(player_, player);
}

void SeatSprite::showNickName() {
    if (!player_) return;
    // Cutting works in drawn width, not in a number of characters, so wide letters leave room for
    // fewer of them.
    nameLabel_->setString(TextFit::cut(player_->nickName, nameLabel_->getFontSize(), NAME_WIDTH * s()));
    // The new text has a new width, so a side seat's label must be moved again. With scale 1, a
    // name 130 wide on a left seat is centred at x = 69 or further in.
    keepInside(nameLabel_, headCentre().x);
}

void SeatSprite::requestHeadPicture() {
    if (player_) HostBridge::getHeadImg(player_->userId, player_->headImageUrl);
}

void SeatSprite::rebuildHeadClip(const std::string& frameName) {
    // A snapshot resets every seat, often to the picture it shows already; its stencil is costly.
    if (headClip_ && headFrame_ == frameName) {
        // The right picture may still be hidden, since showCards hides the clip without removing
        // it.
        headClip_->setVisible(true);
        return;
    }
    rebuildHeadClip(engine::Sprite::createWithSpriteFrameName(frameName));
    // Stored last because the overload above clears the name; setting it earlier would make each
    // later call rebuild the clip.
    headFrame_ = frameName;
}

void SeatSprite::rebuildHeadClip(engine::Node* content, bool visible) {
    // Content given as a node has no frame name. An empty name makes the next call by frame name
    // rebuild the clip instead of taking it for that frame.
    headFrame_.clear();
    HeadClip::remove(headClip_);
    headClip_ = HeadClip::create(content, seatSize());
    headClip_->setName(kNameHead);
    headClip_->setPosition(headCentre());
    headClip_->setVisible(visible);
    // Added at the default order, so the labels, tips, cards and ring are drawn over the head.
    addChild(headClip_);
}

void SeatSprite::onHeadImage(UserId userId, const std::string& path) {
    // A picture for someone who is not, or is no longer, the occupant is ignored.
    if (!player_ || player_->userId != userId) return;
    // While the hand-chips picture stands in for the head, an arriving picture must not uncover
    // the head, so the new clip takes over the old one's visibility.
    const bool visible = !headClip_ || headClip_->isVisible();
    rebuildHeadClip(HeadClip::picture(path, seatSize()), visible);
}

void SeatSprite::onAudioStart(UserId userId) {
    if (player_ && player_->userId == userId && !isLocal()) audioTip_->setVisible(true);
}

void SeatSprite::onAudioEnd(UserId userId) {
    // resetToEmpty leaves the marker as it is, so on an empty seat the end of anyone's voice
    // message hides it.
    if (!player_ || (player_->userId == userId && !isLocal())) audioTip_->setVisible(false);
}

// --- Countdown ----------------------------------------------------------------------------------

void SeatSprite::startTimer(unsigned int seconds) {
    seconds = countdownSeconds(seconds);
    // A start still waiting would otherwise restart this countdown when its delay ran out.
    unschedule(DELAYED_TIMER_KEY);
    if (timerRing_) timerRing_->removeFromParent();
    // Ten ticks to a second: 15 s gives 150. The total stays fixed as the base of the percentage
    // while the remaining count falls.
    timerTotal_ = timerRemaining_ = 10 * seconds;
    timerPhase_ = 0;
    schedule([this](float elapsed) { updateProgress(elapsed); }, 0.1f, TIMER_KEY);

    timerRing_ =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("game_progress_frame.png"));
    timerRing_->setName(kNameTimer);
    timerRing_->setType(engine::ProgressTimer::Type::RADIAL);
    timerRing_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    timerRing_->setPosition(headCentre());
    timerRing_->setPercentage(0);
    const engine::Size ring = timerRing_->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(std::to_string(seconds) + "s", "arial", 24 * s());
    label->setPosition(ring.width / 2, ring.height / 2);
    label->setTag(SECONDS_LABEL_TAG);
    // White digits on a pale head picture were hard to read: a dark plate, drawn under the
    // digits and shown and hidden with them, keeps them clear on any picture.
    const engine::Size text = label->getContentSize();
    engine::LayerColor* plate = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170),
                                                           text.width + 12 * s(), text.height + 2 * s());
    // Half of the extra size on each side: the plate is 12 wider and 2 higher than the digits, so
    // it starts 6 to the left and 1 below them.
    plate->setPosition(-6 * s(), -1 * s());
    label->addChild(plate, -1);
    timerRing_->addChild(label);
    addChild(timerRing_, 5);
}

void SeatSprite::startTimerLater(unsigned int seconds, float delay) {
    scheduleOnce([this, seconds](float) { startTimer(seconds); }, delay, DELAYED_TIMER_KEY);
}

// Does no harm when no countdown runs; resetToEmpty calls it on any seat.
void SeatSprite::stopTimer() {
    unschedule(DELAYED_TIMER_KEY);
    unschedule(TIMER_KEY);
    timerTotal_ = timerRemaining_ = 0;
    timerPhase_ = 0;
    if (timerRing_) timerRing_->removeFromParent();
    timerRing_ = nullptr;
}

void SeatSprite::updateProgress(float) {
    // Without a ring there is no countdown to advance, and the lines below use the ring unchecked.
    if (!timerRing_) return;
    // A countdown of 0 s goes straight to the grace period instead of wrapping around.
    if (timerRemaining_ > 0) --timerRemaining_;
    engine::Node* label = timerRing_->getChildByTag(SECONDS_LABEL_TAG);
    if (timerRemaining_ == 0) {
        // Reaching zero happens twice. In phase 0 the time proper is over and timeOut loads the
        // grace ticks; in phase 1 those are used up too, and the controller is told.
        if (timerPhase_ == 0) {
            timeOut();
        } else {
            // Stopped before the controller hears of it, so a countdown that the controller may
            // start on this seat in answer is not wiped out afterwards.
            stopTimer();
            if (controller_) controller_->operateTimeOut(static_cast<char>(seatIndex_));
        }
    } else if (timerPhase_ == 0) {
        // The total cannot be 0 here, since the remaining count began at it and is still above 0.
        // After the first tick of 15 s, 149 of 150 remain and the ring is about 0.7 percent full.
        timerRing_->setPercentage(100.0f - static_cast<float>(timerRemaining_) / timerTotal_ * 100.0f);
        if (label) {
            label->setVisible(true);
            // Whole seconds, rounded down: 149 ticks show "14s", and the last nine ticks show
            // "0s".
            static_cast<engine::Label*>(label)->setString(std::to_string(timerRemaining_ / 10) + "s");
        }
    } else {
        timerRing_->setPercentage(100);
    }
}

void SeatSprite::timeOut() {
    // The same tick now counts down 50 more steps, that is 5 s, with the ring full and no digits.
    timerRemaining_ = GRACE_TICKS;
    timerPhase_ = 1;
    if (!timerRing_) return;
    if (engine::Node* label = timerRing_->getChildByTag(SECONDS_LABEL_TAG)) label->setVisible(false);
}

// --- Cards ----------------------------------------------------------------------------------------

CardSprite* SeatSprite::addCard(int8_t card, const char* name) {
    CardSprite* sprite = CardSprite::create();
    sprite->initWith(card, false);
    sprite->setName(name);
    addChild(sprite, 5);
    return sprite;
}

void SeatSprite::createHoleCards(const uint8_t* cards) {
    // Starts from new sprites, so no scale, mask or highlight of the last hand remains.
    removeHoleCards();
    firstCard_ = addCard(static_cast<int8_t>(cards[0]), kNameFirstCard);
    secondCard_ = addCard(static_cast<int8_t>(cards[1]), kNameSecondCard);
    const engine::Size card = firstCard_->getContentSize();
    const float y = chipsLabel_->getPositionY() - card.height / 2 - chipsLabel_->getContentSize().height / 2 -
                    HOLE_CARDS_GAP * s();
    const float x = getContentSize().width / 2;
    // The two offsets leave a gap of 4 units between the cards. With scale 1, a seat 200 wide and
    // cards 80 wide, the centres are 58 and 142, and the cards' inner edges are at 98 and 102.
    firstCard_->setPosition(x - card.width / 2 - 2 * s(), y);
    secondCard_->setPosition(x + card.width / 2 + 2 * s(), y);
    // Only after the cards are placed, as the bottom seat's dealer button takes its position from
    // the second one.
    placeDealer();
    CardSprite* both[2] = {firstCard_, secondCard_};
    for (int i = 0; i < 2; ++i) {
        // A value that is no card still gets its sprite, but a hidden one, so the layout stays the
        // same.
        both[i]->setVisible(GameLogic::isCard(cards[i]));
        both[i]->setController(controller_);
        both[i]->setCardIndex(static_cast<int8_t>(i));
        both[i]->setEnable(true);
    }
}

void SeatSprite::revealCards(const uint8_t* cards) {
    // A card that exists already keeps its face; `cards` is read only for a missing one. Scale and
    // position are set for both either way.
    if (!firstCard_) firstCard_ = addCard(static_cast<int8_t>(cards[0]), kNameFirstCard);
    if (!secondCard_) secondCard_ = addCard(static_cast<int8_t>(cards[1]), kNameSecondCard);
    const float half = firstCard_->getContentSize().width * REVEAL_SCALE / 2;
    const float x = revealedX();
    const float y = headCentre().y;
    firstCard_->setScale(REVEAL_SCALE);
    secondCard_->setScale(REVEAL_SCALE);
    // Each centre is half a scaled card from the middle, so the cards touch without a gap, as
    // revealedReach assumes.
    firstCard_->setPosition(x - half, y);
    secondCard_->setPosition(x + half, y);
    placeDealer();
}

void SeatSprite::removeHoleCards() {
    // Goes through the addresses of the members so that the loop can clear the pointers
    // themselves.
    for (CardSprite** card : {&firstCard_, &secondCard_}) {
        if (*card) (*card)->removeFromParent();
        *card = nullptr;
    }
    // With the second card gone, the bottom seat's button returns to its place beside the chips.
    placeDealer();
}

// Needs a controller, as the board is read from its hand. Missing card sprites are skipped, and
// the hand type is worked out all the same.
int SeatSprite::highlightBest(const uint8_t* hole, int boardCount, bool greyOthers) {
    const int8_t cards[2] = {static_cast<int8_t>(hole[0]), static_cast<int8_t>(hole[1])};
    int8_t board[5];
    for (int i = 0; i < 5; ++i) board[i] = static_cast<int8_t>(controller_->getHand().board()[i]);
    int8_t best[5] = {};
    const int type = GameLogic::TwoOrFiveFromAll(cards, board, boardCount, best);
    CardSprite* both[2] = {firstCard_, secondCard_};
    for (int i = 0; i < 2; ++i) {
        if (!both[i]) continue;
        bool among = false;
        // The isCard test keeps a slot of `best` without a card from matching a hole value that is
        // no card either.
        for (int8_t b : best) among = among || (b == cards[i] && GameLogic::isCard(b));
        if (among)
            both[i]->enableHighlight();
        else
            both[i]->disableHighlight();
        both[i]->setMask(greyOthers && !among);
    }
    return type;
}

void SeatSprite::greyHoleCards() {
    for (CardSprite* card : {firstCard_, secondCard_}) {
        if (!card) continue;
        card->disableHighlight();
        card->setMask(true);
    }
}

int SeatSprite::computerCardType(char communityCount) {
    if (!controller_) return 0;
    const Player* atDesk = controller_->desk().getPlayerByID(controller_->localPlayer().userId);
    // The seat must be the one that the desk gives the local player, and hole cards must be held;
    // otherwise nothing on the seat changes.
    if (!atDesk || atDesk->seat != seatIndex_ || !hand().holdsCards()) return 0;
    // By default this masks a hole card outside the best five. The branches below then settle the
    // masks: a folded hand loses its highlights and has both cards masked, a live one keeps its
    // highlights with no mask.
    const int type = highlightBest(controller_->getHand().holeCards(), communityCount);
    if (isFolded()) {
        greyHoleCards();
    } else {
        for (CardSprite* card : {firstCard_, secondCard_})
            if (card) card->setMask(false);
    }
    return type;
}

void SeatSprite::showCardType(int type) {
    const std::string text = LanguageManager::shareInstance()->getString(cardTypeKey(type));
    // Without fixed dimensions the label takes the natural width of its text, which is measured
    // below.
    cardTypeLabel_->setDimensions(0, 0);
    cardTypeLabel_->setString(text);
    // A longer name ("Three of a Kind") is drawn smaller rather than past the box's ends.
    const engine::Size box = cardTypeBox_->getContentSize();
    const float room = box.width - 8 * s();
    const float width = cardTypeLabel_->getContentSize().width;
    // The measured width leaves out the scale, so one from an earlier name does no harm. With 112
    // units of room, a text 140 wide gets 0.8, and one 100 wide goes back to 1.
    cardTypeLabel_->setScale(width > room ? room / width : 1);
    cardTypeLabel_->setPosition(box.width / 2, box.height / 2);
    cardTypeBox_->setVisible(true);
    cardTypeLabel_->setVisible(true);
}

// --- Throw-away animations ------------------------------------------------------------------

void SeatSprite::animationFinish(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void SeatSprite::playFrames(engine::Animation* animation, float delay) {
    // Created without a picture, so nothing is seen during the delay; the animation brings the
    // first frame.
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(headCentre());
    addChild(sprite, 5);
    // The steps run one after another, and the last removes the sprite, so no call from outside is
    // needed to clean up.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Animate::create(animation),
        engine::CallFuncN::create([this](engine::Node* node) { animationFinish(node); })));
}
