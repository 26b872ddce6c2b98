// The three language packages parse as property lists and translate every key; the code falls back
// to the texts the table gives.
#include "ResourceTree.h"
#include "SourceFiles.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cctype>
#include <cstdlib>

namespace {

// Every key the table looks up, with the text shown when a package lacks it, as written in C++
// source (the hand types have none: their labels stay empty).
struct Key {
    const char* key;
    const char* fallback;
};
// Texts with a line break are raw strings, so they hold a backslash and an n as two characters.
// That is how the source literals they are compared with are spelled. The number of rows is also
// the number of entries each package must have, so a key may appear here only once, and a new key
// needs a row here as well as an entry in all three packages.
const Key kKeys[] = {
    {"ToBuyTitle", "System Info"},
    {"ToBuyContent", R"(Chip is not enough,please \n go to the store to buy)"},
    {"TableEndTip", "Game is over"},
    {"SelectSeatTip", "Please choose a location to sit down"},
    {"WaitTableStartTip", "Waiting for start"},
    {"GamePauseTip", "Game is pause, please wait"},
    {"OccupyFailTip", "Occupying error"},
    {"BuyInOverTip", "Accumulated Buy-In chips is over"},
    {"LessChipsTip", "Chip is not enough"},
    {"CollectSuccessTip", "CollectSuccessTip"},
    {"CollectFailTip", "Collect failure"},
    {"SlideCancel", "Slide up to cancel"},
    {"ReleaseCancel", "Release to cancel"},
    {"GamePausePreTip", "Next hand will be paused"},
    {"WaitNextTip", "Wait for next hand"},
    {"BrandProfile", "Hands"},
    {"LastHand", "Last Hand"},
    {"LoadingTip", "Loading"},
    {"LiveRank", "Live Rank"},
    {"Nick", "Name"},
    {"BuyIn", "Buy-In"},
    {"Score", "Score"},
    {"Spectator", "Watch"},
    {"Mute", "Mute"},
    {"TotalGames", "Total Games"},
    {"TotalHands", "Total hands"},
    {"InPotFreqency", "Play frequency"},
    {"WinRate", "Win rate"},
    {"OwnerFunc", "Game Controller"},
    {"BuyInControl", "Buy-In Controller"},
    {"PauseGame", "Pause game"},
    {"Blind", "Blind"},
    {"Chips", "chips"},
    {"Wealth", "Wealth:"},
    {"RecordFee", "Fee:"},
    {"InviteCode", "Game ID "},
    {"Pot", "Pot"},
    // the action bar's words (Fold is the hand type's key below)
    {"Check", "Check"},
    {"Call", "Call"},
    {"AllIn", "All In"},
    {"Raise", "Raise"},
    {"RaiseTwiceBlind", "2× BB"},
    {"RaiseTrippleBlind", "3× BB"},
    {"RaiseFourBlind", "4× BB"},
    {"RaiseHalfPot", "½ Pot"},
    {"RaiseTwoThirdPot", "⅔ Pot"},
    {"RaiseOnePot", "Pot"},
    // questions and notices before something costs the player
    {"StandUpTitle", "Stand Up"},
    {"StandUpFoldContent", R"(Standing up now folds your hand.\nStand up?)"},
    {"QuitTitle", "Leave Table"},
    {"QuitContent", "Leave the table?"},
    {"QuitFoldContent", R"(Leaving now folds your hand.\nLeave the table?)"},
    {"RebuyTitle", "Out of Chips"},
    {"RebuyContent", R"(You have no chips left.\nBuy in again?)"},
    {"ReserveTime", "Seat held for %d s"},
    {"ReserveLapsedTip", "Your seat reservation ran out"},
    {"NotSeatedTip", "Take a seat first"},
    {"TopUpNotShortTip", "Top up when your chips are below the minimum"},
    {"TopUpFullTip", "Your chips are at the table's largest buy-in"},
    // the screen reader's words and sentences
    {"RankAce", "Ace"},
    {"RankTwo", "2"},
    {"RankThree", "3"},
    {"RankFour", "4"},
    {"RankFive", "5"},
    {"RankSix", "6"},
    {"RankSeven", "7"},
    {"RankEight", "8"},
    {"RankNine", "9"},
    {"RankTen", "10"},
    {"RankJack", "Jack"},
    {"RankQueen", "Queen"},
    {"RankKing", "King"},
    {"SuitDiamonds", "diamonds"},
    {"SuitClubs", "clubs"},
    {"SuitHearts", "hearts"},
    {"SuitSpades", "spades"},
    {"CardWords", "{1} of {2}"},
    {"Bet", "Bet"},
    {"MenuButton", "Menu"},
    {"EmotionButton", "Emotions"},
    {"StartButton", "Start game"},
    {"ResumeButton", "Resume game"},
    {"DelayButton", "More time"},
    {"StandUp", "Stand up"},
    {"CardTypes", "Hand rankings"},
    {"LeaveTable", "Leave table"},
    {"SitDown", "Sit down"},
    {"Close", "Close"},
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"AddFriend", "Add friend"},
    {"Replay", "Replay voice"},
    {"Back", "Back"},
    {"Collect", "Keep this hand"},
    {"StepDown", "Decrease"},
    {"StepUp", "Increase"},
    {"Button", "Button"},
    {"EmptySeat", "Empty seat {1}"},
    {"Board", "Board: {1}"},
    {"YourCards", "Your cards: {1}"},
    {"SecondsLeft", "{1} seconds left"},
    {"AutoWords", "Automatic {1}"},
    {"SayYou", "You"},
    {"SayTurnCall", "your turn, {1} to call, {2} seconds"},
    {"SayTurnCheck", "your turn, {1} seconds"},
    {"SayNewHand", "New hand"},
    {"SayNewHandCards", "New hand, your cards: {1}"},
    {"SayFlopCards", "Flop: {1}"},
    {"SayTurnCard", "Turn: {1}"},
    {"SayRiverCard", "River: {1}"},
    {"SayAction", "{1}: {2}"},
    {"SayWins", "{1} wins {2}"},
    {"SayWinsWith", "{1} wins {2} with {3}"},
    {"SayYouWin", "You win {1}"},
    {"SayYouWinWith", "You win {1} with {2}"},
    {"SayShows", "{1} shows {2}"},
    // hand types, in the order of their codes (0 standing for a fold)
    {"Fold", ""},
    {"HighCard", ""},
    {"OnePair", ""},
    {"TwoPair", ""},
    {"Three", ""},
    {"Straight", ""},
    {"Flush", ""},
    {"FullHouse", ""},
    {"Four", ""},
    {"StraightFlush", ""},
    {"Royal", ""},
};

// True when the UTF-8 text holds a code point in [first, last].
bool hasScript(const std::string& text, char32_t first, char32_t last) {
    // Each round decodes one code point by hand and moves past all its bytes. One hit is enough,
    // so a translation may mix in Latin words or digits and still pass.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        // The lead byte tells how many continuation bytes follow: 0xE0 and up means two, 0xF0 and
        // up three. ASCII and a stray continuation byte get none and stand for themselves.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The shift leaves just the payload bits of the lead byte: the mask is 0x1F for one extra
        // byte, 0x0F for two and 0x07 for three.
        if (extra) cp = c & (0x3F >> extra);
        // Each continuation byte adds six bits. For E0 B8 81 the value goes 0, 0x38, 0xE01, which
        // lies in the Thai range. The size check keeps a text cut off in the middle of a character
        // from being read past its end.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = cp << 6 | (text[i + k] & 0x3F);
        if (cp >= first && cp <= last) return true;
        i += 1 + extra;
    }
    return false;
}

// True when the text is only places to fill ("{1}") with blanks and punctuation between, which
// need no script.
bool onlyPlaces(const std::string& text) {
    // "{1}: {2}" passes, while "{1} of {2}" fails at the "o". An empty text passes too. In the
    // default C locale the bytes of a non-ASCII character are neither punctuation nor space, so
    // translated text gives false and goes on to the script check.
    for (size_t i = 0; i < text.size(); ++i) {
        // Just a single digit makes a place. With "{10}" the brace is taken as punctuation and the
        // "1" then gives false. The casts are needed because the character functions are undefined
        // for negative char values.
        if (text[i] == '{' && i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
            text[i + 2] == '}') {
            // This skips the digit and the closing brace; the loop's own step skips the opening
            // one.
            i += 2;
        } else if (!std::ispunct(static_cast<unsigned char>(text[i])) &&
                   !std::isspace(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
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
    // The tree is used here just to read files; the packages are parsed below directly with
    // libplist.
    const ResourceTree tree(PT_RES_DIR);
    for (const auto& p : packages) {
        SCOPED_TRACE(p.file);
        const std::string xml = tree.read(p.file);
        plist_t root = nullptr;
        plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
        // The lookups below need a dictionary, so a package that does not parse ends the test
        // here.
        ASSERT_TRUE(root && plist_get_node_type(root) == PLIST_DICT);
        // Since every key is also looked up below, an equal count means that the package has no
        // keys beyond the table's.
        EXPECT_EQ(plist_dict_get_size(root), std::size(kKeys));
        for (const auto& [key, fallback] : kKeys) {
            // The node still belongs to root, so it must not be freed on its own or used after
            // plist_free.
            plist_t node = plist_dict_get_item(root, key);
            ASSERT_TRUE(node && plist_get_node_type(node) == PLIST_STRING) << key;
            char* value = nullptr;
            plist_get_string_val(node, &value);
            const std::string text = value ? value : "";
            // libplist returns the string as an allocated copy that the caller has to free; text
            // has its own copy by now.
            std::free(value);
            EXPECT_FALSE(text.empty()) << key;
            // The English row has first = 0 and skips the script check. A text such as "{1}: {2}"
            // has no letters to check in any language.
            if (p.first && !onlyPlaces(text)) {
                EXPECT_TRUE(hasScript(text, p.first, p.last)) << key << ": " << text;
            }
        }
        plist_free(root);
    }
}

TEST(LanguagePackages, TheCodeShowsTheFallbackOfEachKey) {
    // A key literal followed by a comma and a text literal is a lookup with its fallback; the text
    // may be split into adjacent literals.
    std::string wrong;
    // This looks for lookups by their shape in the source and does not call the code. A key that
    // no source uses in this shape is therefore not reported.
    for (const auto& text : SourceFiles::texts()) {
        const auto literals = SourceFiles::literals(text);
        // Gives the source between literal i and the next one without white space, so a line break
        // after the comma does not matter. Literal i + 1 must exist.
        auto gap = [&](size_t i) {
            std::string between =
                text.substr(literals[i].close + 1, literals[i + 1].open - literals[i].close - 1);
            std::erase_if(between, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
            return between;
        };
        // Writing the bound as i + 1 < size matters: size() - 1 would wrap around for a source
        // without literals.
        for (size_t i = 0; i + 1 < literals.size(); ++i) {
            if (gap(i) != ",") continue;
            std::string shown = literals[i + 1].text;
            // An empty gap means that the compiler would join the two literals. "Chip is "
            // followed by "not enough" is thus compared as "Chip is not enough". The first gap
            // that holds anything ends the text.
            for (size_t j = i + 1; j + 1 < literals.size() && gap(j).empty(); ++j)
                shown += literals[j + 1].text;
            // Pairs whose first literal is not a key match no row and pass unnoticed. Rows with an
            // empty fallback are skipped, so the hand types may be followed by any text.
            for (const auto& [key, fallback] : kKeys) {
                if (literals[i].text == key && *fallback && shown != fallback)
                    wrong += "  " + literals[i].text + ": \"" + shown + "\"\n";
            }
        }
    }
    // Mismatches are gathered first, so one run lists them all with the text found.
    EXPECT_EQ(wrong, "") << "lookups whose fallback is not the key's";
}
