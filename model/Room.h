#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "model/Desk.h"
#include "model/PlayerList.h"
#include "net/UserId.h"

/// Whether the table runs.
enum TABLE_STATE : uint8_t {
    TABLE_NOT_STARTED = 0,
    TABLE_STARTED = 1,
    TABLE_ENDED = 2,
};

/// Whether a hand is being played.
enum GAME_STATE : uint8_t {
    GAME_NO_HAND = 0,
    GAME_IN_PROGRESS = 1,
    GAME_PAUSED = 2,
    GAME_PAUSE_REQUESTED = 3,
};

/// The table: its settings, everyone the client knows in it, its owner and its desk.
class Room : public engine::Ref {
public:
    Room() = default;
    /// Releases the owner, the users and the desk.
    ~Room() override;

    uint32_t roomId = 0;
    std::string roomName;
    uint32_t feePercent = 0;  ///< Buy-in fee in percent when the host gives no fee levels.
    uint32_t inviteCode = 0;  ///< Game id shown to players.
    uint32_t minBuyIn = 0;
    uint32_t maxBuyIn = 0;
    uint32_t bigBlind = 0;
    uint32_t smallBlind = 0;
    double bringInTimesMin = 0;              ///< Lower bound of the buy-in multiple.
    uint8_t bringInControl = 0;              ///< 1: the owner's buy-in control is active.
    double bringInTimesMax = 0;              ///< Upper bound of the buy-in multiple.
    uint8_t tableState = TABLE_NOT_STARTED;  ///< A TABLE_STATE value.
    uint8_t gameState = GAME_NO_HAND;        ///< A GAME_STATE value.
    double totalDuration = 0;                ///< Seconds the table lasts.
    double remainingTime = 0;                ///< Seconds left.

    /// The owner; an empty player (id 0) is created and kept when there is none.
    Player* getOwner();
    /// Makes `owner` the owner (retained); it is not added to the users or the desk.
    void setOwner(Player* owner) { engine::assignRetained(owner_, owner); }

    /// The first user with that id, or null.
    Player* getUser(UserId userId) const { return users_.find(userId); }
    /// Adds a user; an entry with the same id is replaced in place.
    void addUser(Player* player) { users_.put(player); }
    /// Removes that player's id from the users and then from the desk.
    void deleteUser(Player* player);
    /// Removes the user with that id from the users and then from the desk.
    void deleteUser(UserId userId);
    /// Everyone the client knows in the room.
    const PlayerList& users() const { return users_; }

    /// Creates the desk when there is none.
    void createDesk();
    /// The desk, created on first use.
    Desk* getDesk();

    /// Back to an empty room: every field zero, no owner, no users, the desk emptied (kept).
    void clear();

private:
    Player* owner_ = nullptr;
    PlayerList users_;
    Desk* desk_ = nullptr;
};
