/*
 * Turns a slider's place into a round amount and moves an amount to the neighbouring multiple; the
 * two ends stay reachable even when they are not multiples.
 */
#include "view/AmountSteps.h"

#include <algorithm>
#include <cmath>

AmountSteps::AmountSteps(uint32_t low, uint32_t high, uint32_t step)
    : low_(low), high_(std::max(low, high)), step_(std::max<uint32_t>(step, 1)) {}

uint32_t AmountSteps::at(float fraction) const {
    if (fraction <= 0) return low_;
    if (fraction >= 1) return high_;
    // From 50 to 1030 by 100, half way is 540, which rounds to 500.
    const double raw = low_ + double(high_ - low_) * fraction;
    const double nearest = std::round(raw / step_) * step_;
    return static_cast<uint32_t>(std::clamp(nearest, double(low_), double(high_)));
}

float AmountSteps::fractionOf(uint32_t amount) const {
    if (high_ == low_) return 0;
    const uint32_t inside = std::clamp(amount, low_, high_);
    return static_cast<float>(double(inside - low_) / double(high_ - low_));
}

uint32_t AmountSteps::up(uint32_t amount) const {
    if (amount >= high_) return high_;
    // 250 by 100 gives 2 + 1 = 3, so 300; 64 bits keep the product from wrapping.
    const uint64_t next = (uint64_t(amount) / step_ + 1) * step_;
    return static_cast<uint32_t>(std::clamp<uint64_t>(next, low_, high_));
}

uint32_t AmountSteps::down(uint32_t amount) const {
    if (amount <= low_) return low_;
    // Taking 1 off first sends 300 to 200 instead of leaving it at 300.
    const uint64_t previous = (uint64_t(amount) - 1) / step_ * step_;
    return static_cast<uint32_t>(std::clamp<uint64_t>(previous, low_, high_));
}
