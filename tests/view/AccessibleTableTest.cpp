// The table's accessible items on the real views: every control a player can touch is listed
// with its words where it lies on the screen, at two screen sizes, and a press or a slider step
// by id does what a touch does.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "lang/LanguageManager.h"
#include "net/OPERATE_TYPE.h"
#include "support/ViewTest.h"
#include "view/AccessibleTable.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/CardSprite.h"
#include "view/table/GameLayer.h"

namespace {

using SM = ServerMessages;
using Kind = AccessibleItem::Kind;

// The box `node` covers in the world.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Both corners go through the node's own transform, so the scale of the node and of its
    // parents is in the result. The two corners describe the box only while nothing on the way up
    // is rotated.
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

class AccessibleTableTest : public ViewTest, public testing::WithParamInterface<std::pair<float, float>> {
protected:
    // The order matters: the new frame size goes in before the fit that works from it, and the
    // table is built last, on the fitted screen.
    void SetUp() override {
        ViewTest::SetUp();
        director()->getView()->setFrameSize(engine::Size(GetParam().first, GetParam().second));
        AppDelegate::fitDesignResolution(director()->getView());
        buildViews(true, true);
    }

    AccessibleTable& access() { return controller->getAccessibleTable(); }

    // The words of the listed items, in order, the disabled ones marked "(off)".
    std::vector<std::string> words() {
        // Each call refreshes the list first, so the words are those of the table at this moment
        // and not of the last check.
        std::vector<std::string> out;
        for (const AccessibleItem& item : access().refresh())
            out.push_back(item.words + (item.enabled ? "" : " (off)"));
        return out;
    }

    // The whole text has to match, mark included: a disabled "Buy-In" is found only as "Buy-In
    // (off)".
    bool lists(const std::string& text) {
        for (const std::string& one : words())
            if (one == text) return true;
        return false;
    }

    // Every touchable control the player sees: the buttons of shown, enabled menus (in the open
    // panel alone while one is open) and the raise button.
    std::vector<const engine::Node*> controls() {
        // The search starts at the scene and narrows to a visible layer that is not the root
        // layer, the action bar or the child tagged 20. With several such layers the last child
        // wins.
        engine::Node* root = scene;
        for (engine::Node* child : scene->getChildren()) {
            auto* layer = dynamic_cast<BaseLayer*>(child);
            if (layer && layer->isVisible() && layer != controller->getRootLayer() &&
                layer != controller->getActionBar() && child->getTag() != 20)
                root = child;
        }
        std::vector<const engine::Node*> found;
        collect(root, found);
        // The raise button is a sprite and not a menu item, so collect() cannot find it. It counts
        // only while no panel has taken over as root.
        engine::Sprite* raise = controller->getActionBar()->getRaiseButton();
        if (root == scene && raise->isVisibleInTree()) found.push_back(raise);
        return found;
    }

    // A hidden node ends its whole branch, so a visible button under a hidden parent is not
    // counted. Menu items are not searched further; other children are.
    static void collect(const engine::Node* node, std::vector<const engine::Node*>& found) {
        if (!node->isVisible()) return;
        auto* menu = dynamic_cast<const engine::Menu*>(node);
        for (const engine::Node* child : node->getChildren()) {
            auto* item = dynamic_cast<const engine::MenuItem*>(child);
            if (!item) {
                collect(child, found);
                continue;
            }
            // A card that is only shown takes no touch.
            auto* card = dynamic_cast<const CardSprite*>(node->getParent());
            // The item's parent is the menu, and the menu's parent may be a card. A menu that sits
            // on no card passes the last test through the null pointer.
            if (menu && menu->isEnabled() && item->isVisible() && item->isEnabled() &&
                (!card || card->isEnabled()))
                found.push_back(item);
        }
    }

    // Each control has an enabled item whose rectangle holds the control's middle, and that
    // item's middle lies on the control.
    void expectEveryControlListed() {
        const std::vector<AccessibleItem> items = access().refresh();
        const engine::View* view = director()->getView();
        const float height = view->getFrameSize().height;
        for (const engine::Node* control : controls()) {
            const engine::Rect box = worldBox(control);
            // World positions are in design units with y going up, while item rectangles are in
            // frame pixels with y going down. At a scale of 0.5 on a frame 667 high, a middle at y
            // 1000 lands at 667 - 500 = 167.
            const float x = box.getMidX() * view->getScaleX();
            const float y = height - box.getMidY() * view->getScaleY();
            const AccessibleItem* named = nullptr;
            // Plain text is skipped because it cannot stand for a control. The loop runs to the
            // end, so where rectangles overlap the last one listed is taken.
            for (const AccessibleItem& item : items)
                if (item.kind != Kind::TEXT && item.left <= x && x <= item.right && item.top <= y &&
                    y <= item.bottom)
                    named = &item;
            // This has to be an ASSERT, since the lines after it read through the pointer.
            ASSERT_NE(named, nullptr) << "no item at " << box.getMidX() << ", " << box.getMidY();
            EXPECT_TRUE(named->enabled) << named->words;
            EXPECT_NE(named->words, "Button");
            // The same conversion backwards, from pixels to design units. It catches a rectangle
            // that is too large or shifted: such a one may hold the control's middle while its own
            // middle lies elsewhere.
            const engine::Vec2 middle((named->left + named->right) / 2.0f / view->getScaleX(),
                                      (height - (named->top + named->bottom) / 2.0f) / view->getScaleY());
            EXPECT_TRUE(box.containsPoint(middle)) << named->words;
        }
    }

    // A deal of the ace of clubs and the king of hearts whose first turn is the local player's,
    // with check or call offered and the raise range 20 to 980.
    void dealOwnTurn(uint32_t callAmount) {
        // An amount of 0 offers check and a larger one offers call, never both.
        PDATA_ACTION turn = SM::turn(LOCAL, callAmount);
        turn.canCheck = callAmount == 0;
        turn.canCall = callAmount > 0;
        turn.minRaise = 20;
        turn.maxRaise = 980;
        turn.raisePresetMode = 1;
        turn.twiceBlindEnabled = turn.trippleBlindEnabled = turn.fourBlindEnabled = 1;
        deliver(SM::deal(0x11, 0x2D, turn));
        run(1);
    }
};

TEST_P(AccessibleTableTest, TheOwnTurnListsTheCardsTheSeatsAndEveryControl) {
    enterSeated();
    dealOwnTurn(20);
    EXPECT_TRUE(lists("Your cards: Ace of clubs, King of hearts"));
    EXPECT_TRUE(lists("Fold"));
    EXPECT_TRUE(lists("Call 20"));
    // The raise stands at the lowest amount of the range, 20, until the slider is moved.
    EXPECT_TRUE(lists("Raise 20"));
    // Seats are spoken from 1 while their ids count from 0: the item at ID_SEAT + 4 reads "Empty
    // seat 5".
    EXPECT_TRUE(lists("Empty seat 1"));
    EXPECT_TRUE(lists("Menu"));
    // One second of a 15 second turn has run by now, which is right at the change of the number,
    // so both readings are accepted.
    EXPECT_TRUE(lists("14 seconds left") || lists("15 seconds left"));
    expectEveryControlListed();
}

TEST_P(AccessibleTableTest, ASeatSaysWhatItsPlayerDidAndAFoldStaysForTheHand) {
    enterSeated();
    deliver(SM::deal(0x11, 0x2D, 2001));
    deliver(SM::bet(PCMD_CALL, 2001, OPERATE_CALL, 780, 20, SM::turn(3001)));
    run(1);
    EXPECT_TRUE(lists("player, 780 chips, Call"));
    deliver(SM::bet(PCMD_FOLD, 3001, OPERATE_FOLD, 600, 0, SM::turn(LOCAL)));
    deliver(SM::board(PCMD_FLOP, {0x01, 0x21, 0x05}, LOCAL));
    run(3);
    // The flop has opened a new round and three more seconds have passed, so the word must outlast
    // the round in which the player folded.
    EXPECT_TRUE(lists("player, 600 chips, Fold"));
    EXPECT_TRUE(lists("Board: Ace of diamonds, Ace of hearts, 5 of diamonds"));
}

TEST_P(AccessibleTableTest, AnotherPlayersTurnListsTheAutomaticBoxesAndTheirState) {
    enterSeated();
    PDATA_ACTION turn = SM::turn(2001, 20);
    turn.canCall = 1;
    deliver(SM::deal(0x11, 0x2D, turn));
    run(3);
    EXPECT_TRUE(lists("Automatic Fold"));
    expectEveryControlListed();
    // The id is the action bar's base plus the item's own number, so the press does not depend on
    // the words or the language.
    ASSERT_TRUE(access().press(AccessibleTable::ID_ACTION_BAR + OperaterCMDLayer::ITEM_AUTO_FOLD));
    EXPECT_TRUE(controller->getHand().isArmed(AutoBox::FOLD));
    // The list is read afresh, because the box's state must show in the item as well as in the
    // hand.
    for (const AccessibleItem& item : access().refresh()) {
        if (item.id == AccessibleTable::ID_ACTION_BAR + OperaterCMDLayer::ITEM_AUTO_FOLD) {
            EXPECT_EQ(item.checked, 1);
        }
    }
}

TEST_P(AccessibleTableTest, TheBuyInPanelListsOnlyItsOwnItems) {
    deliver(SM::snapshot(ROOM, TABLE_STARTED, 0, {SM::player(2001, 1, 800, PLAYER_SEATED)}, 9,
                         SM::player(LOCAL, 100, 0, PLAYER_WATCHING, "me")));
    ASSERT_TRUE(lists("Empty seat 5"));
    ASSERT_TRUE(access().press(AccessibleTable::ID_SEAT + 4));
    // The press only sends the request. The panel is expected after the server's answer, which the
    // next line delivers.
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_OCCUPY});
    deliver(SM::occupy(PCMD_OCCUPY, LOCAL, 4, 1));
    run(1);
    // The menu button belongs to the table behind the panel, so it must be gone from the list
    // while the panel is open.
    EXPECT_FALSE(lists("Menu"));
    EXPECT_TRUE(lists("Buy-In " + std::to_string(controller->getRoom()->minBuyIn)));
    EXPECT_TRUE(lists("Sit down"));
    EXPECT_TRUE(lists("Close"));
    expectEveryControlListed();
}

TEST_P(AccessibleTableTest, TheMenuListsItsEntries) {
    enterSeated();
    ASSERT_TRUE(access().press(access().find("Menu")));
    run(0.5f);
    EXPECT_TRUE(lists("Stand up"));
    EXPECT_TRUE(lists("Hand rankings"));
    // A seated player finds this entry listed but disabled. The check of all controls below passes
    // over it, since collect() takes enabled items alone.
    EXPECT_TRUE(lists("Buy-In (off)"));
    EXPECT_TRUE(lists("Leave table"));
    expectEveryControlListed();
}

TEST_P(AccessibleTableTest, APressByWordsSendsWhatTheButtonSends) {
    enterSeated();
    dealOwnTurn(20);
    // Drops what was sent while sitting down and dealing, so the comparison below sees the packets
    // of the press alone.
    forget();
    // The item reads "Call 20", so the search has to accept the words without the amount.
    ASSERT_TRUE(access().press(access().find("Call")));
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_CALL});
    EXPECT_FALSE(lists("Fold"));
    // The id is a constant and outlives its button: once the call is sent, a press by it must be
    // refused.
    EXPECT_FALSE(access().press(AccessibleTable::ID_ACTION_BAR + OperaterCMDLayer::ITEM_FOLD));
}

TEST_P(AccessibleTableTest, SliderStepsMoveTheRaiseAndAPressRaisesByIt) {
    enterSeated();
    dealOwnTurn(0);
    forget();
    ASSERT_TRUE(access().step(AccessibleTable::ID_RAISE_SLIDER, 5));
    EXPECT_TRUE(lists("Raise 500"));
    // Equal steps of 96 would lead from 20 to 500 but back to 404, so the amounts are not a plain
    // sum of unrounded steps.
    ASSERT_TRUE(access().step(AccessibleTable::ID_RAISE_SLIDER, -1));
    EXPECT_TRUE(lists("Raise 400"));
    ASSERT_TRUE(access().press(AccessibleTable::ID_RAISE_SLIDER));
    const std::vector<SentRequest> requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, PCMD_RAISE);
    // The packet must carry the amount last spoken, 400, and not the 500 passed on the way.
    EXPECT_EQ(requests[0].at(8, 4), 400u);
}

TEST_P(AccessibleTableTest, TheHostHearsOfAChangeOnceAndNothingFromAStillTable) {
    enterSeated();
    run(1);
    host.itemChanges = 0;
    dealOwnTurn(20);
    // A deal may change the list several times within its second, so only a lower bound is
    // certain.
    EXPECT_GE(host.itemChanges, 1);
    deliver(SM::bet(PCMD_CALL, LOCAL, OPERATE_CALL, 980, 20, SM::turn(2001)));
    deliver(SM::bet(PCMD_CHECK, 2001, OPERATE_CHECK, 780, 20, SM::turn(3001)));
    run(2);
    // Counting starts after two seconds, when the changes from the two bets have been reported.
    host.itemChanges = 0;
    // A minute in quarter-second steps is 240 updates. Whatever runs on the screen during player
    // 3001's turn must not count as a change.
    run(60, 0.25f);
    EXPECT_EQ(host.itemChanges, 0);
}

TEST_P(AccessibleTableTest, TheLoadingOverlaySaysSoAndHidesTheTable) {
    enterSeated();
    controller->onDisconnect();
    // The whole list is compared, so one table item left beside the overlay's would fail.
    EXPECT_EQ(words(), std::vector<std::string>{"Loading"});
}

TEST_P(AccessibleTableTest, TheDescriptionKeepsOneLineAnItemWhateverTheNames) {
    const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
    deliver(SM::snapshot(ROOM, TABLE_STARTED, 0, {SM::player(2001, 1, 800, PLAYER_SEATED, "a\tb\nc"), local},
                         9, local));
    const std::vector<AccessibleItem>& items = access().refresh();
    const std::string lines = AccessibleTable::describe(items);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), static_cast<long>(items.size()));
    // Eight tabs a line separate nine fields. The tab and the line break inside the name "a\tb\nc"
    // would each add one to these counts if they were kept.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\t'), static_cast<long>(8 * items.size()));
    // The tab before and the line break after pin the words as the last field, with the name's two
    // separators turned into spaces.
    EXPECT_NE(lines.find("\ta b c, 800 chips\n"), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(Sizes, AccessibleTableTest,
                         testing::Values(std::make_pair(750.0f, 1334.0f), std::make_pair(375.0f, 667.0f)),
                         [](const auto& info) {
                             // Test names may not contain a dot, and std::to_string of a float
                             // would give "750.000000", hence the casts to int.
                             return std::to_string(static_cast<int>(info.param.first)) + "x" +
                                    std::to_string(static_cast<int>(info.param.second));
                         });

// A host that does not listen for a screen reader is never told that the items changed, nor
// of the countdown's last seconds, which only a watch of the scene notices; a press by words
// still finds its button.
TEST_F(ViewTest, WithoutAListeningHostNothingWatchesTheScene) {
    // Set before the table is built, so that the table meets a host that does not listen from its
    // start.
    host.listening = false;
    buildViews(true, true);
    enterSeated();
    PDATA_ACTION turn = SM::turn(LOCAL, 0);
    turn.canCheck = 1;
    deliver(SM::deal(0x31, 0x0A, turn));
    // Twelve seconds take the 15 second turn past the point where 5 are left, the sentence that
    // must not be heard.
    run(12);
    EXPECT_EQ(host.itemChanges, 0);
    EXPECT_EQ(std::count(host.sentences.begin(), host.sentences.end(), "5 seconds left"), 0);
    EXPECT_TRUE(AccessibleTable::pressWords("Check"));
}

// The words are the language package's: Thai on a Thai table.
TEST_F(ViewTest, AccessibleWordsComeFromTheLanguagePackage) {
    host.language = 1;
    engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
    // The package follows the host's language, so it is loaded after that is set and before the
    // views are built with its words.
    LanguageManager::shareInstance()->loadLanguagePackage();
    buildViews(true, true);
    enterSeated();
    PDATA_ACTION turn = SM::turn(LOCAL, 0);
    turn.canCheck = 1;
    deliver(SM::deal(0x31, 0x0A, turn));
    run(1);
    std::vector<std::string> words;
    for (const AccessibleItem& item : controller->getAccessibleTable().refresh()) words.push_back(item.words);
    EXPECT_NE(std::find(words.begin(), words.end(), "หมอบ"), words.end());
    // Looks for the Thai word for blinds inside an item, as the text around it is not fixed here.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [](const std::string& w) { return w.find(", บลายด์ ") != std::string::npos; }));
    EXPECT_NE(std::find(words.begin(), words.end(), "ไพ่ของคุณ: เอซโพดำ, สิบข้าวหลามตัด, ไพ่สูง"), words.end());
    // The language manager is shared by all tests, so English has to be put back. The checks above
    // are EXPECTs, which let a failing test still reach these lines.
    host.language = 0;
    LanguageManager::shareInstance()->loadLanguagePackage();
}

}  // namespace
