#pragma once

#include <array>
#include <asio.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/PacketFramer.h"
#include "net/UserId.h"

namespace srv {

class TableServer;

/// One client's TCP connection: cuts the byte stream into packets by their head's length word,
/// hands each to the server, and writes the packets queued for it in order. Memory is bounded:
/// a length word beyond the largest request closes the connection, and so does a client that
/// lets too many bytes pile up unread.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    /// Largest ciphertext a request may carry; real requests need well under a hundred bytes.
    static constexpr uint32_t kMaxCipherBytes = 1024;
    /// Bytes queued for writing beyond which the client counts as gone.
    static constexpr size_t kMaxQueuedBytes = 4 << 20;

    /// Takes over a socket accepted at clock time openedAt; nothing happens until start().
    Connection(asio::ip::tcp::socket socket, TableServer& server, uint64_t id, double openedAt);

    /// Starts reading.
    void start();
    /// Queues one packet for writing.
    void send(std::vector<uint8_t> packet);
    /// Closes the socket; the server is told once.
    void close();

    /// The server's number for this connection.
    uint64_t id() const { return id_; }
    /// Clock time of the accept.
    double openedAt() const { return openedAt_; }
    /// The peer's address, as text.
    const std::string& address() const { return address_; }
    /// The user this connection speaks for, 0 until its first room entry.
    UserId userId() const { return userId_; }
    /// The room it is bound to, 0 until its first room entry.
    uint32_t roomId() const { return roomId_; }
    /// Binds the connection to a user and room; done once.
    void bind(UserId userId, uint32_t roomId) {
        userId_ = userId;
        roomId_ = roomId;
    }
    /// Counts a malformed or refused packet; true when the connection has sent too many.
    bool countBad() { return ++badPackets_ >= kMaxBadPackets; }
    /// The sequence number for the next packet sent, one more each time.
    uint32_t takeSequence() { return ++sequence_ + skip_; }
    /// Makes the next packet skip one sequence number (for resynchronisation tests).
    void skipSequence() { ++skip_; }
    /// Packets sent so far.
    uint32_t packetsSent() const { return sequence_; }

private:
    static constexpr int kMaxBadPackets = 5;

    void readMore();
    void consume();
    void writeNext();

    asio::ip::tcp::socket socket_;
    TableServer& server_;
    uint64_t id_;
    double openedAt_;
    std::string address_;
    PacketFramer framer_{kMaxCipherBytes, true};
    std::array<uint8_t, 2048> chunk_ = {};
    std::deque<std::vector<uint8_t>> queue_;
    size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool closed_ = false;
    UserId userId_ = 0;
    uint32_t roomId_ = 0;
    int badPackets_ = 0;
    uint32_t sequence_ = 0;
    uint32_t skip_ = 0;
};

}  // namespace srv
