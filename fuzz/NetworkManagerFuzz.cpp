// libFuzzer target: whatever bytes arrive as a packet, the network manager neither crashes nor
// reads or writes out of bounds. Packets that pass the frame checks are deciphered with the
// development settings and reach a controller that reads every record of the message.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ReadingController.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"

namespace {

ReadingController controller;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("POKERTABLE_CIPHER_SETTINGS") == nullptr)
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
    if (CipherSettings::current() == nullptr) std::abort();
    NetworkManager::shareInstance()->setController(&controller);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The host hands over a buffer of exactly the packet's size; a copy lets ASan see its end.
    std::vector<char> packet(data, data + size);
    NetworkManager::shareInstance()->onMessage(packet.data(), static_cast<unsigned>(packet.size()));
    return 0;
}
