#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "net/UserId.h"

/// Someone the table knows by id: the identity and profile shared by every player.
class User : public engine::Ref {
public:
    UserId userId = 0;         ///< 0 when unknown.
    std::string nickName;      ///< Display name, UTF-8.
    uint8_t extra = 0;         ///< Kept from the server's player record.
    std::string headImageUrl;  ///< Where the host fetches the head image.
    int32_t sex = 1;           ///< 1 male, 2 female.
    uint32_t wealth = 0;       ///< Chips owned away from the table.
};
