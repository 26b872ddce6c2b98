#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/CipherSettings.h"
#include "server/TableServer.h"
#include "server/TableSettings.h"

/// The reference server for one table on a loopback port, with the development cipher settings.
/// On the stepped clock it runs in the caller's thread and its clock moves only by `advance`, so
/// that between two `serve` calls both sides are at rest; on the real clock whoever runs `io`
/// runs it. The includer defines PT_SOURCE_DIR.
class LoopbackServer {
public:
    /// A table of `bots` robot players that starts by itself, with `thinkTime` seconds a turn and
    /// the deck shuffled from `seed`.
    static srv::TableSettings botTable(uint32_t roomId, uint32_t bots, uint32_t thinkTime, uint32_t seed) {
        srv::TableSettings table;
        table.roomId = roomId;
        table.bots = bots;
        table.botSeconds = 0;
        table.thinkTime = thinkTime;
        table.autoStart = true;
        table.seed = seed;
        return table;
    }

    explicit LoopbackServer(bool steppedClock = true) : stepped_(steppedClock) {}

    /// Loads the development cipher settings, once; false with `error` when they do not load.
    bool loadCipher(std::string& error) {
        if (!cipherLoaded_) cipherLoaded_ = cipher.loadFile(PT_SOURCE_DIR "/res/cipher.plist", error);
        return cipherLoaded_;
    }

    /// Loads the cipher settings and listens for `table` with `options`, whose cipher is set
    /// here; port 0 picks a free one. False with `error` when either fails.
    bool start(const srv::TableSettings& table, srv::TableServer::Options options, std::string& error) {
        if (!loadCipher(error)) return false;
        options.cipher = &cipher;
        srv::TableServer::Clock clock;
        if (stepped_)
            clock = [this] {
                ++clockReads_;
                return time_;
            };
        server_ =
            std::make_unique<srv::TableServer>(io, std::vector<srv::TableSettings>{table}, options, clock);
        return server_->listen(error);
    }

    /// Stops listening, closes every connection and lets the closing run out.
    void stop() {
        if (!server_) return;
        server_->stop();
        io.restart();
        io.poll();
        server_.reset();
    }

    /// Moves the stepped clock by `seconds`; the server sees it at its next tick.
    void advance(double seconds) { time_ += seconds; }

    /// Runs the server until it has ticked once on the stepped clock (it reads its clock on each
    /// tick), then what that tick sent.
    void serve() {
        if (!server_) return;
        const uint64_t reads = clockReads_;
        io.restart();
        io.poll();
        while (clockReads_ == reads && !io.stopped()) io.run_one_for(std::chrono::milliseconds(20));
        io.restart();
        io.poll();
    }

    /// Seconds on the stepped clock.
    double now() const { return time_; }
    /// The server, or null when it is stopped.
    srv::TableServer* server() const { return server_.get(); }
    srv::TableServer* operator->() const { return server_.get(); }

    CipherSettings cipher;
    asio::io_context io;

private:
    bool stepped_;
    bool cipherLoaded_ = false;
    double time_ = 0;
    uint64_t clockReads_ = 0;
    std::unique_ptr<srv::TableServer> server_;
};
