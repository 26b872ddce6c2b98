#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Value.h"

using engine::Value;

namespace {

struct RealCase {
    double real;
    long long whole;
};

// Reals from a file can lie beyond any integer; they read as the nearest one there is.
TEST(ValueTest, RealsReadAsIntegersWithinRange) {
    const long long max = std::numeric_limits<long long>::max();
    const long long min = std::numeric_limits<long long>::min();
    const RealCase cases[] = {
        {-2.7, -2},   {0x1p62, 1LL << 62}, {-0x1p63, min},  {0x1p63, max},
        {1e300, max}, {-1e300, min},       {INFINITY, max}, {NAN, 0},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(Value(c.real).asInt64(), c.whole) << c.real;
    }
}

}  // namespace
