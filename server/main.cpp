// pokertable-server: the reference table server with bots, on loopback.
#include <asio.hpp>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/CipherSettings.h"
#include "server/SettingsFile.h"
#include "server/TableServer.h"

namespace {

const char* kUsage =
    "usage: pokertable-server [options]\n"
    "  --config FILE        tables to run (see docs/host-server.md); default: one table, room 1,\n"
    "                       five bots, started at once\n"
    "  --port N             port on 127.0.0.1 to listen on; 0 (default) picks a free one\n"
    "  --cipher FILE        cipher settings; default: $POKERTABLE_CIPHER_SETTINGS or res/cipher.plist\n"
    "  --sequence-gap N     skip one sequence number after the Nth packet of every connection\n"
    "  --seconds N          stop after N seconds; default: run until killed\n"
    "  --help               this text\n";

// The whole text must be one decimal number that fits uint32_t. Empty text, "-1", "12x" and
// 4294967296 all return false, the third because p stops at the x before end. After a false return
// the value in out must not be used, since "12x" still stores 12.
bool number(const char* text, uint32_t& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the tables, cipher settings or listening socket
// cannot be set up, and 0 for --help or after the event loop ends.
int main(int argc, char** argv) {
    std::string configPath, cipherPath;
    uint32_t port = 0, gap = 0, seconds = 0;
    // Every option but --help takes one value.
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        // Null when the option is the last argument, so the checks below test value before
        // number() reads it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needs = [&](bool ok) {
            if (!ok)
                std::fprintf(stderr, "pokertable-server: bad or missing value for %s\n%s", arg.c_str(),
                             kUsage);
            return ok;
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--config") {
            if (!needs(value != nullptr)) return 2;
            configPath = value;
        } else if (arg == "--cipher") {
            if (!needs(value != nullptr)) return 2;
            cipherPath = value;
        } else if (arg == "--port") {
            // The upper bound keeps the later cast to uint16_t exact; 65536 would otherwise wrap
            // to 0 and pick a free port.
            if (!needs(value && number(value, port) && port <= 65535)) return 2;
        } else if (arg == "--sequence-gap") {
            if (!needs(value && number(value, gap))) return 2;
        } else if (arg == "--seconds") {
            if (!needs(value && number(value, seconds))) return 2;
        } else {
            std::fprintf(stderr, "pokertable-server: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }

    std::vector<srv::TableSettings> tables;
    std::string error;
    if (configPath.empty()) {
        srv::TableSettings t;
        t.bots = 5;
        t.autoStart = true;
        tables.push_back(t);
    } else if (!srv::SettingsFile::load(configPath, tables, error)) {
        std::fprintf(stderr, "pokertable-server: %s: %s\n", configPath.c_str(), error.c_str());
        return 1;
    }

    // Declared before the server because the options carry only a pointer to it; locals are
    // destroyed in reverse order, so the settings outlive the server.
    CipherSettings cipher;
    srv::TableServer::Options options;
    options.port = static_cast<uint16_t>(port);
    options.sequenceGapAfter = gap;
    const std::string path = cipherPath.empty() ? CipherSettings::defaultPath() : cipherPath;
    if (!cipher.loadFile(path, error)) {
        std::fprintf(stderr, "pokertable-server: cipher settings %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    options.cipher = &cipher;

    asio::io_context io;
    srv::TableServer server(io, tables, options);
    if (!server.listen(error)) {
        std::fprintf(stderr, "pokertable-server: %s\n", error.c_str());
        return 1;
    }
    // Asks the server for its port, as the requested one may be 0. The flush sends the line out at
    // once even when stdout is a pipe, where a program waiting for the port would otherwise see
    // nothing while the loop runs.
    std::printf("pokertable-server listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);

    asio::signal_set signals(io, SIGINT, SIGTERM);
    // Stopping the loop as well makes run() return although the deadline may still have a wait
    // pending.
    signals.async_wait([&](const asio::error_code&, int) {
        server.stop();
        io.stop();
    });
    asio::steady_timer deadline(io);
    // Without --seconds no wait is started, so the idle timer gives the loop no work.
    if (seconds > 0) {
        deadline.expires_after(std::chrono::seconds(seconds));
        deadline.async_wait([&](const asio::error_code& ec) {
            // A cancelled wait also calls the handler, with an error set, and must not count as
            // the time being up.
            if (ec) return;
            server.stop();
            io.stop();
        });
    }
    io.run();
    return 0;
}
