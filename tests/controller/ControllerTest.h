#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "lang/LanguageManager.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"
#include "net/PacketCodec.h"
#include "panels/PopMessageLayer.h"
#include "support/TableSetUp.h"
#include "tests/support/RecordingEvents.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/GameLayer.h"

/// Every call the table layer and the action bar get, in order, as "table.onCheck" or "bar.onCheck".
inline std::vector<std::string>& viewCalls() {
    static std::vector<std::string> calls;
    return calls;
}

/// A table layer that records its calls.
class RecordingGameLayer : public RecordingEvents<GameLayer> {
public:
    RecordingGameLayer() = default;
    void clear() override { viewCalls().push_back("table.clear"); }
    void redistributeSeat(int seat) override {
        viewCalls().push_back("table.redistributeSeat " + std::to_string(seat));
    }
    void startSeatRedistributeAnimation(int seat, bool animated) override {
        viewCalls().push_back("table.startSeatRedistributeAnimation " + std::to_string(seat) + " " +
                              std::to_string(animated));
    }
    void startTableCountDown() override { viewCalls().push_back("table.startTableCountDown"); }
    void preOperate(int kind, unsigned long amount, const PDATA_ACTION&) override {
        viewCalls().push_back("table.preOperate " + std::to_string(kind) + " " + std::to_string(amount));
    }
    void onAudioStart(unsigned long userId, const std::string& info) override {
        viewCalls().push_back("table.onAudioStart " + std::to_string(userId) + " " + info);
    }
    void onAudioEnd(unsigned long userId) override {
        viewCalls().push_back("table.onAudioEnd " + std::to_string(userId));
    }
    void onHeadImage(unsigned long userId, const std::string& path) override {
        viewCalls().push_back("table.onHeadImage " + std::to_string(userId) + " " + path);
    }

protected:
    bool heard(const std::string& handler, CPMessage*) override {
        viewCalls().push_back("table." + handler);
        return false;
    }
};

/// An action bar that records its calls.
class RecordingActionBar : public RecordingEvents<OperaterCMDLayer> {
public:
    RecordingActionBar() = default;
    void setEnable(bool enable) override { viewCalls().push_back("bar.setEnable " + std::to_string(enable)); }
    void clear() override { viewCalls().push_back("bar.clear"); }

protected:
    bool heard(const std::string& handler, CPMessage*) override {
        viewCalls().push_back("bar." + handler);
        return false;
    }
};

/// The controller with the recording views.
class TestController : public GameController {
protected:
    GameLayer* createGameLayer() override { return BaseLayer::create<RecordingGameLayer>(this); }
    OperaterCMDLayer* createActionBar() override { return BaseLayer::create<RecordingActionBar>(this); }
};

/// A host that keeps the packets sent and names its other calls.
class RecordingHost : public HostInterface {
public:
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::string> calls;
    int32_t language = 0;
    std::vector<FeeLevel> feeLevels;
    std::function<void()> onLoaded;

    void socketConnect() override { calls.push_back("socketConnect"); }
    void socketDisconnect() override { calls.push_back("socketDisconnect"); }
    void socketSendMsg(const uint8_t* data, size_t length) override {
        sent.emplace_back(data, data + length);
    }
    int32_t getLangType() override { return language; }
    std::vector<FeeLevel> getFeeLevel() override { return feeLevels; }
    void quitTable() override { calls.push_back("quitTable"); }
    void gameEnd(int32_t roomId) override { calls.push_back("gameEnd " + std::to_string(roomId)); }
    void buyChips() override { calls.push_back("buyChips"); }
    void addFriend(int32_t userId) override { calls.push_back("addFriend " + std::to_string(userId)); }
    void audioReplay(int32_t userId) override { calls.push_back("audioReplay " + std::to_string(userId)); }
    /// Head pictures asked for, and the sound settings the user switched to, apart from `calls`.
    std::vector<std::pair<int32_t, std::string>> headRequests;
    std::vector<bool> voiceSwitches;
    void getHeadImg(int32_t userId, const std::string& url) override {
        headRequests.emplace_back(userId, url);
    }
    void openVoice(bool on) override { voiceSwitches.push_back(on); }
    /// Whether a voice message of any user can be replayed.
    bool historyAudio = false;
    bool hasHistoryAudio(int32_t) override { return historyAudio; }
    void isFriend(int32_t userId) override { calls.push_back("isFriend " + std::to_string(userId)); }
    /// The hand histories handed over: the room id and the text.
    std::vector<std::pair<int32_t, std::string>> histories;
    void saveHandHistory(int32_t roomId, const std::string& text) override {
        histories.emplace_back(roomId, text);
    }
    void tarvinResourceLoadSuccess() override {
        calls.push_back("tarvinResourceLoadSuccess");
        if (onLoaded) onLoaded();
    }
};

/// A sent packet taken apart with the wire codec: the command record's type and the body bytes.
struct SentRequest {
    uint32_t type = 0;
    std::vector<uint8_t> body;

    /// The little-endian value of `size` bytes at `offset` of the body.
    uint64_t at(size_t offset, size_t size) const {
        uint64_t value = 0;
        for (size_t i = 0; i < size && offset + i < body.size(); ++i)
            value |= uint64_t(body[offset + i]) << (8 * i);
        return value;
    }

    static SentRequest decode(const std::vector<uint8_t>& packet) {
        PacketCodec codec;
        const std::span<const uint8_t> unpacked = codec.decode(packet.data(), packet.size());
        SentRequest request;
        if (unpacked.size() < PacketCodec::kHeadSize + 8) return request;
        std::memcpy(&request.type, unpacked.data() + PacketCodec::kHeadSize, 4);
        request.body.assign(unpacked.begin() + PacketCodec::kHeadSize + 8, unpacked.end());
        return request;
    }
};

/// Server messages built from the records, as the network manager would hand them over.
struct ServerMessages {
    static CPMessage ofType(uint32_t type) {
        CPMessage message;
        message.cmdHeader.type = type;
        return message;
    }

    static PDATA_PLAYER player(uint32_t userId, uint8_t seat, uint32_t chips, uint32_t status,
                               const char* name = "player") {
        PDATA_PLAYER record;
        record.userId = userId;
        setWireString(record.nickName, name);
        record.seat = seat;
        record.chips = chips;
        record.wealth = 5000;
        record.status = status;
        record.sex = 1;
        return record;
    }

    /// A room snapshot of `players` with `owner`, the local user's own record and a hand.
    static CPMessage snapshot(uint32_t roomId, uint8_t tableState, uint8_t gameState,
                              const std::vector<PDATA_PLAYER>& players, uint32_t ownerId,
                              const PDATA_PLAYER& local) {
        CPMessage message = ofType(PCMD_ENTER_ROOM);
        message.room.roomId = roomId;
        setWireString(message.room.roomName, "table");
        message.room.smallBlind = 10;
        message.room.bigBlind = 20;
        message.room.minBuyIn = 400;
        message.room.maxBuyIn = 4000;
        message.room.totalDuration = 3600;
        message.room.remainingTime = 1800;
        message.room.tableState = tableState;
        message.room.gameState = gameState;
        message.room.playerCount = static_cast<int32_t>(players.size());
        for (size_t i = 0; i < players.size() && i < 9; ++i) message.room.players[i] = players[i];
        message.room.owner = player(ownerId, 100, 0, 1, "owner");
        message.player = local;
        return message;
    }

    static CPMessage occupy(uint32_t type, uint32_t userId, uint8_t seat, uint8_t result) {
        CPMessage message = ofType(type);
        message.occupy.userId = userId;
        message.occupy.seat = seat;
        message.occupy.wealth = 3000;
        message.occupy.minBuyIn = 400;
        message.occupy.maxBuyIn = 4000;
        message.occupy.buyInSeconds = 30;
        setWireString(message.occupy.nickName, "occupier");
        message.occupy.result = result;
        return message;
    }

    static CPMessage leave(uint32_t type, uint32_t userId, uint32_t roomId) {
        CPMessage message = ofType(type);
        message.leave.userId = userId;
        message.leave.roomId = roomId;
        return message;
    }

    static PDATA_ACTION turn(uint32_t nextUserId, uint32_t callAmount = 0) {
        PDATA_ACTION action;
        action.nextUserId = nextUserId;
        action.thinkTime = 15;
        action.callAmount = callAmount;
        return action;
    }

    /// A betting event: `actor` did `operation`, leaving it `chips` and `roundBet`; `next` acts.
    static CPMessage bet(uint32_t type, uint32_t actor, uint8_t operation, uint32_t chips, uint32_t roundBet,
                         uint32_t next, uint32_t callAmount = 0) {
        CPMessage message = ofType(type);
        message.action = turn(next, callAmount);
        message.action.lastOperate.userId = actor;
        message.action.lastOperate.operation = operation;
        message.action.lastOperate.chips = chips;
        message.action.lastOperate.roundBet = roundBet;
        message.pot.total = 100;
        return message;
    }

    static CPMessage deal(uint8_t card0, uint8_t card1, uint32_t next) {
        CPMessage message = ofType(PCMD_GAME_START);
        message.deal.holeCards[0] = card0;
        message.deal.holeCards[1] = card1;
        message.deal.action = turn(next, 20);
        return message;
    }

    static CPMessage board(uint32_t type, std::vector<uint8_t> cards, uint32_t next) {
        CPMessage message = ofType(type);
        for (size_t i = 0; i < cards.size() && i < 3; ++i) message.board.cards[i] = cards[i];
        message.board.action = turn(next);
        return message;
    }

    struct Result {
        uint32_t userId;
        uint32_t won;
        uint32_t putIn;
    };
    static CPMessage gameEnd(std::vector<Result> results, std::vector<uint8_t> runOut) {
        CPMessage message = ofType(PCMD_GAME_END);
        message.gameResult.itemCount = static_cast<int8_t>(results.size());
        for (size_t i = 0; i < results.size() && i < 9; ++i) {
            message.gameResult.items[i].userId = results[i].userId;
            message.gameResult.items[i].won = results[i].won;
            message.gameResult.items[i].putIn = results[i].putIn;
        }
        message.gameResult.runOutCount = static_cast<int8_t>(runOut.size());
        for (size_t i = 0; i < runOut.size() && i < 5; ++i) message.gameResult.runOutCards[i] = runOut[i];
        return message;
    }
};

/// A running scene with a controller on recording views, a recording host, the development
/// cipher settings, recorded sounds and captured log lines. No language package is loaded, so
/// every text is its English fallback.
class ControllerTest : public ::testing::Test {
public:
    static constexpr uint32_t LOCAL = 1001;
    static constexpr uint32_t ROOM = 42;

protected:
    void SetUp() override {
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        CipherSettings::reload();
        HostInterface::setCurrent(&host);
        LogSink::setWriter([this](const char*, const std::string& line) { log.push_back(line); });
        engine::FileUtils::getInstance()->setSearchPaths({});
        LanguageManager::shareInstance()->loadLanguagePackage();
        TableSetUp::resetScreen();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        audio()->setRecording(true);
        audio()->clearRecords();
        viewCalls().clear();
    }

    void TearDown() override {
        if (controller) controller->release();
        director()->reset();
        audio()->setRecording(false);
        HostInterface::setCurrent(nullptr);
        LogSink::setWriter(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    /// Builds the table for the local user (id LOCAL) in room ROOM, without the sheet loading,
    /// and forgets what building it did. `made` (owned from here) replaces the recording
    /// controller.
    void buildTable(TestController* made = nullptr) {
        controller = made ? made : new TestController();
        TableSetUp::buildTable(controller, scene, LOCAL, "me", ROOM, true);
        forget();
    }

    /// Enters a started table with a hand not yet dealt: the local user at seat 4, two others.
    void enterSeated(uint32_t localChips = 1000) {
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, localChips, PLAYER_SEATED, "me");
        deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0,
                                         {ServerMessages::player(2001, 1, 800, PLAYER_SEATED), local,
                                          ServerMessages::player(3001, 7, 600, PLAYER_SEATED)},
                                         9, local));
        forget();
    }

    /// Hands a message to the network manager's dispatch, as a decoded packet would arrive.
    void deliver(CPMessage message) { NetworkManager::shareInstance()->onMessage(&message); }

    void forget() {
        host.sent.clear();
        host.calls.clear();
        host.headRequests.clear();
        host.voiceSwitches.clear();
        viewCalls().clear();
        audio()->clearRecords();
        log.clear();
    }

    std::vector<SentRequest> sent() const {
        std::vector<SentRequest> requests;
        for (const auto& packet : host.sent) requests.push_back(SentRequest::decode(packet));
        return requests;
    }
    std::vector<uint32_t> sentTypes() const {
        std::vector<uint32_t> types;
        for (const SentRequest& request : sent()) types.push_back(request.type);
        return types;
    }

    /// The sounds played, with the time they played at.
    std::vector<std::pair<double, std::string>> played() const {
        std::vector<std::pair<double, std::string>> sounds;
        for (const auto& record : audio()->getRecords())
            if (record.event == engine::AudioEngine::Event::PLAY)
                sounds.emplace_back(record.time, record.file);
        return sounds;
    }
    std::vector<std::string> playedFiles() const {
        std::vector<std::string> files;
        for (const auto& sound : played()) files.push_back(sound.second);
        return files;
    }

    PopMessageLayer* pop() const { return dynamic_cast<PopMessageLayer*>(scene->getChildByTag(20)); }
    std::string popText() const { return pop() ? pop()->getText() : std::string(); }

    void run(float seconds, float dt = 0.05f) {
        for (float t = 0; t + dt / 2 < seconds; t += dt) director()->stepFrame(dt);
    }

    RecordingHost host;
    std::vector<std::string> log;
    engine::Scene* scene = nullptr;
    TestController* controller = nullptr;
};
