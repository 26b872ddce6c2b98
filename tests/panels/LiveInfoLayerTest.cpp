// The live status drawer headless: opening it, the table time, the ranking rows and their styles,
// the spectators and their head pictures, the Mute switch and the touch that closes it.
#include <string>
#include <utility>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/ControlSwitch.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "panels/LiveInfoLayer.h"
#include "panels/PanelTag.h"
#include "support/ViewTest.h"
#include "view/table/NumberLabel.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

// One ranking row as the server would send it. The score goes into the wire field called result,
// and its sign decides about the separate plus or minus label.
struct Rank {
    uint32_t userId;
    uint8_t seat;
    const char* name;
    uint32_t buyIn;
    int32_t score;
};

struct Watcher {
    uint32_t userId;
    const char* name;
};

// Builds a live status answer from the two lists, either of which may be empty. Nothing checks
// their length, so they must fit into the message's arrays, and their counts into a signed byte.
CPMessage liveStatus(const std::vector<Rank>& ranks, const std::vector<Watcher>& watchers) {
    CPMessage message = ServerMessages::ofType(PCMD_LIVE_STATUS);
    PDATA_LIVE_STATUS& status = message.liveStatus;
    status.rankCount = static_cast<int8_t>(ranks.size());
    for (size_t i = 0; i < ranks.size(); ++i) {
        status.ranks[i].userId = ranks[i].userId;
        status.ranks[i].seat = ranks[i].seat;
        setWireString(status.ranks[i].nickName, ranks[i].name);
        status.ranks[i].buyIn = ranks[i].buyIn;
        status.ranks[i].result = ranks[i].score;
    }
    status.watcherCount = static_cast<int8_t>(watchers.size());
    for (size_t i = 0; i < watchers.size(); ++i) {
        status.watchers[i].userId = watchers[i].userId;
        setWireString(status.watchers[i].nickName, watchers[i].name);
        // Made from the user id, so the recorded picture requests show whose picture was asked
        // for.
        setWireString(status.watchers[i].headImageUrl, "http://h/" + std::to_string(watchers[i].userId));
    }
    return message;
}

/// The nodes of a scroll view's content standing on the line `y`, in the order they were added.
std::vector<engine::Node*> onLine(const engine::ScrollView* view, float y) {
    std::vector<engine::Node*> nodes;
    // The match is exact, so `y` has to be a whole number or come from the same arithmetic as the
    // layer's own. A value that is off by rounding finds nothing.
    for (engine::Node* child : view->getContainer()->getChildren())
        if (child->getPositionY() == y) nodes.push_back(child);
    return nodes;
}

// Keeps the order of `nodes` and also finds derived types, since it goes by dynamic_cast. That is
// why number labels turn up among the sprites of a row.
template <typename T>
std::vector<T*> ofType(const std::vector<engine::Node*>& nodes) {
    std::vector<T*> found;
    for (engine::Node* node : nodes)
        if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
    return found;
}

/// The node of type `T` among `nodes` standing at `x`, or null.
template <typename T>
const T* at(const std::vector<engine::Node*>& nodes, float x) {
    // Takes the first node that matches exactly. Asking for the type as well tells apart nodes of
    // different kinds that share a place.
    for (T* node : ofType<T>(nodes))
        if (node->getPositionX() == x) return node;
    return nullptr;
}

// Most helpers read the panel that is open at the moment and work out places from its drawer width
// and header. They may be called only while a panel is open, because they use the result of
// panel() unchecked.
class LiveInfoLayerTest : public ViewTest {
protected:
    /// Enters a started table seated and opens the drawer.
    LiveInfoLayer* open() {
        // The table is built here and not in the set-up, so a test calls this once. To open the
        // drawer a second time, go through the controller as the Mute test does.
        buildTable();
        enterSeated();
        controller->liveStateCallback();
        run(0.1f);
        return panel();
    }
    // Null when the drawer is closed, so this doubles as the check for whether it is open.
    LiveInfoLayer* panel() const {
        return dynamic_cast<LiveInfoLayer*>(scene->getChildByTag(PANEL_TAG_LIVE_INFO));
    }
    // The drawer's width. The three columns are centred at 1/6, 1/2 and 5/6 of it, and touches to
    // the right of it close the panel.
    float hw() const { return panel()->getHitArea()->getContentSize().width; }
    float headerY() const { return panel()->getHeaderBar()->getPositionY(); }
    engine::Node* child(int tag) const { return panel()->getChildByTag(tag); }
    // The tag must belong to a label; for any other node the cast gives null and the call on it
    // fails.
    std::string text(int tag) const { return dynamic_cast<engine::Label*>(child(tag))->getString(); }
    void touch(const Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
        run(0.05f);
    }
};

// The cases cover padding and carrying: 3661 seconds are one hour, one minute and one second, and
// 59.9 is cut down to 59 rather than rounded up. Hours are not limited to two digits, so 360000
// seconds give 100:00:00.
TEST_F(LiveInfoLayerTest, TimeStringPadsEachPartToTwoDigits) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "00:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"}, {59.9, "00:00:59"}, {36610, "10:10:10"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(LiveInfoLayer::timeString(seconds), shown) << seconds;
}

// The time shown comes from the room, not from the reply, so it has to be there and running while
// the list is still loading.
TEST_F(LiveInfoLayerTest, OpensLoadingAsksTheServerAndFollowsTheTableTime) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), PANEL_Z_ORDER);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_LIVE_STATUS});
    EXPECT_TRUE(panel()->getLoadingLabel()->isVisible());
    EXPECT_EQ(panel()->getLoadingLabel()->getString(), "Loading");
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(panel()->getLoadingDot(k)->isVisible());
    // The table starts with 1800 seconds left, which is half an hour.
    EXPECT_EQ(text(LiveInfoLayer::TAG_TABLE_TIME), "00:30:00");

    // Long enough for the displayed seconds to change. The room's time is read after the run, and
    // the panel must hold exactly that value and not a count of its own.
    run(3.0f);
    const double remaining = controller->getRoom()->remainingTime;
    EXPECT_LT(remaining, 1800);
    EXPECT_EQ(panel()->getRemainingTime(), remaining);
    EXPECT_EQ(text(LiveInfoLayer::TAG_TABLE_TIME), LiveInfoLayer::timeString(remaining));

    // A reply closes the loading text.
    deliver(liveStatus({}, {}));
    EXPECT_FALSE(panel()->getLoadingLabel()->isVisible());
    EXPECT_FALSE(panel()->getLoadingDot(2)->isVisible());
}

// Entering seated comes first, and then the state is changed directly, so the ended table is the
// one reason for nothing to open. No request may go out either.
TEST_F(LiveInfoLayerTest, AfterTheTableEndedNothingOpens) {
    buildTable();
    enterSeated();
    controller->getRoom()->tableState = TABLE_ENDED;
    controller->liveStateCallback();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(sent().empty());
}

// An empty ranking still gets a view, but with no height, so the spectator bar moves up to just
// below the header. A single row of three spectators then shows the column places and the reversed
// order.
TEST_F(LiveInfoLayerTest, WithoutRankingTheSpectatorsFollowTheHeaderAndShowLastFirst) {
    ASSERT_NE(open(), nullptr);
    deliver(liveStatus({}, {{11, "first"}, {12, "second"}, {13, "third"}}));

    const engine::ScrollView* ranking = panel()->getRankingView();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getViewSize().height, 0);
    EXPECT_EQ(ranking->getContentSize().height, 0);
    const engine::Node* bar = child(LiveInfoLayer::TAG_SPECTATOR_BAR);
    EXPECT_EQ(bar->getPositionY(), headerY() - 70);
    EXPECT_EQ(child(LiveInfoLayer::TAG_SPECTATOR_LABEL)->getPosition(),
              Vec2(hw() / 6, bar->getPositionY() + 30));

    const engine::ScrollView* spectators = panel()->getSpectatorView();
    // The spectator view reaches from y = 60 up to the bar. The strip below it is left for the
    // Mute switch, which stands at y = 30.
    const float p = bar->getPositionY() - 60;
    EXPECT_EQ(spectators->getPosition(), Vec2(0, 60));
    EXPECT_EQ(spectators->getViewSize().height, p);
    // One row needs less room than the view has, so the content takes the view's height. The rows
    // hang from the top of the content, which keeps them at the top of the view.
    EXPECT_EQ(spectators->getContentSize().height, p);
    // Measured in the content, whose y runs upwards from its bottom edge, so this is 20 below the
    // top.
    const float nameY = p - 20;
    const std::vector<std::string> expected = {"third", "second", "first"};
    const float columns[] = {hw() / 6, hw() / 2, 5 * hw() / 6};
    // Cells are tagged from 1 in the order shown, so tag 1 is the spectator who came last in the
    // reply. Each cell's centre lies 70 below its name.
    for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE(a);
        const auto labels = ofType<engine::Label>(onLine(spectators, nameY));
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[a]->getString(), expected[a]);
        EXPECT_EQ(labels[a]->getPositionX(), columns[a]);
        const auto* cell =
            dynamic_cast<engine::ClippingNode*>(spectators->getContainer()->getChildByTag(a + 1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getPosition(), Vec2(columns[a], nameY - 70));
        EXPECT_EQ(cell->getContentSize(), engine::Size(80, 80));
    }
    // Pictures are asked for in the order shown, which is the reverse of the reply.
    const std::vector<std::pair<int32_t, std::string>> heads = {
        {13, "http://h/13"}, {12, "http://h/12"}, {11, "http://h/11"}};
    EXPECT_EQ(host.headRequests, heads);
}

// Rows are 60 high and at most nine are visible: ten rows need 600, and the view stops at 540.
TEST_F(LiveInfoLayerTest, TenRowsShowNineFromTheTopAndScrollByOne) {
    ASSERT_NE(open(), nullptr);
    std::vector<Rank> ranks;
    for (uint32_t i = 0; i < 10; ++i) ranks.push_back({500 + i, 1, "row", 100, 0});
    deliver(liveStatus(ranks, {}));
    const engine::ScrollView* ranking = panel()->getRankingView();
    EXPECT_EQ(ranking->getViewSize(), engine::Size(hw(), 540));
    EXPECT_EQ(ranking->getContentSize(), engine::Size(hw(), 600));
    EXPECT_EQ(ranking->getPositionY(), headerY() - 540);
    // With y running upwards, an offset of 0 would show the bottom of the content. The top row is
    // in view at 540 - 600 = -60, which is also the lower limit, so the list can move by exactly
    // one row.
    EXPECT_EQ(ranking->getContentOffset(), Vec2(0, -60));
    EXPECT_EQ(ranking->minContainerOffset().y, -60);
    EXPECT_EQ(ranking->maxContainerOffset().y, 0);
    EXPECT_EQ(child(LiveInfoLayer::TAG_SPECTATOR_BAR)->getPositionY(), headerY() - 540 - 70);
}

// Three rows make content 180 high, so their centres lie at 150, 90 and 30 from the bottom. Each
// row is found by that height and each part of it by its column.
TEST_F(LiveInfoLayerTest, RowsShowTheLocalPlayerOrangeWithAnArrowAndLeaversGrey) {
    ASSERT_NE(open(), nullptr);
    deliver(liveStatus(
        {{LOCAL, 4, "me", 2000, 350}, {2001, 100, "sixsix", 1000, -120}, {3001, 7, "Player 10001", 400, 0}},
        {}));
    const engine::ScrollView* ranking = panel()->getRankingView();
    // Sign and amount are separate because the number is shown without its sign: -120 appears as
    // "120" with a "-" label before it, and a zero gets no sign at all.
    struct Row {
        float y;
        std::string name;
        engine::Color4B colour;
        std::string buyIn, score, sign;
        bool arrow;
    };
    const std::vector<Row> rows = {
        {150, "me", {237, 177, 8, 255}, "2000", "350", "+", true},
        {90, "sixsix", {213, 213, 213, 255}, "1000", "120", "-", false},
        {30, "Player 10001", {255, 255, 255, 255}, "400", "0", "", false},  // whole, not "Player"
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<engine::Node*> line = onLine(ranking, row.y);
        const auto* name = at<engine::Label>(line, hw() / 6);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), row.name);
        EXPECT_EQ(name->getTextColor(), row.colour);
        const auto* buyIn = at<NumberLabel>(line, hw() / 2);
        const auto* score = at<NumberLabel>(line, 5 * hw() / 6);
        ASSERT_TRUE(buyIn && score);
        EXPECT_EQ(buyIn->getString(), row.buyIn);
        EXPECT_EQ(score->getString(), row.score);
        // The sign stands 10 before the number's left edge. For a number 60 wide that is 30 + 10 =
        // 40 left of the column's centre.
        const auto* sign = at<engine::Label>(line, 5 * hw() / 6 - score->getContentSize().width / 2 - 10);
        EXPECT_EQ(sign ? sign->getString() : "", row.sign);
        if (sign) {
            EXPECT_EQ(sign->getTextColor(), row.colour);
        }
        // The name is one label and the sign, if there is one, the second. This also catches a
        // sign that was put in another place.
        EXPECT_EQ(ofType<engine::Label>(line).size(), row.sign.empty() ? 1u : 2u);
        // The arrow is the one sprite of the row that is not a number.
        EXPECT_EQ(ofType<engine::Sprite>(line).size(), row.arrow ? 3u : 2u);
        if (row.arrow) {
            const float nameLeft = hw() / 6 - name->getContentSize().width / 2;
            // Half the arrow's width and a gap of 5 put it 17 before the name's left edge.
            const auto* found = at<engine::Sprite>(line, nameLeft - 24.0f / 2 - 5);  // the arrow is 24 wide
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->getAnchorPoint(), Vec2(1, 0.5f));
        }
    }
}

// A picture may replace one cell and must leave the rest of the list alone, so the test compares
// node addresses and the number of children before and after.
TEST_F(LiveInfoLayerTest, AHeadPictureReplacesItsSpectatorsPlaceholderOnly) {
    ASSERT_NE(open(), nullptr);
    deliver(liveStatus({}, {{11, "first"}, {12, "second"}}));
    engine::Node* content = panel()->getSpectatorView()->getContainer();
    const size_t children = content->getChildrenCount();
    engine::Node* before = content->getChildByTag(1);  // the last spectator, 12
    engine::Node* other = content->getChildByTag(2);
    // Copied before the picture arrives, as the old cell may be gone after that.
    const Vec2 at = before->getPosition();

    // Nobody in the list has id 99, so the picture must change nothing.
    controller->onHeadImage(99, PT_RES_DIR "/game_desk_bg_6p.jpg");
    EXPECT_EQ(content->getChildByTag(1), before);
    EXPECT_EQ(content->getChildrenCount(), children);

    controller->onHeadImage(12, PT_RES_DIR "/game_desk_bg_6p.jpg");
    auto* cell = dynamic_cast<engine::ClippingNode*>(content->getChildByTag(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell, before);
    EXPECT_EQ(cell->getPosition(), at);
    EXPECT_EQ(content->getChildByTag(2), other);
    // The new cell took over tag 1, and an unchanged count shows that the old one was taken out.
    EXPECT_EQ(content->getChildrenCount(), children);
    ASSERT_EQ(cell->getChildrenCount(), 1u);
    const engine::Node* picture = cell->getChildren()[0];
    // The picture is stretched to 80 by 80, each axis with its own scale, so its proportions are
    // not kept.
    EXPECT_NEAR(picture->getContentSize().width * picture->getScaleX(), 80, 1e-3);
    EXPECT_NEAR(picture->getContentSize().height * picture->getScaleY(), 80, 1e-3);
}

// Nine ranking rows take the full 540, which leaves the spectators the least room. Thirteen
// spectators in rows of three fill four rows and leave one over, so the content must be high
// enough for five.
TEST_F(LiveInfoLayerTest, TheLastIncompleteRowOfSpectatorsFitsInTheContent) {
    ASSERT_NE(open(), nullptr);
    std::vector<Rank> ranks(9, Rank{500, 1, "row", 100, 0});
    std::vector<Watcher> watchers;
    for (uint32_t i = 0; i < 13; ++i) watchers.push_back({700 + i, "w"});
    deliver(liveStatus(ranks, watchers));
    const engine::ScrollView* spectators = panel()->getSpectatorView();
    // With a taller view the content would simply take the view's height, and the checks below
    // would say nothing about the fifth row.
    ASSERT_GT(5 * 135 + 40, spectators->getViewSize().height) << "the list must be taller than its view";
    EXPECT_EQ(spectators->getContentSize().height, 5 * 135 + 40);
    // A negative offset that lines up the top of the content with the top of the view, so the list
    // starts at its first row.
    EXPECT_EQ(spectators->getContentOffset().y, spectators->getViewSize().height - (5 * 135 + 40));
    const engine::Node* last = spectators->getContainer()->getChildByTag(13);
    ASSERT_NE(last, nullptr);
    // The lower edge of the last cell must not fall below 0, the bottom of the content, or it
    // could not be scrolled fully into view.
    EXPECT_GE(last->getPositionY() - last->getContentSize().height / 2, 0);
}

// The switch means mute, so it is the opposite of the voice setting: on turns the voice off. The
// test goes from the switch to the controller and the host, and then from the controller back to a
// newly opened switch.
TEST_F(LiveInfoLayerTest, MuteSwitchTurnsVoiceOffAndOnAndTellsTheHost) {
    ASSERT_NE(open(), nullptr);
    engine::ControlSwitch* mute = panel()->getMuteSwitch();
    ASSERT_NE(mute, nullptr);
    EXPECT_FALSE(mute->isOn()) << "voice is on";
    EXPECT_EQ(mute->getPosition(), Vec2(hw() * 10 / 12, 30));
    mute->setOn(true);
    // The callback is run by hand after the switch is set, and it reads the switch's state. The
    // exact list of host calls below shows that each change is reported once.
    panel()->switchCallback(mute);
    EXPECT_FALSE(controller->isVoiceOn());
    mute->setOn(false);
    panel()->switchCallback(mute);
    EXPECT_TRUE(controller->isVoiceOn());
    EXPECT_EQ(host.voiceSwitches, (std::vector<bool>{false, true}));

    // Changed from outside the panel, which is then closed and opened again. The new switch has to
    // take its state from the controller.
    controller->setVoiceOn(false);
    panel()->foldLayer();
    run(0.05f);
    controller->liveStateCallback();
    EXPECT_TRUE(panel()->getMuteSwitch()->isOn());
}

// The two touches are 10 apart on either side of the drawer's right edge, at the same height, so
// the side alone decides.
TEST_F(LiveInfoLayerTest, OnlyATouchEndingRightOfTheDrawerClosesIt) {
    ASSERT_NE(open(), nullptr);
    const float height = panel()->getContentSize().height;
    touch(Vec2(hw() - 5, height - 30));
    ASSERT_NE(panel(), nullptr);
    touch(Vec2(hw() + 5, height - 30));
    EXPECT_EQ(panel(), nullptr);

    // A late reply finds no panel and is dropped.
    deliver(liveStatus({{LOCAL, 4, "me", 2000, 350}}, {{11, "w"}}));
    EXPECT_EQ(panel(), nullptr);
    // The late reply names a spectator with a picture address, yet no picture is asked for when
    // there is no panel to show it.
    EXPECT_TRUE(host.headRequests.empty());
}

}  // namespace
