#include "controller/ServerWatch.h"

#include <algorithm>

#include "net/CPMessage.h"
#include "view/Countdown.h"

void ServerWatch::watchTurn(const PDATA_ACTION& action, double now) {
    const double countdownEnd =
        action.nextUserId != 0 ? now + countdownSeconds(action.thinkTime) + GRACE_SECONDS : now;
    mode_ = Mode::HAND;
    dueAt_ = countdownEnd + SILENCE_SECONDS;
}

void ServerWatch::onMessage(const CPMessage& message, double now) {
    const uint32_t type = message.cmdHeader.type;
    if (type == PCMD_ENTER_ROOM) {
        // The snapshot answers; it shows whether a hand runs and whose turn it is.
        const PDATA_ROOM& room = message.room;
        const bool running =
            room.tableState == 1 && room.gameState == 1 && message.hand.action.nextUserId != 0;
        mode_ = Mode::IDLE;
        if (running) watchTurn(message.hand.action, now);
        return;
    }
    // Until the snapshot comes, whatever else arrives leaves the table behind its overlay.
    if (mode_ == Mode::ANSWER) return;
    switch (type) {
        case PCMD_GAME_START:
            watchTurn(message.deal.action, now);
            break;
        case PCMD_FLOP:
        case PCMD_TURN:
        case PCMD_RIVER:
            watchTurn(message.board.action, now);
            break;
        case PCMD_CHECK:
        case PCMD_CALL:
        case PCMD_RAISE:
        case PCMD_FOLD:
            watchTurn(message.action, now);
            break;
        case PCMD_GAME_END:
        case PCMD_TABLE_END:
            mode_ = Mode::IDLE;
            break;
        default:
            if (mode_ != Mode::HAND) break;
            // Bought think time moves the countdown's end; any word from the server shows it is alive.
            if (type == PCMD_DELAY && message.delay.result == 0)
                dueAt_ += countdownSeconds(message.delay.seconds);
            dueAt_ = std::max(dueAt_, now + SILENCE_SECONDS);
            break;
    }
}

void ServerWatch::onEnterRoomSent(double now) {
    mode_ = Mode::ANSWER;
    dueAt_ = now + ANSWER_SECONDS;
}

void ServerWatch::onDisconnect() {
    mode_ = Mode::IDLE;
}

ServerWatch::Step ServerWatch::poll(double now) {
    if (mode_ == Mode::IDLE || now < dueAt_) return Step::NONE;
    const Step step = mode_ == Mode::HAND ? Step::RESYNCHRONISE : Step::RECONNECT;
    onEnterRoomSent(now);
    return step;
}
