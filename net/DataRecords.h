#pragma once

#include "net/PacketRecords.h"
#include "net/RequestRecords.h"
#include "net/UserId.h"

// Data records, server to client. Fields named unread* are carried but not interpreted here.

/// The pot: its total and values the server carries along.
struct PDATA_POT {
    uint32_t total = 0;
    uint32_t carried[9] = {};
    uint8_t carriedByte = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PDATA_POT) == 44);
static_assert(offsetof(PDATA_POT, carriedByte) == 40);

/// One user at the table.
struct PDATA_PLAYER {
    UserId userId = 0;
    char headImageUrl[32] = {};
    char nickName[32] = {};
    uint8_t sex = 0;  ///< 1 male, any other value female
    uint8_t extra = 0;
    uint8_t padding70[2] = {};
    uint32_t wealth = 0;
    uint32_t chips = 0;
    uint8_t seat = 0;  ///< 0..8, 100 no seat
    uint8_t padding81[3] = {};
    uint32_t unread84 = 0;
    uint32_t delayCount = 0;
    uint32_t status = 0;
    uint32_t totalGames = 0;
    uint32_t totalHands = 0;
    float inPotRate = 0;
    float winRate = 0;
    uint32_t minBuyIn = 0;
    uint32_t maxBuyIn = 0;
};
static_assert(sizeof(PDATA_PLAYER) == 120);
static_assert(offsetof(PDATA_PLAYER, headImageUrl) == 4);
static_assert(offsetof(PDATA_PLAYER, nickName) == 36);
static_assert(offsetof(PDATA_PLAYER, sex) == 68);
static_assert(offsetof(PDATA_PLAYER, extra) == 69);
static_assert(offsetof(PDATA_PLAYER, wealth) == 72);
static_assert(offsetof(PDATA_PLAYER, chips) == 76);
static_assert(offsetof(PDATA_PLAYER, seat) == 80);
static_assert(offsetof(PDATA_PLAYER, delayCount) == 88);
static_assert(offsetof(PDATA_PLAYER, status) == 92);
static_assert(offsetof(PDATA_PLAYER, inPotRate) == 104);
static_assert(offsetof(PDATA_PLAYER, minBuyIn) == 112);
static_assert(offsetof(PDATA_PLAYER, maxBuyIn) == 116);

/// The room snapshot, first record of an enter-room reply.
struct PDATA_ROOM {
    uint32_t roomId = 0;
    uint32_t feePercent = 0;
    uint32_t inviteCode = 0;
    char roomName[32] = {};
    uint32_t smallBlind = 0;
    uint32_t bigBlind = 0;
    uint32_t totalDuration = 0;
    uint32_t remainingTime = 0;
    uint32_t minBuyIn = 0;
    uint32_t maxBuyIn = 0;
    float bringInTimesMin = 0;
    float bringInTimesMax = 0;
    uint8_t tableState = 0;
    uint8_t gameState = 0;
    uint8_t bringInControl = 0;
    uint8_t padding = 0;
    int32_t playerCount = 0;  ///< valid entries in players; read it through wireCount
    PDATA_PLAYER players[9];
    PDATA_PLAYER owner;
};
static_assert(sizeof(PDATA_ROOM) == 1284);
static_assert(offsetof(PDATA_ROOM, roomName) == 12);
static_assert(offsetof(PDATA_ROOM, smallBlind) == 44);
static_assert(offsetof(PDATA_ROOM, remainingTime) == 56);
static_assert(offsetof(PDATA_ROOM, bringInTimesMin) == 68);
static_assert(offsetof(PDATA_ROOM, bringInTimesMax) == 72);
static_assert(offsetof(PDATA_ROOM, tableState) == 76);
static_assert(offsetof(PDATA_ROOM, bringInControl) == 78);
static_assert(offsetof(PDATA_ROOM, playerCount) == 80);
static_assert(offsetof(PDATA_ROOM, players) == 84);
static_assert(offsetof(PDATA_ROOM, owner) == 1164);

/// One player's operation.
struct PDATA_OPERATE {
    uint32_t unread0 = 0;
    UserId userId = 0;
    uint32_t roundBet = 0;
    uint32_t chips = 0;     ///< 0 means all-in
    uint8_t operation = 0;  ///< an OPERATE_TYPE (net/OPERATE_TYPE.h)
    uint8_t padding[3] = {};
};
static_assert(sizeof(PDATA_OPERATE) == 20);
static_assert(offsetof(PDATA_OPERATE, userId) == 4);
static_assert(offsetof(PDATA_OPERATE, operation) == 16);

/// The turn that follows an event, and the event's own operation.
struct PDATA_ACTION {
    uint32_t unread0 = 0;
    UserId nextUserId = 0;
    uint32_t thinkTime = 0;
    uint8_t noDelay = 0;
    uint8_t raisePresetMode = 0;
    uint8_t twiceBlindEnabled = 0;
    uint8_t trippleBlindEnabled = 0;
    uint8_t fourBlindEnabled = 0;
    uint8_t halfPotEnabled = 0;
    uint8_t twoThirdPotEnabled = 0;
    uint8_t onePotEnabled = 0;
    uint8_t canCheck = 0;
    uint8_t canCall = 0;
    uint8_t allIn = 0;
    uint8_t padding = 0;
    uint32_t callAmount = 0;
    uint32_t minRaise = 0;
    uint32_t maxRaise = 0;
    PDATA_OPERATE lastOperate;
};
static_assert(sizeof(PDATA_ACTION) == 56);
static_assert(offsetof(PDATA_ACTION, noDelay) == 12);
static_assert(offsetof(PDATA_ACTION, onePotEnabled) == 19);
static_assert(offsetof(PDATA_ACTION, allIn) == 22);
static_assert(offsetof(PDATA_ACTION, callAmount) == 24);
static_assert(offsetof(PDATA_ACTION, maxRaise) == 32);
static_assert(offsetof(PDATA_ACTION, lastOperate) == 36);

/// The hand in progress, third record of an enter-room reply.
struct PDATA_HAND {
    PDATA_POT pot;
    uint8_t board[5] = {};
    uint8_t holeCards[2] = {};
    uint8_t dealerSeat = 0;
    uint8_t smallBlindSeat = 0;
    uint8_t bigBlindSeat = 0;
    uint8_t padding[2] = {};
    int32_t operateCount = 0;  ///< valid entries in operates; read it through wireCount
    PDATA_OPERATE operates[9];
    PDATA_ACTION action;
};
static_assert(sizeof(PDATA_HAND) == 296);
static_assert(offsetof(PDATA_HAND, board) == 44);
static_assert(offsetof(PDATA_HAND, holeCards) == 49);
static_assert(offsetof(PDATA_HAND, dealerSeat) == 51);
static_assert(offsetof(PDATA_HAND, bigBlindSeat) == 53);
static_assert(offsetof(PDATA_HAND, operateCount) == 56);
static_assert(offsetof(PDATA_HAND, operates) == 60);
static_assert(offsetof(PDATA_HAND, action) == 240);

/// Reply to a seat reservation or its cancelling.
struct PDATA_OCCUPY {
    UserId userId = 0;
    uint32_t roomId = 0;
    uint8_t seat = 0;
    uint8_t padding9[3] = {};
    uint32_t wealth = 0;
    uint32_t minBuyIn = 0;
    uint32_t maxBuyIn = 0;
    uint32_t buyInSeconds = 0;
    char headImageUrl[30] = {};
    char nickName[30] = {};
    uint8_t result = 0;
    uint8_t unread89[30] = {};
    uint8_t padding119 = 0;
};
static_assert(sizeof(PDATA_OCCUPY) == 120);
static_assert(offsetof(PDATA_OCCUPY, seat) == 8);
static_assert(offsetof(PDATA_OCCUPY, wealth) == 12);
static_assert(offsetof(PDATA_OCCUPY, buyInSeconds) == 24);
static_assert(offsetof(PDATA_OCCUPY, headImageUrl) == 28);
static_assert(offsetof(PDATA_OCCUPY, nickName) == 58);
static_assert(offsetof(PDATA_OCCUPY, result) == 88);
static_assert(offsetof(PDATA_OCCUPY, unread89) == 89);

/// Reply to stand up and quit.
struct PDATA_LEAVE {
    UserId userId = 0;
    uint32_t roomId = 0;
    uint8_t unread8[5] = {};
    uint8_t padding[3] = {};
};
static_assert(sizeof(PDATA_LEAVE) == 16);

/// Reply to a table start.
struct PDATA_TABLE_START {
    uint32_t unread0 = 0;
    uint32_t unread4 = 0;
};
static_assert(sizeof(PDATA_TABLE_START) == 8);

/// The deal of a new hand.
struct PDATA_DEAL {
    uint8_t holeCards[2] = {};
    uint8_t unread2 = 0;
    uint8_t dealerSeat = 0;
    uint8_t smallBlindSeat = 0;
    uint8_t padding5[3] = {};
    uint32_t smallBlind = 0;
    uint32_t smallBlindChips = 0;
    uint8_t bigBlindSeat = 0;
    uint8_t padding17[3] = {};
    uint32_t bigBlind = 0;
    uint32_t bigBlindChips = 0;
    PDATA_ACTION action;
};
static_assert(sizeof(PDATA_DEAL) == 84);
static_assert(offsetof(PDATA_DEAL, dealerSeat) == 3);
static_assert(offsetof(PDATA_DEAL, smallBlindSeat) == 4);
static_assert(offsetof(PDATA_DEAL, smallBlind) == 8);
static_assert(offsetof(PDATA_DEAL, bigBlindSeat) == 16);
static_assert(offsetof(PDATA_DEAL, bigBlind) == 20);
static_assert(offsetof(PDATA_DEAL, action) == 28);

/// New community cards: flop, turn or river.
struct PDATA_BOARD {
    uint8_t cards[3] = {};
    uint8_t padding = 0;
    PDATA_ACTION action;
};
static_assert(sizeof(PDATA_BOARD) == 60);
static_assert(offsetof(PDATA_BOARD, action) == 4);

/// One player's outcome of a hand.
struct PDATA_RESULT_ITEM {
    uint32_t unread0 = 0;
    UserId userId = 0;
    uint32_t unread8 = 0;
    uint32_t chipsAfter = 0;
    uint32_t won = 0;
    uint32_t putIn = 0;
    uint8_t holeCards[2] = {};
    uint8_t unread26 = 0;
    uint8_t padding = 0;

    /// A winner of the hand: won something, and at least what it put in.
    bool isWinner() const { return won != 0 && won >= putIn; }
};
static_assert(sizeof(PDATA_RESULT_ITEM) == 28);
static_assert(offsetof(PDATA_RESULT_ITEM, chipsAfter) == 12);
static_assert(offsetof(PDATA_RESULT_ITEM, holeCards) == 24);

/// The end of a hand.
struct PDATA_GAMERESULT {
    uint32_t unread0 = 0;
    int8_t itemCount = 0;  ///< valid entries in items; read it through wireCount
    uint8_t padding5[3] = {};
    PDATA_RESULT_ITEM items[9];
    int8_t runOutCount = 0;
    uint8_t runOutCards[5] = {};
    uint8_t padding266[2] = {};
};
static_assert(sizeof(PDATA_GAMERESULT) == 268);
static_assert(offsetof(PDATA_GAMERESULT, itemCount) == 4);
static_assert(offsetof(PDATA_GAMERESULT, items) == 8);
static_assert(offsetof(PDATA_GAMERESULT, runOutCount) == 260);
static_assert(offsetof(PDATA_GAMERESULT, runOutCards) == 261);

/// An emotion sent by a player.
struct PDATA_EMOTION {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t seat = 0;
    uint8_t padding[3] = {};
    uint32_t emotionId = 0;
};
static_assert(sizeof(PDATA_EMOTION) == 16);
static_assert(offsetof(PDATA_EMOTION, emotionId) == 12);

/// An item thrown from one player at another.
struct PDATA_PROPERTY {
    uint32_t roomId = 0;
    UserId fromUserId = 0;
    UserId toUserId = 0;
    uint8_t fromSeat = 0;
    uint8_t toSeat = 0;
    uint8_t padding14[2] = {};
    uint32_t itemId = 0;
    uint32_t unread20 = 0;
    uint32_t fromWealth = 0;
    uint8_t result = 0;
    uint8_t padding29[3] = {};
};
static_assert(sizeof(PDATA_PROPERTY) == 32);
static_assert(offsetof(PDATA_PROPERTY, toSeat) == 13);
static_assert(offsetof(PDATA_PROPERTY, itemId) == 16);
static_assert(offsetof(PDATA_PROPERTY, fromWealth) == 24);
static_assert(offsetof(PDATA_PROPERTY, result) == 28);

/// A time-bank delay bought by a player.
struct PDATA_DELAY {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint32_t unread8 = 0;
    uint32_t seconds = 0;
    uint8_t result = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PDATA_DELAY) == 20);
static_assert(offsetof(PDATA_DELAY, seconds) == 12);
static_assert(offsetof(PDATA_DELAY, result) == 16);

/// One player of a recorded hand.
struct PDATA_RECORD_ITEM {
    UserId userId = 0;
    uint32_t unread4 = 0;
    int32_t result = 0;
    char headImageUrl[30] = {};
    char nickName[30] = {};
    uint8_t holeCards[2] = {};
    uint8_t bestCards[5] = {};
    uint8_t cardMarks[7] = {};
    uint8_t cardType = 0;
    uint8_t padding = 0;
};
static_assert(sizeof(PDATA_RECORD_ITEM) == 88);
static_assert(offsetof(PDATA_RECORD_ITEM, headImageUrl) == 12);
static_assert(offsetof(PDATA_RECORD_ITEM, nickName) == 42);
static_assert(offsetof(PDATA_RECORD_ITEM, holeCards) == 72);
static_assert(offsetof(PDATA_RECORD_ITEM, bestCards) == 74);
static_assert(offsetof(PDATA_RECORD_ITEM, cardMarks) == 79);
static_assert(offsetof(PDATA_RECORD_ITEM, cardType) == 86);

/// The record of one earlier hand.
struct PDATA_PRE_RECORD {
    uint32_t unread0 = 0;
    uint32_t recordId = 0;
    uint8_t collected = 0;
    uint8_t padding9[3] = {};
    uint32_t recordCount = 0;
    uint32_t recordIndex = 0;
    int8_t itemCount = 0;  ///< valid entries in items; read it through wireCount
    uint8_t padding21[3] = {};
    PDATA_RECORD_ITEM items[9];
};
static_assert(sizeof(PDATA_PRE_RECORD) == 816);
static_assert(offsetof(PDATA_PRE_RECORD, collected) == 8);
static_assert(offsetof(PDATA_PRE_RECORD, recordCount) == 12);
static_assert(offsetof(PDATA_PRE_RECORD, itemCount) == 20);
static_assert(offsetof(PDATA_PRE_RECORD, items) == 24);

/// Reply to keeping a hand record.
struct PDATA_COLLECT {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint32_t recordId = 0;
    uint8_t result = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PDATA_COLLECT) == 16);
static_assert(offsetof(PDATA_COLLECT, result) == 12);

/// One player of the live ranking.
struct PDATA_LIVE_ITEM {
    uint32_t unread0 = 0;
    UserId userId = 0;
    uint8_t seat = 0;  ///< 100: no longer at the table
    char nickName[27] = {};
    uint32_t unread36 = 0;
    uint32_t buyIn = 0;
    int32_t result = 0;
};
static_assert(sizeof(PDATA_LIVE_ITEM) == 48);
static_assert(offsetof(PDATA_LIVE_ITEM, seat) == 8);
static_assert(offsetof(PDATA_LIVE_ITEM, nickName) == 9);
static_assert(offsetof(PDATA_LIVE_ITEM, buyIn) == 40);
static_assert(offsetof(PDATA_LIVE_ITEM, result) == 44);

/// One spectator.
struct PDATA_WATCHER {
    uint32_t unread0 = 0;
    UserId userId = 0;
    char headImageUrl[30] = {};
    char nickName[30] = {};
};
static_assert(sizeof(PDATA_WATCHER) == 68);
static_assert(offsetof(PDATA_WATCHER, headImageUrl) == 8);
static_assert(offsetof(PDATA_WATCHER, nickName) == 38);

/// The table's live standings.
struct PDATA_LIVE_STATUS {
    int8_t rankCount = 0;  ///< valid entries in ranks; read it through wireCount
    uint8_t padding1[3] = {};
    PDATA_LIVE_ITEM ranks[80];
    int8_t watcherCount = 0;  ///< valid entries in watchers; read it through wireCount
    uint8_t padding3845[3] = {};
    PDATA_WATCHER watchers[80];
};
static_assert(sizeof(PDATA_LIVE_STATUS) == 9288);
static_assert(offsetof(PDATA_LIVE_STATUS, ranks) == 4);
static_assert(offsetof(PDATA_LIVE_STATUS, watcherCount) == 3844);
static_assert(offsetof(PDATA_LIVE_STATUS, watchers) == 3848);

/// A shown card, laid out as the request that shows it; no handler reads it.
struct PDATA_SHOW_CARDS : PCMD_SHOW_REQ {};
static_assert(sizeof(PDATA_SHOW_CARDS) == 12);

/// The end of the table.
struct PDATA_TABLE_END {
    uint32_t roomId = 0;
};
static_assert(sizeof(PDATA_TABLE_END) == 4);

/// A new game state set by the owner.
struct PDATA_GAME_STATUS {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t gameState = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PDATA_GAME_STATUS) == 12);
static_assert(offsetof(PDATA_GAME_STATUS, gameState) == 8);

/// New buy-in bounds of the room.
struct PDATA_BRING_IN {
    uint8_t unread0[8] = {};
    double bringInTimesMin = 0;
    double bringInTimesMax = 0;
    uint32_t minBuyIn = 0;
    uint32_t maxBuyIn = 0;
};
static_assert(sizeof(PDATA_BRING_IN) == 32);
static_assert(offsetof(PDATA_BRING_IN, bringInTimesMin) == 8);
static_assert(offsetof(PDATA_BRING_IN, minBuyIn) == 24);
