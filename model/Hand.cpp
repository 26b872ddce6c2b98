/*
 * Holds the cards and the last bet of a hand as the table shows them. Card bytes stay as received,
 * with 0 for an empty place, and the queries judge them through GameLogic. Bets are turned into
 * the operation to display, where going all-in takes precedence over call, bet and raise.
 */
#include "model/Hand.h"

#include "logic/GameLogic.h"
#include "model/Player.h"

OPERATE_TYPE Hand::shownOperation(Bet bet, const PDATA_OPERATE& operate) {
    switch (bet) {
        case Bet::CHECK:
            return OPERATE_CHECK;
        case Bet::CALL:
            return operate.chips == 0 ? OPERATE_ALL_IN : OPERATE_CALL;
        case Bet::RAISE:
            if (operate.chips == 0) return OPERATE_ALL_IN;
            return operate.operation == OPERATE_BET ? OPERATE_BET : OPERATE_RAISE;
        case Bet::FOLD:
            break;
    }
    return OPERATE_FOLD;
}

OPERATE_TYPE Hand::raiseShown(uint32_t amount, const Player& local, uint32_t toCall) {
    // With 500 chips, an amount of 500 or more is all-in; 200 is a bet only when the player has
    // put nothing in this round and owes nothing, otherwise a raise.
    if (amount >= local.chips) return OPERATE_ALL_IN;
    return local.roundBet == 0 && toCall == 0 ? OPERATE_BET : OPERATE_RAISE;
}

bool Hand::holdsCards() const {
    // Bytes without a face (the server should not send them) make no hand to play or name.
    return GameLogic::hasFace(holeCards_[0]) && GameLogic::hasFace(holeCards_[1]);
}

bool Hand::holdsNoCard() const {
    // Not the opposite of holdsCards(): a byte such as 0x0E counts as a card but has no face, so
    // both can be false.
    return !GameLogic::isCard(holeCards_[0]) && !GameLogic::isCard(holeCards_[1]);
}

int Hand::boardCount() const {
    int count = 0;
    while (count < 5 && GameLogic::isCard(board_[count])) ++count;
    // Stops at the first empty place, so cards after a gap are not counted.
    return count;
}

void Hand::setHoleCards(uint8_t first, uint8_t second) {
    holeCards_[0] = first;
    holeCards_[1] = second;
}

void Hand::putOnBoard(int firstPlace, const uint8_t* cards, int count) {
    for (int i = 0; i < count && firstPlace + i < 5; ++i) board_[firstPlace + i] = cards[i];
}

void Hand::runOut(const uint8_t* cards, int count) {
    // Continues after the cards already lying: with three on the board, the new ones take places 3
    // and 4, and further ones are dropped.
    putOnBoard(boardCount(), cards, count);
}

void Hand::clearCards() {
    for (uint8_t& card : holeCards_) card = 0;
    for (uint8_t& card : board_) card = 0;
}

void Hand::disarmAll() {
    for (bool& armed : armed_) armed = false;
}

void Hand::raised() {
    arm(AutoBox::CHECK, false);
    arm(AutoBox::CALL, false);
}

const BetShown& Hand::recordBet(Bet bet, const PDATA_OPERATE& operate) {
    lastBet_ = {bet, operate.userId, shownOperation(bet, operate), operate.chips, operate.roundBet};
    return lastBet_;
}
