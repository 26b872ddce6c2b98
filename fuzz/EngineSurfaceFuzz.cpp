// libFuzzer target for the engine's surface as a host feeds it: touches of any id at any point,
// moves, ends and cancels, the back key, steps of any length (not a number, negative, huge),
// background and foreground, and PNG requests, on the off-screen surface. The scene is a colour
// layer whose square follows every claimed touch; each input starts from a fresh scene.
//
// The input is a run of up to 64 steps, each a kind byte (modulo 9) and its fields:
//   0-3 touch began, moved, ended, cancelled: an id byte (signed) and x, y as 4-byte floats;
//   4 back key; 5 one frame of a 4-byte float of seconds; 6 the frame as PNG bytes;
//   7 background; 8 foreground.
// Every step is followed by one 1/30 s frame.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bridge/EngineSurface.h"
#include "bridge/LogSink.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace {

constexpr int kMaxSteps = 64;
constexpr float kFrame = 1.0f / 30;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    float number() {
        uint8_t bytes[4] = {byte(), byte(), byte(), byte()};
        float value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A scene whose square follows the touches it claims and jumps home on the back key.
engine::Scene* freshScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* square = engine::LayerColor::create(engine::Color4B(200, 40, 40, 255), 80, 80);
    scene->addChild(square);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [square](engine::Touch* touch, engine::Event*) {
        square->setPosition(touch->getLocation());
        return true;
    };
    touches->onTouchMoved = [square](engine::Touch* touch, engine::Event*) {
        square->setPosition(square->getPosition() + touch->getDelta());
    };
    touches->onTouchEnded = touches->onTouchCancelled = [square](engine::Touch*, engine::Event*) {
        square->setOpacity(static_cast<uint8_t>(square->getOpacity() - 9));
    };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [square](engine::KeyCode, engine::Event*) {
        square->setPosition(engine::Vec2::ZERO);
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, square);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, square);
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LogSink::setWriter([](const char*, const std::string&) {});
    engine::setLogWriter([](const std::string&) {});
    // The table's surface on a phone: 375 x 667 points at density 2.
    if (!EngineSurface::shareInstance()->createView(375, 667, 2)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIXED_WIDTH);
    director->runWithScene(freshScene());
    EngineSurface* surface = EngineSurface::shareInstance();
    Reader in(data, size);
    std::vector<uint8_t> png;
    for (int step = 0; step < kMaxSteps && !in.empty(); ++step) {
        const uint8_t kind = in.byte() % 9;
        if (kind < 4) {
            static constexpr engine::InputEvent::Type kPhases[] = {
                engine::InputEvent::Type::TOUCH_BEGAN, engine::InputEvent::Type::TOUCH_MOVED,
                engine::InputEvent::Type::TOUCH_ENDED, engine::InputEvent::Type::TOUCH_CANCELLED};
            const int id = static_cast<int8_t>(in.byte());
            const float x = in.number();
            surface->touch(kPhases[kind], id, x, in.number());
        } else if (kind == 4) {
            surface->backKey();
        } else if (kind == 5) {
            surface->stepFrame(in.number());
        } else if (kind == 6) {
            surface->framePng(png);
        } else if (kind == 7) {
            surface->pause();
        } else {
            surface->resume();
        }
        surface->stepFrame(kFrame);
    }
    return 0;
}
