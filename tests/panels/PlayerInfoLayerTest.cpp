// The player information card headless: when it opens, its layout and statistics, the host's
// answers, its buttons, throwing items, scrolling the item row and the touches that close it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HostBridge.h"
#include "engine/ClippingNode.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "lang/LanguageManager.h"
#include "net/RequestRecords.h"
#include "panels/PanelTag.h"
#include "panels/PlayerInfoLayer.h"
#include "support/ViewTest.h"
#include "view/table/NumberLabel.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

// The same number is spelled out in kHeadUrl and in the host call strings such as "isFriend 3001",
// so a new id has to be changed there as well.
constexpr uint32_t OTHER = 3001;
constexpr uint8_t OTHER_SEAT = 7;
constexpr uint8_t LOCAL_SEAT = 4;
// The screen size from which the expected positions are worked out: its middle is (375, 667).
constexpr float W = 750;
constexpr float H = 1334;
// 1334 / 4 - 125 = 208.5, so the ten cells are 2085 wide while the row shows 650 of them.
constexpr float HB = H / 4 - 125;  // item row height, also its cell width
const char* const kHeadUrl = "http://h/3001";

// Each test delivers a snapshot with OTHER at the table, opens the card through the controller's
// seat callback and then works on it with world-space touches. The card is looked up by its tag on
// every call to panel(), so a closed card reads as null; helpers that dereference panel(), such as
// items(), need an open one.
class PlayerInfoLayerTest : public ViewTest {
protected:
    // The base fixture comes first, then the table, because enter() delivers to it and uses the
    // controller right away.
    void SetUp() override {
        ViewTest::SetUp();
        buildTable();
    }

    /// Enters a started table with OTHER at seat 7 holding these statistics, the local user
    /// seated at seat 4 or watching.
    void enter(bool localSeated, float inPot = 0.456f, float win = 1.0f) {
        PDATA_PLAYER other = ServerMessages::player(OTHER, OTHER_SEAT, 600, PLAYER_SEATED, "rival");
        setWireString(other.headImageUrl, kHeadUrl);
        other.totalGames = 12;
        other.totalHands = 345;
        other.inPotRate = inPot;
        other.winRate = win;
        // A watcher gets seat 100 and the watching state; he is left out of the player list below
        // but still goes into the snapshot as the local player.
        const PDATA_PLAYER local = ServerMessages::player(
            LOCAL, localSeated ? LOCAL_SEAT : 100, 1000, localSeated ? PLAYER_SEATED : PLAYER_WATCHING, "me");
        std::vector<PDATA_PLAYER> players{other};
        if (localSeated) players.push_back(local);
        deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0, players, 9, local));
        // Checks such as sent().empty() should count only what the card causes, not what entering
        // the table did.
        forget();
    }
    /// Enters and taps OTHER's seat; the card's touches are live afterwards.
    PlayerInfoLayer* open(bool localSeated = true, float inPot = 0.456f, float win = 1.0f) {
        enter(localSeated, inPot, win);
        // The seat's callback is called directly, so opening the card does not depend on where the
        // seat is drawn.
        controller->seatCallback(static_cast<char>(OTHER_SEAT));
        run(0.1f);
        return panel();
    }
    // Null when no child of the scene carries the tag, or when the one that does is not a
    // PlayerInfoLayer.
    PlayerInfoLayer* panel() const {
        return dynamic_cast<PlayerInfoLayer*>(scene->getChildByTag(PANEL_TAG_PLAYER_INFO));
    }

    void touch(Phase phase, const Vec2& world) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, world);
    }
    // Begins and ends on one point with no move between, which tells it from a drag; the short run
    // lets time pass before the caller looks at the card again.
    void tap(const Vec2& world) {
        touch(Phase::TOUCH_BEGAN, world);
        touch(Phase::TOUCH_ENDED, world);
        run(0.05f);
    }
    // The middle is taken in the node's own space and then converted, so it also holds for nodes
    // nested in the scrolled row.
    static Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    /// The ten item buttons, in row order.
    std::vector<engine::MenuItemImage*> items() const {
        const engine::Node* content = panel()->getItemView()->getContainer();
        return childrenOf<engine::MenuItemImage>(childrenOf<engine::Menu>(content).at(0));
    }
    /// The property requests sent, as (from, to, from seat, to seat, item).
    std::vector<std::vector<uint64_t>> thrown() const {
        // Requests of other types are skipped, and the result is in sending order. An empty list
        // means that nothing was thrown.
        std::vector<std::vector<uint64_t>> requests;
        for (const SentRequest& r : sent()) {
            if (r.type != PCMD_PROPERTY) continue;
            // Offsets come from the record itself, so they follow its layout; the second argument
            // is the field's width in bytes and has to be kept in step with the field's type.
            requests.push_back({r.at(offsetof(PCMD_PROPERTY_REQ, fromUserId), 4),
                                r.at(offsetof(PCMD_PROPERTY_REQ, toUserId), 4),
                                r.at(offsetof(PCMD_PROPERTY_REQ, fromSeat), 1),
                                r.at(offsetof(PCMD_PROPERTY_REQ, toSeat), 1),
                                r.at(offsetof(PCMD_PROPERTY_REQ, itemId), 4)});
        }
        return requests;
    }
    // Compares the whole text of the call, the user id included.
    bool hostAsked(const std::string& call) const {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    }
};

TEST_F(PlayerInfoLayerTest, OpensOnAnotherPlayersSeatOnlyAndAsksTheHostAboutThePlayer) {
    const struct {
        uint8_t seat;
        bool opens;
    } cases[] = {{OTHER_SEAT, true}, {LOCAL_SEAT, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.seat));
        enter(true);
        controller->seatCallback(static_cast<char>(c.seat));
        ASSERT_EQ(panel() != nullptr, c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(panel()->getLocalZOrder(), PANEL_Z_ORDER);
        EXPECT_EQ(panel()->getPlayer()->userId, OTHER);
        // Equality with a one-entry list also proves that the picture was asked for just once.
        EXPECT_EQ(host.headRequests, (std::vector<std::pair<int32_t, std::string>>{{OTHER, kHeadUrl}}));
        EXPECT_TRUE(hostAsked("isFriend 3001"));
        EXPECT_TRUE(sent().empty());
    }
    // The next snapshot takes the card away with the other panels.
    enter(true);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(PlayerInfoLayerTest, LaysOutHeadButtonsAndItemRowAroundTheScreensMiddle) {
    ASSERT_NE(open(), nullptr);
    const engine::Scale9Sprite* frame = panel()->getFrame();
    // 690 x 717, centred on the screen, so the frame spans x 30 to 720 and y 308.5 to 1025.5.
    EXPECT_EQ(frame->getContentSize(), engine::Size(W - 60, H / 2 + 50));
    EXPECT_EQ(frame->getPosition(), Vec2(W / 2, H / 2));

    // The 80 x 80 head cell 30 below the top of the layout rectangle (3H/4), buttons 50 beside it.
    const engine::ClippingNode* head = panel()->getHeadClip();
    EXPECT_EQ(head->getContentSize(), engine::Size(80, 80));
    // 1000.5 - 40 - 30 = 930.5: the cell is placed by its centre, hence the half height of 40
    // besides the gap of 30.
    EXPECT_EQ(head->getPosition(), Vec2(W / 2, 3 * H / 4 - 40 - 30));
    for (const auto* button : {panel()->getReplayButton(), panel()->getAddFriendButton()}) {
        EXPECT_FLOAT_EQ(button->getPositionY(), head->getPositionY());
        // Half the head, half the button and the gap of 50. The absolute distance lets one loop
        // serve both buttons; the check after it says on which side the replay button is.
        EXPECT_FLOAT_EQ(std::abs(button->getPositionX() - W / 2),
                        40 + button->getContentSize().width / 2 + 50);
    }
    EXPECT_LT(panel()->getReplayButton()->getPositionX(), W / 2);

    // Ten square cells of the row's height; ids 8 and 9 cost 20.
    const engine::ScrollView* row = panel()->getItemView();
    // The row's own origin in world space, which is its lower left corner: 50 in from the screen's
    // edge and a quarter of the way up.
    EXPECT_EQ(row->convertToWorldSpace(Vec2(0, 0)), Vec2(50, H / 4));
    EXPECT_EQ(row->getViewSize(), engine::Size(W - 100, HB));
    EXPECT_FLOAT_EQ(row->getContentSize().width, 10 * HB);
    EXPECT_EQ(row->getContentOffset(), Vec2(0, 0));
    const std::vector<engine::MenuItemImage*> buttons = items();
    ASSERT_EQ(buttons.size(), 10u);
    std::vector<std::string> prices;
    for (const NumberLabel* price : childrenOf<NumberLabel>(row->getContainer()))
        prices.push_back(price->getString());
    EXPECT_EQ(prices, (std::vector<std::string>{"10", "10", "10", "10", "10", "10", "10", "10", "20", "20"}));
    for (int k = 0; k < 10; ++k) {
        // The tag is the item id, and it equals the position in the row; the throwing tests rely
        // on this when they pick items()[k] and expect k in the request.
        EXPECT_EQ(buttons[k]->getTag(), k);
        // Centres lie one cell apart and 10 above the cell's middle: button 1 is at (312.75,
        // 114.25).
        EXPECT_EQ(buttons[k]->getPosition(), Vec2(HB / 2 + static_cast<float>(k) * HB, HB / 2 + 10));
    }
}

// Texts cut the rate to a whole percent while the bars keep the fraction: 0.456 reads 45%, yet its
// bar is 164.16 of the 360 wide. A rate that is not a number counts as 0, and one above 1 stops at
// 100% and the full track.
TEST_F(PlayerInfoLayerTest, StatisticsShowWholePercentsAndBarsOfTheTrack) {
    struct Case {
        float inPot, win;
        const char* inPotText;
        const char* winText;
        float inPotWidth, winWidth;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{0.456f, 1.0f, " 45%", "100% ", 0.456f * 360, 360},
                                           {0, 0.25f, " 0%", "25% ", 0, 90},
                                           {nan, 1.5f, " 0%", "100% ", 0, 360}}) {
        SCOPED_TRACE(c.inPotText);
        ASSERT_NE(open(true, c.inPot, c.win), nullptr);
        // The play rate ends with its percent, the win rate starts with it.
        const std::string inPotWords = panel()->getInPotRow()->getString();
        const std::string winWords = panel()->getWinRateRow()->getString();
        // The blank at the front of the expected text matters: without it "0%" would also match
        // the end of "100%" or "50%".
        EXPECT_EQ(inPotWords.substr(inPotWords.size() - std::string(c.inPotText).size()), c.inPotText);
        EXPECT_EQ(winWords.substr(0, std::string(c.winText).size()), c.winText);
        const engine::Scale9Sprite* track = panel()->getTrack();
        EXPECT_EQ(track->getContentSize(), engine::Size(360, 16));
        // (375, 627), so the track runs from x 195 to 555.
        EXPECT_EQ(track->getPosition(), Vec2(W / 2, H / 2 - 40));
        for (const auto& [bar, width] : {std::pair{panel()->getInPotBar(), c.inPotWidth},
                                         std::pair{panel()->getWinRateBar(), c.winWidth}}) {
            EXPECT_FLOAT_EQ(bar->getContentSize().width, width);
            // Both bars grow from the track's left end at 195 whatever their width, so a bar's
            // centre moves as the rate changes.
            EXPECT_FLOAT_EQ(bar->getBoundingBox().getMinX(), W / 2 - 180);
        }
        // The win-rate bar lies over the in-pot bar.
        const auto& children = panel()->getChildren();
        EXPECT_GT(std::find(children.begin(), children.end(), panel()->getWinRateBar()),
                  std::find(children.begin(), children.end(), panel()->getInPotBar()));
        // Each rate is one label, so the number, its sign and the word read as one phrase in one
        // colour; the win rate starts 10 inside the track's left end, 30 under the bar.
        const engine::Label* winRow = panel()->getWinRateRow();
        EXPECT_EQ(winRow->getAnchorPoint(), Vec2(0, 0.5f));
        // Anchored at its left middle, the label starts at x 205 and keeps that start in every
        // language, however long the phrase is. Its y is 597.
        EXPECT_EQ(winRow->getPosition(), Vec2(W / 2 - 180 + 10, H / 2 - 40 - 30));
        for (const engine::Label* row : {static_cast<const engine::Label*>(panel()->getInPotRow()), winRow}) {
            EXPECT_EQ(row->getParent(), panel());
            int labelsOnItsLine = 0;
            // Counts other labels on the card whose height differs from this row's by less than
            // 20. A percent sign or word split off into a label of its own would show up here.
            for (engine::Node* child : children)
                labelsOnItsLine += dynamic_cast<engine::Label*>(child) && child != row &&
                                   std::abs(child->getPositionY() - row->getPositionY()) < 20;
            EXPECT_EQ(labelsOnItsLine, 0) << row->getString();
        }
        // The next round opens a new card with other rates, so this one has to be gone first.
        panel()->foldLayer();
    }
}

// Each rate reads as a phrase of the table's language, the number written with its sign.
TEST_F(PlayerInfoLayerTest, RatesReadAsOnePhraseInEachLanguage) {
    struct Case {
        int32_t language;
        const char* inPot;
        const char* win;
    } cases[] = {{0, "Play Rate 0%", "25% Win Rate"},
                 {1, "อัตราการเข้าเล่น 0%", "25% อัตราชนะ"},
                 {2, "入池率 0%", "25% 胜率"}};
    // With the resource directory on the search path the language files are found; without it the
    // manager falls back to its built-in texts.
    engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        host.language = c.language;
        // The host's language has to be set before this call, as the reload is what brings in the
        // new phrases.
        LanguageManager::shareInstance()->loadLanguagePackage();
        ASSERT_NE(open(true, 0, 0.25f), nullptr);
        EXPECT_EQ(panel()->getInPotRow()->getString(), c.inPot);
        EXPECT_EQ(panel()->getWinRateRow()->getString(), c.win);
        panel()->foldLayer();
    }
    // The other tests read the fallbacks.
    engine::FileUtils::getInstance()->setSearchPaths({});
    LanguageManager::shareInstance()->loadLanguagePackage();
}

TEST_F(PlayerInfoLayerTest, HostAnswersChangeTheCardOnlyForTheShownPlayer) {
    for (bool history : {false, true}) {
        // Set before the card opens, since the replay button is checked right after opening with
        // no later answer from the host.
        host.historyAudio = history;
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(panel()->getReplayButton()->isEnabled(), history);
        panel()->foldLayer();
    }
    ASSERT_NE(open(), nullptr);
    engine::MenuItemImage* addFriend = panel()->getAddFriendButton();
    // Befriending stays disabled until the host says that the player is not a friend yet. An
    // answer about user 2001 changes nothing, and a later "is a friend" disables the button again.
    EXPECT_FALSE(addFriend->isEnabled());
    HostBridge::isFriendCallBack(2001, false);
    EXPECT_FALSE(addFriend->isEnabled());
    HostBridge::isFriendCallBack(OTHER, false);
    EXPECT_TRUE(addFriend->isEnabled());
    HostBridge::isFriendCallBack(OTHER, true);
    EXPECT_FALSE(addFriend->isEnabled());

    const std::string picture = std::string(PT_RES_DIR) + "/game_desk_bg_6p.jpg";
    const engine::ClippingNode* placeholder = panel()->getHeadClip();
    HostBridge::onHeadImage(2001, picture);
    // Comparing the pointers shows that the clip was not even rebuilt for another user's picture.
    EXPECT_EQ(panel()->getHeadClip(), placeholder);
    HostBridge::onHeadImage(OTHER, picture);
    // The placeholder's clip is gone; the new one holds the picture.
    engine::ClippingNode* head = panel()->getHeadClip();
    EXPECT_EQ(childrenOf<engine::ClippingNode>(panel()), (std::vector<engine::ClippingNode*>{head}));
    EXPECT_EQ(head->getContentSize(), engine::Size(80, 80));
    EXPECT_EQ(head->getPosition(), Vec2(W / 2, 3 * H / 4 - 40 - 30));
    // The 750 x 1334 picture squeezed into the cell.
    const engine::Node* shown = head->getChildren().at(0);
    // The two axes are scaled separately, about 0.107 across and 0.06 up, so the picture fills the
    // square cell without keeping its proportions.
    EXPECT_FLOAT_EQ(shown->getScaleX(), 80.0f / 750);
    EXPECT_FLOAT_EQ(shown->getScaleY(), 80.0f / 1334);
}

TEST_F(PlayerInfoLayerTest, ButtonsReplayAndBefriendTheShownPlayerAndKeepTheCard) {
    // Both buttons must be enabled before they are tapped: replay through this flag, set ahead of
    // opening, and befriending through the answer given after it.
    host.historyAudio = true;
    ASSERT_NE(open(), nullptr);
    HostBridge::isFriendCallBack(OTHER, false);
    tap(centreOf(panel()->getReplayButton()));
    tap(centreOf(panel()->getAddFriendButton()));
    EXPECT_TRUE(hostAsked("audioReplay 3001"));
    EXPECT_TRUE(hostAsked("addFriend 3001"));
    EXPECT_NE(panel(), nullptr);
}

TEST_F(PlayerInfoLayerTest, TouchingAnItemThrowsItOnlyFromASeat) {
    for (bool seated : {true, false}) {
        SCOPED_TRACE(seated);
        ASSERT_NE(open(seated), nullptr);
        // Item 2 has its centre at x 50 + 2.5 * 208.5 = 571.25, inside the visible part that ends
        // at 700. Item 3 would be at 779.75, out of reach without scrolling.
        tap(centreOf(items()[2]));
        if (seated) {
            EXPECT_EQ(thrown(),
                      (std::vector<std::vector<uint64_t>>{{LOCAL, OTHER, LOCAL_SEAT, OTHER_SEAT, 2}}));
            // A throw closes the card; a watcher's touch sends nothing and leaves it open.
            EXPECT_EQ(panel(), nullptr);
        } else {
            EXPECT_TRUE(sent().empty());
            ASSERT_NE(panel(), nullptr);
            panel()->foldLayer();
        }
    }
}

TEST_F(PlayerInfoLayerTest, DragStartingOnAnItemScrollsTheRowAndThrowsNothing) {
    ASSERT_NE(open(), nullptr);
    Vec2 at = centreOf(items()[1]);
    touch(Phase::TOUCH_BEGAN, at);
    // Fifty moves of 4 take the finger 200 to the left, from x 362.75 to 162.75, so it stays over
    // the row. The check below asks for only 150 of that distance.
    for (int step = 0; step < 50; ++step) {
        at.x -= 4;
        touch(Phase::TOUCH_MOVED, at);
    }
    touch(Phase::TOUCH_ENDED, at);
    run(0.05f);
    ASSERT_NE(panel(), nullptr);
    EXPECT_LT(panel()->getItemView()->getContentOffset().x, -150);
    EXPECT_TRUE(sent().empty());
}

TEST_F(PlayerInfoLayerTest, TouchEndingOutsideTheFrameCloses) {
    // 667 + 358.5 = 1025.5, the frame's upper edge.
    const float frameTop = H / 2 + (H / 2 + 50) / 2;
    const struct {
        Vec2 at;
        // The edge belongs to the frame: touches exactly on its top or on its left side at x 30
        // keep the card, and one unit above the top closes it.
        bool closes;
    } cases[] = {{Vec2(W / 2, H / 2 + 20), false},
                 {Vec2(W / 2, frameTop), false},
                 {Vec2(30, H / 2), false},
                 {Vec2(W / 2, frameTop + 1), true},
                 {Vec2(10, 100), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.y);
        ASSERT_NE(open(), nullptr);
        tap(c.at);
        EXPECT_EQ(panel() == nullptr, c.closes);
        if (panel()) panel()->foldLayer();
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(PlayerInfoLayerTest, ShownPlayerLeavingTheRoomLeavesTheCardUsable) {
    ASSERT_NE(open(), nullptr);
    deliver(ServerMessages::leave(PCMD_QUIT, OTHER, ROOM));
    // The desk no longer knows the player, yet the card still has his id and seat and can throw at
    // him. The card must therefore not look the player up at the desk when it is used.
    ASSERT_EQ(controller->getRoom()->getDesk()->getPlayerByID(OTHER), nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getPlayer()->userId, OTHER);
    tap(centreOf(items()[0]));
    EXPECT_EQ(thrown(), (std::vector<std::vector<uint64_t>>{{LOCAL, OTHER, LOCAL_SEAT, OTHER_SEAT, 0}}));
}

// The card shows the hands the table has seen since the server's figures came with the room:
// a player who had none has played one, in the pot, and won it.
TEST_F(PlayerInfoLayerTest, TheCardCountsTheHandsSeenSinceEnteringTheRoom) {
    // Built by hand instead of through enter(), whose OTHER arrives with 345 hands already counted
    // and would hide the effect of a single one.
    const PDATA_PLAYER local = ServerMessages::player(LOCAL, LOCAL_SEAT, 1000, PLAYER_SEATED, "me");
    const PDATA_PLAYER other = ServerMessages::player(OTHER, OTHER_SEAT, 600, PLAYER_SEATED, "rival");
    deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0, {other, local}, 9, local));
    deliver(ServerMessages::deal(0x11, 0x2D, OTHER));
    deliver(ServerMessages::gameEnd({{OTHER, 80, 40}, {LOCAL, 0, 40}}, {}));
    controller->seatCallback(static_cast<char>(OTHER_SEAT));
    run(0.1f);
    ASSERT_NE(panel(), nullptr);
    const std::string inPot = panel()->getInPotRow()->getString();
    // One hand played, entered and won gives 1 of 1 for both rates. The five characters compared
    // include the blank beside the number.
    EXPECT_EQ(inPot.substr(inPot.size() - 5), " 100%");
    EXPECT_EQ(panel()->getWinRateRow()->getString().substr(0, 5), "100% ");
}

/// A host that answers the friend and head queries before the call returns.
class PromptHost : public RecordingHost {
public:
    std::string picture;
    void isFriend(int32_t userId) override { HostBridge::isFriendCallBack(userId, false); }
    void getHeadImg(int32_t userId, const std::string&) override { HostBridge::onHeadImage(userId, picture); }
};

TEST_F(PlayerInfoLayerTest, AnswersGivenAtOnceReachTheCardBeingBuilt) {
    PromptHost prompt;
    prompt.picture = std::string(PT_RES_DIR) + "/game_desk_bg_6p.jpg";
    enter(true);
    // Installed after entering, so that it answers only what opening the card asks for.
    HostInterface::setCurrent(&prompt);
    controller->seatCallback(static_cast<char>(OTHER_SEAT));
    // The local host dies at the end of this test, so the fixture's own is put back. No time is
    // run before the checks: what they see was in place when seatCallback returned.
    HostInterface::setCurrent(&host);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->getAddFriendButton()->isEnabled());
    // Only the picture's clip is left.
    EXPECT_EQ(childrenOf<engine::ClippingNode>(panel()).size(), 1u);
    EXPECT_FLOAT_EQ(panel()->getHeadClip()->getChildren().at(0)->getScaleX(), 80.0f / 750);
}

}  // namespace
