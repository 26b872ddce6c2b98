// libFuzzer target for the whole table as a player sees it: a real controller with the real table
// layer, seats, action bar and panels on the headless backend, driven by a script of server
// messages, taps, commands and time steps taken from the input. Each input starts from a fresh
// table, so that a crash replays from its input alone.
//
// The script is a run of up to 40 steps, each starting with one byte: its low two bits pick the
// kind.
//   0 message: a type byte (1-27 after the modulo), a length byte (times 8), then that many
//     body bytes, read into a message record as the network manager reads a packet;
//   1 tap: x and y bytes, scaled to the screen, touched down and up;
//   2 command: a byte naming one of the table's commands (panels, seat taps, host answers);
//   3 time: the rest of the byte (modulo 16) times 0.2 s, stepped in 0.1 s frames.
// Every step is followed by one 1/30 s frame.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingLayer.h"
#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"
#include "engine/backend/SdlBackend.h"
#include "model/Player.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"
#include "net/PacketCodec.h"

namespace {

constexpr uint32_t kLocalUser = 1;
constexpr unsigned kRoom = 1;
constexpr float kFrame = 1.0f / 30;
// Steps read from one input: enough for a hand with its taps, few enough for quick runs.
constexpr int kMaxSteps = 40;
// Longer waits go in coarser frames: the actions end on time whatever the frame length.
constexpr float kWaitFrame = 0.1f;

engine::Director* director() {
    return engine::Director::getInstance();
}

// The sheets' frame lists and pictures, read once: the table layer empties the frame cache when it
// goes, so every table registers them again, from memory.
struct Sheet {
    engine::ValueMap frames;
    engine::Texture2D* texture;  // retained for the whole run
};

std::vector<Sheet>& sheets() {
    static auto* loaded = new std::vector<Sheet>();  // kept to the process's end
    return *loaded;
}

void loadSheets() {
    for (const std::string& name : LoadingLayer::sheetNamesFor(0)) {
        Sheet sheet{engine::FileUtils::getInstance()->getValueMapFromFile(name + ".plist"),
                    director()->getTextureCache()->addImage(name + ".png")};
        if (sheet.frames.empty() || !sheet.texture) std::abort();
        sheet.texture->retain();
        sheets().push_back(std::move(sheet));
    }
}

void registerSheets() {
    for (const Sheet& sheet : sheets())
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(sheet.frames, sheet.texture);
}

void run(float seconds) {
    for (float t = 0; t < seconds; t += kWaitFrame) director()->stepFrame(kWaitFrame);
}

// Reads the script's bytes; past the end everything reads as zero.
struct Script {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
};

void deliver(Script& script) {
    const uint32_t type = script.byte() % PCMD_TYPE_MAX + 1;
    const size_t length = static_cast<size_t>(script.byte()) * 8;
    // The packet's head (zeros here), the command record, then the body.
    std::vector<char> work(PacketCodec::kHeadSize + sizeof(PCMD_HEADER) + length, 0);
    std::memcpy(work.data() + PacketCodec::kHeadSize, &type, sizeof type);
    for (size_t i = 0; i < length; ++i)
        work[PacketCodec::kHeadSize + sizeof(PCMD_HEADER) + i] = static_cast<char>(script.byte());
    NetworkManager* network = NetworkManager::shareInstance();
    const std::unique_ptr<CPMessage> message(
        network->convertToMessage(work.data(), static_cast<unsigned>(work.size())));
    network->onMessage(message.get());
}

void tap(Script& script) {
    const engine::Size size = director()->getVisibleSize();
    const engine::Vec2 at(size.width * script.byte() / 255, size.height * script.byte() / 255);
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::InputEvent::Type::TOUCH_BEGAN, 0, at);
    director()->stepFrame(kFrame);
    dispatcher->dispatchTouch(engine::InputEvent::Type::TOUCH_ENDED, 0, at);
}

void command(GameController* controller, Script& script) {
    const uint8_t which = script.byte();
    const uint8_t argument = script.byte();
    switch (which % 12) {
        case 0:
            controller->seatCallback(static_cast<char>(argument % 10));
            break;
        case 1:
            controller->unfoldActionBarCallback();
            break;
        case 2:
            controller->ownerActionCallback();
            break;
        case 3:
            controller->cardTypeActionCallback();
            break;
        case 4:
            controller->emotionCallback();
            break;
        case 5:
            controller->historyRecordCallback();
            break;
        case 6:
            controller->liveStateCallback();
            break;
        case 7:
            controller->addScoreActionCallback();
            break;
        case 8:
            controller->onHeadImage(argument, PT_RES_DIR "/game_desk_bg_6p.jpg");
            break;
        case 9:
            controller->onIsFriend(argument, argument & 1);
            break;
        case 10:
            controller->onAudioStart(argument, "speaker");
            break;
        default:
            controller->onAudioEnd(argument);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("POKERTABLE_CIPHER_SETTINGS") == nullptr)
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
    static HostInterface host;  // answers nothing, as a host without those services would
    HostInterface::setCurrent(&host);
    LogSink::setWriter([](const char*, const std::string&) {});
    static engine::SdlBackend backend(
        engine::SdlBackend::Config{engine::SdlBackend::Mode::HEADLESS, 750, 1334, "fuzz"});
    director()->setBackend(&backend);
    director()->getView()->setFrameSize(engine::Size(750, 1334));
    director()->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
    loadSheets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    director()->reset();
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->stepFrame(0);
    registerSheets();

    auto* controller = new GameController();
    controller->BaseController::initWithScene(scene);
    controller->setVoiceOn(true);
    auto* local = new Player();
    local->userId = kLocalUser;
    local->nickName = "me";
    controller->setPlayer(local);
    local->release();
    controller->setRoomID(kRoom);
    controller->initGameLayer();

    Script script{data, size};
    for (int steps = 0; steps < kMaxSteps && !script.done(); ++steps) {
        const uint8_t step = script.byte();
        switch (step & 3) {
            case 0:
                deliver(script);
                break;
            case 1:
                tap(script);
                break;
            case 2:
                command(controller, script);
                break;
            default:
                run(static_cast<float>((step >> 2) % 16) * 0.2f);
                break;
        }
        director()->stepFrame(kFrame);
    }
    run(1);

    controller->release();
    director()->reset();
    return 0;
}
