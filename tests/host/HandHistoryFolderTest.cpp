/*
 * Exercises appending poker hands to text files named by table id and local day, working on real
 * files under a temporary folder. Each test builds a folder object, appends through it, then
 * compares the bytes on disk or the error text. The failure cases provoke real system errors: a
 * file standing where the folder should be, a full device and a file size limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/HandHistoryFolder.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A local noon, so that the day does not depend on the machine's time zone.
std::time_t noon(int year, int month, int day) {
    std::tm local = {};
    // std::tm counts years from 1900 and months from zero: 2 January 2027 becomes 127, 0, 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving applies on that day; a fixed 0
    // or 1 could shift the hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class HandHistoryFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files;
        // removing the folder first clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("pt-hand-history-" + std::to_string(getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(HandHistoryFolderTest, OneFilePerTableAndDayEachHandAppended) {
    const HandHistoryFolder folder((root / "hands").string());
    std::string error;
    ASSERT_TRUE(folder.append(7, "hand 1\n", noon(2027, 1, 2), error)) << error;
    ASSERT_TRUE(folder.append(7, "hand 2\n", noon(2027, 1, 2), error)) << error;
    ASSERT_TRUE(folder.append(8, "other table\n", noon(2027, 1, 2), error)) << error;
    ASSERT_TRUE(folder.append(7, "next day\n", noon(2027, 1, 3), error)) << error;

    EXPECT_EQ(folder.fileFor(7, noon(2027, 1, 2)), (root / "hands" / "table-7-2027-01-02.txt").string());
    // The blank line after each hand comes from append: the text passed in ends with a single
    // newline.
    EXPECT_EQ(contents(folder.fileFor(7, noon(2027, 1, 2))), "hand 1\n\nhand 2\n\n");
    EXPECT_EQ(contents(folder.fileFor(8, noon(2027, 1, 2))), "other table\n\n");
    EXPECT_EQ(contents(folder.fileFor(7, noon(2027, 1, 3))), "next day\n\n");
    // A room id beyond the host's int range is named as the library's unsigned id.
    EXPECT_EQ(fs::path(folder.fileFor(-1, noon(2027, 1, 2))).filename(), "table-4294967295-2027-01-02.txt");
}

TEST_F(HandHistoryFolderTest, AFolderThatCannotBeMadeIsAnError) {
    fs::create_directories(root);
    std::ofstream(root / "file") << "x";
    const HandHistoryFolder folder((root / "file").string());
    std::string error;
    EXPECT_FALSE(folder.append(7, "hand\n", noon(2027, 1, 2), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(HandHistoryFolderTest, AFullDiskIsReportedWithItsReason) {
    const HandHistoryFolder folder((root / "hands").string());
    fs::create_directories(root / "hands");
    // Opening /dev/full succeeds but writing to it fails with ENOSPC, so the link under the day's
    // file name brings the failure to the write rather than the open.
    fs::create_symlink("/dev/full", folder.fileFor(7, noon(2027, 1, 2)));
    std::string error;
    EXPECT_FALSE(folder.append(7, "hand\n", noon(2027, 1, 2), error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

TEST_F(HandHistoryFolderTest, AHandThatDoesNotFitIsLeftOutWhole) {
    const HandHistoryFolder folder((root / "hands").string());
    std::string error;
    ASSERT_TRUE(folder.append(7, "hand 1\n", noon(2027, 1, 2), error)) << error;
    const std::string path = folder.fileFor(7, noon(2027, 1, 2));
    // The file may grow by 4 more bytes: the next hand is cut by the limit as by a full disk.
    rlimit was = {};
    getrlimit(RLIMIT_FSIZE, &was);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // the write fails with an error that append can handle.
    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // The file holds 8 bytes here, so the limit is 12 and the next hand can be written only in
    // part.
    small.rlim_cur = fs::file_size(path) + 4;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = folder.append(7, "hand 2 is longer\n", noon(2027, 1, 2), error);
    // The limit holds for the whole process, so it and the signal handler are put back before any
    // check can leave the test early.
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(written);
    // Any part of the hand that reached the file has to be gone again, and the append below must
    // carry on right after the first hand.
    EXPECT_EQ(contents(path), "hand 1\n\n");
    ASSERT_TRUE(folder.append(7, "hand 3\n", noon(2027, 1, 2), error)) << error;
    EXPECT_EQ(contents(path), "hand 1\n\nhand 3\n\n");
}

TEST_F(HandHistoryFolderTest, AHandCutByAnEarlierRunIsFollowedOnALineOfItsOwn) {
    const HandHistoryFolder folder((root / "hands").string());
    fs::create_directories(root / "hands");
    const std::string path = folder.fileFor(7, noon(2027, 1, 2));
    std::ofstream(path, std::ios::binary) << "hand 1\n\n*** HOLE CARDS ***\nDealt to";
    std::string error;
    ASSERT_TRUE(folder.append(7, "hand 2\n", noon(2027, 1, 2), error)) << error;
    // The cut text stays as it is; two newlines end its line and leave a blank one, so the new
    // hand starts cleanly.
    EXPECT_EQ(contents(path), "hand 1\n\n*** HOLE CARDS ***\nDealt to\n\nhand 2\n\n");
}

}  // namespace
