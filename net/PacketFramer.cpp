#include "net/PacketFramer.h"

void PacketFramer::append(const uint8_t* data, size_t length) {
    if (lost_ || data == nullptr || length == 0) return;
    // Handed-out packets are dropped only now, so the last one stays valid until here.
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<long>(used_));
    used_ = 0;
    bytes_.insert(bytes_.end(), data, data + length);
}

std::span<const uint8_t> PacketFramer::next() {
    if (lost_ || bytes_.size() - used_ < kHeadSize) return {};
    const uint8_t* head = bytes_.data() + used_;
    const uint8_t* word = head + kLengthOffset;
    const uint32_t length =
        uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 | uint32_t(word[3]) << 24;
    if (length > maxLength_ || (wholeBlocks_ && length % 8 != 0)) {
        lost_ = true;
        return {};
    }
    // Compared with what follows the head rather than summed with it: on 32 bits the head plus
    // the largest length word would wrap around.
    if (bytes_.size() - used_ - kHeadSize < length) return {};
    const size_t whole = kHeadSize + length;
    used_ += whole;
    return {head, whole};
}

void PacketFramer::clear() {
    bytes_.clear();
    used_ = 0;
    lost_ = false;
}
