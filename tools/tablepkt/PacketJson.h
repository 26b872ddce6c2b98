#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "net/CPMessage.h"

/// Shows a message as JSON (head, type number and name, every field of its body records) and
/// reads such JSON back into a message.
class PacketJson {
public:
    /// The message as JSON; direction picks which body records its type carries.
    static nlohmann::ordered_json toJson(CPMessage& message, CPMessage::Direction direction);
    /// Fills message from JSON; fields left out stay zero. On failure says why in error.
    static bool fromJson(const nlohmann::ordered_json& json, CPMessage::Direction direction,
                         CPMessage& message, std::string& error);
    /// The type's name ("PCMD_CHECK"), or "" outside 1..27 and for the unused type 23.
    static std::string typeName(uint32_t type);
};
