/*
 * Checks which part of a picture a progress timer shows for a given percentage, both as a radial
 * sweep and as a bar. The table tests set the properties, read getShownPolygons() and compare the
 * corners, given as fractions 0..1 of the picture with y upwards, against expected outlines.
 * Radial results are triangles around the centre and are first reduced to their outer outline,
 * while a bar gives a single rectangle or nothing. The last test follows the same shapes into the
 * recorded draw calls, where they appear in world units.
 */
#include <cmath>
#include <vector>

#include "WidgetTest.h"
#include "engine/ProgressTimer.h"

using engine::ProgressTimer;
using engine::Vec2;

namespace {

// The outline of a fan of triangles around one centre: the first outer point, then each
// triangle's last point.
std::vector<Vec2> fanOutline(const std::vector<std::vector<Vec2>>& triangles) {
    // Expects each triangle as centre, start, end. Only the first start point is kept, because in
    // a joined fan each later one repeats the end before it.
    std::vector<Vec2> outline;
    for (const std::vector<Vec2>& t : triangles) {
        if (outline.empty()) outline.push_back(t[1]);
        outline.push_back(t[2]);
    }
    return outline;
}

void expectNear(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    // The fatal check leaves this helper when the sizes differ, which keeps the loop within both
    // vectors; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << "point " << i;
    }
}

struct RadialCase {
    float percentage;
    std::vector<Vec2> outline;  // clockwise from 12 o'clock, around the centre
};

struct BarCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    std::vector<Vec2> rectangle;  // empty: nothing shown
};

}  // namespace

class ProgressTimerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        timer_ = ProgressTimer::create(makeSprite(40, 20));
        scene_->addChild(timer_);
    }

    ProgressTimer* timer_ = nullptr;
};

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    // 10 % of a turn is 36°. From the centre the ray climbs 0.5 to the top edge and so moves 0.5 ·
    // tan 36° ≈ 0.363 sideways, meeting it at x ≈ 0.863. At 12.5 % (45°) it hits the corner (1, 1)
    // exactly, and that corner must not appear twice.
    const float tan36 = std::tan(36 * 3.14159265358979f / 180);
    const std::vector<RadialCase> cases = {
        {0, {}},
        {-5, {}},
        {10, {{0.5f, 1}, {0.5f + 0.5f * tan36, 1}}},
        {12.5f, {{0.5f, 1}, {1, 1}}},
        {25, {{0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {62.5f, {{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {100, {{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        {250, {{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
    };
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(c.percentage);
        timer_->setPercentage(c.percentage);
        const auto triangles = timer_->getShownPolygons();
        for (const auto& t : triangles) EXPECT_EQ(t.front(), Vec2(0.5f, 0.5f));
        expectNear(fanOutline(triangles), c.outline);
    }
}

TEST_F(ProgressTimerTest, PercentageIsClamped) {
    // NAN fails every ordered comparison, so a plain min/max clamp could let it through; here it
    // must come out as 0.
    for (auto [given, kept] : std::vector<std::pair<float, float>>{{-1, 0}, {42, 42}, {101, 100}, {NAN, 0}}) {
        timer_->setPercentage(given);
        EXPECT_EQ(timer_->getPercentage(), kept);
    }
}

TEST_F(ProgressTimerTest, BarMidpointAndChangeRateChooseTheDirection) {
    // A rate of 1 lets the percentage set the extent on that axis, and 0 keeps the axis full. The
    // span lies around the midpoint and is shifted back if it sticks out: 40 % around 0.9 would be
    // 0.7..1.1 and becomes 0.6..1.
    const std::vector<BarCase> cases = {
        {"from the left", {0, 0.5f}, {1, 0}, 30, {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}},
        {"from the right", {1, 0.5f}, {1, 0}, 30, {{0.7f, 0}, {1, 0}, {1, 1}, {0.7f, 1}}},
        {"from the bottom", {0.5f, 0}, {0, 1}, 40, {{0, 0}, {1, 0}, {1, 0.4f}, {0, 0.4f}}},
        {"from the middle outwards",
         {0.5f, 0.5f},
         {1, 0},
         50,
         {{0.25f, 0}, {0.75f, 0}, {0.75f, 1}, {0.25f, 1}}},
        {"both axes",
         {0.5f, 0.5f},
         {1, 1},
         50,
         {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
        {"off-centre midpoint pushed inside",
         {0.9f, 0.5f},
         {1, 0},
         40,
         {{0.6f, 0}, {1, 0}, {1, 1}, {0.6f, 1}}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {}},
    };
    timer_->setType(ProgressTimer::Type::BAR);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        timer_->setMidpoint(c.midpoint);
        timer_->setBarChangeRate(c.rate);
        timer_->setPercentage(c.percentage);
        const auto polygons = timer_->getShownPolygons();
        if (c.rectangle.empty()) {
            EXPECT_TRUE(polygons.empty());
            continue;
        }
        ASSERT_EQ(polygons.size(), 1u);
        expectNear(polygons[0], c.rectangle);
    }
}

TEST_F(ProgressTimerTest, DrawsThePictureThroughTheShownPartInWorldUnits) {
    timer_->setPosition(100, 100);  // a 40 × 20 picture: world 80..120 × 90..110
    timer_->setPercentage(25);
    drawAlone(timer_);
    using Kind = RecordingBackend::Call::Kind;
    std::vector<Kind> kinds;
    // 25 % needs two triangles, split at the corner (1, 1). Each one is a clip of its own around a
    // draw of the picture, so calls 0 and 3 are the clips.
    for (const auto& call : backend_.calls) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PUSH_CLIP, Kind::DRAW, Kind::POP_CLIP, Kind::PUSH_CLIP,
                                        Kind::DRAW, Kind::POP_CLIP}));
    expectNear(backend_.calls[0].polygon, {{100, 100}, {100, 110}, {120, 110}});
    expectNear(backend_.calls[3].polygon, {{100, 100}, {120, 110}, {120, 100}});
}
