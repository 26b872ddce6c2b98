/*
 * Drives PolygonClipper with a fixed two-triangle quad and judges the result by what comes out
 * rather than by exact vertex lists. Each test pushes one or more clip polygons, calls clip() with
 * the quad's vertices and indices, and reads the vertices and indices it fills in. Summed triangle
 * area shows how much survived, so the checks hold however the clipper splits the triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/PolygonClipper.h"

namespace {

using engine::PolygonClipper;

std::vector<engine::Vec2> square(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Taking the absolute value per triangle makes winding irrelevant, but overlapping triangles count
// twice, so a matching total also speaks against duplicated output. With fewer than three indices
// the loop never runs and the area is 0.
float area(const std::vector<engine::PixelVertex>& vertices, const std::vector<int>& indices) {
    float total = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const engine::Vec2 a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
                           c = vertices[indices[t + 2]].position;
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
}

// A 10 x 10 square as two triangles, its texture coordinates following x and y.
struct Quad {
    engine::PixelVertex vertices[4];
    // Both triangles share the diagonal from (10, 0) to (0, 10) and wind the same way.
    int indices[6] = {0, 1, 2, 2, 1, 3};
    Quad() {
        const engine::Vec2 corners[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = corners[i];
            vertices[i].uv = {corners[i].x / 10, corners[i].y / 10};
            vertices[i].color = {255, 255, 255, 255};
        }
    }
};

TEST(PolygonClipper, KeepsOnlyTheInsideOfNestedClips) {
    const struct {
        std::vector<std::vector<engine::Vec2>> clips;
        float area;
    } cases[] = {
        {{square(0, 0, 10, 10)}, 100},                    // all inside
        {{square(5, 0, 20, 20)}, 50},                     // half
        {{square(20, 20, 30, 30)}, 0},                    // outside
        {{square(2, 2, 8, 8), square(5, 5, 20, 20)}, 9},  // nested: intersection 3 x 3
        {{{{10, 0}, {10, 10}, {0, 10}, {0, 0}}}, 100},    // other winding
        {{{{0, 0}, {10, 0}, {0, 10}}}, 50},               // a triangle
        {{{{0, 0}, {10, 0}}}, 0},                         // degenerate: nothing drawn
    };
    for (const auto& c : cases) {
        PolygonClipper clipper;
        for (const auto& clip : c.clips) clipper.push(clip);
        Quad quad;
        std::vector<engine::PixelVertex> vertices;
        std::vector<int> indices;
        clipper.clip(quad.vertices, 4, quad.indices, 6, vertices, indices);
        EXPECT_NEAR(area(vertices, indices), c.area, 1e-3);
    }
}

TEST(PolygonClipper, InterpolatesTextureCoordinatesAtTheCut) {
    PolygonClipper clipper;
    // Only the edge x = 5 crosses the quad; the other three lie outside it. Vertices created on
    // that cut must get a u of 0.5.
    clipper.push(square(5, -1, 11, 11));
    Quad quad;
    std::vector<engine::PixelVertex> vertices;
    std::vector<int> indices;
    clipper.clip(quad.vertices, 4, quad.indices, 6, vertices, indices);
    // Without this, an empty result would pass the loop below unchecked.
    ASSERT_FALSE(vertices.empty());
    for (const engine::PixelVertex& v : vertices) {
        EXPECT_GE(v.position.x, 5 - 1e-4);
        EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-5);
        EXPECT_NEAR(v.uv.y, v.position.y / 10, 1e-5);
    }
}

TEST(PolygonClipper, SkipsIndicesOutOfRangeAndPopsBackToNoClip) {
    PolygonClipper clipper;
    clipper.push(square(0, 0, 10, 10));
    clipper.push(square(5, 5, 10, 10));
    EXPECT_EQ(clipper.depth(), 2u);
    Quad quad;
    // Index 7 is past the four vertices, which spoils the first triangle. The second covers x + y
    // >= 10, so it contains the whole 5 to 10 square and the full 25 remains.
    const int bad[6] = {0, 1, 7, 2, 1, 3};
    std::vector<engine::PixelVertex> vertices;
    std::vector<int> indices;
    clipper.clip(quad.vertices, 4, bad, 6, vertices, indices);
    EXPECT_NEAR(area(vertices, indices), 25, 1e-3);  // the second triangle only, clipped to 5 x 5
    clipper.pop();
    clipper.pop();
    clipper.pop();  // one too many is harmless
    EXPECT_FALSE(clipper.active());
}

}  // namespace
