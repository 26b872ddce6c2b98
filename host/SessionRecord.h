#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/HostInterface.h"
#include "engine/InputEvent.h"
#include "net/UserId.h"

/// The contents of a session record file, shared by its writer and its reader.
///
/// A file is a header and then entries, all numbers little-endian. Header: the magic
/// "PTRECORD", a u16 format version, the build (u16 length and bytes), the surface's width and
/// height (u32 each), then the host's answers: user id (i32), nick name (string), table id (i64),
/// club and sound flags (u8 each), language (i32) and the fee levels (u16 count, each i32 min,
/// i32 max, f32 rate). Each entry is a u8 kind, a u32 payload length and the payload.
struct SessionRecord {
    static constexpr char kMagic[8] = {'P', 'T', 'R', 'E', 'C', 'O', 'R', 'D'};
    static constexpr uint16_t kVersion = 1;
    /// Largest payload of one entry: a packet or a head picture with room to spare.
    static constexpr uint32_t kMaxPayload = 8u << 20;
    /// Most fee levels a header may list.
    static constexpr uint16_t kMaxFeeLevels = 1024;
    /// Largest surface side in pixels a host draws (and so a record may ask for): a tablet's
    /// screen fits, and an off-screen surface of it stays near 64 MiB.
    static constexpr uint32_t kMaxSurfaceSide = 4096;
    /// Longest step a record may hold: the hour the host waits at most between steps, and a
    /// minute for the step that ends such a wait.
    static constexpr double kMaxFrameSeconds = 3660;

    /// What the library was told about its world before the first frame.
    struct Header {
        uint16_t version = kVersion;
        std::string build;
        uint32_t width = 0;
        uint32_t height = 0;
        UserId userId = 0;
        std::string nickName;
        int64_t tableId = 0;
        bool club = false;
        bool voice = false;
        int32_t language = 0;
        std::vector<HostInterface::FeeLevel> feeLevels;
    };

    /// One thing that happened, in the order it happened.
    struct Entry {
        enum class Kind : uint8_t {
            FRAME = 1,      ///< the engine stepped `seconds`
            CONNECTED,      ///< the connection opened
            DISCONNECTED,   ///< the connection closed
            PACKET,         ///< `bytes`: one packet from the server, enciphered as it came
            INPUT,          ///< `input`: a touch or a key handed to the event dispatcher
            VOICE_STARTED,  ///< `userId`'s voice message started; `text` its transcript
            VOICE_ENDED,    ///< `userId`'s voice message ended
            HEAD_IMAGE,     ///< `userId`'s head picture: `text` the file's extension, `bytes` its contents
            FRIEND,         ///< the answer `flag` whether `userId` is a friend
            HISTORY_AUDIO,  ///< the host answered `flag` when asked whether a user has a voice clip
            SENT,           ///< the library sent a packet of `length` bytes whose hash is `hash`
        };
        static constexpr uint8_t kLastKind = static_cast<uint8_t>(Kind::SENT);

        Kind kind = Kind::FRAME;
        double seconds = 0;
        std::vector<uint8_t> bytes;
        engine::InputEvent input;
        UserId userId = 0;
        bool flag = false;
        std::string text;
        uint32_t length = 0;
        uint64_t hash = 0;
    };

    /// True for a head picture's file extension as a record keeps it: up to 8 lower case letters
    /// and digits, so that it is safe in a file name.
    static bool isExtension(const std::string& text);
    /// The kind's name in messages ("frame", "packet", ...); "unknown" for a value beyond the list.
    static const char* kindName(uint8_t kind);
    /// The hash a SENT entry keeps of a packet (64-bit FNV-1a).
    static uint64_t hashOf(const uint8_t* data, size_t length);
};
