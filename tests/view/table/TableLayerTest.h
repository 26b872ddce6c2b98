#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/ViewTest.h"
#include "view/seat/SeatSprite.h"
#include "view/table/GameLayer.h"

/// The real table layer under a controller with a recording action bar.
class TableLayerTest : public ViewTest {
protected:
    using SM = ServerMessages;
    static constexpr uint32_t ANN = 2001;  // seat 1
    static constexpr uint32_t BOB = 3001;  // seat 7

    /// With `drawn` the frames are drawn off-screen.
    explicit TableLayerTest(bool drawn = false) : ViewTest(drawn) {}

    void SetUp() override {
        ViewTest::SetUp();
        buildViews(true, false);
        ASSERT_NE(table(), nullptr);
    }
};
