/*
 * Runs one poker table as a state machine driven by requests and by the clock. handleRequest()
 * checks what a request claims, carries it out and answers a refusal, while advanceTo() plays
 * whatever has fallen due: expired reservations, bot moves, timeouts, the next cards, results and
 * new deals. Both work on the same hand_, seats_ and users_, and every bet or fold in turn passes
 * through applyAction(), which hands the turn on with proceed(). Messages are not sent here but
 * gather in outbox_ until takeOutbox() collects them.
 */
#include "server/TableEngine.h"

#include <algorithm>
#include <cmath>

#include "server/HandEvaluator.h"
#include "server/PotDivider.h"
#include "server/ServerLog.h"

namespace srv {

namespace {

// The client counts a 5-second grace after the think time before it gives up the turn.
constexpr double kGraceSeconds = 5;
// Pause between the end of a betting round and the next cards, for the chips to fly.
constexpr double kStreetPause = 1;
constexpr double kFirstHandPause = 2;
// Older hands drop out of records_ beyond this, and can then no longer be collected.
constexpr size_t kMaxRecords = 50;
constexpr int kItemKinds = 10;
constexpr uint32_t kMaxEmotion = 255;
constexpr double kBringInLowest = 0.5, kBringInHighest = 6;
constexpr UserId kBotIdBase = 3000000000u;
// Even seats come first, which spreads a few bots around the table: three bots take seats 0, 2 and
// 4.
constexpr int kBotSeatOrder[] = {0, 2, 4, 6, 8, 1, 3, 5, 7};
// The buffer size for every outgoing plaintext, taken from the live status with its long lists. A
// larger message body would need this raised, or it would not be sent.
constexpr unsigned kPlainCapacity = sizeof(PCMD_HEADER) + sizeof(PDATA_LIVE_STATUS);

// The counts are those a run-out can have: 5 cards when betting ended before the flop, 2 after the
// flop, 1 after the turn and 0 when the board was complete.
double runOutSeconds(int cards) {
    return cards == 5 ? 5 : cards == 2 ? 3 : cards == 1 ? 1.5 : 0;
}

// The plaintext of m sent as type; empty when it does not fit.
std::vector<uint8_t> plainOf(uint32_t type, const CPMessage& m) {
    CPMessage copy = m;
    copy.cmdHeader.type = type;
    std::vector<uint8_t> plain(kPlainCapacity);
    plain.resize(copy.writePlain(CPMessage::Direction::FromServer, plain.data(), kPlainCapacity));
    return plain;
}

uint32_t ceilSeconds(double s) {
    // The tiny subtraction absorbs floating-point error: 20.0000000001 gives 20 and not 21, while
    // 20.2 still gives 21.
    return s <= 0 ? 0 : static_cast<uint32_t>(std::ceil(s - 1e-9));
}

}  // namespace

TableEngine::TableEngine(const TableSettings& settings, double now)
    : settings_(settings), now_(now), rng_(settings.seed) {
    // The bots must be seated first, because botIds() finds them through seats_. With no owner
    // set, the bot in the lowest seat becomes the owner.
    seatBots();
    if (settings_.ownerId == 0 && !botIds().empty()) settings_.ownerId = botIds().front();
    if (settings_.autoStart) {
        tableState_ = 1;
        endsAt_ = now_ + settings_.duration;
        nextHandAt_ = now_ + kFirstHandPause;
    }
}

void TableEngine::seatBots() {
    for (uint32_t i = 0; i < settings_.bots && i < 8; ++i) {
        // Ids are built from the room number so that bots of different tables differ: room 1234
        // gives its third bot 3000012342. Rooms whose numbers differ by a multiple of 100000 get
        // the same ids.
        UserId id = kBotIdBase + (settings_.roomId % 100000) * 10 + i;
        User& b = addUser(id);
        b.bot = true;
        b.inRoom = true;
        b.nick = "Bot " + std::to_string(i + 1);
        b.sex = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
        b.seat = static_cast<uint8_t>(kBotSeatOrder[i]);
        b.status = kSeated;
        b.chips = settings_.maxBuyIn;
        b.buyInTotal = b.chips;
        seats_[b.seat] = id;
        // Each bot has its own random sequence, derived from the table's seed: seed 7 gives the
        // bots 218, 219, 220 and so on. The same seed therefore replays the same noise in their
        // decisions.
        bots_.emplace(id, BotStrategy(settings_.seed * 31u + i + 1));
    }
}

// ---- lookups -------------------------------------------------------------------------------

TableEngine::User* TableEngine::user(UserId id) {
    auto it = users_.find(id);
    return it == users_.end() ? nullptr : &it->second;
}

const TableEngine::User* TableEngine::user(UserId id) const {
    auto it = users_.find(id);
    return it == users_.end() ? nullptr : &it->second;
}

TableEngine::User& TableEngine::addUser(UserId id) {
    // An entry that exists is returned untouched, so a returning user finds its seat, chips and
    // history as they were. Only a new one gets a default name and the table's starting wealth.
    auto [it, added] = users_.try_emplace(id);
    if (added) {
        it->second.id = id;
        it->second.nick = "Player " + std::to_string(id);
        it->second.wealth = settings_.wealth;
    }
    return it->second;
}

uint8_t TableEngine::seatOf(UserId userId) const {
    const User* u = user(userId);
    return u ? u->seat : kNoSeat;
}

uint32_t TableEngine::chipsOf(UserId userId) const {
    const User* u = user(userId);
    return u ? u->chips : 0;
}

uint32_t TableEngine::wealthOf(UserId userId) const {
    const User* u = user(userId);
    return u ? u->wealth : 0;
}

uint32_t TableEngine::toAct() const {
    // 0 stands for nobody's turn, which includes the pause between two betting rounds.
    return hand_.active && hand_.toAct >= 0 ? hand_.seats[hand_.toAct].userId : 0;
}

uint8_t TableEngine::gameState() const {
    // Between hands the game stays "in progress", as a client that followed the hand sees it.
    if (paused_) return 2;
    if (hand_.active && pauseRequested_) return 3;
    return handNumber_ > 0 ? 1 : 0;
}

std::vector<UserId> TableEngine::botIds() const {
    std::vector<uint32_t> ids;
    for (UserId id : seats_) {
        const User* u = user(id);
        if (u && u->bot) ids.push_back(id);
    }
    return ids;
}

// Applies the owner's multiple but never goes below one big blind: a minimum of 200 at multiple
// 0.5 gives 100, which a big blind of 150 lifts to 150.
uint32_t TableEngine::roomMinBuyIn() const {
    auto v = static_cast<uint32_t>(std::lround(settings_.minBuyIn * bringInMin_));
    return std::max(v, settings_.bigBlind);
}

uint32_t TableEngine::roomMaxBuyIn() const {
    auto v = static_cast<uint32_t>(std::lround(settings_.maxBuyIn * bringInMax_));
    // Keeps the upper limit from falling below the lower one after rounding and the big blind
    // floor.
    return std::max(v, roomMinBuyIn());
}

bool TableEngine::overBuyInLimit(const User& u, uint32_t amount) const {
    // A limit of 0 means none. The limit covers the user's total over all buy-ins and top-ups,
    // without fees: with a limit of 1000 and 800 bought so far, 200 more is allowed and 201 is
    // not.
    return settings_.buyInLimit != 0 && u.buyInTotal + amount > settings_.buyInLimit;
}

uint32_t TableEngine::fee(uint32_t amount) const {
    // Rounds down, so 5 percent of 199 is 9. The product is taken in 64 bits because a large
    // buy-in times the percentage can exceed 32.
    return static_cast<uint32_t>(static_cast<uint64_t>(amount) * settings_.feePercent / 100);
}

// Adds up what every dealt seat put in over the whole hand, folded seats included, since their
// chips stay in the pot.
uint32_t TableEngine::pot() const {
    uint32_t total = 0;
    for (const HandSeat& h : hand_.seats) total += h.putIn;
    return total;
}

// Leaves the scores at 0, which is enough for building pots. Only finishHand() fills them in, and
// only at a showdown.
std::array<Stake, TableEngine::kSeats> TableEngine::handStakes() const {
    std::array<Stake, kSeats> stakes = {};
    for (int s = 0; s < kSeats; ++s) {
        stakes[s].putIn = hand_.seats[s].putIn;
        stakes[s].contending = hand_.seats[s].userId != 0 && !hand_.seats[s].folded;
    }
    return stakes;
}

uint32_t TableEngine::remainingTime() const {
    // The clock has not begun before the table starts, so the full duration is shown.
    if (tableState_ == 0) return settings_.duration;
    if (tableState_ == 2) return 0;
    return ceilSeconds(endsAt_ - now_);
}

// Counts all-in players too, for they can still win. Once this falls to 1 the hand is decided
// without cards.
int TableEngine::contenders() const {
    int n = 0;
    for (const HandSeat& h : hand_.seats) n += h.userId != 0 && !h.folded;
    return n;
}

// Counts those with a decision left, so all-in players are out. When at most one remains, no more
// betting is possible and the rest of the board is run out.
int TableEngine::ableToAct() const {
    int n = 0;
    for (const HandSeat& h : hand_.seats) n += h.userId != 0 && !h.folded && !h.allIn;
    return n;
}

// A reservation alone does not count, nor does a seated player without chips. Posting a blind can
// empty a stack and so change the answer, which is why startHand() asks before any blind is
// posted.
bool TableEngine::dealable(int seat) const {
    const User* u = user(seats_[seat]);
    return u && (u->status == kSeated || u->status == kPlaying) && u->chips > 0;
}

int TableEngine::dealableSeats() const {
    int n = 0;
    for (int s = 0; s < kSeats; ++s) n += dealable(s);
    return n;
}

bool TableEngine::needsAction(int seat) const {
    const HandSeat& h = hand_.seats[seat];
    if (h.userId == 0 || h.folded || h.allIn) return false;
    // Someone who has not matched the bet must act, even if nobody else can.
    if (h.roundBet < hand_.currentBet) return true;
    // The last player able to act has nobody left to bet against once matched.
    return !h.acted && ableToAct() > 1;
}

// ---- requests ------------------------------------------------------------------------------

void TableEngine::enterRoom(UserId userId) {
    // Also the way back for a user who lost its connection: addUser() finds the old entry, and the
    // snapshot then shows the seat, chips and cards still held.
    User& u = addUser(userId);
    u.inRoom = true;
    u.present = !u.bot;
    sendSnapshot(userId);
}

void TableEngine::leaveAudience(UserId userId) {
    // Losing the audience is not quitting: seat, chips and cards stay. While the user is gone, its
    // turns run into timeOut(), which checks or folds for it.
    User* u = user(userId);
    if (u == nullptr || u->bot) return;
    goAway(*u);
    forgetIfUnmarked(userId);
}

void TableEngine::goAway(User& u) {
    u.present = false;
    // Lets makeRoomFor() pick the user who has been gone longest.
    u.goneSince = now_;
}

// A user who is gone and holds no seat and no cards of the hand may be forgotten: it would
// come back as the new user it then is.
bool TableEngine::forgettable(const User& u) const {
    if (u.bot || u.present || u.seat != kNoSeat) return false;
    if (!hand_.active) return true;
    // A user dealt into the running hand must stay even without a seat, because finishHand() looks
    // up the user of every dealt seat and uses the result unchecked.
    return std::none_of(hand_.seats.begin(), hand_.seats.end(),
                        [&](const HandSeat& h) { return h.userId == u.id; });
}

// Forgets a gone user at once when the table keeps nothing of it: no buy-in (so no standing
// in the live status and no part of a buy-in limit), no chips and its first wealth. Cycling
// clients with fresh ids then leave no trace.
void TableEngine::forgetIfUnmarked(UserId userId) {
    const User* u = user(userId);
    if (u != nullptr && forgettable(*u) && u->buyInTotal == 0 && u->chips == 0 &&
        u->wealth == settings_.wealth)
        users_.erase(userId);
}

// Lets a known user in at any time and a new one while there is space. In a full room the
// forgettable user gone longest is erased, here even with a buy-in history, which then disappears
// from the live status. False means nobody could be erased.
bool TableEngine::makeRoomFor(UserId userId) {
    if (user(userId) != nullptr || users_.size() < settings_.maxUsers) return true;
    auto longestGone = users_.end();
    for (auto it = users_.begin(); it != users_.end(); ++it) {
        if (forgettable(it->second) &&
            (longestGone == users_.end() || it->second.goneSince < longestGone->second.goneSince))
            longestGone = it;
    }
    if (longestGone == users_.end()) return false;
    users_.erase(longestGone);
    return true;
}

// The overloads return null when a claim holds and otherwise the reason as text for the log. The
// simplest one compares only the user and the room.
const char* TableEngine::claimFault(UserId sender, UserId claimedUser, uint32_t claimedRoom) const {
    if (claimedUser != sender) return "names another user";
    if (claimedRoom != settings_.roomId) return "names another room";
    return nullptr;
}

const char* TableEngine::claimFault(const User& u, UserId claimedUser, uint32_t claimedRoom,
                                    uint8_t claimedSeat) const {
    if (const char* why = claimFault(u.id, claimedUser, claimedRoom)) return why;
    // The seat must match even for someone without one, who has to name kNoSeat. A request sent
    // from a seat left in the meantime is thereby refused.
    return claimedSeat != u.seat ? "names a seat not its own" : nullptr;
}

const char* TableEngine::claimFault(const User& u, uint32_t type, const CPMessage& m) const {
    // Each type carries its claim in a different record, so the type decides which fields are
    // read. A new request type needs a case here as well as in carryOut(), or its claims go
    // unchecked.
    switch (type) {
        // A reservation and a buy-in name the seat they ask for.
        case PCMD_OCCUPY:
        case PCMD_CANCEL_OCCUPY:
            return claimFault(u.id, m.seatReq.userId, m.seatReq.roomId);
        case PCMD_SIT_DOWN:
            return claimFault(u.id, m.sitReq.userId, m.sitReq.roomId);
        case PCMD_STAND_UP:
        case PCMD_QUIT:
            return claimFault(u, m.sitReq.userId, m.sitReq.roomId, m.sitReq.seat);
        case PCMD_TABLE_START:
            return claimFault(u.id, m.tableReq.userId, m.tableReq.roomId);
        case PCMD_CHECK:
        case PCMD_CALL:
        case PCMD_RAISE:
        case PCMD_FOLD:
            return claimFault(u, m.actionReq.userId, m.actionReq.roomId, m.actionReq.seat);
        case PCMD_EMOTION:
            return claimFault(u, m.emotionReq.userId, m.emotionReq.roomId, m.emotionReq.seat);
        case PCMD_PROPERTY:
            return claimFault(u, m.propertyReq.fromUserId, m.propertyReq.roomId, m.propertyReq.fromSeat);
        case PCMD_DELAY:
            return claimFault(u, m.delayReq.userId, m.delayReq.roomId, m.delayReq.seat);
        case PCMD_PRE_RECORD:
        case PCMD_COLLECT_RECORD:
            return claimFault(u.id, m.recordReq.userId, m.recordReq.roomId);
        case PCMD_LIVE_STATUS:
            return claimFault(u, m.liveReq.userId, m.liveReq.roomId, m.liveReq.seat);
        case PCMD_SHOW_CARDS:
            return claimFault(u, m.showReq.userId, m.showReq.roomId, m.showReq.seat);
        case PCMD_RESET_GAME_STATUS:
            return claimFault(u.id, m.statusReq.userId, m.statusReq.roomId);
        case PCMD_UPDATE_BRING_IN_TIMES:
            return claimFault(u.id, m.bringInReq.userId, m.bringInReq.roomId);
        default:
            return nullptr;  // refused by carryOut
    }
}

// Passes the request to its handler, which returns null when accepted or the reason for refusing.
// A handler may also return null after telling the user of a failure itself, as property() does
// for missing wealth.
const char* TableEngine::carryOut(User& u, uint32_t type, const CPMessage& m) {
    switch (type) {
        case PCMD_OCCUPY:
            return occupy(u, m.seatReq.seat);
        case PCMD_CANCEL_OCCUPY:
            return cancelOccupy(u, m.seatReq.seat);
        case PCMD_SIT_DOWN:
            return sitDown(u, m.sitReq.seat, m.sitReq.amount);
        case PCMD_STAND_UP:
            return standUp(u);
        case PCMD_QUIT:
            return quit(u);
        case PCMD_TABLE_START:
            return startTable(u);
        case PCMD_CHECK:
        case PCMD_CALL:
        case PCMD_RAISE:
        case PCMD_FOLD:
            return act(u, type, m.actionReq.amount);
        case PCMD_EMOTION:
            return emotion(u, m.emotionReq.emotionId);
        case PCMD_PROPERTY:
            return property(u, m.propertyReq.toUserId, m.propertyReq.toSeat, m.propertyReq.itemId);
        case PCMD_DELAY:
            return delay(u);
        case PCMD_PRE_RECORD:
            return preRecord(u);
        case PCMD_COLLECT_RECORD:
            return collectRecord(u, m.recordReq.recordId);
        case PCMD_LIVE_STATUS:
            return liveStatus(u);
        case PCMD_SHOW_CARDS:
            return showCards(u, m.showReq.cardIndex, m.showReq.show);
        case PCMD_RESET_GAME_STATUS:
            return resetGameStatus(u, m.statusReq.status);
        case PCMD_UPDATE_BRING_IN_TIMES:
            return updateBringIn(u, m.bringInReq.bringInTimesMin, m.bringInReq.bringInTimesMax);
        default:
            return "type not handled";
    }
}

bool TableEngine::handleRequest(UserId userId, uint32_t type, const CPMessage& m) {
    User* u = user(userId);
    const uint32_t room = settings_.roomId;
    const char* why = nullptr;
    // The handlers fill this with details for the log line below, so text from the previous
    // request must go first.
    detail_.clear();
    // A room entry comes before the sender is in the room; every other request after.
    if (type == PCMD_ENTER_ROOM) {
        if (!makeRoomFor(userId))
            why = "the room is full";
        else if ((why = claimFault(userId, m.enterReq.userId, m.enterReq.roomId)) == nullptr)
            enterRoom(userId);
    } else if (u == nullptr || !u->inRoom || u->bot) {
        why = "sender is not in the room";
    } else if ((why = claimFault(*u, type, m)) == nullptr) {
        // Reached only when the claims hold, so the handlers can rely on the sender's identity,
        // room and, where one is named, current seat.
        why = carryOut(*u, type, m);
    }
    if (why == nullptr) {
        ServerLog::info("room %u: accepted type %u from user %u%s%s", room, type, userId,
                        detail_.empty() ? "" : ": ", detail_.c_str());
        // Must come last: it may erase the user, after which u points to nothing.
        if (type == PCMD_QUIT) forgetIfUnmarked(userId);
        return true;
    }
    ServerLog::info("room %u: refused type %u from user %u: %s", room, type, userId, why);
    // A refused entry is answered where the connection is known.
    if (type != PCMD_ENTER_ROOM && u != nullptr && u->inRoom && !u->bot) answerRefusal(*u, type, m);
    return false;
}

// Tells a client why its request came to nothing. Sit-downs, items and delays have result codes of
// their own; the remaining types get a fresh snapshot.
void TableEngine::answerRefusal(User& u, uint32_t type, const CPMessage& request) {
    CPMessage m;
    switch (type) {
        case PCMD_OCCUPY:
            return;  // occupy() has sent its failure result
        case PCMD_SIT_DOWN: {
            // The buy-in's failure, as a reservation's: over the limits, not enough wealth, or no seat.
            const uint32_t amount = request.sitReq.amount;
            const bool topUp = u.status == kSeated || u.status == kPlaying;
            // A top-up is judged with the chips already there: 50 chips, 100 pending and 400 more
            // make 550, which a largest buy-in of 500 turns into result 3. For a first buy-in only
            // the amount counts.
            const uint32_t after = (topUp ? u.chips + u.pendingTopUp : 0) + amount;
            uint8_t result = topUp ? 3 : 0;
            if (amount > 0 && (after > roomMaxBuyIn() || overBuyInLimit(u, amount)))
                result = 3;
            else if (amount > 0 && u.wealth < amount + fee(amount))
                result = 2;
            // A seated player hears 2 or 3 only: 0 would take it off its seat on the client.
            m.occupy = occupyRecord(u, request.sitReq.seat, result);
            sendTo(u.id, PCMD_OCCUPY, m);
            return;
        }
        case PCMD_PROPERTY:
            // 1 is kept for "not enough wealth"; any other failure changes nothing on the client.
            m.property.roomId = settings_.roomId;
            m.property.fromUserId = u.id;
            m.property.toUserId = request.propertyReq.toUserId;
            m.property.fromWealth = u.wealth;
            // The same code serves every refusal of an item, whatever the reason logged.
            m.property.result = 2;
            sendTo(u.id, PCMD_PROPERTY, m);
            return;
        case PCMD_DELAY:
            m.delay.roomId = settings_.roomId;
            m.delay.userId = u.id;
            m.delay.result = 2;
            sendTo(u.id, PCMD_DELAY, m);
            return;
        default:
            break;
    }
    // Requests without a failure result of their own (actions out of turn, a check facing a bet,
    // standing up unseated...) are answered with the table as it is, so the client shows again
    // what it may do instead of waiting for what will not come.
    sendSnapshot(u.id);
}

// Reserves a free seat for buyInSeconds. The wealth must cover the smallest buy-in together with
// its fee, so a minimum of 200 at 5 percent asks for 210. Nothing is charged until sitDown(), and
// the player is not dealt in before that.
const char* TableEngine::occupy(User& u, uint8_t seat) {
    uint8_t result = 1;
    const char* why = nullptr;
    if (tableState_ == 2 || seat >= kSeats || u.seat != kNoSeat || seats_[seat] != 0) {
        result = 0;
        why = "seat not free";
    } else if (u.wealth < roomMinBuyIn() + fee(roomMinBuyIn())) {
        result = 2;
        why = "wealth below the smallest buy-in";
    } else if (overBuyInLimit(u, roomMinBuyIn())) {
        result = 3;
        why = "buy-in limit reached";
    }
    CPMessage m;
    if (result != 1) {
        // A failure concerns the sender alone.
        m.occupy = occupyRecord(u, seat, result);
        sendTo(u.id, PCMD_OCCUPY, m);
        return why;
    }
    seats_[seat] = u.id;
    u.seat = seat;
    u.status = kOccupying;
    // expireOccupations() frees the seat from this time on if no buy-in has come.
    u.occupyUntil = now_ + settings_.buyInSeconds;
    m.occupy = occupyRecord(u, seat, 1);
    broadcast(PCMD_OCCUPY, m);
    detail_ = "seat " + std::to_string(seat);
    return nullptr;
}

const char* TableEngine::cancelOccupy(User& u, uint8_t seat) {
    // Only the sender's own open reservation can be cancelled; a seat already paid for is left
    // through standUp() or quit().
    if (u.status != kOccupying || u.seat != seat) return "no reservation of that seat";
    releaseSeat(u);
    return nullptr;
}

void TableEngine::releaseSeat(User& u) {
    // Kept aside because the message must still name the seat after u.seat is cleared.
    uint8_t seat = u.seat;
    if (seat < kSeats) seats_[seat] = 0;
    u.seat = kNoSeat;
    u.status = kWatching;
    CPMessage m;
    m.occupy = occupyRecord(u, seat, 0);
    broadcast(PCMD_CANCEL_OCCUPY, m);
}

// Handles three requests told apart by the user's state and the amount: paying for a reservation,
// returning with kept chips (amount 0), and topping up a short stack. All but a top-up during a
// live hand end in the shared broadcast at the bottom.
const char* TableEngine::sitDown(User& u, uint8_t seat, uint32_t amount) {
    if (seat >= kSeats) return "no such seat";
    if (tableState_ == 2) return "the table has ended";
    const uint32_t cost = amount + fee(amount);
    auto refuseBuyIn = [&]() -> const char* {
        // The limits are tested before the wealth, so an amount out of range is refused as such
        // whatever it would cost.
        if (amount < roomMinBuyIn() || amount > roomMaxBuyIn()) return "buy-in outside the limits";
        if (u.wealth < cost) return "wealth below the buy-in";
        if (overBuyInLimit(u, amount)) return "buy-in limit reached";
        return nullptr;
    };
    if (u.status == kOccupying && u.seat == seat && amount > 0) {
        if (const char* why = refuseBuyIn()) {
            releaseSeat(u);  // the client's panel is gone: give the seat back at once
            return why;
        }
        // The fee is paid out of wealth on top of the amount: 200 at 5 percent costs 210, puts 200
        // on the table and adds 200 to the buy-in total.
        u.wealth -= cost;
        u.chips += amount;
        u.buyInTotal += amount;
        detail_ = "seat " + std::to_string(seat) + ", buy-in " + std::to_string(amount) + ", fee " +
                  std::to_string(cost - amount);
    } else if (amount == 0 && u.seat == kNoSeat && u.chips > 0) {
        // Back to the table with the chips kept after standing up.
        if (seats_[seat] != 0) return "seat taken";
        // No reservation, fee or buy-in limit applies, because these chips were bought before.
        seats_[seat] = u.id;
        u.seat = seat;
        detail_ = "seat " + std::to_string(seat) + ", back with " + std::to_string(u.chips);
    } else if ((u.status == kSeated || u.status == kPlaying) && u.seat == seat && amount > 0) {
        // Top-up of a short stack, up to the largest buy-in. The chips put in this hand may all
        // come back, so the stack counts them while the hand is not folded.
        const HandSeat& h = hand_.seats[seat];
        const bool inHand = hand_.active && h.userId == u.id && !h.folded;
        // With 150 in front, 300 put in and a largest buy-in of 500, the stack counts as 450, so a
        // top-up of 50 passes and 51 does not. The 64-bit sum keeps a huge amount from wrapping
        // below the limit.
        const uint64_t stack = uint64_t(u.chips) + (inHand ? h.putIn : 0) + u.pendingTopUp;
        if (u.chips >= roomMinBuyIn()) return "chips not below the smallest buy-in";
        if (stack + amount > roomMaxBuyIn()) return "top-up above the largest buy-in";
        if (u.wealth < cost) return "wealth below the top-up";
        if (overBuyInLimit(u, amount)) return "buy-in limit reached";
        u.wealth -= cost;
        u.buyInTotal += amount;
        detail_ = "top-up " + std::to_string(amount) + ", fee " + std::to_string(cost - amount);
        if (inHand) {
            // The chips are paid for now but wait here until finishHand() or leaveSeat() adds them
            // to the stack. The status stays as it is and no sit-down is broadcast yet.
            u.pendingTopUp += amount;  // chips in play do not change during a hand
            return nullptr;
        }
        u.chips += amount;
    } else {
        return "nothing to sit down with";
    }
    // Makes the player dealable from the next hand on.
    u.status = kSeated;
    CPMessage m;
    m.player = playerRecord(u);
    broadcast(PCMD_SIT_DOWN, m);
    return nullptr;
}

const char* TableEngine::standUp(User& u) {
    if (u.status != kSeated && u.status != kPlaying) return "not seated";
    // The chips stay with the user, who can come back through sitDown() with amount 0. Only
    // quitting turns them into wealth.
    leaveSeat(u);
    u.status = kStoodUp;
    broadcastLeave(u, PCMD_STAND_UP);
    return nullptr;
}

void TableEngine::broadcastLeave(const User& u, uint32_t type) {
    CPMessage m;
    m.leave.userId = u.id;
    m.leave.roomId = settings_.roomId;
    broadcast(type, m);
}

// Gives up the seat for standing up, quitting and the end of the table, leaving the new status to
// the caller. It also works for a user without a seat.
void TableEngine::leaveSeat(User& u) {
    int seat = u.seat;
    // Leaving folds the hand, unless everybody else has folded already: then the pot is the
    // leaver's, and folding too would leave it to nobody.
    if (hand_.active && seat < kSeats && hand_.seats[seat].userId == u.id && !hand_.seats[seat].folded &&
        contenders() > 1) {
        foldOutOfTurn(seat);
    }
    if (seat < kSeats) seats_[seat] = 0;
    u.seat = kNoSeat;
    // finishHand() passes over players no longer in their dealt seat, so a pending top-up has to
    // be added here or it would be lost.
    u.chips += u.pendingTopUp;
    u.pendingTopUp = 0;
}

const char* TableEngine::quit(User& u) {
    // Comes first because it adds any pending top-up to the chips that are cashed out below.
    leaveSeat(u);
    // Sent while the user is still present, so the one who quits receives it too.
    broadcastLeave(u, PCMD_QUIT);
    u.wealth += u.chips;
    // Remembered for the live status, which would otherwise show the chips taken away as a loss.
    u.cashedOut += u.chips;
    u.chips = 0;
    u.status = kWatching;
    u.inRoom = false;
    goAway(u);
    return nullptr;
}

const char* TableEngine::startTable(User& u) {
    if (u.id != settings_.ownerId) return "only the owner starts the table";
    // Starting works once only; neither a running nor an ended table can be started again.
    if (tableState_ != 0) return "the table has started already";
    tableState_ = 1;
    endsAt_ = now_ + settings_.duration;
    nextHandAt_ = now_ + kFirstHandPause;
    CPMessage m;
    m.tableStart.unread0 = settings_.roomId;
    m.tableStart.unread4 = u.id;
    broadcast(PCMD_TABLE_START, m);
    return nullptr;
}

// Checks an action against the betting rules and turns it into an operation for applyAction(). The
// amount is what the player adds, not the total it bets to. Bots and timeouts come through here as
// well, so the rules hold for every kind of player.
const char* TableEngine::act(User& u, uint32_t type, uint32_t amount) {
    if (!hand_.active || hand_.toAct < 0 || hand_.seats[hand_.toAct].userId != u.id) return "not its turn";
    const int seat = hand_.toAct;
    const HandSeat& h = hand_.seats[seat];
    // Cannot go below zero, since currentBet is raised whenever a seat's round bet passes it.
    const uint32_t toCall = hand_.currentBet - h.roundBet;
    switch (type) {
        case PCMD_CHECK:
            if (toCall > 0) return "cannot check facing a bet";
            applyAction(seat, OPERATE_CHECK, 0, PCMD_CHECK);
            return nullptr;
        case PCMD_CALL: {
            // Calling nothing is checking: a client's armed auto-call may ask for it.
            if (toCall == 0) {
                applyAction(seat, OPERATE_CHECK, 0, PCMD_CHECK);
                return nullptr;
            }
            // A stack shorter than the bet calls with all it has, and this is recorded as all-in.
            uint32_t pay = std::min(toCall, u.chips);
            applyAction(seat, pay == u.chips ? OPERATE_ALL_IN : OPERATE_CALL, pay, PCMD_CALL);
            return nullptr;
        }
        case PCMD_RAISE: {
            if (amount == 0) return "raise of nothing";
            // An amount above the stack means everything. An all-in is exempt from the minimum
            // raise, but going beyond the bet still needs the right to raise.
            if (amount >= u.chips) {
                // Everything in: a call when it does not go beyond the bet.
                if (h.roundBet + u.chips <= hand_.currentBet) {
                    applyAction(seat, OPERATE_ALL_IN, u.chips, PCMD_CALL);
                    return nullptr;
                }
                if (!h.mayRaise) return "raising is closed";
                applyAction(seat, OPERATE_ALL_IN, u.chips, PCMD_RAISE);
                return nullptr;
            }
            if (!h.mayRaise) return "raising is closed";
            // With a bet of 100, a last raise of 100 and 50 already in, adding 149 reaches only
            // 199 and is refused, while 150 reaches 200 and passes.
            if (h.roundBet + amount < hand_.currentBet + hand_.lastRaise) return "below the minimum raise";
            applyAction(seat, hand_.currentBet == 0 ? OPERATE_BET : OPERATE_RAISE, amount, PCMD_RAISE);
            return nullptr;
        }
        default:
            // Folding is accepted at any turn, even when a check would be free.
            applyAction(seat, OPERATE_FOLD, 0, PCMD_FOLD);
            return nullptr;
    }
}

// Only someone holding a seat can send one, and everyone present sees it, the sender included.
const char* TableEngine::emotion(User& u, uint32_t emotionId) {
    if (u.seat == kNoSeat) return "not at the desk";
    if (emotionId > kMaxEmotion) return "no such emotion";
    CPMessage m;
    m.emotion.roomId = settings_.roomId;
    m.emotion.userId = u.id;
    m.emotion.seat = u.seat;
    m.emotion.emotionId = emotionId;
    broadcast(PCMD_EMOTION, m);
    return nullptr;
}

const char* TableEngine::property(User& u, UserId toUserId, uint8_t toSeat, int32_t itemId) {
    if (u.seat == kNoSeat) return "not at the desk";
    if (itemId < 0 || itemId >= kItemKinds) return "no such item";
    // Seat and user must agree, so an item aimed at someone who has just left does not land on the
    // seat's next holder.
    if (toSeat >= kSeats || seats_[toSeat] != toUserId || toUserId == 0) return "no such target";
    CPMessage m;
    m.property.roomId = settings_.roomId;
    m.property.fromUserId = u.id;
    m.property.toUserId = toUserId;
    m.property.fromSeat = u.seat;
    m.property.toSeat = toSeat;
    m.property.itemId = static_cast<uint32_t>(itemId);
    // The last two items are the dear ones, as the client's item row shows.
    const uint32_t price = itemId >= kItemKinds - 2 ? 2 * settings_.itemPrice : settings_.itemPrice;
    if (u.wealth < price) {
        m.property.fromWealth = u.wealth;
        m.property.result = 1;
        sendTo(u.id, PCMD_PROPERTY, m);
        // Counts as accepted, since the sender has already been told; a refusal would send a
        // second answer.
        return nullptr;
    }
    u.wealth -= price;
    m.property.fromWealth = u.wealth;
    broadcast(PCMD_PROPERTY, m);
    return nullptr;
}

const char* TableEngine::delay(User& u) {
    if (toAct() != u.id) return "not its turn";
    CPMessage m;
    m.delay.roomId = settings_.roomId;
    m.delay.userId = u.id;
    // The first delay is free and later ones cost the set price.
    const uint32_t price = u.delayCount == 0 ? 0 : settings_.delayPrice;
    if (u.wealth < price) {
        m.delay.result = 1;
        sendTo(u.id, PCMD_DELAY, m);
        return nullptr;
    }
    u.wealth -= price;
    ++u.delayCount;
    // Adds to the think time left, without the grace. With 12.4 seconds to the deadline, 7.4 are
    // left; 20 more make 27.4, rounded up to 28, and the new deadline is 33 seconds away. Within
    // the grace the time left counts as 0.
    double think = std::max(0.0, hand_.deadline - kGraceSeconds - now_) + settings_.delaySeconds;
    uint32_t seconds = ceilSeconds(think);
    hand_.deadline = now_ + seconds + kGraceSeconds;
    m.delay.seconds = seconds;
    broadcast(PCMD_DELAY, m);
    return nullptr;
}

// Sends the latest hand only. The index equals the count because that hand is the last one, and
// with no hand played both are 0.
const char* TableEngine::preRecord(User& u) {
    CPMessage m;
    PDATA_PRE_RECORD& r = m.preRecord;
    r.recordCount = static_cast<uint32_t>(records_.size());
    r.recordIndex = r.recordCount;
    if (!records_.empty()) {
        const HandRecord& rec = records_.back();
        r.recordId = rec.id;
        // Tells this user whether it has collected the hand, so the record differs from one user
        // to another.
        r.collected = rec.collectedBy.count(u.id) ? 1 : 0;
        for (const RecordItem& it : rec.items) {
            if (r.itemCount >= 9) break;
            PDATA_RECORD_ITEM& w = r.items[r.itemCount++];
            w.userId = it.userId;
            w.result = it.result;
            setWireString(w.headImageUrl, it.head);
            setWireString(w.nickName, it.nick);
            std::copy(it.hole.begin(), it.hole.end(), w.holeCards);
            std::copy(it.best.begin(), it.best.end(), w.bestCards);
            std::copy(it.marks.begin(), it.marks.end(), w.cardMarks);
            w.cardType = it.type;
        }
    }
    sendTo(u.id, PCMD_PRE_RECORD, m);
    return nullptr;
}

const char* TableEngine::collectRecord(User& u, uint32_t recordId) {
    CPMessage m;
    m.collect.roomId = settings_.roomId;
    m.collect.userId = u.id;
    m.collect.recordId = recordId;
    // Starts as a failure and turns to 0 when the id is found. A hand already pushed out of the
    // stored records therefore answers 1.
    m.collect.result = 1;
    for (HandRecord& rec : records_) {
        if (rec.id == recordId) {
            rec.collectedBy.insert(u.id);
            m.collect.result = 0;
        }
    }
    sendTo(u.id, PCMD_COLLECT_RECORD, m);
    return nullptr;
}

// Builds the standings of everyone who ever bought in and is still remembered, including those who
// left, followed by the people watching. Both lists stop at 80 entries.
const char* TableEngine::liveStatus(User& u) {
    struct Rank {
        const User* user;
        int64_t result;
    };
    std::vector<Rank> ranks;
    for (const auto& [id, other] : users_) {
        if (other.buyInTotal == 0) continue;
        // Someone who bought in for 500 and quit with 700 has no chips and 700 cashed out, so the
        // result is +200. Chips bet in a running hand are missing from the sum until the hand
        // ends.
        int64_t result =
            int64_t(other.chips) + other.pendingTopUp + other.cashedOut - int64_t(other.buyInTotal);
        ranks.push_back({&other, result});
    }
    // Equal results keep the order of users_, so a repeated request does not shuffle them.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](const Rank& a, const Rank& b) { return a.result > b.result; });
    CPMessage m;
    PDATA_LIVE_STATUS& s = m.liveStatus;
    for (const Rank& r : ranks) {
        if (s.rankCount >= 80) break;
        PDATA_LIVE_ITEM& it = s.ranks[s.rankCount++];
        it.userId = r.user->id;
        it.seat = r.user->seat;
        setWireString(it.nickName, r.user->nick);
        it.buyIn = r.user->buyInTotal;
        it.result = static_cast<int32_t>(std::clamp<int64_t>(r.result, INT32_MIN, INT32_MAX));
    }
    for (const auto& [id, other] : users_) {
        if (s.watcherCount >= 80) break;
        // Leaves out bots, seated users, and those who quit or lost their connection.
        if (!other.inRoom || !other.present || other.bot || other.seat != kNoSeat) continue;
        PDATA_WATCHER& w = s.watchers[s.watcherCount++];
        w.userId = id;
        setWireString(w.headImageUrl, other.head);
        setWireString(w.nickName, other.nick);
    }
    sendTo(u.id, PCMD_LIVE_STATUS, m);
    return nullptr;
}

const char* TableEngine::showCards(User& u, uint8_t cardIndex, uint8_t show) {
    if (cardIndex > 1) return "no such card";
    // Only a wish at this point: finishHand() reads it to reveal the card, even of a folded hand,
    // and then clears it. Just the sender is answered, so the others learn nothing early.
    u.show[cardIndex] = show != 0;
    CPMessage m;
    m.showCards.roomId = settings_.roomId;
    m.showCards.userId = u.id;
    m.showCards.seat = u.seat;
    m.showCards.cardIndex = cardIndex;
    m.showCards.show = show != 0;
    sendTo(u.id, PCMD_SHOW_CARDS, m);
    return nullptr;
}

// Status 2 pauses and 1 resumes. Pausing does not move endsAt_, so the table's time runs on
// meanwhile.
const char* TableEngine::resetGameStatus(User& u, uint8_t status) {
    if (u.id != settings_.ownerId) return "only the owner pauses";
    if (status == 2) {
        // A hand in progress is played out; the pause starts when it ends.
        if (hand_.active)
            pauseRequested_ = true;
        else
            paused_ = true;
    } else if (status == 1) {
        // Also withdraws a pause that was still waiting for the hand to end.
        paused_ = pauseRequested_ = false;
        // Leaves at least two seconds before the next deal, without shortening a longer pause
        // already set.
        nextHandAt_ = std::max(nextHandAt_, now_ + kFirstHandPause);
    } else {
        return "no such status";
    }
    broadcastGameState(u.id);
    return nullptr;
}

void TableEngine::broadcastGameState(UserId byUserId) {
    CPMessage m;
    m.gameStatus.roomId = settings_.roomId;
    m.gameStatus.userId = byUserId;
    m.gameStatus.gameState = gameState();
    broadcast(PCMD_RESET_GAME_STATUS, m);
}

// Changes the multiples that roomMinBuyIn() and roomMaxBuyIn() apply. Chips already on the table
// are not touched.
const char* TableEngine::updateBringIn(User& u, double lo, double hi) {
    if (u.id != settings_.ownerId) return "only the owner bounds the buy-in";
    if (!settings_.bringInControl) return "buy-in control is off";
    // A bound sent as 0 was not moved.
    if (lo == 0) lo = bringInMin_;
    if (hi == 0) hi = bringInMax_;
    // Written as a negated conjunction so that a value that is not a number fails every comparison
    // and is refused. The order is tested after filling in unmoved bounds: with 1 to 2 in force,
    // moving only the upper one to 0.5 fails.
    if (!(lo >= kBringInLowest && lo <= kBringInHighest && hi >= kBringInLowest && hi <= kBringInHighest &&
          lo <= hi))
        return "buy-in multiple outside 0.5 to 6";
    bringInMin_ = lo;
    bringInMax_ = hi;
    CPMessage m;
    m.bringIn.bringInTimesMin = lo;
    m.bringIn.bringInTimesMax = hi;
    m.bringIn.minBuyIn = roomMinBuyIn();
    m.bringIn.maxBuyIn = roomMaxBuyIn();
    broadcast(PCMD_UPDATE_BRING_IN_TIMES, m);
    return nullptr;
}

// ---- time ----------------------------------------------------------------------------------

void TableEngine::advanceTo(double now) {
    // The table's clock never runs backwards, even if the caller's does.
    now_ = std::max(now_, now);
    expireOccupations();
    // Every step below changes the state it tests, so the loop ends; the cap guards mistakes.
    for (int guard = 0; guard < 1000; ++guard) {
        // Tested only between hands, so a hand in progress is played to its end after time is up.
        if (tableState_ == 1 && !hand_.active && now_ >= endsAt_) {
            endTable();
            continue;
        }
        if (hand_.active) {
            // A value of 0 or more marks the pause after a betting round; -1 means none is
            // running. New pauses count from now_, so a late call does not rush through several
            // streets at once.
            if (hand_.nextStepAt >= 0) {
                if (now_ < hand_.nextStepAt) return;
                hand_.nextStepAt = -1;
                // The hand ends when one player is left, when no betting is possible any more, or
                // when the river round is over. In the second case finishHand() deals the missing
                // cards.
                if (contenders() <= 1 || ableToAct() <= 1 || hand_.boardCount == 5)
                    finishHand();
                else
                    nextStreet();
                continue;
            }
            if (hand_.toAct >= 0) {
                const User* u = user(hand_.seats[hand_.toAct].userId);
                // Tested before the deadline, so a bot that is due plays its own move even when
                // both times have passed. A move that leads to another bot with no delay is
                // followed in the same call.
                if (u && u->bot && now_ >= hand_.botAt) {
                    playBot();
                    continue;
                }
                if (now_ >= hand_.deadline) {
                    timeOut();
                    continue;
                }
            }
            return;
        }
        if (canStartHand()) {
            startHand();
            continue;
        }
        return;
    }
}

void TableEngine::expireOccupations() {
    for (auto& [id, u] : users_) {
        // releaseSeat() changes only the entry's fields, not the map, so the loop can go on.
        if (u.status == kOccupying && now_ >= u.occupyUntil) releaseSeat(u);
    }
}

void TableEngine::endTable() {
    tableState_ = 2;
    for (auto& [id, u] : users_) {
        if (u.status == kOccupying) {
            // Reservations end without a message of their own. Players who have bought in keep
            // their seats and chips.
            leaveSeat(u);
            u.status = kWatching;
        }
    }
    CPMessage m;
    m.tableEnd.roomId = settings_.roomId;
    broadcast(PCMD_TABLE_END, m);
}

// ---- hand flow -----------------------------------------------------------------------------

bool TableEngine::canStartHand() const {
    // A hand may not begin at or after the end time, though one begun before may run past it.
    if (tableState_ != 1 || paused_ || hand_.active || now_ < nextHandAt_ || now_ >= endsAt_) return false;
    return dealableSeats() >= 2;
}

// Sets up a hand in a fixed order: cards, button and blinds, seats, hole cards, blind bets, first
// turn, then the messages. The messages come last because they report the stacks after the blinds
// and the player to act.
void TableEngine::startHand() {
    ++handNumber_;
    // Starts from an empty hand, so nothing of the last one, such as folds or bets, can leak in.
    hand_ = Hand{};
    hand_.active = true;
    deck_.shuffle(rng_);
    // A prepared order is laid over the shuffled deck and used for one hand only.
    if (!stackedDeck_.empty()) deck_.stack(stackedDeck_);
    stackedDeck_.clear();
    auto nextDealable = [&](int from) {
        for (int i = 1; i <= kSeats; ++i) {
            // Goes clockwise and reaches the starting seat last: with seats 2, 5 and 7 dealable, 5
            // leads to 7 and 7 back to 2.
            int s = (from + i + kSeats) % kSeats;
            if (dealable(s)) return s;
        }
        return from;
    };
    const int players = dealableSeats();
    // Before the first hand the search starts from the last seat, so the lowest dealable seat gets
    // the button.
    hand_.dealer = nextDealable(lastDealer_ < 0 ? kSeats - 1 : lastDealer_);
    lastDealer_ = hand_.dealer;
    // Heads-up the dealer posts the small blind.
    hand_.smallBlind = players == 2 ? hand_.dealer : nextDealable(hand_.dealer);
    hand_.bigBlind = nextDealable(hand_.smallBlind);
    for (int s = 0; s < kSeats; ++s) {
        if (!dealable(s)) continue;
        User& u = *user(seats_[s]);
        // Fixes who is in the hand. Later code goes by this id and not by seats_, which may change
        // when players leave or arrive.
        hand_.seats[s].userId = u.id;
        u.status = kPlaying;
        ++u.handsDealt;
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= kSeats; ++i) {
            // Cards go round one at a time, from the seat left of the dealer. A prepared deck must
            // list them in this order.
            int s = (hand_.dealer + i) % kSeats;
            if (hand_.seats[s].userId != 0) hand_.seats[s].hole[round] = deck_.deal();
        }
    }
    // Makes the smallest first raise one big blind.
    hand_.lastRaise = settings_.bigBlind;
    postBlind(hand_.smallBlind, settings_.smallBlind);
    postBlind(hand_.bigBlind, settings_.bigBlind);
    // proceed() looks from the next seat on, so the player after the big blind is asked first and
    // the big blind last.
    hand_.toAct = hand_.bigBlind;
    proceed();

    const HandSeat& sb = hand_.seats[hand_.smallBlind];
    const HandSeat& bb = hand_.seats[hand_.bigBlind];
    CPMessage m;
    m.pot = potRecord();
    m.deal.dealerSeat = static_cast<uint8_t>(hand_.dealer);
    m.deal.smallBlindSeat = static_cast<uint8_t>(hand_.smallBlind);
    m.deal.smallBlind = sb.putIn;
    m.deal.smallBlindChips = chipsOf(sb.userId);
    m.deal.bigBlindSeat = static_cast<uint8_t>(hand_.bigBlind);
    m.deal.bigBlind = bb.putIn;
    m.deal.bigBlindChips = chipsOf(bb.userId);
    m.deal.action = actionRecord();
    // Each user sees its own hole cards and nobody else's.
    for (const auto& [id, u] : users_) {
        if (!u.present) continue;
        // The same message serves all users in turn, so the cards must be cleared or the next user
        // would receive the previous one's.
        m.deal.holeCards[0] = m.deal.holeCards[1] = 0;
        if (u.seat < kSeats && hand_.seats[u.seat].userId == id) {
            m.deal.holeCards[0] = hand_.seats[u.seat].hole[0];
            m.deal.holeCards[1] = hand_.seats[u.seat].hole[1];
        }
        sendTo(id, PCMD_GAME_START, m);
    }
}

void TableEngine::postBlind(int seat, uint32_t amount) {
    HandSeat& h = hand_.seats[seat];
    // A player too short for the blind posts what it has and is all in.
    betChips(h, std::min(amount, chipsOf(h.userId)));
    hand_.currentBet = std::max(hand_.currentBet, h.roundBet);
}

// Moves chips from the player's stack into its bet; an empty stack is all in.
void TableEngine::betChips(HandSeat& h, uint32_t chips) {
    User& u = *user(h.userId);
    // The stack is unsigned, so callers must not pass more than it holds; act() and postBlind()
    // both cap the amount.
    u.chips -= chips;
    h.roundBet += chips;
    h.putIn += chips;
    h.allIn = u.chips == 0;
}

void TableEngine::applyAction(int seat, uint8_t op, uint32_t pay, uint32_t type) {
    static const char* const names[] = {"none", "check", "call", "raise", "all-in", "fold", "bet"};
    // The names are looked up by operation code, so their order has to follow the codes.
    detail_ = names[op];
    if (pay > 0) detail_ += " " + std::to_string(pay);
    HandSeat& h = hand_.seats[seat];
    if (op == OPERATE_FOLD) {
        h.folded = true;
    } else {
        betChips(h, pay);
        // Blinds do not pass through here, so only chips put in by choice count toward the in-pot
        // rate.
        if (pay > 0) h.voluntary = true;
        if (h.roundBet > hand_.currentBet) {
            // A raise of at least the last full raise reopens the betting for everyone; a
            // shorter all-in only asks the others to call the difference.
            const uint32_t raise = h.roundBet - hand_.currentBet;
            const bool full = raise >= hand_.lastRaise;
            if (full) hand_.lastRaise = raise;
            hand_.currentBet = h.roundBet;
            for (int s = 0; s < kSeats; ++s) {
                HandSeat& o = hand_.seats[s];
                if (s == seat || o.userId == 0 || o.folded || o.allIn) continue;
                // Asks the player again even though it acted before; folded and all-in players
                // have nothing left to decide.
                o.acted = false;
                if (full) o.mayRaise = true;
            }
        }
    }
    // Must be set before proceed(), or the same player could be asked again right away.
    h.acted = true;
    h.mayRaise = false;
    h.lastOp = op;
    proceed();
    // Comes after proceed() because the message also names the next player to act and its choices.
    broadcastOperation(seat, type);
}

void TableEngine::broadcastOperation(int seat, uint32_t type) {
    CPMessage m;
    m.pot = potRecord();
    m.action = actionRecord();
    m.action.lastOperate = operateRecord(seat);
    broadcast(type, m);
}

// Used when someone leaves during a hand. On its own turn the player folds the normal way and the
// turn moves on.
void TableEngine::foldOutOfTurn(int seat) {
    if (seat == hand_.toAct) {
        applyAction(seat, OPERATE_FOLD, 0, PCMD_FOLD);
        return;
    }
    HandSeat& h = hand_.seats[seat];
    h.folded = true;
    h.lastOp = OPERATE_FOLD;
    // The turn stays where it is unless the fold ends the hand.
    if (contenders() <= 1 && hand_.nextStepAt < 0) {
        hand_.toAct = -1;
        hand_.nextStepAt = now_ + kStreetPause;
    }
    broadcastOperation(seat, PCMD_FOLD);
}

void TableEngine::proceed() {
    if (contenders() > 1) {
        // Looks through all nine seats clockwise and tries the one that just acted last.
        for (int i = 1; i <= kSeats; ++i) {
            int s = (hand_.toAct + i) % kSeats;
            if (needsAction(s)) {
                setTurn(s);
                return;
            }
        }
    }
    // The round is over, or the hand is: the next cards or the result come after a pause.
    hand_.toAct = -1;
    hand_.nextStepAt = now_ + kStreetPause;
}

void TableEngine::setTurn(int seat) {
    hand_.toAct = seat;
    // With a think time of 20 seconds the turn lasts 25, but clients are told 20.
    hand_.deadline = now_ + settings_.thinkTime + kGraceSeconds;
    hand_.botAt = now_ + settings_.botSeconds;
}

// Opens the next betting round: clears the round's bets, deals the cards, finds the first player
// and tells everyone.
void TableEngine::nextStreet() {
    for (HandSeat& h : hand_.seats) {
        h.roundBet = 0;
        h.acted = false;
        h.mayRaise = true;
        // Folds and all-ins last for the whole hand and stay visible; any other last action is
        // wiped with the round.
        if (!h.folded) h.lastOp = h.allIn ? OPERATE_ALL_IN : OPERATE_NONE;
    }
    hand_.currentBet = 0;
    hand_.lastRaise = settings_.bigBlind;
    // Read before dealing, since dealBoard() raises boardCount.
    uint32_t type = hand_.boardCount == 0 ? PCMD_FLOP : hand_.boardCount == 3 ? PCMD_TURN : PCMD_RIVER;
    int count = hand_.boardCount == 0 ? 3 : 1;
    CPMessage m;
    dealBoard(count, m.board.cards);
    // The first player able to act left of the dealer opens, so heads-up the dealer now acts last.
    hand_.toAct = hand_.dealer;
    proceed();
    m.pot = potRecord();
    m.board.action = actionRecord();
    broadcast(type, m);
}

void TableEngine::dealBoard(int count, uint8_t* out) {
    // One card is dropped before each street, also in a run-out. A prepared deck has to include
    // these cards.
    deck_.deal();  // burn
    for (int i = 0; i < count; ++i) {
        out[i] = deck_.deal();
        // The card goes both to the message and to the hand, so later snapshots show the same
        // board.
        hand_.board[hand_.boardCount++] = out[i];
    }
}

// Settles the hand: completes the board if needed, ranks the hands, shares the pots, stores the
// record and sets the time of the next deal. With one contender left no cards are compared and
// that player takes the pot.
void TableEngine::finishHand() {
    const bool showdown = contenders() > 1;
    CPMessage m;
    PDATA_GAMERESULT& r = m.gameResult;
    if (showdown) {
        // Cards nobody bet on any more are dealt now, in one go.
        while (hand_.boardCount < 5) {
            const int count = hand_.boardCount == 0 ? 3 : 1;
            dealBoard(count, r.runOutCards + r.runOutCount);
            r.runOutCount = static_cast<int8_t>(r.runOutCount + count);
        }
    }
    std::array<Stake, kSeats> stakes = handStakes();
    std::array<HandRank, kSeats> ranks = {};
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& h = hand_.seats[s];
        if (showdown && stakes[s].contending) {
            std::array<uint8_t, 7> seven = {h.hole[0], h.hole[1]};
            std::copy(hand_.board.begin(), hand_.board.end(), seven.begin() + 2);
            ranks[s] = HandEvaluator::best(seven);
            stakes[s].score = ranks[s].score;
        }
    }
    m.pot = potRecord();
    // Odd chips of a split pot go first to the seat left of the dealer.
    const std::array<uint32_t, kSeats> won = PotDivider::award(stakes, (hand_.dealer + 1) % kSeats);

    HandRecord record;
    record.id = nextRecordId_++;
    std::string moved;  // the log's account of the chips each player won or lost
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (hand_.dealer + i) % kSeats;
        const HandSeat& h = hand_.seats[s];
        if (h.userId == 0) continue;
        User& u = *user(h.userId);
        // Chips won by a player who has quit go where quitting put the rest of its chips.
        uint32_t& winnings = u.inRoom ? u.chips : u.wealth;
        winnings += won[s];
        if (!u.inRoom) u.cashedOut += won[s];
        if (h.voluntary) ++u.handsInPot;
        // Getting back less than was put in is no win: with 300 in the pot and only a side pot of
        // 100 returned, the count stays.
        if (won[s] > 0 && won[s] >= h.putIn) ++u.handsWon;
        const bool open = showdown && !h.folded;
        PDATA_RESULT_ITEM& it = r.items[r.itemCount++];
        it.userId = u.id;
        it.chipsAfter = u.chips;
        it.won = won[s];
        it.putIn = h.putIn;
        const int64_t net = int64_t(won[s]) - int64_t(h.putIn);
        // A negative number brings its own minus sign, so only gains need a plus.
        moved += (moved.empty() ? "user " : ", user ") + std::to_string(u.id) + (net >= 0 ? " +" : " ") +
                 std::to_string(net) + " chips " + std::to_string(u.chips);
        // Cards are revealed at a showdown or by the player's own wish; otherwise 0 hides them, so
        // folded cards do not reach other clients.
        for (int c = 0; c < 2; ++c) it.holeCards[c] = (open || u.show[c]) ? h.hole[c] : 0;

        RecordItem ri;
        ri.userId = u.id;
        ri.result = static_cast<int32_t>(int64_t(won[s]) - int64_t(h.putIn));
        ri.nick = u.nick;
        ri.head = u.head;
        // The stored record keeps cards for showdown hands only, and cards shown by choice are not
        // added to it.
        if (open) {
            ri.hole = h.hole;
            ri.best = ranks[s].best;
            ri.type = ranks[s].type;
            // Hole cards that play are highlighted, the others dimmed; the best five are shown.
            for (int c = 0; c < 2; ++c) {
                bool plays = std::find(ri.best.begin(), ri.best.end(), h.hole[c]) != ri.best.end();
                ri.marks[c] = plays ? 2 : 3;
            }
            for (int c = 2; c < 7; ++c) ri.marks[c] = 2;
        }
        record.items.push_back(ri);
    }
    records_.push_back(std::move(record));
    if (records_.size() > kMaxRecords) records_.pop_front();

    // The seats stay filled, since the loop below still needs to know who was dealt in.
    // startHand() replaces them.
    hand_.active = false;
    hand_.toAct = -1;
    broadcast(PCMD_GAME_END, m);
    ServerLog::info("room %u: hand %u result: %s", settings_.roomId, handNumber_, moved.c_str());

    // Run-out cards add the time the client takes to show them.
    nextHandAt_ = now_ + settings_.handPause + runOutSeconds(r.runOutCount);
    if (pauseRequested_) {
        pauseRequested_ = false;
        paused_ = true;
        broadcastGameState(settings_.ownerId);
    }
    // A wish to show cards holds for one hand only, so the next hand starts hidden.
    for (auto& [id, u] : users_) u.show = {};
    // Players keep the status of the hand until the next deal, as the clients do. Bots buy in
    // again when broke; top-ups bought during the hand arrive now.
    for (int s = 0; s < kSeats; ++s) {
        User* dealt = user(hand_.seats[s].userId);
        // Someone who left the seat has already received any pending top-up from leaveSeat().
        if (dealt == nullptr || dealt->seat != s) continue;
        User& u = *dealt;
        if (u.bot && u.chips == 0) {
            // Bots buy in without paying from their wealth, but the amount is added to their total
            // so that the live status shows the loss.
            u.chips = settings_.maxBuyIn;
            u.buyInTotal += u.chips;
        } else if (u.pendingTopUp == 0) {
            continue;
        }
        u.chips += u.pendingTopUp;
        u.pendingTopUp = 0;
        u.status = kSeated;  // what a sit-down record makes of a player on every client
        CPMessage sit;
        sit.player = playerRecord(u);
        broadcast(PCMD_SIT_DOWN, sit);
    }
}

// Shows the bot only what a player in its seat could know, asks for a decision and plays it
// through act().
void TableEngine::playBot() {
    const int seat = hand_.toAct;
    const HandSeat& h = hand_.seats[seat];
    User& u = *user(h.userId);
    const PDATA_ACTION a = actionRecord();
    BotView view;
    view.hole = h.hole;
    view.board = hand_.board;
    view.toCall = hand_.currentBet - h.roundBet;
    view.chips = u.chips;
    view.pot = pot();
    if (a.allIn == 0 && a.maxRaise > 0) {  // a full raise is open
        view.minRaise = a.minRaise;
        view.maxRaise = a.maxRaise;
    }
    BotDecision d = bots_.at(u.id).decide(view);
    // Replaces the decision only after it was made, so the bot's random sequence moves on in
    // passive mode too.
    if (settings_.botPassive) d = {uint8_t(a.canCheck ? OPERATE_CHECK : OPERATE_CALL), 0};
    // Checks are sent as calls as well, because act() treats calling nothing as checking.
    uint32_t type = d.operation == OPERATE_RAISE  ? PCMD_RAISE
                    : d.operation == OPERATE_FOLD ? PCMD_FOLD
                                                  : PCMD_CALL;
    if (type == PCMD_FOLD && a.canCheck) type = PCMD_CHECK;
    // A refused decision falls back to a check or a fold, which the player on turn can always
    // make, so a bot cannot hold up the table.
    if (act(u, type, d.amount) != nullptr) act(u, a.canCheck ? PCMD_CHECK : PCMD_FOLD, 0);
}

void TableEngine::timeOut() {
    const HandSeat& h = hand_.seats[hand_.toAct];
    User& u = *user(h.userId);
    // Picks the one that act() is sure to accept, so each timeout moves the hand forward. A player
    // who owes nothing is not folded.
    act(u, h.roundBet >= hand_.currentBet ? PCMD_CHECK : PCMD_FOLD, 0);
}

// ---- records -------------------------------------------------------------------------------

PDATA_PLAYER TableEngine::playerRecord(const User& u) const {
    PDATA_PLAYER p;
    p.userId = u.id;
    setWireString(p.headImageUrl, u.head);
    setWireString(p.nickName, u.nick);
    p.sex = u.sex;
    p.wealth = u.wealth;
    p.chips = u.chips;
    p.seat = u.seat;
    p.delayCount = u.delayCount;
    p.status = u.status;
    // Every table is one game: a user who was dealt a hand here has played it.
    p.totalGames = u.handsDealt > 0 ? 1 : 0;
    p.totalHands = u.handsDealt;
    // Guards against dividing by zero for users who have not been dealt a hand.
    p.inPotRate = u.handsDealt ? float(u.handsInPot) / float(u.handsDealt) : 0.f;
    p.winRate = u.handsDealt ? float(u.handsWon) / float(u.handsDealt) : 0.f;
    p.minBuyIn = roomMinBuyIn();
    p.maxBuyIn = roomMaxBuyIn();
    return p;
}

PDATA_POT TableEngine::potRecord() const {
    PDATA_POT p;
    p.total = pot();
    // The main and side pots ride along in the carried values.
    std::vector<Pot> pots = PotDivider::build(handStakes());
    for (size_t i = 0; i < pots.size() && i < 9; ++i) p.carried[i] = pots[i].amount;
    p.carriedByte = static_cast<uint8_t>(std::min<size_t>(pots.size(), 9));
    return p;
}

// Describes a seat's bet and last action, for the action messages as well as the snapshot, so both
// show the same state.
PDATA_OPERATE TableEngine::operateRecord(int seat) const {
    const HandSeat& h = hand_.seats[seat];
    PDATA_OPERATE o;
    o.userId = h.userId;
    o.roundBet = h.roundBet;
    o.chips = chipsOf(h.userId);
    o.operation = h.lastOp;
    return o;
}

// Works out what the player on turn may do, for clients and for playBot(). With nobody to act the
// record stays at its defaults. The limits must agree with act(), or clients would offer moves
// that are refused.
PDATA_ACTION TableEngine::actionRecord() const {
    PDATA_ACTION a;
    if (!hand_.active || hand_.toAct < 0) return a;
    const HandSeat& h = hand_.seats[hand_.toAct];
    const uint32_t chips = chipsOf(h.userId);
    const uint32_t toCall = hand_.currentBet - h.roundBet;
    a.nextUserId = h.userId;
    // Leaves out the grace, so a client's countdown ends before the server acts.
    a.thinkTime = ceilSeconds(hand_.deadline - kGraceSeconds - now_);
    a.raisePresetMode = hand_.boardCount == 0 ? 0 : 1;
    a.canCheck = toCall == 0;
    if (chips <= toCall) {
        // Only all-in (as a call) or fold.
        a.allIn = 1;
        a.callAmount = chips;
        return a;
    }
    a.canCall = toCall > 0;
    a.callAmount = toCall;
    // The raise limits stay unset here, which playBot() reads as raising being closed.
    if (!h.mayRaise) return a;  // a short all-in did not reopen the betting
    // With a bet of 300, 100 already in and a last raise of 200, the player adds at least 200 +
    // 200 = 400. A stack of 350 can only go all in, while one of 1000 may choose from 400 to 1000.
    const uint32_t minAdd = toCall + hand_.lastRaise;
    if (chips <= minAdd) {
        a.allIn = 1;
        a.minRaise = a.maxRaise = chips;
        return a;
    }
    // A full raise exists and the slider's top is the whole stack: the slider is the all-in.
    // Without a raise ceiling a separate all-in button (2) would add nothing, so none is sent.
    a.allIn = 0;
    a.minRaise = minAdd;
    a.maxRaise = chips;
    // A preset is offered if it is a legal raise short of all-in. With a least raise of 400 and a
    // big blind of 100, the double and triple blind are off and the fourfold one is on.
    auto fits = [&](uint64_t amount) -> uint8_t { return amount >= minAdd && amount < chips; };
    const uint64_t bb = settings_.bigBlind, p = pot();
    a.twiceBlindEnabled = fits(2 * bb);
    a.trippleBlindEnabled = fits(3 * bb);
    a.fourBlindEnabled = fits(4 * bb);
    a.halfPotEnabled = fits(p / 2);
    a.twoThirdPotEnabled = fits(2 * p / 3);
    a.onePotEnabled = fits(p);
    return a;
}

PDATA_OCCUPY TableEngine::occupyRecord(const User& u, uint8_t seat, uint8_t result) const {
    PDATA_OCCUPY o;
    o.userId = u.id;
    o.roomId = settings_.roomId;
    // The seat is passed in because the user does not hold it after a refusal or a release.
    o.seat = seat;
    o.wealth = u.wealth;
    o.minBuyIn = roomMinBuyIn();
    o.maxBuyIn = roomMaxBuyIn();
    o.buyInSeconds = settings_.buyInSeconds;
    setWireString(o.headImageUrl, u.head);
    setWireString(o.nickName, u.nick);
    o.result = result;
    return o;
}

// Describes the whole table for one user: room, seated players, owner, the user itself and the
// running hand. It serves both room entry and refused actions, so it must be complete enough for a
// client that knows nothing yet.
CPMessage TableEngine::snapshotFor(UserId userId) const {
    CPMessage m;
    m.cmdHeader.type = PCMD_ENTER_ROOM;
    PDATA_ROOM& r = m.room;
    r.roomId = settings_.roomId;
    r.feePercent = settings_.feePercent;
    r.inviteCode = settings_.inviteCode;
    setWireString(r.roomName, settings_.name);
    r.smallBlind = settings_.smallBlind;
    r.bigBlind = settings_.bigBlind;
    r.totalDuration = settings_.duration;
    r.remainingTime = remainingTime();
    r.minBuyIn = roomMinBuyIn();
    r.maxBuyIn = roomMaxBuyIn();
    r.bringInTimesMin = static_cast<float>(bringInMin_);
    r.bringInTimesMax = static_cast<float>(bringInMax_);
    r.tableState = tableState_;
    r.gameState = gameState();
    r.bringInControl = settings_.bringInControl ? 1 : 0;
    for (UserId id : seats_) {
        if (const User* u = user(id)) r.players[r.playerCount++] = playerRecord(*u);
    }
    if (const User* owner = user(settings_.ownerId)) {
        r.owner = playerRecord(*owner);
    } else {
        r.owner.userId = settings_.ownerId;
        r.owner.seat = kNoSeat;
        r.owner.status = kWatching;
        setWireString(r.owner.nickName, "Owner");
    }
    if (const User* u = user(userId)) m.player = playerRecord(*u);

    PDATA_HAND& h = m.hand;
    h.dealerSeat = h.smallBlindSeat = h.bigBlindSeat = kNoSeat;
    // Between hands the seats for the button and blinds stay unset, so a finished hand is not
    // shown as running.
    if (!hand_.active) return m;
    h.pot = potRecord();
    std::copy(hand_.board.begin(), hand_.board.end(), h.board);
    h.dealerSeat = static_cast<uint8_t>(hand_.dealer);
    h.smallBlindSeat = static_cast<uint8_t>(hand_.smallBlind);
    h.bigBlindSeat = static_cast<uint8_t>(hand_.bigBlind);
    for (int s = 0; s < kSeats; ++s) {
        const HandSeat& hs = hand_.seats[s];
        if (hs.userId == 0) continue;
        h.operates[h.operateCount++] = operateRecord(s);
        // Only the receiver's own hole cards are copied, so a snapshot must not be reused for
        // another user.
        if (hs.userId == userId) std::copy(hs.hole.begin(), hs.hole.end(), h.holeCards);
    }
    h.action = actionRecord();
    return m;
}

void TableEngine::sendSnapshot(UserId userId) {
    sendTo(userId, PCMD_ENTER_ROOM, snapshotFor(userId));
}

void TableEngine::sendTo(UserId userId, uint32_t type, const CPMessage& m) {
    const User* u = user(userId);
    // Users who are gone get nothing queued; they catch up through the snapshot when they enter
    // again.
    if (u == nullptr || !u->present) return;
    std::vector<uint8_t> plain = plainOf(type, m);
    if (!plain.empty()) outbox_.push_back({userId, type, std::move(plain)});
}

void TableEngine::broadcast(uint32_t type, const CPMessage& m) {
    // Everybody gets the same bytes: the message is written once.
    const std::vector<uint8_t> plain = plainOf(type, m);
    if (plain.empty()) return;
    for (const auto& [id, u] : users_) {
        // Goes to watchers as well as players, so the message must not contain anything private.
        if (u.present) outbox_.push_back({id, type, plain});
    }
}

std::vector<Outgoing> TableEngine::takeOutbox() {
    std::vector<Outgoing> out;
    // Hands over the messages in the order they were queued and leaves the outbox empty, so each
    // is taken once.
    out.swap(outbox_);
    return out;
}

}  // namespace srv
