#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "model/RefVector.h"

/// One fee level for buy-ins, as the host lists them.
class TableConfig : public engine::Ref {
public:
    float rate = 0;         ///< Fee as a fraction of the buy-in.
    uint32_t rangeMin = 0;  ///< Smallest buy-in the level applies to.
    int64_t rangeMax = 0;   ///< Largest buy-in it applies to; negative means no upper bound.

    /// The fee rate for `amount`: walks `levels` in order, taking each level whose rangeMin the
    /// amount reaches and stopping at the first whose rangeMax (read unsigned, so a negative one
    /// is unbounded) covers it. With no levels the room's percentage applies.
    static float rateFor(const RefVector<TableConfig>& levels, uint32_t amount, uint32_t roomFeePercent);
};
