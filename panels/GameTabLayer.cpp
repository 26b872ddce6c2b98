/*
 * Shows the table's menu as a column of buttons at the upper left and passes each press to the
 * controller. constructUI asks the controller for the player's and the room's state once, decides
 * which buttons exist and which are greyed, and records the greyed ones with their reasons.
 * Enabled buttons work through the menu and fold the bar after their action. onTouchEnded covers
 * the rest: it explains a greyed button or folds the bar when the touch ends outside. The greying
 * is not renewed while the bar is open.
 */
#include "panels/GameTabLayer.h"

#include <vector>

#include "app/BaseController.h"
#include "controller/PanelCommands.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "model/Player.h"
#include "model/Room.h"

namespace {

constexpr float kRowHeight = 100;
constexpr float kTopMargin = 50;
constexpr float kHitWidth = 350;
constexpr float kFrameWidth = 425;
// Slightly more than a button row, so the frame reaches below the last button: for five buttons it
// is 525 high, the hit area 500.
constexpr float kFrameRowHeight = 105;

// Why a button is greyed: a language key and its fallback; no key when it is not greyed.
struct Why {
    const char* key = nullptr;
    const char* fallback = nullptr;
};

// One row of the bar; a greyed reason without a key means the button is enabled.
struct TabButton {
    const char* normal;  // also the pressed picture
    const char* disabled;
    void (GameTabLayer::*handler)();
    Why greyed;
};

const Why NOT_SEATED = {"NotSeatedTip", "Take a seat first"};

}  // namespace

void GameTabLayer::constructUI() {
    auto* controller = delegateAs<PanelCommands>();
    const bool owner = controller && controller->isOwner();
    const Player* local = controller ? &controller->localPlayer() : nullptr;
    const Room* room = controller ? &controller->room() : nullptr;
    const bool atDesk = controller && controller->isLocalOnDesk();
    // Topping up needs chips below the room's minimum and room left under the largest buy-in the
    // occupy reply gave.
    Why rebuyGreyed;
    // This test must stay first: once it is passed, the controller, the player and the room are
    // all non-null and the branches below may use them. With a minimum of 200, a player holding
    // 150 gets an enabled button if topUpRoom is not 0, while one holding 200 gets a greyed one.
    if (!atDesk || !room)
        rebuyGreyed = NOT_SEATED;
    else if (local->chips >= room->minBuyIn)
        rebuyGreyed = {"TopUpNotShortTip", "Top up when your chips are below the minimum"};
    else if (controller->topUpRoom() == 0)
        rebuyGreyed = {"TopUpFullTip", "Your chips are at the table's largest buy-in"};

    // The order here is the order on screen from the top down. The owner gets five rows, everyone
    // else four.
    std::vector<TabButton> buttons = {{"game_standUp_normal.png", "game_standUp_disable.png",
                                       &GameTabLayer::standCallback, atDesk ? Why() : NOT_SEATED}};
    if (owner)
        buttons.push_back(
            {"game_ownerFunc_normal.png", "game_ownerFunc_disable.png", &GameTabLayer::ownerCallback, Why()});
    buttons.push_back(
        {"game_cardType_normal.png", "game_cardType_disable.png", &GameTabLayer::cardTypeCallback, Why()});
    buttons.push_back(
        {"game_buyIn_normal.png", "game_buyIn_disable.png", &GameTabLayer::addScoreCallback, rebuyGreyed});
    buttons.push_back({"game_quit_normal.png", "game_quit_disable.png", &GameTabLayer::quitCallback, Why()});
    buttonCount_ = static_cast<int>(buttons.size());

    const float height = getContentSize().height;
    const float n = static_cast<float>(buttonCount_);
    // Measured down from the layer's top: with a height of 960 and four buttons it covers y from
    // 560 to 960.
    hitArea_ = engine::Rect(0, height - n * kRowHeight, kHitWidth, n * kRowHeight);

    if (engine::Scale9Sprite* frame =
            engine::Scale9Sprite::createWithSpriteFrameName("game_tabBarFrame_bg.png")) {
        frame->setAnchorPoint(engine::Vec2(0, 0));
        frame->setContentSize(engine::Size(kFrameWidth, n * kFrameRowHeight));
        frame->setPosition(engine::Vec2(0, height - n * kFrameRowHeight));
        addChild(frame);
    }

    std::vector<engine::MenuItem*> items;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Copied out because the click callback runs long after the local list of buttons is gone.
        const auto handler = buttons[i].handler;
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(buttons[i].normal, buttons[i].normal, buttons[i].disabled,
                                          [this, handler](engine::MenuItem*) { (this->*handler)(); });
        // A skipped button leaves its row blank, since positions and the hit area go by the index
        // and the full count.
        if (!item) continue;
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Puts the item's left edge at the layer's edge and its middle in the middle of its row:
        // at a height of 960 the first two are at 910 and 810.
        item->setPosition(engine::Vec2(item->getContentSize().width / 2,
                                       height - kTopMargin - kRowHeight * static_cast<float>(i)));
        const Why& why = buttons[i].greyed;
        item->setEnabled(why.key == nullptr);
        // The item pointer is not owned here; it is valid as long as the menu holds the item.
        if (why.key) greyed_.push_back({item, why.key, why.fallback});
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu);
}

// Like the other four handlers, it calls the controller before folding, and folds even without a
// controller.
void GameTabLayer::standCallback() {
    if (auto* controller = delegateAs<PanelCommands>()) controller->standActionCallback();
    foldActionBar();
}

void GameTabLayer::ownerCallback() {
    if (auto* controller = delegateAs<PanelCommands>()) controller->ownerActionCallback();
    foldActionBar();
}

void GameTabLayer::cardTypeCallback() {
    if (auto* controller = delegateAs<PanelCommands>()) controller->cardTypeActionCallback();
    foldActionBar();
}

void GameTabLayer::addScoreCallback() {
    if (auto* controller = delegateAs<PanelCommands>()) controller->addScoreActionCallback();
    foldActionBar();
}

void GameTabLayer::quitCallback() {
    if (auto* controller = delegateAs<PanelCommands>()) controller->quitActionCallback();
    foldActionBar();
}

void GameTabLayer::foldActionBar() {
    // The menu may be closing from inside its own button: keep it alive to the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(false);
}

void GameTabLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!hitArea_.containsPoint(at)) {
        foldActionBar();
        return;
    }
    // The menu lies at the layer's origin, so its items' boxes are in the layer's coordinates.
    auto* controller = delegateAs<PanelCommands>();
    // A touch within the hit area but on no greyed button does nothing here, and the bar stays
    // open after a notice too.
    for (const Greyed& button : greyed_)
        if (controller && button.item->getBoundingBox().containsPoint(at))
            controller->showNotice(button.key, button.fallback);
}

// Handled as an ended touch, so a touch cancelled outside the hit area also folds the bar.
void GameTabLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}
