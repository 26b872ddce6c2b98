/*
 * Draws the shared pieces with cairo: some functions return a new picture, others draw on a canvas
 * the caller passes in. Buttons, chips and card backs are painted from back to front, so the order
 * of the calls decides what stays visible. Shades are derived from one base colour by the helpers
 * at the top. Nothing is kept between calls, so equal arguments give equal drawing steps.
 */
#include "Widgets.h"

#include <cmath>

namespace {

// Weighs the channels by how bright they look, then squeezes the result so that disabled buttons
// are neither pure black nor pure white: white becomes 0.9, 0.9, 0.92.
Rgba grey(Rgba c) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return {l * 0.8 + 0.1, l * 0.8 + 0.1, l * 0.8 + 0.12, c.a};
}

// The target carries c's own alpha, so the blend shifts the colour and leaves the opacity alone;
// darken() works likewise.
Rgba lighten(Rgba c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgba darken(Rgba c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

}  // namespace

Canvas Widgets::button(int w, int h, Rgba base, Look look, const Face& face, double radius) {
    Canvas c(w, h);
    if (radius < 0) radius = h * 0.3;
    // A normal button stands 4 above its shadow; a pressed one moves down 3 over a shadow of 1.
    // With h = 88 the normal body spans 1 to 83 and its shadow 5 to 87.
    const double shadow = look == Look::Normal ? 4 : 1;
    const double dy = look == Look::Pressed ? 3 : 0;
    Rgba colour = look == Look::Disabled ? grey(base) : look == Look::Pressed ? darken(base, 0.18) : base;
    // Drop shadow, then the body with a two-tone gradient and a thin top highlight.
    c.roundRect(1, 1 + shadow, w - 2, h - 2 - shadow, radius);
    c.fill(rgb(0, 0, 0, 90));
    c.roundRect(1, 1 + dy, w - 2, h - 2 - shadow, radius);
    c.fillVertical(lighten(colour, 0.28), darken(colour, 0.12), 1 + dy, h - shadow);
    c.roundRect(1.5, 1.5 + dy, w - 3, h - 3 - shadow, radius);
    c.stroke(darken(colour, 0.35), 1.5);
    c.roundRect(4, 3 + dy, w - 8, (h - shadow) * 0.42, radius * 0.8);
    c.fillVertical({1, 1, 1, 0.28}, {1, 1, 1, 0.04}, 3 + dy, 3 + dy + (h - shadow) * 0.42);
    Rgba ink = look == Look::Disabled ? rgb(225, 225, 225, 200) : rgb(255, 255, 255);
    // The offset centres the face on the body, not on the picture: a normal body's middle is 2
    // above h / 2, a pressed one's 2.5 below. The face may be empty.
    if (face) face(c, dy - shadow / 2, ink);
    return c;
}

// Only Pressed changes the drawing; Disabled looks the same as Normal.
Canvas Widgets::roundButton(int d, Look look, const Face& face) {
    Canvas c(d, d);
    const double dy = look == Look::Pressed ? 2 : 0;
    c.circle(d / 2.0, d / 2.0 + 2, d / 2.0 - 2);
    c.fill(rgb(0, 0, 0, 80));
    c.circle(d / 2.0, d / 2.0 + dy, d / 2.0 - 3);
    Rgba top = look == Look::Pressed ? rgb(22, 40, 52, 235) : rgb(44, 66, 82, 230);
    c.fillVertical(top, rgb(16, 28, 38, 235), 0, d);
    c.circle(d / 2.0, d / 2.0 + dy, d / 2.0 - 3);
    c.stroke(look == Look::Pressed ? rgb(255, 200, 60) : rgb(150, 180, 200, 200), 2);
    Rgba ink = look == Look::Pressed ? rgb(255, 205, 70) : rgb(236, 242, 246);
    if (face) face(c, dy, ink);
    return c;
}

void Widgets::chip(Canvas& c, double cx, double cy, double r, Rgba colour) {
    cairo_t* cr = c.cr();
    c.circle(cx, cy + r * 0.08, r);
    c.fill(rgb(0, 0, 0, 90));
    c.circle(cx, cy, r);
    c.fillRadial(lighten(colour, 0.2), darken(colour, 0.15), cx - r * 0.3, cy - r * 0.3, r * 1.4);
    // Six white edge inserts, the classic chip look.
    for (int i = 0; i < 6; ++i) {
        const double a0 = i * M_PI / 3 - 0.22, a1 = i * M_PI / 3 + 0.22;
        // Without a new sub-path, cairo would draw a line from the current point to the arc. The
        // inner edge runs back with arc_negative, because cairo_arc from a1 to a0 would go the
        // long way round.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.97, a0, a1);
        cairo_arc_negative(cr, cx, cy, r * 0.7, a1, a0);
        cairo_close_path(cr);
        c.fill(rgb(250, 250, 250));
    }
    c.circle(cx, cy, r * 0.58);
    c.fill(darken(colour, 0.08));
    c.circle(cx, cy, r * 0.58);
    c.stroke(rgb(255, 255, 255, 200), std::max(1.0, r * 0.07));
    c.circle(cx, cy, r);
    c.stroke(darken(colour, 0.45), std::max(1.0, r * 0.06));
}

// Each case leaves an outline for the fill at the end; club and spade fill their upper part first,
// so only the stem remains for it. Values other than 0, 1 and 2 draw a spade, matching the default
// in suitColour().
void Widgets::suit(Canvas& c, int suit, double cx, double cy, double s, Rgba colour) {
    cairo_t* cr = c.cr();
    switch (suit) {
        case 0:  // diamond
            cairo_move_to(cr, cx, cy - s / 2);
            cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.22, cx + s * 0.3, cy - s * 0.1, cx + s * 0.4, cy);
            cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.1, cx + s * 0.2, cy + s * 0.22, cx, cy + s / 2);
            cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.22, cx - s * 0.3, cy + s * 0.1, cx - s * 0.4, cy);
            cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.1, cx - s * 0.2, cy - s * 0.22, cx, cy - s / 2);
            cairo_close_path(cr);
            break;
        case 1:  // club: three leaves and a flared stem
            c.circle(cx, cy - s * 0.23, s * 0.22);
            c.circle(cx - s * 0.24, cy + s * 0.08, s * 0.22);
            c.circle(cx + s * 0.24, cy + s * 0.08, s * 0.22);
            // Filled apart from the stem, since overlapping outlines that run in opposite
            // directions would cancel to a hole under cairo's default winding rule.
            c.fill(colour);
            cairo_move_to(cr, cx - s * 0.06, cy);
            cairo_curve_to(cr, cx - s * 0.06, cy + s * 0.3, cx - s * 0.14, cy + s * 0.42, cx - s * 0.24,
                           cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.24, cy + s * 0.5);
            cairo_curve_to(cr, cx + s * 0.14, cy + s * 0.42, cx + s * 0.06, cy + s * 0.3, cx + s * 0.06, cy);
            cairo_close_path(cr);
            break;
        case 2:  // heart
            cairo_move_to(cr, cx, cy + s * 0.47);
            cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.3, cx - s * 0.5, cy + s * 0.08, cx - s * 0.5,
                           cy - s * 0.18);
            cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.47, cx - s * 0.12, cy - s * 0.55, cx, cy - s * 0.27);
            cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.55, cx + s * 0.5, cy - s * 0.47, cx + s * 0.5,
                           cy - s * 0.18);
            cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.08, cx + s * 0.12, cy + s * 0.3, cx, cy + s * 0.47);
            cairo_close_path(cr);
            break;
        default:  // spade: an upside-down heart on a flared stem
            cairo_move_to(cr, cx, cy - s * 0.5);
            cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.33, cx - s * 0.48, cy - s * 0.14, cx - s * 0.48,
                           cy + s * 0.1);
            cairo_curve_to(cr, cx - s * 0.48, cy + s * 0.36, cx - s * 0.12, cy + s * 0.4, cx, cy + s * 0.18);
            cairo_curve_to(cr, cx + s * 0.12, cy + s * 0.4, cx + s * 0.48, cy + s * 0.36, cx + s * 0.48,
                           cy + s * 0.1);
            cairo_curve_to(cr, cx + s * 0.48, cy - s * 0.14, cx + s * 0.12, cy - s * 0.33, cx, cy - s * 0.5);
            cairo_close_path(cr);
            c.fill(colour);
            // The stem starts at 0.15 * s, above the body's notch at 0.18 * s, so the two parts
            // overlap without a gap.
            cairo_move_to(cr, cx - s * 0.05, cy + s * 0.15);
            cairo_curve_to(cr, cx - s * 0.05, cy + s * 0.35, cx - s * 0.14, cy + s * 0.44, cx - s * 0.24,
                           cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.24, cy + s * 0.5);
            cairo_curve_to(cr, cx + s * 0.14, cy + s * 0.44, cx + s * 0.05, cy + s * 0.35, cx + s * 0.05,
                           cy + s * 0.15);
            cairo_close_path(cr);
            break;
    }
    c.fill(colour);
}

Rgba Widgets::suitColour(int suit) {
    switch (suit) {
        case 0:
            return rgb(24, 92, 200);
        case 1:
            return rgb(22, 140, 60);
        case 2:
            return rgb(214, 30, 40);
        default:
            return rgb(22, 22, 26);
    }
}

Canvas Widgets::panel(int w, int h, Rgba top, Rgba bottom, Rgba border, double radius) {
    Canvas c(w, h);
    c.roundRect(1, 1, w - 2, h - 2, radius);
    c.fillVertical(top, bottom, 0, h);
    // Half of the 2 wide line falls on each side of this path, so the border covers 0.5 to 2.5 and
    // is not cut off.
    c.roundRect(1.5, 1.5, w - 3, h - 3, radius);
    c.stroke(border, 2);
    return c;
}

Canvas Widgets::inBox(int size, const std::function<void(Canvas&)>& draw) {
    Canvas c(size, size);
    // Set before draw() so that its coordinates are scaled: at size 50 the point (100, 100) lands
    // on the far corner, (50, 50).
    cairo_scale(c.cr(), size / 100.0, size / 100.0);
    draw(c);
    return c;
}

Canvas Widgets::faded(const Canvas& picture, double alpha) {
    Canvas out(picture.width(), picture.height());
    out.paint(picture, 0, 0, 1.0, alpha);
    return out;
}

Canvas Widgets::cardBack(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = w * 0.09;
    c.roundRect(0.5, 0.5, w - 1, h - 1, r);
    c.fill(rgb(250, 250, 250));
    c.roundRect(0.5, 0.5, w - 1, h - 1, r);
    c.stroke(rgb(150, 150, 160), 1);
    const double m = w * 0.07;
    c.roundRect(m, m, w - 2 * m, h - 2 * m, r * 0.6);
    c.fillVertical(rgb(176, 28, 48), rgb(118, 12, 30), m, h - m);
    // A fine diagonal lattice clipped to the inner panel.
    cairo_save(cr);
    c.roundRect(m, m, w - 2 * m, h - 2 * m, r * 0.6);
    cairo_clip(cr);
    // The lines run at 45 degrees and cover h sideways, so they start at -h to fill the left side
    // too. For 100 x 140, d goes from -140 to 230 in steps of 10. w must be above 0, or d would
    // not advance.
    for (double d = -h; d < w + h; d += w * 0.1) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    // One stroke for the whole lattice, so the translucent lines do not get brighter where they
    // cross.
    c.stroke(rgb(255, 255, 255, 46), std::max(1.0, w / 60.0));
    cairo_restore(cr);
    c.roundRect(m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, r * 0.5);
    c.stroke(rgb(255, 214, 120, 200), std::max(1.0, w / 50.0));
    c.circle(w / 2.0, h / 2.0, w * 0.23);
    c.fill(rgb(255, 236, 190));
    c.circle(w / 2.0, h / 2.0, w * 0.23);
    c.stroke(rgb(200, 150, 60), std::max(1.0, w / 45.0));
    suit(c, 3, w / 2.0, h / 2.0, w * 0.28, rgb(150, 18, 36));
    return c;
}

void Widgets::polyline(Canvas& c, std::initializer_list<double> xy, Rgba ink, double width) {
    cairo_t* cr = c.cr();
    auto p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    // The list must hold at least one x, y pair and an even count: p moves by two and would step
    // past end() without meeting it.
    for (p += 2; p != xy.end(); p += 2) cairo_line_to(cr, p[0], p[1]);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.stroke(ink, width);
}

// Only builds the path; the caller fills or strokes it. The first point need not be repeated at
// the end.
void Widgets::polygon(Canvas& c, std::initializer_list<double> xy) {
    cairo_t* cr = c.cr();
    auto p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (p += 2; p != xy.end(); p += 2) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

double Widgets::noise(unsigned n) {
    // A small integer hash: the same seed always gives the same value on every machine.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Keeps the low 24 bits and divides by 2 to the 24th, so the result stays below 1; seed 0
    // gives about 0.661. The multiplications above rely on unsigned overflow wrapping round.
    return (n & 0xffffffu) / double(0x1000000);
}
