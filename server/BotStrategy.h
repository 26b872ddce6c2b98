#pragma once

#include <array>
#include <cstdint>

#include "net/OPERATE_TYPE.h"
#include "server/Rng.h"

namespace srv {

/// What a bot sees when it is to act.
struct BotView {
    std::array<uint8_t, 2> hole = {};
    std::array<uint8_t, 5> board = {};  ///< 0 for cards not dealt
    uint32_t toCall = 0;                ///< chips needed to call
    uint32_t chips = 0;                 ///< chips in front of the bot
    uint32_t pot = 0;                   ///< chips in the pot
    uint32_t minRaise = 0;              ///< smallest raise (chips added); 0 when raising is closed
    uint32_t maxRaise = 0;              ///< largest raise (chips added)
};

/// A bot's choice: the operation (check, call, raise or fold) and, for a raise, the chips it adds.
struct BotDecision {
    uint8_t operation = OPERATE_FOLD;
    uint32_t amount = 0;
};

/// A simple seeded player: folds weak hands, calls middling ones and raises strong ones, with a
/// little noise; the same seed and the same views give the same decisions.
class BotStrategy {
public:
    /// Starts the bot's own random sequence.
    explicit BotStrategy(uint32_t seed) : rng_(seed) {}
    /// Chooses an action that is legal for the view.
    BotDecision decide(const BotView& view);
    /// Strength of a hand, 0 (hopeless) to 1 (the nuts, roughly).
    static double strength(const std::array<uint8_t, 2>& hole, const std::array<uint8_t, 5>& board);

private:
    Rng rng_;
};

}  // namespace srv
