// resgen: draws the table's pictures, sprite sheets and sounds into a resource folder.
// Usage: resgen --out DIR [--contact DIR] [--previews DIR]
// The output depends on nothing but this program and the installed fonts: running it twice gives
// the same bytes.
#include "Atlas.h"
#include "Canvas.h"
#include "CaptionArt.h"
#include "CardArt.h"
#include "EmotionArt.h"
#include "PanelArt.h"
#include "PropertyArt.h"
#include "SoundArt.h"
#include "TableArt.h"
#include "TablePreview.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string out;
    std::string contact;
    std::string previews;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            options.out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--contact"))
            options.contact = argv[i + 1];
        else if (!std::strcmp(argv[i], "--previews"))
            options.previews = argv[i + 1];
        else
            return false;
    }
    return !options.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: resgen --out DIR [--contact DIR] [--previews DIR]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);

    std::vector<Atlas> sheets;
    sheets.emplace_back("game_cards");
    CardArt::build(sheets.back());
    sheets.emplace_back("game");
    TableArt::build(sheets.back());
    sheets.emplace_back("properties");
    PropertyArt::build(sheets.back());
    sheets.emplace_back("emotions");
    EmotionArt::build(sheets.back());
    sheets.emplace_back("GameMain");
    PanelArt::build(sheets.back());
    const std::pair<const char*, Language> languages[] = {{"GameMain_en", Language::English},
                                                          {"GameMain_th", Language::Thai},
                                                          {"GameMain_cn", Language::Chinese}};
    for (const auto& [name, language] : languages) {
        sheets.emplace_back(name);
        CaptionArt::build(sheets.back(), language);
    }

    if (!options.contact.empty()) std::filesystem::create_directories(options.contact, ec);
    bool ok = TableArt::writeBackground(options.out, options.contact);
    ok = TableArt::writeDigits(options.out) && ok;
    ok = SoundArt::write(options.out) && ok;
    for (const Atlas& sheet : sheets) {
        ok = sheet.write(options.out) && ok;
        if (!options.contact.empty()) {
            ok = sheet.writeContactSheet(options.contact + "/" + sheet.name() + "_contact.png", 128, 1280) &&
                 ok;
        }
        // The small previews the documentation shows: the table sheet and the cards.
        if (!options.previews.empty() && (sheet.name() == "game" || sheet.name() == "game_cards")) {
            std::filesystem::create_directories(options.previews, ec);
            const std::string file = sheet.name() == "game" ? "/content-game.png" : "/content-cards.png";
            ok = sheet.writeContactSheet(options.previews + file, 80, 900) && ok;
        }
    }
    if (!options.contact.empty())
        ok = TablePreview::write(sheets, options.contact + "/table_preview.png") && ok;
    if (!ok) std::fprintf(stderr, "resgen: could not write every file\n");
    // A caption drawn as boxes is a missing font (see scripts/deps), not content to ship.
    ok = Canvas::textsWithMissingGlyphs() == 0 && ok;
    return ok ? 0 : 1;
}
