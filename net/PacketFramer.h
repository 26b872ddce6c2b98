#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// Cuts a byte stream into whole packets by the length word of each packet head (offset 12,
/// little-endian, counting the bytes after the 32-byte head). The length word is the only way
/// to find the next packet, so a head it refuses loses the stream: the framer then hands out
/// nothing more until clear().
class PacketFramer {
public:
    /// Bytes of a packet head.
    static constexpr size_t kHeadSize = 32;
    /// Offset of the length word in the head.
    static constexpr size_t kLengthOffset = 12;

    /// Refuses heads announcing more than maxLength bytes, and with wholeBlocks those whose length
    /// is not a multiple of the cipher's 8-byte block.
    explicit PacketFramer(uint32_t maxLength, bool wholeBlocks = false)
        : maxLength_(maxLength), wholeBlocks_(wholeBlocks) {}

    /// Adds received bytes to the stream.
    void append(const uint8_t* data, size_t length);
    /// The next whole packet (head and body), valid until the next append or clear; empty when
    /// no whole packet is there yet or the stream is lost.
    std::span<const uint8_t> next();
    /// True once a head has been refused.
    bool lost() const { return lost_; }
    /// Forgets every byte and a lost stream, for a new connection.
    void clear();

private:
    uint32_t maxLength_;
    bool wholeBlocks_;
    bool lost_ = false;
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;  // bytes at the front of bytes_ already handed out
};
