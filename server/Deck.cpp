/*
 * Puts the 52 card bytes in a random order, or brings chosen cards to the top of the undealt part,
 * which starts at next_.
 */
#include "server/Deck.h"

#include <algorithm>
#include <utility>

namespace srv {

void Deck::shuffle(Rng& rng) {
    for (int s = 0; s < 4; ++s) {
        for (int r = 1; r <= 13; ++r) cards_[s * 13 + r - 1] = static_cast<uint8_t>(s << 4 | r);
    }
    // Fisher-Yates with our own draw, so the order depends on the seed alone.
    for (uint32_t i = 51; i > 0; --i) std::swap(cards_[i], cards_[rng.below(i + 1)]);
    next_ = 0;
}

void Deck::stack(const std::vector<uint8_t>& top) {
    std::vector<uint8_t> rest;
    for (size_t i = next_; i < cards_.size(); ++i) {
        if (std::find(top.begin(), top.end(), cards_[i]) == top.end()) rest.push_back(cards_[i]);
    }
    std::vector<uint8_t> order;
    size_t r = 0;
    // With 0x01, 0x02 and 0x11 undealt and top {0, 0x11}, rest is 0x01, 0x02 and the order becomes
    // 0x01, 0x11, 0x02.
    for (uint8_t c : top) order.push_back(c != 0 ? c : r < rest.size() ? rest[r++] : 0);
    order.insert(order.end(), rest.begin() + static_cast<long>(r), rest.end());
    std::copy(order.begin(), order.begin() + static_cast<long>(std::min(order.size(), remaining())),
              cards_.begin() + static_cast<long>(next_));
}

}  // namespace srv
