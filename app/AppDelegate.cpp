/*
 * Carries the table from launch to shutdown. The setters only store what they are given; launch
 * prepares the view, creates the scene and copies player, room, voice and club flag into its
 * GameController just before the scene runs, so a value set later does not reach the controller
 * through this class. The background and foreground calls form a pair around the frame loop, the
 * sounds and the connection, and wentToBackground_ carries the state between them.
 */
#include "app/AppDelegate.h"

#include "app/GameScene.h"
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

void AppDelegate::initRenderAttributes(engine::RenderAttributes& attributes) {
    attributes = engine::RenderAttributes{8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    wentToBackground_ = false;
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    // The screen is always 750 units across; the visible height follows its shape.
    view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::FIXED_WIDTH);
    // A frame 1125 pixels wide gives 1125 / 750 = 1.5 pixels per design unit.
    view->setContentScaleFactor(view->getFrameSize().width / DESIGN_WIDTH);
    layoutScale_ = 1.0f;
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    // A second launch in the same process finds the path already listed and adds no duplicate.
    addSearchPathOnce(RESOURCE_PATH);
    LanguageManager::shareInstance()->loadLanguagePackage();

    engine::assignRetained(scene_, GameScene::create());
    if (!scene_) return false;
    // The root controller is null when it failed to start; the cast then gives null, the settings
    // are skipped and the empty scene still runs.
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
    engine::AudioEngine::getInstance()->end();
    engine::Director* director = engine::Director::getInstance();
    director->end();
    director->purgeCachedData();
}

bool AppDelegate::inCurrentRoom(unsigned long userId) const {
    auto* controller = scene_ ? dynamic_cast<GameController*>(scene_->getRootController()) : nullptr;
    Room* room = controller ? controller->getRoom() : nullptr;
    // A missing scene, controller or room answers false, the same as an unknown user.
    return room && room->getUser(userId);
}
