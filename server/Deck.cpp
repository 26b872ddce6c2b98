#include "server/Deck.h"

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

}  // namespace srv
