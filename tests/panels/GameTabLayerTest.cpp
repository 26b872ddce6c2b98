// The tab bar headless: which buttons it shows and enables for whom, and which touches close it.
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "model/Player.h"
#include "panels/DialogLayer.h"
#include "panels/GameTabLayer.h"
#include "panels/PanelTag.h"
#include "support/ViewTest.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

class GameTabLayerTest : public ViewTest {
protected:
    /// Enters a started table owned by `ownerId`; the local user sits at seat 4 with `chips` when
    /// `seated`, otherwise only watches.
    void enter(uint32_t ownerId, bool seated, uint32_t chips = 1000) {
        // Builds a new table each time, so a test that enters more than once must call dropTable()
        // in between.
        buildTable();
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, seated ? 4 : 100, chips,
                                                          seated ? PLAYER_SEATED : PLAYER_WATCHING, "me");
        std::vector<PDATA_PLAYER> players = {ServerMessages::player(2001, 1, 800, PLAYER_SEATED)};
        if (seated) players.push_back(local);
        deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0, players, ownerId, local));
        forget();
    }

    // Opens the bar through the controller and runs the scene for a moment; null means that it did
    // not open.
    GameTabLayer* open() {
        controller->unfoldActionBarCallback();
        run(0.1f);
        return tab();
    }
    // Null once the bar has closed. The helpers buttons(), frame() and height() use the result
    // unchecked, so they may be called only while the bar is open.
    GameTabLayer* tab() const { return dynamic_cast<GameTabLayer*>(scene->getChildByTag(PANEL_TAG_TAB)); }

    /// The buttons top to bottom, each as the name of its normal frame and whether it is enabled.
    std::vector<std::pair<std::string, bool>> buttons() const {
        // Goes through the menus among the bar's children and lists their items in child order,
        // which is the order the expected lists are written in.
        std::vector<std::pair<std::string, bool>> found;
        for (engine::Node* child : tab()->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child);
            if (!menu) continue;
            for (engine::Node* node : menu->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItemImage*>(node);
                auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
                found.emplace_back(frameName(picture), item->isEnabled());
            }
        }
        return found;
    }
    // Turns a picture back into a name by comparing its frame with the cached frame of each known
    // name. It compares pointers, so it finds only sprites that use the cache's own frame objects.
    // Anything else gives "?", which makes the comparison fail visibly.
    static std::string frameName(engine::Sprite* sprite) {
        for (const char* name :
             {"game_standUp_normal.png", "game_ownerFunc_normal.png", "game_cardType_normal.png",
              "game_buyIn_normal.png", "game_quit_normal.png"}) {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
            // Without the test of frame, a sprite with no frame would match the first name missing
            // from the cache, since both would be null.
            if (sprite && frame && sprite->getSpriteFrame() == frame) return name;
        }
        return "?";
    }
    engine::Scale9Sprite* frame() const {
        for (engine::Node* child : tab()->getChildren())
            if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(child)) return nine;
        return nullptr;
    }
    void tap(const Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
        run(0.05f);
    }
    // Heights are measured upwards from the bottom, while the buttons hang from the top, so the
    // tests subtract from this value.
    float height() const { return tab()->getContentSize().height; }
};

TEST_F(GameTabLayerTest, ButtonsAndTheirStatesFollowWhoIsAsking) {
    struct Case {
        const char* who;
        uint32_t owner;
        bool seated;
        uint32_t chips;
        uint32_t offeredMinimum;
        std::vector<std::pair<std::string, bool>> expected;
    };
    // The cases fix three rules. The owner's button exists only for the owner, which makes five
    // buttons and not four. Standing up needs a seat. Buying in needs a seat and fewer chips than
    // the minimum: 300 against 400 enables it, 1000 against 400 does not. A kept minimum of 0
    // means that the room's own applies, and 300 chips fall short of that as well.
    const std::vector<Case> cases = {
        {"spectator",
         9,
         false,
         0,
         0,
         {{"game_standUp_normal.png", false},
          {"game_cardType_normal.png", true},
          {"game_buyIn_normal.png", false},
          {"game_quit_normal.png", true}}},
        {"seated owner with enough chips",
         LOCAL,
         true,
         1000,
         400,
         {{"game_standUp_normal.png", true},
          {"game_ownerFunc_normal.png", true},
          {"game_cardType_normal.png", true},
          {"game_buyIn_normal.png", false},
          {"game_quit_normal.png", true}}},
        {"seated short of the minimum, limits offered",
         9,
         true,
         300,
         400,
         {{"game_standUp_normal.png", true},
          {"game_cardType_normal.png", true},
          {"game_buyIn_normal.png", true},
          {"game_quit_normal.png", true}}},
        {"seated short of the minimum, no limits kept: the room's",
         9,
         true,
         300,
         0,
         {{"game_standUp_normal.png", true},
          {"game_cardType_normal.png", true},
          {"game_buyIn_normal.png", true},
          {"game_quit_normal.png", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        enter(c.owner, c.seated, c.chips);
        // Set after the snapshot, so that the snapshot cannot overwrite it, and before the bar
        // opens, so that the buttons are built with it.
        controller->getPlayer()->minBuyIn = c.offeredMinimum;
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(buttons(), c.expected);
        // The frame is larger than the area that takes touches. With four buttons the frame
        // measures 425 by 420 and the hit area 350 by 400, both starting at the top left; with
        // five they are 525 and 500 high. The frame thus reaches 75 past the column on the right
        // and 20 below it for four buttons.
        const float n = static_cast<float>(c.expected.size());
        EXPECT_EQ(tab()->getButtonCount(), static_cast<int>(c.expected.size()));
        ASSERT_NE(frame(), nullptr);
        EXPECT_EQ(frame()->getContentSize(), engine::Size(425, n * 105));
        EXPECT_EQ(frame()->getPosition(), Vec2(0, height() - n * 105));
        EXPECT_EQ(tab()->getHitArea(), engine::Rect(0, height() - n * 100, 350, n * 100));
        // Closes the bar and takes the table down, because the next case builds its own.
        tab()->foldActionBar();
        dropTable();
    }
}

TEST_F(GameTabLayerTest, TouchesOutsideTheColumnCloseItAndNothingBeneathReacts) {
    enter(9, false);
    ASSERT_NE(open(), nullptr);
    // A spectator has four buttons, so the column covers x from 0 to 350 and the 400 below the
    // top. The first button's row runs from top to top - 100, and x = 400 is outside the column
    // but still on the frame, which is 425 wide.
    const float top = height();
    // Between two buttons, inside the column: stays open.
    tap(Vec2(100, top - 100));
    ASSERT_NE(tab(), nullptr);
    // The disabled stand-up button: stays open, nothing sent.
    tap(Vec2(20, top - 50));
    ASSERT_NE(tab(), nullptr);
    EXPECT_TRUE(sent().empty());
    // The frame's right-most part lies outside the column: closes.
    tap(Vec2(400, top - 50));
    EXPECT_EQ(tab(), nullptr);
    // So does the frame's lowest strip, below the column, and the table beneath sent nothing.
    ASSERT_NE(open(), nullptr);
    // 410 below the top is past the column's end at 400 but within the frame's 420.
    tap(Vec2(100, top - 410));
    EXPECT_EQ(tab(), nullptr);
    EXPECT_TRUE(sent().empty());
}

TEST_F(GameTabLayerTest, AnEnabledButtonForwardsToTheControllerAndCloses) {
    // The user is seated but not the owner, so there are four buttons and quit is the fourth. An
    // owner would have five, with buying in at that place.
    enter(9, true);
    ASSERT_NE(open(), nullptr);
    const float top = height();
    // Rows are 100 high, so this is 350 below the top, the middle of the fourth row.
    tap(Vec2(20, top - 50 - 3 * 100));  // quit, the fourth of four
    EXPECT_EQ(tab(), nullptr);
    // Leaving asks first.
    auto* question = dynamic_cast<DialogLayer*>(scene->getChildByTag(DIALOG_TAG_QUIT));
    ASSERT_NE(question, nullptr);
    // Choosing quit only puts the question; the request goes out when it is confirmed.
    EXPECT_TRUE(sent().empty());
    question->onOKClick();
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_QUIT});
    // No reply to the quit request has been delivered, so the user still has his seat and the
    // stand-up button is enabled.
    ASSERT_NE(open(), nullptr);
    tap(Vec2(20, top - 50));  // stand up
    EXPECT_EQ(tab(), nullptr);
    // Nothing was forgotten in between, so the list holds both requests in order. The parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(sentTypes(), (std::vector<uint32_t>{PCMD_QUIT, PCMD_STAND_UP}));
}

}  // namespace
