// The JVM host plays a whole session against the reference server, all of it through JNI: a
// scripted player takes a seat, plays hands and leaves, the connection is cut in the middle of a
// hand and comes back, and the table's close ends the JVM. The server runs in this process on
// its own thread, behind a relay the test can cut as a network would drop the connection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <asio.hpp>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/ChildProcess.h"
#include "server/ServerLog.h"
#include "tests/support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kRoom = 7;
constexpr uint32_t kUser = 5001;
constexpr uint32_t kWealth = 100000;  // what the server gives a new user
constexpr uint32_t kBuyIn = 400;      // the smallest buy-in, which the script takes
constexpr uint8_t kNoSeat = 100;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Relays loopback connections to the server; cut() drops every one of them at once.
class Relay {
public:
    Relay(asio::io_context& io, uint16_t target)
        : io_(io), acceptor_(io, {asio::ip::make_address("127.0.0.1"), 0}), target_(target) {
        accept();
    }
    uint16_t port() const { return acceptor_.local_endpoint().port(); }
    int accepted() const { return accepted_; }
    void cut() {
        for (auto& pair : pairs_) pair->close();
        pairs_.clear();
    }

private:
    struct Pair : std::enable_shared_from_this<Pair> {
        explicit Pair(asio::io_context& io) : client(io), server(io) {}
        void pump(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to, std::array<char, 4096>& buffer) {
            auto self = shared_from_this();
            from.async_read_some(
                asio::buffer(buffer), [self, &from, &to, &buffer](std::error_code error, size_t n) {
                    if (error) return self->close();
                    asio::async_write(to, asio::buffer(buffer.data(), n),
                                      [self, &from, &to, &buffer](std::error_code e, size_t) {
                                          if (e) return self->close();
                                          self->pump(from, to, buffer);
                                      });
                });
        }
        void close() {
            std::error_code ignored;
            client.close(ignored);
            server.close(ignored);
        }
        asio::ip::tcp::socket client, server;
        std::array<char, 4096> up{}, down{};
    };

    void accept() {
        auto pair = std::make_shared<Pair>(io_);
        acceptor_.async_accept(pair->client, [this, pair](std::error_code error) {
            if (error) return;
            ++accepted_;
            std::error_code failed;
            pair->server.connect({asio::ip::make_address("127.0.0.1"), target_}, failed);
            if (failed) {
                pair->close();
            } else {
                pairs_.push_back(pair);
                pair->pump(pair->client, pair->server, pair->up);
                pair->pump(pair->server, pair->client, pair->down);
            }
            accept();
        });
    }

    asio::io_context& io_;
    asio::ip::tcp::acceptor acceptor_;
    uint16_t target_;
    int accepted_ = 0;
    std::vector<std::shared_ptr<Pair>> pairs_;
};

// The environment settings the JVM needs beside ours (the sanitizer runtime), "|"-separated.
std::vector<std::string> javaEnvironment() {
    std::vector<std::string> settings = {"SDL_AUDIODRIVER=dummy"};
    std::stringstream list(PT_JVM_ENV);
    for (std::string item; std::getline(list, item, '|');)
        if (!item.empty()) settings.push_back(item);
    return settings;
}

class JvmSession : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pt-jvm-session-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        std::string error;
        ASSERT_TRUE(server.loadCipher(error)) << error;
        srv::ServerLog::setWriter([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            serverLog.push_back(line);
        });
    }

    void TearDown() override {
        io.stop();
        if (ioThread.joinable()) ioThread.join();
        srv::ServerLog::setWriter(nullptr);
        fs::remove_all(root);
    }

    int entries() {
        std::lock_guard<std::mutex> lock(logMutex);
        int count = 0;
        for (const std::string& line : serverLog)
            count += line.find("user " + std::to_string(kUser) + " enters room " + std::to_string(kRoom)) !=
                     std::string::npos;
        return count;
    }

    // Every tenth of a second on the server's thread: notes the first hand the local player is
    // seated for, and cuts the connection once, in the middle of the first hand it is dealt.
    void watch(srv::TableEngine& table, Relay& relay) {
        const bool seated = table.seatOf(kUser) < 9;
        if (seated && firstSeatedHand < 0) firstSeatedHand = static_cast<int>(table.handsPlayed());
        if (seated && !cut && table.handInProgress() &&
            static_cast<int>(table.handsPlayed()) > firstSeatedHand) {
            relay.cut();
            cut = true;
        }
        timer->expires_after(std::chrono::milliseconds(100));
        timer->async_wait([this, &table, &relay](std::error_code error) {
            if (!error) watch(table, relay);
        });
    }

    fs::path root;
    LoopbackServer server{false};  // on the real clock, run by ioThread
    asio::io_context& io = server.io;
    std::thread ioThread;
    std::unique_ptr<asio::steady_timer> timer;
    std::mutex logMutex;
    std::vector<std::string> serverLog;
    int firstSeatedHand = -1;  // server thread until it stops
    bool cut = false;          // server thread until it stops
};

TEST_F(JvmSession, TakesASeatPlaysThroughADropAndLeaves) {
    std::string error;
    ASSERT_TRUE(server.start(LoopbackServer::botTable(kRoom, 3, 3, 5), {}, error)) << error;
    Relay relay(io, server->port());
    srv::TableEngine& table = *server->table(kRoom);
    timer = std::make_unique<asio::steady_timer>(io);
    watch(table, relay);
    ioThread = std::thread([this] { io.run(); });

    ChildProcess jvm;
    const std::vector<std::string> argv = {PT_JAVA,
                                           "-Xcheck:jni",
                                           "-Djava.library.path=" PT_JVM_LIBRARY_PATH,
                                           "-cp",
                                           PT_JVM_CLASSPATH,
                                           "com.quorvant.poker.test.SessionProbe",
                                           "--server",
                                           "127.0.0.1:" + std::to_string(relay.port()),
                                           "--user-id",
                                           std::to_string(kUser),
                                           "--table-id",
                                           std::to_string(kRoom),
                                           "--script",
                                           PT_SESSION_SCRIPT,
                                           "--screenshots",
                                           (root / "shots").string(),
                                           "--resources",
                                           PT_BINARY_DIR,
                                           "--gl"};
    ASSERT_TRUE(jvm.start(argv, javaEnvironment(), (root / "host.log").string()));
    const std::optional<int> status = jvm.wait(180);
    const std::optional<std::string> probe = jvm.readLine(5);
    io.stop();
    ioThread.join();
    const std::string hostLog = contents(root / "host.log");

    // The table's close (the script's Leave Table) ended the JVM, with status 0.
    ASSERT_EQ(status, 0) << hostLog;
    EXPECT_NE(hostLog.find("host: quitTable"), std::string::npos) << hostLog;
    // Seated for several hands, cut in the middle of the first, and back in the room after it.
    EXPECT_TRUE(cut) << hostLog;
    EXPECT_GE(static_cast<int>(table.handsPlayed()) - firstSeatedHand, 3);
    EXPECT_GE(relay.accepted(), 2);
    EXPECT_GE(entries(), 2) << hostLog;
    EXPECT_NE(hostLog.find("host: connection to 127.0.0.1"), std::string::npos) << hostLog;
    // The screen reader heard the deals, the turns and the local player's folds, and the press by
    // words sat the player down.
    EXPECT_NE(hostLog.find("accessible press: Sit down"), std::string::npos) << hostLog;
    EXPECT_NE(hostLog.find("host: speak: New hand, your cards: "), std::string::npos) << hostLog;
    EXPECT_NE(hostLog.find("your turn, "), std::string::npos) << hostLog;
    EXPECT_NE(hostLog.find("host: speak: You: Fold"), std::string::npos) << hostLog;
    EXPECT_NE(hostLog.find("host: speak items: "), std::string::npos) << hostLog;
    // Gone from the table, with the chips the client holds returned to the user's wealth.
    EXPECT_EQ(table.seatOf(kUser), kNoSeat);
    ASSERT_TRUE(probe.has_value()) << hostLog;
    const std::string prefix = "probe: user " + std::to_string(kUser) + " chips ";
    ASSERT_EQ(probe->rfind(prefix, 0), 0u) << *probe;
    const uint32_t chips = static_cast<uint32_t>(std::stoul(probe->substr(prefix.size())));
    EXPECT_EQ(table.wealthOf(kUser), kWealth - kBuyIn + chips)
        << "the client ends with " << chips << " chips";
}

}  // namespace
