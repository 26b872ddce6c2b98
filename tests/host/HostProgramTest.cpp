// The desktop host program against the reference server program, both run as a user would run
// them: off-screen, on a free loopback port, for a few seconds.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <asio.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include "ChildProcess.h"
#include "engine/backend/ImageFile.h"
#include "support/PictureDifference.h"
#include "support/TableSetUp.h"

namespace fs = std::filesystem;

namespace {

// Debian's wrapper that runs a program on a virtual X display of its own.
const std::string kXvfbRun = "/usr/bin/xvfb-run";

// Width and height from a PNG's header; 0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return {0, 0};
    auto word = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {word(16), word(20)};
}

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostProgramTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pt-host-program-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        server.stop(5);
        fs::remove_all(root);
    }

    // Starts the server with `tables` (the default table when empty) and answers its port.
    std::string startServer(const std::string& tables) {
        std::vector<std::string> argv = {PT_SERVER_PROGRAM,
                                         "--port",
                                         "0",
                                         "--seconds",
                                         "60",
                                         "--cipher",
                                         std::string(PT_RES_DIR) + "/cipher.plist"};
        if (!tables.empty()) {
            std::ofstream(root / "tables.conf") << tables;
            argv.insert(argv.end(), {"--config", (root / "tables.conf").string()});
        }
        if (!server.start(argv, {}, (root / "server.log").string())) return {};
        const std::optional<std::string> line = server.readLine(10);
        const std::string prefix = "pokertable-server listening on 127.0.0.1:";
        if (!line || line->rfind(prefix, 0) != 0) return {};
        return line->substr(prefix.size());
    }

    // Runs the host off-screen against the server for at most `seconds`, with `more` options
    // (by default a screenshot series); its exit status.
    std::optional<int> runHost(const std::string& port, int seconds, std::vector<std::string> more = {}) {
        if (more.empty()) more = {"--screenshots", (root / "shots").string()};
        std::vector<std::string> options = {
            "--size", "375x667", "--server", "127.0.0.1:" + port, "--seconds", std::to_string(seconds)};
        options.insert(options.end(), more.begin(), more.end());
        return runProgram(options, seconds + 15);
    }

    // Runs the host off-screen with `options` for at most `seconds`; its exit status.
    std::optional<int> runProgram(const std::vector<std::string>& options, int seconds) {
        std::vector<std::string> argv = {PT_HOST_PROGRAM, "--offscreen"};
        argv.insert(argv.end(), options.begin(), options.end());
        return runArgv(argv, {"DISPLAY="}, seconds);
    }

    // Runs the host in a window on a virtual X display of its own, with `options`, for at most
    // `seconds`; its exit status. The window system's libraries keep allocations to the end, so
    // a sanitized build reports no leaks there (the off-screen runs of the same code do).
    std::optional<int> runInWindow(const std::vector<std::string>& options, int seconds) {
        std::vector<std::string> argv = {kXvfbRun, "-a", "-s", "-screen 0 400x700x24", PT_HOST_PROGRAM};
        argv.insert(argv.end(), options.begin(), options.end());
        return runArgv(argv, {"ASAN_OPTIONS=detect_leaks=0"}, seconds);
    }

    std::optional<int> runArgv(const std::vector<std::string>& argv, std::vector<std::string> environment,
                               int seconds) {
        ChildProcess host;
        environment.insert(environment.end(),
                           {"SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + (root / "cache").string()});
        if (!host.start(argv, environment, (root / "host.log").string())) return std::nullopt;
        return host.wait(seconds);
    }

    fs::path root;
    ChildProcess server;
};

TEST_F(HostProgramTest, EntersTheTableAndWritesScreenshots) {
    const std::string port = startServer("");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");

    EXPECT_EQ(runHost(port, 4), 0) << contents(root / "host.log");

    EXPECT_NE(contents(root / "server.log").find("user 10001 enters room 1"), std::string::npos)
        << contents(root / "server.log");
    // The first frame, then one after each event and one a second.
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "shots")) {
        EXPECT_EQ(pngSize(entry.path()), std::make_pair(375u, 667u)) << entry.path();
        ++pictures;
    }
    EXPECT_GE(pictures, 3);
}

TEST_F(HostProgramTest, EndsWithStatusZeroWhenTheTableEnds) {
    const std::string port =
        startServer("[table]\nroom = 1\nbots = 5\nbot_seconds = 0\nduration = 1\nautostart = 1\n");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");

    // Long before its own limit, the table's end closes the host.
    EXPECT_EQ(runHost(port, 20), 0) << contents(root / "host.log");
    const std::string log = contents(root / "host.log");
    EXPECT_NE(log.find("host: gameEnd: room 1 has ended"), std::string::npos) << log;
    EXPECT_NE(log.find("host: quitTable"), std::string::npos) << log;
}

TEST_F(HostProgramTest, ScriptPlaysUntilItsQuitAndWritesItsShotsBesideIt) {
    const std::string port = startServer("");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");
    std::ofstream(root / "play.txt") << "wait 1.5  # the table loads\nshot table.png\nkey back\nquit\n";

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runHost(port, 30, {"--script", (root / "play.txt").string()}), 0)
        << contents(root / "host.log");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "quit ends the host";
    EXPECT_EQ(pngSize(root / "table.png"), std::make_pair(375u, 667u)) << contents(root / "host.log");
}

TEST_F(HostProgramTest, ScriptWaitsForLinesOfTheHostsAndTheLibrarysLogAndFailsAtItsLimit) {
    const std::string port = startServer("");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");
    std::ofstream(root / "play.txt") << "wait-log tarvinResourceLoadSuccess 20\n"
                                        "wait-log native received type 1 20  # the room's snapshot\n"
                                        "shot table.png\nwait-log never logged 0.5\nshot late.png\n";

    EXPECT_EQ(runHost(port, 30, {"--script", (root / "play.txt").string()}), 1)
        << contents(root / "host.log");
    const std::string log = contents(root / "host.log");
    EXPECT_NE(log.find("play.txt: line 4: no log line held \"never logged\" within 0.5 s"), std::string::npos)
        << log;
    EXPECT_TRUE(fs::exists(root / "table.png")) << log;
    EXPECT_FALSE(fs::exists(root / "late.png")) << log;
}

TEST_F(HostProgramTest, AStillTableDrawsNoFrames) {
    // Seated bots waiting for an owner who never comes: nothing moves once the table is in.
    const std::string port = startServer("[table]\nroom = 1\nbots = 5\nowner = 1\n");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");

    EXPECT_EQ(runHost(port, 8, {"--stats"}), 0) << contents(root / "host.log");
    const std::string log = contents(root / "host.log");
    EXPECT_NE(log.find("host: stats: table shown "), std::string::npos) << log;
    // Frames drawn by the last line before 5 s, and by the one written at the end: the lines come
    // only while frames are drawn, so no line comes between them.
    long settled = -1, last = -1, after = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        double at = 0;
        long drawn = 0;
        if (std::sscanf(line.c_str(), "host: stats: %lf s: %ld frames drawn", &at, &drawn) != 2) continue;
        if (at < 5)
            settled = drawn;
        else
            ++after;
        last = drawn;
    }
    ASSERT_GE(settled, 1) << log;
    EXPECT_EQ(last, settled) << log;
    EXPECT_EQ(after, 1) << log;
}

TEST_F(HostProgramTest, AnUntouchedWindowReadsTheServer) {
    if (!fs::exists(kXvfbRun)) GTEST_SKIP() << kXvfbRun << " is not installed";
    const std::string port = startServer("");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");

    // No input at all: only the server's packets can wake the window's loop.
    EXPECT_EQ(runInWindow({"--size", "375x667", "--server", "127.0.0.1:" + port, "--seconds", "5"}, 30), 0)
        << contents(root / "host.log");
    const std::string log = contents(root / "host.log");
    EXPECT_NE(log.find("native received type 1-"), std::string::npos) << log;
    EXPECT_EQ(log.find("the room did not answer"), std::string::npos) << log;
}

TEST_F(HostProgramTest, AServerSendingAsFastAsItCanLeavesTheHostItsFramesAndItsMemory) {
    // A peer that writes empty packets as fast as the socket takes them, until the host goes.
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    std::thread flood([&] {
        asio::error_code error;
        asio::ip::tcp::socket peer(io);
        acceptor.accept(peer, error);
        const std::vector<uint8_t> packets(32 * 2048, 0);
        while (!error) asio::write(peer, asio::buffer(packets), error);
    });
    const std::string port = std::to_string(acceptor.local_endpoint().port());

    // The host still ends on its time, and its memory stays far below what it was sent.
    EXPECT_EQ(runProgram({"--headless", "--server", "127.0.0.1:" + port, "--seconds", "3"}, 20), 0)
        << contents(root / "host.log");
    asio::ip::tcp::socket late(io);  // lets the peer's accept return should the host never have come
    asio::error_code ignored;
    late.connect(acceptor.local_endpoint(), ignored);
    late.close();
    flood.join();
    rusage usage = {};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "peak resident kB";
}

TEST_F(HostProgramTest, ScriptErrorNamesItsLineAndStopsTheHost) {
    std::ofstream(root / "bad.txt") << "wait 1\ntap 10\n";
    EXPECT_EQ(runHost("1", 5, {"--script", (root / "bad.txt").string()}), 2);
    const std::string log = contents(root / "host.log");
    EXPECT_NE(log.find("bad.txt: line 2: expected \"tap X Y\""), std::string::npos) << log;
}

TEST_F(HostProgramTest, WritesTheHandsItShowsIntoTheTablesFileOfTheDay) {
    const std::string port =
        startServer("[table]\nroom = 1\nname = Demo table\nbots = 5\nbot_seconds = 0\nautostart = 1\n");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");

    // The hand under way when the host enters is not written; the next one ends within 25 s.
    EXPECT_EQ(runHost(port, 25, {"--hand-history", (root / "hands").string()}), 0)
        << contents(root / "host.log");

    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "hands"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("table-1-", 0), 0u) << files[0];
    const std::string hands = contents(files[0]);
    EXPECT_EQ(hands.rfind("Quorvant Hand #", 0), 0u) << hands;
    EXPECT_NE(hands.find("Table 'Demo table' 9-max"), std::string::npos) << hands;
    EXPECT_NE(hands.find("*** SUMMARY ***"), std::string::npos) << hands;
    // A watcher is dealt nothing.
    EXPECT_EQ(hands.find("Dealt to"), std::string::npos) << hands;
}

// The numbered pictures of a screenshot series, by name.
std::map<std::string, std::string> seriesIn(const fs::path& folder) {
    std::map<std::string, std::string> pictures;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("table-", 0) == 0) {
            std::ifstream in(entry.path(), std::ios::binary);
            pictures[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return pictures;
}

TEST_F(HostProgramTest, ARecordedSessionReplaysToTheSamePicturesAtTheSameTimes) {
    // The acceptance sessions' table: one passive bot, the same hands every time.
    const std::string port = startServer(
        "[table]\nroom = 1\nbots = 1\nbot_seconds = 0\nbot_passive = 1\nhand_pause = 2\nautostart = 1\n"
        "think_time = 30\nseed = 1\n");
    ASSERT_FALSE(port.empty()) << contents(root / "server.log");
    // Sit down, buy in, check the first turn, open the menu and close it with the back key.
    std::ofstream(root / "play.txt")
        << "wait-log received type 1 20\ntap 375 277\nwait-log received type 2 10\n"
           "tap 375 433\nwait-log own turn 20\ntap 585 192\nwait 1\n"
           "tap 40 1270\nwait 1\nkey back\nwait 1\nquit\n";
    const fs::path record = root / "session.rec";
    ASSERT_EQ(runHost(port, 40,
                      {"--script", (root / "play.txt").string(), "--screenshots", (root / "live").string(),
                       "--record", record.string()}),
              0)
        << contents(root / "host.log");
    ASSERT_NE(contents(root / "server.log").find("accepted type 12 from user 10001: check"),
              std::string::npos)
        << contents(root / "server.log");
    server.stop(5);  // the replay has no server

    // Ten times faster, yet the pictures are the same, named alike: taken at the same recorded times.
    ASSERT_EQ(runProgram({"--replay", record.string(), "--replay-speed", "10", "--screenshots",
                          (root / "replayed").string()},
                         30),
              0)
        << contents(root / "host.log");
    EXPECT_NE(contents(root / "host.log").find("host: replay: 4 packets sent as recorded"), std::string::npos)
        << contents(root / "host.log");
    const auto live = seriesIn(root / "live");
    const auto replayed = seriesIn(root / "replayed");
    // One picture a server event and one a second: 9 or 10 as the session's seconds fall.
    EXPECT_GE(live.size(), 8u);
    EXPECT_EQ(replayed.size(), live.size());
    for (const auto& [name, picture] : replayed) {
        auto found = live.find(name);
        ASSERT_NE(found, live.end()) << name;
        EXPECT_TRUE(found->second == picture) << name << " differs";
    }

    // Through the GL renderer off-screen: the same pictures within the renderers' tolerance.
    ASSERT_EQ(runProgram({"--gl", "--replay", record.string(), "--replay-speed", "10", "--screenshots",
                          (root / "gl").string()},
                         30),
              0)
        << contents(root / "host.log");
    const auto drawnByGl = seriesIn(root / "gl");
    EXPECT_EQ(drawnByGl.size(), live.size());
    for (const auto& [name, picture] : drawnByGl) {
        engine::Image gl, software;
        ASSERT_TRUE(engine::decodeImageFile((root / "gl" / name).string(), gl)) << name;
        ASSERT_TRUE(engine::decodeImageFile((root / "replayed" / name).string(), software)) << name;
        ASSERT_EQ(gl.width, software.width) << name;
        const PictureDifference d = PictureDifference::between(software, gl);
        EXPECT_TRUE(d.within(software.width / TableSetUp::kWidth))
            << name << ": " << d.farShare * 100 << " % of the pixels far apart, mean difference " << d.mean;
    }

    // Drawn whole every frame instead of only where they changed, in software and through GL: the
    // same pictures, byte for byte.
    using Series = std::map<std::string, std::string>;
    const std::vector<std::tuple<std::vector<std::string>, std::string, const Series*>> wholeRuns = {
        {{}, "whole", &replayed}, {{"--gl"}, "glwhole", &drawnByGl}};
    for (const auto& [renderer, folder, inParts] : wholeRuns) {
        std::vector<std::string> options = renderer;
        options.insert(options.end(), {"--full-frames", "--replay", record.string(), "--replay-speed", "10",
                                       "--screenshots", (root / folder).string()});
        ASSERT_EQ(runProgram(options, 30), 0) << contents(root / "host.log");
        const auto whole = seriesIn(root / folder);
        EXPECT_EQ(whole.size(), inParts->size());
        for (const auto& [name, picture] : whole) {
            auto found = inParts->find(name);
            ASSERT_NE(found, inParts->end()) << name;
            EXPECT_TRUE(found->second == picture) << name << " differs drawn whole (" << folder << ")";
        }
    }

    // Stopped after 3 recorded seconds: the first pictures only, the same ones.
    ASSERT_EQ(runProgram({"--replay", record.string(), "--replay-speed", "10", "--until", "3",
                          "--screenshots", (root / "until").string()},
                         30),
              0)
        << contents(root / "host.log");
    const auto until = seriesIn(root / "until");
    EXPECT_GE(until.size(), 2u);
    EXPECT_LT(until.size(), live.size());
    for (const auto& [name, picture] : until) EXPECT_TRUE(live.at(name) == picture) << name << " differs";

    // A record cut short plays to the cut and ends naming it.
    const auto size = fs::file_size(record);
    fs::resize_file(record, size - 3);
    EXPECT_EQ(runProgram({"--replay", record.string()}, 30), 2);
    const std::string log = contents(root / "host.log");
    EXPECT_NE(
        log.find("host: record " + record.string() + ": cut at byte " + std::to_string(size - 3) + " in a "),
        std::string::npos)
        << log;
}

TEST_F(HostProgramTest, AFileThatIsNoRecordIsRefusedBeforeTheTableStarts) {
    std::ofstream(root / "not.rec") << "hello";
    EXPECT_EQ(runProgram({"--replay", (root / "not.rec").string()}, 10), 2);
    const std::string log = contents(root / "host.log");
    EXPECT_NE(log.find("not.rec: not a session record (it does not start with \"PTRECORD\")"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("native library start"), std::string::npos) << log;
}

TEST_F(HostProgramTest, ARecordThatCannotBeWrittenStopsTheHostBeforeTheTableStarts) {
    const std::string kept = (root / "kept.rec").string();
    std::ofstream(kept) << "an earlier record";
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/full", "host: cannot write /dev/full: No space left on device"},
        {kept, "host: cannot write " + kept + ": the file exists already"},
    };
    for (const auto& [file, said] : cases) {
        EXPECT_EQ(runProgram({"--record", file}, 10), 1);
        const std::string log = contents(root / "host.log");
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_EQ(log.find("native library start"), std::string::npos) << log;
    }
    EXPECT_EQ(contents(kept), "an earlier record");
}

}  // namespace
