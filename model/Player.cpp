/*
 * Copies a server player record into the model, turning its fixed text fields into strings and
 * narrowing its numbers.
 */
#include "model/Player.h"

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
    // kNoSeat (100) still fits in the signed byte, so an unseated player survives the narrowing.
    seat = static_cast<int8_t>(record.seat);
    status = static_cast<int32_t>(record.status);
    totalGames = record.totalGames;
    totalHands = record.totalHands;
    inPotRate = record.inPotRate;
    winRate = record.winRate;
}
