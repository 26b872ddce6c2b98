#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/RecordingBackend.h"

/// A running scene on the recording backend, with helpers to touch it and to make pictures.
class WidgetTest : public ::testing::Test {
public:
    using Phase = engine::InputEvent::Type;

protected:
    void SetUp() override {
        director()->reset();
        director()->setBackend(&backend_);
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
        director()->stepFrame(0);
        // One folder per process: ctest runs the cases of this suite side by side.
        pictureDir_ = std::filesystem::temp_directory_path() / ("pt_widgets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(pictureDir_);
        engine::FileUtils::getInstance()->setSearchPaths({pictureDir_.string()});
    }

    void TearDown() override {
        director()->reset();
        director()->setBackend(nullptr);
        std::filesystem::remove_all(pictureDir_);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// Sends one touch event at (x, y) in world units.
    void touch(Phase phase, float x, float y) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, engine::Vec2(x, y));
    }
    /// Down and up at one point.
    void tap(float x, float y) {
        touch(Phase::TOUCH_BEGAN, x, y);
        touch(Phase::TOUCH_ENDED, x, y);
    }

    /// A picture file `name` of `width` × `height` pixels on the search path.
    void makePicture(const std::string& name, int width, int height) {
        std::ofstream(pictureDir_ / name) << "picture";
        backend_.setPictureSize(name, width, height);
    }
    /// A cached sprite frame `name`: a whole picture of `width` × `height`.
    void makeFrame(const std::string& name, int width, int height) {
        makePicture(name, width, height);
        engine::Texture2D* texture = director()->getTextureCache()->addImage(name);
        auto* frame =
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(width), float(height)), false,
                                        engine::Vec2::ZERO, engine::Size(float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    /// A sprite of a new `width` × `height` frame.
    engine::Sprite* makeSprite(int width, int height) {
        const std::string name = "sprite" + std::to_string(++sprites_) + ".png";
        makeFrame(name, width, height);
        return engine::Sprite::createWithSpriteFrameName(name);
    }

    /// Draws `node`'s subtree alone, recording what reaches the backend.
    void drawAlone(engine::Node* node) {
        backend_.calls.clear();
        engine::Renderer renderer(&backend_);
        engine::Node* parent = node->getParent();
        node->visit(renderer, parent ? parent->getNodeToWorldTransform() : engine::AffineTransform::IDENTITY);
    }

    RecordingBackend backend_{engine::Size(750, 1334)};
    engine::Scene* scene_ = nullptr;
    std::filesystem::path pictureDir_;
    int sprites_ = 0;
};
