#pragma once

#include <cstdint>

#include "engine/Node.h"
#include "logic/GameLogic.h"

class SeatCommands;

namespace engine {
class Sprite;
}  // namespace engine

/// One playing card: its face (or back) picture, a highlight frame, a dark mask, a marker that
/// the card is to be shown, and an invisible button over its upper half with which the local
/// player marks a hole card to be shown after the hand. The content size is the picture's.
class CardSprite : public engine::Node {
public:
    /// An empty card view anchored at its centre, autoreleased; initWith builds it.
    static CardSprite* create();
    /// True when `card` has a face to draw (GameLogic::hasFace); any other byte draws the back.
    static bool hasFace(int8_t card) { return GameLogic::hasFace(static_cast<uint8_t>(card)); }

    /// Sets the card (not a face: the back) and the highlight flag, clears the other flags and the
    /// index and builds the children. The highlight frame stays hidden until enableHighlight.
    bool initWith(int8_t card, bool highlight);
    /// Builds the picture, the touch button, the highlight frame, the mask and the show marker.
    void constructUI();

    /// Stores the highlight flag only.
    void setHighlight(bool on) { highlight_ = on; }
    /// Sets the highlight flag and shows the frame.
    void enableHighlight();
    /// Clears the highlight flag and hides the frame.
    void disableHighlight();
    /// Darkens the card or lifts the mask.
    void setMask(bool on);
    /// Marks the card to be shown (the marker) or unmarks it.
    void setShow(bool on);
    /// Lets the touch button react or not.
    void setEnable(bool on) { enabled_ = on; }
    /// The touch button: when enabled, toggles the mark, tells the controller and shows the
    /// marker to match.
    void showCardCallback();

    /// Which hole card this is (0 or 1), sent with the show request.
    void setCardIndex(int8_t index) { cardIndex_ = index; }
    int8_t getCardIndex() const { return cardIndex_; }
    /// Receives the show requests; null for none.
    void setController(SeatCommands* controller) { controller_ = controller; }

    int8_t getCard() const { return card_; }
    bool isHighlight() const { return highlight_; }
    bool isMasked() const { return masked_; }
    bool isShown() const { return shown_; }
    bool isEnabled() const { return enabled_; }
    /// The face or back picture, the highlight frame, the mask and the show marker; null
    /// before constructUI.
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getHighlightFrame() const { return highlightFrame_; }
    engine::Sprite* getMaskSprite() const { return mask_; }
    engine::Sprite* getShowMarker() const { return showMarker_; }

protected:
    CardSprite() = default;

private:
    bool highlight_ = false;
    bool masked_ = false;
    bool shown_ = false;
    bool enabled_ = false;
    int8_t card_ = 0;
    int8_t cardIndex_ = 0;
    engine::Sprite* showMarker_ = nullptr;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* highlightFrame_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    SeatCommands* controller_ = nullptr;
};
