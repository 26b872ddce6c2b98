// One frame (input, actions, scheduler, drawing) of a full table scene against an empty frame,
// both on the software renderer at 750 x 1334: 9 head pictures clipped to circles, 30 sprites
// (the table background among them), 20 labels (one a running countdown) and 16 chips in flight.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/backend/SdlBackend.h"

namespace {

using namespace engine;

// Used both as the size asked of the backend and as the design size, so a scene unit is meant to
// cover one pixel.
constexpr float kWidth = 750;
constexpr float kHeight = 1334;

// Fills an RGBA image in memory and uploads it through the backend. With `round`, pixels farther
// than half the width from the centre get alpha 0: in the 40 x 40 chip, pixel (0, 0) lies about
// 28.3 from the centre, beyond 20, and is transparent. The texture is autoreleased, so a caller
// must put it to use or retain it before the pool drains.
Texture2D* picture(Backend& backend, int width, int height, Color4B color, bool round) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = !round || std::hypot(x - width / 2.0f, y - height / 2.0f) <= width / 2.0f;
            // Rows follow each other with four bytes a pixel: at width 40, pixel (3, 2) starts at
            // byte (2 * 40 + 3) * 4 = 332.
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = color.r, p[1] = color.g, p[2] = color.b;
            p[3] = inside ? color.a : 0;
        }
    }
    auto* texture = new Texture2D(backend.createTexture(image), Size(width, height), "");
    texture->autorelease();
    return texture;
}

// Where seat i (0..8) sits on the table.
Vec2 seat(int i) {
    // Nine seats 40 degrees apart on an ellipse, starting at -90 degrees: seat 0 is at (375, 187),
    // which is 480 below the centre's 667.
    const double angle = 2 * M_PI * i / 9 - M_PI / 2;
    return Vec2(static_cast<float>(kWidth / 2 + 300 * std::cos(angle)),
                static_cast<float>(kHeight / 2 + 480 * std::sin(angle)));
}

Scene* tableScene(Backend& backend) {
    Scene* scene = Scene::create();
    Sprite* felt = Sprite::createWithTexture(picture(backend, 750, 1334, Color4B(20, 100, 60, 255), false));
    felt->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(felt);
    Texture2D* card = picture(backend, 60, 84, Color4B::WHITE, false);
    Texture2D* head = picture(backend, 100, 100, Color4B(200, 160, 120, 255), false);
    Texture2D* chip = picture(backend, 40, 40, Color4B(30, 60, 200, 255), true);
    // With the felt these make the 30 plain sprites. They stand ten to a row from x = 60 to 690,
    // in rows at y = 300, 600 and 900, the last row holding nine. All share one texture.
    for (int i = 0; i < 29; ++i) {
        Sprite* sprite = Sprite::createWithTexture(card);
        sprite->setPosition(60 + (i % 10) * 70.0f, 300 + (i / 10) * 300.0f);
        scene->addChild(sprite);
    }
    std::vector<Vec2> circle;
    for (int i = 0; i < 360; ++i) {
        // The factor turns degrees into radians, giving one vertex per degree on a circle of
        // radius 50, half the width of the head picture.
        const double angle = i * 0.017453292519943295;
        circle.emplace_back(static_cast<float>(50 * std::cos(angle)),
                            static_cast<float>(50 * std::sin(angle)));
    }
    for (int i = 0; i < 9; ++i) {
        // Each head gets its own stencil node and clipping node, while the vertex list and the
        // head texture are shared by all nine.
        DrawNode* stencil = DrawNode::create();
        stencil->drawPolygon(circle.data(), 360, Color4B(0, 255, 0, 255), 1, Color4B(0, 255, 0, 255));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(seat(i));
        clip->addChild(Sprite::createWithTexture(head));
        scene->addChild(clip);
    }
    // The first nine labels are names 70 units above the seats; the other eleven are numbers in a
    // centred column from y = 560 (i = 9) to 960 (i = 19).
    for (int i = 0; i < 20; ++i) {
        Label* label = Label::createWithTTF(
            i < 9 ? "Player " + std::to_string(i + 1) : std::to_string(1000 * i), "arial", 24);
        label->setPosition(i < 9 ? seat(i) + Vec2(0, 70) : Vec2(kWidth / 2, 200 + 40.0f * i));
        scene->addChild(label);
        if (i == 19) {
            // A turn countdown: ticks of 0.1 s, its text changing every second.
            auto ticks = std::make_shared<int>(300);
            // The shared pointer keeps the count alive between calls. The first tick takes 300 to
            // 299, and integer division shows "29s"; the text then stays the same until the count
            // drops to 289. At 1/60 s a frame, a tick is due about every sixth frame.
            label->schedule([label, ticks](float) { label->setString(std::to_string(--*ticks / 10) + "s"); },
                            0.1f, "countdown");
        }
    }
    for (int i = 0; i < 16; ++i) {
        Sprite* sprite = Sprite::createWithTexture(chip);
        sprite->setPosition(seat(i % 9));
        const Vec2 pot(kWidth / 2, kHeight / 2);
        // The way to the pot takes 0.5 s for the first chip and 1.25 s for the last, and the way
        // back 0.5 s, so the chips do not move in step. Repeating forever keeps all 16 in flight
        // however many frames the benchmark chooses to run.
        sprite->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(0.5f + 0.05f * i, pot), MoveTo::create(0.5f, seat(i % 9)))));
        scene->addChild(sprite);
    }
    return scene;
}

void runFrames(benchmark::State& state, bool table) {
    SdlBackend backend(SdlBackend::Config{SdlBackend::Mode::OFFSCREEN, static_cast<int>(kWidth),
                                          static_cast<int>(kHeight), "bench"});
    Director* director = Director::getInstance();
    // The director is a shared instance and gets the address of a local backend, so the `reset()`
    // at the end has to come before this function returns. The backend is also needed before
    // `tableScene` runs, which creates its textures through it.
    director->setBackend(&backend);
    director->setDamageRegions(false);  // every frame whole, as when everything on it changed
    director->getView()->setFrameSize(backend.frameSize());
    director->getView()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FIXED_WIDTH);
    director->runWithScene(table ? tableScene(backend) : Scene::create());
    director->stepFrame(1.0f / 60);  // first frame renders the label textures
    // Every frame is drawn, as when something on it moves.
    for (auto _ : state) {
        director->requestRedraw();
        director->stepFrame(1.0f / 60);
    }
    // Read after the timed loop and before the reset, and reported beside the time.
    state.counters["draw_calls"] = director->getDrawCalls();
    director->reset();
}

// Goes through the same set-up, forced redraw and frame step as the table run, so the difference
// between the two times is the cost of the scene's content.
void BM_EmptyFrame(benchmark::State& state) {
    runFrames(state, false);
}
void BM_TableFrame(benchmark::State& state) {
    runFrames(state, true);
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
