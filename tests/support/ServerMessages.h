#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/CPMessage.h"

/// Server messages built from the records, as the network manager would hand them over.
struct ServerMessages {
    /// An empty message of `type`.
    static CPMessage ofType(uint32_t type) {
        CPMessage message;
        message.cmdHeader.type = type;
        return message;
    }

    /// A player's record with 5000 wealth.
    static PDATA_PLAYER player(uint32_t userId, uint8_t seat, uint32_t chips, uint32_t status,
                               const char* name = "player") {
        PDATA_PLAYER record;
        record.userId = userId;
        setWireString(record.nickName, name);
        record.seat = seat;
        record.chips = chips;
        record.wealth = 5000;
        record.status = status;
        record.sex = 1;
        return record;
    }

    /// A room snapshot of `players` with `owner`, the local user's own record and a hand.
    static CPMessage snapshot(uint32_t roomId, uint8_t tableState, uint8_t gameState,
                              const std::vector<PDATA_PLAYER>& players, uint32_t ownerId,
                              const PDATA_PLAYER& local) {
        CPMessage message = ofType(PCMD_ENTER_ROOM);
        message.room.roomId = roomId;
        setWireString(message.room.roomName, "table");
        message.room.smallBlind = 10;
        message.room.bigBlind = 20;
        message.room.minBuyIn = 400;
        message.room.maxBuyIn = 4000;
        message.room.totalDuration = 3600;
        message.room.remainingTime = 1800;
        message.room.tableState = tableState;
        message.room.gameState = gameState;
        message.room.playerCount = static_cast<int32_t>(players.size());
        for (size_t i = 0; i < players.size() && i < 9; ++i) message.room.players[i] = players[i];
        message.room.owner = player(ownerId, 100, 0, 1, "owner");
        message.player = local;
        return message;
    }

    /// A seat request's answer or news of `type`.
    static CPMessage occupy(uint32_t type, uint32_t userId, uint8_t seat, uint8_t result) {
        CPMessage message = ofType(type);
        message.occupy.userId = userId;
        message.occupy.seat = seat;
        message.occupy.wealth = 3000;
        message.occupy.minBuyIn = 400;
        message.occupy.maxBuyIn = 4000;
        message.occupy.buyInSeconds = 30;
        setWireString(message.occupy.nickName, "occupier");
        message.occupy.result = result;
        return message;
    }

    /// A stand-up or quit of `type`.
    static CPMessage leave(uint32_t type, uint32_t userId, uint32_t roomId) {
        CPMessage message = ofType(type);
        message.leave.userId = userId;
        message.leave.roomId = roomId;
        return message;
    }

    /// The turn of `nextUserId`, 15 s to think, `callAmount` to call.
    static PDATA_ACTION turn(uint32_t nextUserId, uint32_t callAmount = 0) {
        PDATA_ACTION action;
        action.nextUserId = nextUserId;
        action.thinkTime = 15;
        action.callAmount = callAmount;
        return action;
    }

    /// A betting event: `actor` did `operation`, leaving it `chips` and `roundBet`; `next` is the
    /// turn after it. The pot holds 100.
    static CPMessage bet(uint32_t type, uint32_t actor, uint8_t operation, uint32_t chips, uint32_t roundBet,
                         const PDATA_ACTION& next) {
        CPMessage message = ofType(type);
        message.action = next;
        message.action.lastOperate.userId = actor;
        message.action.lastOperate.operation = operation;
        message.action.lastOperate.chips = chips;
        message.action.lastOperate.roundBet = roundBet;
        message.pot.total = 100;
        return message;
    }

    /// A betting event after which `next` is to act and call `callAmount`.
    static CPMessage bet(uint32_t type, uint32_t actor, uint8_t operation, uint32_t chips, uint32_t roundBet,
                         uint32_t next, uint32_t callAmount = 0) {
        return bet(type, actor, operation, chips, roundBet, turn(next, callAmount));
    }

    /// A deal of `card0` and `card1` to the local player whose first turn is `first`.
    static CPMessage deal(uint8_t card0, uint8_t card1, const PDATA_ACTION& first) {
        CPMessage message = ofType(PCMD_GAME_START);
        message.deal.holeCards[0] = card0;
        message.deal.holeCards[1] = card1;
        message.deal.action = first;
        return message;
    }

    /// A deal whose first turn is `next`'s, with 20 to call.
    static CPMessage deal(uint8_t card0, uint8_t card1, uint32_t next) {
        return deal(card0, card1, turn(next, 20));
    }

    /// A blind posted: the seat, the amount and the chips left behind it.
    struct Blind {
        uint8_t seat;
        uint32_t amount;
        uint32_t chipsLeft = 0;
    };

    /// `deal` with the `small` and `big` blinds posted.
    static CPMessage withBlinds(CPMessage deal, const Blind& small, const Blind& big) {
        deal.deal.smallBlindSeat = small.seat;
        deal.deal.smallBlind = small.amount;
        deal.deal.smallBlindChips = small.chipsLeft;
        deal.deal.bigBlindSeat = big.seat;
        deal.deal.bigBlind = big.amount;
        deal.deal.bigBlindChips = big.chipsLeft;
        return deal;
    }

    /// New community cards of `type` (up to three), after which `next` is the turn.
    static CPMessage board(uint32_t type, const std::vector<uint8_t>& cards, const PDATA_ACTION& next) {
        CPMessage message = ofType(type);
        for (size_t i = 0; i < cards.size() && i < 3; ++i) message.board.cards[i] = cards[i];
        message.board.action = next;
        return message;
    }

    /// New community cards after which `next` is to act with nothing to call.
    static CPMessage board(uint32_t type, const std::vector<uint8_t>& cards, uint32_t next) {
        return board(type, cards, turn(next));
    }

    /// One player's line of a hand's result.
    struct Result {
        uint32_t userId;
        uint32_t won;
        uint32_t putIn;
    };

    /// A hand's end with `results` and the community cards `runOut` dealt out at the end.
    static CPMessage gameEnd(std::vector<Result> results, std::vector<uint8_t> runOut) {
        CPMessage message = ofType(PCMD_GAME_END);
        message.gameResult.itemCount = static_cast<int8_t>(results.size());
        for (size_t i = 0; i < results.size() && i < 9; ++i) {
            message.gameResult.items[i].userId = results[i].userId;
            message.gameResult.items[i].won = results[i].won;
            message.gameResult.items[i].putIn = results[i].putIn;
        }
        message.gameResult.runOutCount = static_cast<int8_t>(runOut.size());
        for (size_t i = 0; i < runOut.size() && i < 5; ++i) message.gameResult.runOutCards[i] = runOut[i];
        return message;
    }
};
