#pragma once

#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/PacketCodec.h"
#include "net/UserId.h"
#include "server/Connection.h"
#include "server/TableEngine.h"

namespace srv {

/// The network side of the server: accepts loopback connections, binds each to the user of
/// its first room entry, turns packets into requests for the tables and the tables' messages
/// into packets with per-connection sequence numbers. Single-threaded: everything runs on the
/// io_context it is given.
class TableServer {
public:
    struct Options {
        std::string address = "127.0.0.1";
        uint16_t port = 0;              ///< 0: any free port
        uint32_t sequenceGapAfter = 0;  ///< skip one sequence number after this many packets; 0 never
        const CipherSettings* cipher = nullptr;  ///< null: the process's settings
        double tickSeconds = 0.1;                ///< how often the tables' clocks move
        size_t maxConnections = 256;             ///< connections open at a time, at most
        size_t maxPerAddress = 64;               ///< connections from one address, at most
        size_t maxAudience = 64;                 ///< connections in one room without a seat, at most
        double entrySeconds = 10;  ///< a connection that has not entered a room by then is closed
    };
    /// Seconds on the tables' clock.
    using Clock = std::function<double()>;

    /// Tables from their settings; clock defaults to a steady clock starting at 0.
    TableServer(asio::io_context& io, const std::vector<TableSettings>& tables, Options options,
                Clock clock = {});

    /// Opens the listening socket and starts accepting and ticking; false with a reason on failure.
    bool listen(std::string& error);
    /// The port listened on.
    uint16_t port() const { return port_; }
    /// Stops accepting, closes every connection and stops the ticks.
    void stop();

    /// The table of a room, or null.
    TableEngine* table(uint32_t roomId);
    /// Makes the next packet to a user skip one sequence number (every table it is bound in).
    void skipSequence(UserId userId);

    /// A whole packet from a connection.
    void onPacket(Connection& c, const uint8_t* data, size_t size);
    /// A connection's stream cannot be cut into packets any more.
    void onStreamLost(Connection& c);
    /// A connection closed.
    void onClosed(Connection& c);

private:
    void accept();
    void scheduleTick();
    void tick();
    void flush();
    void dropPacket(Connection& c, const char* why);
    void refuseEntry(Connection& c, UserId userId, uint32_t roomId, const char* why);
    void sendPlain(Connection& c, const uint8_t* plain, unsigned length);
    void closeUnentered(double now);
    /// True when `c` holds a seat (reserved or taken) at its table.
    bool holdsSeat(const Connection& c);
    /// Closes the connection open longest among those `among` picks that hold no seat, to make
    /// room for a newcomer; false when there is none.
    bool makeRoom(const std::function<bool(const Connection&)>& among, const char* why);

    Options options_;
    Clock clock_;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer timer_;
    uint16_t port_ = 0;
    bool stopped_ = false;
    std::map<uint32_t, std::unique_ptr<TableEngine>> tables_;
    std::map<uint64_t, std::shared_ptr<Connection>> connections_;
    std::map<std::pair<uint32_t, UserId>, uint64_t> bound_;  // (room, user) to connection id
    PacketCodec codec_;
    uint64_t nextId_ = 1;
    bool cipherMissingLogged_ = false;
};

}  // namespace srv
