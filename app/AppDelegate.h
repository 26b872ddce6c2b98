#pragma once

#include <cstdint>

#include "engine/Application.h"
#include "net/UserId.h"

class GameScene;
class Player;

/// The application: what the host said about the user and the table, the launch that builds the
/// table scene, and the connection's pause while the app is in the background.
class AppDelegate : public engine::Application {
public:
    /// Becomes the delegate getInstance() answers.
    AppDelegate();
    /// Releases the scene and the player; getInstance() answers null afterwards.
    ~AppDelegate() override;

    /// The one delegate of the process, or null before the library's entry point made it.
    static AppDelegate* getInstance();
    /// Fits the table's 750 × 1334 design to the screen of `view`: 750 units across on a screen
    /// of that shape (within 1%) or taller, 1334 units high (and wider than 750) on a shorter one.
    static void fitDesignResolution(engine::View* view);

    /// Asks for 8-bit colour channels and alpha, a 24-bit depth and an 8-bit stencil buffer.
    void initRenderAttributes(engine::RenderAttributes& attributes) override;
    /// Sets the design resolution, the resource path and the language, builds the table scene
    /// and runs it.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop and the sounds and closes the connection.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and the sounds; reconnects when the app was in the background.
    void applicationWillEnterForeground() override;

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
    /// The delegate's layout scale, 1 without a delegate (views built in tests).
    static float layoutScale();
    /// The table scene, or null before launch.
    GameScene* getScene() const { return scene_; }

    /// Ends the table's engine before the host closes the table view: the table stops hearing
    /// the network (an open connection is closed), sounds off, director ended, cached pictures
    /// dropped. The host may launch the next table at once.
    void quitGame();
    /// True when the table's room lists a user with that id.
    bool inCurrentRoom(UserId userId) const;

private:
    Player* player_ = nullptr;
    GameScene* scene_ = nullptr;  // retained, so that calls after the director ended stay safe
    bool isClub_ = false;
    uint32_t clubId_ = 0;
    uint32_t roomId_ = 0;
    bool voiceOn_ = false;
    float layoutScale_ = 1.0f;
    bool wentToBackground_ = false;
};
