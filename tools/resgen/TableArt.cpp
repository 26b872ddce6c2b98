/*
 * Draws the table's pictures in code, with cairo calls and the shared Canvas and Widgets pieces.
 * Small helpers return either a finished Canvas or a Face, a callable that Widgets paints onto a
 * button; build() runs them and hands the results to the sheet under their frame names. The
 * background and the digit strips bypass the sheet and are written straight to files. Positions
 * are plain pixel numbers fitted to each picture's size, so resizing a canvas usually means moving
 * what is drawn on it. Nothing is kept between calls, and the speckles take their places from a
 * seeded function, not a random device.
 */
#include "TableArt.h"

#include "JpegWriter.h"
#include "Widgets.h"

#include <cmath>

namespace {

using Face = Widgets::Face;

// The fold, check and call colours are shared by the action buttons and their automatic toggles,
// and the raise colour by the raise button and the slider's thumb, so a change here recolours both
// places.
const Rgba kFold = rgb(204, 52, 52);
const Rgba kCheck = rgb(34, 160, 90);
const Rgba kCall = rgb(32, 112, 206);
const Rgba kAllIn = rgb(140, 56, 196);
const Rgba kRaise = rgb(236, 138, 20);
const Rgba kPreset = rgb(46, 80, 104);

// Two cards tilted away: the fold symbol.
void foldIcon(Canvas& c, double cx, double cy, double s, Rgba ink) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The move comes before the turn, so each card tilts about its own centre. At s = 46 the
        // centres lie 8.28 pixels left and right of cx. The save and restore around it stop the
        // second card from inheriting the first one's tilt.
        cairo_translate(cr, cx + (i ? s * 0.18 : -s * 0.18), cy);
        cairo_rotate(cr, i ? 0.35 : -0.35);
        c.roundRect(-s * 0.22, -s * 0.32, s * 0.44, s * 0.64, s * 0.06);
        c.fillStroke(i ? ink : mix(ink, {0, 0, 0, 1}, 0.15), mix(ink, {0, 0, 0, 1}, 0.5), 1.5);
        cairo_restore(cr);
    }
    Widgets::polyline(c, {cx - s * 0.2, cy + s * 0.45, cx + s * 0.2, cy + s * 0.45}, ink, s * 0.08);
}

// The stroke's points run from 0.4 s left to 0.42 s right of cx. In the toggle, with s = 26 at
// (46, 44), that is x 35.6 to 56.9, inside the box that spans 30 to 62.
void tick(Canvas& c, double cx, double cy, double s, Rgba ink) {
    Widgets::polyline(c, {cx - s * 0.4, cy, cx - s * 0.1, cy + s * 0.3, cx + s * 0.42, cy - s * 0.3}, ink,
                      s * 0.16);
}

// Two equal chevrons, the lower one moved down by 0.35 s, which puts its tip level with the feet
// of the upper one.
void upArrows(Canvas& c, double cx, double cy, double s, Rgba ink) {
    Widgets::polyline(c, {cx - s * 0.35, cy + s * 0.05, cx, cy - s * 0.3, cx + s * 0.35, cy + s * 0.05}, ink,
                      s * 0.14);
    Widgets::polyline(c, {cx - s * 0.35, cy + s * 0.4, cx, cy + s * 0.05, cx + s * 0.35, cy + s * 0.4}, ink,
                      s * 0.14);
}

// (cx, cy) is the centre of the bottom chip, and the stack grows upwards by 0.32 r a chip.
// Painting from the bottom lets each chip cover part of the one below. With r = 15 and four chips,
// the centres go from y = 36 up to 21.6 in handChips().
void chipStack(Canvas& c, double cx, double cy, double r, int count, Rgba colour) {
    for (int i = 0; i < count; ++i) {
        const double y = cy - i * r * 0.32;
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, y);
        // Squashing the y axis turns the round chip into a flat ellipse seen from the side. The
        // chip is drawn at the origin because the scale would otherwise shift its centre too.
        cairo_scale(c.cr(), 1, 0.42);
        Widgets::chip(c, 0, 0, r, i % 2 ? mix(colour, {1, 1, 1, 1}, 0.15) : colour);
        cairo_restore(c.cr());
    }
}

// An automatic toggle: a check box at the left end; the bar writes the word (and the call
// amount) right of it.
Canvas toggle(Rgba base, bool selected) {
    // The size equals that of the action buttons in build(). Switched off, the colour shows just
    // in the border over a dark see-through bar; switched on, it fills the bar.
    Canvas c(220, 88);
    c.roundRect(2, 4, 216, 80, 22);
    c.fill(selected ? mix(base, {0, 0, 0, 1}, 0.1) : rgb(14, 26, 34, 210));
    c.roundRect(3, 5, 214, 78, 21);
    c.stroke(selected ? mix(base, {1, 1, 1, 1}, 0.35) : base, 3);
    // The box covers x 30 to 62 and y 28 to 60, so its centre (46, 44) is the point the tick is
    // given below. Move both together.
    c.roundRect(30, 28, 32, 32, 7);
    c.fillStroke(selected ? rgb(255, 255, 255) : rgb(0, 0, 0, 0), rgb(255, 255, 255), 3);
    if (selected) tick(c, 46, 44, 26, base);
    return c;
}

// An empty seat is a dashed circle with a plus sign; an occupied one is a head and shoulders in a
// gold ring.
Canvas seat(bool occupied) {
    Canvas c(80, 80);
    cairo_t* cr = c.cr();
    if (!occupied) {
        c.circle(40, 40, 37);
        c.fill(rgb(0, 0, 0, 110));
        const double dashes[] = {6, 5};
        cairo_set_dash(cr, dashes, 2, 0);
        c.circle(40, 40, 37);
        c.stroke(rgb(255, 255, 255, 150), 2.5);
        // The dash pattern stays set on the cairo context, so it is cleared here; otherwise the
        // plus sign's strokes would come out dashed as well.
        cairo_set_dash(cr, nullptr, 0, 0);
        Widgets::polyline(c, {40, 26, 40, 54}, rgb(255, 255, 255, 200), 5);
        Widgets::polyline(c, {26, 40, 54, 40}, rgb(255, 255, 255, 200), 5);
        return c;
    }
    c.circle(40, 40, 39);
    c.fillVertical(rgb(110, 140, 170), rgb(60, 80, 104), 0, 80);
    cairo_save(cr);
    c.circle(40, 40, 38);
    // The shoulders are a circle of radius 28 around y = 78 that reaches down to 106, far past the
    // disc and the canvas. The clip trims them to the disc, and it is lifted again before the gold
    // ring, which lies partly outside it.
    cairo_clip(cr);
    c.circle(40, 32, 14);
    c.fill(rgb(226, 232, 240));
    c.circle(40, 78, 28);
    c.fill(rgb(226, 232, 240));
    cairo_restore(cr);
    c.circle(40, 40, 38.5);
    c.stroke(rgb(240, 200, 90), 2.5);
    return c;
}

Canvas smallChip(Rgba colour, const char* letters) {
    Canvas c(36, 36);
    Widgets::chip(c, 18, 17, 16, colour);
    // Null letters leave the chip plain, as build() uses for "game_chip_tip.png".
    if (letters) c.text(letters, 18, 17, 11, rgb(255, 255, 255), 17);
    return c;
}

Canvas dealer() {
    Canvas c(32, 32);
    // The shadow is the same circle set 1.5 pixels lower, so just a thin dark crescent shows under
    // the button.
    c.circle(16, 17, 14);
    c.fill(rgb(0, 0, 0, 90));
    c.circle(16, 15.5, 14);
    c.fillVertical(rgb(255, 255, 255), rgb(218, 222, 228), 2, 30);
    c.circle(16, 15.5, 14);
    c.stroke(rgb(120, 126, 136), 1.5);
    c.text("D", 16, 15.5, 18, rgb(30, 34, 40));
    return c;
}

// The right stack is drawn second and overlaps the left one: their chips reach to x = 37 and from
// x = 28.
Canvas handChips() {
    Canvas c(64, 48);
    chipStack(c, 22, 36, 15, 4, rgb(200, 40, 40));
    chipStack(c, 43, 38, 15, 3, rgb(30, 100, 200));
    return c;
}

Canvas cardCover() {
    Canvas c(40, 44);
    cairo_t* cr = c.cr();
    Canvas back = Widgets::cardBack(24, 34);
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i ? 22 : 16, 24);
        cairo_rotate(cr, i ? 0.25 : -0.2);
        // Half the card's 24 x 34 size is taken off, which puts the card's centre on the origin
        // and makes the rotation turn it in place. These offsets must follow the size passed to
        // cardBack().
        cairo_set_source_surface(cr, back.surface(), -12, -17);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return c;
}

Canvas endHandBox() {
    Canvas c(132, 36);
    c.roundRect(1, 1, 130, 34, 10);
    c.fillVertical(rgb(255, 244, 206), rgb(244, 210, 120), 0, 36);
    c.roundRect(1.5, 1.5, 129, 33, 10);
    c.stroke(rgb(170, 120, 20), 2);
    return c;
}

Canvas speaker(int w, int h, Rgba ink) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Everything scales with the height; the width just leaves room for the waves. At 44 x 32 the
    // outer wave has radius 0.45 * 32 = 14.4 around x = 17.6 and so ends near x = 33 with its
    // stroke.
    const double s = h;
    Widgets::polygon(c, {s * 0.1, s * 0.36, s * 0.3, s * 0.36, s * 0.55, s * 0.12, s * 0.55, s * 0.88,
                         s * 0.3, s * 0.64, s * 0.1, s * 0.64});
    c.fill(ink);
    for (int i = 1; i <= 2; ++i) {
        // cairo_arc draws a line from the current point to the start of the arc if there is one; a
        // new sub-path keeps the arc free of it.
        cairo_new_sub_path(cr);
        cairo_arc(cr, s * 0.55, s * 0.5, s * 0.2 * i + s * 0.05, -0.8, 0.8);
        c.stroke(ink, s * 0.08);
    }
    return c;
}

Canvas ring() {
    Canvas c(96, 96);
    c.circle(48, 48, 44);
    // The dark stroke is 3 pixels wider than the amber one laid over it on the same circle, which
    // leaves a 1.5 pixel dark edge on either side.
    c.stroke(rgb(40, 20, 0, 160), 9);
    c.circle(48, 48, 44);
    c.stroke(rgb(255, 190, 30), 6);
    return c;
}

Canvas coin(int d) {
    Canvas c(d, d);
    const double r = d / 2.0 - 1;
    c.circle(d / 2.0, d / 2.0, r);
    // The gradient's centre is at 0.35 d, up and left of the middle, so the light seems to fall
    // from that corner. Every measure derives from d, save the one-pixel margin.
    c.fillRadial(rgb(255, 236, 120), rgb(220, 150, 20), d * 0.35, d * 0.35, r * 1.4);
    c.circle(d / 2.0, d / 2.0, r * 0.72);
    c.stroke(rgb(180, 110, 10), d / 16.0);
    c.text("$", d / 2.0, d / 2.0, d * 0.5, rgb(170, 100, 0));
    return c;
}

Canvas inPotFrame() {
    Canvas c = Widgets::panel(150, 40, rgb(0, 0, 0, 140), rgb(0, 0, 0, 140), rgb(255, 210, 90, 160), 19);
    Widgets::chip(c, 22, 20, 14, rgb(200, 40, 40));
    return c;
}

// Small round table buttons with line icons.
Face hamburger() {
    // Laid out for a 56 pixel button, whose centre is 28, so the lines sit at y = 20, 28 and 36.
    // Like the other faces, it adds dy to its y positions to make the icon move with a pressed
    // button.
    return [](Canvas& c, double dy, Rgba ink) {
        for (int i = -1; i <= 1; ++i)
            Widgets::polyline(c, {17, 28 + dy + i * 8, 39, 28 + dy + i * 8}, ink, 3.5);
    };
}

Face history() {
    return [](Canvas& c, double dy, Rgba ink) {
        cairo_t* cr = c.cr();
        cairo_new_sub_path(cr);
        // cairo's angles run clockwise on screen, as y points down. The arc from -2.6 to 2.9
        // leaves a gap of about 0.78 radians at the left, and the arrowhead below sits at the
        // arc's start, giving a clock that turns back.
        cairo_arc(cr, 28, 28 + dy, 13, -2.6, 2.9);
        c.stroke(ink, 3.5);
        Widgets::polyline(c, {12, 17 + dy, 15.5, 22.5 + dy, 21, 19 + dy}, ink, 3);
        Widgets::polyline(c, {28, 20 + dy, 28, 28 + dy, 34, 32 + dy}, ink, 3.5);
    };
}

Face ranking() {
    return [](Canvas& c, double dy, Rgba ink) {
        const double heights[] = {12, 22, 16};
        for (int i = 0; i < 3; ++i) {
            // The height is subtracted from y = 40 so that the bars share a foot: heights 12, 22
            // and 16 give tops at 28, 18 and 24.
            c.roundRect(15 + i * 9.5, 40 + dy - heights[i], 7, heights[i], 1.5);
            c.fill(ink);
        }
        Widgets::polyline(c, {13, 41 + dy, 43, 41 + dy}, ink, 2.5);
    };
}

Face microphone() {
    return [](Canvas& c, double dy, Rgba ink) {
        c.roundRect(22, 12 + dy, 12, 21, 6);
        c.fill(ink);
        cairo_new_sub_path(c.cr());
        // From 0.15 to just under pi the arc passes through the bottom, because y grows downwards;
        // it forms the cradle under the capsule.
        cairo_arc(c.cr(), 28, 26 + dy, 11, 0.15, M_PI - 0.15);
        c.stroke(ink, 3);
        Widgets::polyline(c, {28, 37 + dy, 28, 43 + dy}, ink, 3);
        Widgets::polyline(c, {22, 44 + dy, 34, 44 + dy}, ink, 3);
    };
}

Face smiley(int d) {
    // d is captured by value because the returned callable is run after this function has ended.
    // The ink is ignored: the face keeps its own colours in every look.
    return [d](Canvas& c, double dy, Rgba) {
        const double m = d / 2.0;
        c.circle(m, m + dy, d * 0.3);
        c.fillRadial(rgb(255, 230, 90), rgb(250, 180, 20), m - 5, m - 5 + dy, d * 0.4);
        c.circle(m - d * 0.1, m - d * 0.07 + dy, d * 0.04);
        c.fill(rgb(80, 50, 0));
        c.circle(m + d * 0.1, m - d * 0.07 + dy, d * 0.04);
        c.fill(rgb(80, 50, 0));
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), m, m + dy, d * 0.16, 0.5, M_PI - 0.5);
        c.stroke(rgb(80, 50, 0), d * 0.045);
    };
}

Face hourglass(int d) {
    return [d](Canvas& c, double dy, Rgba ink) {
        const double m = d / 2.0, s = d * 0.22;
        // The corner order top left, top right, bottom left, bottom right makes the two sides
        // cross in the middle, and the repeated first point closes the outline. At d = 64 it spans
        // y from about 15 to 49.
        Widgets::polyline(c,
                          {m - s, m - s * 1.2 + dy, m + s, m - s * 1.2 + dy, m - s, m + s * 1.2 + dy, m + s,
                           m + s * 1.2 + dy, m - s, m - s * 1.2 + dy},
                          ink, d * 0.06);
        Widgets::polygon(
            c, {m - s * 0.55, m + s * 1.05 + dy, m + s * 0.55, m + s * 1.05 + dy, m, m + s * 0.35 + dy});
        c.fill(rgb(255, 200, 60));
    };
}

Canvas recordingFrame() {
    return Widgets::panel(320, 44, rgb(0, 0, 0, 170), rgb(0, 0, 0, 170), rgb(255, 255, 255, 120), 21);
}

Canvas recordingBar() {
    // Six pixels smaller than recordingFrame() on every side, 308 x 32 against 320 x 44, so the
    // bar fits centred inside the frame. Keep the two sizes in step.
    Canvas c(308, 32);
    c.roundRect(0, 0, 308, 32, 16);
    c.fillVertical(rgb(120, 230, 120), rgb(30, 160, 70), 0, 32);
    return c;
}

// The raise presets: a multiple of the big blind or a fraction of the pot, drawn as numbers.
// A raise preset: a plain key; the bar writes its words ("2× BB", "½ Pot") over it in the table's
// language.
Canvas preset(Look look) {
    // The face is a callable that does nothing, not an empty std::function, which would throw when
    // called.
    return Widgets::button(110, 60, kPreset, look, [](Canvas&, double, Rgba) {});
}

Canvas sliderTrack() {
    Canvas c(44, 300);
    c.roundRect(12, 2, 20, 296, 10);
    c.fill(rgb(0, 0, 0, 170));
    c.roundRect(15, 5, 14, 290, 7);
    c.fillVertical(rgb(255, 120, 40), rgb(255, 210, 60), 5, 295);
    // Eleven marks 28 pixels apart, from y = 10 to y = 290, divide the track into ten equal steps.
    for (int i = 0; i <= 10; ++i)
        Widgets::polyline(c, {4, 10.0 + i * 28, 9, 10.0 + i * 28}, rgb(255, 255, 255, 140), 1.5);
    return c;
}

Canvas sliderThumb() {
    Canvas c(56, 56);
    Widgets::chip(c, 28, 27, 25, kRaise);
    upArrows(c, 28, 26, 20, rgb(255, 255, 255));
    return c;
}

Canvas sliderChipFrame() {
    Canvas c(150, 56);
    c.roundRect(2, 2, 146, 42, 12);
    c.fillStroke(rgb(20, 30, 40, 235), rgb(255, 190, 40), 2.5);
    // The pointer's upper edge lies on the box's bottom at y = 44 and its tip is at x = 75, the
    // middle of the 150 pixel width. It is drawn after the box so that it joins the border in the
    // same colour.
    Widgets::polygon(c, {65, 44, 75, 54, 85, 44});
    c.fill(rgb(255, 190, 40));
    return c;
}

Canvas sliderMask() {
    return Widgets::panel(170, 540, rgb(0, 0, 0, 150), rgb(0, 0, 0, 150), rgb(255, 255, 255, 60), 26);
}

}  // namespace

// The suffixes "_normal", "_press" and "_disable" name the states of one control, and not each
// control has all three: the microphone and the raise button get just the normal one.
void TableArt::build(Atlas& sheet) {
    sheet.add("game_seat_empty.png", seat(false));
    sheet.add("game_seat_valid.png", seat(true));
    sheet.add("game_endhand.png", endHandBox());
    sheet.add("game_handChips_tip.png", handChips());
    sheet.add("game_handCard_cover_tip.png", cardCover());
    sheet.add("game_chip_tip.png", smallChip(rgb(200, 40, 40), nullptr));
    sheet.add("game_smallBlind_tip.png", smallChip(rgb(30, 110, 210), "SB"));
    sheet.add("game_bigBlind_tip.png", smallChip(rgb(214, 150, 20), "BB"));
    sheet.add("game_dealer_tip.png", dealer());
    sheet.add("game_audioPlaying_tip.png", speaker(44, 32, rgb(110, 230, 120)));
    sheet.add("game_progress_frame.png", ring());
    sheet.add("game_money_tip.png", coin(40));
    sheet.add("game_inPot_frame.png", inPotFrame());
    sheet.add("game_audioProgress_frame.png", recordingFrame());
    sheet.add("game_audioProgress.png", recordingBar());
    sheet.add("game_microPhone_normal.png", Widgets::roundButton(56, Look::Normal, microphone()));

    struct RoundButton {
        const char* name;
        // Must equal the size that smiley() or hourglass() is given in the table below; the other
        // faces are drawn for 56.
        int size;
        Face face;
        bool disabled;
    };
    const RoundButton roundButtons[] = {
        {"game_tab", 56, hamburger(), false},    {"game_preRecord", 56, history(), false},
        {"game_note", 56, ranking(), false},     {"game_emotion", 64, smiley(64), false},
        {"game_delay", 64, hourglass(64), true},
    };
    for (const auto& b : roundButtons) {
        sheet.add(std::string(b.name) + "_normal.png", Widgets::roundButton(b.size, Look::Normal, b.face));
        sheet.add(std::string(b.name) + "_press.png", Widgets::roundButton(b.size, Look::Pressed, b.face));
        if (b.disabled) {
            // The disabled picture is the normal one at 45% opacity, unlike the presets, which are
            // drawn with Look::Disabled.
            sheet.add(std::string(b.name) + "_disable.png",
                      Widgets::faded(Widgets::roundButton(b.size, Look::Normal, b.face), 0.45));
        }
    }

    // The action bar: a symbol and one colour per decision. The symbols keep to the left end (all
    // in: both ends), where the countdown ring stands; the bar writes the words and amounts in
    // the rest in the table's language.
    struct ActionButton {
        const char* name;
        Rgba colour;
        Face face;
    };
    // Each symbol's y is set for the 88 pixel button, whose middle is 44. Stacks start lower, at
    // 52 or 56, because chipStack() builds upwards from the given point.
    const ActionButton actions[] = {
        {"game_fold", kFold, [](Canvas& c, double dy, Rgba ink) { foldIcon(c, 36, 44 + dy, 46, ink); }},
        {"game_check", kCheck, [](Canvas& c, double dy, Rgba ink) { tick(c, 36, 44 + dy, 38, ink); }},
        // The call amount is printed over the upper middle; the chips stay to the left.
        {"game_call", kCall,
         [](Canvas& c, double dy, Rgba) { chipStack(c, 34, 52 + dy, 16, 3, rgb(250, 250, 250)); }},
        {"game_allIn", kAllIn,
         [](Canvas& c, double dy, Rgba ink) {
             chipStack(c, 40, 56 + dy, 18, 4, rgb(214, 150, 20));
             upArrows(c, 182, 42 + dy, 40, ink);
         }},
    };
    for (const auto& a : actions) {
        sheet.add(std::string(a.name) + "_normal.png",
                  Widgets::button(220, 88, a.colour, Look::Normal, a.face));
        sheet.add(std::string(a.name) + "_press.png",
                  Widgets::button(220, 88, a.colour, Look::Pressed, a.face));
    }
    sheet.add("game_raise_normal.png",
              Widgets::button(160, 80, kRaise, Look::Normal,
                              [](Canvas& c, double dy, Rgba ink) { upArrows(c, 38, 40 + dy, 40, ink); }));
    // For the toggles "_press" means switched on, not held down.
    sheet.add("game_autoFold_normal.png", toggle(kFold, false));
    sheet.add("game_autoFold_press.png", toggle(kFold, true));
    sheet.add("game_autoCheck_normal.png", toggle(kCheck, false));
    sheet.add("game_autoCheck_press.png", toggle(kCheck, true));
    sheet.add("game_autoCall_normal.png", toggle(kCall, false));
    sheet.add("game_autoCall_press.png", toggle(kCall, true));

    // The six presets get identical pictures, since preset() draws no words; they differ in name
    // alone.
    for (const char* name : {"game_twiceBlind", "game_trippleBlind", "game_fourBlind", "game_halfPot",
                             "game_twoThreePot", "game_one"}) {
        sheet.add(std::string(name) + "_normal.png", preset(Look::Normal));
        sheet.add(std::string(name) + "_press.png", preset(Look::Pressed));
        sheet.add(std::string(name) + "_disable.png", preset(Look::Disabled));
    }
    sheet.add("game_slider_track.png", sliderTrack());
    sheet.add("game_slider_thumb.png", sliderThumb());
    sheet.add("game_sliderChip_frame.png", sliderChipFrame());
    sheet.add("game_slider_mask.png", sliderMask());
}

Canvas TableArt::background() {
    constexpr int W = 750, H = 1334;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    c.roundRect(0, 0, W, H, 0);
    c.fillRadial(rgb(40, 52, 64), rgb(10, 14, 20), W / 2.0, H / 2.0, H * 0.7);
    // The rail: a dark padded stadium around the felt, seats sit on it.
    const double x0 = 28, y0 = 96, w = W - 56, h = 1050;
    // The shadow is the rail's outline grown by 4 pixels a side and moved down, so it starts 6
    // pixels below the rail's top and ends 14 below its bottom.
    c.roundRect(x0 - 4, y0 + 6, w + 8, h + 8, w / 2 + 4);
    c.fill(rgb(0, 0, 0, 140));
    c.roundRect(x0, y0, w, h, w / 2);
    c.fillVertical(rgb(92, 58, 36), rgb(52, 30, 18), y0, y0 + h);
    c.roundRect(x0 + 5, y0 + 5, w - 10, h - 10, w / 2 - 5);
    c.stroke(rgb(150, 104, 60), 3);
    // The felt with a soft spotlight in the middle.
    const double inset = 26;
    // The radius shrinks by the same inset as the sides, which keeps the curved ends concentric
    // with the rail: 694 wide with radius 347 becomes 642 with 321. The betting line follows the
    // same rule with 70.
    c.roundRect(x0 + inset, y0 + inset, w - 2 * inset, h - 2 * inset, w / 2 - inset);
    c.fillRadial(rgb(34, 132, 88), rgb(10, 62, 40), W / 2.0, H / 2.0 - 40, h * 0.62);
    // Felt grain: faint deterministic speckles.
    cairo_save(cr);
    c.roundRect(x0 + inset, y0 + inset, w - 2 * inset, h - 2 * inset, w / 2 - inset);
    cairo_clip(cr);
    // Three seeds per speckle, 3i + 1 to 3i + 3, never overlap between speckles, so x, y and shade
    // get separate numbers. Positions cover the whole picture, and the clip set above drops those
    // that miss the felt.
    for (unsigned i = 0; i < 26000; ++i) {
        const double px = Widgets::noise(i * 3 + 1) * W, py = Widgets::noise(i * 3 + 2) * H;
        const bool light = Widgets::noise(i * 3 + 3) > 0.5;
        cairo_rectangle(cr, px, py, 1, 1);
        c.fill(light ? rgb(255, 255, 255, 10) : rgb(0, 0, 0, 16));
    }
    cairo_restore(cr);
    // The betting line and a faint spade emblem under the community cards.
    const double line = 70;
    c.roundRect(x0 + line, y0 + line, w - 2 * line, h - 2 * line, w / 2 - line);
    c.stroke(rgb(255, 255, 255, 36), 2);
    Widgets::suit(c, 3, W / 2.0, H * 0.58, 90, rgb(255, 255, 255, 14));
    return c;
}

bool TableArt::writeBackground(const std::string& dir, const std::string& reviewDir) {
    const Canvas c = background();
    // An empty reviewDir skips the copy. If the copy fails, the JPEG is not written. Neither
    // folder is made here; main() creates both beforehand.
    if (!reviewDir.empty() && !c.writePng(reviewDir + "/game_desk_bg_6p_contact.png")) return false;
    return JpegWriter::write(c, dir + "/game_desk_bg_6p.jpg", 90);
}

namespace {

// One row of 18 x 26 cells: "0".."9" and ":" (the code after "9").
Canvas digitRow(Rgba colour) {
    const char* glyphs[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":"};
    Canvas c(18 * 11, 26);
    for (int i = 0; i < 11; ++i) {
        // Each glyph gets a canvas of its own, so an outline that runs over is cut at the cell's
        // edge and cannot spill into the next digit. A character's cell is its code minus that of
        // "0": ":" is number 10 and starts at x = 180.
        Canvas cell(18, 26);
        cell.text(glyphs[i], 9, 13, 24, colour, 17, true, 1.6, rgb(0, 0, 0, 170));
        c.paint(cell, i * 18, 0);
    }
    return c;
}

// Shared by digits() and the first file of writeDigits(), so the two stay the same picture.
const Rgba kDigitWhite = rgb(255, 255, 255);

}  // namespace

Canvas TableArt::digits() {
    return digitRow(kDigitWhite);
}

bool TableArt::writeDigits(const std::string& dir) {
    struct Map {
        const char* file;
        Rgba colour;
    };
    const Map maps[] = {
        {"game_chips_num.png", kDigitWhite},
        {"game_chips_num_gray.png", rgb(200, 200, 200)},
        {"game_chips_num_orange.png", rgb(245, 180, 20)},
    };
    bool ok = true;
    // The write stands before "&& ok", so the remaining files are still written after one fails.
    for (const auto& m : maps) ok = digitRow(m.colour).writePng(dir + "/" + m.file) && ok;
    return ok;
}
