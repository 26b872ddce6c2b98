/*
 * Checks command line parsing of the host program: which argument lists are accepted, and what
 * server, port and language they yield. One parameterized test runs over a table of cases, while a
 * separate test covers the plain switches. Each run parses into a fresh options object, so unset
 * options show their defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace {

// One command line and its expected outcome. The last three fields are compared only when parsing
// should succeed; refused cases fill them with placeholders.
struct OptionCase {
    const char* name;
    std::vector<const char*> args;
    bool ok;
    std::string serverHost;  // when ok
    uint16_t serverPort;
    int32_t language;
};

class HostOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(HostOptionsTest, ReadsTheServerAndTheLanguage) {
    // Parsing starts after the program name, so it is put in front of each case's arguments, and
    // the count passed on includes it.
    std::vector<const char*> argv = {"pokertable-host"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    HostOptions options;
    std::string error;
    ASSERT_EQ(options.parse(static_cast<int>(argv.size()), argv.data(), error), GetParam().ok) << error;
    // A refusal must explain itself, but the wording is left open and the option values are not
    // looked at.
    if (!GetParam().ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(options.serverHost, GetParam().serverHost);
    EXPECT_EQ(options.serverPort, GetParam().serverPort);
    EXPECT_EQ(options.language, GetParam().language);
}

// The table probes the edges: ports 1 and 65535 pass while 0 and 65536 fail, and the brackets
// around an IPv6 address are dropped from the host. Languages are taken by name or number, so "zh"
// and "2" both give 2, and 0 is the default. Further cases pair options that exclude or require
// each other, such as --until without --replay. The final lambda turns each case's name into the
// test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, HostOptionsTest,
    testing::Values(
        OptionCase{"NoServer", {}, true, "", 0, 0},
        OptionCase{"Server", {"--server", "127.0.0.1:4000"}, true, "127.0.0.1", 4000, 0},
        OptionCase{"NamedServer", {"--server", "localhost:1"}, true, "localhost", 1, 0},
        OptionCase{"Ipv6Server", {"--server", "[::1]:65535"}, true, "::1", 65535, 0},
        OptionCase{"PortZero", {"--server", "localhost:0"}, false, "", 0, 0},
        OptionCase{"PortTooBig", {"--server", "localhost:65536"}, false, "", 0, 0},
        OptionCase{"NoPort", {"--server", "localhost"}, false, "", 0, 0},
        OptionCase{"NoHost", {"--server", ":4000"}, false, "", 0, 0},
        OptionCase{"ThaiByName", {"--lang", "th"}, true, "", 0, 1},
        OptionCase{"ChineseByName", {"--lang", "zh"}, true, "", 0, 2},
        OptionCase{"ChineseByCode", {"--lang", "2"}, true, "", 0, 2},
        OptionCase{"UnknownLanguage", {"--lang", "fr"}, false, "", 0, 0},
        OptionCase{"MissingValue", {"--server"}, false, "", 0, 0},
        OptionCase{"UnknownOption", {"--fast"}, false, "", 0, 0},
        OptionCase{"RecordWithServer", {"--server", "h:1", "--record", "a.rec"}, true, "h", 1, 0},
        OptionCase{"ReplayPacedAndCut",
                   {"--replay", "a.rec", "--replay-speed", "4", "--until", "9.5"},
                   true,
                   "",
                   0,
                   0},
        OptionCase{"ReplayWithServer", {"--replay", "a.rec", "--server", "h:1"}, false, "", 0, 0},
        OptionCase{"ReplayWithScript", {"--replay", "a.rec", "--script", "p.txt"}, false, "", 0, 0},
        OptionCase{"ReplayWhileRecording", {"--replay", "a.rec", "--record", "b.rec"}, false, "", 0, 0},
        OptionCase{"ReplayForSeconds", {"--replay", "a.rec", "--seconds", "3"}, false, "", 0, 0},
        OptionCase{"ReplaySpeedZero", {"--replay", "a.rec", "--replay-speed", "0"}, false, "", 0, 0},
        OptionCase{"UntilWithoutReplay", {"--until", "3"}, false, "", 0, 0},
        OptionCase{"SurfaceTooLarge", {"--size", "16384x16384"}, false, "", 0, 0},
        OptionCase{"HeadlessScreenshots", {"--headless", "--screenshots", "shots"}, false, "", 0, 0},
        OptionCase{"HeadlessScreenshot", {"--headless", "--screenshot", "last.png"}, false, "", 0, 0}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// The count of 4 includes the program name. The last check pins down that --headless does not
// switch on offscreen as well.
TEST(HostOptionsFlags, HeadlessStatsAndSpeak) {
    const char* argv[] = {"host", "--headless", "--stats", "--speak"};
    HostOptions options;
    std::string error;
    ASSERT_TRUE(options.parse(4, argv, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.stats);
    EXPECT_TRUE(options.speak);
    EXPECT_FALSE(options.offscreen);
}

}  // namespace
