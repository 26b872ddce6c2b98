// One frame of the real table in the middle of a hand, beside an empty scene's frame, both on the
// software renderer at 750 x 1334: the controller with its table layer and action bar, nine
// seated players with round heads, chips and bets, the local player's hole cards, three community
// cards, the pot and the countdown ring of the player to act.

#include <benchmark/benchmark.h>

#include <string>

#include "app/LoadingLayer.h"
#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/SdlBackend.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"

namespace {

constexpr uint32_t kLocalUser = 1;
constexpr uint32_t kRoom = 1;
constexpr float kFrame = 1.0f / 60;

engine::Director* director() {
    return engine::Director::getInstance();
}

void deliver(CPMessage message) {
    NetworkManager::shareInstance()->onMessage(&message);
}

// Who acts next and what a call costs.
PDATA_ACTION turn(uint32_t next, uint32_t callAmount) {
    PDATA_ACTION action;
    action.nextUserId = next;
    action.thinkTime = 600;  // the ring keeps turning however long the measurement runs
    action.callAmount = callAmount;
    action.canCheck = callAmount == 0;
    action.canCall = callAmount != 0;
    return action;
}

// A started table of nine seated players, the local one at seat 0, then a deal, every player
// calling the big blind and the flop, with the second player to act.
void playIntoTheFlop() {
    CPMessage snapshot;
    snapshot.cmdHeader.type = PCMD_ENTER_ROOM;
    snapshot.room.roomId = kRoom;
    setWireString(snapshot.room.roomName, "Bench table");
    snapshot.room.smallBlind = 10;
    snapshot.room.bigBlind = 20;
    snapshot.room.minBuyIn = 400;
    snapshot.room.maxBuyIn = 4000;
    snapshot.room.tableState = TABLE_STARTED;
    snapshot.room.playerCount = 9;
    for (uint8_t seat = 0; seat < 9; ++seat) {
        PDATA_PLAYER& player = snapshot.room.players[seat];
        player.userId = kLocalUser + seat;
        setWireString(player.nickName, ("Player " + std::to_string(seat + 1)).c_str());
        player.seat = seat;
        player.chips = 2000;
        player.wealth = 10000;
        player.status = PLAYER_SEATED;
    }
    snapshot.player = snapshot.room.players[0];
    deliver(snapshot);

    CPMessage deal;
    deal.cmdHeader.type = PCMD_GAME_START;
    deal.deal.holeCards[0] = 0x01;
    deal.deal.holeCards[1] = 0x1D;
    deal.deal.dealerSeat = 0;
    deal.deal.smallBlindSeat = 1;
    deal.deal.smallBlind = 10;
    deal.deal.smallBlindChips = 1990;
    deal.deal.bigBlindSeat = 2;
    deal.deal.bigBlind = 20;
    deal.deal.bigBlindChips = 1980;
    deal.deal.action = turn(kLocalUser + 3, 20);
    deliver(deal);
    for (float t = 0; t < 3; t += kFrame) director()->stepFrame(kFrame);

    for (uint32_t seat = 3; seat < 10; ++seat) {
        CPMessage call;
        call.cmdHeader.type = PCMD_CALL;
        call.action = turn(kLocalUser + (seat + 1) % 9, 20);
        call.action.lastOperate.userId = kLocalUser + seat % 9;
        call.action.lastOperate.operation = 2;
        call.action.lastOperate.chips = 1980;
        call.action.lastOperate.roundBet = 20;
        call.pot.total = 20 * (seat - 1);
        deliver(call);
        director()->stepFrame(kFrame);
    }

    CPMessage flop;
    flop.cmdHeader.type = PCMD_FLOP;
    flop.board.cards[0] = 0x21;
    flop.board.cards[1] = 0x3C;
    flop.board.cards[2] = 0x05;
    flop.board.action = turn(kLocalUser + 1, 0);
    flop.pot.total = 180;
    deliver(flop);
    for (float t = 0; t < 3; t += kFrame) director()->stepFrame(kFrame);
}

struct Screen {
    engine::SdlBackend backend{
        engine::SdlBackend::Config{engine::SdlBackend::Mode::OFFSCREEN, 750, 1334, "bench"}};

    Screen() {
        LogSink::setWriter([](const char*, const std::string&) {});
        director()->reset();
        director()->setBackend(&backend);
        director()->getView()->setFrameSize(engine::Size(750, 1334));
        director()->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIXED_WIDTH);
        engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
    }
    ~Screen() {
        director()->reset();
        director()->setBackend(nullptr);
    }
};

// Steps one frame and draws it even when nothing changed, as when something on it moves.
void drawnFrame() {
    director()->requestRedraw();
    director()->stepFrame(kFrame);
}

void BM_EmptyFrame(benchmark::State& state) {
    Screen screen;
    director()->runWithScene(engine::Scene::create());
    director()->stepFrame(kFrame);
    for (auto _ : state) drawnFrame();
}

void BM_TableMidHandFrame(benchmark::State& state) {
    Screen screen;
    static HostInterface host;  // answers nothing: no socket, no head pictures
    HostInterface::setCurrent(&host);
    for (const std::string& sheet : LoadingLayer::sheetNamesFor(0))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    auto* controller = new GameController();
    controller->BaseController::initWithScene(scene);
    auto* local = new Player();
    local->userId = kLocalUser;
    controller->setPlayer(local);
    local->release();
    controller->setRoomID(kRoom);
    controller->initGameLayer();
    playIntoTheFlop();
    for (auto _ : state) drawnFrame();
    controller->release();
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableMidHandFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
