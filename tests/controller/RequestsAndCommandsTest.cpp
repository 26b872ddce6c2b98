// The controller's requests (decoded from the packets the host got), its commands and its life.
#include <algorithm>
#include <bit>

#include "ControllerTest.h"
#include "bridge/HostBridge.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "panels/DialogLayer.h"
#include "panels/PanelTag.h"

namespace {

// A number expected in a request body, given by its place and width in bytes. An empty one stands
// in the command cases that send nothing and is not read there.
struct Field {
    size_t offset;
    size_t size;
    uint64_t value;
};

// One request and the whole body it should produce. `send` is run by the test's loop and not by
// expectBody, so it may be null when the request was sent some other way.
struct RequestCase {
    const char* name;
    std::function<void(GameController*)> send;
    uint32_t type;
    size_t bodySize;
    std::vector<Field> fields;  // every other body byte is zero
};

// These are 64 bits wide like Field::value, so they can stand in the braced field lists without a
// narrowing conversion.
constexpr uint64_t L = ControllerTest::LOCAL;
constexpr uint64_t R = ControllerTest::ROOM;
constexpr uint64_t SEAT = 6;

// Compares a body byte by byte: the listed fields by value and the rest against zero. For "occupy"
// the fields cover bytes 0 to 8, so bytes 9 to 11 must be 0, and a value written into padding or
// at a wrong offset fails the case.
void expectBody(const SentRequest& request, const RequestCase& c) {
    EXPECT_EQ(request.type, c.type) << c.name;
    // The size has to match before any byte is indexed. A failure here leaves this helper but not
    // the calling test, which goes on to its next case.
    ASSERT_EQ(request.body.size(), c.bodySize) << c.name;
    std::vector<bool> covered(request.body.size(), false);
    for (const Field& field : c.fields) {
        EXPECT_EQ(request.at(field.offset, field.size), field.value) << c.name << " at " << field.offset;
        // Fields in the table must lie inside `bodySize`, because these indexes are not checked.
        for (size_t i = 0; i < field.size; ++i) covered[field.offset + i] = true;
    }
    for (size_t i = 0; i < request.body.size(); ++i)
        if (!covered[i]) {
            EXPECT_EQ(request.body[i], 0) << c.name << " byte " << i;
        }
}

class RequestsTest : public ControllerTest {};

// Fixes the wire layout of the requests. In the types up to 15 the user comes first and the room
// after it, while from 17 on the room comes first, so a new case has to follow the order of its
// own type.
TEST_F(RequestsTest, EachRequestCarriesItsExactBody) {
    buildTable();
    // The seat is set on the player alone, without placing the player on the desk. Most requests
    // take the seat from the player, but the live status sends 100 until the player is on the
    // desk.
    controller->getPlayer()->seat = static_cast<int8_t>(SEAT);
    // Doubles travel as their 8 raw bytes, so they are compared as bit patterns.
    const uint64_t half = std::bit_cast<uint64_t>(0.5), four = std::bit_cast<uint64_t>(4.0);
    // The cases share one controller and run in this order. The last one puts the player on the
    // desk, so "liveStatus off the desk" has to stay before it.
    const std::vector<RequestCase> cases = {
        {"enterRoom", [](GameController* c) { c->enterRoomRequest(); }, 1, 40, {{0, 4, L}, {36, 4, R}}},
        {"occupy", [](GameController* c) { c->occupyRequest(3); }, 2, 12, {{0, 4, L}, {4, 4, R}, {8, 1, 3}}},
        {"cancelOccupy",
         [](GameController* c) { c->cancelOccupyRequest(4); },
         3,
         12,
         {{0, 4, L}, {4, 4, R}, {8, 1, 4}}},
        {"sitDown",
         [](GameController* c) { c->sitDownRequest(5, 2000); },
         4,
         16,
         {{0, 4, L}, {4, 4, R}, {8, 4, 2000}, {12, 1, 5}}},
        {"standUp",
         [](GameController* c) { c->standUpRequest(); },
         5,
         16,
         {{0, 4, L}, {4, 4, R}, {12, 1, SEAT}}},
        {"quitRoom",
         [](GameController* c) { c->quitRoomRequest(); },
         6,
         16,
         {{0, 4, L}, {4, 4, R}, {12, 1, SEAT}}},
        {"startTable", [](GameController* c) { c->startTableRequest(); }, 7, 8, {{0, 4, L}, {4, 4, R}}},
        {"check",
         [](GameController* c) { c->checkRequest(); },
         12,
         16,
         {{0, 4, L}, {4, 4, R}, {12, 1, SEAT}}},
        {"call",
         [](GameController* c) { c->callRequest(40); },
         13,
         16,
         {{0, 4, L}, {4, 4, R}, {8, 4, 40}, {12, 1, SEAT}}},
        {"raise",
         [](GameController* c) { c->raiseRequest(120); },
         14,
         16,
         {{0, 4, L}, {4, 4, R}, {8, 4, 120}, {12, 1, SEAT}}},
        {"fold", [](GameController* c) { c->foldRequest(); }, 15, 16, {{0, 4, L}, {4, 4, R}, {12, 1, SEAT}}},
        {"emotion",
         [](GameController* c) { c->sendEmotionRequest(9); },
         17,
         16,
         {{0, 4, R}, {4, 4, L}, {8, 1, SEAT}, {12, 4, 9}}},
        {"property",
         [](GameController* c) { c->sendPropertyRequest(L, 77, 2, 5); },
         18,
         32,
         {{0, 4, R}, {4, 4, L}, {8, 4, 77}, {12, 1, SEAT}, {13, 1, 2}, {16, 4, 5}}},
        {"delay", [](GameController* c) { c->delayRequest(); }, 19, 20, {{0, 4, R}, {4, 4, L}, {8, 1, SEAT}}},
        {"preRecord", [](GameController* c) { c->preRecordRequest(); }, 20, 16, {{0, 4, R}, {4, 4, L}}},
        {"collect",
         [](GameController* c) { c->preRecordCollectRequest(99); },
         21,
         16,
         {{0, 4, R}, {4, 4, L}, {8, 4, 99}}},
        {"liveStatus off the desk",
         [](GameController* c) { c->liveStatusRequest(); },
         22,
         12,
         {{0, 4, R}, {4, 4, L}, {8, 1, 100}}},
        {"showCards",
         [](GameController* c) { c->showCardsRequest(1, true); },
         24,
         12,
         {{0, 4, R}, {4, 4, L}, {8, 1, SEAT}, {9, 1, 1}, {10, 1, 1}}},
        {"resetGameStatus",
         [](GameController* c) { c->resetGameStatusRequest(2); },
         26,
         12,
         {{0, 4, R}, {4, 4, L}, {8, 1, 2}}},
        {"bringIn",
         [](GameController* c) { c->updateBringInTimesRequest(0.5, 4.0); },
         27,
         32,
         {{0, 4, R}, {4, 4, L}, {8, 8, half}, {16, 8, four}}},
        {"liveStatus on the desk",
         [](GameController* c) {
             c->getDesk()->addPlayer(c->getPlayer());
             c->liveStatusRequest();
         },
         22,
         12,
         {{0, 4, R}, {4, 4, L}, {8, 1, SEAT}}},
    };
    for (const RequestCase& c : cases) {
        // Dropping the earlier requests makes the count of 1 below mean this case alone.
        host.sent.clear();
        c.send(controller);
        // Stops the test if nothing was sent, since the next line reads the first request.
        ASSERT_EQ(host.sent.size(), 1u) << c.name;
        expectBody(sent()[0], c);
    }
}

// A controller fresh from its constructor has neither user nor room to name. The empty field list
// makes expectBody require all 40 bytes to be zero.
TEST_F(RequestsTest, AbsentUserAndRoomAreSentAsZero) {
    auto* bare = new GameController();
    bare->enterRoomRequest();
    // The request is already recorded by the host, so the checks below do not need the controller
    // any more.
    bare->release();
    ASSERT_EQ(host.sent.size(), 1u);
    expectBody(sent()[0], {"enterRoom", nullptr, 1, 40, {}});
}

class CommandsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        buildTable();
    }
};

// What a tap does depends on who sits there and on the local player's chips. An empty seat is
// reserved first when the player holds none, and taken at once when chips are left from before.
// Taps by a seated player and taps on a taken seat send nothing.
TEST_F(CommandsTest, TappingASeatReservesReturnsOrShowsThePlayer) {
    const struct {
        const char* name;
        uint32_t localChips;
        bool localSeated;
        int8_t tapped;
        std::vector<uint32_t> types;
        // The seat stands at byte 8 of an occupy request and at byte 12 of a sit-down request,
        // where the amount takes bytes 8 to 11.
        size_t seatOffset;
    } cases[] = {
        {"empty seat, no chips", 0, false, 2, {PCMD_OCCUPY}, 8},
        {"empty seat after standing up", 500, false, 2, {PCMD_SIT_DOWN}, 12},
        {"empty seat while seated", 500, true, 2, {}, 0},
        {"another player's seat", 0, false, 7, {}, 0},
        {"own seat", 500, true, 4, {}, 0},
    };
    for (const auto& c : cases) {
        // A new snapshot undoes what the previous case did to the desk and to the chips.
        enterSeated();
        Player* local = controller->getPlayer();
        // The controller keeps its player when the desk drops it, so `local` can still be given
        // chips on the next line.
        if (!c.localSeated) controller->getDesk()->deletePlayer(LOCAL);
        local->chips = c.localChips;
        // Clears what entering the table recorded, so that the tap's own requests remain.
        forget();
        controller->seatCallback(c.tapped);
        EXPECT_EQ(sentTypes(), c.types) << c.name;
        // Cases without a request have no first body to look at.
        if (c.types.empty()) continue;
        EXPECT_EQ(sent()[0].at(c.seatOffset, 1), uint64_t(c.tapped)) << c.name;
        // Returning to the table brings the chips already held: the amount is 0.
        if (c.types[0] == PCMD_SIT_DOWN) {
            EXPECT_EQ(sent()[0].at(8, 4), 0u) << c.name;
        }
    }
}

// A buy-in of 2000 with a wealth of 1500 gives the reserved seat back and offers the store. A
// buy-in equal to the wealth is still accepted, as the last part shows.
TEST_F(CommandsTest, BuyInAboveTheWealthCancelsAndOffersTheStore) {
    controller->getPlayer()->wealth = 1500;
    controller->sitDownCallback(3, 2000);
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_CANCEL_OCCUPY});
    EXPECT_EQ(sent()[0].at(8, 1), 3u);
    // Looks the dialog up anew on each use, because a click removes it from the scene and a kept
    // pointer would outlive it.
    auto dialog = [this] { return dynamic_cast<DialogLayer*>(scene->getChildByTag(DIALOG_TAG_TO_BUY)); };
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLocalZOrder(), 10);
    EXPECT_EQ(dialog()->getAutoDisappearSeconds(), 1);
    std::vector<std::string> texts;
    // The texts are gathered in the order of the frame's children, so the title has to be added
    // before the message.
    for (engine::Node* child : dialog()->getFrame()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"System Info",
                                               "Chip is not enough,please \n go to the store to buy"}));

    // The dialog reports its buttons to the controller: Cancel does nothing, OK goes to the store.
    dialog()->onCancelClick();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(host.calls.empty());
    // Cancel closed the first dialog, so the OK button needs a second refused buy-in to open
    // another.
    controller->sitDownCallback(3, 2000);
    dialog()->onOKClick();
    // The order counts: the store is opened first, then the connection is closed and the table
    // left.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"buyChips", "socketDisconnect", "quitTable"}));

    forget();
    // 1500 is not above the wealth of 1500, so the request goes out with the full amount.
    controller->sitDownCallback(3, 1500);
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_SIT_DOWN});
    EXPECT_EQ(sent()[0].at(8, 4), 1500u);
}

// An own action is sent, heard and shown within the same call, before any answer from the server
// is delivered.
TEST_F(CommandsTest, OwnActionsSendPlayAndShowAtOnce) {
    const struct {
        const char* name;
        std::function<void(GameController*)> act;
        uint32_t type;
        uint32_t amount;
        const char* sound;
        // The recorded view call holds the action and the amount. The actions are 1 check, 2 call,
        // 3 raise, 4 all-in, 5 fold and 6 bet, the same numbers that the bet messages carry.
        const char* shown;
    } cases[] = {
        {"check", [](GameController* c) { c->checkCallback(); }, PCMD_CHECK, 0, "audio/audio_check.wav",
         "table.preOperate 1 0"},
        {"call", [](GameController* c) { c->callCallback(40); }, PCMD_CALL, 40,
         "audio/audio_chipsToTable.wav", "table.preOperate 2 40"},
        {"fold", [](GameController* c) { c->foldCallback(); }, PCMD_FOLD, 0, "audio/audio_fold.wav",
         "table.preOperate 5 0"},
        {"bet", [](GameController* c) { c->raiseCallback(200, 0); }, PCMD_RAISE, 200,
         "audio/audio_chipsToTable.wav", "table.preOperate 6 200"},
        {"raise over a call", [](GameController* c) { c->raiseCallback(200, 50); }, PCMD_RAISE, 200,
         "audio/audio_chipsToTable.wav", "table.preOperate 3 200"},
        {"all-in with nothing to call", [](GameController* c) { c->raiseCallback(1000, 0); }, PCMD_RAISE,
         1000, "audio/audio_chipsToTable.wav", "table.preOperate 4 1000"},
        {"more than the chips", [](GameController* c) { c->raiseCallback(1200, 0); }, PCMD_RAISE, 1200,
         "audio/audio_chipsToTable.wav", "table.preOperate 4 1200"},
    };
    // The all-in cases depend on this number: 200 is an ordinary bet, while 1000 and 1200 reach or
    // pass the chips and are shown as action 4. The 1200 is sent and shown as given, not cut to
    // 1000.
    controller->getPlayer()->chips = 1000;
    for (const auto& c : cases) {
        forget();
        c.act(controller);
        ASSERT_EQ(sentTypes(), std::vector<uint32_t>{c.type}) << c.name;
        EXPECT_EQ(sent()[0].at(8, 4), c.amount) << c.name;
        EXPECT_EQ(playedFiles(), std::vector<std::string>{c.sound}) << c.name;
        EXPECT_EQ(viewCalls(), std::vector<std::string>{c.shown}) << c.name;
    }
    // A raise after chips went in this round is a raise, not a bet.
    controller->getPlayer()->roundBet = 20;
    forget();
    controller->raiseCallback(200, 0);
    EXPECT_EQ(viewCalls(), std::vector<std::string>{"table.preOperate 3 200"});
}

// Commands from the view that end in a request, or in none where the player has to be on the desk.
// Apart from the sound of showing a card they leave no trace in the view.
TEST_F(CommandsTest, ViewCommandsSendTheirRequests) {
    const struct {
        const char* name;
        bool onDesk;
        std::function<void(GameController*)> act;
        std::vector<uint32_t> types;
        // When a field spans two values, the lower byte comes first: for "show a card" the two
        // bytes at 9 are card 1 and flag 0, read together as 1.
        Field field;  // one telling field of the body
        std::vector<std::string> sounds;
    } cases[] = {
        {"stand up",
         true,
         [](GameController* c) { c->standActionCallback(); },
         {PCMD_STAND_UP},
         {12, 1, 4},
         {}},
        {"quit, once asked",
         false,
         [](GameController* c) {
             // Asking to quit sends nothing by itself. The request goes out when the dialog's OK
             // comes back with the quit tag, and the count of one request covers both steps.
             c->quitActionCallback();
             c->onClick(DIALOG_KEY_OK, DIALOG_TAG_QUIT);
         },
         {PCMD_QUIT},
         {12, 1, 100},
         {}},
        {"start",
         false,
         [](GameController* c) { c->startTablCallback(); },
         {PCMD_TABLE_START},
         {4, 4, R},
         {}},
        {"delay", true, [](GameController* c) { c->delayCallback(); }, {PCMD_DELAY}, {8, 1, 4}, {}},
        {"emotion", true, [](GameController* c) { c->selectEmotion(3); }, {PCMD_EMOTION}, {12, 4, 3}, {}},
        {"emotion off the desk", false, [](GameController* c) { c->selectEmotion(3); }, {}, {}, {}},
        {"item",
         true,
         [](GameController* c) { c->sendProperty(L, 2001, 1, 7); },
         {PCMD_PROPERTY},
         {16, 4, 7},
         {}},
        {"item off the desk", false, [](GameController* c) { c->sendProperty(L, 2001, 1, 7); }, {}, {}, {}},
        {"show a card",
         true,
         [](GameController* c) { c->showCardsCallback(1, false); },
         {PCMD_SHOW_CARDS},
         {9, 2, 1},
         {"audio/audio_pokerClick.mp3"}},
        {"previous hand",
         false,
         [](GameController* c) { c->historyRecordCallback(); },
         {PCMD_PRE_RECORD},
         {8, 4, 0},
         {}},
        {"keep the record",
         false,
         [](GameController* c) { c->preRcordCollectCallback(99); },
         {PCMD_COLLECT_RECORD},
         {8, 4, 99},
         {}},
        {"pause",
         false,
         [](GameController* c) { c->pauseGame(true); },
         {PCMD_RESET_GAME_STATUS},
         {8, 1, 2},
         {}},
        {"unpause",
         false,
         [](GameController* c) { c->pauseGame(false); },
         {PCMD_RESET_GAME_STATUS},
         {8, 1, 1},
         {}},
        {"resume",
         false,
         [](GameController* c) { c->resumeCallback(); },
         {PCMD_RESET_GAME_STATUS},
         {8, 1, 1},
         {}},
        {"buy-in bounds",
         false,
         [](GameController* c) { c->resetBringInTimes(1.0, 2.0); },
         {PCMD_UPDATE_BRING_IN_TIMES},
         {16, 8, std::bit_cast<uint64_t>(2.0)},
         {}},
        {"commands without effect", true, [](GameController* c) { c->operateTimeOut(0); }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        enterSeated();
        // Desk and seat have to agree: off the desk the player also loses the seat number. That is
        // why the quit case expects 100 at byte 12 and "stand up" expects 4.
        if (!c.onDesk) controller->getDesk()->deletePlayer(LOCAL);
        controller->getPlayer()->seat = c.onDesk ? 4 : Player::kNoSeat;
        forget();
        c.act(controller);
        // Compares the whole list, so a command that sends an extra request fails as well as one
        // that sends none.
        ASSERT_EQ(sentTypes(), c.types) << c.name;
        if (!c.types.empty()) {
            EXPECT_EQ(sent()[0].at(c.field.offset, c.field.size), c.field.value) << c.name;
        }
        EXPECT_EQ(playedFiles(), c.sounds) << c.name;
        // The table is left to change when the server answers, unlike with check, call, raise and
        // fold, which are shown at once.
        EXPECT_TRUE(viewCalls().empty()) << c.name;
    }
}

TEST_F(CommandsTest, OnlyTheOwnerOpensTheOwnerPanelAndPanelsWithATagOpenOnce) {
    // Counts the children with a tag instead of looking one up, because getChildByTag could not
    // tell one panel from two.
    const auto tagged = [this](int tag) {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) count += child->getTag() == tag;
        return count;
    };
    enterSeated();
    controller->ownerActionCallback();
    EXPECT_EQ(tagged(PANEL_TAG_ROOM_OWNER), 0);
    // The same callback did nothing a moment ago. Making the local user the room's owner is the
    // one change between the two results.
    controller->getRoom()->getOwner()->userId = LOCAL;
    controller->ownerActionCallback();
    // The second call finds the panel already open and must not stack another on top of it.
    controller->ownerActionCallback();
    EXPECT_EQ(tagged(PANEL_TAG_ROOM_OWNER), 1);
    controller->unfoldActionBarCallback();
    controller->unfoldActionBarCallback();
    EXPECT_EQ(tagged(PANEL_TAG_TAB), 1);
}

// The table state decides between a local message and a request. Once the table has ended the
// server is not asked, and the same call sends the live status request again when the state is
// back to started.
TEST_F(CommandsTest, LiveStateAfterTheTableEndedOnlyTellsSo) {
    controller->getRoom()->tableState = TABLE_ENDED;
    controller->liveStateCallback();
    EXPECT_TRUE(host.sent.empty());
    // popText and the checks below need a message on screen, so the test stops here without one.
    ASSERT_NE(pop(), nullptr);
    EXPECT_EQ(popText(), "Game is over");
    EXPECT_EQ(pop()->getLocalZOrder(), 4);
    EXPECT_EQ(pop()->getAutoDisappearSeconds(), 2);

    controller->getRoom()->tableState = TABLE_STARTED;
    controller->liveStateCallback();
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_LIVE_STATUS});
}

// Both conditions have to hold. A watcher with 300 is refused for the status, a player with
// exactly 400 because the minimum is not undercut, and 300 or 0 chips at the table open the panel.
TEST_F(CommandsTest, TopUpOpensTheBuyInPanelOnlyForASeatedPlayerBelowTheMinimumBuyIn) {
    controller->getRoom()->minBuyIn = 400;
    controller->getRoom()->maxBuyIn = 4000;
    const struct {
        int32_t status;
        uint32_t chips;
        bool opens;
    } cases[] = {{PLAYER_WATCHING, 300, false},
                 {PLAYER_PLAYING, 400, false},
                 {PLAYER_PLAYING, 300, true},
                 {PLAYER_SEATED, 0, true}};
    for (const auto& c : cases) {
        controller->getPlayer()->status = c.status;
        controller->getPlayer()->chips = c.chips;
        controller->addScoreActionCallback();
        // The buy-in panel is found by its tag, 10.
        EXPECT_EQ(scene->getChildByTag(10) != nullptr, c.opens) << c.status << " " << c.chips;
        // Removes the panel, so that the next case does not find the one opened here.
        controller->clear();
    }
}

// Each frame of one second takes 1 from the remaining time. The warning goes to the table once per
// tick as soon as less than 300 seconds are left.
TEST_F(CommandsTest, TableCountdownWarnsFromFiveMinutesAndStopsAtZero) {
    Room* room = controller->getRoom();
    // The half second keeps the time off the exact limit: the first tick leaves 300.5 and stays
    // silent, the second leaves 299.5 and warns.
    room->remainingTime = 301.5;
    controller->startTableCountDown();
    // viewCalls() is called twice here, so it has to return the same container both times for the
    // two iterators to form a range.
    auto warnings = [] {
        return std::count(viewCalls().begin(), viewCalls().end(), "table.startTableCountDown");
    };
    director()->stepFrame(1.0f);
    EXPECT_DOUBLE_EQ(room->remainingTime, 300.5);
    EXPECT_EQ(warnings(), 0);
    director()->stepFrame(1.0f);
    EXPECT_DOUBLE_EQ(room->remainingTime, 299.5);
    EXPECT_EQ(warnings(), 1);
    // Starts at 3 because two frames have already run. After 300 ticks 301.5 - 300 = 1.5 seconds
    // remain.
    for (int tick = 3; tick <= 300; ++tick) director()->stepFrame(1.0f);
    EXPECT_DOUBLE_EQ(room->remainingTime, 1.5);
    director()->stepFrame(1.0f);
    // Plain subtraction would leave 0.5. A rest below one second ends the countdown at 0 instead.
    EXPECT_DOUBLE_EQ(room->remainingTime, 0);
    // Ticks 2 to 301 warned, 300 in all, so the tick that reaches zero still counts.
    EXPECT_EQ(warnings(), 300);
    // A new time set after the end stays untouched, which shows that the countdown has stopped and
    // does not resume by itself.
    room->remainingTime = 50;
    director()->stepFrame(1.0f);
    EXPECT_DOUBLE_EQ(room->remainingTime, 50);
}

// The table stays covered from the moment its state may be stale until a snapshot has replaced it.
// A gap in the sequence takes the same path as a lost connection, but asks for the room at once.
TEST_F(CommandsTest, ADisconnectOrAGapCoversTheTableUntilTheSnapshot) {
    NetworkManager* network = NetworkManager::shareInstance();
    network->onDisconnect();
    network->onDisconnect();
    int overlays = 0;
    // Tag 18 is the cover. Two disconnects in a row must leave one, or the snapshot might uncover
    // the table only in part.
    for (engine::Node* child : scene->getChildren()) overlays += child->getTag() == 18;
    EXPECT_EQ(overlays, 1);
    // With the connection gone nothing is requested. Entering the room waits for onConnect.
    EXPECT_TRUE(host.sent.empty());
    // The connection alone leaves the stale table covered: the room's snapshot uncovers it.
    network->onConnect();
    EXPECT_NE(scene->getChildByTag(18), nullptr);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
    enterSeated();
    EXPECT_EQ(scene->getChildByTag(18), nullptr);
    // The connection is still up here, so the cover and the request to enter the room come from
    // the same call.
    controller->updateGameScene();
    EXPECT_NE(scene->getChildByTag(18), nullptr);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
}

// Two depths of cleaning: foldTopLayer closes the panels that lie over the table, and clear also
// takes away the rest of the tagged layers and resets the hand, the bar and the table.
TEST_F(CommandsTest, ClearRemovesOverlaysAndPanelsButKeepsTheEmotionPicker) {
    for (int tag : {0, 10, 11, 12, 14, 15, 16, 18, 19, 20}) scene->addChild(engine::Layer::create(), 5, tag);
    engine::Layer* picker = engine::Layer::create();
    // Added without a tag, as a layer that the removal by tag does not find.
    scene->addChild(picker, 5);
    controller->foldTopLayer();
    for (int tag : {11, 12, 14, 15, 16, 19}) EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
    // Folding leaves these four alone, among them the buy-in panel (10) and the cover over a stale
    // table (18).
    for (int tag : {0, 10, 18, 20}) EXPECT_NE(scene->getChildByTag(tag), nullptr) << tag;
    // Arms the box first, since otherwise the check that clear disarms it would pass without clear
    // doing anything.
    controller->checkAutoCallback(true);
    controller->clear();
    for (int tag : {0, 10, 18, 20}) EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(picker->getParent(), scene);
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CHECK));
    // The full list is compared, so folding and ticking the box must not have reached the view,
    // and the bar is cleared before the table.
    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"bar.clear", "table.clear"}));
}

TEST_F(CommandsTest, SoundsAreSilentWhenVoiceIsOffAndTheTableSoundsArePreloaded) {
    EXPECT_EQ(playedFiles(), std::vector<std::string>{});
    controller->playAudio("audio/audio_check.wav");
    EXPECT_EQ(playedFiles().size(), 1u);
    controller->setVoiceOn(false);
    // With the voice off the call returns 0 in place of a sound id and starts nothing, so the
    // count of played files stays at 1.
    EXPECT_EQ(controller->playAudio("audio/audio_check.wav"), 0u);
    EXPECT_EQ(playedFiles().size(), 1u);

    audio()->clearRecords();
    // The voice is still off here. Preloading does not depend on it, so the sounds are ready when
    // the player turns it back on.
    controller->preLoadAllAudiofile();
    std::vector<std::string> preloaded;
    // The records hold more than played sounds, so the list is emptied above to leave the
    // preloaded files alone in it.
    for (const auto& record : audio()->getRecords()) preloaded.push_back(record.file);
    EXPECT_EQ(preloaded,
              (std::vector<std::string>{
                  "audio/audio_pokerClick.mp3", "audio/audio_chipsToTable.wav", "audio/audio_chipsToPot.wav",
                  "audio/audio_allinWin.wav", "audio/audio_normalWin.wav", "audio/audio_check.wav",
                  "audio/audio_fold.wav", "audio/audio_yourTurn.wav", "audio/audio_timeout.wav"}));
}

// Covers both directions: events from the host arrive through the static HostBridge functions and
// end at the table layer, while commands of the controller end as calls to the host.
TEST_F(CommandsTest, HostEventsReachTheTableLayer) {
    HostBridge::audioPlayStart(7, "Ann");
    HostBridge::audioPlayEnd(7);
    HostBridge::onHeadImage(7, "/tmp/7.png");
    // The friend answer adds no entry to the view calls, so the list below has three entries for
    // four events.
    HostBridge::isFriendCallBack(7, true);
    EXPECT_EQ(viewCalls(), (std::vector<std::string>{"table.onAudioStart 7 Ann", "table.onAudioEnd 7",
                                                     "table.onHeadImage 7 /tmp/7.png"}));
    controller->addFriend(7);
    controller->replayCallback(7);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"addFriend 7", "audioReplay 7"}));
}

}  // namespace
