#pragma once

// A deliberately plain five-card evaluator for the tests: it counts ranks and suits and knows
// nothing of sorting, grouping records or the evaluator's scan order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace reference {

using Card = std::int8_t;

inline int rankOf(Card card) {
    const int rank = card & 0x0F;
    return rank == 1 ? 14 : rank;
}

/// Type code followed by the ranks that break ties, most significant first.
using Key = std::array<int, 6>;

inline Key keyOf(const Card* cards) {
    std::array<int, 15> count{};
    bool flush = true;
    for (int i = 0; i < 5; ++i) {
        ++count[rankOf(cards[i])];
        flush = flush && (cards[i] & 0xF0) == (cards[0] & 0xF0);
    }
    // Ranks ordered by how often they occur, then by rank: ranks[0..distinct) with sizes[].
    std::array<int, 5> ranks{};
    std::array<int, 5> sizes{};
    int distinct = 0;
    for (int size = 4; size >= 1; --size) {
        for (int rank = 14; rank >= 2; --rank) {
            if (count[rank] != size) continue;
            ranks[distinct] = rank;
            sizes[distinct++] = size;
        }
    }

    bool straight = false;
    int high = ranks[0];
    if (distinct == 5) {
        if (ranks[0] - ranks[4] == 4) {
            straight = true;
        } else if (count[14] && count[5] && count[4] && count[3] && count[2]) {
            straight = true;
            high = 5;
        }
    }

    Key key{};
    if (straight) {
        key[0] = !flush ? 5 : (high == 14 ? 10 : 9);
        key[1] = high;
        return key;
    }
    if (sizes[0] == 4)
        key[0] = 8;
    else if (sizes[0] == 3 && sizes[1] == 2)
        key[0] = 7;
    else if (flush)
        key[0] = 6;
    else if (sizes[0] == 3)
        key[0] = 4;
    else if (sizes[0] == 2 && sizes[1] == 2)
        key[0] = 3;
    else if (sizes[0] == 2)
        key[0] = 2;
    else
        key[0] = 1;
    std::copy(ranks.begin(), ranks.end(), key.begin() + 1);
    return key;
}

inline int typeOf(const Card* cards) {
    return keyOf(cards)[0];
}

/// Parses "Ah Td 2c" (ranks A 2-9 T J Q K, suits c d h s as 0..3); "--" is the empty byte.
inline std::vector<Card> parse(const std::string& text) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "cdhs";
    std::vector<Card> cards;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word == "--") {
            cards.push_back(0);
            continue;
        }
        const auto rank = ranks.find(word[0]);
        const auto suit = suits.find(word[1]);
        cards.push_back(static_cast<Card>(suit << 4 | (rank + 1)));
    }
    return cards;
}

/// The 52 valid card bytes.
inline std::array<Card, 52> deck() {
    std::array<Card, 52> cards{};
    for (int i = 0; i < 52; ++i) cards[i] = static_cast<Card>((i / 13) << 4 | (i % 13 + 1));
    return cards;
}

}  // namespace reference
