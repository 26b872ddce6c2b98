// Hand histories written from the events the controller handles: whole hands compared line by
// line with the text a player's tracking tool would import.
#include "ControllerTest.h"

namespace {

using SM = ServerMessages;

constexpr uint32_t ANN = 2001;               // seat 1, the button
constexpr uint32_t BOB = 3001;               // seat 7
// The clock's milliseconds also serve as the hand number, so this value appears twice in an
// expected header: as #1767384000000 and as the date.
constexpr int64_t DEALT_AT = 1767384000000;  // 2026/01/02 20:00:00 UTC

// Cards by rank and suit: ranks 1 (ace) .. 13, suits 0 diamonds, 1 clubs, 2 hearts, 3 spades.
constexpr uint8_t card(int rank, int suit) {
    // The suit goes in the high four bits and the rank in the low four: card(12, 2), the queen of
    // hearts, is 2 * 16 + 12 = 44. Ranks start at 1, so no card made here is 0, which leaves 0
    // free for unknown cards.
    return static_cast<uint8_t>(suit << 4 | rank);
}

class HandHistoryTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        buildTable();
        // With a fixed clock the hand number and the date line are the same on each run, so whole
        // texts can be compared.
        controller->getHandHistory().setClock([] { return DEALT_AT; });
    }

    // Ann (800) at seat 1, Bob (600) at seat 7, and the local player at seat 4 or watching.
    void enter(bool seated) {
        // Seat 100 stands for having no seat. A watching player goes into the snapshot as the
        // local player but not into the list of seated ones.
        PDATA_PLAYER local =
            SM::player(LOCAL, seated ? 4 : 100, 1000, seated ? PLAYER_SEATED : PLAYER_WATCHING, "me");
        std::vector<PDATA_PLAYER> players = {SM::player(ANN, 1, 800, PLAYER_SEATED, "Ann"),
                                             SM::player(BOB, 7, 600, PLAYER_SEATED, "Bob")};
        // Inserting after Ann keeps the list in seat order: 1, 4, 7.
        if (seated) players.insert(players.begin() + 1, local);
        // The 9 seats given here come out as "9-max" in the table line.
        CPMessage snapshot = SM::snapshot(ROOM, TABLE_STARTED, 0, players, 9, local);
        setWireString(snapshot.room.roomName, "Final");
        deliver(snapshot);
    }

    // The deal: Ann on the button, then the small and big blind at `small` and `big`.
    void deal(uint8_t small, uint32_t smallChips, uint8_t big, uint32_t bigChips, uint8_t card0,
              uint8_t card1, uint32_t next) {
        // The chips passed in are those left after the blind is posted. My 990 plus the blind of
        // 10 gives the 1000 written in my seat line, and Bob's 580 plus 20 gives 600.
        CPMessage message = SM::deal(card0, card1, next);
        // Seats count from 0 in the messages and from 1 in the text, so dealer seat 1 is written
        // as "Seat #2 is the button".
        message.deal.dealerSeat = 1;
        message.deal.smallBlindSeat = small;
        message.deal.smallBlind = 10;
        message.deal.smallBlindChips = smallChips;
        message.deal.bigBlindSeat = big;
        message.deal.bigBlind = 20;
        message.deal.bigBlindChips = bigChips;
        deliver(message);
    }

    // Ann goes all in for 800, I call, and Bob calls all in for his 600 (seated, holding As Ks).
    void allInThreeWays() {
        enter(true);
        deal(4, 990, 7, 580, card(1, 3), card(13, 3), ANN);
        deliver(SM::bet(PCMD_RAISE, ANN, 4, 0, 800, LOCAL, 790));
        deliver(SM::bet(PCMD_CALL, LOCAL, 2, 200, 800, BOB, 580));
        // The command is a call but the action is 4, since it takes Bob's last chips. The bets of
        // 800, 800 and 600 make a main pot of 3 * 600 = 1800 and a side pot of 2 * 200 = 400. A
        // next player of 0 means that nobody is left to act.
        deliver(SM::bet(PCMD_CALL, BOB, 4, 0, 600, 0));
    }

    // One player's line of the result. `won` includes an uncalled bet that comes back: in the
    // first test 1820 is the pot of 1620 plus the 200 returned. Cards left at 0 are not known to
    // the viewer.
    struct Item {
        uint32_t userId, chipsAfter, won, putIn;
        uint8_t card0 = 0, card1 = 0;
    };
    // `runOut` holds the board cards that no earlier message has dealt: just the river in the
    // first test, and all five when everybody was all in before the flop.
    void end(const std::vector<Item>& items, const std::vector<uint8_t>& runOut) {
        std::vector<SM::Result> results;
        for (const Item& item : items) results.push_back({item.userId, item.won, item.putIn});
        CPMessage message = SM::gameEnd(results, runOut);
        // The result items are filled by index, so they must stand in the same order as `items`.
        // SM::Result has no place here for the chips or the hole cards, so they are written into
        // the finished message.
        for (size_t i = 0; i < items.size(); ++i) {
            message.gameResult.items[i].chipsAfter = items[i].chipsAfter;
            message.gameResult.items[i].holeCards[0] = items[i].card0;
            message.gameResult.items[i].holeCards[1] = items[i].card1;
        }
        deliver(message);
    }
};

// One hand through all streets, with a raise, a bet, a fold, an all-in call for less and a
// showdown. The pot is 140 before the flop, 600 on the flop and 880 on the turn, 1620 together.
TEST_F(HandHistoryTest, AShowdownHandAsThePlayerSawIt) {
    enter(true);
    deal(4, 990, 7, 580, card(1, 3), card(13, 3), ANN);
    // The bet is a total for the round, while the text also gives the step: 60 over the big blind
    // of 20 becomes "raises 40 to 60". My call of the same 60 is written as 50, because 10 is
    // already in.
    deliver(SM::bet(PCMD_RAISE, ANN, 3, 740, 60, LOCAL, 50));
    deliver(SM::bet(PCMD_CALL, LOCAL, 2, 940, 60, BOB));
    deliver(SM::bet(PCMD_FOLD, BOB, 5, 580, 20, LOCAL));
    deliver(SM::board(PCMD_FLOP, {card(12, 3), card(11, 0), card(2, 1)}, LOCAL));
    deliver(SM::bet(PCMD_CHECK, LOCAL, 1, 940, 0, ANN));
    // Action 6 marks the first bet of a round, so the same raise command is written as "bets 100"
    // here and as a raise in the next line.
    deliver(SM::bet(PCMD_RAISE, ANN, 6, 640, 100, LOCAL, 100));
    deliver(SM::bet(PCMD_RAISE, LOCAL, 3, 640, 300, ANN, 200));
    deliver(SM::bet(PCMD_CALL, ANN, 2, 440, 300, LOCAL));
    deliver(SM::board(PCMD_TURN, {card(10, 2)}, LOCAL));
    deliver(SM::bet(PCMD_RAISE, LOCAL, 4, 0, 640, ANN, 440));
    // Ann can match just 440 of the 640, so 200 goes back to me. The text puts that return before
    // the river, which arrives with the result.
    deliver(SM::bet(PCMD_CALL, ANN, 4, 0, 440, 0));
    // Bob's cards stay unknown: the result shows only the cards that went to the showdown.
    end({{ANN, 0, 0, 800, card(12, 2), card(12, 1)},
         {LOCAL, 1820, 1820, 1000, card(1, 3), card(13, 3)},
         {BOB, 580, 0, 20}},
        {card(5, 0)});

    ASSERT_EQ(host.histories.size(), 1u);
    EXPECT_EQ(host.histories[0].first, static_cast<int32_t>(ROOM));
    EXPECT_EQ(host.histories[0].second,
              "Quorvant Hand #1767384000000: Hold'em No Limit (10/20) - 2026/01/02 20:00:00 UTC\n"
              "Table 'Final' 9-max Seat #2 is the button\n"
              "Seat 2: Ann (800 in chips)\n"
              "Seat 5: me (1000 in chips)\n"
              "Seat 8: Bob (600 in chips)\n"
              "me: posts small blind 10\n"
              "Bob: posts big blind 20\n"
              "*** HOLE CARDS ***\n"
              "Dealt to me [As Ks]\n"
              "Ann: raises 40 to 60\n"
              "me: calls 50\n"
              "Bob: folds\n"
              "*** FLOP *** [Qs Jd 2c]\n"
              "me: checks\n"
              "Ann: bets 100\n"
              "me: raises 200 to 300\n"
              "Ann: calls 200\n"
              "*** TURN *** [Qs Jd 2c] [Th]\n"
              "me: bets 640 and is all-in\n"
              "Ann: calls 440 and is all-in\n"
              "Uncalled bet (200) returned to me\n"
              "*** RIVER *** [Qs Jd 2c Th] [5d]\n"
              "*** SHOW DOWN ***\n"
              "Ann: shows [Qh Qc] (three of a kind, Queens)\n"
              "me: shows [As Ks] (a straight, Ten to Ace)\n"
              "me collected 1620 from pot\n"
              "*** SUMMARY ***\n"
              "Total pot 1620 | Rake 0\n"
              "Board [Qs Jd 2c Th 5d]\n"
              "Seat 2: Ann (button) showed [Qh Qc] and lost with three of a kind, Queens\n"
              "Seat 5: me (small blind) showed [As Ks] and won (1620) with a straight, Ten to Ace\n"
              "Seat 8: Bob (big blind) folded before Flop\n");
}

// Without a seat and with both cards 0, the text has neither a seat line for the viewer nor a
// "Dealt to" line. The hand ends before the flop, so the board and showdown parts are missing too.
TEST_F(HandHistoryTest, AWatcherSeesNoHoleCardsAndAnUncontestedPot) {
    enter(false);
    // Heads-up: the button posts the small blind.
    deal(1, 790, 7, 580, 0, 0, ANN);
    deliver(SM::bet(PCMD_RAISE, ANN, 3, 740, 60, BOB, 40));
    deliver(SM::bet(PCMD_FOLD, BOB, 5, 580, 20, 0));
    // Ann's 80 is the pot of 40 (20 from each player) plus the 40 of her raise that Bob did not
    // call, which makes 740 + 80 = 820 chips.
    end({{ANN, 820, 80, 60}, {BOB, 580, 0, 20}}, {});

    ASSERT_EQ(host.histories.size(), 1u);
    EXPECT_EQ(host.histories[0].second,
              "Quorvant Hand #1767384000000: Hold'em No Limit (10/20) - 2026/01/02 20:00:00 UTC\n"
              "Table 'Final' 9-max Seat #2 is the button\n"
              "Seat 2: Ann (800 in chips)\n"
              "Seat 8: Bob (600 in chips)\n"
              "Ann: posts small blind 10\n"
              "Bob: posts big blind 20\n"
              "*** HOLE CARDS ***\n"
              "Ann: raises 40 to 60\n"
              "Bob: folds\n"
              "Uncalled bet (40) returned to Ann\n"
              "Ann collected 40 from pot\n"
              "Ann: doesn't show hand\n"
              "*** SUMMARY ***\n"
              "Total pot 40 | Rake 0\n"
              "Seat 2: Ann (button) (small blind) collected (40)\n"
              "Seat 8: Bob (big blind) folded before Flop\n");
}

TEST_F(HandHistoryTest, AShortAllInSplitsTheMainPotFromTheSidePot) {
    allInThreeWays();
    // Bob's short all-in can win only the main pot; the side pot is Ann's and mine.
    end({{ANN, 0, 0, 800, card(11, 2), card(10, 1)},
         {LOCAL, 600, 400, 800, card(1, 3), card(13, 3)},
         {BOB, 1800, 1800, 600, card(2, 2), card(2, 0)}},
        {card(2, 3), card(7, 0), card(9, 1), card(4, 2), card(3, 0)});

    ASSERT_EQ(host.histories.size(), 1u);
    const std::string& text = host.histories[0].second;
    const std::string showdown = "*** SHOW DOWN ***\n";
    // Without this stop, substr would get npos as its start and throw instead of showing the text.
    ASSERT_NE(text.find(showdown), std::string::npos) << text;
    // The side pot is paid out before the main pot. Ann is open to both but wins neither, so she
    // has no "collected" line.
    EXPECT_EQ(text.substr(text.find(showdown)),
              "*** SHOW DOWN ***\n"
              "Ann: shows [Jh Tc] (high card Jack)\n"
              "me: shows [As Ks] (high card Ace)\n"
              "Bob: shows [2h 2d] (three of a kind, Twos)\n"
              "me collected 400 from side pot-1\n"
              "Bob collected 1800 from main pot\n"
              "*** SUMMARY ***\n"
              "Total pot 2200 Main pot 1800. Side pot-1 400. | Rake 0\n"
              "Board [2s 7d 9c 4h 3d]\n"
              "Seat 2: Ann (button) showed [Jh Tc] and lost with high card Jack\n"
              "Seat 5: me (small blind) showed [As Ks] and won (400) with high card Ace\n"
              "Seat 8: Bob (big blind) showed [2h 2d] and won (1800) with three of a kind, Twos\n");
}

// Each pot is split by itself: 400 / 2 = 200 and 1800 / 2 = 900 for each of the two straights,
// which adds up to the 1100 won in the result.
TEST_F(HandHistoryTest, TiedHandsShareEachPotTheyAreOpenTo) {
    allInThreeWays();
    // Ann's and my straight share both pots; Bob's pair wins nothing.
    end({{ANN, 1100, 1100, 800, card(1, 2), card(13, 1)},
         {LOCAL, 1300, 1100, 800, card(1, 3), card(13, 3)},
         {BOB, 0, 0, 600, card(2, 2), card(2, 0)}},
        {card(12, 3), card(11, 0), card(10, 1), card(4, 2), card(3, 0)});

    ASSERT_EQ(host.histories.size(), 1u);
    const std::string& text = host.histories[0].second;
    EXPECT_NE(text.find("Ann collected 200 from side pot-1\n"
                        "me collected 200 from side pot-1\n"
                        "Ann collected 900 from main pot\n"
                        "me collected 900 from main pot\n"
                        "*** SUMMARY ***\n"
                        "Total pot 2200 Main pot 1800. Side pot-1 400. | Rake 0\n"),
              std::string::npos)
        << text;
}

TEST_F(HandHistoryTest, AHandWithMissedEventsOrNotSeenFromItsDealIsNotWritten) {
    enter(true);
    // A short hand that can be replayed: the deal, then Ann's fold. Whether it gets written
    // depends on what happens between it and the result.
    const auto hand = [&] {
        deal(4, 990, 7, 580, card(1, 3), card(13, 3), ANN);
        deliver(SM::bet(PCMD_FOLD, ANN, 5, 800, 0, LOCAL));
    };
    const auto result = [&] { end({{LOCAL, 1010, 30, 20}, {BOB, 580, 0, 20}}, {}); };
    // A result without a deal: the table was entered in the middle of a hand.
    result();
    // A lost connection, a sequence gap: events of the hand are missed.
    hand();
    // From here on events may have been missed, so the hand in progress is dropped and the result
    // that follows writes nothing.
    controller->onDisconnect();
    result();
    hand();
    // Asking for a fresh scene after a gap drops the hand in the same way as a lost connection.
    controller->updateGameScene();
    result();
    EXPECT_TRUE(host.histories.empty());
    // A snapshot in sequence (the server's answer to a refused request) misses nothing.
    hand();
    // This snapshot arrives in the middle of the hand, and the events recorded before it must
    // survive.
    enter(true);
    result();
    ASSERT_EQ(host.histories.size(), 1u);
    // The fold came before the snapshot, so finding it shows that the record was kept and not
    // started anew.
    EXPECT_NE(host.histories[0].second.find("Ann: folds\n"), std::string::npos) << host.histories[0].second;
}

}  // namespace
