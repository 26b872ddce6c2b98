/*
 * Exercises a layer's life under a controller: creation, becoming the root of a scene, hearing
 * keys, folding away, and the delayed purge of unused textures. The fixture runs a real scene on
 * the process-wide director, and tests move time on by stepping frames by hand. A recording
 * controller notes each root layer entering or leaving, while the test layer counts keys and can
 * flag its own destruction. Reference counts matter throughout: a created layer keeps its
 * creator's reference until a frame is stepped, so several tests step once before judging who
 * still owns it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/BaseController.h"
#include "app/BaseLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// Notes each notice before passing it to the base class, so the real controller behaviour still
// runs and the order of notices can be compared.
class TestController : public BaseController {
public:
    std::vector<std::string> notices;

    void onLayerEnter(BaseLayer* layer) override {
        notices.push_back("enter");
        BaseController::onLayerEnter(layer);
    }
    void onLayerExit(BaseLayer* layer) override {
        notices.push_back("exit");
        BaseController::onLayerExit(layer);
    }
};

class TestLayer : public BaseLayer {
public:
    int keysReleased = 0;
    bool built = false;
    // Optional flag owned by the test, set by the destructor. It must outlive the layer, since the
    // layer itself cannot be asked once it is gone.
    bool* destroyed = nullptr;

    ~TestLayer() override {
        if (destroyed) *destroyed = true;
    }
    void constructUI() { built = true; }
    void onKeyReleased(engine::KeyCode, engine::Event*) override { ++keysReleased; }
};

// A running scene driven by a controller, reset after the test.
class BaseLayerTest : public testing::Test {
protected:
    // The director is shared by the whole process, so it is reset first to drop whatever an
    // earlier test left. The scene has to be running before the controller is given it and layers
    // are added.
    void SetUp() override {
        director->reset();
        director->getView()->setFrameSize(engine::Size(750, 1334));
        director->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        controller->initWithScene(scene);
    }
    // The director is reset while the controller is still held, so layers taken down by the reset
    // can still reach their delegate.
    void TearDown() override {
        director->reset();
        controller->release();
    }
    // Steps whole frames of 0.01 s. Adding 0.5 rounds to the nearest count, so 0.45 s gives 45
    // frames even if the float product falls just short of 45.
    void run(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 100 + 0.5f); ++frame)
            director->stepFrame(0.01f);
    }
    TestLayer* makeLayer() { return BaseLayer::create<TestLayer>(controller); }

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
    TestController* controller = new TestController();
};

TEST_F(BaseLayerTest, CreateRunsBothStages) {
    TestLayer* layer = makeLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->built);
    EXPECT_EQ(layer->getDelegate(), controller);
    EXPECT_FALSE(layer->isRemoveTexturesOnEnter());
}

// This controller never gets initWithScene(), so it must refuse the layer and keep no root.
TEST_F(BaseLayerTest, SetRootLayerNeedsAScene) {
    auto* idle = new TestController();
    EXPECT_FALSE(idle->setRootLayer(makeLayer()));
    EXPECT_EQ(idle->getRootLayer(), nullptr);
    idle->release();
}

// Setting the current root again must succeed without a second entrance or a second child. The
// notices prove it: one enter for the first layer although it is set twice, then its exit before
// the second one's enter.
TEST_F(BaseLayerTest, SetRootLayerReplacesAndKeepsTheSameLayer) {
    TestLayer* first = makeLayer();
    ASSERT_TRUE(controller->setRootLayer(first));
    first->retain();  // to look at it after it is replaced
    EXPECT_TRUE(controller->setRootLayer(first));
    EXPECT_EQ(controller->getRootLayer(), first);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    TestLayer* second = makeLayer();
    EXPECT_TRUE(controller->setRootLayer(second));
    EXPECT_EQ(controller->getRootLayer(), second);
    EXPECT_EQ(first->getParent(), nullptr);
    director->stepFrame(0);                  // drains the creator's reference
    EXPECT_EQ(first->referenceCount(), 1u);  // only the test's
    EXPECT_EQ(controller->notices, (std::vector<std::string>{"enter", "exit", "enter"}));
    first->release();
}

TEST_F(BaseLayerTest, OnlyTheRootLayerHearsTheKeysWhileInTheScene) {
    TestLayer* root = makeLayer();
    TestLayer* panel = makeLayer();
    controller->setRootLayer(root);
    scene->addChild(panel);
    director->getEventDispatcher()->dispatchKey(engine::KeyCode::BACK, false);
    EXPECT_EQ(root->keysReleased, 1);
    EXPECT_EQ(panel->keysReleased, 0);
    EXPECT_EQ(controller->notices, std::vector<std::string>{"enter"});  // a panel is not reported

    // Holds the layer while it has no parent. If re-entering added another key listener, the MENU
    // key would raise the count from 1 to 3 instead of 2.
    root->retain();
    root->removeFromParentAndCleanup(false);
    scene->addChild(root);  // back again: still one listener
    director->getEventDispatcher()->dispatchKey(engine::KeyCode::MENU, false);
    EXPECT_EQ(root->keysReleased, 2);
    root->release();
}

TEST_F(BaseLayerTest, FoldLayerRemovesThePanelAndFreesItAtTheFramesEnd) {
    bool destroyed = false;
    int ticks = 0;
    TestLayer* panel = makeLayer();
    panel->destroyed = &destroyed;
    scene->addChild(panel);
    panel->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    director->stepFrame(0.01f);  // drains the creator's reference; the scene holds the panel
    // The step above may already have run the callback, so counting restarts here and any later
    // tick comes from after the fold.
    ticks = 0;

    panel->foldLayer();  // as a close button of the panel does
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FALSE(destroyed);  // the caller may still be running on it
    director->stepFrame(0.01f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(ticks, 0);  // cleaned up: its callbacks stopped with the removal
}

// A picture file the engine can size without decoding: the PNG signature and its IHDR chunk.
void writePngHeader(const fs::path& path) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The lengths are given explicitly because the literals contain zero bytes, at which a plain C
    // string would end. The declared chunk length 0x0d is 13: the 8 bytes of the size plus the 5
    // that follow.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    bytes += std::string("\0\0\0\x08\0\0\0\x08", 8);  // 8 × 8
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0');  // CRC, not checked
    std::ofstream(path, std::ios::binary) << bytes;
}

// One run of the purge test: whether the layer asks for the purge, how long frames are stepped,
// and whether the texture must be gone afterwards.
struct PurgeCase {
    const char* name;
    bool removeTextures;
    float seconds;
    bool purged;
};

class PurgeTest : public BaseLayerTest, public testing::WithParamInterface<PurgeCase> {};

// The process id in the directory name keeps test processes running at the same time apart. The
// picture is cached but used by no node, which makes it a candidate for the purge.
TEST_P(PurgeTest, UnusedTexturesGoHalfASecondAfterEntrance) {
    const fs::path dir = fs::temp_directory_path() / ("pt-app-" + std::to_string(getpid()));
    fs::create_directories(dir);
    writePngHeader(dir / "unused.png");
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    engine::TextureCache* cache = director->getTextureCache();
    cache->addImage("unused.png");

    TestLayer* layer = makeLayer();
    layer->setRemoveTexturesOnEnter(GetParam().removeTextures);
    controller->setRootLayer(layer);
    run(GetParam().seconds);
    EXPECT_EQ(cache->getTextureForKey("unused.png") == nullptr, GetParam().purged);

    // The search paths belong to a process-wide object, so the temporary directory is taken out
    // again before it is deleted; later tests would otherwise search a missing directory.
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    std::erase(paths, dir.string());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    fs::remove_all(dir);
}

// The first two cases stop 5 frames either side of the half second, at 45 and 55 frames. The third
// runs a full second to show that time alone removes nothing.
INSTANTIATE_TEST_SUITE_P(BaseLayer, PurgeTest,
                         testing::Values(PurgeCase{"BeforeHalfASecond", true, 0.45f, false},
                                         PurgeCase{"AfterHalfASecond", true, 0.55f, true},
                                         PurgeCase{"NotAsked", false, 1.0f, false}),
                         [](const testing::TestParamInfo<PurgeCase>& info) { return info.param.name; });

}  // namespace
