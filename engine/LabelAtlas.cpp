/*
 * Draws text as a row of cells cut from one picture. setString() derives the size from the byte
 * count and the cell size; draw() asks getCellRect() for each byte's cell and gathers quads in
 * vertices_ and indices_, which are members so that their memory is reused between frames. Without
 * a picture the cell count is 0, so nothing is drawn while the size still holds.
 */
#include "engine/LabelAtlas.h"

#include <algorithm>
#include <limits>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Four vertices a character: the 16-bit indices of one draw call reach this many.
constexpr size_t kMaxCharactersPerDraw = std::numeric_limits<uint16_t>::max() / 4;

}  // namespace

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int cellWidth,
                               int cellHeight, char firstChar) {
    auto* label = new LabelAtlas();
    label->initWithString(text, charMapFile, cellWidth, cellHeight, firstChar);
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int cellWidth,
                                int cellHeight, char firstChar) {
    if (!Node::init()) return false;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    assignRetained(texture_, cache ? cache->addImage(charMapFile) : nullptr);
    cellWidth_ = std::max(cellWidth, 0);
    cellHeight_ = std::max(cellHeight, 0);
    // Unsigned, like the text bytes in getCellRect(), so codes from 128 up do not turn negative.
    firstChar_ = static_cast<unsigned char>(firstChar);
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text != text_) markDirty();
    text_ = text;
    // Runs even for equal text, since initWithString() may have changed the cell size. Bytes are
    // counted, so a two-byte UTF-8 character takes the width of two cells.
    setContentSize(Size(static_cast<float>(text_.size()) * cellWidth_, static_cast<float>(cellHeight_)));
}

int LabelAtlas::getCellCount() const {
    if (!texture_ || cellWidth_ <= 0 || cellHeight_ <= 0) return 0;
    // Only whole cells count: a 100 × 40 picture with 16 × 16 cells has 6 × 2 = 12.
    return (texture_->getPixelsWide() / cellWidth_) * (texture_->getPixelsHigh() / cellHeight_);
}

Rect LabelAtlas::getCellRect(size_t index) const {
    if (index >= text_.size()) return Rect::ZERO;
    const int cell = static_cast<unsigned char>(text_[index]) - firstChar_;
    if (cell < 0 || cell >= getCellCount()) return Rect::ZERO;
    // Cannot be zero here, as the range check above passes only if the picture holds a cell. With
    // 6 columns of 16 × 16 cells and '0' as first character, '7' is cell 7, in column 1 of row 1,
    // at (16, 16).
    const int columns = texture_->getPixelsWide() / cellWidth_;
    return Rect(static_cast<float>(cell % columns * cellWidth_),
                static_cast<float>(cell / columns * cellHeight_), static_cast<float>(cellWidth_),
                static_cast<float>(cellHeight_));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_ || texture_->getId() == 0 || getDisplayedOpacity() == 0) return;
    const Size& textureSize = texture_->getContentSize();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const auto w = static_cast<float>(cellWidth_), h = static_cast<float>(cellHeight_);
    vertices_.clear();
    indices_.clear();
    auto flush = [&] {
        if (indices_.empty()) return;
        renderer.drawTriangles(texture_->getId(), vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
        vertices_.clear();
        indices_.clear();
    };
    for (size_t i = 0; i < text_.size(); ++i) {
        const Rect cell = getCellRect(i);
        // Skipping leaves a gap one cell wide, because x is computed from i.
        if (cell.size.width <= 0) continue;
        // A full batch is 16383 characters or 65532 vertices, so its highest index, 65531, still
        // fits 16 bits; after a flush base starts at 0 again.
        if (vertices_.size() / 4 >= kMaxCharactersPerDraw) flush();
        const float x = static_cast<float>(i) * w;
        const float u0 = cell.getMinX() / textureSize.width, u1 = cell.getMaxX() / textureSize.width;
        const float v0 = cell.getMinY() / textureSize.height, v1 = cell.getMaxY() / textureSize.height;
        const auto base = static_cast<uint16_t>(vertices_.size());
        vertices_.push_back({transform.apply(Vec2(x, 0)), Vec2(u0, v1), color});
        vertices_.push_back({transform.apply(Vec2(x + w, 0)), Vec2(u1, v1), color});
        vertices_.push_back({transform.apply(Vec2(x, h)), Vec2(u0, v0), color});
        vertices_.push_back({transform.apply(Vec2(x + w, h)), Vec2(u1, v0), color});
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<uint16_t>(base + k));
    }
    flush();
}

}  // namespace engine
