// A first scene on the engine: a green table, a card that slides in and turns over, a chip that
// bounces, a title label and a button.
//
//   first_scene                 renders 1.5 s of the scene off-screen and writes first_scene.png
//   first_scene --out my.png    the same, to another file
//   first_scene --window        opens a window (click the button; Escape quits)
//   first_scene --window --out my.png   saves the window's frame after 1.5 s and quits

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/backend/SdlBackend.h"

using namespace engine;

// Step 1: pictures. Real programs load files (Sprite::create("card.png")); here we paint two in
// memory so the example needs no files. `paint` decides the colour of each pixel.
template <typename Paint>
Texture2D* makePicture(Backend& backend, int width, int height, Paint paint) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = paint(x, y);
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    auto* texture = new Texture2D(backend.createTexture(image), Size(width, height), "");
    texture->autorelease();
    return texture;
}

Color4B cardPixel(int x, int y) {
    const bool diamond = std::abs(x - 50) + std::abs(y - 70) < 30;
    return diamond ? Color4B(200, 20, 30, 255) : Color4B::WHITE;
}

Color4B chipPixel(int x, int y) {
    const float r = std::hypot(x - 31.5f, y - 31.5f);
    if (r > 32) return Color4B::TRANSPARENT_BLACK;
    return r > 24 ? Color4B(240, 240, 240, 255) : Color4B(30, 60, 200, 255);
}

Color4B buttonPixel(int, int y) {
    return y < 40 ? Color4B(250, 190, 40, 255) : Color4B(210, 150, 20, 255);
}

int main(int argc, char** argv) {
    bool window = false;
    bool snapshot = false;
    std::string out = "first_scene.png";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
            snapshot = true;
        } else {
            std::fprintf(stderr, "usage: %s [--window] [--out file.png]\n", argv[0]);
            return 2;
        }
    }

    // Step 2: a backend and the director. The design resolution is 750 units across; the visible
    // height follows the screen's shape. A window is half size so it fits on a desktop screen.
    SdlBackend::Config config;
    config.mode = window ? SdlBackend::Mode::WINDOW : SdlBackend::Mode::OFFSCREEN;
    config.width = window ? 375 : 750;
    config.height = window ? 667 : 1334;
    config.title = "first scene";
    SdlBackend backend(config);
    if (!backend.ok()) return 1;
    Director* director = Director::getInstance();
    director->setBackend(&backend);
    director->getView()->setFrameSize(backend.frameSize());
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::FIXED_WIDTH);
    const Size visible = director->getVisibleSize();

    // Step 3: a scene with nodes. Positions are design units from the bottom-left corner; sprites
    // and labels are anchored at their centres.
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 100, 60, 255)));

    Label* title = Label::createWithTTF("Hello, table", "arial", 56);
    title->setPosition(visible.width / 2, visible.height - 120);
    scene->addChild(title);

    Sprite* card = Sprite::createWithTexture(makePicture(backend, 100, 140, cardPixel));
    card->setPosition(-100, visible.height / 2);
    scene->addChild(card);

    Sprite* chip = Sprite::createWithTexture(makePicture(backend, 64, 64, chipPixel));
    chip->setPosition(visible.width / 2, visible.height / 2 - 200);
    scene->addChild(chip);

    // Step 4: a button. Touching it (clicking, in a window) runs the callback.
    Label* caption = Label::createWithTTF("Tap me", "arial", 32);
    caption->setTextColor(Color4B(60, 30, 0, 255));
    MenuItemImage* button = MenuItemImage::createWithNodes(
        Sprite::createWithTexture(makePicture(backend, 240, 80, buttonPixel)), nullptr, nullptr,
        [caption](MenuItem*) { caption->setString("Thanks!"); });
    button->setPosition(visible.width / 2, 200);
    caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(caption);
    scene->addChild(Menu::createWithItems({button}));

    // Step 5: actions. The card slides to the middle and tilts; the chip pulses for ever.
    card->runAction(Sequence::create(MoveTo::create(0.8f, Vec2(visible.width / 2, visible.height / 2)),
                                     RotateTo::create(0.4f, 15)));
    chip->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.3f), ScaleTo::create(0.5f, 1.0f))));

    // Step 6: keys. Escape is the back key: it ends the program.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [director](KeyCode key, Event*) {
        if (key == KeyCode::BACK) director->end();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    // Step 7: run. A window runs until closed; off-screen we step the clock ourselves, 1.5 s in
    // frames of 1/60 s, and keep the last frame.
    director->runWithScene(scene);
    int status = 0;
    if (window) {
        if (snapshot) {
            scene->scheduleOnce(
                [&](float) {
                    status = backend.savePng(out) ? 0 : 1;
                    director->end();
                },
                1.5f, "snapshot");
        }
        director->mainLoop();
    } else {
        for (int frame = 0; frame < 90; ++frame) director->stepFrame(1.0f / 60);
        status = backend.savePng(out) ? 0 : 1;
        if (status == 0) log("first_scene: wrote %s", out.c_str());
    }
    director->reset();
    return status;
}
