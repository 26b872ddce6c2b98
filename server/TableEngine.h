#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/CPMessage.h"
#include "net/OPERATE_TYPE.h"
#include "net/UserId.h"
#include "server/BotStrategy.h"
#include "server/Deck.h"
#include "server/Outgoing.h"
#include "server/PotDivider.h"
#include "server/TableSettings.h"

namespace srv {

/// One no-limit Texas Hold'em table: seats, buy-ins, hands, bots, the owner's controls and the
/// table's records. It takes requests from already identified users, keeps time by the clock its
/// caller steps, and queues the messages each user is to receive. It never trusts a request:
/// every field is checked against the table's state and a refused request changes nothing.
class TableEngine {
public:
    static constexpr int kSeats = 9;
    static constexpr uint8_t kNoSeat = 100;

    /// User states as the players' records carry them.
    enum Status : uint32_t { kWatching = 1, kOccupying = 2, kSeated = 3, kPlaying = 4, kStoodUp = 5 };

    /// A table from its settings at clock time now; bots take their seats at once.
    TableEngine(const TableSettings& settings, double now);

    /// The table's room id.
    uint32_t roomId() const { return settings_.roomId; }

    /// A user enters (or re-enters) the room: it joins the audience and gets the full snapshot.
    void enterRoom(UserId userId);
    /// A user's connection is gone: it stays at its seat but receives nothing until it returns.
    /// Without a seat and without anything the table must keep for it, it is forgotten.
    void leaveAudience(UserId userId);
    /// True when the user is known or may join. When the table remembers as many users as it
    /// may, the user who left longest ago (gone, without a seat, not in the hand) is forgotten to
    /// make room; false when nobody can go.
    bool makeRoomFor(UserId userId);
    /// Users the table remembers, bots included.
    size_t userCount() const { return users_.size(); }
    /// Handles one request body of the given type from an identified user; false when refused.
    bool handleRequest(UserId userId, uint32_t type, const CPMessage& request);

    /// Moves the clock to now (never backwards) and runs everything that falls due.
    void advanceTo(double now);
    /// The messages queued since the last call, in sending order.
    std::vector<Outgoing> takeOutbox();

    /// Seat of a user, or kNoSeat.
    uint8_t seatOf(UserId userId) const;
    /// Chips in front of a user (at the table or kept after standing up).
    uint32_t chipsOf(UserId userId) const;
    /// Chips a user owns away from the table.
    uint32_t wealthOf(UserId userId) const;
    /// The user who is to act, or 0.
    uint32_t toAct() const;
    /// Whether a hand is being played.
    bool handInProgress() const { return hand_.active; }
    /// The board of the hand being played, or of the last one until the next deal (0: no card).
    const std::array<uint8_t, 5>& board() const { return hand_.board; }
    /// Game state as the room record carries it: 0 no hand yet, 1 playing (also between hands),
    /// 2 paused, 3 pause requested.
    uint8_t gameState() const;
    /// Table state: 0 not started, 1 started, 2 ended.
    uint8_t tableState() const { return tableState_; }
    /// Hands started so far.
    uint32_t handsPlayed() const { return handNumber_; }
    /// Ids of the bots, in seat order.
    std::vector<UserId> botIds() const;
    /// Test hook: the next hand's deck starts with these cards (0 keeps any card), dealt one to
    /// each player from the dealer's left, then a second round, then burn, flop, burn, turn,
    /// burn, river.
    void stackNextDeck(const std::vector<uint8_t>& top) { stackedDeck_ = top; }
    /// The room snapshot a user would get now.
    CPMessage snapshotFor(UserId userId) const;

private:
    struct User {
        UserId id = 0;
        std::string nick;
        std::string head;
        uint8_t sex = 1;
        bool bot = false;
        bool inRoom = false;   // entered and not quit
        bool present = false;  // receives messages
        double goneSince = 0;  // when it last stopped receiving messages
        uint32_t wealth = 0;
        uint32_t chips = 0;
        uint8_t seat = kNoSeat;
        Status status = kWatching;
        double occupyUntil = 0;
        uint32_t pendingTopUp = 0;
        uint32_t delayCount = 0;
        uint32_t buyInTotal = 0;
        uint32_t cashedOut = 0;
        uint32_t handsDealt = 0;
        uint32_t handsInPot = 0;
        uint32_t handsWon = 0;
        std::array<bool, 2> show = {};
    };

    struct HandSeat {
        UserId userId = 0;  // 0: not dealt into this hand
        bool folded = false;
        bool allIn = false;
        bool acted = false;
        bool mayRaise = true;
        bool voluntary = false;  // put chips in by choice (not only blinds)
        uint32_t roundBet = 0;
        uint32_t putIn = 0;
        uint8_t lastOp = OPERATE_NONE;
        std::array<uint8_t, 2> hole = {};
    };

    struct Hand {
        bool active = false;
        int dealer = -1, smallBlind = -1, bigBlind = -1;
        std::array<uint8_t, 5> board = {};
        int boardCount = 0;
        uint32_t currentBet = 0;
        uint32_t lastRaise = 0;
        int toAct = -1;
        double deadline = 0;     // when the player to act times out
        double botAt = 0;        // when a bot to act decides
        double nextStepAt = -1;  // pending street or result, -1 none
        std::array<HandSeat, kSeats> seats = {};
    };

    struct RecordItem {
        UserId userId = 0;
        int32_t result = 0;
        std::string nick, head;
        std::array<uint8_t, 2> hole = {};
        std::array<uint8_t, 5> best = {};
        std::array<uint8_t, 7> marks = {};
        uint8_t type = 0;
    };

    struct HandRecord {
        uint32_t id = 0;
        std::vector<RecordItem> items;
        std::set<UserId> collectedBy;
    };

    // Why a request of `type` from u, who is in the room, does not come from u: it must name u
    // and the room and, where it names one, u's own seat; null when the claim holds or the type
    // has no request.
    const char* claimFault(const User& u, uint32_t type, const CPMessage& m) const;
    // Carries out a request of `type` whose claim holds; returns why it was refused, or null.
    // A type without a request of its own is refused.
    const char* carryOut(User& u, uint32_t type, const CPMessage& m);
    // Why a request claiming to come from claimedUser in claimedRoom does not come from sender
    // in this room, or null.
    const char* claimFault(UserId sender, UserId claimedUser, uint32_t claimedRoom) const;
    // The same, and the claimed seat must be u's own.
    const char* claimFault(const User& u, UserId claimedUser, uint32_t claimedRoom,
                           uint8_t claimedSeat) const;

    // Requests, each after the sender's identity has been checked; each returns why it was refused,
    // or null when it was carried out.
    const char* occupy(User& u, uint8_t seat);
    const char* cancelOccupy(User& u, uint8_t seat);
    const char* sitDown(User& u, uint8_t seat, uint32_t amount);
    const char* standUp(User& u);
    const char* quit(User& u);
    const char* startTable(User& u);
    const char* act(User& u, uint32_t type, uint32_t amount);
    const char* emotion(User& u, uint32_t emotionId);
    const char* property(User& u, UserId toUserId, uint8_t toSeat, int32_t itemId);
    const char* delay(User& u);
    const char* preRecord(User& u);
    const char* collectRecord(User& u, uint32_t recordId);
    const char* liveStatus(User& u);
    const char* showCards(User& u, uint8_t cardIndex, uint8_t show);
    const char* resetGameStatus(User& u, uint8_t status);
    const char* updateBringIn(User& u, double lo, double hi);

    // Answers a refused request of `type` with its failure result, or with a fresh snapshot
    // where the request has none, so that the client never waits for an answer that is not coming.
    void answerRefusal(User& u, uint32_t type, const CPMessage& request);

    // Hand flow.
    bool canStartHand() const;
    void startHand();
    void postBlind(int seat, uint32_t amount);
    void betChips(HandSeat& h, uint32_t chips);
    void applyAction(int seat, uint8_t op, uint32_t pay, uint32_t type);
    void proceed();
    void setTurn(int seat);
    void nextStreet();
    void dealBoard(int count, uint8_t* out);
    void finishHand();
    void playBot();
    void timeOut();
    void expireOccupations();
    void endTable();
    void foldOutOfTurn(int seat);
    void releaseSeat(User& u);
    void leaveSeat(User& u);
    void goAway(User& u);
    bool forgettable(const User& u) const;
    void forgetIfUnmarked(UserId userId);

    // Records for the wire.
    PDATA_PLAYER playerRecord(const User& u) const;
    PDATA_POT potRecord() const;
    PDATA_ACTION actionRecord() const;
    PDATA_OPERATE operateRecord(int seat) const;
    PDATA_OCCUPY occupyRecord(const User& u, uint8_t seat, uint8_t result) const;
    void sendTo(UserId userId, uint32_t type, const CPMessage& m);
    void broadcast(uint32_t type, const CPMessage& m);
    void sendSnapshot(UserId userId);
    void broadcastOperation(int seat, uint32_t type);
    void broadcastGameState(UserId byUserId);
    void broadcastLeave(const User& u, uint32_t type);

    // Lookups and rules.
    User* user(UserId id);
    const User* user(UserId id) const;
    User& addUser(UserId id);
    uint32_t roomMinBuyIn() const;
    uint32_t roomMaxBuyIn() const;
    uint32_t fee(uint32_t amount) const;
    bool overBuyInLimit(const User& u, uint32_t amount) const;
    uint32_t pot() const;
    std::array<Stake, kSeats> handStakes() const;
    uint32_t remainingTime() const;
    int contenders() const;
    int ableToAct() const;
    bool dealable(int seat) const;
    int dealableSeats() const;
    bool needsAction(int seat) const;
    void seatBots();

    TableSettings settings_;
    double now_;
    Rng rng_;
    Deck deck_;
    std::map<UserId, User> users_;
    std::array<UserId, kSeats> seats_ = {};
    std::map<UserId, BotStrategy> bots_;
    Hand hand_;
    uint8_t tableState_ = 0;
    bool paused_ = false;
    bool pauseRequested_ = false;
    double endsAt_ = 0;
    double nextHandAt_ = 0;
    double bringInMin_ = 1.0;
    double bringInMax_ = 1.0;
    uint32_t handNumber_ = 0;
    int lastDealer_ = -1;
    std::deque<HandRecord> records_;
    uint32_t nextRecordId_ = 1;
    std::vector<Outgoing> outbox_;
    std::vector<uint8_t> stackedDeck_;
    std::string detail_;  // what the request being handled did, for the log
};

}  // namespace srv
