// libFuzzer target for the whole table as a player sees it: a real controller with the real table
// layer, seats, action bar and panels on the headless backend, driven by a script of server
// messages, taps, commands and time steps taken from the input.
//
// The table is built once and reset after every input, so that an input costs milliseconds
// rather than the quarter of a second a new table takes: the clock runs a minute on (every delay
// and animation ends), then an empty room snapshot clears the table as after a reconnection. The
// reset table's scene graph (every node's type, tag, name, visibility, place, text and running
// actions) must equal that of a newly built table after the same reset; otherwise the table is
// built again. So every input starts from the same table, and a crash replays from its input
// alone.
//
// The script is a run of up to 40 steps, each starting with one byte: its low two bits pick the
// kind.
//   0 message: a type byte (1-27 after the modulo), a length byte (times 8), then that many
//     body bytes, read into a message record as the network manager reads a packet;
//   1 tap: x and y bytes, scaled to the screen, touched down and up;
//   2 command: a byte naming one of the table's commands (panels, seat taps, host answers, a
//     screen reader's press on an item and its steps of the raise slider);
//   3 time: the rest of the byte (modulo 16) times 0.2 s, stepped in frames of up to 0.5 s.
// Every step is followed by one 1/30 s frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/LoadingLayer.h"
#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"
#include "engine/backend/NullBackend.h"
#include "fuzz/ByteScript.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"
#include "net/PacketCodec.h"
#include "tests/support/TableSetUp.h"
#include "view/table/GameLayer.h"

namespace {

constexpr uint32_t kLocalUser = 1;
constexpr unsigned kRoom = 1;
constexpr float kFrame = 1.0f / 30;
// Steps read from one input: enough for a hand with its taps, few enough for quick runs.
constexpr int kMaxSteps = 40;
// Longer waits go in coarser frames: the actions end on time whatever the frame length.
constexpr float kWaitFrame = 0.5f;

engine::Director* director() {
    return engine::Director::getInstance();
}

// The pictures and the sheets' frame lists, read once: every reset empties the texture and frame
// caches, so every table gets them again from memory instead of decoding them again.
struct Sheet {
    engine::ValueMap frames;
    engine::Texture2D* texture;  // retained for the whole run
};

struct Picture {
    std::string name;
    engine::Texture2D* texture;  // retained for the whole run
};

std::vector<Sheet>& sheets() {
    static auto* loaded = new std::vector<Sheet>();  // kept to the process's end
    return *loaded;
}

std::vector<Picture>& pictures() {
    static auto* loaded = new std::vector<Picture>();  // kept to the process's end
    return *loaded;
}

// Pictures the table opens by name besides its sheets.
constexpr const char* kPictures[] = {"game_desk_bg_6p.jpg", PT_RES_DIR "/game_desk_bg_6p.jpg"};

engine::Texture2D* keep(const std::string& picture) {
    engine::Texture2D* texture = director()->getTextureCache()->addImage(picture);
    if (!texture || texture->isPlaceholder()) std::abort();
    texture->retain();
    pictures().push_back({picture, texture});
    return texture;
}

void loadSheets() {
    for (const std::string& name : LoadingLayer::sheetNamesFor(0)) {
        Sheet sheet{engine::FileUtils::getInstance()->getValueMapFromFile(name + ".plist"),
                    keep(name + ".png")};
        if (sheet.frames.empty()) std::abort();
        sheets().push_back(std::move(sheet));
    }
    for (const char* picture : kPictures) keep(picture);
}

void registerSheets() {
    for (const Picture& picture : pictures())
        director()->getTextureCache()->addTexture(picture.name, picture.texture);
    for (const Sheet& sheet : sheets())
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(sheet.frames, sheet.texture);
}

void run(float seconds) {
    for (float left = seconds; left > 0; left -= kWaitFrame)
        director()->stepFrame(std::min(left, kWaitFrame));
}

// Hands the controller a message of `type` with `body` read as the network manager reads a packet.
void deliver(uint32_t type, const std::vector<char>& body) {
    // The packet's head (zeros here), the command record, then the body.
    std::vector<char> work(PacketCodec::kHeadSize + sizeof(PCMD_HEADER), 0);
    std::memcpy(work.data() + PacketCodec::kHeadSize, &type, sizeof type);
    work.insert(work.end(), body.begin(), body.end());
    NetworkManager* network = NetworkManager::shareInstance();
    const std::unique_ptr<CPMessage> message(
        network->convertToMessage(work.data(), static_cast<unsigned>(work.size())));
    network->onMessage(message.get());
}

void deliver(ByteScript& script) {
    const uint32_t type = script.byte() % PCMD_TYPE_MAX + 1;
    std::vector<char> body(static_cast<size_t>(script.byte()) * 8);
    for (char& c : body) c = static_cast<char>(script.byte());
    deliver(type, body);
}

void tap(ByteScript& script) {
    const engine::Size size = director()->getVisibleSize();
    const engine::Vec2 at(size.width * script.byte() / 255, size.height * script.byte() / 255);
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::InputEvent::Type::TOUCH_BEGAN, 0, at);
    director()->stepFrame(kFrame);
    dispatcher->dispatchTouch(engine::InputEvent::Type::TOUCH_ENDED, 0, at);
}

void command(GameController* controller, ByteScript& script) {
    const uint8_t which = script.byte();
    const uint8_t argument = script.byte();
    switch (which % 14) {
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
        case 11:
            controller->onAudioEnd(argument);
            break;
        case 12: {
            // A screen reader's double-tap on one of the items on screen.
            AccessibleTable& access = controller->getAccessibleTable();
            const std::vector<AccessibleItem> items = access.refresh();
            if (!items.empty()) access.press(items[argument % items.size()].id);
            break;
        }
        default:
            controller->getAccessibleTable().step(AccessibleTable::ID_RAISE_SLIDER,
                                                  static_cast<int8_t>(argument));
            break;
    }
}

// What a reset table must show as a newly built one does: the scene graph, siblings in any order
// (a rebuilt node joins its parent's end), hidden nodes without their places, texts and children.
std::string describe(const engine::Node* node) {
    std::string out = typeid(*node).name();
    out += ' ' + std::to_string(node->getTag()) + ' ' + node->getName();
    if (!node->isVisible()) return out + " hidden";
    out += ' ' + std::to_string(node->getPosition().x) + ' ' + std::to_string(node->getPosition().y) + ' ' +
           std::to_string(node->getNumberOfRunningActions());
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out += ' ' + label->getString();
    std::vector<std::string> children;
    for (const engine::Node* child : node->getChildren()) children.push_back(describe(child));
    std::sort(children.begin(), children.end());
    out += '{';
    for (const std::string& child : children) out += child + ';';
    return out + '}';
}

struct Table {
    GameController* controller = nullptr;  // owned; null when none is built
    std::string fresh;                     // a newly built table after a reset, described
};

Table& table() {
    static auto* one = new Table();  // kept to the process's end
    return *one;
}

// Runs out every delay and animation, then clears the table with an empty room snapshot; answers
// the table described, or "" when it has ended.
std::string resetTable() {
    director()->stepFrame(60);
    if (director()->hasEnded() || !director()->getRunningScene()) return "";
    deliver(PCMD_ENTER_ROOM, {});
    // A snapshot without the local player leaves the seats turned as they were; a new table has
    // seat k at display position k + 1, as when the local player sits in the middle seat.
    if (GameLayer* layer = table().controller->getGameLayer()) layer->redistributeSeat(4);
    director()->stepFrame(kFrame);
    if (director()->hasEnded() || !director()->getRunningScene()) return "";
    return describe(director()->getRunningScene());
}

void tearDown() {
    if (table().controller) table().controller->release();
    table().controller = nullptr;
    director()->reset();
}

void build() {
    director()->reset();
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->stepFrame(0);
    registerSheets();

    auto* controller = new GameController();
    TableSetUp::buildTable(controller, scene, kLocalUser, "me", kRoom, true);
    table().controller = controller;
    table().fresh = resetTable();
    if (table().fresh.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The table keeps its allocations from one input to the next, so libFuzzer's per-input leak
    // check would only rerun every input; growth still meets the memory limit. An input reaches
    // some 35 000 coverage features, and the entropic schedule's count of every feature's
    // frequency after every input cost about a tenth of the run; the plain schedule found as
    // much coverage in the same time. Options given on the command line still win.
    static std::vector<char*> arguments((*argv), (*argv) + *argc);
    static char noLeakCheck[] = "-detect_leaks=0";
    static char plainSchedule[] = "-entropic=0";
    arguments.insert(arguments.begin() + 1, {noLeakCheck, plainSchedule});
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();

    if (std::getenv("POKERTABLE_CIPHER_SETTINGS") == nullptr)
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
    static HostInterface host;  // answers nothing, as a host without those services would
    HostInterface::setCurrent(&host);
    LogSink::setWriter([](const char*, const std::string&) {});
    static engine::NullBackend backend(750, 1334);
    director()->setBackend(&backend);
    TableSetUp::resetScreen();
    TableSetUp::useGeneratedContent();
    loadSheets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!table().controller) build();
    GameController* controller = table().controller;

    ByteScript script{data, size};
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

    if (resetTable() != table().fresh) tearDown();
    return 0;
}
