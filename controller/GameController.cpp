// The controller's life: building the table, connecting, clearing, panels, host events, sounds
// and the table countdown.
#include "controller/GameController.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AudioFiles.h"
#include "app/LoadingLayer.h"
#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "lang/LanguageManager.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"
#include "panels/DialogLayer.h"
#include "panels/HistoryRecordLayer.h"
#include "panels/LiveInfoLayer.h"
#include "panels/PanelTag.h"
#include "panels/PlayerInfoLayer.h"
#include "panels/PopMessageLayer.h"
#include "panels/ProgressLayer.h"
#include "panels/SeizeSeatLayer.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/GameLayer.h"

namespace {

// The scheduler finds an entry by this key together with the target `this`, so scheduling and
// unscheduling must use the same constant, and the two timers need different keys.
const char* const TABLE_COUNTDOWN_KEY = "GameController.updateTableDuration";
constexpr float TABLE_COUNTDOWN_INTERVAL = 1.0f;
const char* const SERVER_WATCH_KEY = "GameController.checkServerWatch";
constexpr float SERVER_WATCH_INTERVAL = 1.0f;
constexpr double TABLE_WARNING_SECONDS = 300.0;

}  // namespace

GameController::GameController() = default;

// Callbacks go first, then the layers, then the outside registrations, and the model last, so
// nothing that can still call this controller outlives the room and player it would read.
GameController::~GameController() {
    stopTableCountDown();
    if (scheduler_) scheduler_->unschedule(SERVER_WATCH_KEY, this);
    // The layers and panels hold this controller without a reference: take every one of them out
    // of the scene with its delayed sounds (normally the scene has let go of them already).
    if (engine::Scene* scene = getScene()) {
        // This is a copy of the child list, because removing a layer changes the scene's own list
        // while the loop runs.
        const std::vector<engine::Node*> children = scene->getChildren();
        for (engine::Node* child : children) {
            auto* layer = dynamic_cast<BaseLayer*>(child);
            // The delegate test spares layers that belong to another controller in the same scene.
            if (layer && layer->getDelegate() == this) layer->removeFromParentAndCleanup(true);
        }
    }
    // The next table may have registered itself already; clearing without this comparison would
    // cut its host events off.
    if (HostBridge::getController() == this) HostBridge::setController(nullptr);
    // A table that quit has let go of the connection already (AppDelegate::quitGame); one
    // dropped while it still held it closes it, before a next table can take it over.
    NetworkManager* network = NetworkManager::shareInstance();
    if (network->getController() == this) {
        // The manager forgets this controller before the disconnect, so an event raised by that
        // call cannot come back to an object being destroyed.
        network->setController(nullptr);
        network->disconnect();
    }
    disbandRoom();
    engine::assignRetained<Player>(localPlayer_, nullptr);
    engine::assignRetained<OperaterCMDLayer>(actionBar_, nullptr);
}

bool GameController::initWithScene(engine::Scene* scene) {
    // The null test comes first, so the base class is never given a missing scene.
    if (!scene || !BaseController::initWithScene(scene)) return false;
    auto* loading = BaseLayer::create<LoadingLayer>(this);
    if (!loading) return false;
    return setRootLayer(loading);
}

void GameController::asyncLoadImageResourceCallback() {
    initGameLayer();
}

GameLayer* GameController::createGameLayer() {
    return BaseLayer::create<GameLayer>(this);
}

OperaterCMDLayer* GameController::createActionBar() {
    return BaseLayer::create<OperaterCMDLayer>(this);
}

// Replaces the loading layer with the table and joins the network last: by the time a connection
// event or message can arrive, the views, the room and the announcer exist.
void GameController::initGameLayer() {
    if (GameLayer* table = createGameLayer()) setRootLayer(table);
    if (OperaterCMDLayer* bar = createActionBar()) {
        // The controller takes a reference of its own, so `actionBar_` stays valid even after the
        // scene lets go of the bar.
        engine::assignRetained(actionBar_, bar);
        bar->setEnable(false);
        if (engine::Scene* scene = getScene()) scene->addChild(bar);
    }
    createRoom();
    preLoadAllAudiofile();
    accessibleTable_.start();
    announcer_.start();
    NetworkManager* network = NetworkManager::shareInstance();
    // Registering comes before `connect()`, so that the answer to it finds this controller.
    network->setController(this);
    HostBridge::setController(this);
    // The host may have connected already (a foreground while the sheets loaded, or on its own).
    if (network->isConnected()) {
        // The connection came up before this controller was registered, so its event is not
        // awaited: the handler is called by hand to enter the room.
        onConnect();
    } else {
        network->connect();
    }
}

GameLayer* GameController::getGameLayer() const {
    // The cast gives null while the loading layer is still the root, which is why callers test the
    // result before using it.
    return dynamic_cast<GameLayer*>(getRootLayer());
}

// Delivers one event to the views in a fixed order, with the announcer last whichever hearers were
// chosen.
void GameController::tellViews(uint32_t type, CPMessage* message, Hearers hearers) {
    // The action bar hears of these events before the table layer.
    static constexpr uint32_t kActionBarFirst[] = {PCMD_CHECK, PCMD_CALL, PCMD_RAISE, PCMD_FOLD};
    TableEvents* first = getGameLayer();
    TableEvents* second = hearers == Hearers::TABLE_AND_BAR ? actionBar_ : nullptr;
    // The swap exchanges the places only. For PCMD_RAISE with TABLE_AND_BAR the bar becomes first
    // and the table second; with TABLE the first place becomes null and the table, now second, is
    // still told once.
    if (std::find(std::begin(kActionBarFirst), std::end(kActionBarFirst), type) != std::end(kActionBarFirst))
        std::swap(first, second);
    if (first) first->tell(type, message);
    if (second) second->tell(type, message);
    announcer_.tell(type, message);
}

void GameController::createRoom() {
    if (!room_) room_ = new Room();
    // This runs on every `getRoom()`, not just when the room is new, so `createDesk()` has to
    // leave an existing desk in place.
    room_->createDesk();
}

Room* GameController::getRoom() {
    createRoom();
    return room_;
}

Desk* GameController::getDesk() {
    return getRoom()->getDesk();
}

const Desk& GameController::desk() {
    return *getRoom()->getDesk();
}

void GameController::setRoomID(unsigned long roomId) {
    // The cast keeps the low 32 bits, the width in which the room stores its id.
    getRoom()->roomId = static_cast<uint32_t>(roomId);
}

void GameController::disbandRoom() {
    engine::assignRetained<Room>(room_, nullptr);
}

Player* GameController::getPlayer() {
    if (!localPlayer_) localPlayer_ = new Player();
    return localPlayer_;
}

void GameController::setPlayer(Player* player) {
    engine::assignRetained(localPlayer_, player);
}

bool GameController::isOwner() {
    // The members are read directly instead of through `getRoom()` and `getPlayer()`, so asking
    // about ownership creates neither.
    if (!room_ || !localPlayer_) return false;
    // The room keeps an empty owner (id 0) when the snapshot named none.
    const Player* owner = room_->getOwner();
    // Without the zero test, a room with no named owner would match a local player whose id is
    // still 0.
    return owner->userId != 0 && owner->userId == localPlayer_->userId;
}

// Connection.

void GameController::onConnect() {
    // The loading overlay stays until the snapshot answers (its clear() removes it): the table
    // behind it still shows what it showed before the connection went.
    enterRoomRequest();
}

void GameController::onDisconnect() {
    // Events of the hand in progress are missed from here on: its history is not written.
    handHistory_.abandon();
    showLoadingOverlay();
    // The watch takes in the lost connection first; the next call then starts or stops the timer
    // by its new state.
    serverWatch_.onDisconnect();
    scheduleServerWatch();
}

void GameController::updateGameScene() {
    // Events were missed (or the server fell silent): the hand in progress is not written.
    handHistory_.abandon();
    showLoadingOverlay();
    enterRoomRequest();
}

void GameController::onServerMessage(const CPMessage& message) {
    LogSink::debug("------------native received type %u--------",
                   static_cast<unsigned>(message.cmdHeader.type));
    // The time comes from the scheduler, the same clock `checkServerWatch` polls with, so the two
    // can be compared.
    serverWatch_.onMessage(message, scheduler()->getTime());
    scheduleServerWatch();
}

// Brings the one-second timer in line with the watch, where a negative due time means nothing is
// being waited for. Call it after anything that may change the watch.
void GameController::scheduleServerWatch() {
    const bool watching = serverWatch_.dueAt() >= 0;
    // Messages arrive often; the remembered state keeps each of them from scheduling the timer
    // anew.
    if (watching == serverWatchScheduled_) return;
    serverWatchScheduled_ = watching;
    if (watching)
        scheduler()->schedule([this](float) { checkServerWatch(); }, this, SERVER_WATCH_INTERVAL, false,
                              SERVER_WATCH_KEY);
    else
        scheduler()->unschedule(SERVER_WATCH_KEY, this);
}

void GameController::checkServerWatch() {
    // Silence is met in two steps: first the room is entered again over the same connection, and
    // if that stays unanswered the connection itself is renewed.
    switch (serverWatch_.poll(scheduler()->getTime())) {
        case ServerWatch::Step::RESYNCHRONISE:
            LogSink::debug(
                "------------no word from the server in the hand, entering the room again--------");
            updateGameScene();
            break;
        case ServerWatch::Step::RECONNECT:
            LogSink::debug("------------the room did not answer, asking the host to reconnect--------");
            NetworkManager::shareInstance()->disconnect();
            NetworkManager::shareInstance()->connect();
            break;
        case ServerWatch::Step::NONE:
            break;
    }
    // The poll or the step taken may have left nothing to watch, in which case the timer stops
    // here.
    scheduleServerWatch();
}

// Clearing and panels.

void GameController::clear() {
    removePanel(PANEL_TAG_LOADING);
    removePanel(PANEL_TAG_SEIZE_SEAT);
    removePanel(PANEL_TAG_POP_MESSAGE);
    // Every dialog: a question asked about the table before it was rebuilt no longer holds.
    for (int tag : {DIALOG_TAG_TO_BUY, DIALOG_TAG_STAND_UP, DIALOG_TAG_QUIT, DIALOG_TAG_REBUY})
        removePanel(tag);
    foldTopLayer();
    if (actionBar_) actionBar_->clear();
    if (GameLayer* table = getGameLayer()) table->clear();
    hand_.clearCards();
    disarmBoxes();
}

void GameController::disarmBoxes() {
    // The boxes are disarmed in the hand before the bar is told to show them, so it does not draw
    // the old state.
    hand_.disarmAll();
    if (actionBar_) actionBar_->showArmedLooks();
}

// Dialogs, the buy-in panel and pop messages are not in this list and stay open; `clear()` removes
// those itself.
void GameController::foldTopLayer() {
    for (int tag : {PANEL_TAG_TAB, PANEL_TAG_PLAYER_INFO, PANEL_TAG_HISTORY_RECORD, PANEL_TAG_CARD_TYPE,
                    PANEL_TAG_LIVE_INFO, PANEL_TAG_ROOM_OWNER, PANEL_TAG_EMOTION})
        removePanel(tag);
}

engine::Node* GameController::findPanel(int tag) const {
    engine::Scene* scene = getScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

void GameController::showPanel(BaseLayer* panel, int tag) {
    engine::Scene* scene = getScene();
    // A null panel is accepted, so a caller can pass on the result of a failed creation unchecked.
    if (!scene || !panel) return;
    panel->setTag(tag);
    scene->addChild(panel, PANEL_Z_ORDER);
}

void GameController::removePanel(int tag) {
    // Takes out at most one child for each call and does nothing when the tag is absent, so
    // callers need not look first.
    if (auto* panel = dynamic_cast<engine::Layer*>(findPanel(tag))) panel->removeFromParentAndCleanup(true);
}

void GameController::removePopMessage() {
    removePanel(PANEL_TAG_POP_MESSAGE);
}

void GameController::popMessage(const char* key, const char* fallback, float seconds, int zOrder) {
    PopMessageLayer::showPopLayer(LanguageManager::text(key, fallback), zOrder, true, seconds, false);
}

void GameController::replacePopMessage(const char* key, const char* fallback, float seconds, int zOrder) {
    removePopMessage();
    popMessage(key, fallback, seconds, zOrder);
}

void GameController::showBuyChipsDialog() {
    DialogLayer::showDialog(
        this, DIALOG_TYPE_OK_CANCEL, DIALOG_TAG_TO_BUY, LanguageManager::text("ToBuyTitle", "System Info"),
        LanguageManager::text("ToBuyContent", "Chip is not enough,please \n go to the store to buy"), false,
        0);
}

void GameController::ask(DialogTag tag, const char* titleKey, const char* title, const char* contentKey,
                         const char* content) {
    // The tag does double duty: `onClick` learns from it which question was answered, and
    // `clear()` finds the dialog by it.
    DialogLayer::showDialog(this, DIALOG_TYPE_OK_CANCEL, tag, LanguageManager::text(titleKey, title),
                            LanguageManager::text(contentKey, content), false, 0);
}

void GameController::showNotice(const char* key, const char* fallback) {
    replacePopMessage(key, fallback, NOTICE_SECONDS);
}

uint32_t GameController::topUpRoom() {
    const Player* local = getPlayer();
    // A limit of 0 stands for the room's.
    const uint32_t max = local->maxBuyIn != 0 ? local->maxBuyIn : getRoom()->maxBuyIn;
    // The larger of chips and stake counts, not their sum. With a limit of 2000, chips 500, stake
    // 800 and 300 on the way, the stack is 1100 and 900 may be added. The 64-bit type keeps the
    // addition from wrapping.
    const uint64_t stack = uint64_t(std::max(local->chips, hand_.stake())) + pendingTopUp_;
    // The comparison comes before the subtraction because an unsigned difference below zero would
    // turn into a huge allowance.
    return stack >= max ? 0 : static_cast<uint32_t>(max - stack);
}

void GameController::offerRebuyWhenBust(const PDATA_GAMERESULT& result) {
    bool bust = false;
    for (int i = 0; i < wireCount(result.itemCount, result.items); ++i)
        bust = bust || (isLocal(result.items[i].userId) && result.items[i].chipsAfter == 0);
    GameLayer* table = getGameLayer();
    if (!bust || !table) return;
    // After the winners' chips have flown, and only while nothing has changed the stack since.
    // A later result replaces the offer still waiting.
    table->dropLater(GameLayer::Later::REBUY_OFFER);
    // The action captures only the controller, not `result`, which is a reference and may be gone
    // when the delay ends.
    table->runLater(GameLayer::Later::REBUY_OFFER, REBUY_OFFER_DELAY, [this] {
        const Player* local = getPlayer();
        // Everything is checked again after the delay: the player may have left the desk, received
        // chips, asked for a top-up or have the question open already.
        if (isLocalOnDesk() && local->chips == 0 && pendingTopUp_ == 0 && !findPanel(DIALOG_TAG_REBUY))
            ask(DIALOG_TAG_REBUY, "RebuyTitle", "Out of Chips", "RebuyContent",
                "You have no chips left.\nBuy in again?");
    });
}

void GameController::showLoadingOverlay() {
    // `removePanel` takes out one child per call, so a second overlay would remain after `clear()`
    // and keep covering the table.
    if (!findPanel(PANEL_TAG_LOADING)) ProgressLayer::showLoadingLayer();
}

void GameController::openSeizeSeatLayer(char seat, uint32_t minBuyIn, uint32_t maxBuyIn, bool rebuy,
                                        uint32_t seconds) {
    engine::Scene* scene = getScene();
    SeizeSeatLayer* panel = scene ? SeizeSeatLayer::createWithDelegate(this) : nullptr;
    // The new panel is made before the old one is removed, so a failed creation leaves the open
    // panel as it was.
    if (!panel) return;
    // One buy-in panel at a time, so that removing tag 10 always closes it.
    removePanel(PANEL_TAG_SEIZE_SEAT);
    panel->setMinBuyIn(minBuyIn);
    panel->setMaxBuyIn(maxBuyIn);
    panel->setRebuy(rebuy);
    panel->setReserveSeconds(seconds);
    // The limits, the rebuy flag and the reservation time are set above, before the UI is built,
    // so that building it can use them.
    panel->constructUI();
    panel->setTag(PANEL_TAG_SEIZE_SEAT);
    panel->setSeatId(static_cast<int8_t>(seat));
    scene->addChild(panel, PANEL_Z_ORDER);
}

// Host events.

void GameController::onAudioStart(UserId userId, std::string info) {
    if (GameLayer* table = getGameLayer()) table->onAudioStart(userId, info);
}

void GameController::onAudioEnd(UserId userId) {
    if (GameLayer* table = getGameLayer()) table->onAudioEnd(userId);
}

void GameController::onHeadImage(UserId userId, std::string path) {
    // One picture may be wanted in several places at once, so the table and each open panel are
    // told; a closed panel is simply not found.
    if (GameLayer* table = getGameLayer()) table->onHeadImage(userId, path);
    if (auto* info = dynamic_cast<PlayerInfoLayer*>(findPanel(PANEL_TAG_PLAYER_INFO)))
        info->onHeadImage(userId, path);
    if (auto* record = dynamic_cast<HistoryRecordLayer*>(findPanel(PANEL_TAG_HISTORY_RECORD)))
        record->onHeadImage(userId, path);
    if (auto* live = dynamic_cast<LiveInfoLayer*>(findPanel(PANEL_TAG_LIVE_INFO)))
        live->onHeadImage(userId, path);
}

void GameController::onIsFriend(UserId userId, bool isFriend) {
    if (auto* info = dynamic_cast<PlayerInfoLayer*>(findPanel(PANEL_TAG_PLAYER_INFO)))
        info->onIsFriend(userId, isFriend);
}

// Sound and the table countdown.

bool GameController::isVoiceOn() const {
    const AppDelegate* app = AppDelegate::getInstance();
    // The delegate's flag wins whenever there is a delegate; `voiceOn_` matters only without one.
    return app ? app->isVoiceOn() : voiceOn_;
}

unsigned int GameController::playAudio(const std::string& file) {
    if (!isVoiceOn()) return 0;
    return engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f);
}

void GameController::stopPlayAudio(unsigned int id) {
    engine::AudioEngine::getInstance()->stopEffect(id);
}

void GameController::preLoadAllAudiofile() {
    // Sounds are preloaded even when they are switched off, so they are ready if the user turns
    // them on during play.
    for (const char* file : AudioFiles::PRELOADED) engine::AudioEngine::getInstance()->preloadEffect(file);
}

void GameController::playAudioLater(const std::string& file, float delay) {
    GameLayer* table = getGameLayer();
    if (!table) return;
    // A later sound replaces the one still waiting, so repeated events do not pile up waits.
    table->dropLater(GameLayer::Later::SOUND);
    // `file` is copied because the caller's string may be gone by then. The sound switch is read
    // in `playAudio` when the delay ends, so sound turned off meanwhile stays silent.
    table->runLater(GameLayer::Later::SOUND, delay, [this, file] { playAudio(file); });
}

engine::Scheduler* GameController::scheduler() {
    if (!scheduler_) scheduler_ = engine::Director::getInstance()->getScheduler();
    return scheduler_;
}

void GameController::startTableCountDown() {
    scheduler()->schedule([this](float elapsed) { updateTableDuration(elapsed); }, this,
                          TABLE_COUNTDOWN_INTERVAL, false, TABLE_COUNTDOWN_KEY);
}

void GameController::stopTableCountDown() {
    // A null `scheduler_` means nothing was ever scheduled through it, so there is nothing to stop
    // and no need to look it up.
    if (scheduler_) scheduler_->unschedule(TABLE_COUNTDOWN_KEY, this);
}

void GameController::updateTableDuration(float) {
    Room* room = getRoom();
    // Each tick takes off exactly one second; the elapsed time passed in is ignored.
    double remaining = room->remainingTime - 1.0;
    // A remainder under one second counts as finished: 1.8 becomes 0.8 and is stored as 0, while
    // 2.0 becomes 1.0 and gets one more tick.
    if (remaining < 1.0) {
        remaining = 0;
        stopTableCountDown();
    }
    room->remainingTime = remaining;
    // This holds on every tick from the limit down, including the last one at 0, so the table
    // layer is called repeatedly. From 301.5, the first tick gives 300.5 and no call; the next
    // gives 299.5 and the first call.
    if (remaining <= TABLE_WARNING_SECONDS) {
        if (GameLayer* table = getGameLayer()) table->startTableCountDown();
    }
}
