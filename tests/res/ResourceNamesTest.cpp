// Every picture, sheet and sound name that the code asks for exists in the generated content.
#include "ResourceTree.h"
#include "SourceFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Built on the first call and then shared by the tests of this file, so the sheets are parsed once
// per process.
const ResourceTree& tree() {
    static const ResourceTree t(PT_RES_DIR);
    return t;
}

// The printf patterns the code builds resource names with, and the argument tuples each takes:
// card bytes, emotion numbers with their frames, item numbers with their frames.
struct Expansion {
    const char* pattern;
    // One inner vector per name, holding one to three numbers in the order of the pattern's
    // placeholders.
    std::vector<std::vector<int>> arguments;
};

// The suit is in the high four bits and the rank, from 1, in the low four. Suit 0 gives 1 to 13,
// suit 1 gives 17 to 29 and suit 3 ends at 3 * 16 + 13 = 61. The numbers have gaps, so a plain
// count up to 52 would ask for wrong names.
std::vector<std::vector<int>> cardBytes() {
    std::vector<std::vector<int>> out;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) out.push_back({suit * 16 + rank});
    }
    return out;
}

// With twice set, the number is given two times, for patterns that carry it in both the folder and
// the file name: {3, 3} makes "item3/game_property_03.png".
std::vector<std::vector<int>> numbered(int count, bool twice) {
    std::vector<std::vector<int>> out;
    for (int n = 1; n <= count; ++n) out.push_back(twice ? std::vector<int>{n, n} : std::vector<int>{n});
    return out;
}

// counts[i] is the number of frames of number i + 1, and frames count from 1. {6, 8} gives {1, 1,
// 1} to {1, 1, 6}, then {2, 2, 1} to {2, 2, 8}. The number comes twice because the folder and the
// file name both hold it.
std::vector<std::vector<int>> framesOf(const std::vector<int>& counts) {
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < counts.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        for (int f = 1; f <= counts[i]; ++f) out.push_back({n, n, f});
    }
    return out;
}

const std::vector<Expansion>& expansions() {
    // The frame lists must have as many entries as the plain rows count: 12 for the emotions and
    // 10 for the items. A pattern must be spelled exactly as in the sources, because it is
    // compared as text before it is used as a format.
    static const std::vector<Expansion> table = {
        {"card_%02d.png", cardBytes()},
        {"game_emotion_%02d.png", numbered(12, false)},
        {"face%d/game_emotion_%02d_%02d.png", framesOf({10, 10, 7, 10, 9, 8, 10, 16, 8, 8, 6, 8})},
        {"item%d/game_property_%02d.png", numbered(10, true)},
        {"item%d/game_property_%02d_fly.png", numbered(10, true)},
        {"item%d/game_property_%02d_%02d.png", framesOf({6, 8, 7, 12, 10, 5, 20, 6, 12, 19})},
    };
    return table;
}

// A name, or every name a known pattern stands for; an unknown pattern comes back unexpanded
// (and then fails the lookup, so a new pattern needs its row above).
std::vector<std::string> expand(std::string name) {
    // Names may carry the "res" search path in front, as files opened from the working directory do.
    if (name.rfind("res/", 0) == 0) name.erase(0, 4);
    // A name without a placeholder stands for itself.
    if (name.find('%') == std::string::npos) return {name};
    for (const auto& e : expansions()) {
        if (name != e.pattern) continue;
        std::vector<std::string> out;
        // The longest name these patterns make is far shorter than this; a longer one would be cut
        // off by snprintf and then looked up under the wrong name.
        char buffer[96];
        for (const auto& a : e.arguments) {
            // Numbers that a tuple lacks are passed as 0. printf ignores arguments beyond its
            // placeholders, so one call serves patterns with one, two or three of them.
            std::snprintf(buffer, sizeof buffer, e.pattern, a[0], a.size() > 1 ? a[1] : 0,
                          a.size() > 2 ? a[2] : 0);
            out.push_back(buffer);
        }
        return out;
    }
    return {name};
}

// String literals naming a resource: a file name with one of the content extensions. A bare
// extension ("name" + ".plist") and a name made from another string ("%s.png") are not names.
std::vector<std::string> resourceLiterals(const std::string& source) {
    std::vector<std::string> out;
    for (const auto& literal : SourceFiles::literals(source)) {
        const std::string& name = literal.text;
        const size_t dot = name.rfind('.');
        // Position 0 means that the literal is a bare extension, and no dot at all means that it
        // is not a file name. Searching from the end makes the last dot count.
        if (dot == std::string::npos || dot == 0 || name.find("%s") != std::string::npos) continue;
        const std::string ext = name.substr(dot);
        // The comparison is exact, so an extension in capitals is not taken for a resource.
        if (ext == ".png" || ext == ".jpg" || ext == ".wav" || ext == ".mp3" || ext == ".plist")
            out.push_back(name);
    }
    return out;
}

// Returns one line for each name that is not found, and an empty string when all are there. A
// pattern is listed by its expanded names, so a single missing frame can be told from the rest. A
// name used in several places is listed once for each use.
std::string missingOf(const std::vector<std::string>& names) {
    std::string missing;
    for (const auto& name : names) {
        for (const auto& n : expand(name)) {
            // A sheet frame and a file on disk count alike here; whether the name is in the right
            // place is left to the last test.
            if (!tree().has(n)) missing += "  " + n + "\n";
        }
    }
    return missing;
}

}  // namespace

TEST(ResourceNames, LiteralsAreFoundAndPatternsExpanded) {
    EXPECT_EQ(resourceLiterals(R"(a("game.plist"); b("x.h"); c(".png"); d("%s.png"); e("audio/a.wav");)"),
              (std::vector<std::string>{"game.plist", "audio/a.wav"}));
    // Comments and character literals are not code; an escaped quote does not end a literal.
    EXPECT_EQ(resourceLiterals(R"src(// it's "old.png"
        /* "gone.png" */ f('"', "a\"b.png"); g(1'000, "x.png");)src"),
              (std::vector<std::string>{R"(a\"b.png)", "x.png"}));
    // Four suits of 13 ranks make 52 names.
    EXPECT_EQ(expand("card_%02d.png").size(), 52u);
    EXPECT_EQ(expand("card_%02d.png").back(), "card_61.png");
    // Face 1 has ten frames, at indexes 0 to 9, so index 10 is the first frame of face 2.
    EXPECT_EQ(expand("face%d/game_emotion_%02d_%02d.png")[10], "face2/game_emotion_02_01.png");
    // The width in "%02d" is a minimum: 10 needs no padding, while item 1 gives "01".
    EXPECT_EQ(expand("item%d/game_property_%02d_fly.png").back(), "item10/game_property_10_fly.png");
    EXPECT_EQ(expand("res/cipher.plist"), std::vector<std::string>{"cipher.plist"});
    // A pattern without a row comes back as it is. No resource has such a name, so the test below
    // would report it.
    EXPECT_EQ(expand("odd_%d.png"), std::vector<std::string>{"odd_%d.png"});
}

// The names come from the sources themselves, so a literal added to the code is checked without a
// change here. Names joined together at run time are not seen.
TEST(ResourceNames, EveryNameInTheSourcesExists) {
    std::vector<std::string> names;
    for (const auto& text : SourceFiles::texts()) {
        for (auto& n : resourceLiterals(text)) names.push_back(n);
    }
    EXPECT_EQ(missingOf(names), "") << "names used by the code but not generated";
}

TEST(ResourceNames, EveryNameTheTableAsksForIsWhereItIsLoadedFrom) {
    // Where each picture, sheet and sound the views, panels and controller are built from must be:
    // a file of the folder, a frame of one sheet, or a frame of each of the three language sheets.
    const char* const kFile = "file";
    // This and kFile are markers and not sheet names; the loop below tests for them before it
    // treats the text as a sheet.
    const char* const kLanguageSheets = "GameMain_*";
    struct Place {
        // Either one of the two markers above or the base name of a sheet as ResourceTree knows
        // it.
        const char* sheet;
        std::vector<std::string> names;
    };
    // Patterns may stand among the names and are expanded before the lookup, so "card_%02d.png"
    // checks 52 frames. A sheet may have several rows; the two for "game" are both looked up in
    // the same sheet.
    const Place places[] = {
        {kFile,
         {"game.plist",
          "game.png",
          "game_cards.plist",
          "game_cards.png",
          "properties.plist",
          "properties.png",
          "emotions.plist",
          "emotions.png",
          "GameMain.plist",
          "GameMain.png",
          "GameMain_en.plist",
          "GameMain_en.png",
          "GameMain_th.plist",
          "GameMain_th.png",
          "GameMain_cn.plist",
          "GameMain_cn.png",
          "game_desk_bg_6p.jpg",
          "game_chips_num.png",
          "game_chips_num_gray.png",
          "game_chips_num_orange.png",
          "LanguagePackage/LanguagePackage_Chinese.plist",
          "LanguagePackage/LanguagePackage_English.plist",
          "LanguagePackage/LanguagePackage_Thailand.plist",
          "audio/audio_allinWin.wav",
          "audio/audio_check.wav",
          "audio/audio_chipsToPot.wav",
          "audio/audio_chipsToTable.wav",
          "audio/audio_distributeCard.wav",
          "audio/audio_fold.wav",
          "audio/audio_normalWin.wav",
          "audio/audio_pokerClick.mp3",
          "audio/audio_timeout.wav",
          "audio/audio_yourTurn.wav"}},
        // The action bar loads "game.plist" itself, whatever else is loaded.
        {"game",
         {"game_fold_normal.png",         "game_fold_press.png",         "game_autoFold_normal.png",
          "game_autoFold_press.png",      "game_check_normal.png",       "game_check_press.png",
          "game_autoCheck_normal.png",    "game_autoCheck_press.png",    "game_call_normal.png",
          "game_call_press.png",          "game_autoCall_normal.png",    "game_autoCall_press.png",
          "game_allIn_normal.png",        "game_allIn_press.png",        "game_raise_normal.png",
          "game_twiceBlind_normal.png",   "game_twiceBlind_press.png",   "game_twiceBlind_disable.png",
          "game_trippleBlind_normal.png", "game_trippleBlind_press.png", "game_trippleBlind_disable.png",
          "game_fourBlind_normal.png",    "game_fourBlind_press.png",    "game_fourBlind_disable.png",
          "game_halfPot_normal.png",      "game_halfPot_press.png",      "game_halfPot_disable.png",
          "game_twoThreePot_normal.png",  "game_twoThreePot_press.png",  "game_twoThreePot_disable.png",
          "game_one_normal.png",          "game_one_press.png",          "game_one_disable.png",
          "game_slider_track.png",        "game_slider_thumb.png",       "game_sliderChip_frame.png",
          "game_slider_mask.png"}},
        // The table layer and the seats.
        {"game", {"game_tab_normal.png",        "game_tab_press.png",        "game_preRecord_normal.png",
                  "game_preRecord_press.png",   "game_note_normal.png",      "game_note_press.png",
                  "game_delay_normal.png",      "game_delay_press.png",      "game_delay_disable.png",
                  "game_money_tip.png",         "game_emotion_normal.png",   "game_emotion_press.png",
                  "game_microPhone_normal.png", "game_audioPlaying_tip.png", "game_audioProgress_frame.png",
                  "game_audioProgress.png",     "game_seat_empty.png",       "game_seat_valid.png",
                  "game_endhand.png",           "game_handChips_tip.png",    "game_handCard_cover_tip.png",
                  "game_chip_tip.png",          "game_dealer_tip.png",       "game_smallBlind_tip.png",
                  "game_bigBlind_tip.png",      "game_progress_frame.png",   "game_inPot_frame.png"}},
        {"game_cards",
         {"card_%02d.png", "game_card_reverse.png", "game_cardHighlight_frame.png", "game_card_mask.png",
          "game_showCard_tip.png"}},
        {"properties",
         {"item%d/game_property_%02d.png", "item%d/game_property_%02d_fly.png",
          "item%d/game_property_%02d_%02d.png"}},
        {"emotions", {"game_emotion_%02d.png", "face%d/game_emotion_%02d_%02d.png"}},
        {"GameMain",
         {"game_dialog_frame.png",
          "game_popFrame_bg.png",
          "game_liveFrame_bg.png",
          "game_preRecordFrame_bg.png",
          "game_tabBarFrame_bg.png",
          "game_progress_normal.png",
          "game_progress_range.png",
          "game_progress_yellow.png",
          "game_sliderThumb_tip.png",
          "game_close_normal.png",
          "game_close_press.png",
          "game_back_arrow.png",
          "game_arrow_tip.png",
          "game_male_tip.png",
          "game_female_tip.png",
          "game_addFriend_normal.png",
          "game_addFriend_press.png",
          "game_addFriend_disable.png",
          "game_playerAudioSwitch_normal.png",
          "game_playerAudioSwitch_press.png",
          "game_playerAudioSwitch_disable.png",
          "circular_bg.png",
          "on_off.png",
          "off_bg.png",
          "circular.png"}},
        // Pictures with words.
        {kLanguageSheets,
         {"game_sitDown_normal.png",
          "game_sitDown_press.png",
          "game_rebuy_normal.png",
          "game_rebuy_press.png",
          "game_dialogOK_normal.png",
          "game_dialogCancel_normal.png",
          "game_dialogRetry_normal.png",
          "game_table_start_normal.png",
          "game_table_start_press.png",
          "game_resume_normal.png",
          "game_resume_press.png",
          "game_collect_normal.png",
          "game_collect_press.png",
          "game_standUp_normal.png",
          "game_standUp_disable.png",
          "game_ownerFunc_normal.png",
          "game_ownerFunc_disable.png",
          "game_cardType_normal.png",
          "game_cardType_disable.png",
          "game_buyIn_normal.png",
          "game_buyIn_disable.png",
          "game_quit_normal.png",
          "game_quit_disable.png",
          "game_check_tip.png",
          "game_call_tip.png",
          "game_raise_tip.png",
          "game_bet_tip.png",
          "game_allIn_tip.png",
          "game_fold_tip.png",
          "game_wait_tip.png",
          "game_win_tip.png"}},
    };
    // An unknown sheet name yields an empty sheet, so a misspelled row shows up as misplaced names
    // and not as a crash.
    auto inSheet = [](const std::string& sheet, const std::string& name) {
        return tree().sheet(sheet).frames.count(name) > 0;
    };
    std::string misplaced;
    for (const auto& place : places) {
        // Made a std::string so that the comparisons with the markers below compare text and not
        // pointers.
        const std::string sheet = place.sheet;
        for (const auto& pattern : place.names) {
            for (const auto& name : expand(pattern)) {
                bool found = false;
                if (sheet == kFile) {
                    // The disk is asked directly because has() would also accept a frame of this
                    // name inside a sheet.
                    found = std::filesystem::is_regular_file(tree().dir() + "/" + name);
                } else if (sheet == kLanguageSheets) {
                    // All three are required: a picture left out of one language would otherwise
                    // go unnoticed here.
                    found = inSheet("GameMain_en", name) && inSheet("GameMain_th", name) &&
                            inSheet("GameMain_cn", name);
                } else {
                    // A frame that sits in another sheet fails here although has() finds it.
                    found = inSheet(sheet, name);
                }
                if (!found) misplaced += "  " + name + " (" + sheet + ")\n";
            }
        }
    }
    EXPECT_EQ(misplaced, "") << "names not found where they are loaded from";
}
