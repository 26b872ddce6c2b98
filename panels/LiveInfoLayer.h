#pragma once

#include <memory>
#include <string>

#include "net/UserId.h"
#include "panels/LoadingText.h"
#include "panels/PanelLayer.h"

class CPMessage;
class PanelCommands;

namespace engine {
class ControlSwitch;
class Label;
class LayerColor;
class Scale9Sprite;
class ScrollView;
}  // namespace engine

/// The live status drawer on the left of the table: the remaining table time, the ranking of
/// everyone who bought in (name, buy-in, score), the spectators with their head pictures and a
/// Mute switch for voice messages. A touch ending right of the drawer closes it.
class LiveInfoLayer : public PanelLayer {
public:
    /// Tags of the panel's children that a reply moves or shows.
    enum ChildTag : int {
        TAG_SPECTATOR_BAR = 0,
        TAG_SPECTATOR_LABEL = 1,
        TAG_NAME_HEADER = 2,
        TAG_BUY_IN_HEADER = 3,
        TAG_SCORE_HEADER = 4,
        TAG_MUTE_LABEL = 5,
        TAG_TABLE_TIME = 6,
    };

    ~LiveInfoLayer() override;

    /// Also creates the record that keeps the last reply.
    bool initWithDelegate(BaseController* delegate) override;
    /// Builds the fixed parts, starts the table-time countdown and shows the loading text.
    void constructUI();

    /// Fills the ranking and the spectators from a live-status reply and asks the host for the
    /// spectators' head pictures.
    void onLiveStatus(CPMessage* message);
    /// Puts the head picture in the file `path` into the cell of the spectator `userId`; nothing
    /// when the last reply has no such spectator.
    void onHeadImage(UserId userId, std::string path);

    /// `seconds` as hours:minutes:seconds, each at least two digits (hours unbounded).
    static std::string timeString(double seconds);
    /// Takes the room's remaining table time and shows it.
    void updateTableDuration(float elapsed);
    /// Refreshes the table time every second.
    void startTableCountDown();
    /// Stops refreshing the table time.
    void stopTableCountDown();
    /// Shows the loading text and its three dots.
    void startLoadingAnimation();
    /// Hides the loading text and its dots.
    void stopLoadingAniamtion();
    /// The Mute switch changed: voice messages play when it is off.
    void switchCallback(engine::ControlSwitch* sender);

    /// Closes the drawer when the touch ended right of it.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Pieces the tests look at.
    engine::LayerColor* getHitArea() const { return hitArea_; }
    engine::LayerColor* getHeaderBar() const { return headerBar_; }
    engine::Label* getTitle() const { return title_; }
    engine::Label* getLoadingLabel() const { return loading_.getLabel(); }
    engine::Label* getLoadingDot(int index) const { return loading_.getDot(index); }
    engine::ScrollView* getRankingView() const { return rankingView_; }
    engine::ScrollView* getSpectatorView() const { return spectatorView_; }
    engine::ControlSwitch* getMuteSwitch() const { return muteSwitch_; }
    double getRemainingTime() const { return remainingTime_; }

protected:
    LiveInfoLayer() = default;
    friend class BaseLayer;

private:
    PanelCommands* controller() const;
    float hitWidth() const;
    double roomRemainingTime() const;
    void fillRanking(int count);
    void fillSpectators(int count);
    /// Centre of the name of the spectator shown at `index`, in the spectator content.
    engine::Vec2 spectatorNameAt(int index) const;
    /// Adds the round head cell of the spectator shown at `index`, holding `picture`.
    void addHeadCell(int index, engine::Node* picture);

    engine::LayerColor* hitArea_ = nullptr;
    engine::LayerColor* headerBar_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Scale9Sprite* background_ = nullptr;
    LoadingText loading_;
    std::unique_ptr<CPMessage> reply_;
    double remainingTime_ = 0;
    engine::ScrollView* rankingView_ = nullptr;
    engine::ScrollView* spectatorView_ = nullptr;
    engine::ControlSwitch* muteSwitch_ = nullptr;
};
