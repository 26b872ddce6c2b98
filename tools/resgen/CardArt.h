#pragma once

#include "Atlas.h"

/// The "game_cards" sheet: the 52 faces "card_%02d.png" (named by the card byte: suit in the high
/// four bits, 0 diamond, 1 club, 2 heart, 3 spade; rank 1..13 in the low four, ace 1), the back and
/// the card overlays.
class CardArt {
public:
    /// Card pictures are this size; the table's card slots are 88 units apart.
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 112;

    /// Adds every card frame to `sheet`.
    static void build(Atlas& sheet);
    /// One face for a card byte (rank 1..13, suit 0..3).
    static Canvas face(int rank, int suit);
};
