/*
 * Checks which language package is loaded for a host's language code and what text lookups return
 * from it. Each test runs against a temporary directory and a fake host, and calls load(), which
 * sets the host's code before asking the shared LanguageManager to load. The search paths and the
 * current host are process-wide, so the fixture saves the paths, then restores them and clears the
 * host afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bridge/HostInterface.h"
#include "engine/FileUtils.h"
#include "lang/LanguageManager.h"

namespace {

namespace fs = std::filesystem;

class LanguageHost : public HostInterface {
public:
    int32_t language = 0;
    int32_t getLangType() override { return language; }
};

// Only the English package exists in the fixture directory, written as plain XML text.
const char* const ENGLISH_PACKAGE = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>LiveRank</key><string>Ranking now</string>
  <key>Pot</key><string></string>
  <key>Chips</key><integer>42</integer>
  <key>Blind</key><real>0.5</real>
</dict>
</plist>
)";

class LanguageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in a process of its own.
        dir = fs::temp_directory_path() / ("pt-lang-" + std::to_string(getpid()));
        fs::create_directories(dir / "LanguagePackage");
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before a test loads it. The directory is created first because an ofstream does not
        // create missing directories.
        std::ofstream(dir / "LanguagePackage" / "LanguagePackage_English.plist") << ENGLISH_PACKAGE;
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir.string()});
        HostInterface::setCurrent(&host);
    }
    void TearDown() override {
        // The host is a member of the fixture and dies with it, so the global pointer is cleared
        // while the object still exists.
        HostInterface::setCurrent(nullptr);
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        fs::remove_all(dir);
    }
    void load(int32_t language) {
        host.language = language;
        LanguageManager::shareInstance()->loadLanguagePackage();
    }

    LanguageHost host;
    fs::path dir;
    std::vector<std::string> savedPaths;
};

TEST_F(LanguageManagerTest, UnknownCodeLoadsEnglishAndKeepsTheCode) {
    load(5);
    EXPECT_EQ(LanguageManager::shareInstance()->languageType(), 5);
    EXPECT_EQ(LanguageManager::shareInstance()->getString("LiveRank"), "Ranking now");
}

struct LookupCase {
    const char* key;
    const char* fallback;
    const char* shown;
};

class LookupTest : public LanguageManagerTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, EnglishPackage) {
    load(0);
    EXPECT_EQ(LanguageManager::text(GetParam().key, GetParam().fallback), GetParam().shown);
}

// An empty entry counts as missing, so it gives the fallback just as an absent key does. Numeric
// entries come back as text: Chips gives "42", not "chips".
INSTANTIATE_TEST_SUITE_P(
    LanguageManager, LookupTest,
    testing::Values(LookupCase{"LiveRank", "Live Rank", "Ranking now"},
                    LookupCase{"Pot", "Pot", "Pot"},  // present but empty
                    LookupCase{"CollectSuccessTip", "CollectSuccessTip", "CollectSuccessTip"},
                    LookupCase{"Chips", "chips", "42"}, LookupCase{"Blind", "Blind", "0.5"}));

// Unlike code 5, code 1 does not fall back to English, although the English file is in the same
// directory.
TEST_F(LanguageManagerTest, MissingPackageGivesEveryFallback) {
    load(1);  // the fixture has no Thai package
    EXPECT_EQ(LanguageManager::shareInstance()->languageType(), 1);
    for (const char* key : {"LiveRank", "Pot", "Chips", "Blind"}) {
        EXPECT_EQ(LanguageManager::shareInstance()->getString(key), "") << key;
        EXPECT_EQ(LanguageManager::text(key, "fallback"), "fallback") << key;
    }
}

}  // namespace
