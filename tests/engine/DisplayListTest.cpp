/*
 * Checks the two uses of a recorded list of draws: damageSince() finds the box in which two frames
 * differ, and replay() sends the draws to a backend, limited to an area if one is given. Lists are
 * built from coloured quads through add(), and no window or director is needed. The expected boxes
 * are exact, without a margin.
 */
#include "engine/DisplayList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingBackend.h"

using namespace engine;

namespace {

// A quad of one colour with `texture`, its corners at (x, y) and (x + w, y + h).
struct Quad {
    float x, y, w, h;
    TextureId texture = 1;
    uint8_t red = 255;
};

void add(DisplayList& list, const Quad& q) {
    // The two triangles share the diagonal between corners 1 and 2. The texture's v runs against
    // y, from 1 at the lower y to 0 at the upper.
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    const Color4B color(q.red, 255, 255, 255);
    const Vertex corners[4] = {{Vec2(q.x, q.y), Vec2(0, 1), color},
                               {Vec2(q.x + q.w, q.y), Vec2(1, 1), color},
                               {Vec2(q.x, q.y + q.h), Vec2(0, 0), color},
                               {Vec2(q.x + q.w, q.y + q.h), Vec2(1, 0), color}};
    list.addTriangles(q.texture, corners, 4, indices, 6);
}

DisplayList listOf(const std::vector<Quad>& quads) {
    DisplayList list;
    for (const Quad& q : quads) add(list, q);
    return list;
}

struct DamageCase {
    std::string name;
    std::vector<Quad> before, after;
    Rect damage;
};

class DisplayListDamage : public testing::TestWithParam<DamageCase> {};

// Covers the whole area with a texture of its own, so it can be told from the chip, which uses the
// default texture 1.
const Quad kBack{0, 0, 100, 100, 7};
const Quad kChip{10, 10, 10, 10};

}  // namespace

TEST_P(DisplayListDamage, CoversEveryDrawTheFramesDoNotShareInOrder) {
    const DisplayList before = listOf(GetParam().before);
    const DisplayList after = listOf(GetParam().after);
    EXPECT_EQ(after.damageSince(before), GetParam().damage);
}

// The damage is one box around the differences. A chip moved from x 10 to x 40 spoils 10 to 20 and
// 40 to 50, giving x 10 and width 40; the two chips added apart give one box from (10, 10) to (80,
// 90), including the unchanged space between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayListDamage,
    testing::Values(
        DamageCase{"TheSameDraws", {kBack, kChip}, {kBack, kChip}, Rect::ZERO},
        DamageCase{"AMovedChip", {kBack, kChip}, {kBack, {40, 10, 10, 10}}, Rect(10, 10, 40, 10)},
        DamageCase{"AChipAdded", {kBack}, {kBack, kChip}, Rect(10, 10, 10, 10)},
        DamageCase{"AChipRemoved", {kBack, kChip}, {kBack}, Rect(10, 10, 10, 10)},
        DamageCase{"AChipRecoloured", {kBack, kChip}, {kBack, {10, 10, 10, 10, 1, 9}}, Rect(10, 10, 10, 10)},
        DamageCase{
            "ADrawnOnAnotherPicture", {kBack, kChip}, {kBack, {10, 10, 10, 10, 2}}, Rect(10, 10, 10, 10)},
        // The chip now lies under the back: wherever they overlap the picture changes.
        DamageCase{"TwoDrawsSwapped", {kBack, kChip}, {kChip, kBack}, Rect(0, 0, 100, 100)},
        DamageCase{"TwoChipsAddedApart", {kBack}, {kBack, kChip, {70, 80, 10, 10}}, Rect(10, 10, 70, 80)}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(DisplayList, ADrawInsideAClipDamagesOnlyTheClipsBox) {
    const Vec2 clip[4] = {Vec2(0, 0), Vec2(20, 0), Vec2(20, 20), Vec2(0, 20)};
    DisplayList before, after;
    for (DisplayList* list : {&before, &after}) {
        add(*list, kBack);
        list->pushClip(clip, 4);
    }
    // These differ in texture alone and cover 100 x 100, but the clip lets only 20 x 20 of them
    // show.
    add(before, {0, 0, 100, 100, 3});
    add(after, {0, 0, 100, 100, 4});
    for (DisplayList* list : {&before, &after}) list->popClip();
    EXPECT_EQ(after.damageSince(before), Rect(0, 0, 20, 20));
}

TEST(DisplayList, ReplaySendsTheDrawsAndClipsThatTouchTheArea) {
    const Vec2 clip[4] = {Vec2(60, 60), Vec2(90, 60), Vec2(90, 90), Vec2(60, 90)};
    DisplayList list;
    add(list, kBack);
    add(list, kChip);
    list.pushClip(clip, 4);
    add(list, {0, 0, 100, 100, 5});
    list.popClip();
    RecordingBackend backend{Size(100, 100)};

    // Spans 5 to 15, touching the back and the chip. The quad with texture 5 would reach it too,
    // but its clip starts at 60, so that draw is left out together with its push and pop.
    const Rect nearChip(5, 5, 10, 10);
    list.replay(backend, &nearChip);
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_EQ(backend.calls[0].texture, 7u);
    EXPECT_EQ(backend.calls[1].texture, 1u);

    backend.calls.clear();
    // A null area means everything: back, chip, push, the clipped quad and pop, five calls in
    // recording order.
    list.replay(backend, nullptr);
    ASSERT_EQ(backend.calls.size(), 5u);
    EXPECT_EQ(backend.calls[2].kind, RecordingBackend::Call::Kind::PUSH_CLIP);
    EXPECT_EQ(backend.calls[3].texture, 5u);
    EXPECT_EQ(backend.calls[4].kind, RecordingBackend::Call::Kind::POP_CLIP);
}
