#pragma once

#include <cstdint>

/// The amounts a slider offers between two ends: the ends themselves and the multiples of a step
/// (the big blind) between them, so that round figures can be chosen on purpose. A thumb's place
/// gives the nearest of them, and one step up or down gives the next.
class AmountSteps {
public:
    /// From `low` to `high` (`high` below `low` counts as `low`) by `step` (0 counts as 1).
    AmountSteps(uint32_t low, uint32_t high, uint32_t step);

    /// The amount nearest to `fraction` (0 the low end, 1 the high end) of the way.
    uint32_t at(float fraction) const;
    /// Where `amount` stands, 0 at the low end to 1 at the high end; 0 when the ends meet.
    float fractionOf(uint32_t amount) const;
    /// The next amount above `amount`, at most the high end.
    uint32_t up(uint32_t amount) const;
    /// The next amount below `amount`, at least the low end.
    uint32_t down(uint32_t amount) const;

    uint32_t low() const { return low_; }
    uint32_t high() const { return high_; }

private:
    uint32_t low_;
    uint32_t high_;
    uint32_t step_;
};
