/*
 * Builds a drawer whose parts hang below one another: title, column headings, ranking, spectator
 * bar and a three-column spectator grid. constructUI creates the fixed parts once and starts the
 * one-second refresh of the table time. onLiveStatus copies the reply into reply_ and rebuilds
 * both scroll views, the ranking first, because fillSpectators hangs its bar below that view. Head
 * pictures arrive later through onHeadImage, which finds the cell from the spectator's place in
 * reply_. The width of hitArea_ sets the columns and the edge beyond which a touch closes the
 * drawer.
 */
#include "panels/LiveInfoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/BaseController.h"
#include "bridge/HostBridge.h"
#include "controller/PanelCommands.h"
#include "engine/ClippingNode.h"
#include "engine/ControlSwitch.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "lang/LanguageManager.h"
#include "lang/TextFit.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "panels/PanelSwitch.h"
#include "view/HeadClip.h"
#include "view/table/NumberLabel.h"

namespace {

constexpr float kBarHeight = 60;  // header and spectator bars; also the ranking's row height
// The ranking's window grows up to this many rows; a longer list scrolls.
constexpr int kVisibleRows = 9;
// Keeps the bars and headings above the scroll views, which are added later at the default order.
constexpr int kBarZOrder = 9;
constexpr int kRowZOrder = 10;
constexpr float kSpectatorRowHeight = 135;
// Seat value of a ranked player who no longer sits at the table; the row is drawn grey unless it
// is the local player's.
constexpr uint8_t kNoSeat = 100;
const engine::Color4B kBarColour(1, 73, 99, 255);
const engine::Color3B kLocalColour(237, 177, 8);
const engine::Color3B kLeftColour(213, 213, 213);
const engine::Color3B kWhite(255, 255, 255);
const char* const kPlaceholder = "game_seat_valid.png";
const char* const kCountDownKey = "LiveInfoLayer.updateTableDuration";

// A name cut at a character to its column, a third of the hit area less a margin.
std::string shortName(const std::string& nick, float fontSize, float hitWidth) {
    return TextFit::cut(nick, fontSize, hitWidth / 3 - 10);
}

// 7 gives "07", 12 gives "12", and 120 keeps its three digits. Callers round down first: the test
// is made on the unrounded value, so 9.5 would come out as a single digit.
std::string twoDigits(double value) {
    const std::string digits = std::to_string(static_cast<long long>(value));
    return value <= 9 ? "0" + digits : digits;
}

engine::Size placeholderSize() {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kPlaceholder);
    // Falls back to a default size when the frame is not in the cache, so callers need no check
    // for null.
    return frame ? frame->getOriginalSize() : engine::Size();
}

}  // namespace

// Defined here, where CPMessage is a complete type: the header only declares it, and reply_ cannot
// delete an incomplete type.
LiveInfoLayer::~LiveInfoLayer() = default;

bool LiveInfoLayer::initWithDelegate(BaseController* delegate) {
    if (!BaseLayer::initWithDelegate(delegate)) return false;
    // onLiveStatus and onHeadImage use reply_ without a check, so it is created before any message
    // can come.
    reply_ = std::make_unique<CPMessage>();
    return true;
}

void LiveInfoLayer::constructUI() {
    const engine::Size size = getContentSize();
    // A panel 900 wide gives a hit width of 660 and a background of 720, so the background reaches
    // a little beyond the edge used for closing.
    const float hw = size.width * 11 / 15;
    const float backgroundWidth = size.width * 12 / 15;

    hitArea_ = engine::LayerColor::create(engine::Color4B::TRANSPARENT_BLACK, hw, size.height);
    hitArea_->setPosition(engine::Vec2(0, 0));
    // Never drawn; only its width is read, through hitWidth.
    hitArea_->setVisible(false);
    addChild(hitArea_);
    background_ = engine::Scale9Sprite::createWithSpriteFrameName("game_liveFrame_bg.png");
    if (background_) {
        background_->setAnchorPoint(engine::Vec2(0, 0));
        background_->setContentSize(engine::Size(backgroundWidth, size.height));
        background_->setPosition(engine::Vec2(0, 0));
        addChild(background_);
    }

    title_ = textLabel(LanguageManager::text("LiveRank", "Live Rank"), 24);
    title_->setAnchorPoint(engine::Vec2(0, 0.5f));
    title_->setPosition(engine::Vec2(25, size.height - 50));
    addChild(title_);

    const float headerY = size.height - 125;
    headerBar_ = engine::LayerColor::create(kBarColour, backgroundWidth * 0.963f, kBarHeight);
    headerBar_->setPosition(engine::Vec2(0, headerY));
    addChild(headerBar_, kBarZOrder);
    // The headings stand at the centres of three equal columns: 110, 330 and 550 for a hit width
    // of 660. The ranking rows and the spectator grid use the same fractions, so they have to
    // change together.
    struct Header {
        const char* key;
        const char* fallback;
        int tag;
        float x;
    };
    for (const Header& header : {Header{"Nick", "Name", TAG_NAME_HEADER, hw / 6},
                                 Header{"BuyIn", "Buy-In", TAG_BUY_IN_HEADER, hw / 2},
                                 Header{"Score", "Score", TAG_SCORE_HEADER, 5 * hw / 6}}) {
        engine::Label* label = textLabel(LanguageManager::text(header.key, header.fallback), 21);
        label->setPosition(engine::Vec2(header.x, headerY + kBarHeight / 2));
        addChild(label, kBarZOrder, header.tag);
    }

    // A first position, 15 below the header bar once the bar's own height of 60 is counted.
    // fillSpectators moves the bar and its label under the ranking when a reply comes.
    const float spectatorY = headerY - 75;
    engine::LayerColor* spectatorBar =
        engine::LayerColor::create(kBarColour, backgroundWidth * 0.963f, kBarHeight);
    spectatorBar->setPosition(engine::Vec2(0, spectatorY));
    addChild(spectatorBar, kBarZOrder, TAG_SPECTATOR_BAR);
    engine::Label* spectators = textLabel(LanguageManager::text("Spectator", "Watch"), 21);
    spectators->setPosition(engine::Vec2(hw / 6, spectatorY + kBarHeight / 2));
    addChild(spectators, kBarZOrder, TAG_SPECTATOR_LABEL);

    engine::Label* mute = textLabel(LanguageManager::text("Mute", "Mute"), 21);
    mute->setPosition(engine::Vec2(hw / 12, 30));
    addChild(mute, 0, TAG_MUTE_LABEL);
    muteSwitch_ = PanelSwitch::create();
    if (muteSwitch_) {
        const PanelCommands* game = controller();
        // The switch shows the opposite of the voice state: on means muted, and so does a missing
        // controller. It is set before the callback is attached, so the initial state cannot run
        // switchCallback.
        muteSwitch_->setOn(!(game && game->isVoiceOn()));
        muteSwitch_->setPosition(engine::Vec2(hw * 10 / 12, 30));
        muteSwitch_->setValueChangedCallback(
            [this](engine::ControlSwitch* sender) { switchCallback(sender); });
        addChild(muteSwitch_);
    }

    // Read here because the first scheduled refresh comes only after a second.
    remainingTime_ = roomRemainingTime();
    engine::Label* tableTime = textLabel(timeString(remainingTime_), 21);
    // Anchored at the right edge, so extra hour digits extend to the left.
    tableTime->setAnchorPoint(engine::Vec2(1, 0.5f));
    tableTime->setPosition(engine::Vec2(hw - 5, title_->getPositionY()));
    addChild(tableTime, 0, TAG_TABLE_TIME);

    loading_.build(this, engine::Vec2(backgroundWidth / 2, size.height / 2));

    startTableCountDown();
    startLoadingAnimation();
}

void LiveInfoLayer::onLiveStatus(CPMessage* message) {
    // No header bar means that constructUI has not run, and there is nothing to fill yet.
    if (!message || !headerBar_) return;
    stopLoadingAniamtion();
    // The copy outlives the message; onHeadImage searches it whenever a picture arrives.
    reply_->liveStatus = message->liveStatus;
    title_->setVisible(true);
    headerBar_->setVisible(true);
    // Relies on the enum's order: tags 0 to 4 are the spectator bar, its label and the three
    // headings. A tag inserted between them would be shown here too.
    for (int tag = TAG_SPECTATOR_BAR; tag <= TAG_SCORE_HEADER; ++tag)
        if (engine::Node* child = getChildByTag(tag)) child->setVisible(true);
    const PDATA_LIVE_STATUS& status = reply_->liveStatus;
    fillRanking(wireCount(status.rankCount, status.ranks));
    fillSpectators(wireCount(status.watcherCount, status.watchers));
}

// Lays all rows on one content layer and shows it through a window of at most nine. Needs the
// header bar, whose height is the row height and whose position fixes the window's top.
void LiveInfoLayer::fillRanking(int count) {
    const float hw = hitWidth();
    const float rh = headerBar_->getContentSize().height;
    const int shown = std::min(count, kVisibleRows);
    // A later reply replaces the rows instead of drawing over them.
    if (rankingView_) rankingView_->removeFromParent();
    engine::Layer* content = engine::Layer::create();
    // As tall as all rows together: 12 rows of 60 make 720 behind a window of 540, and the offset
    // of -180 set below brings the first row into view.
    content->setContentSize(engine::Size(hw, static_cast<float>(count) * rh));
    rankingView_ = engine::ScrollView::create(engine::Size(hw, static_cast<float>(shown) * rh), content);
    rankingView_->setDirection(engine::ScrollView::Direction::VERTICAL);
    // The window's top edge touches the header bar: with the bar at 1000 and 3 rows of 60, the
    // view starts at 820 and is 180 high.
    rankingView_->setPosition(engine::Vec2(0, headerBar_->getPositionY() - static_cast<float>(shown) * rh));
    // The first row is at the top: a longer list starts scrolled to it.
    rankingView_->setContentOffset(
        engine::Vec2(0, count > kVisibleRows ? -static_cast<float>(count - kVisibleRows) * rh : 0));
    rankingView_->setTouchEnabled(true);
    addChild(rankingView_);

    const UserId localId = controller() ? controller()->localPlayer().userId : 0;
    for (int i = 0; i < count; ++i) {
        const PDATA_LIVE_ITEM& item = reply_->liveStatus.ranks[i];
        // Heights count from the bottom of the content, so the first row gets the largest: for 3
        // rows of 60 the centres are at 150, 90 and 30.
        const float y = static_cast<float>(count) * rh - rh / 2 - static_cast<float>(i) * rh;
        const bool local = item.userId == localId;
        const bool left = item.seat == kNoSeat;
        // Local is tested before left, so the player's own row stays orange even without a seat.
        // The digit picture below follows the same order and must keep matching this colour.
        const engine::Color3B colour = local ? kLocalColour : left ? kLeftColour : kWhite;
        const char* digits = local  ? "game_chips_num_orange.png"
                             : left ? "game_chips_num_gray.png"
                                    : "game_chips_num.png";

        engine::Label* name = textLabel(shortName(wireString(item.nickName), 26, hw), 26, colour);
        name->setPosition(engine::Vec2(hw / 6, y));
        content->addChild(name, kRowZOrder);
        if (local) {
            if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("game_arrow_tip.png")) {
                arrow->setAnchorPoint(engine::Vec2(1, 0.5f));
                const float arrowWidth = arrow->getContentSize().width;
                const float nameWidth = name->getContentSize().width;
                // A long name moves right so that the arrow before it stays on the panel.
                const float nameLeft = std::max(hw / 6 - nameWidth / 2, 1.5f * arrowWidth + 5);
                name->setPositionX(nameLeft + nameWidth / 2);
                // The arrow is placed by its right edge. With an arrow 20 wide, the least name
                // position is 1.5 * 20 + 5 = 35, which puts that edge at 35 - 10 - 5 = 20 and the
                // arrow's left edge at 0.
                arrow->setPosition(engine::Vec2(nameLeft - arrowWidth / 2 - 5, y));
                content->addChild(arrow);
            }
        }

        NumberLabel* buyIn = NumberLabel::createDigits(std::to_string(item.buyIn), digits);
        buyIn->setColor(colour);
        buyIn->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        buyIn->setPosition(engine::Vec2(hw / 2, y));
        content->addChild(buyIn, kRowZOrder);

        // Widened before the absolute value is taken, so that the lowest value of a narrower type
        // cannot overflow.
        const long long score = item.result;
        NumberLabel* magnitude = NumberLabel::createDigits(std::to_string(std::llabs(score)), digits);
        magnitude->setAnchorPoint(engine::Vec2(0, 0.5f));
        magnitude->setPosition(engine::Vec2(5 * hw / 6, y));
        content->addChild(magnitude);
        // The digits show only the magnitude, so the sign is a label of its own; a score of zero
        // gets none.
        if (score != 0) {
            engine::Label* sign = textLabel(score > 0 ? "+" : "-", 36, colour);
            sign->setPosition(engine::Vec2(5 * hw / 6 - magnitude->getContentSize().width / 2 - 10, y));
            content->addChild(sign);
        }
    }
}

// Must follow fillRanking, because everything here is measured from the ranking view's lower edge.
void LiveInfoLayer::fillSpectators(int count) {
    const float hw = hitWidth();
    engine::Node* bar = getChildByTag(TAG_SPECTATOR_BAR);
    if (!bar) return;
    bar->setPosition(engine::Vec2(0, rankingView_->getPositionY() - 10 - kBarHeight));
    if (engine::Node* label = getChildByTag(TAG_SPECTATOR_LABEL))
        label->setPosition(engine::Vec2(hw / 6, bar->getPositionY() + bar->getContentSize().height / 2));

    if (spectatorView_) spectatorView_->removeFromParent();
    // Height of the grid's window. It starts at kBarHeight, leaving the bottom strip to the Mute
    // row, and ends at the bar: with the bar at 750 the window is 690 high and runs from 60 to
    // 750.
    const float p = bar->getPositionY() - kBarHeight;
    // Rows are counted up: the last, incomplete row needs its room in the content too.
    const float rows = static_cast<float>((count + 2) / 3);
    // 7 spectators make (7 + 2) / 3 = 3 rows and 3 * 135 + 40 = 445. The content is never lower
    // than the window, so a short list still begins at the top.
    const float ch = std::max(p, rows * kSpectatorRowHeight + 40);
    engine::Layer* content = engine::Layer::create();
    content->setContentSize(engine::Size(hw, ch));
    spectatorView_ = engine::ScrollView::create(engine::Size(hw, p), content);
    spectatorView_->setDirection(engine::ScrollView::Direction::VERTICAL);
    spectatorView_->setPosition(engine::Vec2(0, kBarHeight));
    // Zero when the content just fills the window, otherwise negative, so the grid opens at its
    // first row: 300 - 445 = -145.
    spectatorView_->setContentOffset(engine::Vec2(0, p - ch));
    spectatorView_->setTouchEnabled(true);
    // The view and its content size have to be in place before the loop, since spectatorNameAt
    // reads the content's height.
    addChild(spectatorView_);

    // The last spectator of the reply is shown first.
    for (int a = 0; a < count; ++a) {
        const PDATA_WATCHER& watcher = reply_->liveStatus.watchers[count - 1 - a];
        engine::Label* name = textLabel(shortName(wireString(watcher.nickName), 24, hw), 24);
        name->setPosition(spectatorNameAt(a));
        content->addChild(name);
        // The placeholder is in place before the picture is requested, so onHeadImage has a cell
        // to replace.
        addHeadCell(a, engine::Sprite::createWithSpriteFrameName(kPlaceholder));
        HostBridge::getHeadImg(watcher.userId, wireString(watcher.headImageUrl));
    }
}

// Fills the grid row by row, three to a row. Index 4 is row 1, column 1: x is hw / 2, and with
// content 445 high y is 445 - 135 - 20 = 290.
engine::Vec2 LiveInfoLayer::spectatorNameAt(int index) const {
    const float hw = hitWidth();
    const engine::Node* content = spectatorView_->getContainer();
    const float ch = content ? content->getContentSize().height : 0;
    const float columns[] = {hw / 6, hw / 2, 5 * hw / 6};
    return engine::Vec2(columns[index % 3], ch - static_cast<float>(index / 3) * kSpectatorRowHeight - 20);
}

void LiveInfoLayer::addHeadCell(int index, engine::Node* picture) {
    engine::Node* content = spectatorView_ ? spectatorView_->getContainer() : nullptr;
    if (!content) return;
    const engine::Vec2 name = spectatorNameAt(index);
    engine::ClippingNode* cell = HeadClip::create(picture, placeholderSize());
    // The head's centre lies 70 below the name's, within the row's height of 135.
    cell->setPosition(engine::Vec2(name.x, name.y - 70));
    // Tag index + 1, counted in display order, is what onHeadImage looks up.
    content->addChild(cell, 0, index + 1);
}

void LiveInfoLayer::onHeadImage(UserId userId, std::string path) {
    // Before the first reply there is no grid, and the picture is dropped.
    if (!spectatorView_ || !spectatorView_->getContainer()) return;
    const PDATA_LIVE_STATUS& status = reply_->liveStatus;
    const int count = wireCount(status.watcherCount, status.watchers);
    for (int a = 0; a < count; ++a) {
        // The same reversal as in fillSpectators: of 5 spectators, cell 0 shows the entry at index
        // 4. If the two differed, pictures would land under the wrong names.
        if (status.watchers[count - 1 - a].userId != userId) continue;
        engine::Node* content = spectatorView_->getContainer();
        // Removed before the new cell is added, as both carry the same tag.
        HeadClip::remove(dynamic_cast<engine::ClippingNode*>(content->getChildByTag(a + 1)));
        addHeadCell(a, HeadClip::picture(path, placeholderSize()));
        return;
    }
}

// Each part is rounded down after the larger ones are taken off: 3725.8 seconds gives 1 hour, 2
// minutes and 5 seconds, shown as 01:02:05.
std::string LiveInfoLayer::timeString(double seconds) {
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor((seconds - hours * 3600) / 60);
    const double rest = std::floor(seconds - hours * 3600 - minutes * 60);
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}

void LiveInfoLayer::updateTableDuration(float) {
    // Reads the room's value instead of subtracting the elapsed time, so late ticks do not add up
    // to an error in the display.
    remainingTime_ = roomRemainingTime();
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(TAG_TABLE_TIME)))
        label->setString(timeString(remainingTime_));
}

void LiveInfoLayer::startTableCountDown() {
    // The key is what stopTableCountDown hands to unschedule, so both have to use the same one.
    schedule([this](float elapsed) { updateTableDuration(elapsed); }, 1.0f, kCountDownKey);
}

void LiveInfoLayer::stopTableCountDown() {
    unschedule(kCountDownKey);
}

void LiveInfoLayer::startLoadingAnimation() {
    loading_.setVisible(true);
}

void LiveInfoLayer::stopLoadingAniamtion() {
    loading_.setVisible(false);
}

void LiveInfoLayer::switchCallback(engine::ControlSwitch* sender) {
    // The switch means mute, so its state is inverted once here. The app, the host and the
    // controller then get the same flag; the controller has to be told because constructUI takes
    // the switch's initial state from it.
    const bool voiceOn = !sender->isOn();
    if (AppDelegate* app = AppDelegate::getInstance()) app->setVoiceOn(voiceOn);
    HostBridge::openVoice(voiceOn);
    if (PanelCommands* game = controller()) game->setVoiceOn(voiceOn);
}

void LiveInfoLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Comparing x alone is enough because the hit area starts at the layer's left edge. This
    // relies on that edge being at x 0 in the touch's coordinates. A touch exactly on the limit
    // leaves the drawer open.
    if (touch->getLocation().x > hitWidth()) foldLayer();
}

PanelCommands* LiveInfoLayer::controller() const {
    return delegateAs<PanelCommands>();
}

float LiveInfoLayer::hitWidth() const {
    // Zero until constructUI has created the hit area.
    return hitArea_ ? hitArea_->getContentSize().width : 0;
}

double LiveInfoLayer::roomRemainingTime() const {
    PanelCommands* game = controller();
    // Without a controller the table time reads 00:00:00.
    return game ? game->room().remainingTime : 0;
}
