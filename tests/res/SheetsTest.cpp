// The generated sprite sheets, pictures and sounds, read back through independent parsers.
#include "ResourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const ResourceTree& tree() {
    static const ResourceTree t(PT_RES_DIR);
    return t;
}

// Written without spaces, because the results are compared with the frame files' texts character
// by character.
std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

// Frames that just touch do not overlap: with x = 0, w = 10 beside x = 10 the test 10 < 10 fails.
bool overlaps(const SheetFrame& a, const SheetFrame& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(Sheets, EveryFrameFileDescribesItsTexture) {
    for (const auto& name : ResourceTree::sheetNames()) {
        SCOPED_TRACE(name);
        const Sheet& sheet = tree().sheet(name);
        // The checks below mean nothing for an unloaded sheet, so the test stops here.
        ASSERT_TRUE(sheet.loaded);
        int w = 0, h = 0;
        // The size comes from the picture itself, so the frame file is held against the real
        // texture and not against its own claims.
        ASSERT_TRUE(ResourceTree::pngSize(tree().read(name + ".png"), w, h));
        EXPECT_EQ(sheet.format, 2);
        EXPECT_EQ(sheet.size, sizeText(w, h));
        EXPECT_EQ(sheet.textureFileName, name + ".png");
        EXPECT_EQ(sheet.realTextureFileName, name + ".png");
        ASSERT_FALSE(sheet.frames.empty());
        for (auto a = sheet.frames.begin(); a != sheet.frames.end(); ++a) {
            SCOPED_TRACE(a->first);
            const SheetFrame& f = a->second;
            EXPECT_GT(f.w, 0);
            EXPECT_GT(f.h, 0);
            // The far edges may equal the texture's size, because x + w is the first column after
            // the frame.
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= w && f.y + f.h <= h);
            EXPECT_FALSE(f.rotated);
            EXPECT_EQ(f.offset, "{0,0}");
            // An offset of zero and a source rectangle as large as the frame together say that no
            // border was trimmed away.
            EXPECT_EQ(f.sourceColorRect, "{{0,0}," + sizeText(f.w, f.h) + "}");
            EXPECT_EQ(f.sourceSize, sizeText(f.w, f.h));
            // Starting after a tests each pair once and never a frame against itself.
            for (auto b = std::next(a); b != sheet.frames.end(); ++b) {
                EXPECT_FALSE(overlaps(f, b->second)) << "overlaps " << b->first;
            }
        }
    }
}

TEST(Sheets, LanguageSheetsHoldTheSameFrames) {
    const auto& en = tree().sheet("GameMain_en").frames;
    for (const char* other : {"GameMain_th", "GameMain_cn"}) {
        const auto& frames = tree().sheet(other).frames;
        // Equal counts, with every English name found below, mean that the sets of names are
        // equal.
        ASSERT_EQ(frames.size(), en.size()) << other;
        for (const auto& [name, frame] : en) {
            auto it = frames.find(name);
            ASSERT_NE(it, frames.end()) << other << " lacks " << name;
            // Same size in every language, so layouts do not move when the language changes.
            EXPECT_EQ(it->second.w, frame.w) << name;
            EXPECT_EQ(it->second.h, frame.h) << name;
        }
    }
}

TEST(Sheets, NoFrameIsInTwoSheetsLoadedTogether) {
    std::map<std::string, std::string> owner;
    // One language sheet is enough: the three are alternatives, and the test above holds them to
    // the same names.
    for (const char* name : {"game", "game_cards", "properties", "emotions", "GameMain", "GameMain_en"}) {
        for (const auto& [frame, f] : tree().sheet(name).frames) {
            // emplace keeps the first entry when the name is taken, so the message can name both
            // sheets.
            auto [it, fresh] = owner.emplace(frame, name);
            EXPECT_TRUE(fresh) << frame << " is in " << it->second << " and " << name;
        }
    }
}

// A missing frame would leave a hole in an animation, and a surplus one would mean that the counts
// here are out of date.
TEST(Sheets, AnimationsHaveExactlyTheirFrameCounts) {
    struct Animation {
        const char* pattern;
        std::vector<int> frames;  // by emotion or item id
    };
    const Animation animations[] = {
        {"face%d/game_emotion_%02d_%02d.png", {10, 10, 7, 10, 9, 8, 10, 16, 8, 8, 6, 8}},
        {"item%d/game_property_%02d_%02d.png", {6, 8, 7, 12, 10, 5, 20, 6, 12, 19}},
    };
    char name[64];
    for (const auto& a : animations) {
        for (size_t id = 0; id < a.frames.size(); ++id) {
            const int n = static_cast<int>(id) + 1;
            // Runs one step past both ends. Item 1 has 6 frames, so 1 to 6 must exist while 0 and
            // 7 must not.
            for (int f = 0; f <= a.frames[id] + 1; ++f) {
                std::snprintf(name, sizeof name, a.pattern, n, n, f);
                const bool expected = f >= 1 && f <= a.frames[id];
                EXPECT_EQ(tree().has(name), expected) << name;
            }
        }
    }
}

TEST(Sheets, PicturesFitTheLayouts) {
    struct Fit {
        const char* frame;
        int maxW, maxH;  // what the layout leaves room for
        // 0 sets no lower limit, as for the card.
        int minH;        // a finger-sized target where it is a button
    };
    const Fit fits[] = {
        {"game_seat_empty.png", 100, 100, 60},      // inside the 100 x 100 seat
        {"game_seat_valid.png", 100, 100, 60},      //
        {"card_01.png", 87, 130, 0},                // community card slots are 88 apart
        {"game_emotion_01.png", 125, 100, 60},      // strip cells of W/6 by 100
        {"game_standUp_normal.png", 350, 100, 60},  // tab bar rows: 350 wide, 100 apart
        {"game_dialogOK_normal.png", 300, 85, 44},  // under the line 100 above the dialog's bottom
        {"game_fold_normal.png", 250, 120, 60},
        {"game_check_normal.png", 250, 120, 60},
        {"game_twiceBlind_normal.png", 120, 100, 44},  // three presets at W/3, W/2, 2W/3
        {"game_tab_normal.png", 100, 100, 44},
        {"game_microPhone_normal.png", 100, 100, 44},
    };
    for (const auto& fit : fits) {
        bool found = false;
        // The search goes on after a hit, so a picture with words is measured in all three
        // language sheets.
        for (const auto& name : ResourceTree::sheetNames()) {
            auto it = tree().sheet(name).frames.find(fit.frame);
            if (it == tree().sheet(name).frames.end()) continue;
            found = true;
            EXPECT_LE(it->second.w, fit.maxW) << fit.frame;
            EXPECT_LE(it->second.h, fit.maxH) << fit.frame;
            EXPECT_GE(it->second.h, fit.minH) << fit.frame;
        }
        // Without this, a renamed frame would drop out of the checks above unnoticed.
        EXPECT_TRUE(found) << fit.frame;
    }
    // The overlays and the back cover a card exactly (the highlight frame rings it).
    const auto& cards = tree().sheet("game_cards").frames;
    // at() throws when the card is missing, which gtest reports as a failure of this test.
    const SheetFrame& face = cards.at("card_01.png");
    for (const auto& [name, f] : cards) {
        // This frame is not laid over the whole card, so its size is free.
        if (name == "game_showCard_tip.png") continue;
        // The ring is 8 larger than the card in width and in height, in total and not per side.
        const int grow = name == "game_cardHighlight_frame.png" ? 8 : 0;
        EXPECT_EQ(f.w, face.w + grow) << name;
        EXPECT_EQ(f.h, face.h + grow) << name;
    }
}

TEST(Pictures, DigitMapsAreOneRowOfCellsFromZero) {
    for (const char* file : {"game_chips_num.png", "game_chips_num_gray.png", "game_chips_num_orange.png"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(ResourceTree::pngSize(tree().read(file), w, h)) << file;
        EXPECT_EQ(h, 26) << file;
        // A cell is 18 wide and 26 high, and a remainder would mean a cut-off cell. Ten digits
        // need a width of at least 180.
        EXPECT_EQ(w % 18, 0) << file;
        EXPECT_GE(w / 18, 10) << file;  // at least "0" to "9"
    }
}

TEST(Pictures, BackgroundIsAPortraitJpeg) {
    int w = 0, h = 0;
    // jpegSize fails on other formats, so this also checks that the content is a JPEG and not just
    // named so.
    ASSERT_TRUE(ResourceTree::jpegSize(tree().read("game_desk_bg_6p.jpg"), w, h));
    EXPECT_EQ(w, 750);
    EXPECT_EQ(h, 1334);
}

TEST(Sounds, AreShortPcmWavesAndOneMp3) {
    const char* waves[] = {"audio_allinWin",     "audio_check",          "audio_chipsToPot",
                           "audio_chipsToTable", "audio_distributeCard", "audio_fold",
                           "audio_normalWin",    "audio_timeout",        "audio_yourTurn"};
    std::set<std::string> distinct;
    for (const char* name : waves) {
        SCOPED_TRACE(name);
        const std::string b = tree().read(std::string("audio/") + name + ".wav");
        // A plain PCM header takes 44 bytes, and this check keeps the reads at fixed positions
        // below inside the data.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.compare(0, 4, "RIFF"), 0);
        EXPECT_EQ(b.compare(8, 8, "WAVEfmt "), 0);
        // WAVE numbers have their low byte first. The casts come before the shift so that bytes
        // from 0x80 up do not turn negative.
        auto u16 = [&](size_t i) { return unsigned(uint8_t(b[i])) | unsigned(uint8_t(b[i + 1])) << 8; };
        auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
        EXPECT_EQ(u16(20), 1u);   // PCM
        EXPECT_EQ(u16(34), 16u);  // 16-bit
        const double seconds = double(u32(40)) / u32(28) / u16(22) / 2;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LE(seconds, 7.5);
        // The set holds whole files, so two names with the same sound make it smaller than the
        // list.
        distinct.insert(b);
    }
    EXPECT_EQ(distinct.size(), std::size(waves));
    const std::string mp3 = tree().read("audio/audio_pokerClick.mp3");
    ASSERT_GE(mp3.size(), 4u);
    // An MP3 begins either with an ID3 tag or directly with a frame, whose first 11 bits are all
    // set. FF FB passes, since 0xFB & 0xE0 is 0xE0.
    const bool id3 = mp3.compare(0, 3, "ID3") == 0;
    const bool sync = uint8_t(mp3[0]) == 0xFF && (uint8_t(mp3[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || sync);
}
