/*
 * Draws the pictures that carry words, in one language per call, and adds them to a sheet. Each
 * word is looked up by key in one table, then handed to a drawing helper: buttons receive it as a
 * face callback, while tab rows, action tips and the win banner draw it themselves. Frame names do
 * not depend on the language, so sheets built for different languages can stand in for one
 * another. Text is given a maximum width everywhere, because the same word differs in length
 * between languages.
 */
#include "CaptionArt.h"

#include "Widgets.h"

#include <string>

namespace {

// One word in all languages. The order of text must follow the values of Language, which index it
// directly. A row needs all three entries: one left out would be a null pointer, from which no
// std::string may be built.
struct Caption {
    const char* key;
    const char* text[3];  // English, Thai, Chinese
};

// Every word drawn into a picture, by language.
const Caption kCaptions[] = {
    {"sitDown", {"Sit Down", "นั่งลง", "坐下"}},
    {"rebuy", {"Rebuy", "ซื้อชิปเพิ่ม", "补充筹码"}},
    {"ok", {"OK", "ตกลง", "确定"}},
    {"cancel", {"Cancel", "ยกเลิก", "取消"}},
    {"retry", {"Retry", "ลองใหม่", "重试"}},
    {"start", {"Start Game", "เริ่มเกม", "开始游戏"}},
    {"resume", {"Resume", "เล่นต่อ", "继续游戏"}},
    {"collect", {"Save Hand", "บันทึกมือนี้", "收藏牌局"}},
    {"standUp", {"Stand Up", "ลุกจากที่นั่ง", "站起"}},
    {"ownerFunc", {"Game Control", "ควบคุมเกม", "房主功能"}},
    {"cardType", {"Hand Rankings", "ลำดับไพ่", "牌型大小"}},
    {"buyIn", {"Buy-In", "ซื้อชิป", "买入"}},
    {"quit", {"Leave Table", "ออกจากโต๊ะ", "离开牌桌"}},
    {"check", {"Check", "เช็ค", "过牌"}},
    {"call", {"Call", "คอล", "跟注"}},
    {"raise", {"Raise", "เรส", "加注"}},
    {"allIn", {"All In", "ออลอิน", "全下"}},
    {"fold", {"Fold", "หมอบ", "弃牌"}},
    {"bet", {"Bet", "เบท", "下注"}},
    {"wait", {"Waiting", "รอเล่น", "等待中"}},
    {"win", {"You Win!", "คุณชนะ!", "你赢了!"}},
};

// Searches the table from the top, so the first row with the key wins. An unknown key comes back
// as the text itself, which makes a mistyped key show up in the finished picture instead of
// stopping the build.
std::string caption(const char* key, Language language) {
    for (const auto& c : kCaptions) {
        // Wrapping the key in std::string compares the characters; comparing two const char
        // pointers would compare addresses.
        if (std::string(c.key) == key) return c.text[static_cast<int>(language)];
    }
    return key;
}

// Makes a button face that centres the text on whatever canvas it is given, moved by dx across and
// by the caller's dy down. The lambda captures by value, so it holds its own copy of the text and
// stays valid after the arguments are gone.
Widgets::Face label(const std::string& text, double size, double maxWidth, double dx = 0) {
    return [=](Canvas& c, double dy, Rgba ink) {
        c.text(text, c.width() / 2.0 + dx, c.height() / 2.0 + dy, size, ink, maxWidth, true, 1.5,
               rgb(0, 0, 0, 90));
    };
}

// A seat or table action tip: a small coloured tag with the action's word.
// An action tag: `text` in `ink` on a plate of `colour`, outlined faintly in the opposite shade.
Canvas tip(const std::string& text, Rgba colour, Rgba ink = rgb(255, 255, 255)) {
    Canvas c(100, 36);
    // The shadow has the plate's shape one pixel lower and ends at y = 35 against the plate's 33,
    // so it shows as a thin dark rim underneath.
    c.roundRect(1, 2, 98, 33, 9);
    c.fill(rgb(0, 0, 0, 90));
    c.roundRect(1, 1, 98, 32, 9);
    // The top is the plate's lightest part, mixed with 20 percent white: a red of 20 becomes 20 +
    // 0.2 * 235 = 67. Raising this share lowers the contrast of white words.
    c.fillVertical(mix(colour, {1, 1, 1, 1}, 0.2), colour, 1, 33);
    c.roundRect(1.5, 1.5, 97, 31, 8.5);
    c.stroke(rgb(255, 255, 255, 170), 1.5);
    // The components add up to 0..3, and 1.5 is the middle. White gives 3 and gets a dark outline;
    // the brown (48, 26, 0) gives about 0.29 and gets a light one.
    const bool lightInk = ink.r + ink.g + ink.b > 1.5;
    c.text(text, 50, 17, 19, ink, 88, true, 1.2, lightInk ? rgb(0, 0, 0, 80) : rgb(255, 255, 255, 80));
    return c;
}

Canvas winBanner(const std::string& text) {
    Canvas c(320, 96);
    // Gold ribbon with folded ends and a few sparkles.
    Widgets::polygon(c, {4, 30, 40, 30, 40, 82, 4, 82, 18, 56});
    // Mirrors the left tail about the middle, x = 160: 4 becomes 316 and 18 becomes 302. The
    // plaque is painted afterwards and covers the inner ends of both tails.
    Widgets::polygon(c, {316, 30, 280, 30, 280, 82, 316, 82, 302, 56});
    c.fill(rgb(176, 110, 10));
    c.roundRect(26, 18, 268, 60, 14);
    c.fillVertical(rgb(255, 226, 110), rgb(226, 150, 20), 18, 78);
    c.roundRect(26.5, 18.5, 267, 59, 13.5);
    c.stroke(rgb(255, 250, 220), 2);
    // Twinkles on the plaque's corners and above its middle.
    const double twinkles[][3] = {{36, 16, 4.5}, {284, 14, 4}, {52, 84, 3}, {270, 82, 3.5}, {160, 9, 3}};
    for (const auto& [x, y, r] : twinkles) {
        // Two thin diamonds make a four-pointed star; with r = 4.5 each arm reaches 9 pixels. Both
        // run the same way round and share one fill, so under cairo's winding rule their overlap
        // stays solid and the translucent colour is not laid twice.
        Widgets::polygon(c, {x - r * 2, y, x, y - r * 0.5, x + r * 2, y, x, y + r * 0.5});
        Widgets::polygon(c, {x, y - r * 2, x + r * 0.5, y, x, y + r * 2, x - r * 0.5, y});
        c.fill(rgb(255, 255, 230, 230));
    }
    c.text(text, 160, 48, 36, rgb(255, 255, 255), 240, true, 2.5, rgb(150, 80, 0));
    return c;
}

// A row of the tab bar: icon on the left, caption beside it, on a transparent background.
Canvas tabRow(const std::string& text, Look look, void (*icon)(Canvas&, double, double, Rgba)) {
    Canvas c(340, 88);
    // Only Disabled changes the row; another look is drawn as Normal.
    const Rgba ink = look == Look::Disabled ? rgb(255, 255, 255, 90) : rgb(255, 255, 255);
    c.roundRect(6, 6, 328, 76, 14);
    c.fill(look == Look::Disabled ? rgb(255, 255, 255, 10) : rgb(255, 255, 255, 22));
    c.circle(48, 44, 26);
    c.fill(look == Look::Disabled ? rgb(80, 90, 100, 120) : rgb(236, 160, 30));
    // The icon is centred on the disc of radius 26, so icon functions have to keep their offsets
    // inside that circle.
    icon(c, 48, 44, ink);
    // At most 230 wide around x = 206, the caption spans 91 to 321 and clears both the disc, which
    // ends at 74, and the row's edge at 334.
    c.text(text, 206, 44, 30, ink, 230, true);
    return c;
}

void standIcon(Canvas& c, double x, double y, Rgba ink) {
    c.circle(x, y - 11, 5.5);
    c.fill(ink);
    // Body and one leg in a single line; the next line adds the other leg from the same hip point.
    Widgets::polyline(c, {x, y - 4, x, y + 7, x - 6, y + 16}, ink, 3.5);
    Widgets::polyline(c, {x, y + 7, x + 6, y + 16}, ink, 3.5);
    Widgets::polyline(c, {x - 8, y - 1, x + 8, y - 1}, ink, 3.5);
}

// A crown outline whose last point repeats the first, which closes the base.
void ownerIcon(Canvas& c, double x, double y, Rgba ink) {
    Widgets::polyline(c,
                      {x - 13, y + 9, x - 13, y - 6, x - 6, y + 1, x, y - 11, x + 6, y + 1, x + 13, y - 6,
                       x + 13, y + 9, x - 13, y + 9},
                      ink, 3);
}

// The second card is filled so that it hides the part of the first behind it. Its suit takes the
// orange of the normal row's disc and looks cut out of the card.
void cardsIcon(Canvas& c, double x, double y, Rgba ink) {
    c.roundRect(x - 13, y - 12, 16, 23, 3);
    c.stroke(ink, 2.5);
    c.roundRect(x - 3, y - 9, 16, 23, 3);
    c.fillStroke(ink, ink, 2.5);
    Widgets::suit(c, 2, x + 5, y + 2, 10, rgb(236, 160, 30));
}

void buyInIcon(Canvas& c, double x, double y, Rgba ink) {
    c.circle(x - 2, y + 2, 11);
    c.stroke(ink, 3);
    Widgets::polyline(c, {x + 10, y - 14, x + 10, y - 2}, ink, 3);
    Widgets::polyline(c, {x + 4, y - 8, x + 16, y - 8}, ink, 3);
}

// A door frame open on the right, with the arrow's shaft starting inside it and leaving through
// the gap.
void quitIcon(Canvas& c, double x, double y, Rgba ink) {
    Widgets::polyline(c, {x + 2, y - 13, x - 11, y - 13, x - 11, y + 13, x + 2, y + 13}, ink, 3);
    Widgets::polyline(c, {x - 3, y, x + 14, y}, ink, 3);
    Widgets::polyline(c, {x + 8, y - 6, x + 14, y, x + 8, y + 6}, ink, 3);
}

void playIcon(Canvas& c, double x, double y, Rgba ink) {
    Widgets::polygon(c, {x - 8, y - 11, x + 11, y, x - 8, y + 11});
    c.fill(ink);
}

}  // namespace

void CaptionArt::build(Atlas& sheet, Language language) {
    // Fixes the language once, so the code below asks for words by key alone.
    auto text = [language](const char* key) { return caption(key, language); };

    struct Button {
        // Holds the name without its ending; the loops append "_normal.png" or "_press.png".
        const char* frame;
        const char* key;
        int w, h;
        Rgba colour;
        bool pressed;  // also draws the "_press" picture
    };
    const Button buttons[] = {
        {"game_sitDown", "sitDown", 280, 84, rgb(34, 160, 90), true},
        {"game_rebuy", "rebuy", 280, 84, rgb(236, 138, 20), true},
        {"game_dialogOK", "ok", 240, 70, rgb(32, 112, 206), false},
        {"game_dialogCancel", "cancel", 240, 70, rgb(120, 130, 142), false},
        {"game_dialogRetry", "retry", 240, 70, rgb(236, 138, 20), false},
        {"game_collect", "collect", 200, 64, rgb(236, 138, 20), true},
    };
    for (const auto& b : buttons) {
        // Font size follows the height and the width limit leaves 15 pixels at each side: a 280 x
        // 84 button gets size 35.28 and at most 250 pixels of text.
        const auto face = label(text(b.key), b.h * 0.42, b.w - 30);
        sheet.add(std::string(b.frame) + "_normal.png",
                  Widgets::button(b.w, b.h, b.colour, Look::Normal, face));
        if (b.pressed) {
            sheet.add(std::string(b.frame) + "_press.png",
                      Widgets::button(b.w, b.h, b.colour, Look::Pressed, face));
        }
    }
    // The owner's table controls carry a play symbol in front of the caption.
    const Button ownerButtons[] = {
        {"game_table_start", "start", 300, 88, rgb(34, 160, 90), true},
        {"game_resume", "resume", 300, 88, rgb(32, 112, 206), true},
    };
    // This loop draws both pictures for each entry without consulting the pressed field.
    for (const auto& b : ownerButtons) {
        const std::string words = text(b.key);
        const auto face = [words](Canvas& c, double dy, Rgba ink) {
            playIcon(c, 44, c.height() / 2.0 + dy, ink);
            // The words stay within 65 to 275, to the right of the play symbol, which spans 36 to
            // 55.
            c.text(words, 170, c.height() / 2.0 + dy, 34, ink, 210, true, 1.5, rgb(0, 0, 0, 90));
        };
        sheet.add(std::string(b.frame) + "_normal.png",
                  Widgets::button(b.w, b.h, b.colour, Look::Normal, face));
        sheet.add(std::string(b.frame) + "_press.png",
                  Widgets::button(b.w, b.h, b.colour, Look::Pressed, face));
    }

    struct Row {
        const char* frame;
        const char* key;
        void (*icon)(Canvas&, double, double, Rgba);
    };
    const Row rows[] = {
        {"game_standUp", "standUp", standIcon},   {"game_ownerFunc", "ownerFunc", ownerIcon},
        {"game_cardType", "cardType", cardsIcon}, {"game_buyIn", "buyIn", buyInIcon},
        {"game_quit", "quit", quitIcon},
    };
    for (const auto& r : rows) {
        sheet.add(std::string(r.frame) + "_normal.png", tabRow(text(r.key), Look::Normal, r.icon));
        sheet.add(std::string(r.frame) + "_disable.png", tabRow(text(r.key), Look::Disabled, r.icon));
    }

    // Each word reads above 4.5:1 against the lightest part of its plate: white on the darker
    // plates, dark brown on the orange ones, which no white word reads well on.
    struct Tip {
        // A full frame name including ".png", unlike the base names in the button and row tables.
        const char* frame;
        const char* key;
        Rgba colour;
        Rgba ink;
    };
    const Rgba white = rgb(255, 255, 255);
    const Rgba brown = rgb(48, 26, 0);
    const Tip tips[] = {
        {"game_check_tip.png", "check", rgb(20, 94, 53), white},
        {"game_call_tip.png", "call", rgb(24, 83, 152), white},
        {"game_raise_tip.png", "raise", rgb(236, 138, 20), brown},
        {"game_bet_tip.png", "bet", rgb(220, 120, 20), brown},
        {"game_allIn_tip.png", "allIn", rgb(140, 56, 196), white},
        {"game_fold_tip.png", "fold", rgb(74, 78, 86), white},
        {"game_wait_tip.png", "wait", rgb(60, 90, 120), white},
    };
    for (const auto& t : tips) sheet.add(t.frame, tip(text(t.key), t.colour, t.ink));
    sheet.add("game_win_tip.png", winBanner(text("win")));
}
