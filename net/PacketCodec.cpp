/*
 * Turns plaintext into a framed packet and back: encode compresses and then enciphers, decode
 * checks the frame, deciphers and then inflates. The head travels unenciphered, since decode needs
 * its length before it can decipher. Both directions work in buffers the codec keeps, so a
 * returned span holds its bytes only until the next call in the same direction. An empty span
 * means failure, and decode leaves the cause in dropReason_.
 */
#include "net/PacketCodec.h"

#include <cstring>

#include "net/PacketCipher.h"
#include "net/PacketRecords.h"

PacketCodec::PacketCodec(const CipherSettings* settings)
    : settings_(settings),
      compressed_(kBufferSize),
      packet_(kHeadSize + kBufferSize),
      deciphered_(kBufferSize),
      work_(kBufferSize) {}

const CipherSettings* PacketCodec::settings() const {
    return settings_ != nullptr ? settings_ : CipherSettings::current();
}

std::span<const uint8_t> PacketCodec::encode(const uint8_t* plain, unsigned plainLength, uint32_t sequence) {
    const CipherSettings* cipher = settings();
    if (cipher == nullptr || plain == nullptr) return {};
    const int compressed = compressor_.compress(plain, plainLength, compressed_.data(), kBufferSize);
    if (compressed < 0) return {};
    // Rounds up to whole 8-byte cipher blocks: 13 compressed bytes become 16 with padCount 3,
    // while 16 stay 16 with padCount 0.
    const unsigned length = (static_cast<unsigned>(compressed) + 7) & ~7u;
    if (length > kBufferSize) return {};
    // The cipher completes the last partial block with zeros; the head counts those bytes.
    PCMD_PACKET_HEAD head;
    head.padCount = static_cast<uint8_t>(length - static_cast<unsigned>(compressed));
    head.sequence = sequence;
    head.length = length;
    std::memcpy(packet_.data(), &head, kHeadSize);
    if (!encrypt_memory(compressed_.data(), packet_.data() + kHeadSize, static_cast<unsigned>(compressed),
                        cipher))
        return {};
    return {packet_.data(), kHeadSize + length};
}

const char* PacketCodec::frameFault(const uint8_t* packet, size_t length) {
    if (packet == nullptr || length < kHeadSize) return "shorter than the packet head";
    PCMD_PACKET_HEAD head;
    std::memcpy(&head, packet, kHeadSize);
    if (head.length % 8 != 0) return "length word is not a multiple of 8";
    if (head.padCount > head.length) return "padCount is larger than the length word";
    // The first check keeps this subtraction from wrapping. Extra bytes after the enciphered part
    // are accepted and ignored.
    if (head.length > length - kHeadSize) return "length word is beyond the received bytes";
    return nullptr;
}

std::span<const uint8_t> PacketCodec::decode(const uint8_t* packet, size_t length) {
    dropReason_.clear();
    if (const char* fault = frameFault(packet, length)) {
        dropReason_ = fault;
        return {};
    }
    PCMD_PACKET_HEAD head;
    std::memcpy(&head, packet, kHeadSize);
    const CipherSettings* cipher = settings();
    if (cipher == nullptr) {
        dropReason_ = kNoCipherSettings;
        return {};
    }
    if (deciphered_.size() < head.length) deciphered_.resize(head.length);
    if (!decrypt_memory(const_cast<uint8_t*>(packet + kHeadSize), deciphered_.data(), head.length, cipher)) {
        dropReason_ = kNoCipherSettings;
        return {};
    }
    uint8_t* plain = work_.data() + kHeadSize;
    const char* fault = nullptr;
    // The padding is left out because decompress wants the stream to end at the last input byte:
    // 16 deciphered bytes with padCount 3 are passed as 13.
    const int inflated = compressor_.decompress(deciphered_.data(), head.length - head.padCount, plain,
                                                kMaxPlainLength, &fault);
    if (inflated < 0) {
        workUsed_ = kBufferSize;  // whatever inflate wrote must be zeroed next time
        dropReason_ = std::string("not inflated: ") + fault;
        return {};
    }
    // If the last packet used 300 bytes and this one 120, the 180 from offset 120 are cleared.
    const unsigned used = kHeadSize + static_cast<unsigned>(inflated);
    // Only the bytes the previous packet left behind need zeroing.
    if (workUsed_ > used) std::memset(work_.data() + used, 0, workUsed_ - used);
    workUsed_ = used;
    // From here the length word counts plaintext bytes, no longer enciphered ones.
    head.length = static_cast<uint32_t>(inflated);
    std::memcpy(work_.data(), &head, kHeadSize);
    return {work_.data(), used};
}
