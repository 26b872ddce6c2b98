#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Records are copied to and from the wire with memcpy, so the layouts below are the wire layouts.
static_assert(std::endian::native == std::endian::little, "wire records are little-endian");

/// Message types; a type outside 1..27 reaches no handler.
enum PCMD_TYPE : uint32_t {
    PCMD_ENTER_ROOM = 1,
    PCMD_OCCUPY = 2,
    PCMD_CANCEL_OCCUPY = 3,
    PCMD_SIT_DOWN = 4,
    PCMD_STAND_UP = 5,
    PCMD_QUIT = 6,
    PCMD_TABLE_START = 7,
    PCMD_GAME_START = 8,
    PCMD_FLOP = 9,
    PCMD_TURN = 10,
    PCMD_RIVER = 11,
    PCMD_CHECK = 12,
    PCMD_CALL = 13,
    PCMD_RAISE = 14,
    PCMD_FOLD = 15,
    PCMD_GAME_END = 16,
    PCMD_EMOTION = 17,
    PCMD_PROPERTY = 18,
    PCMD_DELAY = 19,
    PCMD_PRE_RECORD = 20,
    PCMD_COLLECT_RECORD = 21,
    PCMD_LIVE_STATUS = 22,
    PCMD_UNUSED_23 = 23,
    PCMD_SHOW_CARDS = 24,
    PCMD_TABLE_END = 25,
    PCMD_RESET_GAME_STATUS = 26,
    PCMD_UPDATE_BRING_IN_TIMES = 27,
};

/// Highest message type number.
constexpr uint32_t PCMD_TYPE_MAX = 27;

/// The 32-byte head in front of every packet's ciphertext; it travels in the clear.
struct PCMD_PACKET_HEAD {
    uint8_t reserved0[3] = {};
    uint8_t padCount = 0;  ///< zero bytes appended to the compressed data, 0..7
    uint32_t sequence = 0;
    uint32_t reserved8 = 0;
    uint32_t length = 0;  ///< ciphertext bytes after the head (inflated length once unpacked)
    uint8_t reserved16[16] = {};
};
static_assert(sizeof(PCMD_PACKET_HEAD) == 32);
static_assert(offsetof(PCMD_PACKET_HEAD, padCount) == 3);
static_assert(offsetof(PCMD_PACKET_HEAD, sequence) == 4);
static_assert(offsetof(PCMD_PACKET_HEAD, length) == 12);

/// The command record at the start of every plaintext.
struct PCMD_HEADER {
    uint32_t type = 0;  ///< PCMD_TYPE
    uint32_t reserved = 0;
};
static_assert(sizeof(PCMD_HEADER) == 8);

/// Text of a fixed-width string field: the bytes up to the first zero or the field's end.
template <size_t N>
std::string wireString(const char (&field)[N]) {
    const void* end = std::memchr(field, 0, N);
    return std::string(field, end ? static_cast<const char*>(end) - field : N);
}

/// Fills a fixed-width string field with text, cut to the field and zero-padded.
template <size_t N>
void setWireString(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

/// Number of valid entries given by a count field: negative reads as 0, too large as the array size.
template <typename Count, typename Entry, size_t N>
int wireCount(Count count, const Entry (&)[N]) {
    if (count < 0) return 0;
    return static_cast<size_t>(count) > N ? static_cast<int>(N) : static_cast<int>(count);
}
