/*
 * Keeps a player's hand counts and rates in step. A server record brings rates, from which whole
 * counts are recovered; each later deal or result updates the counts and recomputes the rates from
 * them.
 */
#include "model/Player.h"

#include <algorithm>
#include <cmath>

#include "net/DataRecords.h"
#include "net/PacketRecords.h"

void Player::readRecord(const PDATA_PLAYER& record) {
    userId = record.userId;
    nickName = wireString(record.nickName);
    extra = record.extra;
    headImageUrl = wireString(record.headImageUrl);
    sex = record.sex == 1 ? 1 : 2;
    wealth = record.wealth;
    chips = record.chips;
    seat = static_cast<int8_t>(record.seat);
    status = static_cast<int32_t>(record.status);
    totalGames = record.totalGames;
    totalHands = record.totalHands;
    inPotRate = record.inPotRate;
    winRate = record.winRate;
    // Needs totalHands set above: a rate of 0.25 over 40 hands gives 10.
    handsInPot = handsAt(inPotRate);
    handsWon = handsAt(winRate);
    handBlind = 0;
}

uint32_t Player::handsAt(float rate) const {
    // A rate outside 0..1 (or not a number) from the wire counts as its nearest end.
    const float share = rate >= 0 ? std::min(rate, 1.f) : 0.f;
    return static_cast<uint32_t>(std::lround(share * static_cast<float>(totalHands)));
}

void Player::countDealt(uint32_t blind) {
    ++totalHands;
    totalGames = std::max(totalGames, 1u);
    handBlind = blind;
    updateRates();
}

void Player::countResult(const PDATA_RESULT_ITEM& item) {
    // With a blind of 20, putting in 20 leaves handsInPot alone and 40 raises it.
    if (item.putIn > handBlind) ++handsInPot;
    if (item.isWinner()) ++handsWon;
    handBlind = 0;
    updateRates();
}

void Player::updateRates() {
    if (totalHands == 0) return;
    // The caps keep both rates at most 1 when a result comes without a counted deal.
    handsInPot = std::min(handsInPot, totalHands);
    handsWon = std::min(handsWon, totalHands);
    inPotRate = static_cast<float>(handsInPot) / static_cast<float>(totalHands);
    winRate = static_cast<float>(handsWon) / static_cast<float>(totalHands);
}
