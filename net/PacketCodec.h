#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/CipherSettings.h"
#include "net/Compressor.h"

/// Builds and reads packets in either direction: a 32-byte head in the clear, then the
/// 3DES-EDE-CBC ciphertext of the zlib-compressed plaintext (command record and body).
/// Knows nothing of message types or sequence rules.
class PacketCodec {
public:
    /// Bytes of the packet head.
    static constexpr unsigned kHeadSize = 32;
    /// Size of the compression output and of the unpacked packet (head and plaintext).
    static constexpr unsigned kBufferSize = 0x20000;
    /// Largest plaintext an unpacked packet holds.
    static constexpr unsigned kMaxPlainLength = kBufferSize - kHeadSize;

    /// Uses settings (not owned) for the cipher, or the process's settings when null.
    explicit PacketCodec(const CipherSettings* settings = nullptr);

    /// Compresses, pads and enciphers plainLength bytes of plaintext behind a head carrying
    /// sequence. The packet stays valid until the next encode; empty when there are no valid
    /// cipher settings or compression fails.
    std::span<const uint8_t> encode(const uint8_t* plain, unsigned plainLength, uint32_t sequence = 0);

    /// Checks, deciphers and inflates one packet. Returns the unpacked packet, the head (its
    /// length word now holding the plaintext length) followed by the plaintext; every byte of the
    /// work area beyond it is zero. Valid until the next decode; empty when the packet is dropped:
    /// its frame is unsound, there are no valid cipher settings, or the deciphered data is not
    /// exactly one whole zlib stream with a valid checksum ending where the padding begins.
    std::span<const uint8_t> decode(const uint8_t* packet, size_t length);
    /// Why the last decode dropped its packet (empty after one that succeeded).
    const std::string& dropReason() const { return dropReason_; }
    /// The drop reason when there are no valid cipher settings (logged once where they are read).
    static constexpr const char* kNoCipherSettings = "no valid cipher settings";

    /// Why a packet's frame would be dropped, or null when its head and size are sound.
    static const char* frameFault(const uint8_t* packet, size_t length);

    /// The whole work area of the last decode (kBufferSize bytes, zero beyond the plaintext).
    const uint8_t* workArea() const { return work_.data(); }

private:
    const CipherSettings* settings() const;

    const CipherSettings* settings_;
    Compressor compressor_;
    std::vector<uint8_t> compressed_;
    std::vector<uint8_t> packet_;
    std::vector<uint8_t> deciphered_;
    std::vector<uint8_t> work_;
    unsigned workUsed_ = 0;
    std::string dropReason_;
};
