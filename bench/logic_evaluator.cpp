// Time of the best-of-seven search for one seven-card deal.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "logic/GameLogic.h"

namespace {

/// Random seven-card deals from a fixed seed: two hole cards, then five community cards.
std::vector<std::array<std::int8_t, 7>> makeDeals(int count) {
    std::array<std::int8_t, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[i] = static_cast<std::int8_t>((i / 13) << 4 | (i % 13 + 1));
    std::mt19937 rng(12345);
    std::vector<std::array<std::int8_t, 7>> deals(count);
    for (auto& deal : deals) {
        for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + rng() % (52 - i)]);
        std::copy(deck.begin(), deck.begin() + 7, deal.begin());
    }
    return deals;
}

void BM_TwoOrFiveFromAll(benchmark::State& state) {
    const auto deals = makeDeals(4096);
    std::size_t next = 0;
    std::int8_t output[5];
    for (auto _ : state) {
        const auto& deal = deals[next++ % deals.size()];
        benchmark::DoNotOptimize(GameLogic::TwoOrFiveFromAll(deal.data(), deal.data() + 2, 5, output));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoOrFiveFromAll);

}  // namespace

BENCHMARK_MAIN();
