#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "net/PacketCodec.h"

/// A sent packet taken apart with the wire codec: the command record's type and the body bytes.
struct SentRequest {
    uint32_t type = 0;  // 0 for a packet the codec cannot read
    std::vector<uint8_t> body;

    /// The little-endian value of `size` bytes at `offset` of the body.
    uint64_t at(size_t offset, size_t size) const {
        uint64_t value = 0;
        for (size_t i = 0; i < size && offset + i < body.size(); ++i)
            value |= uint64_t(body[offset + i]) << (8 * i);
        return value;
    }

    /// The `length` bytes at `packet` taken apart with `codec`.
    static SentRequest decode(PacketCodec& codec, const uint8_t* packet, size_t length) {
        const std::span<const uint8_t> unpacked = codec.decode(packet, length);
        SentRequest request;
        if (unpacked.size() >= PacketCodec::kHeadSize + sizeof request.type)
            std::memcpy(&request.type, unpacked.data() + PacketCodec::kHeadSize, sizeof request.type);
        if (unpacked.size() >= PacketCodec::kHeadSize + 8)
            request.body.assign(unpacked.begin() + PacketCodec::kHeadSize + 8, unpacked.end());
        return request;
    }

    /// `packet` taken apart with a codec on the current cipher settings.
    static SentRequest decode(const std::vector<uint8_t>& packet) {
        PacketCodec codec;
        return decode(codec, packet.data(), packet.size());
    }
};
