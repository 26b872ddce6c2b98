#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {
class LabelAtlas;
}  // namespace engine

/// A number (chips, bets, pots) drawn from a character-map picture instead of a font. The label
/// is an empty sprite holding the character-map text as its only child; the digits are centred
/// on the label's position whatever its anchor, and getContentSize reports the digits' size.
/// A colour set on the label does not reach the digits: they keep the picture's colours.
class NumberLabel : public engine::Sprite {
public:
    /// A label showing `text` from `charMapFile` cut into cells of `cellWidth` × `cellHeight`,
    /// the first cell showing `firstChar`; autoreleased.
    static NumberLabel* create(const std::string& text, const std::string& charMapFile, int cellWidth,
                               int cellHeight, char firstChar);
    /// A label showing `text` in the table's digits: 18 × 26 cells from "0" of `charMapFile`
    /// ("game_chips_num.png", or its grey or orange variant); autoreleased.
    static NumberLabel* createDigits(const std::string& text, const std::string& charMapFile = kChipsDigits);

    /// The table's usual digits picture.
    static constexpr const char* kChipsDigits = "game_chips_num.png";

    /// Sets up the empty sprite and its character-map child; true.
    bool initWithString(const std::string& text, const std::string& charMapFile, int cellWidth,
                        int cellHeight, char firstChar);

    /// Sets the digits' opacity (and the label's own, so that fades read it back).
    void setOpacity(uint8_t opacity) override;
    /// Shows `text`.
    virtual void setString(const std::string& text);
    /// The text shown; empty without a child.
    virtual std::string getString() const;
    /// The digits' size (characters × cell width by cell height); zero without a child.
    const engine::Size& getContentSize() const override;
    /// Without effect: the cell size of the picture fixes the digits' size.
    void setFontSize(float size);

    /// Keeps the digits centred on the position for the new anchor.
    void setAnchorPoint(const engine::Vec2& anchor) override;

protected:
    NumberLabel() = default;

private:
    // The transform moves the label's origin by the anchor times getContentSize, so the digits
    // stand at that point to stay centred on the position.
    void placeDigits();

    engine::LabelAtlas* digits_ = nullptr;
};
