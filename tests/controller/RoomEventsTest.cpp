// Room snapshot, seat and table events: the model, the notices, the host calls and what the
// table layer and the action bar hear.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ControllerTest.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "panels/DialogLayer.h"

namespace {

using SM = ServerMessages;

// Each test starts from a table built by buildTable(), feeds the controller messages through
// deliver(), then compares the resulting model, the scene's notices and the logs of calls made to
// the views and the host. forget() restarts the view log, so a test calls it once its preparation
// is done and only the step under test gets compared.
class RoomEventsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        buildTable();
    }
    // Matches a whole log entry, so a call logged with arguments, such as "table.redistributeSeat
    // 4", is found only when the arguments are given too. The position in the log plays no part;
    // tests that care about order compare the full list.
    bool called(const std::string& name) const {
        return std::find(viewCalls().begin(), viewCalls().end(), name) != viewCalls().end();
    }
    // The desk and the room are separate registries: a user who stood up is gone from the desk but
    // can still be found with getRoom()->getUser(). Tests check both to tell leaving a seat from
    // leaving the room.
    bool onDesk(uint32_t userId) const { return controller->getDesk()->getPlayerByID(userId) != nullptr; }
    // An empty layer is enough here, because the tests only ask whether the child with tag 10 is
    // still in the scene after a message.
    void addReservationPanel() { scene->addChild(engine::Layer::create(), 5, 10); }
};

TEST_F(RoomEventsTest, SnapshotTellsTheLocalUserWhatToDo) {
    // `seated` drives both the local user's seat and status below: 4 and 3 when true, 100 and 1
    // when false. `seconds` is compared only when a notice is up, so the 0 in rows with an empty
    // notice is a filler.
    const struct {
        const char* name;
        uint8_t tableState;
        uint8_t gameState;
        bool seated;
        uint32_t owner;
        const char* notice;
        float seconds;
    } cases[] = {
        {"watcher before the start", 0, 0, false, 9, "Please choose a location to sit down", 100000},
        {"owner before the start", 0, 0, false, LOCAL, "", 0},
        {"seated before the start", 0, 0, true, 9, "Waiting for start", 100000},
        {"paused", 1, 2, true, 9, "Game is pause, please wait", 600},
        {"hand running", 1, 1, true, 9, "", 0},
    };
    // All rows run on the same controller without a reset, so each snapshot has to replace what
    // the previous row left, the notice included.
    for (const auto& c : cases) {
        const PDATA_PLAYER local = SM::player(LOCAL, c.seated ? 4 : 100, 1000, c.seated ? 3 : 1, "me");
        std::vector<PDATA_PLAYER> players = {SM::player(2001, 1, 800, 3)};
        // The local user's record always travels as the snapshot's last argument, but joins the
        // list of players only when seated.
        if (c.seated) players.push_back(local);
        // One stale notice (a lookup by tag finds one of several).
        if (!pop()) PopMessageLayer::showPopLayer("stale", 4, false, 1, false);
        // Clearing the log here keeps the preparation out of the comparison. The stale notice
        // gives the empty rows their meaning: in "owner before the start" a notice is up when the
        // snapshot arrives, so an empty text afterwards means the snapshot took it down.
        forget();
        deliver(SM::snapshot(ROOM, c.tableState, c.gameState, players, c.owner, local));
        EXPECT_EQ(popText(), c.notice) << c.name;
        if (pop()) {
            EXPECT_EQ(pop()->getAutoDisappearSeconds(), c.seconds) << c.name;
        }
        // Order matters: both views are cleared before anything is drawn, and the seats are turned
        // around the local user's seat 4 before the views are told that the room was entered. A
        // watcher has no seat to turn to, so that step is missing for him.
        std::vector<std::string> expected = {"bar.clear", "table.clear"};
        if (c.seated) expected.push_back("table.redistributeSeat 4");
        expected.insert(expected.end(), {"table.onEnterRoom", "bar.onEnterRoom"});
        EXPECT_EQ(viewCalls(), expected) << c.name;
        EXPECT_EQ(controller->getRoom()->gameState, c.gameState);
        EXPECT_TRUE(host.calls.empty()) << c.name;
    }
}

TEST_F(RoomEventsTest, SnapshotRebuildsTheModel) {
    const PDATA_PLAYER local = SM::player(LOCAL, 4, 1000, 3, "me");
    CPMessage snapshot = SM::snapshot(ROOM, 1, 0, {SM::player(2001, 1, 800, 3, "ann"), local}, 2001, local);
    snapshot.room.feePercent = 5;
    snapshot.room.bringInTimesMin = 0.5f;
    // Sent as 7 and expected as 2 on the desk below, which shows that this field is not copied as
    // it comes. The rest of the test expects the values as sent.
    snapshot.room.players[0].sex = 7;
    snapshot.player.delayCount = 2;
    snapshot.player.minBuyIn = 300;
    deliver(snapshot);
    Room* room = controller->getRoom();
    EXPECT_EQ(room->roomId, ROOM);
    EXPECT_EQ(room->roomName, "table");
    EXPECT_EQ(room->feePercent, 5u);
    EXPECT_EQ(room->bigBlind, 20u);
    // Exact comparison works although the message was given a float, because 0.5 has an exact
    // binary form and widens to double unchanged.
    EXPECT_DOUBLE_EQ(room->bringInTimesMin, 0.5);
    EXPECT_DOUBLE_EQ(room->remainingTime, 1800);
    EXPECT_EQ(room->getOwner()->userId, 2001u);
    EXPECT_EQ(room->users().size(), 2u);
    ASSERT_TRUE(onDesk(2001));
    EXPECT_EQ(controller->getDesk()->getPlayerByID(2001)->nickName, "ann");
    EXPECT_EQ(controller->getDesk()->getPlayerByID(2001)->sex, 2);
    // Compares pointers, not contents: the room's entry for the local user and the controller's
    // own player must be one object, or a change made through one would be missed through the
    // other.
    EXPECT_EQ(room->getUser(LOCAL), controller->getPlayer());
    EXPECT_EQ(controller->getPlayer()->delayCount, 2u);
    EXPECT_EQ(controller->getPlayer()->minBuyIn, 300u);
    EXPECT_FALSE(controller->isOwner());
    // A started table counts its time down.
    director()->stepFrame(1.0f);
    // One frame of one second takes the remaining time from 1800 to 1799.
    EXPECT_DOUBLE_EQ(room->remainingTime, 1799);
}

TEST_F(RoomEventsTest, SnapshotOfAnEndedTableClosesIt) {
    const PDATA_PLAYER local = SM::player(LOCAL, 100, 0, 1);
    // Table state 2 makes the controller treat the snapshot as the end of the table: the views get
    // the end calls instead of the enter calls.
    deliver(SM::snapshot(ROOM, 2, 0, {}, 9, local));
    EXPECT_FALSE(called("table.onEnterRoom"));
    EXPECT_FALSE(called("bar.onEnterRoom"));
    EXPECT_TRUE(called("table.onTableEnd"));
    EXPECT_TRUE(called("bar.onTableEnd"));
    // The socket is closed first, then the end is reported, and quitting the table comes last.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socketDisconnect", "gameEnd 42", "quitTable"}));
    director()->stepFrame(1.0f);
    // The clock of an ended table stands still: a full second passes and the time remains 1800.
    EXPECT_DOUBLE_EQ(controller->getRoom()->remainingTime, 1800);
}

TEST_F(RoomEventsTest, SnapshotOfAHandGivesTheBoardAndOnlyASeatedUserItsCards) {
    // The watcher's pass comes first, while no hole cards have been stored yet. In the opposite
    // order his expected zeros would also depend on the snapshot wiping the cards of the seated
    // pass.
    for (bool seated : {false, true}) {
        const PDATA_PLAYER local = SM::player(LOCAL, seated ? 4 : 100, 1000, seated ? 4 : 1);
        std::vector<PDATA_PLAYER> players = {SM::player(2001, 1, 800, 4)};
        if (seated) players.push_back(local);
        CPMessage snapshot = SM::snapshot(ROOM, 1, 1, players, 9, local);
        const uint8_t board[5] = {0x11, 0x22, 0x33, 0, 0};
        std::copy(board, board + 5, snapshot.hand.board);
        // The hole cards are in the message in both passes. The zeros expected for the watcher
        // therefore show that the controller leaves them out, not that the server sent none.
        snapshot.hand.holeCards[0] = 0x1A;
        snapshot.hand.holeCards[1] = 0x2B;
        deliver(snapshot);
        EXPECT_TRUE(std::equal(board, board + 5, controller->getHand().board()));
        EXPECT_EQ(controller->getHand().holeCards()[0], seated ? 0x1A : 0) << seated;
        EXPECT_EQ(controller->getHand().holeCards()[1], seated ? 0x2B : 0) << seated;
    }
}

TEST_F(RoomEventsTest, SnapshotWhileReservingClosesThePanelAndKeepsTheReservation) {
    addReservationPanel();
    const PDATA_PLAYER local = SM::player(LOCAL, 3, 0, PLAYER_OCCUPYING);
    deliver(SM::snapshot(ROOM, 1, 0, {local}, 9, local));
    // Only the panel goes. The status must still be PLAYER_OCCUPYING afterwards, so closing the
    // panel must not cancel the reservation itself.
    EXPECT_EQ(scene->getChildByTag(10), nullptr);
    EXPECT_EQ(controller->getPlayer()->status, PLAYER_OCCUPYING);
}

TEST_F(RoomEventsTest, OccupyReplies) {
    // Result 1 reserves the seat, while 0, 2 and 3 refuse it, each with its own reaction for the
    // local user: a notice, a dialog, or another notice. Replies about another user never touch
    // the local user's panel, notice or dialog.
    const struct {
        const char* name;
        uint32_t userId;
        uint8_t result;
        // 0 marks a user the room must not know at all; the loop then expects getUser() to return
        // null instead of comparing a status.
        int32_t status;
        bool onDesk;
        const char* notice;
        bool dialog;
        bool panelLeft;
        std::vector<std::string> views;
    } cases[] = {
        {"reserved",
         LOCAL,
         1,
         PLAYER_OCCUPYING,
         true,
         "",
         false,
         true,
         {"table.startSeatRedistributeAnimation 5 1", "table.onOccupy"}},
        {"failed", LOCAL, 0, PLAYER_WATCHING, false, "Occupying error", false, false, {}},
        {"chips short", LOCAL, 2, PLAYER_WATCHING, false, "", true, false, {}},
        {"buy-in over",
         LOCAL,
         3,
         PLAYER_WATCHING,
         false,
         "Accumulated Buy-In chips is over",
         false,
         false,
         {}},
        {"other reserved", 2001, 1, PLAYER_OCCUPYING, true, "", false, true, {"table.onOccupy"}},
        // Another user's refusal changes nothing: the user stays unknown and off the desk.
        {"other failed", 2001, 0, 0, false, "", false, true, {}},
        {"other chips short", 2001, 2, 0, false, "", false, true, {}},
        {"other buy-in over", 2001, 3, 0, false, "", false, true, {}},
    };
    for (const auto& c : cases) {
        const PDATA_PLAYER local = SM::player(LOCAL, 100, 0, PLAYER_WATCHING);
        // Starts each row from an empty desk. Without it the seat taken in "reserved" would still
        // be held when "failed" expects the local user off the desk, and the dialog of "chips
        // short" could still be found in "buy-in over".
        deliver(SM::snapshot(ROOM, 1, 0, {}, 9, local));
        // Added after the snapshot, since a snapshot can close the panel by itself and would hide
        // what the reply does.
        addReservationPanel();
        forget();
        deliver(SM::occupy(PCMD_OCCUPY, c.userId, 5, c.result));
        Player* player = controller->getRoom()->getUser(c.userId);
        EXPECT_EQ(onDesk(c.userId), c.onDesk) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(player, nullptr) << c.name;
        } else {
            ASSERT_NE(player, nullptr) << c.name;
            EXPECT_EQ(player->status, c.status) << c.name;
            // The reply names seat 5 even when it refuses, so a refused user must keep kNoSeat and
            // not pick up the number from the message.
            EXPECT_EQ(player->seat, c.onDesk ? 5 : Player::kNoSeat) << c.name;
        }
        EXPECT_EQ(popText(), c.notice) << c.name;
        EXPECT_EQ(scene->getChildByTag(0) != nullptr, c.dialog) << c.name;
        EXPECT_EQ(scene->getChildByTag(10) != nullptr, c.panelLeft) << c.name;
        EXPECT_EQ(viewCalls(), c.views) << c.name;
    }
}

TEST_F(RoomEventsTest, CancelledReservationEmptiesTheSeat) {
    enterSeated();
    deliver(SM::occupy(PCMD_OCCUPY, 5001, 2, 1));
    addReservationPanel();
    // Arms the automatic call, so that the check below can show that another user's cancelled
    // reservation disarms it.
    controller->callAutoCallback(true);
    forget();
    deliver(SM::occupy(PCMD_CANCEL_OCCUPY, 5001, 2, 0));
    EXPECT_FALSE(onDesk(5001));
    EXPECT_EQ(controller->getRoom()->getUser(5001)->status, PLAYER_WATCHING);
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CALL));
    // The panel belongs to the local user's reservation: cancelling that of 5001 leaves it open,
    // and only the local user's own cancel further down removes it.
    EXPECT_NE(scene->getChildByTag(10), nullptr);
    EXPECT_EQ(viewCalls(), std::vector<std::string>{"table.onCancelOccupy"});

    deliver(SM::occupy(PCMD_CANCEL_OCCUPY, LOCAL, 4, 0));
    EXPECT_FALSE(onDesk(LOCAL));
    EXPECT_EQ(controller->getPlayer()->status, PLAYER_WATCHING);
    EXPECT_EQ(scene->getChildByTag(10), nullptr);
}

TEST_F(RoomEventsTest, SittingDownSeatsThePlayer) {
    const PDATA_PLAYER watcher = SM::player(LOCAL, 100, 0, PLAYER_WATCHING);
    deliver(SM::snapshot(ROOM, 0, 0, {}, 9, watcher));
    addReservationPanel();
    controller->foldAutoCallback(true);
    controller->getPlayer()->roundBet = 40;  // left from a hand the player was in before
    forget();
    CPMessage sit = SM::ofType(PCMD_SIT_DOWN);
    // The status in the message is deliberately not the expected one. PLAYER_PLAYING is sent here
    // and PLAYER_WATCHING for the second user, and both must end up as PLAYER_SEATED, so the
    // status follows from the event.
    sit.player = SM::player(LOCAL, 6, 2000, PLAYER_PLAYING, "me");
    sit.player.maxBuyIn = 8000;
    deliver(sit);
    Player* local = controller->getPlayer();
    EXPECT_EQ(local->status, PLAYER_SEATED);
    EXPECT_EQ(local->chips, 2000u);
    EXPECT_EQ(local->maxBuyIn, 8000u);
    EXPECT_EQ(local->roundBet, 0u);
    // The desk must hold the controller's own player object, not a second one for the same id.
    EXPECT_EQ(controller->getDesk()->getPlayerByID(LOCAL), local);
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::FOLD));
    EXPECT_EQ(popText(), "Waiting for start");
    EXPECT_EQ(scene->getChildByTag(10), nullptr);
    // The first number is the seat, 6. The second is 0 for sitting down, where the reservation
    // test expects 1.
    EXPECT_EQ(viewCalls(),
              (std::vector<std::string>{"table.startSeatRedistributeAnimation 6 0", "table.onSitDown"}));

    forget();
    // User 2001 was not in the snapshot, so this message alone has to bring him to the desk. The
    // seats are not turned, because that happens only for the local user's own seat.
    sit.player = SM::player(2001, 2, 900, PLAYER_WATCHING, "ann");
    deliver(sit);
    EXPECT_EQ(controller->getDesk()->getPlayerByID(2001)->status, PLAYER_SEATED);
    EXPECT_EQ(viewCalls(), std::vector<std::string>{"table.onSitDown"});
}

TEST_F(RoomEventsTest, StandingUpAndQuitting) {
    enterSeated();
    // Armed by the local user, yet it must be dropped when somebody else stands up.
    controller->checkAutoCallback(true);
    deliver(SM::leave(PCMD_STAND_UP, 2001, ROOM));
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CHECK));
    EXPECT_FALSE(onDesk(2001));
    // Standing up keeps the user in the room with a new status and no seat; only quitting, tested
    // next, removes the entry.
    EXPECT_EQ(controller->getRoom()->getUser(2001)->status, PLAYER_STOOD_UP);
    EXPECT_EQ(controller->getRoom()->getUser(2001)->seat, Player::kNoSeat);
    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"table.onStandUp", "bar.onStandUp"}));

    forget();
    // A quit that names another room must change nothing: 3001 stays known and no view is called.
    // The same message with the right room then removes him.
    deliver(SM::leave(PCMD_QUIT, 3001, ROOM + 1));
    EXPECT_NE(controller->getRoom()->getUser(3001), nullptr);
    EXPECT_TRUE(viewCalls().empty());
    deliver(SM::leave(PCMD_QUIT, 3001, ROOM));
    EXPECT_EQ(controller->getRoom()->getUser(3001), nullptr);
    EXPECT_FALSE(onDesk(3001));
    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"table.onQuit", "bar.onQuit"}));
    // Another user's departure must not reach the host, which would close the local user's
    // connection.
    EXPECT_TRUE(host.calls.empty());

    deliver(SM::leave(PCMD_QUIT, LOCAL, ROOM));
    // The local user's own quit closes the socket and leaves the table, without the "gameEnd" call
    // that the end of a table adds in between.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socketDisconnect", "quitTable"}));
}

TEST_F(RoomEventsTest, TableStartAndEnd) {
    const PDATA_PLAYER local = SM::player(LOCAL, 100, 0, PLAYER_WATCHING);
    deliver(SM::snapshot(ROOM, 0, 0, {}, 9, local));
    // Makes sure a notice is up before the start; otherwise the null check after it would pass
    // without the start having removed anything.
    ASSERT_FALSE(popText().empty());
    deliver(SM::ofType(PCMD_TABLE_START));
    EXPECT_EQ(pop(), nullptr);
    EXPECT_EQ(controller->getRoom()->tableState, TABLE_STARTED);
    director()->stepFrame(1.0f);
    EXPECT_DOUBLE_EQ(controller->getRoom()->remainingTime, 1799);

    forget();
    CPMessage end = SM::ofType(PCMD_TABLE_END);
    // With a foreign room id the table is still marked as ended, but neither the host nor the
    // views are called. Both follow only once the id matches, so the view log below holds a single
    // pair of entries for the two messages.
    end.tableEnd.roomId = ROOM + 1;
    deliver(end);
    EXPECT_EQ(controller->getRoom()->tableState, TABLE_ENDED);
    EXPECT_TRUE(host.calls.empty());
    end.tableEnd.roomId = ROOM;
    deliver(end);
    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"table.onTableEnd", "bar.onTableEnd"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socketDisconnect", "gameEnd 42", "quitTable"}));
    director()->stepFrame(1.0f);
    // The time ran from 1800 to 1799 while the table was started; after the end another second
    // leaves it at 1799.
    EXPECT_DOUBLE_EQ(controller->getRoom()->remainingTime, 1799);
}

TEST_F(RoomEventsTest, PauseShowsItsNoticeAndResumeRemovesIt) {
    enterSeated();
    CPMessage status = SM::ofType(PCMD_RESET_GAME_STATUS);
    // Game state 2 puts up the pause notice, and state 1 further down takes it away. The table
    // layer hears of both changes, hence two equal entries at the end.
    status.gameStatus.gameState = 2;
    deliver(status);
    EXPECT_EQ(popText(), "Game is pause, please wait");
    EXPECT_EQ(pop()->getAutoDisappearSeconds(), 600);
    EXPECT_EQ(controller->getRoom()->gameState, 2);
    EXPECT_EQ(controller->getRoom()->gameState, 2);
    status.gameStatus.gameState = 1;
    deliver(status);
    EXPECT_EQ(pop(), nullptr);
    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"table.onResetGameStatus", "table.onResetGameStatus"}));
}

TEST_F(RoomEventsTest, NoticesOfItemsAndCollectedRecords) {
    enterSeated();
    // An item thrown by `from`, with the server's `result` (1: not enough chips).
    auto property = [](uint32_t from, uint8_t result) {
        CPMessage m = SM::ofType(PCMD_PROPERTY);
        m.property.fromUserId = from;
        m.property.result = result;
        return m;
    };
    // `zOrder` counts only for rows with a notice. Refused items and delays expect their notice at
    // 4 and the record notices at 6, and a refusal must leave the views uncalled.
    const struct {
        const char* name;
        CPMessage message;
        const char* notice;
        int zOrder;
        std::vector<std::string> views;
    } cases[] = {
        {"item without chips", property(LOCAL, 1), "Chip is not enough", 4, {}},
        {"item of another without chips", property(2001, 1), "", 0, {}},
        {"item thrown", property(2001, 0), "", 0, {"table.onProperty"}},
        {"record kept", SM::ofType(PCMD_COLLECT_RECORD), "CollectSuccessTip", 6, {}},
        {"record not kept",
         [] {
             CPMessage m = SM::ofType(PCMD_COLLECT_RECORD);
             // The "record kept" row leaves `result` as ofType() made it and counts as success; 1
             // turns the same message into the failure notice.
             m.collect.result = 1;
             return m;
         }(),
         "Collect failure",
         6,
         {}},
        {"delay without chips",
         [] {
             CPMessage m = SM::ofType(PCMD_DELAY);
             m.delay.userId = LOCAL;
             m.delay.result = 1;
             return m;
         }(),
         "Chip is not enough",
         4,
         {}},
        {"delay bought", SM::ofType(PCMD_DELAY), "", 0, {"table.onDelay", "bar.onDelay"}},
    };
    for (const auto& c : cases) {
        // Removes the notice of the previous row, so an expected empty text means that this
        // message showed none.
        if (pop()) pop()->removeFromParent();
        forget();
        deliver(c.message);
        EXPECT_EQ(popText(), c.notice) << c.name;
        if (pop()) {
            EXPECT_EQ(pop()->getLocalZOrder(), c.zOrder) << c.name;
            EXPECT_EQ(pop()->getAutoDisappearSeconds(), 2) << c.name;
        }
        EXPECT_EQ(viewCalls(), c.views) << c.name;
    }
}

TEST_F(RoomEventsTest, NewBuyInBoundsGoToTheRoomOnly) {
    CPMessage bounds = SM::ofType(PCMD_UPDATE_BRING_IN_TIMES);
    // Filled by position: an empty first member, then the lower and upper times, then the lower
    // and upper buy-in. Inserting a member in the struct would shift these values.
    bounds.bringIn = {{}, 0.5, 3.0, 200, 6000};
    deliver(bounds);
    Room* room = controller->getRoom();
    EXPECT_DOUBLE_EQ(room->bringInTimesMin, 0.5);
    EXPECT_DOUBLE_EQ(room->bringInTimesMax, 3.0);
    EXPECT_EQ(room->minBuyIn, 200u);
    EXPECT_EQ(room->maxBuyIn, 6000u);
    // The new bounds are only stored; no view is told about them.
    EXPECT_TRUE(viewCalls().empty());
}

TEST_F(RoomEventsTest, NullMessagesAreIgnored) {
    using Handler = void (GameController::*)(CPMessage*);
    // The handlers share one signature, so a single pointer type covers them all. Each must return
    // before it reads the message, calls a view or calls the host. A new handler is covered only
    // when it is added to this list.
    for (Handler handler : {&GameController::onEnterRoom,
                            &GameController::onOccupy,
                            &GameController::onCancelOccupy,
                            &GameController::onSitDown,
                            &GameController::onStandUp,
                            &GameController::onQuit,
                            &GameController::onTableStart,
                            &GameController::onTableEnd,
                            &GameController::onResetGameStatus,
                            &GameController::onUpdateBringInTimes,
                            &GameController::onEmotion,
                            &GameController::onProperty,
                            &GameController::onPreRecord,
                            &GameController::onCollectRecord,
                            &GameController::onLiveStatus,
                            &GameController::onGameStart,
                            &GameController::onFlop,
                            &GameController::onTurn,
                            &GameController::onRiver,
                            &GameController::onCheck,
                            &GameController::onCall,
                            &GameController::onRaise,
                            &GameController::onFold,
                            &GameController::onDelay,
                            &GameController::onGameEnd})
        (controller->*handler)(nullptr);
    EXPECT_TRUE(viewCalls().empty());
    EXPECT_TRUE(host.calls.empty());
}

/// A language package in which every notice key reads "<key> text".
class TranslatedNoticesTest : public RoomEventsTest {
protected:
    // These are the only keys written to the test package, so a new notice with its own key needs
    // an entry here before its text can be expected below.
    static constexpr const char* KEYS[] = {"SelectSeatTip",     "WaitTableStartTip", "GamePauseTip",
                                           "OccupyFailTip",     "BuyInOverTip",      "LessChipsTip",
                                           "CollectSuccessTip", "CollectFailTip",    "TableEndTip",
                                           "ToBuyTitle",        "ToBuyContent"};

    void SetUp() override {
        // ctest runs the cases as parallel processes: each needs its own folder.
        dir = std::filesystem::temp_directory_path() / ("pt_notices_" + std::to_string(::getpid()));
        // The package goes into a LanguagePackage subfolder, while the search path set below names
        // its parent.
        std::filesystem::create_directories(dir / "LanguagePackage");
        std::ofstream package(dir / "LanguagePackage" / "LanguagePackage_English.plist");
        package << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        // Every text contains its own key, so a notice that looks up the wrong key shows up as a
        // wrong text.
        for (const char* key : KEYS) package << "<key>" << key << "</key><string>" << key << " text</string>";
        package << "</dict></plist>\n";
        package.close();
        RoomEventsTest::SetUp();
        // The path is set before loading, and the package was closed above so that its text is on
        // disk by the time it is read.
        engine::FileUtils::getInstance()->setSearchPaths({dir.string()});
        LanguageManager::shareInstance()->loadLanguagePackage();
    }
    // The file utilities and the language manager are shared objects that outlive the test.
    // Emptying the paths and loading again drops the translated texts, which would otherwise reach
    // later tests in the same process. The folder is deleted last, when nothing searches it any
    // more.
    void TearDown() override {
        RoomEventsTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths({});
        LanguageManager::shareInstance()->loadLanguagePackage();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

TEST_F(TranslatedNoticesTest, NoticesTakeTheirTextsByKey) {
    const PDATA_PLAYER watcher = SM::player(LOCAL, 100, 0, PLAYER_WATCHING);
    const PDATA_PLAYER seated = SM::player(LOCAL, 4, 1000, PLAYER_SEATED);
    // One helper serves the item, delay and record messages by setting the result for all three.
    // It takes the message by value and returns the changed copy.
    const auto withResult = [](CPMessage message, uint8_t result) {
        message.property.fromUserId = LOCAL;
        message.property.result = result;
        message.collect.result = result;
        message.delay.userId = LOCAL;
        message.delay.result = result;
        return message;
    };
    CPMessage pause = SM::ofType(PCMD_RESET_GAME_STATUS);
    pause.gameStatus.gameState = GAME_PAUSED;
    const struct {
        CPMessage message;
        const char* shown;
    } cases[] = {
        {SM::snapshot(ROOM, 0, 0, {}, 9, watcher), "SelectSeatTip text"},
        {SM::snapshot(ROOM, 0, 0, {seated}, 9, seated), "WaitTableStartTip text"},
        {pause, "GamePauseTip text"},
        {SM::occupy(PCMD_OCCUPY, LOCAL, 5, 0), "OccupyFailTip text"},
        {SM::occupy(PCMD_OCCUPY, LOCAL, 5, 3), "BuyInOverTip text"},
        {withResult(SM::ofType(PCMD_PROPERTY), 1), "LessChipsTip text"},
        {withResult(SM::ofType(PCMD_DELAY), 1), "LessChipsTip text"},
        {withResult(SM::ofType(PCMD_COLLECT_RECORD), 0), "CollectSuccessTip text"},
        {withResult(SM::ofType(PCMD_COLLECT_RECORD), 1), "CollectFailTip text"},
    };
    // Notices are not removed between rows, so each new one has to replace the one before it for
    // popText() to return its text.
    for (const auto& c : cases) {
        deliver(c.message);
        EXPECT_EQ(popText(), c.shown);
    }
    // The state is set directly, without an end message, so the text that follows comes from
    // liveStateCallback() finding the table ended.
    controller->getRoom()->tableState = TABLE_ENDED;
    controller->liveStateCallback();
    EXPECT_EQ(popText(), "TableEndTip text");

    // Result 2 opens a dialog instead of a notice, so its texts are read from the dialog's labels
    // and not through popText().
    deliver(SM::occupy(PCMD_OCCUPY, LOCAL, 5, 2));
    auto* dialog = dynamic_cast<DialogLayer*>(scene->getChildByTag(DIALOG_TAG_TO_BUY));
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> texts;
    // Children that are not labels fail the cast and are skipped. The texts keep the order of the
    // frame's children, so the title has to come before the content.
    for (engine::Node* child : dialog->getFrame()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"ToBuyTitle text", "ToBuyContent text"}));
}

}  // namespace
