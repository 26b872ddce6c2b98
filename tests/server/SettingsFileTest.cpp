/*
 * Checks how table settings text becomes a list of TableSettings, first from strings and then from
 * the sample file. A successful parse fills the list, while a failed one names the offending line
 * in the error string and leaves the list empty. Each case gets a fresh list and error, so nothing
 * leaks into the next.
 */
#include <gtest/gtest.h>

#include "server/SettingsFile.h"

using srv::SettingsFile;
using srv::TableSettings;

TEST(SettingsFile, ReadsTablesWithTheirKeys) {
    std::vector<TableSettings> tables;
    std::string error;
    // The spaces around keys and values and the trailing comment must not reach the results: "
    // name = Lucky Seven " yields "Lucky Seven", with its inner space kept.
    ASSERT_TRUE(
        SettingsFile::parse("# two tables\n"
                            "[table]\n"
                            "room = 7\n name = Lucky Seven \n small_blind=5\nbig_blind=10\n"
                            "min_buyin=200\nmax_buyin=2000\nfee_percent=5\nduration=600\n"
                            "owner=1001\nbring_in_control=1\nthink_time=12\nbots=5\nseed=42  # fixed\n"
                            "[table]\nroom=8\n",
                            tables, error))
        << error;
    ASSERT_EQ(tables.size(), 2u);
    const TableSettings& t = tables[0];
    EXPECT_EQ(t.roomId, 7u);
    EXPECT_EQ(t.name, "Lucky Seven");
    EXPECT_EQ(t.smallBlind, 5u);
    EXPECT_EQ(t.bigBlind, 10u);
    EXPECT_EQ(t.minBuyIn, 200u);
    EXPECT_EQ(t.maxBuyIn, 2000u);
    EXPECT_EQ(t.feePercent, 5u);
    EXPECT_EQ(t.duration, 600u);
    EXPECT_EQ(t.ownerId, 1001u);
    EXPECT_TRUE(t.bringInControl);
    EXPECT_EQ(t.thinkTime, 12u);
    EXPECT_EQ(t.bots, 5u);
    EXPECT_EQ(t.seed, 42u);
    EXPECT_EQ(tables[1].roomId, 8u);
    // The second section sets nothing but its room, so its big blind has to be the default.
    EXPECT_EQ(tables[1].bigBlind, TableSettings().bigBlind);
}

TEST(SettingsFile, RefusesBadInputWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"room=1\n", "line 1: key before the first [table]"},
        {"[table]\ncolour=red\n", "line 2: unknown key"},
        {"[table]\nbots=9\n", "line 2: value must be a whole number from 0 to 8"},
        {"[table]\nroom=-1\n", "line 2: value must be a whole number from 1 to 4294967295"},
        {"[table]\nroom=12x\n", "line 2: value must be a whole number from 1 to 4294967295"},
        {"[table]\nroom 1\n", "line 2: expected key = value"},
        {"[table]\nname=\n", "line 2: name must have 1 to 31 bytes"},
        {"[table]\nname=0123456789012345678901234567890123\n", "line 2: name must have 1 to 31 bytes"},
        {"[table]\nsmall_blind=50\nbig_blind=20\n", "line 4: small_blind is above big_blind"},
        {"[table]\nmin_buyin=5000\n[table]\n", "line 3: min_buyin is above max_buyin"},
        {"[table]\nautostart=2\n", "line 2: value must be 0 or 1"},
        {"", "line 1: no [table]"},
    };
    for (const Case& c : cases) {
        std::vector<TableSettings> tables;
        std::string error;
        EXPECT_FALSE(SettingsFile::parse(c.text, tables, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(tables.empty());
    }
}

TEST(SettingsFile, TheSampleFileLoads) {
    std::vector<TableSettings> tables;
    std::string error;
    ASSERT_TRUE(SettingsFile::load(PT_SOURCE_DIR "/server/tables.conf", tables, error)) << error;
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].bots, 5u);
    EXPECT_TRUE(tables[0].autoStart);
    EXPECT_EQ(tables[1].ownerId, 1001u);
}
