/*
 * Feeds synthetic SDL mouse and key events to a windowed backend and checks the engine events that
 * polling returns. The helpers build raw events, the fixture pushes them onto SDL's process-wide
 * queue, and pollEvent drains that queue one translated event at a time. The order matters: the
 * driver is chosen before the backend exists, and the queue is emptied before a test pushes its
 * own events.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/SdlBackend.h"

namespace {

using namespace engine;

// A window on SDL's dummy video driver: no display needed, real SDL events.
class WindowInput : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, so the variable is set by the time the
    // backend member opens its window.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        if (!backend.ok()) GTEST_SKIP() << "no dummy video driver";
        backend.setDesignSize(Size(750, 1000));  // 200 x 300 pixels: 3.75 and 3.33 units a pixel
        // Events already waiting, such as those from opening the window, would otherwise be polled
        // ahead of the pushed ones.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void push(const SDL_Event& event) {
        // SDL_PushEvent takes a non-const pointer, hence the local copy; SDL copies the event into
        // its queue, so the local may go.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }

    SdlBackend backend{SdlBackend::Config{SdlBackend::Mode::WINDOW, 200, 300, "test"}};
};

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
    // Pixels count down from the top, world units up from the bottom: x 40 gives 40 * 3.75 = 150,
    // and y 0 gives the full height of 1000. The motion without a button and the A key must be
    // skipped inside pollEvent, since the first poll already has to return the touch.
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

TEST_F(WindowInput, QueuedEventsComeFirst) {
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    InputEvent quit;
    quit.type = InputEvent::Type::QUIT;
    // Queued after the key was pushed, yet expected first: the backend's own queue goes ahead of
    // SDL's.
    backend.queueEvent(quit);
    InputEvent event;
    ASSERT_TRUE(backend.pollEvent(event));
    EXPECT_EQ(event.type, InputEvent::Type::QUIT);
    ASSERT_TRUE(backend.pollEvent(event));
    EXPECT_EQ(event.key, KeyCode::BACK);
}

}  // namespace
