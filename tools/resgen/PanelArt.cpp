/*
 * Draws the panel pieces that carry no words and adds them to a sheet under fixed frame names.
 * Each helper returns one finished canvas, and build picks the colours, sizes and looks. Pressed
 * pictures are drawn anew with their own look, while disabled ones are the normal picture faded to
 * 0.4. Helpers paint from back to front, and the path must be laid again before each fill or
 * stroke, since both clear it.
 */
#include "PanelArt.h"

#include "Widgets.h"

#include <cmath>
#include <string>

namespace {

// These three colours are shared by the popFrame, liveFrame and preRecordFrame backgrounds, so a
// change here recolours them together. The dialog and tab bar frames bring their own.
const Rgba kPanelTop = rgb(22, 44, 58, 245);
const Rgba kPanelBottom = rgb(10, 24, 34, 245);
const Rgba kPanelBorder = rgb(80, 150, 180, 200);

// Bars are nine-slice pictures: rounded ends inside the outer thirds.
Canvas bar(Rgba top, Rgba bottom) {
    Canvas c(48, 20);
    // A third of the width is 16 pixels and the corner radius is 6, so the corners stay clear of
    // the middle part that gets stretched. A larger radius must not pass 16.
    c.roundRect(0.5, 0.5, 47, 19, 6);
    c.fillVertical(top, bottom, 0, 20);
    return c;
}

// Same size and shape as bar(), but dark at the top and lighter below, which makes it look sunken.
Canvas groove() {
    Canvas c(48, 20);
    c.roundRect(0.5, 0.5, 47, 19, 6);
    c.fillVertical(rgb(0, 0, 0, 200), rgb(30, 40, 50, 220), 0, 20);
    // A line of width 1 on this path reaches half a pixel outwards, to 0.5, exactly the edge of
    // the fill.
    c.roundRect(1, 1, 46, 18, 5.5);
    c.stroke(rgb(255, 255, 255, 50), 1);
    return c;
}

Canvas knob(int d, Rgba colour) {
    Canvas c(d, d);
    // The shadow is 1.5 pixels lower and slightly larger than the disc. For d = 48 it ends at 25.5
    // + 22 = 47.5, just inside the picture.
    c.circle(d / 2.0, d / 2.0 + 1.5, d / 2.0 - 2);
    c.fill(rgb(0, 0, 0, 90));
    c.circle(d / 2.0, d / 2.0, d / 2.0 - 2.5);
    c.fillVertical(mix(colour, {1, 1, 1, 1}, 0.5), colour, 0, d);
    c.circle(d / 2.0, d / 2.0, d / 2.0 - 2.5);
    c.stroke(rgb(120, 120, 130), 1.5);
    return c;
}

Canvas pill(Rgba top, Rgba bottom, Rgba border) {
    Canvas c(100, 44);
    // The radius of 21 is half the height of 42, so the ends are full half circles.
    c.roundRect(1, 1, 98, 42, 21);
    c.fillVertical(top, bottom, 0, 44);
    c.roundRect(1.5, 1.5, 97, 41, 20.5);
    c.stroke(border, 2);
    return c;
}

Canvas closeButton(Look look) {
    Canvas c(60, 60);
    const double dy = look == Look::Pressed ? 2 : 0;
    c.circle(30, 32, 26);
    c.fill(rgb(0, 0, 0, 90));
    // When pressed, the disc sinks 2 pixels onto its fixed shadow, which vanishes behind it. The
    // lowest point, with half the outline, is 32 + 26 + 1.5 = 59.5, so a deeper shift would be cut
    // off by the 60 pixel canvas.
    c.circle(30, 30 + dy, 26);
    c.fillVertical(look == Look::Pressed ? rgb(170, 40, 40) : rgb(236, 80, 70), rgb(160, 30, 30), 0, 60);
    c.circle(30, 30 + dy, 26);
    c.stroke(rgb(255, 255, 255), 3);
    Widgets::polyline(c, {20, 20 + dy, 40, 40 + dy}, rgb(255, 255, 255), 5);
    Widgets::polyline(c, {40, 20 + dy, 20, 40 + dy}, rgb(255, 255, 255), 5);
    return c;
}

Canvas backArrow() {
    Canvas c(64, 64);
    c.circle(32, 32, 29);
    c.fill(rgb(255, 255, 255, 36));
    c.circle(32, 32, 29);
    c.stroke(rgb(255, 255, 255, 180), 2.5);
    Widgets::polyline(c, {36, 18, 22, 32, 36, 46}, rgb(255, 255, 255), 6);
    return c;
}

Canvas arrowMarker() {
    Canvas c(24, 24);
    // The fourth point, (9, 12), lies inside the back edge and gives the arrowhead its notch.
    Widgets::polygon(c, {4, 3, 21, 12, 4, 21, 9, 12});
    c.fill(rgb(237, 177, 8));
    return c;
}

Canvas sexSign(bool male) {
    Canvas c(28, 28);
    const Rgba ink = male ? rgb(70, 160, 255) : rgb(255, 105, 170);
    if (male) {
        c.circle(11, 17, 7.5);
        c.stroke(ink, 3);
        // The shaft starts about where the ring ends up and to the right: 5.5 across and 5.5 up is
        // 7.8 from its centre, against a radius of 7.5.
        Widgets::polyline(c, {16.5, 11.5, 24, 4}, ink, 3);
        Widgets::polyline(c, {17, 4, 24, 4, 24, 11}, ink, 3);
    } else {
        c.circle(14, 10, 7.5);
        c.stroke(ink, 3);
        // Starts at 17.5, the ring's lowest point (10 + 7.5).
        Widgets::polyline(c, {14, 17.5, 14, 26}, ink, 3);
        Widgets::polyline(c, {9.5, 22, 18.5, 22}, ink, 3);
    }
    return c;
}

Canvas addFriend(Look look) {
    return Widgets::roundButton(80, look, [](Canvas& c, double dy, Rgba ink) {
        c.circle(35, 30 + dy, 9);
        c.fill(ink);
        // cairo_arc draws a line from the current point to the start of the arc if there is one; a
        // new sub-path rules that out.
        cairo_new_sub_path(c.cr());
        // With y pointing down, the angles from pi to two pi pass over the top, so this is the
        // upper half circle of the shoulders; closing the path gives it a flat base.
        cairo_arc(c.cr(), 35, 58 + dy, 17, M_PI, 2 * M_PI);
        cairo_close_path(c.cr());
        c.fill(ink);
        Widgets::polyline(c, {57, 30 + dy, 57, 46 + dy}, ink, 4);
        Widgets::polyline(c, {49, 38 + dy, 65, 38 + dy}, ink, 4);
    });
}

Canvas voiceReplay(Look look) {
    return Widgets::roundButton(80, look, [](Canvas& c, double dy, Rgba ink) {
        cairo_t* cr = c.cr();
        Widgets::polygon(c, {20, 33 + dy, 29, 33 + dy, 40, 23 + dy, 40, 57 + dy, 29, 47 + dy, 20, 47 + dy});
        c.fill(ink);
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            // Sound waves around the mouth of the loudspeaker at (40, 40), with radii 15 and 23,
            // opening 0.8 radians (about 46 degrees) above and below the horizontal.
            cairo_arc(cr, 40, 40 + dy, 7.0 + i * 8, -0.8, 0.8);
            c.stroke(ink, 3.5);
        }
    });
}

// The buttons beside an amount that move it one step down (a minus) or up (a plus).
Canvas stepButton(bool up, Look look) {
    // Both symbols share the horizontal bar through the centre (28, 28), and the plus adds an
    // upright of the same length, 22 pixels.
    return Widgets::roundButton(56, look, [up](Canvas& c, double dy, Rgba ink) {
        Widgets::polyline(c, {17, 28 + dy, 39, 28 + dy}, ink, 5);
        if (up) Widgets::polyline(c, {28, 17 + dy, 28, 39 + dy}, ink, 5);
    });
}

}  // namespace

void PanelArt::build(Atlas& sheet) {
    sheet.add("game_dialog_frame.png",
              Widgets::panel(96, 96, rgb(255, 255, 255), rgb(232, 236, 240), rgb(170, 180, 190), 22));
    sheet.add("game_popFrame_bg.png", Widgets::panel(96, 96, kPanelTop, kPanelBottom, kPanelBorder, 24));
    sheet.add("game_liveFrame_bg.png", Widgets::panel(96, 96, kPanelTop, kPanelBottom, kPanelBorder, 18));
    sheet.add("game_preRecordFrame_bg.png",
              Widgets::panel(96, 96, kPanelTop, kPanelBottom, kPanelBorder, 18));
    sheet.add("game_tabBarFrame_bg.png",
              Widgets::panel(96, 96, rgb(16, 34, 46, 240), rgb(8, 20, 30, 240), rgb(236, 160, 30, 200), 18));
    sheet.add("game_progress_normal.png", groove());
    sheet.add("game_progress_range.png", bar(rgb(255, 214, 90), rgb(230, 150, 20)));
    sheet.add("game_progress_yellow.png", bar(rgb(255, 246, 120), rgb(240, 210, 40)));
    sheet.add("game_sliderThumb_tip.png", knob(48, rgb(236, 160, 30)));
    // The on/off switch: mask, the two rails and the thumb.
    sheet.add("circular_bg.png", pill(rgb(255, 255, 255), rgb(255, 255, 255), rgb(255, 255, 255)));
    sheet.add("on_off.png", pill(rgb(80, 210, 110), rgb(30, 160, 70), rgb(20, 120, 50)));
    sheet.add("off_bg.png", pill(rgb(150, 156, 164), rgb(100, 106, 114), rgb(80, 86, 94)));
    // The thumb's picture is as high as the 44 pixel rails, so the two line up without scaling.
    sheet.add("circular.png", knob(44, rgb(236, 238, 242)));
    sheet.add("game_close_normal.png", closeButton(Look::Normal));
    sheet.add("game_close_press.png", closeButton(Look::Pressed));
    sheet.add("game_back_arrow.png", backArrow());
    sheet.add("game_arrow_tip.png", arrowMarker());
    sheet.add("game_male_tip.png", sexSign(true));
    sheet.add("game_female_tip.png", sexSign(false));
    sheet.add("game_addFriend_normal.png", addFriend(Look::Normal));
    sheet.add("game_addFriend_press.png", addFriend(Look::Pressed));
    // Faded from the normal picture, so the symbol does not shift when the button is disabled.
    sheet.add("game_addFriend_disable.png", Widgets::faded(addFriend(Look::Normal), 0.4));
    sheet.add("game_playerAudioSwitch_normal.png", voiceReplay(Look::Normal));
    sheet.add("game_playerAudioSwitch_press.png", voiceReplay(Look::Pressed));
    sheet.add("game_playerAudioSwitch_disable.png", Widgets::faded(voiceReplay(Look::Normal), 0.4));
    // Two passes give the down and up buttons the same three states, with names that differ only
    // in the base.
    for (const bool up : {false, true}) {
        const std::string base = up ? "game_stepUp" : "game_stepDown";
        sheet.add(base + "_normal.png", stepButton(up, Look::Normal));
        sheet.add(base + "_press.png", stepButton(up, Look::Pressed));
        sheet.add(base + "_disable.png", Widgets::faded(stepButton(up, Look::Normal), 0.4));
    }
}
