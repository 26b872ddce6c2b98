/*
 * Puts a fake host behind NormalFunction and checks both directions: how the host's answers reach
 * the AppDelegate, the font table and the fee levels, and which host calls leaving a table makes,
 * in which order. The fixture attaches its host before each test and detaches it afterwards. The
 * delegate and the font table are reached through shared instances, so what a test puts there can
 * outlast it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "bridge/NormalFunction.h"
#include "engine/FontTable.h"
#include "model/Player.h"

namespace {

// Answers with fixed values and records the calls that change something on the host.
class FakeHost : public HostInterface {
public:
    // Each entry is the method's name, with its argument where it has one, so one comparison
    // covers calls, arguments and order.
    std::vector<std::string> calls;
    int64_t tableId = 0;
    std::vector<FeeLevel> fees;

    void socketDisconnect() override { calls.push_back("socketDisconnect"); }
    void quitTable() override { calls.push_back("quitTable"); }
    void gameEnd(int32_t roomId) override { calls.push_back("gameEnd " + std::to_string(roomId)); }
    void buyChips() override { calls.push_back("buyChips"); }
    int32_t getLoginUserId() override { return 42; }
    std::string getLoginNickName() override { return "Ann \xF0\x9F\x82\xA1"; }
    int64_t getTableId() override { return tableId; }
    bool isClubTable() override { return true; }
    bool isVoiceOn() override { return true; }
    std::vector<FeeLevel> getFeeLevel() override { return fees; }
    std::vector<std::string> getFontFiles() override { return fontFiles; }
    std::vector<std::string> fontFiles;
};

class NormalFunctionTest : public testing::Test {
protected:
    void SetUp() override { HostBridge::attach(&host); }
    // The host is a member of the fixture and dies with it, so the global pointer to it must be
    // cleared first.
    void TearDown() override { HostInterface::setCurrent(nullptr); }

    FakeHost host;
};

TEST_F(NormalFunctionTest, TarvinInitFillsTheDelegate) {
    // The id is 0x380000007, wider than 32 bits. The room id must keep just the low half,
    // 0x80000007, whose top bit is set and must not turn it negative.
    host.tableId = (int64_t{3} << 32) | 0x80000007;
    NormalFunction::shareInstance()->tarvinInit();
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

TEST_F(NormalFunctionTest, TarvinInitHandsTheHostsFontFilesToTheFontTable) {
    const std::string mono = engine::FontTable::findFontFile("LiberationMono-Regular.ttf");
    const std::string loma = engine::FontTable::findFontFile("Loma.ttf");
    // Order matters: the first file becomes the one for arial, the second the first fallback.
    host.fontFiles = {mono, loma};
    NormalFunction::shareInstance()->tarvinInit();
    const std::string main = engine::FontTable::shared().fileFor("arial");
    const std::string firstFallback = engine::FontTable::shared().fallbackFiles().at(0);
    // The font table is shared, so the host's files are taken out again, by a second init with an
    // empty list, before the saved results are checked.
    host.fontFiles.clear();
    NormalFunction::shareInstance()->tarvinInit();
    EXPECT_EQ(main, mono);
    EXPECT_EQ(firstFallback, loma);
    EXPECT_NE(engine::FontTable::shared().fileFor("arial"), mono);
}

// A plain function pointer is enough because the lambdas capture nothing; they reach the object
// through its shared instance.
struct LeaveCase {
    const char* name;
    void (*leave)();
    std::vector<std::string> calls;
};

// The fixture already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LeaveTest : public NormalFunctionTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, CallsTheHostInOrder) {
    GetParam().leave();
    EXPECT_EQ(host.calls, GetParam().calls);
}

// The position of the disconnect differs: gameEnd disconnects before it reports the room, while
// quitAndBuyChips asks for the purchase first. Both quit the table last.
INSTANTIATE_TEST_SUITE_P(NormalFunction, LeaveTest,
                         testing::Values(LeaveCase{"QuitTable",
                                                   [] { NormalFunction::shareInstance()->quitTable(); },
                                                   {"quitTable"}},
                                         LeaveCase{"GameEndDisconnectsFirst",
                                                   [] { NormalFunction::shareInstance()->gameEnd(9); },
                                                   {"socketDisconnect", "gameEnd 9", "quitTable"}},
                                         LeaveCase{"BuyChips",
                                                   [] { NormalFunction::shareInstance()->quitAndBuyChips(); },
                                                   {"buyChips", "socketDisconnect", "quitTable"}}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// The minimum is unsigned and the maximum signed: a minimum of -2 reads as 0xFFFFFFFE, while a
// maximum of -1 stays -1.
TEST_F(NormalFunctionTest, FeeLevelsKeepOrderAndSignExtendTheMaximum) {
    host.fees = {{0, 999, 0.05f}, {1000, -1, 0.03f}, {-2, 7, 0.5f}};
    RefVector<TableConfig> levels = NormalFunction::shareInstance()->getFeelevel();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels.at(0)->rangeMax, 999);
    EXPECT_FLOAT_EQ(levels.at(0)->rate, 0.05f);
    EXPECT_EQ(levels.at(1)->rangeMin, 1000u);
    EXPECT_EQ(levels.at(1)->rangeMax, -1);
    EXPECT_EQ(levels.at(2)->rangeMin, 0xFFFFFFFEu);
    // The list holds the one reference, so the level is freed along with it.
    EXPECT_EQ(levels.at(1)->referenceCount(), 1u);
}

TEST_F(NormalFunctionTest, NoHostGivesDefaults) {
    HostInterface::setCurrent(nullptr);
    EXPECT_EQ(NormalFunction::shareInstance()->getTableId(), 0u);
    EXPECT_TRUE(NormalFunction::shareInstance()->getFeelevel().empty());
    Player* user = NormalFunction::shareInstance()->getUser();
    EXPECT_EQ(user->userId, 0u);
    EXPECT_TRUE(user->nickName.empty());
    // getUser leaves the caller with a reference, which has to be given back here.
    user->release();
}

}  // namespace
