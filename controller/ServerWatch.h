#pragma once

class CPMessage;
struct PDATA_ACTION;

/// Notices a server that has stopped speaking while the connection still stands. The protocol has
/// no heartbeat, so the watch uses what the table knows: while a hand runs, the server must speak
/// by the end of the acting player's countdown (think time and grace), and an enter-room request
/// must be answered with the room's snapshot. Time is given by the caller, in seconds.
class ServerWatch {
public:
    /// What the table is to do when the watch falls due.
    enum class Step { NONE, RESYNCHRONISE, RECONNECT };

    /// The grace after the think time before a turn is given up.
    static constexpr double GRACE_SECONDS = 5;
    /// Silence allowed past the end of the acting player's countdown.
    static constexpr double SILENCE_SECONDS = 10;
    /// Time allowed for the snapshot that answers an enter-room request.
    static constexpr double ANSWER_SECONDS = 10;

    /// A sound packet arrived at `now`, whatever the sequence check makes of it.
    void onMessage(const CPMessage& message, double now);
    /// An enter-room request went out at `now`: its snapshot is due.
    void onEnterRoomSent(double now);
    /// The host reports the connection closed: until it reports a new one, nothing is due.
    void onDisconnect();

    /// When the next step falls due, or a negative number when nothing is watched.
    double dueAt() const { return mode_ == Mode::IDLE ? -1 : dueAt_; }
    /// The step due at `now`, NONE before `dueAt()`. After either step the snapshot is awaited
    /// again, so that silence goes on asking for a reconnection every ANSWER_SECONDS.
    Step poll(double now);

private:
    enum class Mode { IDLE, HAND, ANSWER };

    /// A hand runs and `action` arrived at `now`: the next message is due by the end of the turn
    /// it gives, or at once when it gives nobody the turn (the next cards or the result follow).
    void watchTurn(const PDATA_ACTION& action, double now);

    Mode mode_ = Mode::IDLE;
    double dueAt_ = 0;
};
