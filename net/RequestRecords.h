#pragma once

#include "net/PacketRecords.h"
#include "net/UserId.h"

// Request bodies, client to server. Padding and reserved bytes are sent as zero.

/// Enter-room request (type 1).
struct PCMD_ENTER_REQ {
    UserId userId = 0;
    uint8_t reserved[32] = {};
    uint32_t roomId = 0;
};
static_assert(sizeof(PCMD_ENTER_REQ) == 40);
static_assert(offsetof(PCMD_ENTER_REQ, roomId) == 36);

/// Seat reservation or its cancelling (types 2 and 3).
struct PCMD_SEAT_REQ {
    UserId userId = 0;
    uint32_t roomId = 0;
    uint8_t seat = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PCMD_SEAT_REQ) == 12);
static_assert(offsetof(PCMD_SEAT_REQ, seat) == 8);

/// Sit down with a buy-in, stand up or quit (types 4, 5 and 6).
struct PCMD_SIT_REQ {
    UserId userId = 0;
    uint32_t roomId = 0;
    uint32_t amount = 0;
    uint8_t seat = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PCMD_SIT_REQ) == 16);
static_assert(offsetof(PCMD_SIT_REQ, seat) == 12);

/// Table start by the owner (type 7).
struct PCMD_TABLE_REQ {
    UserId userId = 0;
    uint32_t roomId = 0;
};
static_assert(sizeof(PCMD_TABLE_REQ) == 8);

/// Check, call, raise or fold (types 12 to 15).
struct PCMD_ACTION {
    UserId userId = 0;
    uint32_t roomId = 0;
    uint32_t amount = 0;
    uint8_t seat = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PCMD_ACTION) == 16);
static_assert(offsetof(PCMD_ACTION, amount) == 8);
static_assert(offsetof(PCMD_ACTION, seat) == 12);

/// Emotion sent to the table (type 17).
struct PCMD_EMOTION_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t seat = 0;
    uint8_t padding[3] = {};
    uint32_t emotionId = 0;
};
static_assert(sizeof(PCMD_EMOTION_REQ) == 16);
static_assert(offsetof(PCMD_EMOTION_REQ, seat) == 8);
static_assert(offsetof(PCMD_EMOTION_REQ, emotionId) == 12);

/// Item thrown at another player (type 18).
struct PCMD_PROPERTY_REQ {
    uint32_t roomId = 0;
    UserId fromUserId = 0;
    UserId toUserId = 0;
    uint8_t fromSeat = 0;
    uint8_t toSeat = 0;
    uint8_t padding[2] = {};
    int32_t itemId = 0;
    uint8_t reserved[12] = {};
};
static_assert(sizeof(PCMD_PROPERTY_REQ) == 32);
static_assert(offsetof(PCMD_PROPERTY_REQ, fromSeat) == 12);
static_assert(offsetof(PCMD_PROPERTY_REQ, toSeat) == 13);
static_assert(offsetof(PCMD_PROPERTY_REQ, itemId) == 16);

/// Time-bank delay bought by the local player (type 19).
struct PCMD_DELAY_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t seat = 0;
    uint8_t reserved[11] = {};
};
static_assert(sizeof(PCMD_DELAY_REQ) == 20);
static_assert(offsetof(PCMD_DELAY_REQ, seat) == 8);

/// Previous hand record, or keeping one (types 20 and 21).
struct PCMD_RECORD_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint32_t recordId = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(PCMD_RECORD_REQ) == 16);
static_assert(offsetof(PCMD_RECORD_REQ, recordId) == 8);

/// Live standings of the table (type 22).
struct PCMD_LIVE_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t seat = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PCMD_LIVE_REQ) == 12);
static_assert(offsetof(PCMD_LIVE_REQ, seat) == 8);

/// Show or hide one hole card at the end of the hand (type 24).
struct PCMD_SHOW_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t seat = 0;
    uint8_t cardIndex = 0;
    uint8_t show = 0;
    uint8_t padding = 0;
};
static_assert(sizeof(PCMD_SHOW_REQ) == 12);
static_assert(offsetof(PCMD_SHOW_REQ, cardIndex) == 9);
static_assert(offsetof(PCMD_SHOW_REQ, show) == 10);

/// Pause or resume by the owner (type 26).
struct PCMD_STATUS_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    uint8_t status = 0;
    uint8_t padding[3] = {};
};
static_assert(sizeof(PCMD_STATUS_REQ) == 12);
static_assert(offsetof(PCMD_STATUS_REQ, status) == 8);

/// New bounds of the buy-in multiple set by the owner (type 27).
struct PCMD_BRING_IN_REQ {
    uint32_t roomId = 0;
    UserId userId = 0;
    double bringInTimesMin = 0;
    double bringInTimesMax = 0;
    uint8_t reserved[8] = {};
};
static_assert(sizeof(PCMD_BRING_IN_REQ) == 32);
static_assert(offsetof(PCMD_BRING_IN_REQ, bringInTimesMin) == 8);
static_assert(offsetof(PCMD_BRING_IN_REQ, bringInTimesMax) == 16);
