/*
 * Runs the asynchronous read and write loops of one client socket. Bytes read go through the
 * framer, complete packets go to the server, and then the next read starts. In the other direction
 * send() queues packets and writeNext() writes them one at a time, so the bytes of two packets
 * never mix. Setting closed_ in close() ends both loops.
 */
#include "server/Connection.h"

#include "server/ServerLog.h"
#include "server/TableServer.h"

namespace srv {

Connection::Connection(asio::ip::tcp::socket socket, TableServer& server, uint64_t id, double openedAt)
    : socket_(std::move(socket)), server_(server), id_(id), openedAt_(openedAt) {
    asio::error_code ec;
    const asio::ip::tcp::endpoint peer = socket_.remote_endpoint(ec);
    if (!ec) address_ = peer.address().to_string();
}

void Connection::start() {
    // The table's messages are small and often several at once: without no-delay each one after
    // the first would wait for the client's acknowledgement of the one before.
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    readMore();
}

void Connection::readMore() {
    // The handler holds self, so the connection stays alive until the read completes even if
    // nobody else keeps it.
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(chunk_), [this, self](const asio::error_code& ec, size_t n) {
        if (closed_) return;
        if (ec) {
            close();
            return;
        }
        framer_.append(chunk_.data(), n);
        consume();
        if (!closed_) readMore();
    });
}

void Connection::consume() {
    // onPacket() may close the connection, so closed_ is tested again before each packet.
    while (!closed_) {
        const std::span<const uint8_t> packet = framer_.next();
        if (packet.empty()) break;
        server_.onPacket(*this, packet.data(), packet.size());
    }
    // A length word that cannot be a request's means the stream is lost.
    if (!closed_ && framer_.lost()) {
        server_.onStreamLost(*this);
        close();
    }
}

void Connection::send(std::vector<uint8_t> packet) {
    if (closed_) return;
    // A packet being written still counts here, since its size is subtracted only after the write
    // completes.
    queuedBytes_ += packet.size();
    if (queuedBytes_ > kMaxQueuedBytes) {
        ServerLog::info("connection %llu (user %u): closed with too many bytes unread",
                        static_cast<unsigned long long>(id_), userId_);
        close();
        return;
    }
    queue_.push_back(std::move(packet));
    if (!writing_) writeNext();
}

void Connection::writeNext() {
    if (queue_.empty() || closed_) {
        writing_ = false;
        return;
    }
    writing_ = true;
    auto self = shared_from_this();
    // The buffer points into the front packet, which must stay in queue_ until the handler runs;
    // push_back on a deque does not move it.
    asio::async_write(socket_, asio::buffer(queue_.front()),
                      [this, self](const asio::error_code& ec, size_t) {
                          if (closed_) return;
                          if (ec) {
                              close();
                              return;
                          }
                          queuedBytes_ -= queue_.front().size();
                          queue_.pop_front();
                          writeNext();
                      });
}

void Connection::close() {
    if (closed_) return;
    // Set before the server is told, so a further close() from onClosed() or from a pending
    // handler does nothing.
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    server_.onClosed(*this);
}

}  // namespace srv
