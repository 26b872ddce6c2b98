#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

// Records are copied to and from the wire with memcpy, so the layouts below are the wire layouts.
static_assert(std::endian::native == std::endian::little, "wire records are little-endian");

/// Message types; a type outside 1..27 reaches no handler.
enum PCMD_TYPE : uint32_t {
#define PT_MESSAGE(type, name, ...) name = type,
#include "net/MessageTypes.def"
};

/// The types in the order of their lines; every table made from those lines relies on it.
constexpr uint32_t kMessageTypes[] = {
#define PT_MESSAGE(type, ...) type,
#include "net/MessageTypes.def"
};

/// Highest message type number.
constexpr uint32_t PCMD_TYPE_MAX = static_cast<uint32_t>(std::size(kMessageTypes));

/// True when the lines number the types 1, 2, 3 ... without a gap, so a table made from them
/// holds each type at index type - 1.
constexpr bool messageTypesInOrder() {
    for (uint32_t i = 0; i < PCMD_TYPE_MAX; ++i)
        if (kMessageTypes[i] != i + 1) return false;
    return true;
}
static_assert(messageTypesInOrder(), "message type lines must number the types 1, 2, 3 ... in order");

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
