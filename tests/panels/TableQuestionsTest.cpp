// What the table asks or tells before something costs the player: standing up from or leaving a
// live hand, the rebuy offered when the chips run out, and why a greyed menu button is greyed.
// The real views under the controller, on the null backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "model/Player.h"
#include "panels/DialogLayer.h"
#include "panels/GameTabLayer.h"
#include "panels/PanelTag.h"
#include "support/ViewTest.h"

namespace {

using Phase = engine::InputEvent::Type;

// Each test puts the real views into a table state through server messages, then triggers a
// command on the controller or a tap in the menu. The outcome is read from two sides: the scene,
// searched by tag for a dialog or panel, and the list of messages sent to the server. Messages
// sent during preparation are dropped with forget(), so what remains was caused by the step under
// test. Short run() calls let the scene take up a change before it is read.
constexpr uint32_t ANN = 2001;

class TableQuestionsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        buildViews(true, true);
    }

    /// Deals the local player in, with ANN to act first.
    void dealIn() {
        deliver(ServerMessages::deal(0x11, 0x2D, ANN));
        run(0.1f);
        forget();
    }

    // Null when the scene has no child with this tag or the child is of another type, so the tests
    // use it for absence too. texts() dereferences the result, hence the assertion on the dialog
    // before it.
    DialogLayer* dialog(DialogTag tag) const { return dynamic_cast<DialogLayer*>(scene->getChildByTag(tag)); }
    /// The texts of a dialog: its title and its content.
    std::vector<std::string> texts(DialogTag tag) const {
        std::vector<std::string> found;
        for (engine::Label* label : childrenOf<engine::Label>(dialog(tag)->getFrame()))
            found.push_back(label->getString());
        return found;
    }

    /// Taps the tab bar's button in row `row` (0 the top).
    void tapTabRow(int row) {
        controller->unfoldActionBarCallback();
        run(0.1f);
        auto* tab = dynamic_cast<GameTabLayer*>(scene->getChildByTag(PANEL_TAG_TAB));
        ASSERT_NE(tab, nullptr);
        // The top row's centre is taken 50 below the bar's upper edge and each further row 100
        // lower: row 3 is tapped at height - 350.
        const engine::Vec2 at(20, tab->getContentSize().height - 50 - 100 * row);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
        run(0.05f);
    }
};

TEST_F(TableQuestionsTest, StandingUpFromALiveHandAsksFirst) {
    const struct {
        const char* name;
        bool dealt;
        bool folded;
        bool asks;
    } cases[] = {
        {"between hands", false, false, false},
        {"holding cards", true, false, true},
        {"after folding", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterSeated();
        if (c.dealt) dealIn();
        // Folding ends the local player's stake in the hand, so standing up afterwards goes
        // through without a question, as it does between hands.
        if (c.folded) deliver(ServerMessages::bet(PCMD_FOLD, LOCAL, 5, 1000, 0, ANN));
        forget();
        controller->standActionCallback();
        run(0.05f);
        ASSERT_EQ(dialog(DIALOG_TAG_STAND_UP) != nullptr, c.asks);
        if (c.asks) {
            EXPECT_TRUE(sent().empty());
            EXPECT_EQ(texts(DIALOG_TAG_STAND_UP),
                      (std::vector<std::string>{"Stand Up", "Standing up now folds your hand.\nStand up?"}));
            // Cancel must send nothing and leave the command usable: the same command then opens
            // the question again, and this time it is accepted.
            dialog(DIALOG_TAG_STAND_UP)->onCancelClick();
            EXPECT_TRUE(sent().empty());
            controller->standActionCallback();
            run(0.05f);
            dialog(DIALOG_TAG_STAND_UP)->onOKClick();
        }
        // Holds for all three cases: one request, sent at once where nothing is asked and only
        // after OK where it is.
        EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_STAND_UP});
        controller->clear();
    }
}

TEST_F(TableQuestionsTest, LeavingTheTableAsksFirstAndSaysWhenItFoldsTheHand) {
    enterSeated();
    tapTabRow(3);  // quit, the last of four
    ASSERT_NE(dialog(DIALOG_TAG_QUIT), nullptr);
    EXPECT_EQ(texts(DIALOG_TAG_QUIT), (std::vector<std::string>{"Leave Table", "Leave the table?"}));
    EXPECT_TRUE(sent().empty());
    dialog(DIALOG_TAG_QUIT)->onCancelClick();
    EXPECT_TRUE(sent().empty());

    // Same seat, now with a live hand: the question stays but its text gains the warning about
    // folding.
    dealIn();
    controller->quitActionCallback();
    run(0.05f);
    ASSERT_NE(dialog(DIALOG_TAG_QUIT), nullptr);
    EXPECT_EQ(texts(DIALOG_TAG_QUIT),
              (std::vector<std::string>{"Leave Table", "Leaving now folds your hand.\nLeave the table?"}));
    dialog(DIALOG_TAG_QUIT)->onOKClick();
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_QUIT});
}

TEST_F(TableQuestionsTest, ARoomSnapshotDropsAQuestionAskedBeforeIt) {
    enterSeated();
    dealIn();
    controller->standActionCallback();
    run(0.05f);
    ASSERT_NE(dialog(DIALOG_TAG_STAND_UP), nullptr);
    // Entering again replaces the state the open question was about, so an answer to it could act
    // on a hand that is gone.
    enterSeated();
    run(0.05f);
    EXPECT_EQ(dialog(DIALOG_TAG_STAND_UP), nullptr);
}

TEST_F(TableQuestionsTest, RunningOutOfChipsOffersTheRebuyOnceTheResultIsSeen) {
    enterSeated(20);
    // The local player's 20 chips all go into the big blind, leaving 0, while ANN posts 10 and
    // keeps 790. ANN then takes the pot of 30 and ends with 790 + 30 = 820.
    deliver(ServerMessages::withBlinds(ServerMessages::deal(0x11, 0x2D, ANN), {1, 10, 790}, {4, 20, 0}));
    CPMessage end = ServerMessages::gameEnd({{LOCAL, 0, 20}, {ANN, 30, 10}}, {});
    end.gameResult.items[0].chipsAfter = 0;
    end.gameResult.items[1].chipsAfter = 820;
    deliver(end);
    // One second after the result the offer must still be absent; at 3.5 seconds in total it must
    // be there.
    run(1.0f);
    EXPECT_EQ(dialog(DIALOG_TAG_REBUY), nullptr) << "not over the result";
    run(2.5f);
    ASSERT_NE(dialog(DIALOG_TAG_REBUY), nullptr);
    EXPECT_EQ(texts(DIALOG_TAG_REBUY),
              (std::vector<std::string>{"Out of Chips", "You have no chips left.\nBuy in again?"}));
    dialog(DIALOG_TAG_REBUY)->onOKClick();
    run(0.05f);
    auto* panel = scene->getChildByTag(PANEL_TAG_SEIZE_SEAT);
    ASSERT_NE(panel, nullptr) << "the top-up panel";
}

TEST_F(TableQuestionsTest, AGreyedMenuButtonSaysWhyItIsGreyed) {
    const struct {
        const char* name;
        bool seated;
        uint32_t chips;
        uint32_t pendingTopUp;
        int row;
        const char* told;
    } cases[] = {
        {"stand up, watching", false, 0, 0, 0, "Take a seat first"},
        {"buy-in, watching", false, 0, 0, 2, "Take a seat first"},
        {"buy-in, enough chips", true, 1000, 0, 2, "Top up when your chips are below the minimum"},
        {"buy-in, no room left", true, 380, 3620, 2, "Your chips are at the table's largest buy-in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, c.seated ? 4 : 100, c.chips,
                                                          c.seated ? PLAYER_SEATED : PLAYER_WATCHING, "me");
        std::vector<PDATA_PLAYER> players = {ServerMessages::player(ANN, 1, 800, PLAYER_SEATED)};
        // A watcher is passed only as the snapshot's local player; a seated one must also be in
        // the list of players.
        if (c.seated) players.push_back(local);
        deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0, players, 9, local));
        // Comes before forget(), because this request is itself a message and would break the
        // check that the tap sends nothing.
        if (c.pendingTopUp != 0) controller->sitDownRequest(4, c.pendingTopUp);
        forget();
        tapTabRow(c.row);
        EXPECT_EQ(popText(), c.told);
        EXPECT_TRUE(sent().empty());
        EXPECT_NE(scene->getChildByTag(PANEL_TAG_TAB), nullptr) << "the menu stays open";
        controller->clear();
    }
}

}  // namespace
