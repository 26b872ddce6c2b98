#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "net/CPMessage.h"
#include "server/TableEngine.h"

// Drives one table engine as several clients would, without sockets: requests go in as
// records, the outbox comes back decoded per user, and the clock moves only when told.
class EngineHarness {
public:
    static srv::TableSettings quietTable() {
        srv::TableSettings s;
        s.roomId = 5;
        s.smallBlind = 5;
        s.bigBlind = 10;
        s.minBuyIn = 100;
        s.maxBuyIn = 2000;
        s.thinkTime = 15;
        s.autoStart = true;
        s.ownerId = 1;
        s.wealth = 10000;
        return s;
    }

    explicit EngineHarness(const srv::TableSettings& s = quietTable()) : settings(s), engine(s, 0) {}

    // Enters, reserves a seat and buys in.
    void seat(uint32_t user, uint8_t seatNo, uint32_t buyIn) {
        enter(user);
        request(user, PCMD_OCCUPY, [&](CPMessage& m) { m.seatReq = {user, settings.roomId, seatNo, {}}; });
        request(user, PCMD_SIT_DOWN, [&](CPMessage& m) {
            m.sitReq = {user, settings.roomId, buyIn, seatNo, {}};
        });
    }

    void enter(uint32_t user) {
        request(user, PCMD_ENTER_ROOM, [&](CPMessage& m) {
            m.enterReq.userId = user;
            m.enterReq.roomId = settings.roomId;
        });
    }

    template <typename Fill>
    bool request(uint32_t user, uint32_t type, Fill fill) {
        CPMessage m;
        m.cmdHeader.type = type;
        fill(m);
        bool ok = engine.handleRequest(user, type, m);
        collect();
        return ok;
    }

    // A betting request from the user at its own seat.
    bool act(uint32_t user, uint32_t type, uint32_t amount = 0) {
        uint8_t seatNo = engine.seatOf(user);
        return request(user, type, [&](CPMessage& m) {
            m.actionReq = {user, settings.roomId, amount, seatNo, {}};
        });
    }

    void advance(double seconds) {
        now += seconds;
        engine.advanceTo(now);
        collect();
    }

    // Moves the clock in small steps until the condition holds or the time is used up.
    template <typename Cond>
    bool advanceUntil(Cond cond, double limit = 600) {
        for (double t = 0; t < limit; t += 0.5) {
            if (cond()) return true;
            advance(0.5);
        }
        return cond();
    }

    // Messages a user received since the last clear, decoded the way a client decodes them.
    std::vector<CPMessage> received(uint32_t user, uint32_t type = 0) const {
        std::vector<CPMessage> out;
        for (const auto& o : log) {
            if (o.userId != user || (type != 0 && o.type != type)) continue;
            std::vector<uint8_t> unpacked(32 + o.plain.size());
            std::memcpy(unpacked.data() + 32, o.plain.data(), o.plain.size());
            CPMessage m;
            m.readUnpacked(CPMessage::Direction::FromServer, unpacked.data(),
                           static_cast<unsigned>(unpacked.size()));
            out.push_back(m);
        }
        return out;
    }

    void clearLog() { log.clear(); }

    srv::TableSettings settings;
    srv::TableEngine engine;
    double now = 0;
    std::vector<srv::Outgoing> log;

private:
    void collect() {
        for (auto& o : engine.takeOutbox()) log.push_back(std::move(o));
    }
};
