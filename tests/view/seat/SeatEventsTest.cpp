// The seat's server-event handlers: reservations, seating, the hand with its betting, streets and
// result, snapshots, leaving, the table's end, delays, emotions, items and the local echo.
#include "SeatTest.h"

#include <algorithm>

namespace {

/// A host that also keeps the head-picture requests.
class HeadHost : public RecordingHost {
public:
    // Keeps one entry per request in arrival order, repeats included, so a test can check how
    // often a head was asked for as well as whose.
    std::vector<uint32_t> heads;
    // Replaces the base host's handling of the request: the id is kept and the second argument is
    // dropped. The cast lets the list be compared directly with the unsigned user ids the tests
    // use.
    void getHeadImg(int32_t userId, const std::string&) override {
        heads.push_back(static_cast<uint32_t>(userId));
    }
};

}  // namespace

// Takes seat 2 through its two stages, reserved and seated, then reserves and releases seat 5 for
// the local player. The expectations pair up, so what the reservation withholds (enabled button,
// stack) must appear with the sit-down.
TEST_F(SeatTest, AReservationThenASitDownGiveTheReservedAndTheSeatedLook) {
    HeadHost heads;
    // The current host is a pointer to this local object, so the fixture's host has to be set back
    // before the test returns. The checks up to that point are EXPECTs, which don't leave the
    // function early.
    HostInterface::setCurrent(&heads);
    SeatSprite* s = seat(2);
    tell(ServerMessages::occupy(PCMD_OCCUPY, OTHER, 2, 1), &SeatSprite::onOccupy, 2);
    // A reserved seat takes its player from the room's users, as there is no desk player to show
    // yet. After the sit-down the same seat must have switched to the desk's player object.
    EXPECT_EQ(s->getPlayer(), controller->getRoom()->getUser(OTHER));
    EXPECT_TRUE(showsFrame(headContent(s), "game_seat_valid.png"));
    EXPECT_TRUE(button(s)->isVisible());
    // The button is visible but disabled while the seat is merely reserved; the sit-down enables
    // it.
    EXPECT_FALSE(button(s)->isEnabled());
    EXPECT_TRUE(shown(s, SeatSprite::kNameName));
    EXPECT_FALSE(shown(s, SeatSprite::kNameChips));
    EXPECT_TRUE(showsFrame(s, SeatSprite::kNameTip, "game_wait_tip.png"));

    // The sit-down message carries the player's whole record, including the stack of 700 that the
    // chips label shows below.
    CPMessage sit = ServerMessages::ofType(PCMD_SIT_DOWN);
    sit.player = ServerMessages::player(OTHER, 2, 700, PLAYER_SEATED, "other");
    tell(sit, &SeatSprite::onSitDown, 2);
    EXPECT_EQ(s->getPlayer(), deskPlayer(OTHER));
    EXPECT_TRUE(button(s)->isEnabled());
    EXPECT_TRUE(shown(s, SeatSprite::kNameChips));
    EXPECT_EQ(numberText(s, SeatSprite::kNameChips), "700");
    EXPECT_TRUE(showsFrame(s, SeatSprite::kNameTip, "game_wait_tip.png"));
    // One request comes from the reservation and one from the sit-down. The local player's
    // reservation follows after this check, so it can't add a third entry.
    EXPECT_EQ(heads.heads, (std::vector<uint32_t>{OTHER, OTHER}));

    tell(ServerMessages::occupy(PCMD_OCCUPY, LOCAL, 5, 1), &SeatSprite::onOccupy, 5);
    EXPECT_TRUE(shown(seat(5), SeatSprite::kNameName));  // the own seat shows its name too
    // Another player's reservation shows the wait tip, as seat 2 did above; the local player's own
    // seat gets none.
    EXPECT_EQ(seat(5)->getChildByName(SeatSprite::kNameTip), nullptr);
    // Sets the fixture's host back before the local one goes out of scope; otherwise later calls
    // would reach a destroyed object.
    HostInterface::setCurrent(&host);

    tell(ServerMessages::occupy(PCMD_CANCEL_OCCUPY, LOCAL, 5, 0), &SeatSprite::onCancelOccupy, 5);
    EXPECT_EQ(seat(5)->getPlayer(), nullptr);
}

// Checks the same deal from three sides: the small blind at seat 1 (OTHER), the dealer at seat 7
// (THIRD) and the local big blind at seat 4. The model is checked first, then the nodes of each
// seat, then the chip flight over time.
TEST_F(SeatTest, AHandStartsWithBlindsDealerCardsAndTheFirstCountdown) {
    startHand();
    // OTHER posts the small blind of 10 and has 790 left; the local player posts 20 of 1000 and
    // has 980 left.
    EXPECT_EQ(deskPlayer(OTHER)->chips, 790u);
    EXPECT_EQ(deskPlayer(OTHER)->roundBet, 10u);
    EXPECT_EQ(deskPlayer(LOCAL)->chips, 980u);
    // The blind is checked through the controller's player as well as through the desk, because a
    // seat that updated a separate object would pass the desk check alone.
    EXPECT_EQ(controller->getPlayer()->chips, 980u);
    EXPECT_EQ(controller->getPlayer()->roundBet, 20u);

    const SeatSprite* small = seat(1);
    EXPECT_EQ(small->getHandPhase(), SeatSprite::IN_HAND);
    EXPECT_TRUE(showsFrame(small, SeatSprite::kNameBetChip, "game_smallBlind_tip.png"));
    EXPECT_TRUE(shown(small, SeatSprite::kNameBetChip));
    EXPECT_EQ(numberText(small, SeatSprite::kNameBetLabel), "10");
    EXPECT_EQ(numberText(small, SeatSprite::kNameChips), "790");
    // Opponents get the cover picture for their hidden cards, while the local seat gets two real
    // card sprites, checked further down.
    EXPECT_TRUE(shown(small, SeatSprite::kNameCover));
    EXPECT_FALSE(shown(small, SeatSprite::kNameDealer));

    const SeatSprite* dealer = seat(7);
    EXPECT_TRUE(shown(dealer, SeatSprite::kNameDealer));
    // With three players the dealer posts no blind, so this seat has no bet to show yet.
    EXPECT_FALSE(shown(dealer, SeatSprite::kNameBetChip));
    EXPECT_NE(dealer->getChildByName(SeatSprite::kNameTimer), nullptr);  // THIRD acts first

    const SeatSprite* local = seat(4);
    EXPECT_TRUE(showsFrame(local, SeatSprite::kNameBetChip, "game_bigBlind_tip.png"));
    // During a hand the local seat gives up its button and head for its own cards and shows the
    // stack in the hand chips node instead.
    EXPECT_FALSE(button(local)->isVisible());
    EXPECT_FALSE(shown(local, SeatSprite::kNameHead));
    EXPECT_TRUE(shown(local, SeatSprite::kNameHandChips));
    EXPECT_TRUE(shown(local, SeatSprite::kNameName));
    EXPECT_EQ(local->getChildByName(SeatSprite::kNameTimer), nullptr);
    auto* first = child<CardSprite>(local, SeatSprite::kNameFirstCard);
    auto* second = child<CardSprite>(local, SeatSprite::kNameSecondCard);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getCard(), 0x0D);
    EXPECT_TRUE(first->isEnabled() && first->isVisible() && second->getCardIndex() == 1);
    // The card with index 1 stands to the right of the first, so the pair reads from left to right
    // in the order dealt.
    EXPECT_LT(first->getPositionX(), second->getPositionX());

    // The blinds' chips fly from the cards to the bet spot (the bet chip shows the blind picture).
    auto flying = [&] {
        // Counts the seat's children that show the chip picture; each match adds true as 1. Landed
        // chips leave the seat's children, so the count falls as they arrive.
        int n = 0;
        for (engine::Node* node : small->getChildren()) n += showsFrame(node, "game_chip_tip.png");
        return n;
    };
    // All five chips are there before any frame has run. They don't land together: after 0.33 s
    // one is still on its way, and after 0.35 s none is left.
    EXPECT_EQ(flying(), 5);
    director()->stepFrame(0.33f);
    EXPECT_EQ(flying(), 1);
    director()->stepFrame(0.02f);
    EXPECT_EQ(flying(), 0);
}

// No bet message is told here, so the all-in tip has to come from handling the deal itself.
TEST_F(SeatTest, ASmallBlindTakingTheWholeStackShowsAllInAtOnce) {
    enterThree();
    tell(dealOf(0x0D, 0x1D, THIRD, 0), &SeatSprite::onGameStart, OCCUPIED);
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_allIn_tip.png"));
}

// Builds up seats with different tips (fold, wait, call, all in) and then raises twice, to see
// which tips a raise may take away. Folded, waiting and all-in players keep theirs; a call that no
// longer matches the bet loses its tip.
TEST_F(SeatTest, ARaiseRemovesOnlyTheStaleTipsAndAnAllInCallMarksItsSeat) {
    startHand();
    // A fourth player sits down at seat 0 in the middle of the hand. It has no part in the betting
    // and serves to prove that the raise below leaves a wait tip alone.
    CPMessage sit = ServerMessages::ofType(PCMD_SIT_DOWN);
    sit.player = ServerMessages::player(4001, 0, 500, PLAYER_SEATED, "late");
    tell(sit, &SeatSprite::onSitDown, 0);

    // The arguments after the user are the action's code, the stack left, the bet of this round
    // and the next player to act. Here THIRD folds with 600 left and no bet, and OTHER is next.
    tell(ServerMessages::bet(PCMD_FOLD, THIRD, 5, 600, 0, OTHER), &SeatSprite::onFold, OCCUPIED);
    EXPECT_TRUE(showsFrame(seat(7), SeatSprite::kNameTip, "game_fold_tip.png"));
    EXPECT_TRUE(seat(7)->isFolded());
    EXPECT_FALSE(shown(seat(7), SeatSprite::kNameCover));
    // The countdown moves with the turn: it goes from the player who just acted and appears at the
    // one the message names next.
    EXPECT_EQ(seat(7)->getChildByName(SeatSprite::kNameTimer), nullptr);
    EXPECT_NE(seat(1)->getChildByName(SeatSprite::kNameTimer), nullptr);

    // OTHER completes the small blind: 790 - 10 = 780 left, and a round bet of 10 + 10 = 20.
    tell(ServerMessages::bet(PCMD_CALL, OTHER, 2, 780, 20, LOCAL), &SeatSprite::onCall, OCCUPIED);
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_call_tip.png"));
    EXPECT_EQ(deskPlayer(OTHER)->chips, 780u);
    EXPECT_EQ(numberText(seat(1), SeatSprite::kNameBetLabel), "20");

    // The local player raises to 60: 20 was already in as the big blind, so 40 more leaves 980 -
    // 40 = 940.
    tell(ServerMessages::bet(PCMD_RAISE, LOCAL, 3, 940, 60, OTHER), &SeatSprite::onRaise, OCCUPIED);
    EXPECT_EQ(seat(1)->getChildByName(SeatSprite::kNameTip), nullptr);  // its call is stale
    EXPECT_TRUE(showsFrame(seat(7), SeatSprite::kNameTip, "game_fold_tip.png"));
    EXPECT_TRUE(showsFrame(seat(0), SeatSprite::kNameTip, "game_wait_tip.png"));
    EXPECT_EQ(seat(4)->getChildByName(SeatSprite::kNameTip), nullptr);  // the table shows the local one
    EXPECT_EQ(numberText(seat(4), SeatSprite::kNameBetLabel), "60");

    // The command and the code still say call, but with a stack of 0 the seat must show the all-in
    // tip and set its mark.
    tell(ServerMessages::bet(PCMD_CALL, OTHER, 2, 0, 60, 0), &SeatSprite::onCall, OCCUPIED);
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_allIn_tip.png"));
    EXPECT_TRUE(seat(1)->isAllIn());
    // This raise carries code 4, the all-in code, and puts in the whole 980.
    tell(ServerMessages::bet(PCMD_RAISE, LOCAL, 4, 0, 980, 0), &SeatSprite::onRaise, OCCUPIED);
    EXPECT_TRUE(seat(4)->isAllIn());
    // The caller all in keeps its tip through the raise over it.
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_allIn_tip.png"));
}

// Follows the change of street: bets are cleared from model and label at once, while the next
// player's countdown waits about a second and a half.
TEST_F(SeatTest, ANewStreetCollectsTheBetsAndStartsTheNextCountdownLater) {
    startHand();
    tell(ServerMessages::board(PCMD_FLOP, {0x01, 0x21, 0x05}, OTHER), &SeatSprite::onFlop, OCCUPIED);
    EXPECT_EQ(deskPlayer(OTHER)->roundBet, 0u);
    EXPECT_FALSE(shown(seat(1), SeatSprite::kNameBetLabel));
    // The label is reset to 0 as well as hidden, so the old bet can't reappear when the label is
    // shown again.
    EXPECT_EQ(numberText(seat(1), SeatSprite::kNameBetLabel), "0");
    EXPECT_EQ(seat(7)->getChildByName(SeatSprite::kNameTimer), nullptr);
    director()->stepFrame(1.4f);
    // At 1.4 s the countdown is still pending and at 1.5 s it is there, which pins the delay
    // between the two.
    EXPECT_EQ(seat(1)->getChildByName(SeatSprite::kNameTimer), nullptr);
    director()->stepFrame(0.1f);
    EXPECT_NE(seat(1)->getChildByName(SeatSprite::kNameTimer), nullptr);

    // An action inside the delay cancels the pending countdown.
    tell(ServerMessages::board(PCMD_TURN, {0x09}, OTHER), &SeatSprite::onTurn, OCCUPIED);
    // OTHER checks right after the turn card, before any frame has run, so the countdown planned
    // for that seat is still pending.
    tell(ServerMessages::bet(PCMD_CHECK, OTHER, 1, 790, 0, THIRD), &SeatSprite::onCheck, OCCUPIED);
    director()->stepFrame(0.5f);
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_check_tip.png"));
    // This makes 1.5 s since the turn card, the moment a countdown not cancelled would have
    // appeared at a player who has already acted.
    director()->stepFrame(1.0f);
    EXPECT_EQ(seat(1)->getChildByName(SeatSprite::kNameTimer), nullptr);
}

// Walks through the time line of a result with the turn and river still to come: cards are
// revealed at 0 s, stacks, hand types and the win box show at 3 s, and the clean-up comes at 8 s.
// The steps stop just before and then at each moment.
TEST_F(SeatTest, AHandWithTwoCardsToComeRevealsAtOnceShowsTheResultAfterThreeSecondsAndClearsAfterEight) {
    // The hand type's label is filled from the language package, so the package must be loaded
    // before the result shows.
    LanguageManager::shareInstance()->loadLanguagePackage();
    startHand();
    tell(ServerMessages::board(PCMD_FLOP, {0x01, 0x21, 0x05}, OTHER), &SeatSprite::onFlop, OCCUPIED);
    // Each entry gives the user, the amount won and the amount bet; the second list holds the
    // board cards still to come. The local player's win box shows the net, 1200 - 600 = 600.
    CPMessage end =
        ServerMessages::gameEnd({{OTHER, 0, 600}, {LOCAL, 1200, 600}, {THIRD, 0, 0}}, {0x19, 0x2A});
    end.gameResult.items[0].chipsAfter = 190;
    // The low digit of a card is its rank and the high digit its suit: 0x03 and 0x13 are two
    // threes. With the flop's aces 0x01 and 0x21 they make the two pair expected below.
    end.gameResult.items[0].holeCards[0] = 0x03;
    end.gameResult.items[0].holeCards[1] = 0x13;
    end.gameResult.items[1].chipsAfter = 1580;
    end.gameResult.items[1].holeCards[0] = 0x0D;
    end.gameResult.items[1].holeCards[1] = 0x1D;
    // No hole cards are set for THIRD, which stands for a player who didn't show; that seat must
    // not create card sprites.
    end.gameResult.items[2].chipsAfter = 600;
    tell(end, &SeatSprite::onGameEnd);

    SeatSprite* other = seat(1);
    auto* revealed = child<CardSprite>(other, SeatSprite::kNameFirstCard);
    ASSERT_NE(revealed, nullptr);
    // No frame has run since the result was told, so the reveal must happen inside the handler
    // itself.
    EXPECT_EQ(revealed->getCard(), 0x03);
    EXPECT_FLOAT_EQ(revealed->getScale(), 0.6f);
    EXPECT_FALSE(shown(other, SeatSprite::kNameCover));
    EXPECT_EQ(seat(7)->getChildByName(SeatSprite::kNameFirstCard), nullptr);  // THIRD showed nothing

    // The controller writes the stacks when the result arrives; the seats show them with it.
    EXPECT_EQ(deskPlayer(OTHER)->chips, 190u);
    EXPECT_EQ(deskPlayer(LOCAL)->chips, 1580u);
    director()->stepFrame(2.9f);
    // For these three seconds label and model differ on purpose: the player already has 190, but
    // the seat keeps 790 until the board is complete, so the outcome isn't given away.
    EXPECT_EQ(numberText(other, SeatSprite::kNameChips), "790");
    director()->stepFrame(0.1f);
    EXPECT_EQ(numberText(other, SeatSprite::kNameChips), "190");
    auto* typeLabel = dynamic_cast<engine::Label*>(
        other->getChildByName(SeatSprite::kNameCardTypeBox)->getChildByName(SeatSprite::kNameCardTypeLabel));
    EXPECT_TRUE(shown(other, SeatSprite::kNameCardTypeBox) && typeLabel->isVisible());
    EXPECT_EQ(typeLabel->getString(), LanguageManager::shareInstance()->getString("TwoPair"));
    EXPECT_FALSE(shown(other, SeatSprite::kNameWinBox));    // a loss shows nothing
    EXPECT_FALSE(shown(seat(7), SeatSprite::kNameWinBox));  // nor does a net of 0
    SeatSprite* local = seat(4);
    EXPECT_TRUE(shown(local, SeatSprite::kNameWinBox));
    auto* win = dynamic_cast<engine::Label*>(
        local->getChildByName(SeatSprite::kNameWinBox)->getChildByName(SeatSprite::kNameWinLabel));
    EXPECT_EQ(win->getString(), "+600");

    // The flop had hidden this label. It is shown by hand so that the next checks prove the call
    // hides it.
    child(local, SeatSprite::kNameBetLabel)->setVisible(true);
    local->gameEndRefreshChips();  // the pot's chips reached the winners
    EXPECT_FALSE(shown(local, SeatSprite::kNameBetLabel));
    EXPECT_EQ(numberText(local, SeatSprite::kNameBetLabel), "0");

    // 3 s plus 4.9 s is just short of the clean-up at 8 s, so the cards must still be there.
    director()->stepFrame(4.9f);
    EXPECT_NE(other->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    director()->stepFrame(0.1f);
    for (const SeatSprite* s : {other, local}) {
        EXPECT_EQ(s->getChildByName(SeatSprite::kNameFirstCard), nullptr);
        EXPECT_FALSE(shown(s, SeatSprite::kNameWinBox));
        EXPECT_FALSE(shown(s, SeatSprite::kNameCardTypeBox));
    }
    EXPECT_FALSE(shown(seat(7), SeatSprite::kNameDealer));
    // The clean-up hides the win box and empties its label but doesn't remove them, so the pointer
    // taken before is still usable here.
    EXPECT_EQ(win->getString(), "");
}

// A reconnect rebuilds the table from a snapshot; the blinds and the result the seat takes must
// reach the local player the controller answers with, which the action bar and requests read.
TEST_F(SeatTest, AfterAReconnectBlindsAndResultsReachTheControllersLocalPlayer) {
    // Enters the room once before startHand enters it again, so the second snapshot meets seats
    // and a local player that already exist.
    enterThree();
    startHand();  // the reconnect's snapshot, then a hand with the local big blind
    Player* local = controller->getPlayer();
    // These compare pointers, not values: seat, desk and controller must share one object, or a
    // change made through one would be missed by the others.
    EXPECT_EQ(seat(4)->getPlayer(), local);
    EXPECT_EQ(deskPlayer(LOCAL), local);
    EXPECT_EQ(local->chips, 980u);
    EXPECT_EQ(local->roundBet, 20u);

    // The local player has 1000 - 20 + 40 = 1020 after winning 40 with a bet of 20.
    CPMessage end = ServerMessages::gameEnd({{OTHER, 0, 20}, {LOCAL, 40, 20}, {THIRD, 0, 0}}, {});
    end.gameResult.items[0].chipsAfter = 780;
    end.gameResult.items[1].chipsAfter = 1020;
    end.gameResult.items[2].chipsAfter = 600;
    tell(end, &SeatSprite::onGameEnd);
    // Forty steps of 0.25 s make ten seconds, enough for both the display of the result and its
    // clean-up.
    for (int frame = 0; frame < 40; ++frame) director()->stepFrame(0.25f);
    EXPECT_EQ(numberText(seat(4), SeatSprite::kNameChips), "1020");
    EXPECT_EQ(controller->getPlayer()->chips, 1020u);
}

// The side seats stand with their outer edge on the screen's: the boxes after a hand, the
// name and the tip stay on the screen however wide they are.
TEST_F(SeatTest, TheBoxesOfTheSideSeatsStayOnTheScreen) {
    LanguageManager::shareInstance()->loadLanguagePackage();
    startHand();
    // Both seats are 50 from their edge of the 750 wide screen, so a box centred on the seat could
    // reach out by no more than 50.
    seat(1)->setPosition(700, 730);  // display position 2, right
    seat(7)->setPosition(50, 730);   // display position 8, left
    tell(ServerMessages::board(PCMD_FLOP, {0x01, 0x21, 0x05}, OTHER), &SeatSprite::onFlop, OCCUPIED);
    CPMessage end =
        ServerMessages::gameEnd({{OTHER, 0, 600}, {LOCAL, 0, 600}, {THIRD, 1800, 600}}, {0x19, 0x2A});
    end.gameResult.items[0].holeCards[0] = 0x31;  // four aces
    end.gameResult.items[0].holeCards[1] = 0x11;
    end.gameResult.items[2].holeCards[0] = 0x15;  // fives full of aces
    end.gameResult.items[2].holeCards[1] = 0x25;
    tell(end, &SeatSprite::onGameEnd);
    director()->stepFrame(3);

    // Takes the node's own left and right edge into screen coordinates, which accounts for anchors
    // and for the positions of its parents. The ASSERT leaves just this lambda on a null node; the
    // test goes on.
    const auto expectOnScreen = [](const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const float left = node->convertToWorldSpace(engine::Vec2(0, 0)).x;
        const float right = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, 0)).x;
        EXPECT_GE(left, 0) << node->getName();
        EXPECT_LE(right, 750) << node->getName();
    };
    for (SeatSprite* side : {seat(1), seat(7)}) {
        SCOPED_TRACE(side->getDisplayPosition());
        engine::Node* box = side->getChildByName(SeatSprite::kNameCardTypeBox);
        EXPECT_TRUE(box->isVisible());
        expectOnScreen(box);
        const engine::Node* type = box->getChildByName(SeatSprite::kNameCardTypeLabel);
        expectOnScreen(type);
        expectOnScreen(side->getChildByName(SeatSprite::kNameName));
        // The words stay inside their box.
        EXPECT_GE(type->convertToWorldSpace(engine::Vec2(0, 0)).x,
                  box->convertToWorldSpace(engine::Vec2(0, 0)).x);
        EXPECT_LE(type->convertToWorldSpace(engine::Vec2(type->getContentSize().width, 0)).x,
                  box->convertToWorldSpace(engine::Vec2(box->getContentSize().width, 0)).x);
    }
    EXPECT_EQ(dynamic_cast<engine::Label*>(seat(1)
                                               ->getChildByName(SeatSprite::kNameCardTypeBox)
                                               ->getChildByName(SeatSprite::kNameCardTypeLabel))
                  ->getString(),
              "Four of a Kind");
    EXPECT_TRUE(shown(seat(7), SeatSprite::kNameWinBox));
    expectOnScreen(seat(7)->getChildByName(SeatSprite::kNameWinBox));

    // Told to seat 1 after the hand, merely to put a tip there whose width can be checked.
    tell(ServerMessages::bet(PCMD_FOLD, OTHER, 5, 0, 0, THIRD), &SeatSprite::onFold, 1);  // the fold tip
    expectOnScreen(seat(1)->getChildByName(SeatSprite::kNameTip));
}

// Only cards that were shown are judged: the local player who wins without a showdown (the
// result carries no cards) keeps both cards bright, and a winner's cards are never greyed, even
// when the board plays.
TEST_F(SeatTest, AWinnersCardsAreNeverGreyed) {
    // One row per outcome: the local cards the result carries (0 for none), the amount won and
    // whether both cards must be greyed.
    struct Case {
        uint8_t shown[2];
        uint32_t won;
        bool grey;
    } cases[] = {
        {{0, 0}, 60, false},        // won without a showdown
        {{0x0D, 0x1D}, 60, false},  // won (split) at the showdown with the board's straight flush
        {{0x0D, 0x1D}, 0, true},    // lost at the showdown: neither king plays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.shown[0]) << " " << c.won);
        startHand();  // two kings
        // The board becomes 2 to 6 of one suit, a straight flush, so the local kings are never
        // among the best five. In the second case nothing but the win keeps them bright.
        tell(ServerMessages::board(PCMD_FLOP, {0x32, 0x33, 0x34}, THIRD), &SeatSprite::onFlop, OCCUPIED);
        CPMessage end = ServerMessages::gameEnd({{LOCAL, c.won, 20}, {OTHER, 0, 20}}, {0x35, 0x36});
        end.gameResult.items[0].holeCards[0] = c.shown[0];
        end.gameResult.items[0].holeCards[1] = c.shown[1];
        tell(end, &SeatSprite::onGameEnd);
        director()->stepFrame(3);
        for (const char* name : {SeatSprite::kNameFirstCard, SeatSprite::kNameSecondCard}) {
            auto* card = child<CardSprite>(seat(4), name);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->isMasked(), c.grey) << name;
        }
        // With the 3 s above this makes nine seconds, past the clean-up, so the next case starts
        // without leftovers from this one.
        director()->stepFrame(6);
    }
}

// The next deal arrives two seconds into the result, so the old clean-up comes due in the middle
// of the new hand and must leave its nodes alone.
TEST_F(SeatTest, ANewHandBeforeTheCleanUpKeepsItsCards) {
    startHand();
    // No board cards are to come, so the result shows without the three-second wait and its
    // clean-up is due after five seconds.
    tell(ServerMessages::gameEnd({{OTHER, 30, 10}, {LOCAL, 0, 20}}, {}), &SeatSprite::onGameEnd);
    director()->stepFrame(2);
    tell(dealOf(0x02, 0x12, OTHER), &SeatSprite::onGameStart, OCCUPIED);
    // 2 + 3.1 = 5.1 s since the result, just past that moment.
    director()->stepFrame(3.1f);  // the clean-up of the last hand has run
    EXPECT_NE(seat(4)->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    EXPECT_TRUE(shown(seat(7), SeatSprite::kNameDealer));
    EXPECT_TRUE(shown(seat(1), SeatSprite::kNameCover));
}

// A hand shorter than the result's five seconds: the last hand's clean-up must not take the
// next result's cards and win box away while they show.
TEST_F(SeatTest, TheLastHandsCleanUpLeavesTheNextResultShowing) {
    startHand();
    tell(ServerMessages::gameEnd({{OTHER, 30, 10}, {LOCAL, 0, 20}}, {}), &SeatSprite::onGameEnd);
    director()->stepFrame(2);
    tell(dealOf(0x02, 0x12, OTHER), &SeatSprite::onGameStart, OCCUPIED);
    director()->stepFrame(2);
    // This second result comes 4 s after the first, so the first clean-up is due at 5 s and its
    // own at 9 s. The checks below look at 4.5, 5.5 and 10.5 s.
    CPMessage end = ServerMessages::gameEnd({{LOCAL, 60, 20}, {OTHER, 0, 20}}, {});
    end.gameResult.items[0].holeCards[0] = 0x02;
    end.gameResult.items[0].holeCards[1] = 0x12;
    tell(end, &SeatSprite::onGameEnd);
    director()->stepFrame(0.5f);
    ASSERT_TRUE(shown(seat(4), SeatSprite::kNameWinBox));
    director()->stepFrame(1);  // 5.5 s after the last result: its clean-up was due
    EXPECT_NE(seat(4)->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    EXPECT_TRUE(shown(seat(4), SeatSprite::kNameWinBox));
    director()->stepFrame(5);  // this result's own clean-up
    EXPECT_EQ(seat(4)->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    EXPECT_FALSE(shown(seat(4), SeatSprite::kNameWinBox));
}

// Players go by two different messages, quit and stand up. While two are left the hand stays on
// the table; when one is left, that seat returns to its look between hands.
TEST_F(SeatTest, WhenTheLastOpponentLeavesTheRemainingSeatDropsTheHand) {
    startHand();
    tell(ServerMessages::leave(PCMD_QUIT, THIRD, ROOM), &SeatSprite::onQuit);
    EXPECT_EQ(seat(7)->getPlayer(), nullptr);
    EXPECT_NE(seat(4)->getChildByName(SeatSprite::kNameFirstCard), nullptr);  // two still play

    tell(ServerMessages::bet(PCMD_CALL, OTHER, 2, 780, 20, LOCAL), &SeatSprite::onCall, OCCUPIED);
    // Makes sure a countdown runs at the local seat, so its absence below shows that it was taken
    // away.
    seat(4)->startTimer(10);
    tell(ServerMessages::leave(PCMD_STAND_UP, OTHER, ROOM), &SeatSprite::onStandUp);
    SeatSprite* local = seat(4);
    EXPECT_EQ(seat(1)->getPlayer(), nullptr);
    EXPECT_EQ(local->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    EXPECT_EQ(local->getChildByName(SeatSprite::kNameTimer), nullptr);
    EXPECT_FALSE(shown(local, SeatSprite::kNameBetChip));
    EXPECT_TRUE(button(local)->isVisible() && shown(local, SeatSprite::kNameHead));
    EXPECT_TRUE(shown(local, SeatSprite::kNameName));
}

TEST_F(SeatTest, ASnapshotDuringAHandRestoresCardsBetsTipsAndTheCountdown) {
    // THIRD is merely seated and not playing this hand, so its seat must show the wait tip and its
    // stack of 600.
    CPMessage snapshot = runningHand(790, 600, PLAYER_SEATED);
    PDATA_HAND& hand = snapshot.hand;
    hand.holeCards[0] = 0x0D;
    hand.holeCards[1] = 0x1D;
    hand.dealerSeat = 1;
    hand.smallBlindSeat = 1;
    hand.bigBlindSeat = 4;
    hand.operateCount = 2;
    // The order differs from that of a bet message: user, round bet, stack left, code. The entry's
    // 760 must win over the 790 in the player's record, as the chips label shows below.
    hand.operates[0] = operated(OTHER, 40, 760, 3);
    // Code 0 stands for a player who hasn't acted yet: the blind of 20 shows as a bet with the big
    // blind picture.
    hand.operates[1] = operated(LOCAL, 20, 980, 0);
    hand.action = ServerMessages::turn(LOCAL);
    tell(snapshot, &SeatSprite::onEnterRoom);

    const SeatSprite* me = seat(4);
    EXPECT_EQ(me->getHandPhase(), SeatSprite::IN_HAND);
    ASSERT_NE(me->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    EXPECT_FALSE(shown(me, SeatSprite::kNameHead));
    EXPECT_FALSE(shown(me, SeatSprite::kNameHandChips));  // the local player is to act
    EXPECT_EQ(numberText(me, SeatSprite::kNameBetLabel), "20");
    EXPECT_TRUE(showsFrame(me, SeatSprite::kNameBetChip, "game_bigBlind_tip.png"));

    const SeatSprite* other = seat(1);
    EXPECT_TRUE(shown(other, SeatSprite::kNameCover));
    EXPECT_TRUE(shown(other, SeatSprite::kNameDealer));
    EXPECT_TRUE(showsFrame(other, SeatSprite::kNameTip, "game_raise_tip.png"));
    EXPECT_EQ(numberText(other, SeatSprite::kNameBetLabel), "40");
    EXPECT_EQ(numberText(other, SeatSprite::kNameChips), "760");
    EXPECT_TRUE(shown(other, SeatSprite::kNameName));

    const SeatSprite* waiting = seat(7);
    EXPECT_TRUE(showsFrame(waiting, SeatSprite::kNameTip, "game_wait_tip.png"));
    EXPECT_EQ(numberText(waiting, SeatSprite::kNameChips), "600");
}

// The fold and all-in marks of a seat belong to one hand: a snapshot of a later hand (after a
// reconnection that missed its deal) takes them from its own entries, so a player who folded
// before the connection dropped and wins the hand after it gets the chips the result gives.
TEST_F(SeatTest, ASnapshotTakesTheFoldAndAllInMarksFromItsHand) {
    // In the first hand THIRD folds and OTHER is all in. The snapshot's hand swaps the roles,
    // OTHER folded and THIRD still in, so marks left over from before would show at both seats.
    startHand();
    tell(ServerMessages::bet(PCMD_FOLD, THIRD, 5, 600, 0, OTHER), &SeatSprite::onFold, OCCUPIED);
    tell(ServerMessages::bet(PCMD_RAISE, OTHER, 4, 0, 790, LOCAL), &SeatSprite::onRaise, OCCUPIED);
    ASSERT_TRUE(seat(7)->isFolded());
    ASSERT_TRUE(seat(1)->isAllIn());

    CPMessage snapshot = runningHand(1480, 580);
    PDATA_HAND& hand = snapshot.hand;
    hand.operateCount = 3;
    hand.operates[0] = operated(OTHER, 20, 1480, 5);
    hand.operates[1] = operated(LOCAL, 0, 980, 0);
    hand.operates[2] = operated(THIRD, 20, 580, 2);
    hand.action = ServerMessages::turn(LOCAL);
    tell(snapshot, &SeatSprite::onEnterRoom);
    EXPECT_FALSE(seat(7)->isFolded());
    EXPECT_FALSE(seat(1)->isAllIn());
    EXPECT_TRUE(seat(1)->isFolded());
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_fold_tip.png"));

    // THIRD has 580 and wins 40, which makes 620. A fold mark kept from the old hand would leave
    // the seat at 580.
    CPMessage end = ServerMessages::gameEnd({{OTHER, 0, 20}, {LOCAL, 0, 0}, {THIRD, 40, 20}}, {});
    end.gameResult.items[0].chipsAfter = 1480;
    end.gameResult.items[1].chipsAfter = 980;
    end.gameResult.items[2].chipsAfter = 620;
    tell(end, &SeatSprite::onGameEnd);
    for (int frame = 0; frame < 40; ++frame) director()->stepFrame(0.25f);
    EXPECT_EQ(deskPlayer(THIRD)->chips, 620u);
    EXPECT_EQ(numberText(seat(7), SeatSprite::kNameChips), "620");

    // An all-in entry marks the seat all in.
    hand.operates[2] = operated(THIRD, 580, 0, 4);
    // The hand variable is a reference into the snapshot, so the changed third entry goes out with
    // the same message while the other two stay as they were.
    tell(snapshot, &SeatSprite::onEnterRoom);
    EXPECT_TRUE(seat(7)->isAllIn());
    EXPECT_FALSE(seat(7)->isFolded());
}

// Shows the local player's call before any answer from the server. The controller changes the
// model first, then each occupied seat is told the amount, and just the local one may react.
TEST_F(SeatTest, TheLocalDecisionShowsAtOnceInTheSeatAndTheModel) {
    startHand();
    // OTHER goes from 10 to 60, so 790 - 50 = 740 is left. The local player has 20 in and owes 40,
    // the amount passed on below.
    tell(ServerMessages::bet(PCMD_RAISE, OTHER, 3, 740, 60, LOCAL, 40), &SeatSprite::onRaise, OCCUPIED);
    controller->callCallback(40);  // takes the call out of the local stack
    for (SeatSprite* s : seats)
        if (s->getPlayer()) s->preOperate(40);

    // The 40 must be taken once: 980 - 40 = 940. If both the controller and the seat subtracted
    // it, 900 would be left.
    EXPECT_EQ(deskPlayer(LOCAL)->chips, 940u);
    EXPECT_EQ(controller->getPlayer()->roundBet, 60u);
    EXPECT_EQ(numberText(seat(4), SeatSprite::kNameBetLabel), "60");
    EXPECT_EQ(numberText(seat(4), SeatSprite::kNameChips), "940");
    EXPECT_FALSE(button(seat(4))->isVisible());
    EXPECT_TRUE(shown(seat(4), SeatSprite::kNameHandChips));

    EXPECT_EQ(deskPlayer(OTHER)->chips, 740u);
    EXPECT_TRUE(showsFrame(seat(1), SeatSprite::kNameTip, "game_raise_tip.png"));
    EXPECT_EQ(numberText(seat(1), SeatSprite::kNameBetLabel), "60");
    EXPECT_EQ(numberText(seat(7), SeatSprite::kNameBetLabel), "0");  // not concerned
}

// The local player's own bet leaves its stack at once, never more than the stack holds.
TEST_F(SeatTest, AnOwnBetTakesAtMostTheWholeStack) {
    // An amount of 40 gives 980 - 40 = 940 and a bet of 20 + 40 = 60. An amount of 5000 is cut to
    // the 980 left, which gives 0 and a bet of 20 + 980 = 1000.
    const struct {
        uint32_t amount;
        const char *chips, *bet;
    } cases[] = {{40, "940", "60"}, {5000, "0", "1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        startHand();  // the local player posted 20 of its 1000
        controller->raiseCallback(c.amount, 20);
        seat(4)->preOperate(c.amount);
        EXPECT_EQ(numberText(seat(4), SeatSprite::kNameChips), c.chips);
        EXPECT_EQ(numberText(seat(4), SeatSprite::kNameBetLabel), c.bet);
    }
}

TEST_F(SeatTest, ATimeExtensionRestartsTheCountdownOfThePlayerToAct) {
    startHand();  // THIRD to act
    // Lets part of the countdown pass, so that a restart can be told from a countdown that simply
    // ran on.
    director()->stepFrame(5);
    CPMessage delay = ServerMessages::ofType(PCMD_DELAY);
    delay.delay.userId = OTHER;
    delay.delay.seconds = 20;
    // The extension names a player who isn't to act, so no countdown may appear at that seat.
    tell(delay, &SeatSprite::onDelay);
    EXPECT_EQ(seat(1)->getChildByName(SeatSprite::kNameTimer), nullptr);
    delay.delay.userId = THIRD;
    tell(delay, &SeatSprite::onDelay);
    auto* ring = child<engine::ProgressTimer>(seat(7), SeatSprite::kNameTimer);
    // The label shows the full 20 seconds of the message, not the remaining time or a sum of both.
    EXPECT_EQ(dynamic_cast<engine::Label*>(ring->getChildByTag(100))->getString(), "20s");
}

TEST_F(SeatTest, EmotionsAndItemsPlayTheirFramesAtTheHeadAndGo) {
    enterThree();
    SeatSprite* other = seat(1);
    // The children from before the animation are remembered by pointer, so the added one can be
    // found whatever its name or place in the list.
    const std::vector<engine::Node*> before = other->getChildren();
    const size_t third = seat(7)->getChildrenCount();
    // The one child the animation added, or null.
    auto added = [&]() -> engine::Node* {
        for (engine::Node* node : other->getChildren())
            if (std::find(before.begin(), before.end(), node) == before.end()) return node;
        return nullptr;
    };
    CPMessage emotion = ServerMessages::ofType(PCMD_EMOTION);
    emotion.emotion.userId = OTHER;
    emotion.emotion.emotionId = 7;  // 16 frames
    tell(emotion, &SeatSprite::onEmotion);
    EXPECT_EQ(seat(7)->getChildrenCount(), third);  // only the sender's seat plays it
    ASSERT_EQ(other->getChildrenCount(), before.size() + 1);
    engine::Node* face = added();
    EXPECT_EQ(face->getPosition(), button(other)->getPosition());
    EXPECT_EQ(face->getLocalZOrder(), 5);
    // The times fit 0.2 s a frame: the 16th frame shows from 3.0 to 3.2 s, so it is seen at 3.1 s
    // and gone at 3.25 s. Ids count from 0 and pictures from 1, hence id 7 and face8.
    director()->stepFrame(3.1f);
    EXPECT_TRUE(showsFrame(face, "face8/game_emotion_08_16.png"));
    director()->stepFrame(0.15f);
    EXPECT_EQ(added(), nullptr);

    emotion.emotion.emotionId = 12;  // none: ends at once
    tell(emotion, &SeatSprite::onEmotion);
    director()->stepFrame(0.05f);
    EXPECT_EQ(added(), nullptr);

    CPMessage item = ServerMessages::ofType(PCMD_PROPERTY);
    // An item plays at the seat of the player who receives it, unlike an emotion, which plays at
    // its sender's.
    item.property.fromUserId = THIRD;
    item.property.toUserId = OTHER;
    item.property.itemId = 0;  // 6 frames after the 0.5 s flight
    tell(item, &SeatSprite::onProperty);
    director()->stepFrame(0.55f);
    EXPECT_TRUE(showsFrame(added(), "item1/game_property_01_01.png"));
    // 1.75 s in total, just past the 0.5 s flight and six frames of 0.2 s, which end at 1.7 s.
    director()->stepFrame(1.2f);
    EXPECT_EQ(added(), nullptr);
}

TEST_F(SeatTest, TheTableEndEmptiesEverySeatButLeavesTheWinBox) {
    startHand();
    // No result was told, so the box is shown by hand to stand for one still on display when the
    // table ends.
    child(seat(1), SeatSprite::kNameWinBox)->setVisible(true);
    CPMessage end = ServerMessages::ofType(PCMD_TABLE_END);
    end.tableEnd.roomId = ROOM;
    tell(end, &SeatSprite::onTableEnd);
    // Goes through seats that were never taken as well, so the handler must also cope with a seat
    // without a player.
    for (const SeatSprite* s : seats) {
        EXPECT_EQ(s->getPlayer(), nullptr);
        EXPECT_EQ(s->getHandPhase(), SeatSprite::HAND_OVER);
        EXPECT_EQ(s->getChildByName(SeatSprite::kNameFirstCard), nullptr);
    }
    EXPECT_TRUE(shown(seat(1), SeatSprite::kNameWinBox));
}
