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

#define PT_RECORD(record, member) record member;
#include "net/MessageRecords.def"
};
