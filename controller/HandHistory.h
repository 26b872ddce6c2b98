#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/UserId.h"

class Room;
struct PDATA_DEAL;
struct PDATA_GAMERESULT;
struct PDATA_OPERATE;

/// Follows one hand through the events the table handles and writes it, once it ends, as text in
/// the hand-history layout that players' tracking tools import: a header line with the hand
/// number, stakes and date, the seats with their stacks, the blinds, the hole cards, one section
/// per street, the showdown and a summary. It holds only what the local player could see: the
/// local hole cards, and other players' cards where the result shows them.
class HandHistory {
public:
    /// Milliseconds since 1970-01-01 UTC; numbers and dates each hand.
    using Clock = std::function<int64_t()>;

    /// Dates hands by the system clock.
    HandHistory();

    /// Replaces the clock (a test pins the hand numbers and dates).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    /// A hand is dealt: the table's name and stakes and who sits where come from `room` (its desk
    /// as the deal left it), the blinds and the local player's cards from `deal`.
    void start(Room& room, UserId localUserId, const PDATA_DEAL& deal);
    /// The flop, turn or river: `count` new community cards.
    void street(const uint8_t* cards, int count);
    /// A betting event of message type `type` (check, call, raise or fold) reported by `operate`.
    void action(uint32_t type, const PDATA_OPERATE& operate);
    /// Drops the hand being followed: the table was rebuilt and events of it may be missing.
    void abandon() { active_ = false; }
    /// The hand ended with `result`: its whole text, or "" when no hand was followed from its deal.
    std::string finish(const PDATA_GAMERESULT& result);

private:
    struct Seat {
        UserId userId = 0;
        int seat = 0;
        std::string name;
        uint32_t startChips = 0;  // before the blinds; used when the result lacks the player
        uint32_t roundBet = 0;
        bool folded = false;
        int foldStreet = 0;  // 0 before the flop, 1 flop, 2 turn, 3 river
    };

    Seat* seatOf(UserId userId);
    void post(int seat, const char* what, uint32_t amount, uint32_t chipsLeft);
    void addStreet(const uint8_t* cards, int count);

    Clock clock_;
    bool active_ = false;
    int64_t startedAt_ = 0;
    std::string tableName_;
    uint32_t smallBlind_ = 0;
    uint32_t bigBlind_ = 0;
    int button_ = 0;
    int smallBlindSeat_ = 0;
    int bigBlindSeat_ = 0;
    UserId localUserId_ = 0;
    uint8_t holeCards_[2] = {};
    std::vector<Seat> seats_;         // in seat order
    std::vector<std::string> lines_;  // the blinds, the streets and the actions, as they came
    size_t blindLines_ = 0;           // the first lines_ that post the blinds
    uint8_t board_[5] = {};
    int boardCount_ = 0;
    int streetIndex_ = 0;
    uint32_t currentBet_ = 0;  // the highest round bet of the betting round
};
