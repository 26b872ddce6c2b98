#include "server/BotStrategy.h"

#include <algorithm>
#include <vector>

#include "server/HandEvaluator.h"

namespace srv {

double BotStrategy::strength(const std::array<uint8_t, 2>& hole, const std::array<uint8_t, 5>& board) {
    std::vector<uint8_t> cards(hole.begin(), hole.end());
    for (uint8_t c : board) {
        if (c != 0) cards.push_back(c);
    }
    if (cards.size() < 5) {
        // Before the flop: high cards, pairs, suited and connected hands.
        int a = HandEvaluator::value(hole[0]), b = HandEvaluator::value(hole[1]);
        double s = (a + b - 4) / 24.0 * 0.55;
        if (a == b) s += 0.35;
        if (HandEvaluator::suit(hole[0]) == HandEvaluator::suit(hole[1])) s += 0.05;
        if (a - b == 1 || b - a == 1) s += 0.05;
        return std::min(s, 1.0);
    }
    static const double kByType[] = {0, 0.1, 0.4, 0.6, 0.72, 0.8, 0.85, 0.92, 0.97, 1.0, 1.0};
    HandRank r = HandEvaluator::best(cards);
    double kicker = HandEvaluator::value(r.best[0]) / 14.0 * 0.08;
    return std::min(kByType[r.type] + kicker, 1.0);
}

BotDecision BotStrategy::decide(const BotView& view) {
    double s = strength(view.hole, view.board) + (rng_.unit() - 0.5) * 0.3;
    const bool canRaise = view.minRaise > 0 && view.maxRaise >= view.minRaise;
    if (s > 0.75 && canRaise) {
        // Strong: raise, more with the best hands.
        uint32_t amount = view.minRaise + (s > 0.9 ? view.pot / 2 : 0);
        return {OPERATE_RAISE, std::min(amount, view.maxRaise)};
    }
    if (view.toCall == 0) return {OPERATE_CHECK, 0};
    // Pay to see more when the hand is decent or the price is small.
    const double price = static_cast<double>(view.toCall) / std::max<uint32_t>(view.chips, 1);
    if (s > 0.45 || (s > 0.25 && price < 0.1)) return {OPERATE_CALL, 0};
    return {OPERATE_FOLD, 0};
}

}  // namespace srv
