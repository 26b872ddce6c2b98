/*
 * Checks which file on disk FontTable gives for a font name, and which files it lists as fallbacks
 * and in what order. The first tests ask it about the fonts installed on the machine, so they pass
 * only where those fonts are present. The fixture's tests build a temporary content folder, point
 * the process-wide FileUtils at it, copy installed fonts in under other names and then ask a fresh
 * table. FileUtils and the log writer are shared by the whole process, so the fixture puts both
 * back after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/FontTable.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::FontTable;

// Drops the folder, so a check holds wherever the system keeps its fonts.
std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

TEST(FontTable, NamesMapToInstalledFiles) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"arial", "LiberationSans-Regular.ttf"},
        {"Arial", "LiberationSans-Regular.ttf"},
        {"fonts/Arial.ttf", "LiberationSans-Regular.ttf"},  // a missing file named like a known font
        {"no such font", "LiberationSans-Regular.ttf"},     // unknown names fall back to the default
        {"", "LiberationSans-Regular.ttf"},
    };
    // The path must also lead to a real file: a right name in a folder that lacks it would pass
    // the first check alone.
    for (const auto& c : cases) {
        const std::string path = FontTable::shared().fileFor(c.name);
        EXPECT_EQ(fileName(path), c.file) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
}

// The two lookups fail differently: findFontFile answers a missing file with an empty string,
// while fileFor falls back to the default font.
TEST(FontTable, FontFilePathIsUsedAsIs) {
    const std::string liberation = FontTable::findFontFile("LiberationSans-Regular.ttf");
    ASSERT_FALSE(liberation.empty());
    EXPECT_EQ(FontTable::shared().fileFor(liberation), liberation);
    EXPECT_EQ(FontTable::findFontFile("/nowhere/at/all.ttf"), "");
    EXPECT_EQ(FontTable::findFontFile("NoSuchFont-Regular.ttf"), "");
}

// The order is part of the contract, so each position is checked. The size is asserted first
// because the indexing below relies on it.
TEST(FontTable, FallbacksAreThaiThenCjkThenDejaVu) {
    const std::vector<std::string> files = FontTable::shared().fallbackFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fileName(files[0]), "Loma.ttf");
    EXPECT_EQ(fileName(files[1]), "wqy-zenhei.ttc");
    EXPECT_EQ(fileName(files[2]), "DejaVuSans.ttf");
}

// Works on a table of its own, so the shared one keeps its mapping for other tests. The name is
// set as "Mono" and asked for as "mono": case does not matter.
TEST(FontTable, MappingCanBeChanged) {
    FontTable table;
    table.setFileName("Mono", "LiberationMono-Regular.ttf");
    EXPECT_EQ(fileName(table.fileFor("mono")), "LiberationMono-Regular.ttf");
    table.setFallbackFileNames({"missing.ttf", "wqy-zenhei.ttc"});
    ASSERT_EQ(table.fallbackFiles().size(), 1u);  // only installed fonts are listed
    EXPECT_EQ(fileName(table.fallbackFiles()[0]), "wqy-zenhei.ttc");
}

// A content folder whose "fonts" folder holds copies of installed fonts under the file names a
// phone carries; the engine's search paths point at it while the test runs. Each test has a
// folder of its own: font lookups are remembered per folder for the whole process.
class PhoneFontsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on side by side apart, and the counter keeps the
        // tests within one process apart.
        static int tests = 0;
        root = fs::temp_directory_path() /
               ("pt-phone-fonts-" + std::to_string(getpid()) + "-" + std::to_string(++tests));
        fs::create_directories(root / "res" / "fonts");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Saved before anything is changed, because TearDown restores from these two values.
        savedRoot = files->getDefaultResourceRootPath();
        savedPaths = files->getSearchPaths();
        files->setDefaultResourceRootPath(root.string());
        files->setSearchPaths({"res"});
    }
    void TearDown() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(savedRoot);
        files->setSearchPaths(savedPaths);
        // A test may have installed a writer that refers to its own local vector, which is gone by
        // now.
        engine::setLogWriter(nullptr);
        fs::remove_all(root);
    }
    // Copies the installed font `installed` into the content's fonts as `phoneName`.
    std::string bring(const std::string& installed, const std::string& phoneName) {
        const fs::path to = root / "res" / "fonts" / phoneName;
        // Throws when the source is missing or the target exists, which fails the test at once.
        // Bring fonts in before asking a table for them, since lookups are remembered.
        fs::copy_file(FontTable::findFontFile(installed), to);
        return to.string();
    }

    fs::path root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(PhoneFontsTest, TheContentFontsComeFirstThenThePhonesThenTheDesktops) {
    const std::vector<std::string> dirs = FontTable::fontDirectories();
    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], (root / "res" / "fonts").string());
    EXPECT_EQ(dirs[1], "/system/fonts");
    EXPECT_EQ(dirs.back(), "/usr/share/fonts");
}

// The copies hold other fonts than their names say, and whole paths are compared, so only the
// content folder can satisfy the checks. DejaVuSans.ttf is not brought and still comes from the
// installed fonts.
TEST_F(PhoneFontsTest, FontsAreFoundByThePhonesFileNames) {
    const std::string roboto = bring("LiberationSerif-Regular.ttf", "Roboto-Regular.ttf");
    const std::string thai = bring("Loma.ttf", "NotoSansThai-Regular.ttf");
    const std::string cjk = bring("wqy-zenhei.ttc", "DroidSansFallback.ttf");
    FontTable table;
    EXPECT_EQ(table.fileFor("arial"), roboto);
    const std::vector<std::string> fallbacks = table.fallbackFiles();
    ASSERT_EQ(fallbacks.size(), 3u);
    EXPECT_EQ(fallbacks[0], thai);
    EXPECT_EQ(fallbacks[1], cjk);
    EXPECT_EQ(fileName(fallbacks[2]), "DejaVuSans.ttf");
}

TEST_F(PhoneFontsTest, TheHostsFontFilesComeBeforeTheTablesOwn) {
    const std::string mono = bring("LiberationMono-Regular.ttf", "HostMain.ttf");
    const std::string serif = bring("LiberationSerif-Regular.ttf", "HostExtra.ttf");
    std::vector<std::string> lines;
    engine::setLogWriter([&](const std::string& line) { lines.push_back(line); });
    FontTable table;
    const unsigned before = table.generation();
    // The missing file is skipped with one log line, so mono, the first that exists, becomes the
    // main font. The remaining serif goes ahead of the table's three fallbacks, which makes four.
    table.setHostFiles({(root / "missing.ttf").string(), mono, serif});
    EXPECT_NE(table.generation(), before);
    EXPECT_EQ(lines, std::vector<std::string>{"FontTable: the host's font file " +
                                              (root / "missing.ttf").string() + " is not there"});
    EXPECT_EQ(table.fileFor("arial"), mono);
    EXPECT_EQ(table.fileFor("fonts/Arial.ttf"), mono);
    const std::vector<std::string> fallbacks = table.fallbackFiles();
    ASSERT_EQ(fallbacks.size(), 4u);
    EXPECT_EQ(fallbacks[0], serif);
    EXPECT_EQ(fileName(fallbacks[1]), "Loma.ttf");
    // An empty list takes the host's fonts away again, and "arial" returns to its usual file.
    table.setHostFiles({});
    EXPECT_EQ(fileName(table.fileFor("arial")), "LiberationSans-Regular.ttf");
}

}  // namespace
