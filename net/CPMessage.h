#pragma once

#include "net/DataRecords.h"
#include "net/RequestRecords.h"

/// One message in memory: the packet head, the command record and one member for every body
/// record of either direction. Only the members of the message's type carry data.
class CPMessage {
public:
    /// Which way a message travels; it decides which body records a type carries.
    enum class Direction { ToServer, FromServer };

    /// One body record of a type: where it lives in the message and its wire size.
    struct BodyPart {
        void* data;
        unsigned size;
    };

    /// Zeroes every member.
    CPMessage();
    virtual ~CPMessage() = default;
    CPMessage(const CPMessage&) = default;
    CPMessage& operator=(const CPMessage&) = default;

    /// Zeroes every member again.
    void clear() { *this = CPMessage(); }

    /// The body records of this message's type in the given direction, in wire order; returns how
    /// many of parts are filled (0 for a type without a body or outside 1..27).
    int bodyParts(Direction direction, BodyPart (&parts)[3]);
    /// Total wire size of the body records of this message's type in the given direction.
    unsigned bodyLength(Direction direction);

    /// Writes the command record and the body as plaintext into out (capacity bytes; nothing
    /// beyond the plaintext is touched).
    /// Returns the plaintext length (the command record alone for a type without a body that
    /// way), or 0 when it does not fit.
    unsigned writePlain(Direction direction, uint8_t* out, unsigned capacity);
    /// Fills the head, the command record and the body from an unpacked packet (32-byte head,
    /// then plaintext) of length bytes; whatever lies beyond length reads as zero. Members of
    /// other types are left as they are.
    void readUnpacked(Direction direction, const uint8_t* unpacked, unsigned length);

    PCMD_PACKET_HEAD packetHead;
    PCMD_HEADER cmdHeader;

    PCMD_ENTER_REQ enterReq;
    PCMD_SEAT_REQ seatReq;
    PCMD_SIT_REQ sitReq;
    PCMD_TABLE_REQ tableReq;
    PCMD_ACTION actionReq;
    PCMD_EMOTION_REQ emotionReq;
    PCMD_PROPERTY_REQ propertyReq;
    PCMD_RECORD_REQ recordReq;
    PCMD_SHOW_REQ showReq;
    PCMD_LIVE_REQ liveReq;
    PCMD_DELAY_REQ delayReq;
    PCMD_STATUS_REQ statusReq;
    PCMD_BRING_IN_REQ bringInReq;

    PDATA_POT pot;
    PDATA_ROOM room;
    PDATA_PLAYER player;
    PDATA_OCCUPY occupy;
    PDATA_DEAL deal;
    PDATA_ACTION action;
    PDATA_BOARD board;
    PDATA_GAMERESULT gameResult;
    PDATA_LEAVE leave;
    PDATA_TABLE_START tableStart;
    PDATA_EMOTION emotion;
    PDATA_PROPERTY property;
    PDATA_PRE_RECORD preRecord;
    PDATA_COLLECT collect;
    PDATA_LIVE_STATUS liveStatus;
    PDATA_SHOW_CARDS showCards;
    PDATA_DELAY delay;
    PDATA_HAND hand;
    PDATA_TABLE_END tableEnd;
    PDATA_GAME_STATUS gameStatus;
    PDATA_BRING_IN bringIn;
};
