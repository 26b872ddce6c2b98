#pragma once

#include <cstdint>
#include <string>

#include "model/RefVector.h"
#include "model/TableConfig.h"

class Player;

/// Every host call that is not the socket or voice recording: the user and table the host
/// opened, leaving the table, friends, head images, voice replay and the fee levels.
class NormalFunction {
public:
    /// The singleton, created on first use and never destroyed.
    static NormalFunction* shareInstance();

    /// Before launch: asks the host for the user, table, club flag and voice flag and stores them
    /// in the application delegate, and hands the font files the host names to the font table.
    void tarvinInit();

    /// A new player (the caller owns its reference) with the logged-in user's id and nick name.
    Player* getUser();
    /// The table to enter: the low 32 bits of the host's value.
    uint32_t getTableId();
    /// True for a club table.
    bool isClubTable();
    /// Whether sounds are on.
    bool isVoiceOn();
    /// Language code: 0 English, 1 Thai, 2 Chinese.
    int getLanguageType();

    /// Ends the engine, then tells the host to close the table view.
    void quitTable();
    /// The table has ended: disconnects first (so nothing is sent after), tells the host, quits.
    void gameEnd(unsigned long roomId);
    /// Opens the host's chip store, disconnects and quits.
    void quitAndBuyChips();

    /// Sends a friend request to that user.
    void addFriend(unsigned long userId);
    /// Asks whether that user is a friend; the answer arrives through isFriendCallBack.
    void isFriend(long userId);
    /// Asks the host to fetch a head image; the answer arrives through onHeadImage.
    void getHeadImage(unsigned long userId, std::string url);
    /// Replays that user's last voice message.
    void audioReplay(long userId);
    /// Whether a voice message of that user can be replayed.
    bool hasHistoryAudio(long userId);
    /// Tells the host the user switched sound on or off.
    void openVoice(bool on);
    /// The host's fee levels in its order; a negative range maximum means no upper bound.
    RefVector<TableConfig> getFeelevel();
    /// Tells the host all sprite sheets are in and the table is built.
    void tarvinResourcesLoadSuccess();
    /// Hands the host the history text of one finished hand of the table `roomId`.
    void saveHandHistory(unsigned long roomId, const std::string& text);

    /// The host downloaded a head image to `path`.
    void onHeadImage(unsigned long userId, std::string path);
    /// The host's answer to isFriend.
    void isFriendCallBack(unsigned long userId, bool isFriend);
};
