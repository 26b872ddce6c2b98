#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controller/ControllerTest.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/NullBackend.h"
#include "support/TableSetUp.h"
#ifdef PT_PHONE
#include "engine/backend/GlesBackend.h"
#else
#include "engine/backend/SdlBackend.h"
#endif

/// A controller whose table layer and action bar are the real views, or the recording ones where
/// a test wants only one view real.
class ViewController : public TestController {
public:
    ViewController(bool realTable, bool realBar) : realTable_(realTable), realBar_(realBar) {}

protected:
    GameLayer* createGameLayer() override {
        return realTable_ ? GameController::createGameLayer() : TestController::createGameLayer();
    }
    OperaterCMDLayer* createActionBar() override {
        return realBar_ ? GameController::createActionBar() : TestController::createActionBar();
    }

private:
    bool realTable_;
    bool realBar_;
};

/// The controller fixture on the null backend (real picture sizes and font metrics, nothing
/// drawn), with the generated resources on the search path and every sprite sheet of the English
/// table registered, as the loading overlay leaves them.
class ViewTest : public ControllerTest {
protected:
    /// With `drawn` the frames are drawn off-screen, for tests that look at pixels (`offscreen`).
    explicit ViewTest(bool drawn = false) {
        if (drawn) offscreen = std::make_unique<Offscreen>(Offscreen::Config{kOffscreenMode, 750, 1334});
    }

    void SetUp() override {
        director()->setBackend(offscreen ? static_cast<engine::Backend*>(offscreen.get()) : &headless);
        ControllerTest::SetUp();
        TableSetUp::useGeneratedContent();
        registerSheets();
    }

    void registerSheets() {
        const std::string failed = TableSetUp::registerSheets();
        ASSERT_TRUE(failed.empty()) << failed;
    }

    /// Releases the table built so far and registers the sheets again, so that a test can build
    /// another: the table layer empties the frame cache when it goes.
    void dropTable() {
        controller->release();
        controller = nullptr;
        registerSheets();
    }

    void TearDown() override {
        ControllerTest::TearDown();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance()->setSearchPaths({});
        director()->setBackend(nullptr);
    }

    /// Builds the table (see `buildTable`) with the real table layer and/or the real action bar.
    void buildViews(bool realTable = true, bool realBar = true) {
        buildTable(new ViewController(realTable, realBar));
    }

    /// The real table layer, when `buildViews` made one.
    GameLayer* table() const { return controller ? controller->getGameLayer() : nullptr; }

    /// True when `node` is a sprite showing the cached frame `frame`.
    static bool showsFrame(const engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        const engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame);
        return sprite && cached && sprite->getSpriteFrame() == cached;
    }

    /// The children of `node` that are T, in the order they were added.
    template <typename T>
    static std::vector<T*> childrenOf(const engine::Node* node) {
        std::vector<T*> found;
        for (engine::Node* child : node->getChildren())
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        return found;
    }

    engine::NullBackend headless{750, 1334};
    // The phone's profile draws off-screen through GL ES in an EGL pbuffer, the desktop's with SDL.
#ifdef PT_PHONE
    using Offscreen = engine::GlesBackend;
    static constexpr Offscreen::Mode kOffscreenMode = Offscreen::Mode::PBUFFER;
#else
    using Offscreen = engine::SdlBackend;
    static constexpr Offscreen::Mode kOffscreenMode = Offscreen::Mode::OFFSCREEN;
#endif
    std::unique_ptr<Offscreen> offscreen;  // when drawn
};
