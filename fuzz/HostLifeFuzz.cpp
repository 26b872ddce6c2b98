// libFuzzer target for the library's life inside its host: each input is a script of host calls
// and frames in any order and count (launch, quit, background, foreground, connection reports
// asked for or not, packets from a small set of valid server messages and mutated ones, taps,
// host events, frames of various lengths) on the engine without a backend. Whatever the script
// did, the library must still answer afterwards: the host quits, launches a fresh table, and that
// table loads, shows, and sends exactly one enter-room request once connected. Each input starts
// from a fresh delegate and a closed connection, so that a finding replays from its input alone.
//
// The script is a run of up to 64 steps, each a byte whose value modulo 14 picks the call:
//   0 launch, 1 quitGame, 2 background, 3 foreground,
//   4 the host reports what changed on its socket, 5 and 6 the host's socket opens or closes on
//     its own, 7 a valid packet (a byte picks it, a byte gives its sequence number),
//   8 a mutated packet (a byte picks it, a byte counts the changes, two bytes for each: where
//     and what to mix in), 9 a tap (x and y bytes), 10 frames (a byte: how many, how long),
//   11 the host starts or stops reporting its socket at once, 12 the host starts or stops
//     launching the next table from inside its quitTable call, 13 a host event (voice, head
//     picture, friend answer).
// Before every frame the pictures asked for so far are read, so the run does not depend on the
// texture cache's thread.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "fuzz/ByteScript.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"
#include "net/PacketCodec.h"
#include "panels/PanelTag.h"
#include "tests/support/SocketModelHost.h"
#include "view/table/GameLayer.h"

namespace {

// The user and table of the seed snapshot.
constexpr int32_t kLocalUser = 1001;
constexpr uint32_t kRoom = 4242;
constexpr int kMaxSteps = 64;
constexpr float kFrameLengths[] = {0, 1.0f / 60, 0.1f, 1, 5};

engine::Director* director() {
    return engine::Director::getInstance();
}

SocketModelHost& host() {
    static auto* model = new SocketModelHost();  // kept to the process's end
    return *model;
}

std::vector<std::vector<uint8_t>>& packets() {
    static auto* known = new std::vector<std::vector<uint8_t>>();
    return *known;
}

// The wire tests' vectors: whole server packets made independently of our encoder. A fuzz
// corpus is no place to read them from, since minimising it renames and drops its files.
std::vector<uint8_t> readVector(const char* name) {
    const std::string path = std::string(PT_SOURCE_DIR "/tests/net/vectors/") + name;
    std::vector<uint8_t> packet = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (packet.size() < PacketCodec::kHeadSize) std::abort();
    return packet;
}

// A server packet of `type` with `body`, framed by the library's own codec.
template <typename Body>
std::vector<uint8_t> serverPacket(uint32_t type, const Body& body) {
    uint8_t plain[sizeof(PCMD_HEADER) + sizeof(Body)] = {};
    std::memcpy(plain, &type, sizeof type);
    std::memcpy(plain + sizeof(PCMD_HEADER), &body, sizeof body);
    PacketCodec codec;
    const std::span<const uint8_t> packet = codec.encode(plain, sizeof plain);
    if (packet.empty()) std::abort();
    return {packet.begin(), packet.end()};
}

// The generated resources with every PNG cut to its signature and header, which is all the
// engine reads without a backend: the sheets keep their frames and sizes, and a launch does not
// spend its time reading pictures. Answers the folder that holds "res".
std::string writeLightResources() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("pt_hostlife_" + std::to_string(::getpid()));
    const fs::path res = root / "res";
    fs::create_directories(res);
    static const fs::path made = root;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(made, ignored);
    });
    for (const fs::directory_entry& entry : fs::directory_iterator(PT_RES_DIR)) {
        const fs::path target = res / entry.path().filename();
        if (entry.path().extension() == ".png") {
            char header[24] = {};
            std::ifstream(entry.path(), std::ios::binary).read(header, sizeof header);
            std::ofstream(target, std::ios::binary).write(header, sizeof header);
        } else if (!fs::exists(target)) {
            fs::create_symlink(entry.path(), target);
        }
    }
    return root.string();
}

void loadPackets() {
    for (const char* name :
         {"room_snapshot.packet", "check_reply.packet", "game_end.packet", "live_status.packet"})
        packets().push_back(readVector(name));
    PDATA_LEAVE leave;
    leave.userId = kLocalUser;
    leave.roomId = kRoom;
    packets().push_back(serverPacket(PCMD_QUIT, leave));
    PDATA_TABLE_END tableEnd;
    tableEnd.roomId = kRoom;
    packets().push_back(serverPacket(PCMD_TABLE_END, tableEnd));
}

AppDelegate* app() {
    return AppDelegate::getInstance();
}

void launch() {
    engine::Application::getInstance()->launch();
}

void frame(float dt) {
    director()->getTextureCache()->waitForAsyncLoads();
    director()->stepFrame(dt);
}

void deliver(std::vector<uint8_t> packet, uint32_t sequence) {
    std::memcpy(packet.data() + 4, &sequence, sizeof sequence);  // the head's clear sequence word
    HostBridge::processMessagePacket(packet.data(), packet.size());
}

void deliverMutated(ByteScript& script) {
    std::vector<uint8_t> packet = packets()[script.byte() % packets().size()];
    const int changes = 1 + script.byte() % 4;
    for (int i = 0; i < changes; ++i) {
        const size_t at = script.byte() * packet.size() / 256;
        packet[at] ^= static_cast<uint8_t>(script.byte() | 1);
    }
    HostBridge::processMessagePacket(packet.data(), packet.size());
}

void tap(ByteScript& script) {
    const engine::Size size = director()->getVisibleSize();
    const engine::Vec2 at(size.width * script.byte() / 255, size.height * script.byte() / 255);
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::InputEvent::Type::TOUCH_BEGAN, 0, at);
    frame(1.0f / 30);
    dispatcher->dispatchTouch(engine::InputEvent::Type::TOUCH_ENDED, 0, at);
}

void hostEvent(ByteScript& script) {
    const uint8_t which = script.byte();
    const unsigned long user = which & 1 ? kLocalUser : 1002;
    switch (which % 4) {
        case 0:
            HostBridge::audioPlayStart(user, "hello");
            break;
        case 1:
            HostBridge::audioPlayEnd(user);
            break;
        case 2:
            HostBridge::onHeadImage(user, PT_RES_DIR "/game_desk_bg_6p.jpg");
            break;
        default:
            HostBridge::isFriendCallBack(user, which & 4);
            break;
    }
}

void step(ByteScript& script) {
    SocketModelHost& model = host();
    switch (script.byte() % 14) {
        case 0:
            launch();
            break;
        case 1:
            app()->quitGame();
            break;
        case 2:
            app()->applicationDidEnterBackground();
            break;
        case 3:
            app()->applicationWillEnterForeground();
            break;
        case 4:
            model.deliverReports();
            break;
        case 5:
            model.reportOnItsOwn(true);
            break;
        case 6:
            model.reportOnItsOwn(false);
            break;
        case 7: {
            const std::vector<uint8_t>& packet = packets()[script.byte() % packets().size()];
            deliver(packet, script.byte() % 16);
            break;
        }
        case 8:
            deliverMutated(script);
            break;
        case 9:
            tap(script);
            break;
        case 10: {
            const uint8_t how = script.byte();
            const int count = 1 + how % 8;
            const float dt = kFrameLengths[(how / 8) % std::size(kFrameLengths)];
            for (int i = 0; i < count; ++i) frame(dt);
            break;
        }
        case 11:
            model.connectsAtOnce = !model.connectsAtOnce;
            break;
        case 12:
            if (model.onQuitTable) {
                model.onQuitTable = nullptr;
            } else {
                model.onQuitTable = launch;
            }
            break;
        default:
            hostEvent(script);
            break;
    }
}

void check(bool holds) {
    if (!holds) std::abort();
}

// The host closes the table and opens a fresh one: it loads, shows and enters its room once.
void checkAFreshTableStillOpens() {
    SocketModelHost& model = host();
    model.onQuitTable = nullptr;
    app()->quitGame();
    model.clearRecords();
    launch();
    for (int i = 0; i < 10 && !(model.loaded && model.link == SocketModelHost::Link::OPEN); ++i) {
        frame(1.0f / 30);
        model.deliverReports();
    }
    frame(1.0f / 30);
    check(model.loaded == 1);
    check(model.sent(PCMD_ENTER_ROOM) == 1);
    check(model.link == SocketModelHost::Link::OPEN);
    GameScene* scene = app()->getScene();
    check(scene != nullptr && director()->getRunningScene() == scene);
    auto* controller = dynamic_cast<GameController*>(scene->getRootController());
    check(controller != nullptr && controller->getGameLayer() != nullptr);
    // The loading overlay covers it until the room's snapshot answers.
    deliver(packets()[0], 1);
    frame(1.0f / 30);
    check(scene->getChildByTag(PANEL_TAG_LOADING) == nullptr);
}

// A fresh process as far as the host can tell: no table, a closed connection, a new delegate.
void startFresh() {
    director()->reset();
    delete AppDelegate::getInstance();
    NetworkManager::shareInstance()->disconnect();
    host().reset();
    host().userId = kLocalUser;
    host().tableId = kRoom;
    HostBridge::attach(&host());
    HostBridge::tarvinInit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("POKERTABLE_CIPHER_SETTINGS") == nullptr)
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
    LogSink::setWriter([](const char*, const std::string&) {});
    // The launch adds "res" to the search path.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(writeLightResources());
    director()->getView()->setFrameSize(engine::Size(750, 1334));
    loadPackets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startFresh();
    ByteScript script{data, size};
    for (int steps = 0; steps < kMaxSteps && !script.done(); ++steps) step(script);
    checkAFreshTableStillOpens();
    return 0;
}
