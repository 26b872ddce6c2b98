/*
 * Checks a label that draws its text from a grid of equal cells in one picture, from the layout
 * down to the vertices sent to the backend. The string alone sets the content size, while the
 * character codes pick the cells, counted row by row from a start character. Characters outside
 * the map keep their place in the line but draw nothing.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/LabelAtlas.h"

using engine::LabelAtlas;
using engine::Rect;
using engine::Size;

namespace {

// A text and the picture rectangles its characters should pick, measured from the picture's top
// left corner.
struct CellCase {
    const char* text;
    std::vector<Rect> cells;  // one per character; Rect::ZERO for a character without a cell
};

}  // namespace

// A 180 × 52 map of 18 × 26 cells from "0": "0" to "9" in the top row, ":" to "C" below.
class LabelAtlasTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The picture has to exist before the label is created from its name. It holds 180 / 18 =
        // 10 columns and 52 / 26 = 2 rows.
        makePicture("digits.png", 180, 52);
        label_ = LabelAtlas::create("1500", "digits.png", 18, 26, '0');
        scene_->addChild(label_);
    }

    LabelAtlas* label_ = nullptr;
};

TEST_F(LabelAtlasTest, ContentSizeIsCellsTimesCharacters) {
    // The empty text still has a height of 26, with a width of 0; twenty characters make 20 * 18 =
    // 360.
    for (const std::string text : {"1500", "", "7", "12345678901234567890"}) {
        label_->setString(text);
        EXPECT_EQ(label_->getContentSize(), Size(18.f * text.size(), 26)) << text;
        EXPECT_EQ(label_->getString(), text);
    }
    EXPECT_EQ(label_->getCellCount(), 20);
}

TEST_F(LabelAtlasTest, CharactersPickTheirCellsRowByRow) {
    // The cell number is the character's distance from "0": "9" is 9, at x 9 * 18 = 162, and ":"
    // is 10, the first of the second row at y 26. "/" gives -1 and "D" gives 20, just outside the
    // cells 0 to 19 on either side.
    const std::vector<CellCase> cases = {
        {"1500", {{18, 0, 18, 26}, {90, 0, 18, 26}, {0, 0, 18, 26}, {0, 0, 18, 26}}},
        {"9:", {{162, 0, 18, 26}, {0, 26, 18, 26}}},
        {"C", {{162, 26, 18, 26}}},
        {"/D1", {Rect::ZERO, Rect::ZERO, {18, 0, 18, 26}}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.text);
        label_->setString(c.text);
        for (size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(label_->getCellRect(i), c.cells[i]) << i;
        // An index one past the text gives an empty rectangle too.
        EXPECT_EQ(label_->getCellRect(c.cells.size()), Rect::ZERO);
    }
}

TEST_F(LabelAtlasTest, DrawsOneQuadPerCellAtItsPlace) {
    label_->setString("1/2");
    label_->setPosition(100, 50);
    drawAlone(label_);
    ASSERT_EQ(backend_.calls.size(), 1u);
    const auto& draw = backend_.calls[0];
    ASSERT_EQ(draw.vertices.size(), 8u);  // the "/" has no cell and draws nothing
    EXPECT_EQ(draw.indices.size(), 12u);
    // Second quad: the "2" in the third cell, x 136..154, y 50..76; texture u 36/180..54/180.
    EXPECT_EQ(draw.vertices[4].position, engine::Vec2(136, 50));
    EXPECT_EQ(draw.vertices[7].position, engine::Vec2(154, 76));
    EXPECT_FLOAT_EQ(draw.vertices[4].uv.x, 0.2f);
    // Vertex 4 is the lower left corner and vertex 7 the upper right. Texture v counts down from
    // the picture's top, so the lower edge of the first row is 26 / 52 = 0.5 and its upper edge is
    // 0.
    EXPECT_FLOAT_EQ(draw.vertices[4].uv.y, 0.5f);
    EXPECT_FLOAT_EQ(draw.vertices[7].uv.x, 0.3f);
    EXPECT_FLOAT_EQ(draw.vertices[7].uv.y, 0.0f);
}

// Even without a picture, create gives a usable label whose size comes from the cell size passed
// in: 2 * 18 = 36.
TEST_F(LabelAtlasTest, MissingPictureKeepsTheLayout) {
    LabelAtlas* missing = LabelAtlas::create("42", "nowhere.png", 18, 26, '0');
    EXPECT_EQ(missing->getContentSize(), Size(36, 26));
}
