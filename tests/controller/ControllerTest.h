#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "panels/PopMessageLayer.h"
#include "support/TableSetUp.h"
#include "tests/support/RecordingEvents.h"
#include "tests/support/SentRequest.h"
#include "tests/support/ServerMessages.h"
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
    void preOperate(int kind, unsigned long amount) override {
        viewCalls().push_back("table.preOperate " + std::to_string(kind) + " " + std::to_string(amount));
    }
    void onAudioStart(UserId userId, const std::string& info) override {
        viewCalls().push_back("table.onAudioStart " + std::to_string(userId) + " " + info);
    }
    void onAudioEnd(UserId userId) override {
        viewCalls().push_back("table.onAudioEnd " + std::to_string(userId));
    }
    void onHeadImage(UserId userId, const std::string& path) override {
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
    // These two overrides put the recording layers in place of the real ones, while the rest of
    // the controller stays the product's own code.
    GameLayer* createGameLayer() override { return BaseLayer::create<RecordingGameLayer>(this); }
    OperaterCMDLayer* createActionBar() override { return BaseLayer::create<RecordingActionBar>(this); }
};

/// A host that keeps the packets sent and names its other calls.
class RecordingHost : public HostInterface {
public:
    // Packets as they were handed over, still encoded. SentRequest::decode takes them apart.
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::string> calls;
    int32_t language = 0;
    std::vector<FeeLevel> feeLevels;
    // Optional hook that runs after the load call has been recorded. It is tested before use
    // because calling an empty std::function throws.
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
    /// The sentences announced, and how often the accessible items changed; `listening` is what
    /// the host answers when asked whether it follows them.
    std::vector<std::string> sentences;
    int itemChanges = 0;
    bool listening = true;
    bool listensForAccessibility() override { return listening; }
    void announceForAccessibility(const std::string& sentence) override { sentences.push_back(sentence); }
    void accessibleItemsChanged() override { ++itemChanges; }
    void tarvinResourceLoadSuccess() override {
        calls.push_back("tarvinResourceLoadSuccess");
        if (onLoaded) onLoaded();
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
        // The controller goes first, while the director, the host and the log writer are still in
        // place for whatever its release causes. It is null in a test that never built a table.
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
        // The same record serves as the list entry and as the local user's own. The other two
        // start with 800 and 600 chips, figures that later checks compare with.
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, localChips, PLAYER_SEATED, "me");
        deliver(ServerMessages::snapshot(ROOM, TABLE_STARTED, 0,
                                         {ServerMessages::player(2001, 1, 800, PLAYER_SEATED), local,
                                          ServerMessages::player(3001, 7, 600, PLAYER_SEATED)},
                                         9, local));
        forget();
    }

    /// Hands a message to the network manager's dispatch, as a decoded packet would arrive.
    void deliver(CPMessage message) { NetworkManager::shareInstance()->onMessage(&message); }

    // Clears what was recorded and nothing else: the controller, the model, the clock and the
    // answers set on the host stay as they are.
    void forget() {
        host.sent.clear();
        host.calls.clear();
        host.headRequests.clear();
        host.voiceSwitches.clear();
        viewCalls().clear();
        audio()->clearRecords();
        log.clear();
    }

    // Decodes all packets anew on each call, in the order sent, so index 1 is the second request
    // since the last `forget`.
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
        // Other audio events are recorded too and are filtered out here.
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

    // Null both when no child has the tag and when the child is of another type.
    PopMessageLayer* pop() const { return dynamic_cast<PopMessageLayer*>(scene->getChildByTag(20)); }
    // An absent notice reads as an empty string, so use `pop` to tell whether one is there.
    std::string popText() const { return pop() ? pop()->getText() : std::string(); }

    void run(float seconds, float dt = 0.05f) {
        // The half step absorbs float rounding in the running sum. For 2 seconds at 0.05 the last
        // step starts near 1.95, as 1.975 < 2, and at about 2.0 the loop ends, so there are 40
        // steps whichever way the sum has drifted.
        for (float t = 0; t + dt / 2 < seconds; t += dt) director()->stepFrame(dt);
    }

    RecordingHost host;
    std::vector<std::string> log;
    engine::Scene* scene = nullptr;
    // Owned by the fixture from buildTable on, and null until then.
    TestController* controller = nullptr;
};
