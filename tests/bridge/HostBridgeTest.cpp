/*
 * Runs the static calls of HostBridge against a fake host that returns set values and logs the
 * calls that change something. Each test attaches the fixture's fake first, makes bridge calls,
 * then checks either the log or what reached AppDelegate, FontTable, NetworkManager or a recording
 * controller. Those receivers are shared objects that outlive a test, so tests set up what they
 * read. Much of the checking is about ids, which cross as signed host integers and are unsigned
 * inside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "engine/FontTable.h"
#include "model/Player.h"
#include "net/NetworkManager.h"
#include "tests/support/RecordingController.h"

namespace {

// Answers with fixed values and records the calls that change something on the host.
class FakeHost : public HostInterface {
public:
    // Only calls with an effect are logged, in order. The getters stay out, so tests can compare
    // the whole list exactly.
    std::vector<std::string> calls;
    int64_t tableId = 0;
    std::vector<FeeLevel> fees;

    void socketDisconnect() override { calls.push_back("socketDisconnect"); }
    void quitTable() override { calls.push_back("quitTable"); }
    void gameEnd(int32_t roomId) override { calls.push_back("gameEnd " + std::to_string(roomId)); }
    void buyChips() override { calls.push_back("buyChips"); }
    void recordStart() override { calls.push_back("recordStart"); }
    void recordStop(int32_t roomId) override { calls.push_back("recordStop " + std::to_string(roomId)); }
    void recordCancel() override { calls.push_back("recordCancel"); }
    void audioReplay(int32_t userId) override { calls.push_back("audioReplay " + std::to_string(userId)); }
    void getHeadImg(int32_t userId, const std::string& url) override {
        calls.push_back("getHeadImg " + std::to_string(userId) + " " + url);
    }
    int32_t getLoginUserId() override { return 42; }
    // The last four bytes are one UTF-8 code point, U+1F0A1, which lies above U+FFFF. The name
    // must come through byte for byte.
    std::string getLoginNickName() override { return "Ann \xF0\x9F\x82\xA1"; }
    int64_t getTableId() override { return tableId; }
    bool isClubTable() override { return true; }
    bool isVoiceOn() override { return true; }
    std::vector<FeeLevel> getFeeLevel() override { return fees; }
    std::vector<std::string> getFontFiles() override { return fontFiles; }
    std::vector<std::string> fontFiles;
};

class HostBridgeTest : public testing::Test {
protected:
    void SetUp() override { HostBridge::attach(&host); }
    // The fake is a member of the fixture and dies with it, so the global pointer to it is cleared
    // after each test.
    void TearDown() override { HostInterface::setCurrent(nullptr); }

    FakeHost host;
};

TEST_F(HostBridgeTest, TarvinInitFillsTheDelegate) {
    // Gives 0x380000007. The room id keeps the low 32 bits, 0x80000007: the 3 above them is
    // dropped, and the set top bit must not turn into a sign.
    host.tableId = (int64_t{3} << 32) | 0x80000007;
    HostBridge::tarvinInit();
    AppDelegate* delegate = AppDelegate::getInstance();
    ASSERT_NE(delegate, nullptr);
    ASSERT_NE(delegate->getPlayer(), nullptr);
    EXPECT_EQ(delegate->getPlayer()->userId, 42u);
    EXPECT_EQ(delegate->getPlayer()->nickName, "Ann \xF0\x9F\x82\xA1");
    EXPECT_EQ(delegate->getPlayer()->seat, Player::kNoSeat);
    EXPECT_EQ(delegate->getPlayer()->status, PLAYER_WATCHING);
    EXPECT_EQ(delegate->getRoomID(), 0x80000007u);
    EXPECT_TRUE(delegate->isClub());
    EXPECT_TRUE(delegate->isVoiceOn());
}

TEST_F(HostBridgeTest, TarvinInitHandsTheHostsFontFilesToTheFontTable) {
    const std::string mono = engine::FontTable::findFontFile("LiberationMono-Regular.ttf");
    const std::string loma = engine::FontTable::findFontFile("Loma.ttf");
    host.fontFiles = {mono, loma};
    HostBridge::tarvinInit();
    // Both names are copied out before the second init, which runs with an empty list and replaces
    // the shared table's choice. That second init also keeps the host's fonts from leaking into
    // later tests.
    const std::string main = engine::FontTable::shared().fileFor("arial");
    const std::string firstFallback = engine::FontTable::shared().fallbackFiles().at(0);
    host.fontFiles.clear();
    HostBridge::tarvinInit();
    EXPECT_EQ(main, mono);
    EXPECT_EQ(firstFallback, loma);
    EXPECT_NE(engine::FontTable::shared().fileFor("arial"), mono);
}

struct LeaveCase {
    const char* name;
    // A plain function pointer, so the lambdas given below cannot capture anything.
    void (*leave)();
    std::vector<std::string> calls;
};

class LeaveTest : public HostBridgeTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, CallsTheHostInOrderAndClosesTheOpenConnectionOnce) {
    // Opens the connection first, so that leaving has something to close. The expected lists hold
    // a single socketDisconnect, even for gameEnd, which goes on to quitTable.
    HostBridge::onSocketConnect();
    GetParam().leave();
    EXPECT_EQ(host.calls, GetParam().calls);
    EXPECT_FALSE(NetworkManager::shareInstance()->isConnected());
}

// The first field becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores. BuyChips is the one case where a host call comes before the disconnect.
INSTANTIATE_TEST_SUITE_P(HostBridge, LeaveTest,
                         testing::Values(LeaveCase{"QuitTable",
                                                   [] { HostBridge::quitTable(); },
                                                   {"socketDisconnect", "quitTable"}},
                                         LeaveCase{"GameEndDisconnectsFirst",
                                                   [] { HostBridge::gameEnd(9); },
                                                   {"socketDisconnect", "gameEnd 9", "quitTable"}},
                                         LeaveCase{"BuyChips",
                                                   [] { HostBridge::quitAndBuyChips(); },
                                                   {"buyChips", "socketDisconnect", "quitTable"}}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(HostBridgeTest, VoiceAndHeadRequestsReachTheHostWithJavaIntIds) {
    HostBridge::recordStart();
    HostBridge::recordStop(4242);
    HostBridge::recordCancel();
    // Above the range of a signed 32-bit integer: 2147483649 - 4294967296 = -2147483647, the same
    // bits read as signed.
    HostBridge::audioReplay(0x80000001u);
    HostBridge::getHeadImg(1002, "http://h/2.png");
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"recordStart", "recordStop 4242", "recordCancel",
                                        "audioReplay -2147483647", "getHeadImg 1002 http://h/2.png"}));
}

TEST_F(HostBridgeTest, HostAnswersReachTheControllerWithTheLow32BitsOfTheirIds) {
    auto* controller = new RecordingController();
    HostBridge::setController(controller);
    // Bit 32 is cut off, leaving user 7. In the same way the -1 below arrives as 4294967295.
    HostBridge::audioPlayStart((int64_t{1} << 32) | 7, "hi");
    HostBridge::audioPlayEnd(7);
    HostBridge::onHeadImage(-1, "/tmp/8.png");
    HostBridge::isFriendCallBack(9, true);
    HostBridge::setController(nullptr);
    // With the controller taken away this answer must go nowhere, so the list below has one
    // onIsFriend entry, not two.
    HostBridge::isFriendCallBack(9, false);
    EXPECT_EQ(controller->names(),
              (std::vector<std::string>{"onAudioStart 7 hi", "onAudioEnd 7",
                                        "onHeadImage 4294967295 /tmp/8.png", "onIsFriend 9 1"}));
    // The test still holds the reference it got from new, which keeps the recorded names readable
    // until here.
    controller->release();
}

TEST_F(HostBridgeTest, FeeLevelsKeepOrderAndSignExtendTheMaximum) {
    // The minimum is unsigned and the maximum signed: -2 as a minimum becomes 0xFFFFFFFE, while -1
    // as a maximum stays -1.
    host.fees = {{0, 999, 0.05f}, {1000, -1, 0.03f}, {-2, 7, 0.5f}};
    RefVector<TableConfig> levels = HostBridge::getFeeLevel();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels.at(0)->rangeMax, 999);
    EXPECT_FLOAT_EQ(levels.at(0)->rate, 0.05f);
    EXPECT_EQ(levels.at(1)->rangeMin, 1000u);
    EXPECT_EQ(levels.at(1)->rangeMax, -1);
    EXPECT_EQ(levels.at(2)->rangeMin, 0xFFFFFFFEu);
    // The vector holds the only reference, so the levels are freed along with it.
    EXPECT_EQ(levels.at(1)->referenceCount(), 1u);
}

TEST_F(HostBridgeTest, NoHostGivesDefaults) {
    HostInterface::setCurrent(nullptr);
    EXPECT_EQ(HostBridge::getTableId(), 0u);
    EXPECT_TRUE(HostBridge::getFeeLevel().empty());
    // Even without a host a player object comes back, with id 0 and no name, and the caller has to
    // release it.
    Player* user = HostBridge::getLoginUser();
    EXPECT_EQ(user->userId, 0u);
    EXPECT_TRUE(user->nickName.empty());
    user->release();
}

}  // namespace
