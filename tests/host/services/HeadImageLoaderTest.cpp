/*
 * Checks that a request for a head picture comes back as the path of a local file, or as nothing
 * when no picture can be had. A user id and an address go in through request(), and the results
 * come out of poll(), which drain() repeats until the loader is no longer busy. The fixture gives
 * each test a new folder with one avatar and one other picture, and a table of cases covers names,
 * paths and refused schemes. For downloads a small server on its own thread answers on loopback
 * and counts its requests.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/services/HeadImageLoader.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A one-thread HTTP server on loopback: "/head.png" answers with its picture, anything else 404.
class LoopbackHttp {
public:
    explicit LoopbackHttp(std::string body) : body_(std::move(body)) {
        // Started in the constructor's body, when all members exist. The acceptor already listens
        // by then, so a client may connect before the thread reaches accept().
        thread_ = std::thread([this] {
            for (;;) {
                asio::ip::tcp::socket s(io_);
                asio::error_code error;
                acceptor_.accept(s, error);
                // stop_ is looked at only after accept() returns, which is why the destructor has
                // to connect once.
                if (error || stop_) return;
                asio::streambuf request;
                asio::read_until(s, request, "\r\n\r\n", error);
                std::string line(asio::buffers_begin(request.data()), asio::buffers_end(request.data()));
                // Counted before the reply goes out, so a client that has its answer is already in
                // requests().
                ++requests_;
                const bool found = line.rfind("GET /head.png", 0) == 0;
                const std::string body = found ? body_ : std::string("no");
                const std::string reply = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                          "\r\nContent-Length: " + std::to_string(body.size()) +
                                          "\r\nConnection: close\r\n\r\n" + body;
                asio::write(s, asio::buffer(reply), error);
            }
        });
    }
    ~LoopbackHttp() {
        // Set before the connection that wakes accept(): otherwise the thread could take it for a
        // client and wait for a request on the open socket while join() waits for the thread.
        stop_ = true;
        asio::ip::tcp::socket wake(io_);
        asio::error_code error;
        wake.connect({asio::ip::make_address("127.0.0.1"), port()}, error);
        thread_.join();
    }
    uint16_t port() const { return acceptor_.local_endpoint().port(); }
    int requests() const { return requests_; }

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_{io_, {asio::ip::make_address("127.0.0.1"), 0}};
    std::string body_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

class HeadImageLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        // In a parameterized test name() contains a slash before the case's name, which gives each
        // case its own nested folder.
        root = fs::path(PT_BINARY_DIR) / "host_services_heads" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "avatars");
        std::ofstream(root / "avatars" / "head_3.png") << "avatar";
        std::ofstream(root / "own.png") << "own";
    }

    // Every result until the loader is idle (a bounded number of polls).
    std::vector<HeadImageLoader::Result> drain(HeadImageLoader& loader) {
        std::vector<HeadImageLoader::Result> all;
        // 3000 rounds of 2 ms bound the wait to about six seconds. poll() runs before busy() is
        // asked, so results that are ready at once are collected even from an idle loader.
        for (int i = 0; i < 3000; ++i) {
            for (auto& r : loader.poll()) all.push_back(std::move(r));
            if (!loader.busy()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return all;
    }

    HeadImageLoader makeLoader() { return {(root / "avatars").string(), (root / "cache").string()}; }

    fs::path root;
};

struct LocalCase {
    const char* name;
    std::string url;       // "@" stands for the test's folder
    std::string expected;  // empty: nothing handed back
};

class LocalTest : public HeadImageLoaderTest, public testing::WithParamInterface<LocalCase> {};

TEST_P(LocalTest, ResolvesLocalPicturesAndRefusesTheRest) {
    auto at = [&](std::string s) {
        const size_t p = s.find('@');
        return p == std::string::npos ? s : s.replace(p, 1, root.string());
    };
    HeadImageLoader loader = makeLoader();
    loader.request(9, at(GetParam().url));
    const auto results = drain(loader);
    if (GetParam().expected.empty()) {
        EXPECT_TRUE(results.empty());
    } else {
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].userId, 9);
        EXPECT_EQ(fs::path(results[0].path), fs::path(at(GetParam().expected)));
    }
}

// ".." and "@/avatars" exist but are folders, so existing is not enough for a path to be handed
// back.
INSTANTIATE_TEST_SUITE_P(Heads, LocalTest,
                         testing::Values(LocalCase{"FilePath", "@/own.png", "@/own.png"},
                                         LocalCase{"FileUrl", "file://@/own.png", "@/own.png"},
                                         LocalCase{"AvatarName", "head_3.png", "@/avatars/head_3.png"},
                                         LocalCase{"MissingAvatar", "head_4.png", ""},
                                         LocalCase{"MissingFile", "@/none.png", ""},
                                         LocalCase{"ParentOfAvatars", "..", ""},
                                         LocalCase{"Folder", "@/avatars", ""}, LocalCase{"Empty", "", ""},
                                         LocalCase{"OtherScheme", "ftp://127.0.0.1/head.png", ""},
                                         LocalCase{"SchemeNotLowerCase", "gopher://x/head.png", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadImageLoaderTest, DownloadsOverHttpIntoAHashedCacheFileOnce) {
    LoopbackHttp http("\x89PNG picture");
    // The query holds "../" steps; the cache file name made from this address must have no slash,
    // so that the picture stays inside the cache folder.
    const std::string url = "http://127.0.0.1:" + std::to_string(http.port()) + "/head.png?u=../../etc";
    HeadImageLoader loader = makeLoader();
    loader.request(5, url);
    auto results = drain(loader);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].userId, 5);
    EXPECT_EQ(fs::path(results[0].path), root / "cache" / HeadImageLoader::cacheFileName(url));
    EXPECT_EQ(readFile(results[0].path), "\x89PNG picture");
    EXPECT_EQ(HeadImageLoader::cacheFileName(url).find('/'), std::string::npos);

    loader.request(6, url);  // cached: no second request
    results = drain(loader);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].userId, 6);
    EXPECT_EQ(http.requests(), 1);
}

TEST_F(HeadImageLoaderTest, FailedDownloadsGiveNothingAndLeaveNoFile) {
    LoopbackHttp http("unused");
    uint16_t closedPort = 0;
    {
        // Takes a free port and gives it up at the end of the block, so that nothing listens there
        // and the connection is refused.
        asio::io_context io;
        asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
        closedPort = a.local_endpoint().port();
    }
    HeadImageLoader loader = makeLoader();
    loader.request(1, "http://127.0.0.1:" + std::to_string(http.port()) + "/missing.png");  // 404
    loader.request(2, "http://127.0.0.1:" + std::to_string(closedPort) + "/head.png");      // refused
    EXPECT_TRUE(drain(loader).empty());
    std::error_code error;
    // is_empty() gives false for a missing folder, so this also expects the loader to have made
    // `cache`.
    EXPECT_TRUE(fs::is_empty(root / "cache", error));
}

}  // namespace
