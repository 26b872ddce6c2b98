// The three language packages parse as property lists and translate every key.
#include "content/ResourceTree.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>

namespace {

// The count is compared with each package's size, so a key added to the packages must be added
// here too, and a leftover key in a package fails the test.
const char* const kKeys[] = {
    "ToBuyTitle", "ToBuyContent", "TableEndTip", "SelectSeatTip", "WaitTableStartTip", "GamePauseTip",
    "OccupyFailTip", "BuyInOverTip", "LessChipsTip", "CollectSuccessTip", "CollectFailTip", "SlideCancel",
    "ReleaseCancel", "GamePausePreTip", "WaitNextTip", "BrandProfile", "LastHand", "LoadingTip", "LiveRank",
    "Nick", "BuyIn", "Score", "Spectator", "Mute", "TotalGames", "TotalHands", "InPotFreqency", "WinRate",
    "OwnerFunc", "BuyInControl", "PauseGame", "Blind", "Chips", "Wealth", "RecordFee", "InviteCode", "Pot",
    // hand types, in the order of their codes (0 standing for a fold)
    "Fold", "HighCard", "OnePair", "TwoPair", "Three", "Straight", "Flush", "FullHouse", "Four",
    "StraightFlush", "Royal"};

// True when the UTF-8 text holds a code point in [first, last].
bool hasScript(const std::string& text, char32_t first, char32_t last) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        // The lead byte tells how many bytes follow: three from 0xF0, two from 0xE0, one from
        // 0xC0, otherwise none.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Keeps the payload bits of the lead byte: five, four or three of them for one, two or
        // three following bytes. E0 B8 81 starts at 0, becomes 0x38, then 0x38 << 6 | 1 = 0x0E01,
        // a Thai letter.
        if (extra) cp = c & (0x3F >> extra);
        // The bound on i + k stops a sequence cut short at the end from reading past the text.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = cp << 6 | (text[i + k] & 0x3F);
        if (cp >= first && cp <= last) return true;
        i += 1 + extra;
    }
    return false;
}

}  // namespace

TEST(LanguagePackages, EachParsesAndTranslatesEveryKey) {
    struct Package {
        const char* file;
        char32_t first, last;  // the script every text is written in (0: any)
    };
    const Package packages[] = {
        {"LanguagePackage/LanguagePackage_English.plist", 0, 0},
        {"LanguagePackage/LanguagePackage_Thailand.plist", 0x0E00, 0x0E7F},
        {"LanguagePackage/LanguagePackage_Chinese.plist", 0x4E00, 0x9FFF},
    };
    const ResourceTree tree(PT_RES_DIR);
    for (const auto& p : packages) {
        SCOPED_TRACE(p.file);
        const std::string xml = tree.read(p.file);
        plist_t root = nullptr;
        // root stays null when parsing fails, which the next check catches before the tree is
        // used.
        plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
        ASSERT_TRUE(root && plist_get_node_type(root) == PLIST_DICT);
        EXPECT_EQ(plist_dict_get_size(root), std::size(kKeys));
        for (const char* key : kKeys) {
            plist_t node = plist_dict_get_item(root, key);
            ASSERT_TRUE(node && plist_get_node_type(node) == PLIST_STRING) << key;
            char* value = nullptr;
            plist_get_string_val(node, &value);
            // libplist hands out an allocated copy of the string, so it is copied into text and
            // then freed.
            const std::string text = value ? value : "";
            std::free(value);
            EXPECT_FALSE(text.empty()) << key;
            if (p.first) {
                // One character of the script is enough, so a translation may still contain Latin
                // words or digits.
                EXPECT_TRUE(hasScript(text, p.first, p.last)) << key << ": " << text;
            }
        }
        // Frees the nodes looked up above as well, since they belong to the tree.
        plist_free(root);
    }
}
