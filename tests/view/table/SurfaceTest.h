#pragma once

#include <string>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/ViewTest.h"

/// The table surface's views built alone in the running scene, next to a controller on recording
/// table layer and action bar; messages go to the controller first (so that its model and cards
/// are up to date), then to the view under test.
class SurfaceTest : public ViewTest {
protected:
    static constexpr float W = 750, H = 1334;

    void SetUp() override {
        ViewTest::SetUp();
        buildViews(false, false);
    }

    /// Adds `view` to the scene with content `size`, centred at `at`.
    template <typename View>
    View* place(View* view, engine::Size size, engine::Vec2 at) {
        view->setContentSize(size);
        view->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        view->setPosition(at);
        scene->addChild(view);
        return view;
    }

    /// Delivers `message` to the controller, then to `handler` of `view`.
    template <typename View>
    void feed(View* view, void (View::*handler)(CPMessage*), CPMessage message) {
        deliver(message);
        (view->*handler)(&message);
    }

    /// A snapshot of a hand being played by player 2001 and the local player.
    static CPMessage handSnapshot() {
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 900, PLAYER_PLAYING, "me");
        return ServerMessages::snapshot(ROOM, TABLE_STARTED, GAME_IN_PROGRESS,
                                        {ServerMessages::player(2001, 1, 800, PLAYER_PLAYING), local}, 9,
                                        local);
    }

    /// Seconds since the scheduler started.
    static double now() { return director()->getScheduler()->getTime(); }

    /// The world position of `node`'s centre.
    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};
