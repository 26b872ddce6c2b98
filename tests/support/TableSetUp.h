#pragma once

#include <cstdint>
#include <string>

#include "app/LoadingLayer.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "model/Player.h"

/// The steps that put a table on the engine without the host and the loading overlay, shared by
/// the tests, the benchmarks and the fuzz targets: the phone's screen, the generated content and
/// a controller with its table built. The includer defines PT_RES_DIR.
class TableSetUp {
public:
    /// The portrait phone screen, in design units.
    static constexpr float kWidth = 750;
    static constexpr float kHeight = 1334;

    /// Clears the director (scenes, actions, timers, listeners) and gives it the phone's screen at
    /// fixed width on the backend it has.
    static void resetScreen() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(engine::Size(kWidth, kHeight));
        director->getView()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FIXED_WIDTH);
    }

    /// Puts the generated content on the search path, as the application delegate puts "res".
    static void useGeneratedContent() { engine::FileUtils::getInstance()->setSearchPaths({PT_RES_DIR}); }

    /// Registers every sprite sheet of the English table, as the loading overlay leaves them.
    /// Answers the first sheet that did not register, or "" when all did.
    static std::string registerSheets() {
        for (const std::string& sheet : LoadingLayer::sheetNamesFor(0))
            if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist"))
                return sheet;
        return "";
    }

    /// Builds the table of `controller` on `scene` for the local user `userId` called `nickName`
    /// in room `roomId`, as the controller does once its sheets are in.
    static void buildTable(GameController* controller, engine::Scene* scene, uint32_t userId,
                           const std::string& nickName, uint32_t roomId, bool voiceOn) {
        controller->BaseController::initWithScene(scene);
        controller->setVoiceOn(voiceOn);
        auto* local = new Player();
        local->userId = userId;
        local->nickName = nickName;
        controller->setPlayer(local);
        local->release();
        controller->setRoomID(roomId);
        controller->initGameLayer();
    }
};
