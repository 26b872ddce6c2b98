/*
 * Builds the card of one player from top to bottom and passes the user's taps on to the
 * controller. The layout hangs together: constructUI first sets reference_ and the head clip, the
 * buttons and the nick are placed from that clip, and the statistics and the item row share out
 * the lower part of the rectangle. Questions to the host are answered through onIsFriend and
 * onHeadImage, which compare the user id with player_ before they touch the card. Taps reach the
 * controller through PanelCommands, and do nothing when there is no controller or no player.
 */
#include "panels/PlayerInfoLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/BaseController.h"
#include "bridge/HostBridge.h"
#include "controller/PanelCommands.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "lang/LanguageManager.h"
#include "model/Player.h"
#include "view/HeadClip.h"
#include "view/table/NumberLabel.h"

namespace {

const char* const kPlaceholder = "game_seat_valid.png";
// Read only for its size, which becomes the head cell once a real picture arrives; the card does
// not draw this frame.
const char* const kHeadSizeFrame = "game_seat_empty.png";
constexpr float kBarWidth = 360;
constexpr float kBarHeight = 16;
// Shared by addStatistics and addItemRow: a taller band takes half of its growth from the height
// of the item row.
constexpr float kBandHeight = 250;
const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Vec2 kLeft(0, 0.5f);
// A light red: pure red on the card's dark ground reads below 4.5:1.
constexpr engine::Color3B kWinRateColour(255, 120, 110);

NumberLabel* numberLabel(int value, const engine::Vec2& anchor = kCentre) {
    NumberLabel* label = NumberLabel::createDigits(std::to_string(value));
    label->setAnchorPoint(anchor);
    return label;
}

// A rate from the wire within 0..1 (NaN as 0), so that the whole percent stays a defined cast and
// the bar stays inside its track.
float share(float rate) {
    // A comparison with NaN is false, so NaN takes the 0 branch without a test of its own; 1.7 is
    // cut to 1.
    return rate > 0 ? std::min(rate, 1.0f) : 0.0f;
}

// The rate in whole percent, the fraction cut off.
int percent(float rate) {
    return static_cast<int>(share(rate) * 100);
}

// The anchor decides how a bar grows: the track is held at its centre, the two rate bars at their
// left end, so that a different width moves only their right end.
engine::Scale9Sprite* addBar(engine::Node* parent, const char* frame, float width, const engine::Vec2& anchor,
                             const engine::Vec2& position) {
    engine::Scale9Sprite* bar = engine::Scale9Sprite::createWithSpriteFrameName(frame);
    bar->setAnchorPoint(anchor);
    bar->setContentSize(engine::Size(width, kBarHeight));
    bar->setPosition(position);
    parent->addChild(bar);
    return bar;
}

}  // namespace

PlayerInfoLayer* PlayerInfoLayer::createWithDelegate(BaseController* controller) {
    auto* layer = new PlayerInfoLayer();
    if (!layer->initWithDelegate(controller)) {
        // The layer is not autoreleased yet at this point, so the one reference from new has to be
        // dropped by hand.
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

PlayerInfoLayer::~PlayerInfoLayer() {
    if (player_) player_->release();
}

void PlayerInfoLayer::setPlayer(Player* player) {
    // Retain comes before release: when the same player is set again, the count never falls to
    // zero in between. Null just lets go of the old player.
    if (player) player->retain();
    if (player_) player_->release();
    player_ = player;
}

PanelCommands* PlayerInfoLayer::controller() const {
    return delegateAs<PanelCommands>();
}

// Call it once per card, after setPlayer: without a player it builds nothing, and apart from the
// head clip nothing built earlier is taken away first.
void PlayerInfoLayer::constructUI() {
    if (!player_) return;
    const engine::Size size = getContentSize();
    // With a layer of 640 x 960 this is x 50 to 590 and y 240 to 720. The frame below is 580 x 530
    // around the same centre, so it stands out by 20 at the sides and by 25 at the top and bottom.
    reference_ = engine::Rect(50, size.height / 4, size.width - 100, size.height / 2);

    frame_ = engine::Scale9Sprite::createWithSpriteFrameName("game_popFrame_bg.png");
    frame_->setAnchorPoint(kCentre);
    frame_->setContentSize(engine::Size(size.width - 60, size.height / 2 + 50));
    frame_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(frame_);

    engine::Sprite* placeholder = engine::Sprite::createWithSpriteFrameName(kPlaceholder);
    // The placeholder must be in place before the host is asked, because onHeadImage drops an
    // answer while headClip_ is null. It also has to precede addButtons and addNick, which read
    // the clip's position and size.
    placeHeadClip(placeholder, placeholder->getContentSize());
    HostBridge::getHeadImg(player_->userId, player_->headImageUrl);

    addButtons();
    addNick();
    addStatistics();
    addItemRow();
}

void PlayerInfoLayer::placeHeadClip(engine::Node* content, const engine::Size& cell) {
    // The old clip goes before the pointer is overwritten, so that the card holds one head at a
    // time, be it the placeholder or the picture.
    HeadClip::remove(headClip_);
    headClip_ = HeadClip::create(content, cell);
    headClip_->setPosition(
        engine::Vec2(getContentSize().width / 2, reference_.getMaxY() - cell.height / 2 - 30));
    addChild(headClip_);
}

void PlayerInfoLayer::addButtons() {
    const engine::Vec2 cell = headClip_->getPosition();
    const float cellWidth = headClip_->getContentSize().width;
    replayButton_ = engine::MenuItemImage::create(
        "game_playerAudioSwitch_normal.png", "game_playerAudioSwitch_press.png",
        "game_playerAudioSwitch_disable.png", [this](engine::MenuItem*) { soundSwitchCallback(); });
    replayButton_->setAnchorPoint(kCentre);
    const float replayWidth = replayButton_->getContentSize().width;
    // Leaves a gap of 50 between button and head. With the head at x 320 and 100 wide and a button
    // 60 wide, the centre is 320 - 50 - 30 - 50 = 190, so the button ends at 220 and the head
    // starts at 270.
    replayButton_->setPosition(engine::Vec2(cell.x - cellWidth / 2 - replayWidth / 2 - 50, cell.y));
    // Asked once while building; the button is not updated if a voice message comes in later.
    replayButton_->setEnabled(HostBridge::hasHistoryAudio(player_->userId));

    addFriendButton_ = engine::MenuItemImage::create("game_addFriend_normal.png", "game_addFriend_press.png",
                                                     "game_addFriend_disable.png",
                                                     [this](engine::MenuItem*) { addFriendCallback(); });
    addFriendButton_->setAnchorPoint(kCentre);
    const float friendWidth = addFriendButton_->getContentSize().width;
    addFriendButton_->setPosition(engine::Vec2(cell.x + cellWidth / 2 + friendWidth / 2 + 50, cell.y));
    // Enabled once the host answers that the player is not a friend yet.
    addFriendButton_->setEnabled(false);

    engine::Menu* menu = engine::Menu::createWithItems({replayButton_, addFriendButton_});
    // The item positions were worked out in the layer's coordinates, so the menu around them has
    // to sit at the origin.
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu);
    // Asked last because the answer may come at once: onIsFriend needs addFriendButton_ to be set,
    // and an earlier answer would be overwritten by the setEnabled(false) above.
    HostBridge::isFriend(player_->userId);
}

void PlayerInfoLayer::addNick() {
    engine::Label* nick = textLabel(player_->nickName, 26, engine::Color3B::WHITE);
    const engine::Size nickSize = nick->getContentSize();
    const float cellBottom = headClip_->getPositionY() - headClip_->getContentSize().height / 2;
    // The nick alone is centred under the head, 2 below it; the sex icon is hung 10 to its right
    // and does not shift it.
    nick->setPosition(engine::Vec2(getContentSize().width / 2, cellBottom - nickSize.height / 2 - 2));
    addChild(nick);

    engine::Sprite* sex = engine::Sprite::createWithSpriteFrameName(
        player_->sex == 1 ? "game_male_tip.png" : "game_female_tip.png");
    sex->setPosition(
        engine::Vec2(nick->getPositionX() + nickSize.width / 2 + 10 + sex->getContentSize().width / 2,
                     nick->getPositionY()));
    addChild(sex);
}

void PlayerInfoLayer::addStatistics() {
    const engine::Size size = getContentSize();
    // The band is centred on the layer: at a height of 960 it reaches from 355 to 605. addItemRow
    // relies on this lower edge.
    const float bandBottom = size.height / 2 - kBandHeight / 2;
    engine::LayerColor* band =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 60), reference_.size.width, kBandHeight);
    band->setPosition(engine::Vec2(reference_.getMinX(), bandBottom));
    addChild(band);

    // Games on the left, hands on the right, 20 inside the layout rectangle.
    engine::Label* gamesCaption =
        textLabel(LanguageManager::text("TotalGames", "Total Games"), 24, engine::Color3B::GRAY);
    const engine::Size caption = gamesCaption->getContentSize();
    // Puts the caption's top edge 30 below the band's: with a band top of 605 and a caption 28
    // high, the centre is at 605 - 14 - 30 = 561.
    const float captionY = bandBottom + kBandHeight - caption.height / 2 - 30;
    gamesCaption->setPosition(engine::Vec2(reference_.getMinX() + 20 + caption.width / 2, captionY));
    addChild(gamesCaption);
    NumberLabel* games = numberLabel(static_cast<int>(player_->totalGames));
    games->setPosition(engine::Vec2(gamesCaption->getPositionX(), captionY - caption.height - 10));
    addChild(games);

    engine::Label* handsCaption =
        textLabel(LanguageManager::text("TotalHands", "Total hands"), 24, engine::Color3B::GRAY);
    handsCaption->setPosition(engine::Vec2(reference_.getMaxX() - 20 - caption.width / 2, captionY));
    addChild(handsCaption);
    NumberLabel* hands = numberLabel(static_cast<int>(player_->totalHands));
    hands->setPosition(engine::Vec2(
        handsCaption->getPositionX(),
        captionY - handsCaption->getContentSize().height / 2 - hands->getContentSize().height / 2 - 10));
    addChild(hands);

    // The win-rate bar is added last, over the in-pot bar.
    const engine::Vec2 barAt(size.width / 2, size.height / 2 - 40);
    // Both rate bars start at the track's left end. In a layer 640 wide the track runs from 140 to
    // 500; an in-pot rate of 0.45 gives a bar of 162, to 302, and a win rate of 0.25 one of 90, to
    // 230. A win rate above the in-pot rate covers the yellow bar.
    const engine::Vec2 barStart(barAt.x - kBarWidth / 2, barAt.y);
    track_ = addBar(this, "game_progress_normal.png", kBarWidth, kCentre, barAt);
    inPotBar_ =
        addBar(this, "game_progress_yellow.png", share(player_->inPotRate) * kBarWidth, kLeft, barStart);
    winRateBar_ =
        addBar(this, "game_progress_range.png", share(player_->winRate) * kBarWidth, kLeft, barStart);

    // The two rates each read as one phrase in one colour: "Play Rate 45%" centred between the
    // counts and the bar, "25% Win Rate" under the bar from 10 inside the track's left end.
    inPotRow_ = textLabel(LanguageManager::text("InPotFreqency", "Play frequency") + " " +
                              std::to_string(percent(player_->inPotRate)) + "%",
                          24, engine::Color3B::GRAY);
    inPotRow_->setPosition(
        engine::Vec2(size.width / 2, games->getPositionY() - games->getContentSize().height / 2 - 40));
    addChild(inPotRow_);

    winRateRow_ = textLabel(
        std::to_string(percent(player_->winRate)) + "% " + LanguageManager::text("WinRate", "Win rate"), 24,
        kWinRateColour, kLeft);
    winRateRow_->setPosition(engine::Vec2(barStart.x + 10, barAt.y - 30));
    addChild(winRateRow_);
}

void PlayerInfoLayer::addItemRow() {
    // From the layout rectangle's bottom up to the statistics band: square cells of that height.
    const float hb = getContentSize().height / 4 - kBandHeight / 2;
    const engine::Size view(reference_.size.width, hb);
    engine::LayerColor* band =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), view.width, view.height);
    band->setPosition(reference_.origin);
    addChild(band);

    itemView_ = engine::ScrollView::create(view);
    itemView_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    itemView_->setAnchorPoint(engine::Vec2(0, 0));
    itemView_->setPosition(engine::Vec2(0, 0));
    itemView_->setContentSize(view);
    band->addChild(itemView_);
    engine::Node* content = itemView_->getContainer();

    std::vector<engine::MenuItem*> items;
    for (int k = 0; k < kItemCount; ++k) {
        char name[48];
        // File names count from 1 while the tag below counts from 0: tag 0 shows
        // item1/game_property_01.png. The longest name, for tag 9, has 27 characters and fits the
        // buffer.
        std::snprintf(name, sizeof name, "item%d/game_property_%02d.png", k + 1, k + 1);
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            name, name, [this](engine::MenuItem* sender) { propertyCallback(sender); });
        // propertyCallback sends this tag as the item id, and priceOf takes the same number, so
        // the loop index must stay the id.
        item->setTag(k);
        item->setAnchorPoint(kCentre);
        // Cell k is centred at hb / 2 + k * hb; with hb 115 that is 57.5, 172.5 and so on. The 10
        // upwards makes room for the price under the picture.
        const engine::Vec2 at(hb / 2 + static_cast<float>(k) * hb, hb / 2 + 10);
        item->setPosition(at);
        items.push_back(item);
        const engine::Size itemSize = item->getContentSize();

        NumberLabel* price = numberLabel(priceOf(k));
        const engine::Size priceSize = price->getContentSize();
        // The price ends at the item's centre line and the chip starts 3 to the right of it, so
        // the pair keeps its place whether the price has one digit or more.
        price->setPosition(
            engine::Vec2(at.x - priceSize.width / 2, at.y - itemSize.height / 2 - priceSize.height / 2));
        content->addChild(price);
        engine::Sprite* chip = engine::Sprite::createWithSpriteFrameName("game_chip_tip.png");
        chip->setPosition(engine::Vec2(at.x + 3 + chip->getContentSize().width / 2, price->getPositionY()));
        content->addChild(chip);

        // The item's width cancels out, leaving the cell's right edge, (k + 1) * hb. With hb 115
        // and a view 540 wide, the content first grows at the fifth item, to 575, and ends at 1150
        // after the tenth.
        const float cellEnd = at.x + itemSize.width / 2 + (hb - itemSize.width) / 2;
        if (cellEnd > itemView_->getContentSize().width) itemView_->setContentSize(engine::Size(cellEnd, hb));
    }
    // Not swallowing: a drag that starts on an item still reaches the row and scrolls it.
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setSwallowTouches(false);
    menu->setPosition(engine::Vec2(0, 0));
    // Menu, prices and chips all go into the scroll container, so that they move together.
    content->addChild(menu);
    // Set after the content has its full width, so that the row opens at its left end with item 0.
    itemView_->setContentOffset(engine::Vec2(0, 0));
}

void PlayerInfoLayer::soundSwitchCallback() {
    if (PanelCommands* owner = controller(); owner && player_) owner->replayCallback(player_->userId);
}

void PlayerInfoLayer::addFriendCallback() {
    if (PanelCommands* owner = controller(); owner && player_) owner->addFriend(player_->userId);
}

void PlayerInfoLayer::propertyCallback(engine::MenuItem* item) {
    PanelCommands* owner = controller();
    if (!owner || !player_ || !item) return;
    // A local player who is not seated gets no throw, and the card stays open.
    if (!owner->isLocalOnDesk()) return;
    // The seat and the item id travel as single chars; the ids run from 0 to kItemCount - 1 and
    // fit.
    owner->sendProperty(owner->localPlayer().userId, player_->userId, static_cast<char>(player_->seat),
                        static_cast<char>(item->getTag()));
    foldLayer();
}

void PlayerInfoLayer::onIsFriend(UserId userId, bool isFriend) {
    // An answer can arrive after setPlayer has changed the player or before the button exists;
    // either way it is ignored.
    if (player_ && addFriendButton_ && userId == player_->userId) addFriendButton_->setEnabled(!isFriend);
}

void PlayerInfoLayer::onHeadImage(UserId userId, std::string path) {
    if (!player_ || !headClip_ || userId != player_->userId) return;
    const engine::Size cell = engine::Sprite::createWithSpriteFrameName(kHeadSizeFrame)->getContentSize();
    // Only the head cell is replaced; the buttons and the nick keep the places they got from the
    // cell present when they were built.
    placeHeadClip(HeadClip::picture(path, cell), cell);
}

void PlayerInfoLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The frame's bounding box is in the coordinates of its parent, this layer, so the touch is
    // converted to them first. Before constructUI there is no frame and a touch closes nothing.
    if (frame_ && !frame_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        foldLayer();
}
