#pragma once

#include <string>

#include "engine/Rect.h"
#include "net/UserId.h"
#include "panels/PanelLayer.h"

class PanelCommands;
class Player;

namespace engine {
class ClippingNode;
class MenuItem;
class MenuItemImage;
class Scale9Sprite;
class ScrollView;
}  // namespace engine

/// The card of another player at the table: round head picture, nick name and sex, playing
/// statistics with a two-colour bar, a voice-replay and an add-friend button, and a scrolling row
/// of ten items to throw at the player. A touch ending outside the card closes it, so does
/// throwing an item.
class PlayerInfoLayer : public PanelLayer {
public:
    /// Made in two stages like every panel, but built only once the shown player is set and the
    /// panel is in the scene (the host may answer the head and friend queries at once):
    /// `createWithDelegate`, `setPlayer`, add to the scene, `constructUI`. Null when the base
    /// layer fails.
    static PlayerInfoLayer* createWithDelegate(BaseController* controller);
    /// Releases the shown player.
    ~PlayerInfoLayer() override;

    /// The player shown (retained, so that the player leaving the room cannot leave the card
    /// reading a freed record).
    void setPlayer(Player* player);
    Player* getPlayer() const { return player_; }
    /// Builds the card for the shown player and asks the host for the head picture, whether the
    /// player is a friend and whether a voice message of the player can be replayed.
    void constructUI();

    /// Replays the shown player's last voice message.
    void soundSwitchCallback();
    /// Sends the shown player a friend request.
    void addFriendCallback();
    /// An item button (its tag is the item id): throws the item at the shown player and closes the
    /// card when the local player is seated; nothing otherwise.
    void propertyCallback(engine::MenuItem* item);
    /// The host's answer for `userId`: for the shown player, the add-friend button is enabled
    /// exactly when the player is not yet a friend.
    void onIsFriend(UserId userId, bool isFriend);
    /// The head picture of `userId` is in the file `path`: for the shown player, the round head
    /// shows it.
    void onHeadImage(UserId userId, std::string path);

    /// Closes the card when the touch ended outside its frame (edges count as inside).
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Pieces the tests look at.
    engine::Scale9Sprite* getFrame() const { return frame_; }
    engine::Scale9Sprite* getTrack() const { return track_; }
    engine::Scale9Sprite* getWinRateBar() const { return winRateBar_; }
    engine::Scale9Sprite* getInPotBar() const { return inPotBar_; }
    engine::MenuItemImage* getReplayButton() const { return replayButton_; }
    engine::MenuItemImage* getAddFriendButton() const { return addFriendButton_; }
    engine::ClippingNode* getHeadClip() const { return headClip_; }
    engine::Label* getInPotRow() const { return inPotRow_; }
    engine::Label* getWinRateRow() const { return winRateRow_; }
    engine::ScrollView* getItemView() const { return itemView_; }

    /// Items in the row, and the price of item `itemId`.
    static constexpr int kItemCount = 10;
    static int priceOf(int itemId) { return itemId < 8 ? 10 : 20; }

protected:
    PlayerInfoLayer() = default;

private:
    PanelCommands* controller() const;
    /// Replaces the head cell by a round clip of `cell` holding `content`, 30 below the top of
    /// the layout rectangle.
    void placeHeadClip(engine::Node* content, const engine::Size& cell);
    void addButtons();
    void addNick();
    void addStatistics();
    void addItemRow();

    Player* player_ = nullptr;  // retained
    engine::Scale9Sprite* frame_ = nullptr;
    engine::Scale9Sprite* track_ = nullptr;
    engine::Scale9Sprite* winRateBar_ = nullptr;
    engine::Scale9Sprite* inPotBar_ = nullptr;
    engine::MenuItemImage* addFriendButton_ = nullptr;
    engine::ClippingNode* headClip_ = nullptr;
    // The rectangle the card is laid out in: (W - 100) x (H / 2), centred; never drawn.
    engine::Rect reference_;
    engine::MenuItemImage* replayButton_ = nullptr;
    engine::Label* inPotRow_ = nullptr;
    engine::Label* winRateRow_ = nullptr;
    engine::ScrollView* itemView_ = nullptr;
};
