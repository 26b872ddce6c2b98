#pragma once

#include <cstdint>
#include <string>

#include "net/UserId.h"

namespace srv {

/// Everything that sets up one table, as read from the configuration file.
struct TableSettings {
    uint32_t roomId = 1;
    std::string name = "Table";
    uint32_t inviteCode = 0;
    uint32_t smallBlind = 10;
    uint32_t bigBlind = 20;
    uint32_t minBuyIn = 400;      ///< smallest buy-in at the multiple 1
    uint32_t maxBuyIn = 4000;     ///< largest buy-in at the multiple 1
    uint32_t buyInLimit = 0;      ///< chips one user may buy in over the table's life; 0 no limit
    uint32_t feePercent = 0;      ///< fee on a buy-in, taken from wealth on top of it
    uint32_t duration = 3600;     ///< seconds the table runs once started
    UserId ownerId = 0;           ///< the owner's user id; 0 makes the first bot the owner
    bool bringInControl = false;  ///< the owner may bound the buy-in multiple
    bool autoStart = false;       ///< start at once instead of waiting for the owner
    uint32_t thinkTime = 15;      ///< seconds a player has to act
    uint32_t buyInSeconds = 30;   ///< seconds a reserved seat waits for its buy-in
    uint32_t bots = 0;            ///< seats played by bots, 0..8
    uint32_t botSeconds = 2;      ///< seconds a bot waits before acting
    uint32_t botPassive = 0;      ///< 1: bots only check or call (a predictable opponent for tests)
    uint32_t handPause = 6;       ///< seconds between a result and the next deal, before run-out cards
    uint32_t seed = 1;            ///< seeds the deck and the bots
    uint32_t wealth = 100000;     ///< chips a new user owns away from the table
    uint32_t itemPrice = 10;      ///< price of items 0..7 thrown at a player; 8 and 9 cost twice
    uint32_t delayPrice = 20;     ///< price of every time-bank delay after the first
    uint32_t delaySeconds = 20;   ///< seconds one delay adds
    uint32_t maxUsers = 4096;     ///< users the table remembers at most, bots included
};

}  // namespace srv
