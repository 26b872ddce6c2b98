// libFuzzer target: whatever bytes arrive as a packet, the network manager neither crashes nor
// reads or writes out of bounds. Packets that pass the frame checks are deciphered with the
// development settings and reach a controller that reads every record of the message.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ReadingController.h"
#include "net/NetworkManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ReadingController::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The host hands over a buffer of exactly the packet's size; a copy lets ASan see its end.
    std::vector<char> packet(data, data + size);
    NetworkManager::shareInstance()->onMessage(packet.data(), static_cast<unsigned>(packet.size()));
    return 0;
}
