/*
 * Checks how a nine-part sprite splits its picture and places the parts at different sizes. The
 * table test sets a content size, reads getSlices() and reduces the targets to their distinct
 * column and row edges, which describe the whole grid. Further tests cover the cap insets that
 * choose the centre, and the recorded clip and draw calls that each part turns into.
 */
#include <algorithm>
#include <vector>

#include "WidgetTest.h"
#include "engine/Scale9Sprite.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;

namespace {

struct SliceCase {
    const char* name;
    Size size;
    // n edges stand for n - 1 columns, so a centre squeezed to nothing simply leaves one edge out.
    std::vector<float> columns;  // target x edges of the parts drawn
    std::vector<float> rows;     // target y edges
};

// Neighbouring parts must share an edge exactly, because the search compares floats with ==. A gap
// or overlap between two parts would show up as an additional edge and fail the comparison.
std::vector<float> edges(const std::vector<Scale9Sprite::Slice>& slices, bool horizontal) {
    std::vector<float> result;
    for (const auto& s : slices) {
        const float low = horizontal ? s.target.getMinX() : s.target.getMinY();
        const float high = horizontal ? s.target.getMaxX() : s.target.getMaxY();
        for (float edge : {low, high}) {
            if (std::find(result.begin(), result.end(), edge) == result.end()) result.push_back(edge);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

// A 30 × 60 picture; its default centre is the middle third (10..20 × 20..40).
class Scale9SpriteTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        makeFrame("frame.png", 30, 60);
        frame_ = Scale9Sprite::createWithSpriteFrameName("frame.png");
        scene_->addChild(frame_);
    }

    Scale9Sprite* frame_ = nullptr;
};

TEST_F(Scale9SpriteTest, StartsAtThePicturesSize) {
    EXPECT_EQ(frame_->getContentSize(), Size(30, 60));
    EXPECT_EQ(frame_->getOriginalSize(), Size(30, 60));
    EXPECT_EQ(frame_->getCapInsets(), Rect(10, 20, 10, 20));
    EXPECT_EQ(frame_->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
}

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeAndSmallSizesShrinkTheCaps) {
    // The caps take 10 + 10 across and 20 + 20 upwards. At width 12 they shrink by 12/20 to 6 each
    // and the centre column vanishes, leaving 2 × 3 parts; at height 10 they shrink to 5 each.
    const std::vector<SliceCase> cases = {
        {"own size", {30, 60}, {0, 10, 20, 30}, {0, 20, 40, 60}},
        {"larger", {450, 100}, {0, 10, 440, 450}, {0, 20, 80, 100}},
        {"narrower than both caps", {12, 60}, {0, 6, 12}, {0, 20, 40, 60}},
        {"lower than both caps", {30, 10}, {0, 10, 20, 30}, {0, 5, 10}},
        {"exactly the caps", {20, 40}, {0, 10, 20}, {0, 20, 40}},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame_->setContentSize(c.size);
        const auto slices = frame_->getSlices();
        EXPECT_EQ(slices.size(), (c.columns.size() - 1) * (c.rows.size() - 1));
        EXPECT_EQ(edges(slices, true), c.columns);
        EXPECT_EQ(edges(slices, false), c.rows);
        for (const auto& s : slices) {
            // Every part maps a piece of the picture; the corners are never stretched.
            const bool cornerColumn = s.source.getMinX() == 0 || s.source.getMaxX() == 30;
            const bool cornerRow = s.source.getMinY() == 0 || s.source.getMaxY() == 60;
            // Below 20 × 40 the caps have to shrink, so corners are compared with their source
            // size only from there up.
            if (cornerColumn && cornerRow && c.size.width >= 20 && c.size.height >= 40) {
                EXPECT_EQ(s.target.size, s.source.size);
            }
        }
    }
}

TEST_F(Scale9SpriteTest, CapInsetsChooseTheCentreAndStayInsideThePicture) {
    frame_->setCapInsets(Rect(5, 5, 20, 50));
    frame_->setContentSize(Size(100, 100));
    // The insets leave 5 on each side (30 - 25 across, 60 - 55 upwards), so at size 100 the centre
    // runs from 5 to 95.
    EXPECT_EQ(edges(frame_->getSlices(), true), (std::vector<float>{0, 5, 95, 100}));
    EXPECT_EQ(edges(frame_->getSlices(), false), (std::vector<float>{0, 5, 95, 100}));
    frame_->setCapInsets(Rect(-5, 50, 100, 100));
    // Cut to the picture: x -5..95 becomes 0..30, and y 50..150 becomes 50..60.
    EXPECT_EQ(frame_->getCapInsets(), Rect(0, 50, 30, 10));
}

TEST_F(Scale9SpriteTest, EachPartIsDrawnThroughAClipOfItsPlace) {
    frame_->setContentSize(Size(100, 80));
    frame_->setPosition(200, 200);  // lower-left corner at (150, 160)
    drawAlone(frame_);
    using Kind = RecordingBackend::Call::Kind;
    // Nine parts with three calls each: clip, draw, clip removed. The centre is the fifth part, so
    // its calls start at index 12.
    ASSERT_EQ(backend_.calls.size(), 27u);
    for (size_t i = 0; i < 27; i += 3) {
        EXPECT_EQ(backend_.calls[i].kind, Kind::PUSH_CLIP);
        EXPECT_EQ(backend_.calls[i + 1].kind, Kind::DRAW);
        EXPECT_EQ(backend_.calls[i + 2].kind, Kind::POP_CLIP);
    }
    // The centre part: clip 160..240 × 180..220; the picture is stretched so its middle third
    // lands there (8 times wider, twice as high).
    const auto& centreClip = backend_.calls[12].polygon;
    EXPECT_EQ(centreClip.front(), engine::Vec2(160, 180));
    EXPECT_EQ(centreClip[2], engine::Vec2(240, 220));
    const auto& centreDraw = backend_.calls[13].vertices;
    // The whole picture is drawn at the centre's scale and the clip cuts it down. Its left edge is
    // 160 - 10 · 8 = 80 and its lower edge 180 - 20 · 2 = 140; with 240 × 120 units it ends at
    // (320, 260).
    EXPECT_EQ(centreDraw[0].position, engine::Vec2(80, 140));
    EXPECT_EQ(centreDraw[3].position, engine::Vec2(320, 260));
}
