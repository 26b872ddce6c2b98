#pragma once

#include <cstdint>

#include "logic/CARD_TYPE.h"
#include "logic/tagAnalyseResult.h"

/// Texas Hold'em hand evaluation on card bytes (low four bits rank 1..13 with ace 1, high four bits
/// suit; a byte below 1 is no card). Stateless: every function is static and works on fixed arrays
/// without allocating. The hand functions expect the order SortCardList produces.
class GameLogic {
public:
    GameLogic() {}
    virtual ~GameLogic() {}

    /// True when the wire byte is a card: the byte is signed, and below 1 is no card (or one
    /// shown face down).
    static bool isCard(std::uint8_t byte) { return static_cast<std::int8_t>(byte) >= 1; }
    /// True when the byte is a card with a face: rank 1 to 13 in the low four bits, suit 0 to 3
    /// in the high four. Any other card byte is one the server should not send.
    static bool hasFace(std::uint8_t byte) {
        return isCard(byte) && (byte & 0x0F) >= 1 && (byte & 0x0F) <= 13 && byte >> 4 <= 3;
    }

    /// Rank of the card, with the ace counted 14 (0 for the byte 0).
    static int GetCardLogicValue(std::int8_t card);

    /// Sorts cards in place into descending logic value; equal ranks put the higher byte first,
    /// and zero bytes sink to the end.
    static void SortCardList(std::int8_t* cards, int count);

    /// Groups a sorted list into fours, threes, pairs and singles. Only the first five cards are
    /// grouped, which is all the record can hold.
    static void AnalysebCardData(const std::int8_t* cards, int count, tagAnalyseResult& result);

    /// Type of a sorted five-card hand; CARD_TYPE_INVALID when count is not 5.
    static CARD_TYPE GetCardType(const std::int8_t* cards, int count);

    /// Compares two sorted five-card hands: 2 when the first is stronger, 1 when the second is, 0 on
    /// a tie (also for two hands that are not five cards).
    static int CompareCard(const std::int8_t* first, const std::int8_t* second, int count);

    /// Best five cards out of two hole cards and the first communityCount (0, 3, 4 or 5) community
    /// cards. Writes them, sorted, to output and returns their type; among equally strong hands the
    /// first in sorted order is kept. Before the flop (0) the output holds the two hole cards as
    /// given and the result is one pair or high card. With one or two community cards there is no
    /// five-card hand: the output is cleared and the result is CARD_TYPE_INVALID.
    static CARD_TYPE TwoOrFiveFromAll(const std::int8_t* hole, const std::int8_t* community,
                                      int communityCount, std::int8_t* output);
};
