#pragma once

#include <cstdint>

#include "model/User.h"

struct PDATA_PLAYER;
struct PDATA_RESULT_ITEM;

/// Where a player stands in the room.
enum PLAYER_STATUS : int32_t {
    PLAYER_WATCHING = 1,   ///< In the room without a seat.
    PLAYER_OCCUPYING = 2,  ///< Seat reserved, buy-in pending.
    PLAYER_SEATED = 3,     ///< Bought in, waiting for the next hand.
    PLAYER_PLAYING = 4,    ///< Dealt into the current hand.
    PLAYER_STOOD_UP = 5,   ///< Left the seat, still in the room.
};

/// A user in the room with everything the table shows about them.
class Player : public User {
public:
    /// Seat index meaning "not seated".
    static constexpr int8_t kNoSeat = 100;

    int8_t seat = kNoSeat;             ///< 0..8, or kNoSeat.
    uint32_t chips = 0;                ///< Chips in front of the player.
    uint32_t roundBet = 0;             ///< Chips put in during the current betting round.
    uint32_t delayCount = 0;           ///< Time-bank delays the local player has bought.
    uint32_t totalGames = 0;           ///< Statistics.
    uint32_t totalHands = 0;           ///< Statistics.
    float inPotRate = 0;               ///< Share of hands played, 0..1.
    float winRate = 0;                 ///< Share of hands won, 0..1.
    uint32_t handsInPot = 0;           ///< The hands behind inPotRate and winRate: read from the
    uint32_t handsWon = 0;             ///< server's record, then counted as the table sees them.
    uint32_t handBlind = 0;            ///< The blind posted in the current hand; 0 for none.
    bool folded = false;               ///< Folded in the current hand.
    bool allIn = false;                ///< Went all in, by a call or a raise, in the current hand.
    uint32_t minBuyIn = 0;             ///< Buy-in limits offered to this player.
    uint32_t maxBuyIn = 0;             ///< Buy-in limits offered to this player.
    int32_t status = PLAYER_WATCHING;  ///< A PLAYER_STATUS value.

    /// Takes what every server player record says: identity, profile, chips, seat, status and
    /// statistics (sex 1 is male, anything else female). Buy-in limits and delays are left alone:
    /// they count only for the local player.
    void readRecord(const PDATA_PLAYER& record);

    /// A hand was dealt to the player at this table, who posted `blind` in it: one hand more,
    /// and a game once there is a hand. The server sends its figures only on entering the room
    /// and on sitting down, so the table counts the hands it sees.
    void countDealt(uint32_t blind);
    /// The player's line of the hand's result: in the pot when it put in more than its blind,
    /// a win when it won back at least what it put in; both rates follow.
    void countResult(const PDATA_RESULT_ITEM& item);

    /// True when the player holds a seat index 0..8.
    bool hasSeat() const { return seat >= 0 && seat < 9; }

private:
    /// The hands behind `rate` of the hands so far.
    uint32_t handsAt(float rate) const;
    /// The rates from the counts.
    void updateRates();
};
