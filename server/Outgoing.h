#pragma once

#include <cstdint>
#include <vector>

#include "net/UserId.h"

namespace srv {

/// One message for one user: the plaintext (command record and body) to frame and send.
struct Outgoing {
    UserId userId = 0;
    uint32_t type = 0;
    std::vector<uint8_t> plain;
};

}  // namespace srv
