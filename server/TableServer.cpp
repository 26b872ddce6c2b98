/*
 * Accepts TCP connections, binds each to one user in one room, and carries packets between them
 * and the table engines. An incoming packet is decoded, checked and handed to its room's table;
 * the table queues its answers, and flush encodes them and sends each to the connection bound to
 * that room and user. A repeating timer moves the tables' clocks, so timeouts fall due even when
 * nobody sends. connections_ owns the open connections by id, while bound_ maps room and user to
 * such an id. Nothing here takes a lock, so the handlers must not run concurrently.
 */
#include "server/TableServer.h"

#include <algorithm>
#include <chrono>

#include "server/ServerLog.h"

namespace srv {

TableServer::TableServer(asio::io_context& io, const std::vector<TableSettings>& tables, Options options,
                         Clock clock)
    : options_(std::move(options)),
      clock_(std::move(clock)),
      acceptor_(io),
      timer_(io),
      codec_(options_.cipher) {
    // Without a clock from the caller, time is counted in seconds from construction on a steady
    // clock, so changes to the system time cannot move deadlines.
    if (!clock_) {
        auto start = std::chrono::steady_clock::now();
        clock_ = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    // Keyed by room id: of two settings with the same id, the later one's table replaces the
    // earlier.
    for (const TableSettings& t : tables) tables_[t.roomId] = std::make_unique<TableEngine>(t, clock_());
}

bool TableServer::listen(std::string& error) {
    asio::error_code ec;
    asio::ip::address address = asio::ip::make_address(options_.address, ec);
    if (ec) {
        error = "bad address " + options_.address;
        return false;
    }
    asio::ip::tcp::endpoint endpoint(address, options_.port);
    acceptor_.open(endpoint.protocol(), ec);
    // Each step runs only while ec is clear, so the message below reports the first step that
    // failed.
    if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + options_.address + ":" + std::to_string(options_.port) + ": " +
                ec.message();
        return false;
    }
    // Read back from the socket, because with port 0 the system picks the port.
    port_ = acceptor_.local_endpoint().port();
    accept();
    scheduleTick();
    return true;
}

void TableServer::stop() {
    stopped_ = true;
    asio::error_code ignored;
    acceptor_.close(ignored);
    timer_.cancel();
    // onClosed erases from connections_, so the loop walks a copy, which also keeps each
    // connection alive while it closes.
    auto open = connections_;
    for (auto& [id, c] : open) c->close();
}

TableEngine* TableServer::table(uint32_t roomId) {
    auto it = tables_.find(roomId);
    return it == tables_.end() ? nullptr : it->second.get();
}

void TableServer::skipSequence(UserId userId) {
    // A user may be bound in several rooms; every such connection skips. at() throws on an unknown
    // id, so a bound_ entry must not outlive its connection.
    for (auto& [key, id] : bound_) {
        if (key.second == userId) connections_.at(id)->skipSequence();
    }
}

void TableServer::accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (stopped_) return;
        // A failed accept must ask for the next one too, or the server would stop taking
        // connections.
        if (ec) return accept();
        auto c = std::make_shared<Connection>(std::move(socket), *this, nextId_++, clock_());
        const auto fromAddress = [&c](const Connection& other) { return other.address() == c->address(); };
        // The newcomer is not in connections_ yet and so not counted: with a limit of 3, it enters
        // freely while 2 are open from its address, and needs a place made when 3 are.
        const size_t fromThere =
            static_cast<size_t>(std::count_if(connections_.begin(), connections_.end(),
                                              [&](const auto& open) { return fromAddress(*open.second); }));
        // Places go to newcomers before idle holders: connections that hold no seat give way,
        // longest open first, so that connections cycling in cannot lock a real player out.
        const char* full = nullptr;
        // makeRoom runs only when a limit is reached, and has already closed a connection when it
        // returns true. The total is tested even after a place was freed for the address.
        if (fromThere >= options_.maxPerAddress && !makeRoom(fromAddress, "its address holds too many"))
            full = "its address";
        else if (connections_.size() >= options_.maxConnections &&
                 !makeRoom([](const Connection&) { return true; }, "the server holds too many"))
            full = "the server";
        if (full) {
            ServerLog::info("refused a connection: %s holds as many as it may, every one holding a seat",
                            full);
            c->close();
        } else {
            connections_[c->id()] = c;
            c->start();
        }
        accept();
    });
}

void TableServer::scheduleTick() {
    // The wait is set anew after each tick, so the period is tickSeconds plus the time the tick
    // took.
    timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options_.tickSeconds)));
    timer_.async_wait([this](const asio::error_code& ec) {
        if (ec || stopped_) return;
        tick();
        scheduleTick();
    });
}

void TableServer::tick() {
    const double now = clock_();
    for (auto& [room, t] : tables_) t->advanceTo(now);
    flush();
    closeUnentered(now);
}

void TableServer::closeUnentered(double now) {
    // A client enters its room as soon as it is connected; one that does not only holds a place.
    std::vector<std::shared_ptr<Connection>> late;
    // Collected first and closed afterwards, because onClosed erases from the map being walked
    // here.
    for (auto& [id, c] : connections_) {
        if (c->userId() == 0 && now - c->openedAt() >= options_.entrySeconds) late.push_back(c);
    }
    for (auto& c : late) {
        ServerLog::info("connection %llu: closed, no room entered within %g s",
                        static_cast<unsigned long long>(c->id()), options_.entrySeconds);
        c->close();
    }
}

// A connection that has not entered a room has user id 0 and never counts as seated. The table is
// asked each time, so standing up takes away the protection at once.
bool TableServer::holdsSeat(const Connection& c) {
    TableEngine* t = c.userId() == 0 ? nullptr : table(c.roomId());
    return t && t->seatOf(c.userId()) != TableEngine::kNoSeat;
}

bool TableServer::makeRoom(const std::function<bool(const Connection&)>& among, const char* why) {
    // Connection ids grow with each accept: the first one picked is the one open longest.
    for (auto& [id, c] : connections_) {
        if (!among(*c) || holdsSeat(*c)) continue;
        // c refers to the map's own pointer, which onClosed erases; keep holds the connection
        // until close() is done. Returning right after also avoids stepping an iterator that may
        // be gone.
        std::shared_ptr<Connection> keep = c;
        ServerLog::info("connection %llu (user %u): closed to make room for a newcomer, %s",
                        static_cast<unsigned long long>(id), keep->userId(), why);
        keep->close();
        return true;
    }
    return false;
}

void TableServer::dropPacket(Connection& c, const char* why) {
    ServerLog::info("connection %llu (user %u): dropped a packet: %s",
                    static_cast<unsigned long long>(c.id()), c.userId(), why);
    if (c.countBad()) {
        ServerLog::info("connection %llu: closed after too many bad packets",
                        static_cast<unsigned long long>(c.id()));
        c.close();
    }
}

// Counts as a bad packet like any other drop, so repeated refused entries use up the connection's
// allowance.
void TableServer::refuseEntry(Connection& c, UserId userId, uint32_t roomId, const char* why) {
    dropPacket(c, why);
    // The client waits for its snapshot behind a loading overlay: a leave of its own user tells
    // it that it is not in the room, and it closes the table instead of waiting for ever.
    CPMessage m;
    m.cmdHeader.type = PCMD_QUIT;
    m.leave.userId = userId;
    m.leave.roomId = roomId;
    uint8_t plain[sizeof(PCMD_HEADER) + sizeof(PDATA_LEAVE)];
    sendPlain(c, plain, m.writePlain(CPMessage::Direction::FromServer, plain, sizeof plain));
}

void TableServer::onPacket(Connection& c, const uint8_t* data, size_t size) {
    std::span<const uint8_t> unpacked = codec_.decode(data, size);
    if (unpacked.empty()) return dropPacket(c, codec_.dropReason().c_str());
    CPMessage m;
    m.readUnpacked(CPMessage::Direction::ToServer, unpacked.data(), static_cast<unsigned>(unpacked.size()));
    const uint32_t type = m.cmdHeader.type;
    const unsigned body = m.bodyLength(CPMessage::Direction::ToServer);
    if (body == 0) return dropPacket(c, "not a request type");
    // The length must match exactly, so no field of the request is read from a body that is too
    // short, and trailing bytes are refused as well.
    if (m.packetHead.length != sizeof(PCMD_HEADER) + body) return dropPacket(c, "wrong length for its type");

    if (c.userId() == 0) {
        if (type != PCMD_ENTER_ROOM) return dropPacket(c, "a request before entering a room");
        const UserId user = m.enterReq.userId;
        const uint32_t room = m.enterReq.roomId;
        if (user == 0) return refuseEntry(c, user, room, "user id 0");
        if (table(room) == nullptr) return refuseEntry(c, user, room, "no such room");
        // Asked only once user and room are valid, since it can make the table forget another
        // user.
        if (!table(room)->makeRoomFor(user)) return refuseEntry(c, user, room, "the room is full");
        // A reconnecting user replaces its older connection.
        auto it = bound_.find({room, user});
        if (it != bound_.end()) {
            auto older = connections_.find(it->second);
            // Unbound before closing, so that onClosed finds no binding for the older connection
            // and does not tell the table that the user left.
            bound_.erase(it);
            if (older != connections_.end()) {
                std::shared_ptr<Connection> keep = older->second;
                keep->close();
            }
        }
        // A room's audience is bounded too: every message of the table goes to each of them.
        const auto audience = [&](const Connection& other) {
            return other.roomId() == room && other.userId() != 0 && other.id() != c.id();
        };
        const size_t watching = static_cast<size_t>(std::count_if(
            connections_.begin(), connections_.end(),
            [&](const auto& open) { return audience(*open.second) && !holdsSeat(*open.second); }));
        // Seated users do not count. With maxAudience 50 and 50 watching, the one open longest is
        // closed and the newcomer takes its place.
        if (watching >= options_.maxAudience) makeRoom(audience, "its room holds too many");
        c.bind(user, room);
        bound_[{room, user}] = c.id();
        ServerLog::info("connection %llu: user %u enters room %u", static_cast<unsigned long long>(c.id()),
                        user, room);
    } else if (type == PCMD_ENTER_ROOM &&
               (m.enterReq.userId != c.userId() || m.enterReq.roomId != c.roomId())) {
        ServerLog::info("connection %llu (user %u): refused an entry as user %u in room %u",
                        static_cast<unsigned long long>(c.id()), c.userId(), m.enterReq.userId,
                        m.enterReq.roomId);
        // A repeated entry with the same user and room is not stopped here: it goes on to the
        // table, which answers with a fresh snapshot.
        return dropPacket(c, "enters as another user or room");
    }
    TableEngine* t = table(c.roomId());
    // Runs what is already due before the request is judged, so an action arriving after its
    // deadline but before the next tick meets the timeout first. t is not null, as binding
    // required the table to exist.
    t->advanceTo(clock_());
    t->handleRequest(c.userId(), type, m);
    flush();
}

void TableServer::onStreamLost(Connection& c) {
    ServerLog::info("connection %llu (user %u): length word out of range, closing",
                    static_cast<unsigned long long>(c.id()), c.userId());
}

void TableServer::onClosed(Connection& c) {
    auto it = bound_.find({c.roomId(), c.userId()});
    // The id must match too: after a reconnect the binding belongs to the newer connection, and
    // the older one's end must not remove it.
    if (it != bound_.end() && it->second == c.id()) {
        bound_.erase(it);
        if (TableEngine* t = table(c.roomId())) t->leaveAudience(c.userId());
    }
    connections_.erase(c.id());
}

void TableServer::flush() {
    for (auto& [room, t] : tables_) {
        for (const Outgoing& o : t->takeOutbox()) {
            auto b = bound_.find({room, o.userId});
            // Messages for a user without a connection are discarded, not kept; a returning user
            // gets the full snapshot instead.
            if (b == bound_.end()) continue;
            auto found = connections_.find(b->second);
            if (found == connections_.end()) continue;
            std::shared_ptr<Connection> keep = found->second;
            sendPlain(*keep, o.plain.data(), static_cast<unsigned>(o.plain.size()));
        }
    }
}

void TableServer::sendPlain(Connection& c, const uint8_t* plain, unsigned length) {
    // 0 turns the gap off. With 5, a number is skipped once five packets have been sent, before
    // the sixth takes its own.
    if (options_.sequenceGapAfter != 0 && c.packetsSent() == options_.sequenceGapAfter) c.skipSequence();
    std::span<const uint8_t> packet = codec_.encode(plain, length, c.takeSequence());
    if (packet.empty()) {
        // Logged once only, as every later packet would fail the same way.
        if (!cipherMissingLogged_) ServerLog::info("cannot encode packets: no valid cipher settings");
        cipherMissingLogged_ = true;
        return;
    }
    // Copied because one codec serves all connections and the span does not own its bytes.
    c.send(std::vector<uint8_t>(packet.begin(), packet.end()));
}

}  // namespace srv
