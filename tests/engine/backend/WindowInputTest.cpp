/*
 * Pushes hand-made SDL events into SDL's own queue and checks what the window-mode backend makes
 * of them, then checks resizing and partial redraw of that window. The first tests poll the
 * backend directly; the resize test drives it through the Director, from window size to visible
 * size to touch position. The SDL queue and the Director singleton outlive a single test, so the
 * fixture empties the queue before each test and detaches the Director after it. SDL counts y down
 * from the top of the window while the expected engine positions count up from the bottom, so the
 * expected values are flipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/backend/SdlBackend.h"

namespace {

using namespace engine;

// A window on SDL's dummy video driver: no display needed, real SDL events.
class WindowInput : public ::testing::Test {
protected:
    // Runs once, before the first fixture object exists. The backend is a member built with the
    // fixture, so setting the variable in SetUp would come too late for the first window.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // A skip here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        if (!backend.ok()) GTEST_SKIP() << "no dummy video driver";
        backend.setDesignSize(Size(750, 1000));  // 200 x 300 pixels: 3.75 and 3.33 units a pixel
        // Drops whatever opening the window put in the queue; the tests below expect an exact
        // sequence of events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The Director outlives the fixture, while the backend member is destroyed right after this,
    // so the pointer to it must be taken away here.
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setBackend(nullptr);
    }

    // SDL_PushEvent wants a non-const pointer and copies the event into its queue, so a local copy
    // lets callers pass temporaries.
    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }

    SdlBackend backend{SdlBackend::Config{SdlBackend::Mode::WINDOW, 200, 300, "test"}};
};

// SDL_Event is a union in which motion and button events keep x and y in different members, hence
// the branch. The zeroed event also leaves the motion's button state at 0, so the backend can only
// know of a held button from the button events before it.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x, event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x, event.button.y = y;
    }
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

// With 3.75 units a pixel across and 3.33 up, the press at (100, 150) lands at 375 and (300 - 150)
// * 3.33 = 500. The move to (40, 0) is on the top row, so y becomes the full 1000.
TEST_F(WindowInput, MouseIsTouchAndKeysAreBackAndMenu) {
    push(mouse(SDL_MOUSEMOTION, 10, 10));  // no button held: not a touch
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 150));
    push(mouse(SDL_MOUSEMOTION, 40, 0));
    push(mouse(SDL_MOUSEBUTTONUP, 40, 0));
    push(key(SDL_KEYDOWN, SDLK_a));  // not a key the engine knows
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    push(key(SDL_KEYDOWN, SDLK_F1));
    const struct {
        InputEvent::Type type;
        Vec2 location;
        KeyCode key;
    } expected[] = {
        {InputEvent::Type::TOUCH_BEGAN, {375, 500}, KeyCode::NONE},
        {InputEvent::Type::TOUCH_MOVED, {150, 1000}, KeyCode::NONE},
        {InputEvent::Type::TOUCH_ENDED, {150, 1000}, KeyCode::NONE},
        {InputEvent::Type::KEY_PRESSED, {}, KeyCode::BACK},
        {InputEvent::Type::KEY_RELEASED, {}, KeyCode::BACK},
        {InputEvent::Type::KEY_PRESSED, {}, KeyCode::MENU},
    };
    // One poll must give one expected event: the ignored motion and the "a" key are passed over
    // inside pollEvent and must not make it return false while later events wait.
    for (const auto& e : expected) {
        InputEvent event;
        ASSERT_TRUE(backend.pollEvent(event));
        EXPECT_EQ(event.type, e.type);
        EXPECT_NEAR(event.location.x, e.location.x, 0.01);
        EXPECT_NEAR(event.location.y, e.location.y, 0.01);
        EXPECT_EQ(event.key, e.key);
    }
    InputEvent none;
    EXPECT_FALSE(backend.pollEvent(none));
}

// Escape is pushed first, yet the event queued on the backend itself comes out before it; the SDL
// event is delayed, not lost.
TEST_F(WindowInput, QueuedEventsComeFirst) {
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    InputEvent quit;
    quit.type = InputEvent::Type::QUIT;
    backend.queueEvent(quit);
    InputEvent event;
    ASSERT_TRUE(backend.pollEvent(event));
    EXPECT_EQ(event.type, InputEvent::Type::QUIT);
    ASSERT_TRUE(backend.pollEvent(event));
    EXPECT_EQ(event.key, KeyCode::BACK);
}

// The window the backend opened: the one with the highest id, since each test opens a new one.
SDL_Window* newestWindow() {
    SDL_Window* newest = nullptr;
    // Ids of closed windows give null and are passed over, so the last hit is the highest living
    // id below 1000.
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) newest = window;
    }
    return newest;
}

// FIXED_WIDTH keeps the visible width at 750 and lets the height follow the window's shape: 750 *
// 300 / 200 = 1125 at first, then 750 * 300 / 300 = 750 once the window is square.
TEST_F(WindowInput, DirectorFollowsAResizedWindow) {
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::FIXED_WIDTH);
    director->setBackend(&backend);
    director->runWithScene(Scene::create());
    // Starts outside the visible area, so a touch that never arrives cannot pass for one at the
    // expected place.
    Vec2 touched(-1, -1);
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        touched = touch->getLocation();
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    director->stepFrame(1.0f / 60);
    EXPECT_EQ(director->getVisibleSize(), Size(750, 1125));  // 200 x 300 pixels

    SDL_Window* window = newestWindow();
    ASSERT_NE(window, nullptr);
    // Nothing tells the Director about the new size directly; the next stepFrame has to pick it up
    // from the backend.
    SDL_SetWindowSize(window, 300, 300);
    director->stepFrame(1.0f / 60);
    EXPECT_EQ(director->getView()->getFrameSize(), Size(300, 300));
    EXPECT_EQ(director->getVisibleSize(), Size(750, 750));
    Image frame;
    ASSERT_TRUE(backend.readPixels(frame));
    EXPECT_EQ(frame.width, 300);
    EXPECT_EQ(frame.height, 300);

    // Checks that touches use the new scale of 750 / 300 = 2.5: x is 150 * 2.5 = 375, and the top
    // row maps to the full height of 750.
    push(mouse(SDL_MOUSEBUTTONDOWN, 150, 0));  // the top middle of the window
    director->stepFrame(1.0f / 60);
    EXPECT_NEAR(touched.x, 375, 0.01);
    EXPECT_NEAR(touched.y, 750, 0.01);
}

TEST_F(WindowInput, TheWindowKeepsItsFrameAndDrawsOnlyTheDamagedArea) {
    // One unit is now one pixel, so the damage rectangle can be compared with pixel positions
    // directly.
    backend.setDesignSize(Size(200, 300));
    backend.beginFrame(Color4B(255, 0, 0, 255));
    backend.endFrame();
    // The rectangle covers x 50 to 70 and y 100 to 130 from the bottom. The blue clear that
    // follows must stay inside it, and the red of the first frame must survive elsewhere.
    ASSERT_TRUE(backend.setDamage(Rect(50, 100, 20, 30)));
    backend.beginFrame(Color4B(0, 0, 255, 255));
    backend.endFrame();
    Image frame;
    ASSERT_TRUE(backend.readPixels(frame));
    ASSERT_EQ(frame.width, 200);
    // Four bytes a pixel with red first, so the index is (y * width + x) * 4. Red is 255 in the
    // first frame's colour and 0 in the second's, which makes this one byte enough to tell them
    // apart.
    auto red = [&](int x, int y) {  // pixel rows from the top
        return frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
    };
    EXPECT_EQ(red(10, 10), 255);
    // Row 185 from the top is 115 from the bottom, inside the damage; the next check, at 95 from
    // the bottom, is just below its lower edge of 100.
    EXPECT_EQ(red(60, 300 - 115), 0);
    EXPECT_EQ(red(60, 300 - 95), 255);
}

}  // namespace
