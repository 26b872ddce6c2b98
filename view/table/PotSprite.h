#pragma once

#include <cstdint>
#include <vector>

#include "engine/Node.h"

class CPMessage;
class TableLayerCommands;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The pot above the community cards: a line with the running pot total ("Pot:1200") and, from
/// the flop on, a framed number with the chips collected in the middle at the start of the
/// betting round. The frame is removed when the chips fly to the winners, but never while a hand
/// runs.
class PotSprite : public engine::Node {
public:
    /// An empty pot view anchored at its centre, autoreleased; the table layer sets its size, then
    /// constructUI.
    static PotSprite* create();
    /// Releases the frames.
    ~PotSprite() override;

    /// Creates the pot line ("Pot:0").
    void constructUI();
    /// Gives the room and the desk; null for none.
    void setController(TableLayerCommands* controller) { controller_ = controller; }
    /// Shows `pot` as the running total; `blind` is not shown.
    void setPotBlind(unsigned long pot, unsigned long blind);
    /// Removes the collected-chips frames, unless a hand is being played.
    void clear();

    // Server events; betting actions change nothing here (the table layer updates the total).
    /// Restores the line and the frame from a room snapshot, dropping any earlier frame.
    void onEnterRoom(CPMessage* message);
    /// A hand starts: shows the line; the previous hand's frame stays for reuse.
    void onGameStart(CPMessage* message);
    /// A betting round starts: the frame shows the collected chips.
    void onFlop(CPMessage* message);
    void onTurn(CPMessage* message);
    void onRiver(CPMessage* message);
    /// The hand ended: the frames go after the board's reveal time plus 0.5 s.
    void onGameEnd(CPMessage* message);
    /// A player left: the frames go when only one player remains.
    void onStandUp(CPMessage* message);
    void onQuit(CPMessage* message);
    /// The table ended: the frames go.
    void onTableEnd(CPMessage* message);
    /// The chips leave for the winners: the line reads "Pot:0" and hides, the frames go.
    void startPotChipDistributeAnimation();

    /// 1 while a hand is played, 2 after it ended, 0 before the first.
    int getPhase() const { return phase_; }
    /// The running-total line, or null before constructUI.
    engine::Label* getPotLabel() const { return potLabel_; }
    /// The collected-chips frames (at most one), in order.
    const std::vector<engine::Sprite*>& getPotFrames() const { return potFrames_; }

protected:
    PotSprite() = default;

private:
    // Shows `total` in the first frame, creating it with its number `numberOffsetX` right of the
    // frame's centre when there is none.
    void showCollected(uint32_t total, float numberOffsetX);
    // Removes the collected-chips frames whatever the phase.
    void removeFrames();
    // Clears when exactly one player is left at the desk.
    void clearWhenAlone();

    int phase_ = 0;
    engine::Label* potLabel_ = nullptr;
    std::vector<engine::Sprite*> potFrames_;  // retained
    TableLayerCommands* controller_ = nullptr;
};
