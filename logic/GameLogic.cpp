#include "logic/GameLogic.h"

#include <cstring>

namespace {

constexpr int kHandSize = 5;
constexpr int kMaxCards = 7;
constexpr int kCommunitySlots = 5;

// The public functions are interposable symbols of the shared library, which the compiler does not
// inline; the evaluator calls these internal forms instead.

int logicValue(std::int8_t card) {
    const int rank = card & 0x0F;
    return rank == 1 ? 14 : rank;
}

int suitOf(std::int8_t card) {
    return card & 0xF0;
}

/// Orders by logic value, then by the signed byte: a byte spans less than 256, so one integer holds both.
int sortKey(std::int8_t card) {
    return logicValue(card) * 256 + card;
}

/// 2 when a beats b, 1 when b beats a, 0 when equal.
int higher(int a, int b) {
    if (a > b) return 2;
    if (a < b) return 1;
    return 0;
}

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

void groupCards(const std::int8_t* cards, int count, tagAnalyseResult& result) {
    std::memset(&result, 0, sizeof(result));
    if (!cards) return;
    if (count > kHandSize) count = kHandSize;
    for (int i = 0; i < count;) {
        const int value = logicValue(cards[i]);
        int run = 1;
        while (i + run < count && logicValue(cards[i + run]) == value) ++run;
        const auto v = static_cast<std::uint8_t>(value);
        switch (run) {
            case 1:
                result.singleLogicValues[result.singleCount] = v;
                result.singleCards[result.singleCount++] = cards[i];
                break;
            case 2:
                result.pairLogicValues[result.pairCount] = v;
                std::memcpy(result.pairCards + 2 * result.pairCount++, cards + i, 2);
                break;
            case 3:
                result.threeLogicValue[0] = v;
                std::memcpy(result.threeCards, cards + i, 3);
                ++result.threeCount;
                break;
            case 4:
                result.fourLogicValue[0] = v;
                std::memcpy(result.fourCards, cards + i, 4);
                ++result.fourCount;
                break;
            default:
                break;  // five equal bytes are no hand
        }
        i += run;
    }
}

/// Appends tie-break values (0..15, most significant first) below the type of a hand score.
class ScoreBuilder {
public:
    explicit ScoreBuilder(CARD_TYPE type) : score_(type << 20) {}
    void add(int value) {
        score_ |= value << shift_;
        shift_ -= 4;
    }
    void add(const std::uint8_t* values, int count) {
        for (int i = 0; i < count; ++i) add(values[i]);
    }
    int score() const { return score_; }

private:
    int score_;
    int shift_ = 16;
};

/// Strength of a sorted five-card hand as one integer: the type in the high bits, then the values
/// that break ties between hands of that type in the order they are compared. Royal flushes and
/// non-hands (0) carry no tie-break. Hands compare exactly as their scores do.
int handScore(const std::int8_t* cards, int count) {
    if (!cards || count != kHandSize) return 0;
    std::uint8_t values[kHandSize];
    for (int i = 0; i < kHandSize; ++i) values[i] = static_cast<std::uint8_t>(logicValue(cards[i]));
    const int top = values[0];
    const int suit = suitOf(cards[0]);
    bool flush = true;
    bool straight = true;
    for (int i = 1; i < kHandSize && (flush || straight); ++i) {
        if (suitOf(cards[i]) != suit) flush = false;
        if (values[i] + i != top) straight = false;
    }
    // The ace-to-five straight keeps the ace first and ranks below every other straight.
    const bool wheel =
        !straight && top == 14 && values[1] == 5 && values[2] == 4 && values[3] == 3 && values[4] == 2;

    if (straight || wheel) {
        if (flush && values[1] == 13) return ScoreBuilder(CARD_TYPE_ROYAL).score();
        ScoreBuilder score(flush ? CARD_TYPE_STRAIGHT_FLUSH : CARD_TYPE_STRAIGHT);
        score.add(wheel ? 5 : top);
        return score.score();
    }
    if (flush) {
        ScoreBuilder score(CARD_TYPE_FLUSH);
        score.add(values, kHandSize);
        return score.score();
    }

    tagAnalyseResult g;
    groupCards(cards, count, g);
    CARD_TYPE type = CARD_TYPE_HIGH_CARD;
    if (g.fourCount == 1)
        type = CARD_TYPE_FOUR;
    else if (g.pairCount == 2)
        type = CARD_TYPE_TWO_PAIR;
    else if (g.pairCount == 1 && g.threeCount == 1)
        type = CARD_TYPE_FULL_HOUSE;
    else if (g.threeCount == 1 && g.pairCount == 0)
        type = CARD_TYPE_THREE;
    else if (g.pairCount == 1 && g.singleCount == 3)
        type = CARD_TYPE_ONE_PAIR;

    ScoreBuilder score(type);
    if (type == CARD_TYPE_HIGH_CARD) {
        score.add(values, kHandSize);
    } else {
        // The four, then the three, the pairs and the kickers, each from high to low.
        score.add(g.fourLogicValue, g.fourCount);
        score.add(g.threeLogicValue, g.threeCount);
        score.add(g.pairLogicValues, g.pairCount);
        score.add(g.singleLogicValues, g.singleCount);
    }
    return score.score();
}

/// Steps idx to the next combination of five indexes out of 0..total-1 in lexicographic order;
/// false after the last one.
bool nextCombination(int* idx, int total) {
    int p = kHandSize - 1;
    while (p >= 0 && idx[p] >= total - kHandSize + p) --p;
    if (p < 0) return false;
    ++idx[p];
    for (int q = p + 1; q < kHandSize; ++q) idx[q] = idx[q - 1] + 1;
    return true;
}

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
    return static_cast<CARD_TYPE>(handScore(cards, count) >> 20);
}

int GameLogic::CompareCard(const std::int8_t* first, const std::int8_t* second, int count) {
    return higher(handScore(first, count), handScore(second, count));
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

    // Subsets in lexicographic index order; a later one replaces the best only when stronger, so
    // among equal hands the first in sorted order stays.
    int idx[kHandSize] = {0, 1, 2, 3, 4};
    std::memcpy(output, cards, kHandSize);
    int best = handScore(output, kHandSize);
    while (nextCombination(idx, total)) {
        std::int8_t candidate[kHandSize];
        for (int i = 0; i < kHandSize; ++i) candidate[i] = cards[idx[i]];
        const int score = handScore(candidate, kHandSize);
        if (score <= best) continue;
        std::memcpy(output, candidate, kHandSize);
        best = score;
    }
    return static_cast<CARD_TYPE>(best >> 20);
}
