// libFuzzer target behind the cipher: the input's first four bytes are a sequence number and the
// rest is plaintext, which is compressed and enciphered into a sound packet, so that every input
// reaches inflation, the message copy, the sequence check and dispatch.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ReadingController.h"
#include "net/NetworkManager.h"
#include "net/PacketCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ReadingController::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size - 4 > PacketCodec::kMaxPlainLength) return 0;
    static PacketCodec codec;
    uint32_t sequence;
    std::memcpy(&sequence, data, 4);
    const std::span<const uint8_t> encoded =
        codec.encode(data + 4, static_cast<unsigned>(size - 4), sequence);
    std::vector<char> packet(encoded.begin(), encoded.end());
    NetworkManager::shareInstance()->onMessage(packet.data(), static_cast<unsigned>(packet.size()));
    return 0;
}
