#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Every call the library makes into its host app; the library makes them through HostBridge.
/// The JNI bridge implements it by calling the static methods of the Java host class; a native
/// host (the desktop host, a test) implements it directly. Each default body is the answer the
/// library goes on with when the host lacks that method: nothing done, 0, false or empty.
class HostInterface {
public:
    /// One fee level as the host lists it; rangeMax -1 means no upper bound.
    struct FeeLevel {
        int32_t rangeMin = 0;
        int32_t rangeMax = 0;
        float rate = 0;
    };

    virtual ~HostInterface() = default;

    /// Opens the connection to the game server; the host answers with a connect or disconnect event.
    virtual void socketConnect() {}
    /// Closes the connection.
    virtual void socketDisconnect() {}
    /// Writes one whole packet to the socket.
    virtual void socketSendMsg(const uint8_t* data, size_t length) { (void)data, (void)length; }

    /// Starts recording a voice message.
    virtual void recordStart() {}
    /// Stops recording and sends the message to the room.
    virtual void recordStop(int32_t roomId) { (void)roomId; }
    /// Discards the recording.
    virtual void recordCancel() {}

    /// The logged-in user's id.
    virtual int32_t getLoginUserId() { return 0; }
    /// The logged-in user's nick name, UTF-8.
    virtual std::string getLoginNickName() { return {}; }
    /// The table to enter; the library keeps its low 32 bits.
    virtual int64_t getTableId() { return 0; }
    /// True for a club table.
    virtual bool isClubTable() { return false; }
    /// Whether sounds are on.
    virtual bool isVoiceOn() { return false; }
    /// Language code: 0 English, 1 Thai, 2 Chinese.
    virtual int32_t getLangType() { return 0; }

    /// The library has ended its engine; the host closes the table view.
    virtual void quitTable() {}
    /// The table has ended.
    virtual void gameEnd(int32_t roomId) { (void)roomId; }
    /// Opens the host's chip store.
    virtual void buyChips() {}
    /// Sends a friend request.
    virtual void addFriend(int32_t userId) { (void)userId; }
    /// Asks whether a user is a friend; the answer comes back as an isFriend event.
    virtual void isFriend(int32_t userId) { (void)userId; }
    /// Fetches a head image; the answer comes back as a head-image event with a file path.
    virtual void getHeadImg(int32_t userId, const std::string& url) { (void)userId, (void)url; }
    /// Replays a user's last voice message.
    virtual void audioReplay(int32_t userId) { (void)userId; }
    /// Whether a user's voice message can be replayed.
    virtual bool hasHistoryAudio(int32_t userId) { return (void)userId, false; }
    /// The user switched sound on or off.
    virtual void openVoice(bool on) { (void)on; }
    /// The fee levels of the seat reservation panel, in the host's order.
    virtual std::vector<FeeLevel> getFeeLevel() { return {}; }
    /// All sprite sheets are loaded and the table has been built.
    virtual void tarvinResourceLoadSuccess() {}
    /// One finished hand of the table `roomId` as hand-history text (UTF-8, lines ending in "\n"),
    /// for the host to keep.
    virtual void saveHandHistory(int32_t roomId, const std::string& text) { (void)roomId, (void)text; }
    /// Whether the host follows the table for a screen reader (accessibleItemsChanged and the
    /// announcements); only then does the table watch its scene for changes.
    virtual bool listensForAccessibility() { return false; }
    /// The table's accessible items changed: a screen reader reads them anew through the surface.
    virtual void accessibleItemsChanged() {}
    /// One sentence (UTF-8) for the screen reader to speak: what just happened at the table.
    virtual void announceForAccessibility(const std::string& sentence) { (void)sentence; }
    /// Font files (paths, UTF-8) the host brings: the first is the table's main font, the others
    /// are tried before the library's fallbacks. Empty: the library finds its fonts itself.
    virtual std::vector<std::string> getFontFiles() { return {}; }

    // Sound effects played by the host, where the library has no audio of its own (the phone's
    // profile). Paths are full paths of the content's files; ids name a playing sound.
    /// Loads the sound at `path` ahead of its first play.
    virtual void preloadSound(const std::string& path) { (void)path; }
    /// Starts the sound at `path` as `id`, looping when `loop`, at `volume` from 0 to 1. False
    /// when the host has no such call: the table is then silent.
    virtual bool playSound(int32_t id, const std::string& path, bool loop, float volume) {
        return (void)id, (void)path, (void)loop, (void)volume, false;
    }
    /// Stops the sound `id`.
    virtual void stopSound(int32_t id) { (void)id; }
    /// Pauses every playing sound (the table went to the background).
    virtual void pauseSounds() {}
    /// Resumes the paused sounds.
    virtual void resumeSounds() {}
    /// Stops every sound and frees what was loaded (the table closes).
    virtual void endSounds() {}

    /// The host the library talks to now; a do-nothing host until one is installed.
    static HostInterface& current();
    /// Installs a host (not owned); null restores the do-nothing host.
    static void setCurrent(HostInterface* host);
};
