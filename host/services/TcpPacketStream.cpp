/*
 * Runs an asio connection whose handlers execute only inside poll() or wait(), on the caller's
 * thread. They turn results into events_, which poll() hands out: resolve, connect, then a chain
 * of reads in which each starts the next while the queue has room. A second chain of writes
 * empties writes_. close() ends both chains at once, and generation_ lets handlers left over from
 * the closed connection recognise themselves and return.
 */
#include "host/services/TcpPacketStream.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <thread>
#include <utility>

namespace {

constexpr size_t kReadChunk = 64 * 1024;

}  // namespace

TcpPacketStream::TcpPacketStream(std::string host, uint16_t port)
    : host_(std::move(host)),
      port_(port),
      resolver_(io_),
      socket_(io_),
      readBuffer_(kReadChunk),
      framer_(kMaxBody) {}

TcpPacketStream::~TcpPacketStream() {
    asio::error_code ignored;
    resolver_.cancel();
    socket_.close(ignored);
}

void TcpPacketStream::connect() {
    if (state_ != State::Idle) return;
    state_ = State::Connecting;
    // close() raises the number as well: an attempt started as generation 1 and then closed finds
    // at least 2 when its cancelled handler runs, and so touches nothing, even if a new attempt is
    // already under way.
    const uint64_t generation = ++generation_;
    resolver_.async_resolve(
        host_, std::to_string(port_),
        [this, generation](const asio::error_code& error, asio::ip::tcp::resolver::results_type results) {
            if (generation != generation_) return;
            if (error) {
                std::fprintf(stderr, "host: cannot resolve %s: %s\n", host_.c_str(), error.message().c_str());
                close(true);
                return;
            }
            asio::async_connect(
                socket_, results,
                [this, generation](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                    if (generation != generation_) return;
                    if (error) {
                        std::fprintf(stderr, "host: cannot connect to %s:%u: %s\n", host_.c_str(), port_,
                                     error.message().c_str());
                        close(true);
                        return;
                    }
                    asio::error_code ignored;
                    // Lets small packets go out at once instead of being held back by TCP to be
                    // joined.
                    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
                    state_ = State::Connected;
                    events_.push_back({Event::Kind::Connected, {}});
                    readWhenRoom();
                });
        });
}

void TcpPacketStream::disconnect() {
    close(true);
}

void TcpPacketStream::close(bool report) {
    if (state_ == State::Idle) return;
    ++generation_;  // every handler still queued belongs to the closed connection now
    resolver_.cancel();
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    state_ = State::Idle;
    reading_ = false;
    framer_.clear();
    writes_.clear();
    if (report) events_.push_back({Event::Kind::Disconnected, {}});
}

bool TcpPacketStream::send(const uint8_t* data, size_t length) {
    if (state_ != State::Connected || data == nullptr || length == 0) return false;
    writes_.emplace_back(data, data + length);
    // The front packet stays in writes_ until it is written, so a size of 1 means no write is
    // under way and one must be started; with more, the running write's handler takes the next.
    if (writes_.size() == 1) write();
    return true;
}

void TcpPacketStream::write() {
    const uint64_t generation = generation_;
    // asio keeps only a view of the front packet; a deque leaves it in place while send() appends
    // others.
    asio::async_write(socket_, asio::buffer(writes_.front()),
                      [this, generation](const asio::error_code& error, size_t) {
                          if (generation != generation_) return;
                          if (error) {
                              close(true);
                              return;
                          }
                          writes_.pop_front();
                          if (!writes_.empty()) write();
                      });
}

void TcpPacketStream::readWhenRoom() {
    // The limit is checked between reads, so one read may pass it: 255 queued and 10 arriving give
    // 265 and reading pauses; poll() then takes 256, leaves 9 and starts it again.
    if (state_ == State::Connected && !reading_ && events_.size() < kMaxEventsPerPoll) read();
}

void TcpPacketStream::read() {
    const uint64_t generation = generation_;
    reading_ = true;
    socket_.async_read_some(
        asio::buffer(readBuffer_), [this, generation](const asio::error_code& error, size_t count) {
            if (generation != generation_) return;
            reading_ = false;
            if (error) {
                close(true);
                return;
            }
            framer_.append(readBuffer_.data(), count);
            for (std::span<const uint8_t> packet = framer_.next(); !packet.empty(); packet = framer_.next())
                events_.push_back({Event::Kind::Packet, std::vector<uint8_t>(packet.begin(), packet.end())});
            // Packets cut before the refused head are queued already, so they are reported ahead
            // of Disconnected.
            if (framer_.lost()) {
                logRefusal();
                close(true);
                return;
            }
            readWhenRoom();
        });
}

void TcpPacketStream::logRefusal() {
    // Refusals 1 to 3 are logged, the third with the closing note; from the fourth on nothing is.
    if (++refusals_ > kLoggedRefusals) return;
    std::fprintf(stderr, "host: a packet head announces more than %u bytes; closing%s\n", kMaxBody,
                 refusals_ == kLoggedRefusals ? " (later ones are not logged)" : "");
}

bool TcpPacketStream::wait(double seconds) {
    if (!events_.empty()) return true;
    const auto timeout =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
    // A context that has run out of work counts as stopped and runs nothing more until restarted.
    io_.restart();
    if (timeout.count() <= 0) {
        // A wait with no time left still looks at what is ready: run_one_for returns before it
        // asks the socket when its deadline has already passed.
        io_.poll();
        return !events_.empty();
    }
    // Without a connection there is nothing to wake for: the context returns at once.
    if (io_.run_one_for(timeout) == 0 && io_.stopped()) std::this_thread::sleep_for(timeout);
    return !events_.empty();
}

bool TcpPacketStream::pollDescriptor(int& descriptor, short& events) {
    descriptor = -1;
    events = 0;
    if (state_ == State::Idle) return true;
    if (!socket_.is_open()) return false;
    descriptor = socket_.native_handle();
    // A connecting socket turns writable once it is connected, so POLLOUT wakes the waiter for
    // that.
    events = state_ == State::Connected ? POLLIN : POLLOUT;
    return true;
}

std::vector<TcpPacketStream::Event> TcpPacketStream::poll() {
    io_.restart();
    io_.poll();
    const size_t count = std::min(events_.size(), kMaxEventsPerPoll);
    std::vector<Event> taken(std::make_move_iterator(events_.begin()),
                             std::make_move_iterator(events_.begin() + static_cast<std::ptrdiff_t>(count)));
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count));
    // The read handler starts no new read when the queue is full, so taking events has to, or a
    // paused stream would stay silent.
    readWhenRoom();
    return taken;
}
