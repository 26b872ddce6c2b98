/*
 * Draws one fixed hand of play onto a 750 x 1334 canvas and saves it as a PNG. The background is
 * painted first, then the pictures, labels and numbers go through Composer, which finds frames by
 * name in the given sheets and turns bottom-up positions into the canvas's top-down ones. The
 * order of calls matters, since later items cover earlier ones.
 */
#include "TablePreview.h"

#include "TableArt.h"

#include <string>

namespace {

constexpr double W = 750, H = 1334;

// Places pictures by the layer's conventions: positions from the bottom-left corner, y up,
// anchored at their centres.
class Composer {
public:
    Composer(const std::vector<Atlas>& sheets, Canvas& canvas)
        : m_sheets(sheets), m_c(canvas), m_digits(TableArt::digits()) {}

    // The first sheet with the name wins; null if none has it. The Thai and Chinese captions are
    // passed over, so a name they share with the English sheet resolves to English.
    const Canvas* frame(const std::string& name) const {
        for (const Atlas& a : m_sheets) {
            if (a.name() == "GameMain_th" || a.name() == "GameMain_cn") continue;
            if (const Canvas* c = a.find(name)) return c;
        }
        return nullptr;
    }

    void put(const std::string& name, double x, double y, double scale = 1.0) {
        const Canvas* f = frame(name);
        // A name found in no sheet leaves a gap in the picture and does not make write() fail. The
        // y flip puts a frame 80 high at y = 1209 with its top at 1334 - 1209 - 40 = 85.
        if (f) m_c.paint(*f, x - f->width() * scale / 2, H - y - f->height() * scale / 2, scale);
    }

    void label(const std::string& text, double x, double y, double size, Rgba colour) {
        m_c.text(text, x, H - y, size, colour, 0, false);
    }

    // A number from the digit map, centred, at the 2/3 scale the seats and the pot use.
    void number(const std::string& digits, double x, double y, double scale = 2.0 / 3) {
        const double w = digits.size() * 18 * scale;
        for (size_t i = 0; i < digits.size(); ++i) {
            cairo_t* cr = m_c.cr();
            cairo_save(cr);
            const double left = x - w / 2 + i * 18 * scale, top = H - y - 13 * scale;
            // The window is one cell, and the whole strip is painted shifted left until the wanted
            // digit falls in it: 48 pixels for '4' at 2/3. Each digit needs its own save and
            // restore, because a cairo clip can only shrink and would cut away the next one.
            cairo_rectangle(cr, left, top, 18 * scale, 26 * scale);
            cairo_clip(cr);
            m_c.paint(m_digits, left - (digits[i] - '0') * 18 * scale, top, scale);
            cairo_restore(cr);
        }
    }

private:
    const std::vector<Atlas>& m_sheets;
    Canvas& m_c;
    Canvas m_digits;
};

struct SeatSlot {
    double x, y;
    const char* name;
    const char* chips;
};

}  // namespace

bool TablePreview::write(const std::vector<Atlas>& sheets, const std::string& path) {
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    c.paint(TableArt::background(), 0, 0);
    Composer t(sheets, c);

    // The nine seat slots, position 1 (top right) clockwise to 9; 5 is the local player.
    const SeatSlot slots[] = {
        {2 * W / 3, H - 125, "Mia", "8420"},    {W - 50, 4 * H / 5 - 70, "Kenji", "15300"},
        {W - 50, 3 * H / 5 - 70, "Lek", "960"}, {W - 50, 2 * H / 5 - 70, "Ana", "4100"},
        {W / 2, H / 5 - 30, "", "2750"},        {50, 2 * H / 5 - 70, "Tom", "12000"},
        {50, 3 * H / 5 - 70, nullptr, nullptr}, {50, 4 * H / 5 - 70, "Wei", "7700"},
        {W / 3, H - 125, "Somchai", "3050"}};
    for (int p = 1; p <= 9; ++p) {
        const SeatSlot& s = slots[p - 1];
        const double bx = s.x, by = s.y + 40;  // the head circle's centre
        const bool right = p >= 2 && p <= 4, left = p >= 6 && p <= 8;
        // Skips the slot before chips is read: it is null here, and number() would build a
        // std::string from it.
        if (!s.name) {
            t.put("game_seat_empty.png", bx, by);
            continue;
        }
        // 26 / 3.0 is half the height of a digit at 2/3 scale, so the number's top edge lies 50
        // below the head centre.
        const double cy = by - 40 - 26 / 3.0 - 10;  // the chips label
        if (p == 5) {
            t.put("card_33.png", bx - 42, cy - 56 - 13 / 1.5 - 10);
            t.put("card_45.png", bx + 42, cy - 56 - 13 / 1.5 - 10);
            t.put("game_handChips_tip.png", s.x, s.y + 35);
        } else {
            t.put("game_seat_valid.png", bx, by);
            // Keeps the first six bytes: "Somchai" shows as "Somcha".
            t.label(std::string(s.name).substr(0, 6), bx, by + 40 + 12 + 15, 21, rgb(255, 255, 255));
            t.put("game_handCard_cover_tip.png", bx + 20, by - 22);
        }
        t.number(s.chips, bx, cy);
        if (p == 2 || p == 8 || p == 1) {
            // The bet sits towards the middle of the table: beside the head for the side seats,
            // below the chips number for seat 1. Seat 2 gives 700 - 83 = 617.
            const double chipX = right ? bx - 40 - 18 - 25 : left ? bx + 40 + 18 + 25 : bx;
            const double chipY = right || left ? by : cy - 13 / 1.5 - 18 - 5;
            t.put(p == 2   ? "game_bigBlind_tip.png"
                  : p == 1 ? "game_smallBlind_tip.png"
                           : "game_chip_tip.png",
                  chipX, chipY);
            t.number(p == 2 ? "100" : p == 1 ? "50" : "300", chipX, chipY - 13 / 1.5 - 15);
        }
        // The four digits of "3050" are 12 wide each, so 4 * 6 is half the number's width and the
        // marker's centre lands 26 past its right end.
        if (p == 9) t.put("game_dealer_tip.png", bx + 4 * 6 + 16 + 10, cy);
        if (p == 3) t.put("game_call_tip.png", bx - 40, by + 40 - 18);
        if (p == 6) t.put("game_fold_tip.png", bx + 40, by + 40 - 18);
        if (p == 4) {
            t.put("game_raise_tip.png", bx - 40, by + 40 - 18);
        }
    }

    // Middle of the table: room information, the flop, the pot.
    t.label("\u00a7 Friday Night \u00a7", W / 2, H / 3 + 100 + 30, 24, rgb(0, 0, 0, 100));
    t.label("Blinds 50/100", W / 2, H / 3 + 100, 24, rgb(0, 0, 0, 100));
    t.label("Game ID 802214", W / 2, H / 3 + 70, 24, rgb(0, 0, 0, 100));
    const char* board[] = {"card_61.png", "card_10.png", "card_20.png"};
    // The 440 wide row has five places of 88, so the flop fills the left three, at x = 199, 287
    // and 375.
    for (int j = 0; j < 3; ++j) t.put(board[j], (W - 440) / 2 + 44 + j * 88, H / 2 - 150 + 140);
    t.label("Pot:1250", W / 2, 2 * H / 3 - 20, 24, rgb(0, 0, 0, 100));
    t.put("game_inPot_frame.png", W / 2, 2 * H / 3 - 20 + 12 + 20 + 10);
    t.number("800", W / 2 + 17.5, 2 * H / 3 - 20 + 12 + 20 + 10 - 5);

    // Edge buttons (pictures in the lower-left quarter of their doubled boxes).
    t.put("game_tab_normal.png", 56 + 15 - 28, H - 28 - 10 - 28);
    t.put("game_preRecord_normal.png", W - 28 + 15 - 28, H - 28 + 10 - 28);
    t.put("game_note_normal.png", 56 + 10 - 28, 56 + 15 - 28);
    t.put("game_microPhone_normal.png", W - 56, 56 + 15);
    t.put("game_emotion_normal.png", W - 130, 32 + 15);
    t.put("game_delay_normal.png", 140, 32 + 5);
    t.put("game_check_tip.png", W - 130 - 32, 32 + 15 + 32 + 18);

    // The local player's turn: fold, call with its amount, raise and the blind presets.
    const double fy = H / 6 - 30;
    t.put("game_fold_normal.png", W / 2 - 110 - 100, fy);
    t.put("game_call_normal.png", W / 2 + 110 + 100, fy);
    t.number("200", W / 2 + 210, fy + 10, 1.0);
    // The rows build on each other: fy is about 192, ry 270 and py 360, so changing fy moves the
    // raise button and the presets too.
    const double ry = fy + 88 + 70 - 80;
    t.put("game_raise_normal.png", W / 2, ry);
    const double py = ry + 40 + 30 + 20;
    t.put("game_twiceBlind_normal.png", W / 3, py);
    t.put("game_trippleBlind_normal.png", W / 2, py);
    t.put("game_fourBlind_disable.png", 2 * W / 3, py);
    t.put("game_progress_frame.png", W / 2 - 210, fy + 10);
    t.label("12s", W / 2 - 210, fy + 10, 24, rgb(255, 255, 255));
    return c.writePng(path);
}
