// A session recorded through the recorder comes back through the replay: the same deliveries in
// the same frames and order, the head pictures' bytes, the host's answers, and the packets the
// library sends checked against the record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "host/SessionRecorder.h"
#include "host/SessionReplay.h"

namespace fs = std::filesystem;

namespace {

// Writes down each delivery as a line.
class DeliveryLog : public LibraryDelivery {
public:
    void connected() override { lines.push_back("connected"); }
    void disconnected() override { lines.push_back("disconnected"); }
    void packet(const uint8_t* data, size_t length) override {
        // The bytes carry no terminator, so the text is built from the length.
        lines.push_back("packet " + std::string(reinterpret_cast<const char*>(data), length));
    }
    void voiceStarted(UserId userId, const std::string& text) override {
        lines.push_back("voice " + std::to_string(userId) + " " + text);
    }
    void voiceEnded(UserId userId) override { lines.push_back("voice end " + std::to_string(userId)); }
    void headImage(UserId userId, const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        // The picture's content is read at once and logged in place of the path: the live session
        // and the replay hand over files in different places, and the live one is removed right
        // after its delivery.
        lines.push_back("head " + std::to_string(userId) + " " + fs::path(path).extension().string() + " " +
                        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    void friendAnswer(UserId userId, bool isFriend) override {
        lines.push_back("friend " + std::to_string(userId) + (isFriend ? " yes" : " no"));
    }

    std::vector<std::string> lines;
};

class SessionReplayTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pt-session-" + std::to_string(getpid()));
        fs::create_directories(root);
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
    }
    void TearDown() override {
        // The dispatcher comes from the Director singleton and outlives the test, while the filter
        // holds references to the test's locals.
        dispatcher->setInputFilter(nullptr);
        fs::remove_all(root);
    }

    // The pointer is good only while `text` lives; the temporary string made from a literal lasts
    // until the end of the statement that uses it.
    const uint8_t* bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

    fs::path root;
    engine::EventDispatcher* dispatcher = nullptr;
};

TEST_F(SessionReplayTest, GivesBackTheFramesDeliveriesAndAnswersOfTheRecord) {
    const fs::path record = root / "session.rec";
    std::ofstream(root / "face.png", std::ios::binary) << "picture bytes";
    DeliveryLog live;
    {
        SessionRecorder recorder(live);
        std::string error;
        SessionRecord::Header header;
        header.width = 375;
        header.height = 667;
        ASSERT_TRUE(recorder.open(record.string(), header, error)) << error;
        recorder.connected();
        recorder.packet(bytes("one"), 3);
        recorder.sent(bytes("enter"), 5);
        engine::InputEvent touch;
        touch.type = engine::InputEvent::Type::TOUCH_BEGAN;
        touch.location = engine::Vec2(375, 277);
        recorder.input(touch);
        recorder.historyAudio(true);
        // A frame entry closes the frame: what was recorded since the last one belongs to it and
        // comes back in one nextFrame().
        recorder.frame(0.5);
        recorder.headImage(7, (root / "face.png").string());
        fs::remove(root / "face.png");  // the replay needs only the record
        recorder.voiceStarted(8, "hi");
        recorder.voiceEnded(8);
        recorder.friendAnswer(9, true);
        recorder.disconnected();
        recorder.frame(0.25);
        recorder.packet(bytes("last"), 4);  // the frame the session ended in, never stepped
        ASSERT_TRUE(recorder.close(error)) << error;
    }
    // The recorder hands everything on as it comes.
    EXPECT_EQ(live.lines,
              (std::vector<std::string>{"connected", "packet one", "head 7 .png picture bytes", "voice 8 hi",
                                        "voice end 8", "friend 9 yes", "disconnected", "packet last"}));

    DeliveryLog replayed;
    SessionReplay replay(replayed);
    std::string error;
    ASSERT_TRUE(replay.open(record.string(), error)) << error;
    EXPECT_EQ(replay.header().width, 375u);
    replay.setHeadFolder((root / "heads").string());
    std::vector<std::string> inputs;
    // The replayed touch passes through the same filter as live input, and injecting() is what
    // marks it there as the replay's own.
    dispatcher->setInputFilter([&](const engine::InputEvent& event) {
        inputs.push_back(std::to_string(event.location.x) + (replay.injecting() ? " injected" : " live"));
        return replay.injecting();
    });

    double seconds = 0;
    // Plays everything up to the first frame entry and gives that frame's time, so the head image,
    // recorded after it, is not delivered yet.
    ASSERT_TRUE(replay.nextFrame(seconds));
    EXPECT_EQ(seconds, 0.5);
    EXPECT_EQ(replayed.lines, (std::vector<std::string>{"connected", "packet one"}));
    EXPECT_EQ(inputs, (std::vector<std::string>{"375.000000 injected"}));
    EXPECT_TRUE(replay.historyAudio());
    // The test plays the library's part here: these are the five bytes the record holds as sent in
    // this frame, and matchedPackets() counts them below.
    replay.sent(bytes("enter"), 5);

    ASSERT_TRUE(replay.nextFrame(seconds));
    EXPECT_EQ(seconds, 0.25);
    // No frame entry follows "last", so there is no time to step by and the result is false. The
    // packet is delivered all the same, as the comparison of the lines below requires.
    EXPECT_FALSE(replay.nextFrame(seconds));
    EXPECT_EQ(replay.error(), "");
    // The picture comes from the record, under the record's extension.
    EXPECT_EQ(replayed.lines, live.lines);
    EXPECT_EQ(replay.matchedPackets(), 1u);
    EXPECT_EQ(replay.divergence(), "");

    // A packet the record never saw sent, and an answer it does not hold, are differences.
    replay.sent(bytes("extra"), 5);
    EXPECT_FALSE(replay.historyAudio());
    // It is packet 2 because "enter" was the first one sent in this replay. The missing answer
    // came after it and does not replace the message, so the earlier difference is the one told.
    EXPECT_EQ(replay.divergence(), "sent packet 2 (5 bytes) was not sent in the record");
}

}  // namespace
