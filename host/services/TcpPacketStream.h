#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "net/PacketFramer.h"

/// The game server's TCP connection as the host sees it: connects to HOST:PORT, cuts the byte
/// stream into whole packets by the length word of each packet head, and queues outgoing packets.
/// It never blocks and owns its own io_context; the host calls poll() once per frame on the main
/// thread, so no other thread ever reaches the library.
class TcpPacketStream {
public:
    /// Bytes of a packet head; the little-endian length word at offset 12 counts the bytes after it.
    static constexpr size_t kHeadSize = PacketFramer::kHeadSize;
    static constexpr size_t kLengthOffset = PacketFramer::kLengthOffset;
    /// Largest body accepted; a head announcing more closes the connection instead of allocating.
    static constexpr uint32_t kMaxBody = 1u << 20;
    /// Refused heads logged per stream: the host reconnects, so a bad peer could fill the log.
    static constexpr unsigned kLoggedRefusals = 3;
    /// Most events one poll() hands out. Past as many unread packets the stream stops reading
    /// until poll() takes them, so that a server sending faster than the table reads leaves its
    /// bytes in the socket (and TCP slows it down) instead of in memory.
    static constexpr size_t kMaxEventsPerPoll = 256;

    /// What poll() reports, in the order it happened.
    struct Event {
        enum class Kind { Connected, Disconnected, Packet };
        Kind kind = Kind::Packet;
        std::vector<uint8_t> packet;  ///< one whole packet (head and body) for Kind::Packet
    };

    /// A stream to host:port; nothing happens before connect().
    TcpPacketStream(std::string host, uint16_t port);
    ~TcpPacketStream();
    TcpPacketStream(const TcpPacketStream&) = delete;
    TcpPacketStream& operator=(const TcpPacketStream&) = delete;

    /// Starts connecting unless connected or connecting; success reports Connected, failure
    /// reports Disconnected. After a disconnect this reconnects.
    void connect();
    /// Closes the connection (or the attempt); reports Disconnected when one was open or pending.
    void disconnect();
    /// Queues one packet for writing; false (and nothing sent) while not connected.
    bool send(const uint8_t* data, size_t length);
    /// Runs whatever is ready without blocking and returns what happened since the last call,
    /// oldest first, at most kMaxEventsPerPoll of it; the rest waits for the next call.
    std::vector<Event> poll();
    /// Waits up to `seconds` for the connection to do something (data, a connection result, a
    /// write done); answers whether poll() has events now. Sleeps when there is no connection.
    bool wait(double seconds);
    /// What a wait beside other sources can watch with poll(2) instead of wait(): the socket in
    /// `descriptor` with POLLIN while connected or POLLOUT while connecting, -1 with no
    /// connection. False when the stream is busy without a socket to watch (looking up the
    /// server's address): look again soon.
    bool pollDescriptor(int& descriptor, short& events);
    /// True while the connection is open.
    bool isConnected() const { return state_ == State::Connected; }

private:
    enum class State { Idle, Connecting, Connected };

    void close(bool report);
    void read();
    void readWhenRoom();
    void write();
    void logRefusal();

    std::string host_;
    uint16_t port_;
    asio::io_context io_;
    asio::ip::tcp::resolver resolver_;
    asio::ip::tcp::socket socket_;
    State state_ = State::Idle;
    uint64_t generation_ = 0;  // handlers of an earlier connection see a different value
    unsigned refusals_ = 0;    // heads refused over every connection of this stream
    bool reading_ = false;     // a read is pending on the socket
    std::vector<uint8_t> readBuffer_;
    PacketFramer framer_;  // received bytes not yet cut into packets
    std::deque<std::vector<uint8_t>> writes_;
    std::deque<Event> events_;
};
