// A room snapshot taken in the middle of a hand, or between its end and the next deal, on the
// real table layer and seats: what each seat shows of the hand is what a player who followed it
// live sees.
#include <string>

#include "TableLayerTest.h"
#include "engine/Label.h"
#include "view/table/CardSprite.h"
#include "view/table/PotSprite.h"
#include "view/table/PublicCardsContainer.h"

namespace {

class JoinMidHandTest : public TableLayerTest {
protected:
    static constexpr uint32_t CID = 4001;  // seat 8

    /// What the seat at `index` shows of the hand: its card backs, its fold mark, the dealer
    /// button and, on the local seat, each hole card face up or greyed.
    std::string look(int index) const {
        const SeatSprite* seat = table()->getSeat(index);
        std::string text = std::string("backs ") + (shown(seat, SeatSprite::kNameCover) ? "1" : "0") +
                           " folded " + (seat->isFolded() ? "1" : "0") + " dealer " +
                           (shown(seat, SeatSprite::kNameDealer) ? "1" : "0");
        for (const char* name : {SeatSprite::kNameFirstCard, SeatSprite::kNameSecondCard})
            if (auto* card = dynamic_cast<const CardSprite*>(seat->getChildByName(name)))
                text += card->isMasked() ? " greyed" : " face";
        return text;
    }
    static bool shown(const SeatSprite* seat, const char* name) {
        const engine::Node* node = seat->getChildByName(name);
        return node && node->isVisible();
    }
    /// The looks of the four seats and whether the local hand type is named.
    std::string tableLook() const {
        return look(1) + " | " + look(4) + " | " + look(7) + " | " + look(8) + " | hand type " +
               (table()->getCardTypeLabel()->isVisible() ? "1" : "0");
    }

    /// A snapshot of the started table with Ann, the local player (`localStatus`, at seat 4
    /// unless watching), Bob and Cid, all `status`, in game state `gameState`.
    static CPMessage room(uint8_t gameState, uint32_t status, uint32_t localStatus) {
        const PDATA_PLAYER local =
            SM::player(LOCAL, localStatus == PLAYER_WATCHING ? 100 : 4, 1000, localStatus, "me");
        std::vector<PDATA_PLAYER> players = {SM::player(ANN, 1, 800, status), SM::player(BOB, 7, 600, status),
                                             SM::player(CID, 8, 700, status)};
        if (localStatus != PLAYER_WATCHING) players.insert(players.begin() + 1, local);
        CPMessage snapshot = SM::snapshot(ROOM, TABLE_STARTED, gameState, players, 9, local);
        snapshot.hand.dealerSeat = snapshot.hand.smallBlindSeat = snapshot.hand.bigBlindSeat = 100;
        return snapshot;
    }
    static PDATA_OPERATE entry(uint32_t userId, uint32_t chips, uint8_t operation) {
        PDATA_OPERATE operate;
        operate.userId = userId;
        operate.chips = chips;
        operate.operation = operation;
        return operate;
    }
};

TEST_F(JoinMidHandTest, FoldsShowAsALiveFoldShowsThem) {
    // Live: Ann folds, then the local player folds a pair of aces; Bob is to act.
    deliver(room(0, PLAYER_SEATED, PLAYER_SEATED));
    CPMessage deal = SM::deal(0x11, 0x21, ANN);
    deal.deal.dealerSeat = 8;
    deliver(deal);
    deliver(SM::bet(PCMD_FOLD, ANN, 5, 800, 0, LOCAL));
    deliver(SM::bet(PCMD_FOLD, LOCAL, 5, 1000, 0, BOB));
    const std::string live = tableLook();
    EXPECT_EQ(
        live,
        "backs 0 folded 1 dealer 0 | backs 0 folded 1 dealer 0 greyed greyed | backs 1 folded 0 dealer 0 | "
        "backs 1 folded 0 dealer 1 | hand type 0");

    // The same hand as a snapshot shows to a player who joins now.
    CPMessage snapshot = room(GAME_IN_PROGRESS, PLAYER_PLAYING, PLAYER_PLAYING);
    PDATA_HAND& hand = snapshot.hand;
    hand.holeCards[0] = 0x11;
    hand.holeCards[1] = 0x21;
    hand.dealerSeat = 8;
    hand.pot.total = 30;
    hand.operateCount = 4;
    hand.operates[0] = entry(ANN, 800, 5);
    hand.operates[1] = entry(LOCAL, 1000, 5);
    hand.operates[2] = entry(BOB, 600, 0);
    hand.operates[3] = entry(CID, 700, 0);
    hand.action = SM::turn(BOB);
    deliver(snapshot);
    EXPECT_EQ(tableLook(), live);
}

TEST_F(JoinMidHandTest, ASpectatorJoiningDuringAShowdownSeesNoSeatHoldingCards) {
    // Between a hand's end and the next deal the server still says a hand is being played, with
    // no hand in it: no pot, no board, no entries.
    deliver(room(GAME_IN_PROGRESS, PLAYER_PLAYING, PLAYER_WATCHING));
    EXPECT_EQ(tableLook(),
              "backs 0 folded 0 dealer 0 | backs 0 folded 0 dealer 0 | backs 0 folded 0 dealer 0 | "
              "backs 0 folded 0 dealer 0 | hand type 0");
    for (int index : {1, 7, 8}) EXPECT_TRUE(shown(table()->getSeat(index), SeatSprite::kNameHead)) << index;
    EXPECT_FALSE(table()->getPotView()->isVisible());
    EXPECT_EQ(table()->getPublicCards()->getChildrenCount(), 0u);

    // The next deal brings the card backs.
    deliver(SM::deal(0, 0, ANN));
    for (int index : {1, 7, 8}) EXPECT_TRUE(shown(table()->getSeat(index), SeatSprite::kNameCover)) << index;
}

}  // namespace
