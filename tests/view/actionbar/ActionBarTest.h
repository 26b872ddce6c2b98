#pragma once

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "lang/LanguageManager.h"
#include "support/ViewTest.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/table/NumberLabel.h"

/// The real action bar under the controller (with a recording table layer), the local user
/// seated at seat 4 between ANN and BOB with 1000 chips, no hand dealt yet.
class ActionBarTest : public ViewTest {
public:
    static constexpr uint32_t ANN = 2001;
    static constexpr uint32_t BOB = 3001;
    using Item = OperaterCMDLayer::Item;

protected:
    void SetUp() override {
        ViewTest::SetUp();
        buildViews(false, true);
        enterSeated();
        bar = controller->getActionBar();
        ASSERT_NE(bar, nullptr);
    }

    /// Builds the table again in `language` (0 English, 1 Thai, 2 Chinese), the local user seated.
    void rebuildIn(int32_t language) {
        host.language = language;
        engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
        LanguageManager::shareInstance()->loadLanguagePackage();
        dropTable();
        buildViews(false, true);
        enterSeated();
        bar = controller->getActionBar();
    }

    /// A turn for `next`: 15 s to think, nothing offered, no raise presets.
    static PDATA_ACTION turn(uint32_t next) {
        PDATA_ACTION action;
        action.nextUserId = next;
        action.thinkTime = 15;
        action.raisePresetMode = 2;
        return action;
    }

    /// Deals a hand (the local player gets two cards) whose first turn is `action`.
    void deal(const PDATA_ACTION& action, uint32_t pot = 100) {
        CPMessage message = ServerMessages::deal(0x11, 0x2D, action);
        message.pot.total = pot;
        deliver(message);
    }

    /// A betting event of `type` by `actor`, after which `action` is the turn.
    void bet(uint32_t type, uint32_t actor, const PDATA_ACTION& action, uint32_t pot = 100) {
        CPMessage message = ServerMessages::bet(type, actor, 0, 500, 0, action);
        message.pot.total = pot;
        deliver(message);
    }

    /// New community cards of `type`, after which `action` is the turn.
    void street(uint32_t type, const PDATA_ACTION& action) {
        deliver(ServerMessages::board(type, {0x05}, action));
    }

    /// The shown controls in layout order, a disabled one marked "(off)", the raise button as
    /// "raise"; "" when nothing shows.
    std::string shownControls() const {
        static const char* const names[] = {"fold",     "autoFold",    "check", "autoCheck", "call",
                                            "autoCall", "allIn",       "2xBB",  "3xBB",      "4xBB",
                                            "halfPot",  "twoThirdPot", "pot"};
        std::string shown;
        auto add = [&](const std::string& name) { shown += (shown.empty() ? "" : " ") + name; };
        for (int i = 0; i < OperaterCMDLayer::ITEM_COUNT; ++i) {
            engine::MenuItemImage* item = bar->getItem(static_cast<Item>(i));
            if (item->isVisible()) add(std::string(names[i]) + (item->isEnabled() ? "" : "(off)"));
        }
        if (bar->getRaiseButton()->isVisible()) add("raise");
        return shown;
    }

    /// The seconds label of the countdown ring, or null.
    engine::Label* timerLabel() const {
        engine::ProgressTimer* ring = bar->getTimerRing();
        return ring ? dynamic_cast<engine::Label*>(ring->getChildByTag(OperaterCMDLayer::TIMER_LABEL_TAG))
                    : nullptr;
    }

    void touch(engine::InputEvent::Type phase, const engine::Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, at);
    }

    /// A tap on the middle of `node`.
    void tap(engine::Node* node) {
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        touch(engine::InputEvent::Type::TOUCH_BEGAN, at);
        touch(engine::InputEvent::Type::TOUCH_ENDED, at);
    }

    /// The type and the amount of each request sent.
    std::vector<std::pair<uint32_t, uint32_t>> sentActions() const {
        std::vector<std::pair<uint32_t, uint32_t>> actions;
        for (const SentRequest& request : sent())
            actions.emplace_back(request.type, static_cast<uint32_t>(request.at(8, 4)));
        return actions;
    }

    OperaterCMDLayer* bar = nullptr;
};
