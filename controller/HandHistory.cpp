/*
 * Turns one hand of hold'em into a hand history text. start opens the hand and copies what it
 * needs from the room and the deal; street and action append finished lines while it is open;
 * finish closes it, works out the pots and returns the text. Two marks in lines_, the end of the
 * blinds and the end of the betting, let finish put headings and the returned bet in between.
 * Round bets, reset on each street, decide how an action is worded, while the pots come from the
 * totals in the result.
 */
#include "controller/HandHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "logic/GameLogic.h"
#include "model/Room.h"
#include "net/DataRecords.h"
#include "net/PacketRecords.h"

namespace {

const char* const STREET_NAMES[] = {"Flop", "Turn", "River"};

// Card text as the tools read it: rank then suit, the suits in the order of the card pictures.
std::string cardText(uint8_t card) {
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "dchs";
    const int rank = card & 0x0F, suit = card >> 4;
    if (card < 1 || rank < 1 || rank > 13 || suit > 3) return "??";
    return {ranks[rank - 1], suits[suit]};
}

std::string cardsText(const uint8_t* cards, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + cardText(cards[i]);
    return text + "]";
}

// A rank's name by its logic value (2..14), alone or counted.
std::string rankName(int value, bool plural) {
    static const char* const names[] = {"Two",  "Three", "Four", "Five",  "Six",  "Seven", "Eight",
                                        "Nine", "Ten",   "Jack", "Queen", "King", "Ace"};
    if (value < 2 || value > 14) return "?";
    std::string name = names[value - 2];
    if (plural) name += value == 6 ? "es" : "s";
    return name;
}

// "a pair of Kings", "a straight, Five to Nine": the best five of `hole` and the five-card board.
std::string handDescription(const uint8_t* hole, const uint8_t* board) {
    // GameLogic picks the best five into best and names their type; AnalysebCardData then groups
    // them by equal ranks. Pairs, threes and fours are named from the groups, while high cards and
    // runs rely on best being in order from the highest card down.
    int8_t two[2], five[5], best[5];
    for (int i = 0; i < 2; ++i) two[i] = static_cast<int8_t>(hole[i]);
    for (int i = 0; i < 5; ++i) five[i] = static_cast<int8_t>(board[i]);
    const CARD_TYPE type = GameLogic::TwoOrFiveFromAll(two, five, 5, best);
    tagAnalyseResult groups = {};
    GameLogic::AnalysebCardData(best, 5, groups);
    auto value = [&](int i) { return GameLogic::GetCardLogicValue(best[i]); };
    // Five high with an ace below: the wheel.
    const bool wheel = value(0) == 14 && value(1) == 5;
    // The ace counts 14, so the wheel is held as 14, 5, 4, 3, 2 and would read Two to Ace without
    // its own case; with it the text is Ace to Five. A straight of 9 down to 5 gives Five to Nine.
    const std::string run =
        rankName(wheel ? 14 : value(4), false) + " to " + rankName(wheel ? 5 : value(0), false);
    switch (type) {
        case CARD_TYPE_HIGH_CARD:
            return "high card " + rankName(value(0), false);
        case CARD_TYPE_ONE_PAIR:
            return "a pair of " + rankName(groups.pairLogicValues[0], true);
        case CARD_TYPE_TWO_PAIR:
            return "two pair, " + rankName(groups.pairLogicValues[0], true) + " and " +
                   rankName(groups.pairLogicValues[1], true);
        case CARD_TYPE_THREE:
            return "three of a kind, " + rankName(groups.threeLogicValue[0], true);
        case CARD_TYPE_STRAIGHT:
            return "a straight, " + run;
        case CARD_TYPE_FLUSH:
            return "a flush, " + rankName(value(0), false) + " high";
        case CARD_TYPE_FULL_HOUSE:
            return "a full house, " + rankName(groups.threeLogicValue[0], true) + " full of " +
                   rankName(groups.pairLogicValues[0], true);
        case CARD_TYPE_FOUR:
            return "four of a kind, " + rankName(groups.fourLogicValue[0], true);
        case CARD_TYPE_STRAIGHT_FLUSH:
            return "a straight flush, " + run;
        case CARD_TYPE_ROYAL:
            return "a Royal Flush";
        default:
            return {};
    }
}

// A name as one line can hold it: control characters would break the layout.
std::string playerName(const std::string& nick, UserId userId) {
    std::string name = nick;
    // The comparison is made unsigned because char may be signed: the bytes of UTF-8 letters
    // outside ASCII would then be negative and turn into spaces. A name left with nothing but
    // spaces becomes, for user 42, Player 42.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return name.find_first_not_of(' ') == std::string::npos ? "Player " + std::to_string(userId) : name;
}

std::string dateText(int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc = {};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S UTC", &utc);
    return text;
}

std::string number(uint64_t value) {
    return std::to_string(value);
}

}  // namespace

HandHistory::HandHistory()
    : clock_([] {
          return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
      }) {}

HandHistory::Seat* HandHistory::seatOf(UserId userId) {
    for (Seat& seat : seats_)
        if (seat.userId == userId) return &seat;
    return nullptr;
}

// Names, chips and blinds are copied, so players who leave or change during the hand do not alter
// its text. Starting again while a hand is open discards the unfinished one.
void HandHistory::start(Room& room, UserId localUserId, const PDATA_DEAL& deal) {
    active_ = true;
    startedAt_ = clock_();
    tableName_ = playerName(room.roomName, room.roomId);
    smallBlind_ = room.smallBlind;
    bigBlind_ = room.bigBlind;
    button_ = deal.dealerSeat;
    smallBlindSeat_ = deal.smallBlindSeat;
    bigBlindSeat_ = deal.bigBlindSeat;
    localUserId_ = localUserId;
    holeCards_[0] = deal.holeCards[0];
    holeCards_[1] = deal.holeCards[1];
    seats_.clear();
    lines_.clear();
    blindLines_ = 0;
    std::fill(std::begin(board_), std::end(board_), 0);
    boardCount_ = 0;
    streetIndex_ = 0;
    Desk* desk = room.getDesk();
    for (int s = 0; s < 9; ++s) {
        Player* player = desk ? desk->getPlayer(s) : nullptr;
        if (!player || player->status != PLAYER_PLAYING) continue;
        Seat seat;
        seat.userId = player->userId;
        seat.seat = s;
        seat.name = playerName(player->nickName, player->userId);
        seat.startChips = player->chips;
        seats_.push_back(seat);
    }
    post(deal.smallBlindSeat, "small blind", deal.smallBlind, deal.smallBlindChips);
    post(deal.bigBlindSeat, "big blind", deal.bigBlind, deal.bigBlindChips);
    currentBet_ = std::max(deal.smallBlind, deal.bigBlind);
}

// Must run before the first action, since finish takes the first blindLines_ lines as the blinds.
// An amount of 0 writes nothing.
void HandHistory::post(int seatIndex, const char* what, uint32_t amount, uint32_t chipsLeft) {
    for (Seat& seat : seats_) {
        if (seat.seat != seatIndex || amount == 0) continue;
        seat.roundBet = amount;
        // The deal gives the chips left after the blind, so the stack before it is the sum: 990
        // left after posting 10 makes 1000. It replaces what start took from the player.
        seat.startChips = chipsLeft + amount;
        lines_.push_back(seat.name + ": posts " + what + " " + number(amount) +
                         (chipsLeft == 0 ? " and is all-in" : ""));
        ++blindLines_;
    }
}

void HandHistory::addStreet(const uint8_t* cards, int count) {
    if (streetIndex_ >= 3) return;
    const std::string before = boardCount_ > 0 ? cardsText(board_, boardCount_) + " " : "";
    for (int i = 0; i < count && boardCount_ < 5; ++i) board_[boardCount_++] = cards[i];
    static const char* const headings[] = {"*** FLOP *** ", "*** TURN *** ", "*** RIVER *** "};
    if (streetIndex_ == 0)
        lines_.push_back(headings[0] + cardsText(board_, boardCount_));
    else
        lines_.push_back(headings[streetIndex_] + before + cardsText(board_ + boardCount_ - 1, 1));
    ++streetIndex_;
    // Bets count per street, so both the seats' bets and the bet to match go back to 0; otherwise
    // the first bet on the flop would read as a raise or a call.
    for (Seat& seat : seats_) seat.roundBet = 0;
    currentBet_ = 0;
}

// The check for an open hand stands here and not in addStreet, because finish clears active_
// before it adds the remaining streets.
void HandHistory::street(const uint8_t* cards, int count) {
    if (active_) addStreet(cards, count);
}

void HandHistory::action(uint32_t type, const PDATA_OPERATE& operate) {
    Seat* seat = active_ ? seatOf(operate.userId) : nullptr;
    if (!seat) return;
    std::string line = seat->name + ": ";
    if (type == PCMD_FOLD) {
        seat->folded = true;
        // 0 is before the flop, 1 on the flop, up to 3 on the river; finish subtracts 1 to index
        // STREET_NAMES.
        seat->foldStreet = streetIndex_;
        lines_.push_back(line + "folds");
        return;
    }
    // What was put in follows from the round bet; the operation code is only the server's label.
    const uint32_t paid = operate.roundBet > seat->roundBet ? operate.roundBet - seat->roundBet : 0;
    if (paid == 0) {
        line += "checks";
    } else if (operate.roundBet > currentBet_) {
        // roundBet is the player's total for the street. With blinds of 5 and 10, a total of 30
        // from a player who had 0 in reads raises 20 to 30; the big blind going to 30 then pays 20
        // and calls 20. With nothing bet yet, the same 30 is a bet.
        line += currentBet_ == 0
                    ? "bets " + number(paid)
                    : "raises " + number(operate.roundBet - currentBet_) + " to " + number(operate.roundBet);
        currentBet_ = operate.roundBet;
    } else {
        line += "calls " + number(paid);
    }
    if (paid > 0 && operate.chips == 0) line += " and is all-in";
    seat->roundBet = std::max(seat->roundBet, operate.roundBet);
    lines_.push_back(line);
}

std::string HandHistory::finish(const PDATA_GAMERESULT& result) {
    if (!active_) return {};
    active_ = false;

    // The cards nobody bet on any more, street by street, after the betting.
    const size_t betting = lines_.size();
    const int runOut = wireCount(result.runOutCount, result.runOutCards);
    // An all-in before the flop leaves five cards, laid out as 3, 1 and 1; one on the flop leaves
    // two, for the turn and the river. min keeps the reading inside the cards there are.
    for (int i = 0; i < runOut && streetIndex_ < 3;) {
        const int count = streetIndex_ == 0 ? 3 : 1;
        addStreet(result.runOutCards + i, std::min(count, runOut - i));
        i += count;
    }

    struct Outcome {
        const Seat* seat;
        const PDATA_RESULT_ITEM* item;
    };
    std::vector<Outcome> players;
    const int items = wireCount(result.itemCount, result.items);
    for (const Seat& seat : seats_) {
        const PDATA_RESULT_ITEM* item = nullptr;
        for (int i = 0; i < items; ++i)
            if (result.items[i].userId == seat.userId) item = &result.items[i];
        if (item || items == 0) players.push_back({&seat, item});
    }
    auto putIn = [](const Outcome& o) { return o.item ? o.item->putIn : 0u; };
    auto won = [](const Outcome& o) { return o.item ? o.item->won : 0u; };
    // One visible card is enough to count as shown. A true answer also promises that item is not
    // null, which shownCards and description rely on.
    auto shown = [](const Outcome& o) {
        return o.item && (o.item->holeCards[0] > 0 || o.item->holeCards[1] > 0);
    };

    // Chips above what anyone else put in went back to the one who bet them.
    const Outcome* top = nullptr;
    uint32_t second = 0, total = 0;
    for (const Outcome& o : players) {
        total += putIn(o);
        if (!top || putIn(o) > putIn(*top)) {
            if (top) second = std::max(second, putIn(*top));
            top = &o;
        } else {
            second = std::max(second, putIn(o));
        }
    }
    uint32_t returned = 0;
    // won includes chips that merely came back. If A puts in 500 and B 200 all in, second is 200
    // and 300 is returned: A winning 700 collected 400, and A losing still has won 300 but
    // collected 0. A folded player gets nothing back, and the bound by won keeps collected from
    // going below zero.
    if (top && !top->seat->folded && putIn(*top) > second)
        returned = std::min(putIn(*top) - second, won(*top));
    // The player is matched to top by address, so o has to be a reference into players; a copy
    // would not be recognised.
    auto collected = [&](const Outcome& o) { return won(o) - (&o == top ? returned : 0); };
    int contenders = 0;
    for (const Outcome& o : players) contenders += !o.seat->folded;
    const bool showdown = contenders > 1;

    // The pots as the table split them: a layer for each stake a contender went all in for,
    // open to the contenders who put in at least that much (the main pot first).
    auto stake = [&](const Outcome& o) { return putIn(o) - (&o == top ? returned : 0); };
    std::vector<uint32_t> levels;
    for (const Outcome& o : players)
        if (!o.seat->folded && stake(o) > 0) levels.push_back(stake(o));
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::vector<uint32_t> pots(levels.size(), 0);
    for (const Outcome& o : players) {
        uint32_t below = 0;
        for (size_t k = 0; k < levels.size(); ++k) {
            // Each player fills the slice between the level below and this one. Stakes of 100, 300
            // and 300 and a folded 50 make levels 100 and 300, with 350 in the main pot and 400 in
            // the side pot.
            pots[k] += std::min(stake(o), levels[k]) - std::min(stake(o), below);
            below = levels[k];
        }
        if (!pots.empty() && stake(o) > below) pots.back() += stake(o) - below;  // folded above every stake
    }
    // What each player collected from each pot, from the highest side pot down: a pot is shared
    // by the contenders open to it with winnings not yet placed in a higher one.
    std::vector<std::vector<uint32_t>> shares(players.size(), std::vector<uint32_t>(pots.size(), 0));
    std::vector<uint32_t> unplaced;
    for (const Outcome& o : players) unplaced.push_back(collected(o));
    for (size_t k = pots.size(); k-- > 0;) {
        std::vector<size_t> winners;
        for (size_t i = 0; i < players.size(); ++i)
            if (!players[i].seat->folded && stake(players[i]) >= levels[k] && unplaced[i] > 0)
                winners.push_back(i);
        // Even shares first, then the odd chips to those still owed some.
        uint32_t left = pots[k];
        // For a pot of 101 and two winners owed 51 and 50, the first pass gives 50 each and the
        // second hands the odd chip to the one still owed 1. take is bounded by what is owed and
        // what is left, so neither goes below zero.
        for (int pass = 0; pass < 2; ++pass) {
            const uint32_t even = winners.empty() ? 0 : pots[k] / static_cast<uint32_t>(winners.size());
            for (size_t i : winners) {
                const uint32_t take = std::min({unplaced[i], left, pass == 0 ? even : left});
                shares[i][k] += take;
                unplaced[i] -= take;
                left -= take;
            }
        }
    }
    auto potName = [](size_t k) { return k == 0 ? std::string("main pot") : "side pot-" + number(k); };

    std::string text = "Quorvant Hand #" + number(static_cast<uint64_t>(startedAt_)) +
                       ": Hold'em No Limit (" + number(smallBlind_) + "/" + number(bigBlind_) + ") - " +
                       dateText(startedAt_) + "\n";
    text += "Table '" + tableName_ + "' 9-max Seat #" + number(button_ + 1) + " is the button\n";
    for (const Outcome& o : players) {
        // The stack at the start is reckoned backwards: 1200 after the hand, 300 put in and 500
        // won make 1000. min keeps the unsigned subtraction from wrapping when won is the larger.
        const uint32_t stack = o.item ? o.item->chipsAfter + o.item->putIn -
                                            std::min(o.item->won, o.item->chipsAfter + o.item->putIn)
                                      : o.seat->startChips;
        text +=
            "Seat " + number(o.seat->seat + 1) + ": " + o.seat->name + " (" + number(stack) + " in chips)\n";
    }
    for (size_t i = 0; i < blindLines_; ++i) text += lines_[i] + "\n";
    text += "*** HOLE CARDS ***\n";
    if (const Seat* local = seatOf(localUserId_); local && holeCards_[0] > 0 && holeCards_[1] > 0)
        text += "Dealt to " + local->name + " " + cardsText(holeCards_, 2) + "\n";
    for (size_t i = blindLines_; i < betting; ++i) text += lines_[i] + "\n";
    if (returned > 0) text += "Uncalled bet (" + number(returned) + ") returned to " + top->seat->name + "\n";
    for (size_t i = betting; i < lines_.size(); ++i) text += lines_[i] + "\n";
    auto shownCards = [&](const Outcome& o) {
        const uint8_t* hole = o.item->holeCards;
        std::string cards =
            hole[0] > 0 && hole[1] > 0 ? cardsText(hole, 2) : cardsText(hole[0] > 0 ? hole : hole + 1, 1);
        return cards;
    };
    auto description = [&](const Outcome& o) {
        const uint8_t* hole = o.item->holeCards;
        return hole[0] > 0 && hole[1] > 0 && boardCount_ == 5 ? handDescription(hole, board_) : std::string();
    };
    if (showdown) {
        text += "*** SHOW DOWN ***\n";
        for (const Outcome& o : players) {
            if (o.seat->folded) continue;
            if (!shown(o)) {
                text += o.seat->name + ": mucks hand\n";
                continue;
            }
            const std::string what = description(o);
            text +=
                o.seat->name + ": shows " + shownCards(o) + (what.empty() ? "" : " (" + what + ")") + "\n";
        }
    }
    if (pots.size() > 1) {
        for (size_t k = pots.size(); k-- > 0;)
            for (size_t i = 0; i < players.size(); ++i)
                if (shares[i][k] > 0)
                    text += players[i].seat->name + " collected " + number(shares[i][k]) + " from " +
                            potName(k) + "\n";
    } else {
        for (const Outcome& o : players)
            if (collected(o) > 0) text += o.seat->name + " collected " + number(collected(o)) + " from pot\n";
    }
    // Contenders at a showdown have had their line above. What remains is the winner left alone,
    // who may keep the cards hidden, and folded players, who get a line only if they showed a
    // card.
    for (const Outcome& o : players) {
        if (showdown && !o.seat->folded) continue;
        if (shown(o))
            text += o.seat->name + ": shows " + shownCards(o) + "\n";
        else if (!o.seat->folded)
            text += o.seat->name + ": doesn't show hand\n";
    }

    text += "*** SUMMARY ***\n";
    // A returned bet was never contested, so it is not in the total; the pots leave it out too,
    // through stake.
    text += "Total pot " + number(total - returned);
    for (size_t k = 0; pots.size() > 1 && k < pots.size(); ++k)
        text += (k == 0 ? " Main pot " : " Side pot-" + number(k) + " ") + number(pots[k]) + ".";
    text += " | Rake 0\n";
    if (boardCount_ > 0) text += "Board " + cardsText(board_, boardCount_) + "\n";
    for (const Outcome& o : players) {
        const Seat& seat = *o.seat;
        std::string line = "Seat " + number(seat.seat + 1) + ": " + seat.name;
        // Button and blind are tested apart because one seat can be both, as with two players.
        if (seat.seat == button_) line += " (button)";
        if (seat.seat == smallBlindSeat_)
            line += " (small blind)";
        else if (seat.seat == bigBlindSeat_)
            line += " (big blind)";
        if (seat.folded) {
            line += seat.foldStreet == 0 ? " folded before Flop"
                                         : std::string(" folded on the ") + STREET_NAMES[seat.foldStreet - 1];
            if (putIn(o) == 0) line += " (didn't bet)";
        } else if (showdown && shown(o)) {
            const std::string what = description(o);
            // collected decides here, not won, so a player who only got an uncalled bet back is
            // listed as having lost.
            line += " showed " + shownCards(o) +
                    (collected(o) > 0 ? " and won (" + number(collected(o)) + ")" : " and lost");
            if (!what.empty()) line += " with " + what;
        } else if (collected(o) > 0) {
            line += " collected (" + number(collected(o)) + ")";
        } else {
            line += " mucked";
        }
        text += line + "\n";
    }
    return text;
}
