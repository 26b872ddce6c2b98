#include "logic/GameLogic.h"

#include <array>
#include <cstring>

namespace {

constexpr int kHandSize = 5;
constexpr int kMaxCards = 7;
constexpr int kCommunitySlots = 5;
constexpr int kTypeShift = 20;  // hand scores hold the type above five 4-bit tie-break values

// The public functions are interposable symbols of the shared library, which the compiler does not
// inline; the evaluator calls these internal forms instead.

constexpr int logicValue(std::int8_t card) {
    const int rank = card & 0x0F;
    return rank == 1 ? 14 : rank;
}

constexpr int suitOf(std::int8_t card) {
    return card & 0xF0;
}

/// Orders by logic value, then by the signed byte: a byte spans less than 256, so one integer holds both.
constexpr int sortKey(std::int8_t card) {
    return logicValue(card) * 256 + card;
}

/// Bubble sort into descending sort keys; a pass without a swap ends it.
void sortCards(std::int8_t* cards, int count) {
    if (!cards) return;
    for (int last = count - 1; last > 0; --last) {
        bool swapped = false;
        for (int i = 0; i < last; ++i) {
            if (sortKey(cards[i]) >= sortKey(cards[i + 1])) continue;
            const std::int8_t card = cards[i];
            cards[i] = cards[i + 1];
            cards[i + 1] = card;
            swapped = true;
        }
        if (!swapped) break;
    }
}

/// Groups runs of equal logic value of a sorted list; more than five cards would not fit the record.
constexpr void groupCards(const std::int8_t* cards, int count, tagAnalyseResult& result) {
    result = tagAnalyseResult{};
    if (!cards) return;
    if (count > kHandSize) count = kHandSize;
    for (int i = 0; i < count;) {
        const int value = logicValue(cards[i]);
        int run = 1;
        while (i + run < count && logicValue(cards[i + run]) == value) ++run;
        const auto v = static_cast<std::uint8_t>(value);
        std::int8_t* to = nullptr;
        switch (run) {
            case 1:
                result.singleLogicValues[result.singleCount] = v;
                to = result.singleCards + result.singleCount++;
                break;
            case 2:
                result.pairLogicValues[result.pairCount] = v;
                to = result.pairCards + 2 * result.pairCount++;
                break;
            case 3:
                result.threeLogicValue[result.threeCount++] = v;
                to = result.threeCards;
                break;
            case 4:
                result.fourLogicValue[result.fourCount++] = v;
                to = result.fourCards;
                break;
            default:
                break;  // five of one value is no group
        }
        for (int k = 0; to && k < run; ++k) to[k] = cards[i + k];
        i += run;
    }
}

/// Type of a hand that is neither a straight nor a flush, from its grouping.
constexpr CARD_TYPE typeOfGroups(const tagAnalyseResult& g) {
    if (g.fourCount == 1) return CARD_TYPE_FOUR;
    if (g.pairCount == 2) return CARD_TYPE_TWO_PAIR;
    if (g.pairCount == 1 && g.threeCount == 1) return CARD_TYPE_FULL_HOUSE;
    if (g.threeCount == 1 && g.pairCount == 0) return CARD_TYPE_THREE;
    if (g.pairCount == 1 && g.singleCount == 3) return CARD_TYPE_ONE_PAIR;
    return CARD_TYPE_HIGH_CARD;
}

/// The grouping of a sorted five-card hand depends only on which neighbours are equal: bit 3 - i
/// of its shape is set when cards i and i + 1 have the same logic value. For each shape, its type
/// and the positions whose values break ties, most significant first (the four, the three, the
/// pairs, the singles; a high card by position). Position 5 reads as 0.
struct Shape {
    CARD_TYPE type;
    std::uint8_t order[kHandSize];
};

constexpr std::array<Shape, 16> makeShapes() {
    std::array<Shape, 16> shapes{};
    for (int shape = 0; shape < 16; ++shape) {
        // A hand of that shape: each run one rank lower than the one before.
        std::int8_t cards[kHandSize] = {};
        int rank = 13;
        for (int i = 0; i < kHandSize; ++i) {
            if (i > 0 && !(shape >> (kHandSize - 1 - i) & 1)) --rank;
            cards[i] = static_cast<std::int8_t>(rank);
        }
        tagAnalyseResult g;
        groupCards(cards, kHandSize, g);
        Shape& s = shapes[shape];
        s.type = typeOfGroups(g);
        std::uint8_t values[kHandSize] = {};
        int n = 0;
        auto append = [&](const std::uint8_t* from, int count) {
            for (int k = 0; k < count; ++k) values[n++] = from[k];
        };
        append(g.fourLogicValue, g.fourCount);
        append(g.threeLogicValue, g.threeCount);
        append(g.pairLogicValues, g.pairCount);
        append(g.singleLogicValues, g.singleCount);
        for (int k = 0; k < kHandSize; ++k) {
            s.order[k] = static_cast<std::uint8_t>(s.type == CARD_TYPE_HIGH_CARD ? k : kHandSize);
        }
        for (int k = 0; k < n && s.type != CARD_TYPE_HIGH_CARD; ++k) {
            int at = 0;
            while (logicValue(cards[at]) != values[k]) ++at;
            s.order[k] = static_cast<std::uint8_t>(at);
        }
    }
    return shapes;
}

constexpr std::array<Shape, 16> kShapes = makeShapes();

/// Strength of a sorted five-card hand as one integer: the type above bit 20, then up to five 4-bit
/// values that break ties between hands of that type, in the order they are compared. Royal flushes and
/// non-hands (0) carry no tie-break. Hands compare exactly as their scores do.
int handScore(const std::int8_t* cards, int count) {
    if (!cards || count != kHandSize) return 0;
    std::uint8_t values[kHandSize + 1] = {};
    for (int i = 0; i < kHandSize; ++i) values[i] = static_cast<std::uint8_t>(logicValue(cards[i]));
    const int top = values[0];
    const int suit = suitOf(cards[0]);
    bool flush = true;
    bool straight = true;
    for (int i = 1; i < kHandSize; ++i) {
        flush &= suitOf(cards[i]) == suit;
        straight &= values[i] + i == top;
    }
    // The ace-to-five straight keeps the ace first and ranks below every other straight.
    const bool wheel =
        !straight && top == 14 && values[1] == 5 && values[2] == 4 && values[3] == 3 && values[4] == 2;

    if (straight || wheel) {
        if (flush && values[1] == 13) return CARD_TYPE_ROYAL << kTypeShift;
        const int type = flush ? CARD_TYPE_STRAIGHT_FLUSH : CARD_TYPE_STRAIGHT;
        return type << kTypeShift | (wheel ? 5 : top) << (kTypeShift - 4);
    }
    int shape = 0;
    for (int i = 0; i < kHandSize - 1; ++i) shape = shape << 1 | (values[i] == values[i + 1]);
    // A flush breaks ties by position, as a high card does.
    const Shape& s = kShapes[flush ? 0 : shape];
    int score = (flush ? CARD_TYPE_FLUSH : s.type) << kTypeShift;
    for (int i = 0; i < kHandSize; ++i) score |= values[s.order[i]] << (kTypeShift - 4 - 4 * i);
    return score;
}

/// The combinations of five out of seven indexes in lexicographic order. Those of five out of six
/// (or five) are the ones whose last index is below six (five), in the same order.
struct Combinations {
    std::uint8_t index[21][kHandSize];
};

constexpr Combinations makeCombinations() {
    Combinations all{};
    int idx[kHandSize] = {0, 1, 2, 3, 4};
    for (auto& combination : all.index) {
        for (int i = 0; i < kHandSize; ++i) combination[i] = static_cast<std::uint8_t>(idx[i]);
        // Step the rightmost index below its maximum and restart the later ones after it.
        int p = kHandSize - 1;
        while (p > 0 && idx[p] >= kMaxCards - kHandSize + p) --p;
        ++idx[p];
        for (int q = p + 1; q < kHandSize; ++q) idx[q] = idx[q - 1] + 1;
    }
    return all;
}

constexpr Combinations kCombinations = makeCombinations();

}  // namespace

int GameLogic::GetCardLogicValue(std::int8_t card) {
    return logicValue(card);
}

void GameLogic::SortCardList(std::int8_t* cards, int count) {
    sortCards(cards, count);
}

void GameLogic::AnalysebCardData(const std::int8_t* cards, int count, tagAnalyseResult& result) {
    groupCards(cards, count, result);
}

CARD_TYPE GameLogic::GetCardType(const std::int8_t* cards, int count) {
    return static_cast<CARD_TYPE>(handScore(cards, count) >> kTypeShift);
}

int GameLogic::CompareCard(const std::int8_t* first, const std::int8_t* second, int count) {
    const int a = handScore(first, count);
    const int b = handScore(second, count);
    return a > b ? 2 : (a < b ? 1 : 0);
}

CARD_TYPE GameLogic::TwoOrFiveFromAll(const std::int8_t* hole, const std::int8_t* community,
                                      int communityCount, std::int8_t* output) {
    if (!output) return CARD_TYPE_INVALID;
    std::memset(output, 0, kHandSize);
    if (!hole || (communityCount > 0 && !community)) return CARD_TYPE_INVALID;
    if (communityCount == 0) {
        output[0] = hole[0];
        output[1] = hole[1];
        return (hole[0] & 0x0F) == (hole[1] & 0x0F) ? CARD_TYPE_ONE_PAIR : CARD_TYPE_HIGH_CARD;
    }
    // Fewer than five cards make no hand; the community array has five slots at most.
    if (communityCount < 3) return CARD_TYPE_INVALID;
    if (communityCount > kCommunitySlots) communityCount = kCommunitySlots;

    const int total = communityCount + 2;
    std::int8_t cards[kMaxCards] = {hole[0], hole[1]};
    std::memcpy(cards + 2, community, communityCount);
    sortCards(cards, total);

    // A later subset replaces the best only when stronger, so among equal hands the first in
    // sorted order stays.
    int best = -1;
    for (const auto& combination : kCombinations.index) {
        if (combination[kHandSize - 1] >= total) continue;
        std::int8_t candidate[kHandSize];
        for (int i = 0; i < kHandSize; ++i) candidate[i] = cards[combination[i]];
        const int score = handScore(candidate, kHandSize);
        if (score <= best) continue;
        std::memcpy(output, candidate, kHandSize);
        best = score;
    }
    return static_cast<CARD_TYPE>(best >> kTypeShift);
}
