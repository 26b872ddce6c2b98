#pragma once

#include <cstdint>

/// Grouping of a sorted list of at most five cards by rank (see GameLogic::AnalysebCardData).
/// Arrays are filled in list order, so they hold descending logic values. Zero means unused.
struct tagAnalyseResult {
    std::uint8_t fourCount;             ///< ranks present four times
    std::uint8_t threeCount;            ///< ranks present three times
    std::uint8_t pairCount;             ///< ranks present twice
    std::uint8_t singleCount;           ///< ranks present once
    std::uint8_t fourLogicValue[1];     ///< logic value of the four
    std::uint8_t threeLogicValue[1];    ///< logic value of the three
    std::uint8_t pairLogicValues[2];    ///< logic values of the pairs
    std::uint8_t singleLogicValues[5];  ///< logic values of the singles
    std::int8_t fourCards[5];           ///< card bytes of the four (4 used)
    std::int8_t threeCards[5];          ///< card bytes of the three (3 used)
    std::int8_t pairCards[5];           ///< card bytes of the pairs, two per pair (4 used)
    std::int8_t singleCards[5];         ///< card bytes of the singles
};

static_assert(sizeof(tagAnalyseResult) == 33, "the grouping record is 33 bytes");
