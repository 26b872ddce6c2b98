/*
 * Picks a buy-in fee rate from ordered levels, or from the room's percentage when there are none.
 */
#include "model/TableConfig.h"

float TableConfig::rateFor(const RefVector<TableConfig>& levels, uint32_t amount, uint32_t roomFeePercent) {
    if (levels.empty()) return static_cast<float>(roomFeePercent / 100.0);
    float rate = 0;
    for (const TableConfig* level : levels) {
        // An amount in a gap between levels keeps the lower level's rate; one below the first
        // level gets 0.
        if (amount >= level->rangeMin) rate = level->rate;
        if (static_cast<uint64_t>(level->rangeMax) >= amount) break;
    }
    return rate;
}
