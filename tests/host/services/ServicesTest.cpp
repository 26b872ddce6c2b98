/*
 * Checks two small parts by their results alone: a list of friends whose questions are answered at
 * the next poll, and a parser for fee levels in text form. The parser runs over a table of texts,
 * each with either the levels it must yield or the start of the reason it must give for refusing.
 * The last test covers loading from a path that does not exist.
 */
#include <gtest/gtest.h>

#include "host/services/FeeLevelFile.h"
#include "host/services/FriendList.h"

namespace {

TEST(FriendListTest, AnswersOnPollInAskingOrder) {
    FriendList friends;
    friends.add(7);
    // Asking returns nothing here; both answers come out of the first poll, and that poll empties
    // the queue.
    friends.ask(7);
    friends.ask(8);
    EXPECT_EQ(friends.poll(), (std::vector<FriendList::Answer>{{7, true}, {8, false}}));
    EXPECT_TRUE(friends.poll().empty());
}

struct FeeCase {
    const char* name;
    std::string text;
    bool ok;
    std::vector<HostInterface::FeeLevel> levels;  // when ok
    std::string error;                            // start of the reason when not
};

class FeeLevelTest : public testing::TestWithParam<FeeCase> {};

TEST_P(FeeLevelTest, ParsesLevelsInOrderOrNamesTheBadLine) {
    // Starts with one level so that both outcomes show: a refused text must leave it there, while
    // the accepted "Empty" text must leave no levels at all.
    std::vector<HostInterface::FeeLevel> levels{{1, 2, 0.5f}};
    std::string error;
    const bool ok = FeeLevelFile::parse(GetParam().text, levels, error);
    ASSERT_EQ(ok, GetParam().ok) << error;
    if (!ok) {
        // rfind from position 0 can match only at the very start, so this is a prefix test and the
        // rest of the message stays free to change.
        EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
        EXPECT_EQ(levels.size(), 1u);  // untouched on failure
        return;
    }
    ASSERT_EQ(levels.size(), GetParam().levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].rangeMin, GetParam().levels[i].rangeMin);
        EXPECT_EQ(levels[i].rangeMax, GetParam().levels[i].rangeMax);
        EXPECT_FLOAT_EQ(levels[i].rate, GetParam().levels[i].rate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fees, FeeLevelTest,
    testing::Values(FeeCase{"Empty", "", true, {}, ""},
                    FeeCase{"CommentsAndBlanks", "# levels\n\n  \n", true, {}, ""},
                    FeeCase{"KeepsOrder",
                            "0 999 0.1  # small\n1000 -1 0.05\n",
                            true,
                            {{0, 999, 0.1f}, {1000, -1, 0.05f}},
                            ""},
                    FeeCase{"MissingRate", "0 100\n", false, {}, "line 1: expected"},
                    FeeCase{"ExtraField", "\n0 100 0.1 9\n", false, {}, "line 2: more"},
                    FeeCase{"MaxBelowMin", "10 5 0.1\n", false, {}, "line 1: MAX"},
                    FeeCase{"NegativeMin", "-1 5 0.1\n", false, {}, "line 1: MIN"},
                    FeeCase{"MaxBeyond32Bits", "0 4294967296 0.1\n", false, {}, "line 1: MAX"},
                    FeeCase{"RateAboveOne", "0 5 1.5\n", false, {}, "line 1: RATE"},
                    FeeCase{"NotANumber", "a b c\n", false, {}, "line 1: expected"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeeLevelFileTest, MissingFileIsAnError) {
    std::vector<HostInterface::FeeLevel> levels;
    std::string error;
    EXPECT_FALSE(FeeLevelFile::load("/nonexistent/fees.txt", levels, error));
    EXPECT_NE(error.find("/nonexistent/fees.txt"), std::string::npos);
}

}  // namespace
