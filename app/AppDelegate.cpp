#include "app/AppDelegate.h"

#include "app/GameScene.h"
#include "bridge/HostBridge.h"
#include "controller/GameController.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "lang/LanguageManager.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/NetworkManager.h"

namespace {

constexpr float DESIGN_WIDTH = 750;
constexpr float DESIGN_HEIGHT = 1334;
constexpr double FRAME_INTERVAL = 1.0 / 60;
const char* const RESOURCE_PATH = "res";

// Answers a reference, so the constructor and destructor can assign the pointer through the call.
AppDelegate*& instance() {
    static AppDelegate* delegate = nullptr;
    return delegate;
}

void addSearchPathOnce(const char* path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& known : files->getSearchPaths()) {
        if (known == path) return;
    }
    files->addSearchPath(path);
}

}  // namespace

float AppDelegate::layoutScale() {
    return instance() ? instance()->getLayoutScale() : 1.0f;
}

AppDelegate::AppDelegate() {
    instance() = this;
}

AppDelegate::~AppDelegate() {
    engine::assignRetained<GameScene>(scene_, nullptr);
    engine::assignRetained<Player>(player_, nullptr);
    // Destroying an older delegate after a newer one took its place leaves the newer one
    // registered.
    if (instance() == this) instance() = nullptr;
}

AppDelegate* AppDelegate::getInstance() {
    return instance();
}

void AppDelegate::fitDesignResolution(engine::View* view) {
    // The layout places its parts by fractions of the height: squeezed below 1334 units (a
    // screen wider than 9:16), the community cards would lie on the room information and the
    // automatic toggles on the hand type. A short screen therefore keeps the full height and
    // shows more width, the seats at its sides and everything centred between. A screen within
    // 1% of the design's shape (16:9 is a hair wider) keeps the design's width.
    const engine::Size frame = view->getFrameSize();
    const float heightAcross = frame.height * DESIGN_WIDTH / frame.width;
    if (heightAcross < DESIGN_HEIGHT * 0.99f) {
        view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::FIXED_HEIGHT);
        view->setContentScaleFactor(frame.height / DESIGN_HEIGHT);
    } else {
        view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::FIXED_WIDTH);
        view->setContentScaleFactor(frame.width / DESIGN_WIDTH);
    }
}

void AppDelegate::initRenderAttributes(engine::RenderAttributes& attributes) {
    attributes = engine::RenderAttributes{8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    wentToBackground_ = false;
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    fitDesignResolution(view);
    layoutScale_ = 1.0f;
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    addSearchPathOnce(RESOURCE_PATH);
    LanguageManager::shareInstance()->loadLanguagePackage();

    engine::assignRetained(scene_, GameScene::create());
    if (!scene_) return false;
    if (auto* controller = dynamic_cast<GameController*>(scene_->getRootController())) {
        controller->setRoomID(roomId_);
        controller->setPlayer(player_);
        controller->setVoiceOn(voiceOn_);
        controller->setDisableTableCode(isClub_);
    }
    director->runWithScene(scene_);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    wentToBackground_ = true;
    engine::Director* director = engine::Director::getInstance();
    if (scene_) {
        director->stopAnimation();
        director->pause();
    }
    engine::AudioEngine::getInstance()->pauseAllEffects();
    NetworkManager::shareInstance()->disconnect();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    if (scene_) {
        director->startAnimation();
        director->resume();
        // The flag stops a foreground call that follows no background call from connecting.
        // Without a scene it stays set.
        if (wentToBackground_) {
            NetworkManager::shareInstance()->connect();
            wentToBackground_ = false;
        }
    }
    engine::AudioEngine::getInstance()->resumeAllEffects();
}

void AppDelegate::setPlayer(Player* player) {
    engine::assignRetained(player_, player);
}

void AppDelegate::setVoiceOn(bool on) {
    voiceOn_ = on;
    // Turning the sound on again only sets the flag; no engine call is made for it.
    if (!on) engine::AudioEngine::getInstance()->end();
}

void AppDelegate::quitGame() {
    // The table hears nothing more, and its connection closes now rather than when the next
    // launch lets the table go, which could cut off the next table's connection.
    NetworkManager* network = NetworkManager::shareInstance();
    network->setController(nullptr);
    HostBridge::setController(nullptr);
    if (network->isConnected()) network->disconnect();
    engine::AudioEngine::getInstance()->end();
    engine::Director* director = engine::Director::getInstance();
    director->end();
    director->purgeCachedData();
}

bool AppDelegate::inCurrentRoom(UserId userId) const {
    auto* controller = scene_ ? dynamic_cast<GameController*>(scene_->getRootController()) : nullptr;
    Room* room = controller ? controller->getRoom() : nullptr;
    return room && room->getUser(userId);
}
