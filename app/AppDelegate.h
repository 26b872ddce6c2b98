#pragma once

#include <cstdint>

class Player;

/// The application: what the host said about the user and the table, kept until launch.
class AppDelegate {
public:
    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    /// The one delegate of the process, or null before the library's entry point made it.
    static AppDelegate* getInstance();

    /// Keeps the local user as the host reported it (retained).
    void setPlayer(Player* player);
    /// The local user, or null.
    Player* getPlayer() const { return player_; }
    /// Sets the table to enter.
    void setRoomID(unsigned long roomId) { roomId_ = static_cast<uint32_t>(roomId); }
    /// The table to enter.
    unsigned long getRoomID() const { return roomId_; }
    /// Marks the table as a club's (its invite code is then hidden).
    void setIsClub(bool isClub) { isClub_ = isClub; }
    /// True for a club table.
    bool isClub() const { return isClub_; }
    /// Stores the club id.
    void setClubID(unsigned long clubId) { clubId_ = static_cast<uint32_t>(clubId); }
    /// The stored club id.
    unsigned long getClubID() const { return clubId_; }
    /// Turns sounds on or off; off also shuts the sound engine down.
    void setVoiceOn(bool on);
    /// Whether sounds are on.
    bool isVoiceOn() const { return voiceOn_; }
    /// Multiplier for layout distances and font sizes.
    float getLayoutScale() const { return layoutScale_; }

    /// Ends the table's engine before the host closes the table view.
    void quitGame();

private:
    Player* player_ = nullptr;
    bool isClub_ = false;
    uint32_t clubId_ = 0;
    uint32_t roomId_ = 0;
    bool voiceOn_ = false;
    float layoutScale_ = 1.0f;
};
