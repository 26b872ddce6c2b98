#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FontTable.h"

namespace {

using engine::FontTable;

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
    for (const auto& c : cases) {
        const std::string path = FontTable::shared().fileFor(c.name);
        EXPECT_EQ(fileName(path), c.file) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
}

TEST(FontTable, FontFilePathIsUsedAsIs) {
    const std::string liberation = FontTable::findFontFile("LiberationSans-Regular.ttf");
    ASSERT_FALSE(liberation.empty());
    EXPECT_EQ(FontTable::shared().fileFor(liberation), liberation);
    EXPECT_EQ(FontTable::findFontFile("/nowhere/at/all.ttf"), "");
    EXPECT_EQ(FontTable::findFontFile("NoSuchFont-Regular.ttf"), "");
}

TEST(FontTable, FallbacksAreThaiThenCjkThenDejaVu) {
    const std::vector<std::string> files = FontTable::shared().fallbackFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fileName(files[0]), "Loma.ttf");
    EXPECT_EQ(fileName(files[1]), "wqy-zenhei.ttc");
    EXPECT_EQ(fileName(files[2]), "DejaVuSans.ttf");
}

TEST(FontTable, MappingCanBeChanged) {
    FontTable table;
    table.setFileName("Mono", "LiberationMono-Regular.ttf");
    EXPECT_EQ(fileName(table.fileFor("mono")), "LiberationMono-Regular.ttf");
    table.setFallbackFileNames({"missing.ttf", "wqy-zenhei.ttc"});
    ASSERT_EQ(table.fallbackFiles().size(), 1u);  // only installed fonts are listed
    EXPECT_EQ(fileName(table.fallbackFiles()[0]), "wqy-zenhei.ttc");
}

}  // namespace
