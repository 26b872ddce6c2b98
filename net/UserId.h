#pragma once

#include <cstdint>

/// A user's id as the wire's records carry it: unsigned, 32 bits. The host passes ids as Java
/// ints or longs; the bridge converts them to and from this at its edge.
using UserId = uint32_t;
