#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "net/UserId.h"
#include "view/TableEvents.h"

class TableScreen;
struct PDATA_ACTION;

namespace engine {
class Node;
}  // namespace engine

/// What happens at the table, as sentences for a screen reader: one short sentence for each
/// event a player at the screen would notice (an action with its amount, the cards dealt to the
/// board, the local player's turn with what it costs and the time it has, the last seconds of
/// that countdown, the hand's winners, a notice or a dialog opening), handed to the host's
/// `announceForAccessibility`. It hears the controller's events after the model has taken them,
/// and once started, for a host that listens, looks a few times a second at the countdown and for
/// new notices; a table where nothing happens says nothing.
class TableAnnouncer : public TableEvents {
public:
    /// Seconds left on the local player's countdown when the announcer says so.
    static constexpr uint32_t kWarningSeconds = 5;

    /// An announcer for `controller` (not owned), not yet watching.
    explicit TableAnnouncer(TableScreen* controller);
    /// Stops watching.
    ~TableAnnouncer() override;

    /// Starts watching the countdown and the notices when the host listens for a screen reader.
    void start();
    /// One look at the countdown and the notices.
    void watch();

    /// The room's snapshot: nothing is said, the round's bets so far are kept.
    void onEnterRoom(CPMessage* message) override;
    /// A hand starts: the local player's cards, and its turn when it speaks first.
    void onGameStart(CPMessage* message) override;
    /// The board's new cards, and the local player's turn when it comes.
    void onFlop(CPMessage* message) override;
    void onTurn(CPMessage* message) override;
    void onRiver(CPMessage* message) override;
    /// Who did what for how much, and the local player's turn when it comes.
    void onCheck(CPMessage* message) override;
    void onCall(CPMessage* message) override;
    void onRaise(CPMessage* message) override;
    void onFold(CPMessage* message) override;
    /// The winners with what they won and, when shown, their hand.
    void onGameEnd(CPMessage* message) override;

private:
    void say(const std::string& sentence);
    /// `sentence` followed by the local player's turn on `action` when it is the local one's.
    std::string withTurn(const std::string& sentence, const PDATA_ACTION& action) const;
    void onStreet(CPMessage* message, const char* key, const char* fallback, int count);
    void onBet(CPMessage* message);
    /// The name a sentence gives `userId`: "You" for the local player.
    std::string nameOf(UserId userId) const;

    TableScreen* controller_;
    std::map<UserId, uint32_t> roundBets_;  // what each player has put in this betting round
    bool started_ = false;
    bool warned_ = false;                   // the countdown's last seconds were said
    const engine::Node* notice_ = nullptr;  // the notice or dialog said last, while it is open
};
