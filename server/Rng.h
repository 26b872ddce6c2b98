#pragma once

#include <cstdint>
#include <random>

namespace srv {

/// Seeded random numbers whose sequence is the same on every platform for a given seed.
class Rng {
public:
    /// Starts the sequence of a seed.
    explicit Rng(uint32_t seed) : engine_(seed) {}
    /// A number in [0, n); 0 when n is 0.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>((static_cast<uint64_t>(engine_()) * n) >> 32); }
    /// A number in [0, 1).
    double unit() { return engine_() / 4294967296.0; }

private:
    std::mt19937 engine_;
};

}  // namespace srv
