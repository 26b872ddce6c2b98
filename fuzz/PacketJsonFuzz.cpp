// libFuzzer target: any text given to tablepkt's encoder as JSON is refused with a reason or
// becomes a message in either direction whose plaintext reads back as the same JSON.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/tablepkt/PacketJson.h"

namespace {
// Reads json as a message travelling `direction`; an accepted one must come back from its
// plaintext with the same body.
void check(const nlohmann::ordered_json& json, CPMessage::Direction direction) {
    CPMessage message;
    std::string error;
    if (!PacketJson::fromJson(json, direction, message, error)) {
        if (error.empty()) std::abort();
        return;
    }
    constexpr unsigned head = sizeof(PCMD_PACKET_HEAD);
    std::vector<uint8_t> unpacked(head + sizeof(PCMD_HEADER) + message.bodyLength(direction));
    const unsigned plain =
        message.writePlain(direction, unpacked.data() + head, static_cast<unsigned>(unpacked.size() - head));
    if (plain == 0) std::abort();
    CPMessage again;
    again.readUnpacked(direction, unpacked.data(), head + plain);
    if (PacketJson::toJson(again, direction)["body"] != PacketJson::toJson(message, direction)["body"])
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    for (const auto& packet : json.is_array() ? json : nlohmann::ordered_json::array({json})) {
        check(packet, CPMessage::Direction::ToServer);
        check(packet, CPMessage::Direction::FromServer);
    }
    return 0;
}
