#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/RefVector.h"
#include "model/TableConfig.h"
#include "net/UserId.h"

class GameController;
class HostInterface;
class Player;

/// The library's one road to and from its host, both ways. The host's calls into the library
/// (a phone host gets here through its JNI exports; a native host, the desktop host or a test,
/// calls them itself) hand connection events and packets to the network manager and the host's
/// other answers to the table controller; the library's calls into the host go out through the
/// installed HostInterface, with the library's values turned into the host's. Host user ids are
/// Java ints or longs; the library keeps their low 32 bits.
class HostBridge {
public:
    /// Makes `host` the one the library calls (not owned; null restores the do-nothing host),
    /// logs the start and creates the application delegate unless it exists.
    static void attach(HostInterface* host);
    /// Sets the table controller that hears the host's voice, head-image and friend answers (not
    /// retained); null: they are dropped.
    static void setController(GameController* controller);
    /// The controller that hears the host's answers, or null.
    static GameController* getController();

    // The host's calls into the library.

    /// Start-up, before the engine launches: asks the host for the user, table, club flag and
    /// voice flag and stores them in the application delegate, and hands the font files the host
    /// names to the font table.
    static void tarvinInit();
    /// The connection to the game server is open.
    static void onSocketConnect();
    /// The connection to the game server is closed.
    static void onSocketDisconnect();
    /// One complete packet from the server; the bytes are copied before the library reads them.
    /// Input longer than the network manager can count (above 4 GiB) is dropped unread, with a log line.
    static void processMessagePacket(const uint8_t* data, size_t length);
    /// A user's voice message started playing; `text` is its transcript, if any.
    static void audioPlayStart(int64_t userId, std::string text);
    /// A user's voice message ended.
    static void audioPlayEnd(int64_t userId);
    /// A user's head image is in the file at `path`.
    static void onHeadImage(int64_t userId, std::string path);
    /// The host's answer whether a user is a friend.
    static void isFriendCallBack(int64_t userId, bool isFriend);

    // The library's calls into the host.

    /// Asks the host to open the connection to the game server.
    static void socketConnect();
    /// Asks the host to close the connection.
    static void socketDisconnect();
    /// Hands one whole packet to the host to write to the socket, with a log line of its length.
    static void socketSendMsg(const uint8_t* data, size_t length);

    /// Asks the host to start recording a voice message.
    static void recordStart();
    /// Asks the host to stop recording and send the message to the room.
    static void recordStop(uint32_t roomId);
    /// Asks the host to discard the recording.
    static void recordCancel();

    /// A new player (the caller owns its reference) with the logged-in user's id and nick name.
    static Player* getLoginUser();
    /// The table to enter: the low 32 bits of the host's value.
    static uint32_t getTableId();
    /// True for a club table.
    static bool isClubTable();
    /// Whether sounds are on.
    static bool isVoiceOn();
    /// Language code: 0 English, 1 Thai, 2 Chinese.
    static int getLangType();

    /// Ends the engine, then tells the host to close the table view.
    static void quitTable();
    /// The table has ended: disconnects first (so nothing is sent after), tells the host, quits.
    static void gameEnd(uint32_t roomId);
    /// Opens the host's chip store, disconnects and quits.
    static void quitAndBuyChips();

    /// Sends a friend request to that user.
    static void addFriend(UserId userId);
    /// Asks whether that user is a friend; the answer arrives through isFriendCallBack.
    static void isFriend(UserId userId);
    /// Asks the host to fetch a head image; the answer arrives through onHeadImage.
    static void getHeadImg(UserId userId, const std::string& url);
    /// Replays that user's last voice message.
    static void audioReplay(UserId userId);
    /// Whether a voice message of that user can be replayed.
    static bool hasHistoryAudio(UserId userId);
    /// Tells the host the user switched sound on or off.
    static void openVoice(bool on);
    /// The host's fee levels in its order; a negative range maximum means no upper bound.
    static RefVector<TableConfig> getFeeLevel();
    /// Tells the host all sprite sheets are in and the table is built.
    static void tarvinResourceLoadSuccess();
    /// Hands the host the history text of one finished hand of the table `roomId`.
    static void saveHandHistory(uint32_t roomId, const std::string& text);
    /// Whether the host follows the table for a screen reader; only then is the scene watched.
    static bool listensForAccessibility();
    /// Tells the host the screen reader's items of the table changed.
    static void accessibleItemsChanged();
    /// Hands the host one sentence for the screen reader to speak.
    static void announceForAccessibility(const std::string& sentence);
};
