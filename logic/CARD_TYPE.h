#pragma once

/// Hand type code of a five-card hand; a higher code is a stronger type.
enum CARD_TYPE {
    CARD_TYPE_INVALID = 0,  ///< not five cards
    CARD_TYPE_HIGH_CARD = 1,
    CARD_TYPE_ONE_PAIR = 2,
    CARD_TYPE_TWO_PAIR = 3,
    CARD_TYPE_THREE = 4,
    CARD_TYPE_STRAIGHT = 5,
    CARD_TYPE_FLUSH = 6,
    CARD_TYPE_FULL_HOUSE = 7,
    CARD_TYPE_FOUR = 8,
    CARD_TYPE_STRAIGHT_FLUSH = 9,
    CARD_TYPE_ROYAL = 10,  ///< ace-high straight flush
};

/// The language key naming hand type `type` ("HighCard" … "Royal"); empty for any other code.
inline const char* cardTypeKey(int type) {
    static const char* const keys[] = {"HighCard", "OnePair",   "TwoPair", "Three",         "Straight",
                                       "Flush",    "FullHouse", "Four",    "StraightFlush", "Royal"};
    return type >= CARD_TYPE_HIGH_CARD && type <= CARD_TYPE_ROYAL ? keys[type - 1] : "";
}
