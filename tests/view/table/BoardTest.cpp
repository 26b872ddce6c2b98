// The community cards: the deal animations, the board rebuilt from a snapshot, the run-out at a
// hand's end with its sounds, the best-hand highlight and the clearing, all on the stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "SurfaceTest.h"
#include "view/table/CardSprite.h"
#include "view/table/PublicCardsContainer.h"

namespace {

using engine::Vec2;

const char* const DEAL_SOUND = "audio/audio_distributeCard.wav";
// With the hole cards A♠ A♥ the best hand is three aces with the queen and the nine: the board's
// ace, nine and queen are framed, its five and two darkened.
constexpr uint8_t HOLE[2] = {0x01, 0x11};
// The low four bits hold the rank and the high four the suit: 0x21 is an ace, 0x19 a nine and 0x0C
// a queen. The order is the order of dealing: three for the flop, then the turn, then the river.
const std::vector<uint8_t> BOARD = {0x21, 0x05, 0x19, 0x0C, 0x32};
// One flag per slot, in the order of BOARD. It follows from HOLE and BOARD together, so changing a
// card in either means working it out again.
const std::vector<bool> IN_BEST = {true, false, true, true, false};

// Feeds server messages to one board and looks at its cards at chosen moments of a clock that
// moves only when a test steps it.
class BoardTest : public SurfaceTest {
protected:
    // The base set-up has to run first, since the board is then given its controller. The
    // controller is handed over before constructUI.
    void SetUp() override {
        SurfaceTest::SetUp();
        board = place(PublicCardsContainer::create(), engine::Size(W, 300), Vec2(W / 2, H / 2));
        board->setController(controller);
        board->constructUI();
    }

    /// A hand starts with the local player (seated) holding the two aces.
    void startHand() {
        // Seating comes first because the highlight at a hand's end depends on the local player's
        // hole cards.
        enterSeated();
        feed(board, &PublicCardsContainer::onGameStart, ServerMessages::deal(HOLE[0], HOLE[1], 2001));
    }

    /// Deals the first `count` board cards (0, 3 or 4) and lets their animations end.
    void dealBoard(int count) {
        // For a count of 4 both conditions hold, so the turn is fed while the flop has not yet
        // moved. The 2 s that follow let both animations finish. forget() then keeps the sounds of
        // this deal out of later comparisons.
        if (count >= 3)
            feed(board, &PublicCardsContainer::onFlop,
                 ServerMessages::board(PCMD_FLOP, {BOARD[0], BOARD[1], BOARD[2]}, 2001));
        if (count >= 4)
            feed(board, &PublicCardsContainer::onTurn, ServerMessages::board(PCMD_TURN, {BOARD[3]}, 2001));
        run(2);
        forget();
    }

    /// Ends the hand with the local player in the result and `runOut` revealed now.
    void endHand(std::vector<uint8_t> runOut) {
        feed(board, &PublicCardsContainer::onGameEnd,
             ServerMessages::gameEnd({{LOCAL, 0, 100}, {2001, 200, 100}}, std::move(runOut)));
    }

    /// Moves the clock to `seconds` after `start`.
    void runTo(double start, double seconds) {
        // Times are measured from `start` instead of being added up, so rounding in single steps
        // does not pile up. With the clock 0.65 s after start, a target of 0.75 steps 0.1 s. A
        // target already passed does nothing.
        const double left = start + seconds - now();
        if (left > 0) director()->stepFrame(static_cast<float>(left));
    }

    Vec2 slotInWorld(int slot) const { return board->convertToWorldSpace(board->slotPosition(slot)); }
    // Goes through the card's actual parent, so the result can be compared with slotInWorld
    // whatever node holds the card. The slot must have a card, because getCard gives null for an
    // empty one.
    Vec2 cardInWorld(int slot) const {
        CardSprite* card = board->getCard(slot);
        return card->getParent()->convertToWorldSpace(card->getPosition());
    }

    PublicCardsContainer* board = nullptr;
};

TEST_F(BoardTest, SlotsAre88ApartAndCentredOnTheTable) {
    // The centres run 199, 287, 375, 463 and 551, with slot 2 in the middle, all 10 below half the
    // height.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(slotInWorld(slot), Vec2(199 + 88 * slot, H / 2 - 10)) << slot;
}

TEST_F(BoardTest, SnapshotShowsTheBoardAtOnceAndTheRiverTurnsOver) {
    enterSeated();
    CPMessage snapshot = handSnapshot();
    // Four cards are set, so the snapshot stands for a hand that is waiting for the river, and
    // slot 4 must stay without a sprite.
    for (int i = 0; i < 4; ++i) snapshot.hand.board[i] = BOARD[i];
    feed(board, &PublicCardsContainer::onEnterRoom, snapshot);
    EXPECT_EQ(board->getShownCount(), 4);
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_TRUE(board->getCard(slot));
        EXPECT_TRUE(board->getCard(slot)->isVisible());
        // The outer getCard returns the sprite and the inner one its value as a signed byte, hence
        // the cast.
        EXPECT_EQ(board->getCard(slot)->getCard(), int8_t(BOARD[slot]));
        EXPECT_EQ(cardInWorld(slot), slotInWorld(slot));
    }
    EXPECT_FALSE(board->getCard(4));

    feed(board, &PublicCardsContainer::onRiver, ServerMessages::board(PCMD_RIVER, {BOARD[4]}, 2001));
    const double start = now();
    // The count rises as soon as the message arrives, long before the card can be seen, so it says
    // nothing about the animation.
    EXPECT_EQ(board->getShownCount(), 5);
    // 1.25 and 1.35 lie on either side of the moment the turned card is replaced by the real one.
    // Until then there are five cards and the turning node, 6 children, and afterwards 5.
    runTo(start, 1.25);
    EXPECT_FALSE(board->getCard(4)->isVisible());
    EXPECT_EQ(board->getChildrenCount(), 6u);  // the turning card is still over the slot
    runTo(start, 1.35);
    EXPECT_TRUE(board->getCard(4)->isVisible());
    EXPECT_EQ(cardInWorld(4), slotInWorld(4));
    EXPECT_EQ(board->getChildrenCount(), 5u);
}

// The turn turns over where it lies: through the flip its corners stay inside the card's place
// on the board, it narrows to an edge and widens again, the back showing first and the face after.
TEST_F(BoardTest, TheTurnTurnsOverInPlace) {
    startHand();
    dealBoard(3);
    feed(board, &PublicCardsContainer::onTurn, ServerMessages::board(PCMD_TURN, {BOARD[3]}, 2001));
    const double start = now();
    const Vec2 slot = slotInWorld(3);
    // The turning card is found by type: it is the one child of the board that is not itself a
    // CardSprite. It holds the face first and the back second, so the back is drawn on top.
    engine::Node* holder = nullptr;
    for (engine::Node* child : board->getChildren())
        if (!dynamic_cast<CardSprite*>(child)) holder = child;
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    CardSprite* face = dynamic_cast<CardSprite*>(holder->getChildren()[0]);
    CardSprite* back = dynamic_cast<CardSprite*>(holder->getChildren()[1]);
    ASSERT_TRUE(face && back);
    EXPECT_EQ(back->getCard(), 0);
    const engine::Size card = back->getContentSize();
    float narrowest = card.width;
    for (double t = 0.95; t < 1.3; t += 0.05) {
        runTo(start, t);
        SCOPED_TRACE(t);
        float left = slot.x, right = slot.x;
        // The corners of the back are measured even after it is hidden, because it keeps turning
        // with the holder and so stands for the whole card in both halves of the flip.
        for (const Vec2& corner :
             {Vec2(0, 0), Vec2(card.width, 0), Vec2(0, card.height), Vec2(card.width, card.height)}) {
            const Vec2 at = back->convertToWorldSpace(corner);
            // The upper and lower edges must stay half a card height from the slot's centre
            // throughout: the card only narrows sideways and does not lift or tilt.
            EXPECT_NEAR(at.y, slot.y + (corner.y > 0 ? 1 : -1) * card.height / 2, 0.5f);
            EXPECT_GE(at.x, slot.x - card.width / 2 - 0.5f);
            EXPECT_LE(at.x, slot.x + card.width / 2 + 0.5f);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
        }
        narrowest = std::min(narrowest, right - left);
        EXPECT_EQ(back->isVisible(), t < 1.1) << "the back until the card stands on its edge";
    }
    // Samples 0.05 s apart need not hit the instant when the card stands on its edge, so less than
    // a quarter of the width is enough.
    EXPECT_LT(narrowest, card.width / 4);
    runTo(start, 1.35);
    EXPECT_TRUE(board->getCard(3)->isVisible());
    EXPECT_EQ(cardInWorld(3), slotInWorld(3));
}

TEST_F(BoardTest, FlopAppearsStackedAndFansOutWithTheThirdCardLast) {
    startHand();
    feed(board, &PublicCardsContainer::onFlop,
         ServerMessages::board(PCMD_FLOP, {BOARD[0], BOARD[1], BOARD[2]}, 2001));
    const double start = now();
    // The cards appear between 0.65 and 0.75 s, all three on the first slot. The second has
    // arrived by 1.85 s while the third is still on its way, and by 1.95 s the third is in place
    // too.
    runTo(start, 0.65);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(board->getCard(slot)->isVisible());
    runTo(start, 0.75);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(board->getCard(slot)->isVisible());
        EXPECT_EQ(cardInWorld(slot), slotInWorld(0));
    }
    runTo(start, 1.85);
    EXPECT_EQ(cardInWorld(1), slotInWorld(1));
    EXPECT_LT(cardInWorld(2).x, slotInWorld(2).x);
    runTo(start, 1.95);
    EXPECT_EQ(cardInWorld(2), slotInWorld(2));
}

// One way for a hand to end, with all times in seconds after the end. A slot missing from faceUp
// counts as face up from the start.
struct RunOut {
    int dealt;                     // board cards before the hand ended
    std::map<int, double> faceUp;  // slot → seconds after the end it shows face up
    double highlightAt, clearAt;
    std::vector<double> dealSounds;
};

TEST_F(BoardTest, RunOutRevealsHighlightsAndClearsOnTime) {
    // The fewer cards were dealt, the later the highlight comes, as the run-out has to finish
    // first. The clearing follows 5 s after the highlight in each case, for example 1.5 and 6.5.
    const std::vector<RunOut> cases = {
        {0, {{0, 0.7}, {1, 0.7}, {2, 0.7}, {3, 3.4}, {4, 4.4}}, 5, 10, {0, 3, 4}},
        {3, {{3, 1.1}, {4, 2.4}}, 3, 8, {0, 2}},
        {4, {{4, 1.1}}, 1.5, 6.5, {0}},
        {5, {}, 0, 5, {}},
    };
    for (const RunOut& c : cases) {
        SCOPED_TRACE("dealt " + std::to_string(c.dealt));
        startHand();
        // dealBoard stops at the turn, so the case with a full board feeds the river itself and
        // then waits and forgets in the same way.
        dealBoard(c.dealt == 5 ? 4 : c.dealt);
        if (c.dealt == 5) {
            feed(board, &PublicCardsContainer::onRiver, ServerMessages::board(PCMD_RIVER, {BOARD[4]}, 2001));
            run(2);
            forget();
        }
        // Only the cards not yet dealt are revealed: with 3 dealt these are 0x0C and 0x32, with 5
        // dealt none.
        endHand(std::vector<uint8_t>(BOARD.begin() + c.dealt, BOARD.end()));
        const double start = now();
        EXPECT_EQ(board->getShownCount(), 5);

        // Starting at 0.025 with steps of 0.05 keeps the samples clear of the event times. For an
        // event at 0.7 the neighbours are 0.675 and 0.725, so no check depends on what happens
        // exactly at the event.
        for (double t = 0.025; t < c.clearAt + 0.1; t += 0.05) {
            runTo(start, t);
            // Once the board is cleared there are no sprites left to ask, so the checks per slot
            // are skipped.
            if (t > c.clearAt) {
                EXPECT_EQ(board->getChildrenCount(), 0u) << t;
                continue;
            }
            for (int slot = 0; slot < 5; ++slot) {
                CardSprite* card = board->getCard(slot);
                ASSERT_TRUE(card) << slot << " at " << t;
                const auto faceUp = c.faceUp.find(slot);
                const bool shown = faceUp == c.faceUp.end() || t > faceUp->second;
                EXPECT_EQ(card->isVisible(), shown) << "slot " << slot << " at " << t;
                const bool marked = t > c.highlightAt;
                EXPECT_EQ(card->isMasked(), marked && !IN_BEST[slot]) << "slot " << slot << " at " << t;
                EXPECT_EQ(card->getHighlightFrame()->isVisible(), marked && IN_BEST[slot])
                    << "slot " << slot << " at " << t;
            }
        }
        // Times are rounded to hundredths, because the clock is moved in float steps and the lists
        // are compared for exact equality.
        std::vector<double> sounds;
        for (const auto& [time, file] : played())
            if (file == DEAL_SOUND) sounds.push_back(std::round((time - start) * 100) / 100);
        EXPECT_EQ(sounds, c.dealSounds);
    }
}

TEST_F(BoardTest, NewHandClearsAtOnceAndCancelsTheEndSteps) {
    startHand();
    endHand(BOARD);
    const double start = now();
    // Nothing was dealt before this end, so its highlight is due at 5 s and its clearing at 10 s.
    // The new hand comes in between, at 2 s.
    runTo(start, 2);
    feed(board, &PublicCardsContainer::onGameStart, ServerMessages::deal(HOLE[0], HOLE[1], 2001));
    EXPECT_EQ(board->getChildrenCount(), 0u);
    EXPECT_EQ(board->getShownCount(), 0);
    feed(board, &PublicCardsContainer::onFlop,
         ServerMessages::board(PCMD_FLOP, {BOARD[0], BOARD[1], BOARD[2]}, 2001));
    // Past both due times of the old hand. A step left running would have darkened cards of the
    // new flop or removed them.
    runTo(start, 11);
    EXPECT_EQ(board->getShownCount(), 3);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(board->getCard(slot));
        EXPECT_TRUE(board->getCard(slot)->isVisible());
        EXPECT_FALSE(board->getCard(slot)->isMasked());
    }
}

TEST_F(BoardTest, PlayerWithoutHoleCardsGetsNoHighlight) {
    enterSeated();
    // Card values of 0 mean that the player holds no hole cards.
    feed(board, &PublicCardsContainer::onGameStart, ServerMessages::deal(0, 0, 2001));
    dealBoard(4);
    endHand({BOARD[4]});
    // With four cards dealt the highlight would come at 1.5 s and the clearing at 6.5 s, so at 1.6
    // s a highlight would show and the sprites still exist.
    run(1.6);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(board->getCard(slot)->isMasked()) << slot;
        EXPECT_FALSE(board->getCard(slot)->getHighlightFrame()->isVisible()) << slot;
    }
}

TEST_F(BoardTest, SnapshotDuringATurnOverLeavesTheBoardEmpty) {
    startHand();
    dealBoard(4);
    feed(board, &PublicCardsContainer::onRiver, ServerMessages::board(PCMD_RIVER, {BOARD[4]}, 2001));
    run(1);  // the river is turning over
    CPMessage snapshot = ServerMessages::snapshot(
        ROOM, TABLE_STARTED, 0, {}, 9, ServerMessages::player(LOCAL, 100, 0, PLAYER_WATCHING, "me"));
    feed(board, &PublicCardsContainer::onEnterRoom, snapshot);
    EXPECT_EQ(board->getChildrenCount(), 0u);
    // The river would have finished turning 1.3 s after its message. This second step passes that
    // moment, so a leftover callback would put a card back on the board.
    run(1);
    EXPECT_EQ(board->getChildrenCount(), 0u);
    EXPECT_EQ(board->getPhase(), 2);
}

TEST_F(BoardTest, RunOutBeyondTheFifthPlaceIsCut) {
    startHand();
    dealBoard(3);
    endHand(BOARD);  // five more cards for two places
    EXPECT_EQ(board->getShownCount(), 5);
    // The run-out fills slots 3 and 4 with its first two cards, and the other three are dropped
    // without adding a sprite.
    EXPECT_EQ(board->getCard(3)->getCard(), int8_t(BOARD[0]));
    EXPECT_EQ(board->getCard(4)->getCard(), int8_t(BOARD[1]));
    EXPECT_EQ(board->getChildrenCount(), 5u);
    // With three cards dealt the clearing is due 8 s after the end, well within this run.
    run(11);
    EXPECT_EQ(board->getChildrenCount(), 0u);
}

}  // namespace
