#pragma once

#include <algorithm>
#include <cstdint>

/// The seconds a turn's countdown runs, as the seats, the action bar and the server watch count
/// them: a think time or a time extension above an hour, which no table gives, counts from an
/// hour, so that the tenths the countdowns tick in cannot wrap around and the label keeps to a
/// few digits.
inline uint32_t countdownSeconds(uint32_t seconds) {
    constexpr uint32_t kLongestSeconds = 3600;
    return std::min(seconds, kLongestSeconds);
}
