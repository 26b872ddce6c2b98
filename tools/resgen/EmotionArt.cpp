/*
 * Draws twelve animated faces as a pure function of emotion number and time, so a frame can be
 * produced without the ones before it. EmotionArt::build calls face once per emotion for the still
 * picture and once per animation frame, passing a time t from 0 up to but not including 1. The
 * face function first moves and colours the shared head, then a switch adds the features, composed
 * from small helpers for eyes, mouths, tears and hearts. Positions derive from the moved head
 * centre, so the features travel with it.
 */
#include "EmotionArt.h"

#include "Widgets.h"

#include <cmath>
#include <cstdio>

namespace {

const Rgba kInk = rgb(70, 40, 10);
const Rgba kTear = rgb(90, 180, 255);
const Rgba kRed = rgb(230, 40, 60);

void heart(Canvas& c, double cx, double cy, double s, Rgba colour) {
    // Suit 2 is the heart in the card numbering.
    Widgets::suit(c, 2, cx, cy, s, colour);
}

void eye(Canvas& c, double x, double y, double open) {
    cairo_save(c.cr());
    cairo_translate(c.cr(), x, y);
    // The floor of 0.12 keeps a closed eye visible as a thin line and the matrix invertible; a
    // scale of zero would put the cairo context into an error state.
    cairo_scale(c.cr(), 1, std::fmax(0.12, open));
    c.circle(0, 0, 5.5);
    // Restoring drops the scale but keeps the path, which cairo does not save with the state, so
    // the flattened circle is still there to fill.
    cairo_restore(c.cr());
    c.fill(kInk);
}

// The corners sit at cy. A positive curve bends the middle down into a smile; a negative one bends
// it up, which serves for frowns and shut, laughing eyes. The middle moves by three quarters of
// curve: 14 gives 10.5.
void smile(Canvas& c, double cx, double cy, double w, double curve) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx - w, cy);
    cairo_curve_to(cr, cx - w / 2, cy + curve, cx + w / 2, cy + curve, cx + w, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.stroke(kInk, 4);
}

void openMouth(Canvas& c, double cx, double cy, double w, double h) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx - w, cy);
    // With both control points at 1.3 h the curve dips to 0.975 h, so h is close to the real
    // depth.
    cairo_curve_to(cr, cx - w, cy + h * 1.3, cx + w, cy + h * 1.3, cx + w, cy);
    cairo_close_path(cr);
    c.fill(rgb(120, 20, 30));
    c.circle(cx, cy + h * 0.75, w * 0.45);
    c.fill(rgb(250, 110, 120));
}

// The pointed tip is at y - s and the round bottom at y + s, so s is half the drop's height.
void tear(Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.9, y + s * 0.2, x + s * 0.6, y + s, x, y + s);
    cairo_curve_to(cr, x - s * 0.6, y + s, x - s * 0.9, y + s * 0.2, x, y - s);
    c.fill(kTear);
}

void brow(Canvas& c, double x0, double y0, double x1, double y1) {
    Widgets::polyline(c, {x0, y0, x1, y1}, kInk, 4);
}

// One face in a 100 x 100 box; t runs 0..1 over the animation.
void face(Canvas& c, int emotion, double t) {
    cairo_t* cr = c.cr();
    // One full sine period per run, so the motion joins up when the animation repeats. Where the
    // absolute value is used, the movement happens twice per run.
    const double wave = std::sin(t * 2 * M_PI);
    double cx = 50, cy = 52;
    if (emotion == 0) cy -= 5 * std::fabs(wave);         // hop
    if (emotion == 1) cx += 3 * std::sin(t * 6 * M_PI);  // shake with laughter
    if (emotion == 7) cx += 4 * std::sin(t * 4 * M_PI);  // wobble
    Rgba skinTop = rgb(255, 232, 100), skinBottom = rgb(250, 172, 20);
    if (emotion == 3) {
        // The weight swings between 0.5 and 1, so the angry face stays reddened even at its
        // palest.
        skinTop = mix(skinTop, rgb(255, 120, 90), 0.5 + 0.5 * std::fabs(wave));
        skinBottom = mix(skinBottom, rgb(220, 40, 30), 0.5 + 0.5 * std::fabs(wave));
    }
    c.circle(cx, cy + 3, 40);
    c.fill(rgb(0, 0, 0, 60));
    c.circle(cx, cy, 40);
    c.fillRadial(skinTop, skinBottom, cx - 12, cy - 14, 60);
    c.circle(cx, cy, 40);
    c.stroke(rgb(200, 120, 0), 2);
    // Taken after the hop or shake has been applied to cx and cy, so the eyes move with the head.
    const double ex = 14, ey = cy - 8;
    switch (emotion) {
        case 0:  // happy
            eye(c, cx - ex, ey, 1);
            eye(c, cx + ex, ey, 1);
            smile(c, cx, cy + 12, 17, 14);
            c.circle(cx - 26, cy + 8, 6);
            c.fill(rgb(255, 120, 120, 110));
            c.circle(cx + 26, cy + 8, 6);
            c.fill(rgb(255, 120, 120, 110));
            break;
        case 1:  // laughing with tears of joy
            smile(c, cx - ex, ey + 2, 7, -8);
            smile(c, cx + ex, ey + 2, 7, -8);
            openMouth(c, cx, cy + 8, 20, 14 + 3 * std::fabs(wave));
            tear(c, cx - 31, ey + 6 + 12 * t, 5);
            tear(c, cx + 31, ey + 6 + 12 * t, 5);
            break;
        case 2:  // crying: streams run down
            // Y grows downward: the inner ends at ey - 16 are higher than the outer ones at ey -
            // 12, which looks worried. The angry brows slope the other way.
            brow(c, cx - 22, ey - 12, cx - 8, ey - 16);
            brow(c, cx + 8, ey - 16, cx + 22, ey - 12);
            eye(c, cx - ex, ey, 0.4);
            eye(c, cx + ex, ey, 0.4);
            smile(c, cx, cy + 22, 12, -10);
            for (int i = 0; i < 2; ++i) {
                // Two drops per eye run half a cycle apart and wrap round; at t = 0.75 they are at
                // 0.75 and 0.25 of the fall, so the stream never breaks.
                const double p = std::fmod(t + i * 0.5, 1.0);
                tear(c, cx - ex, ey + 8 + p * 30, 4 + 2 * p);
                tear(c, cx + ex, ey + 8 + p * 30, 4 + 2 * p);
            }
            break;
        case 3:  // angry: brows down, steam puffs
            brow(c, cx - 24, ey - 14, cx - 6, ey - 6);
            brow(c, cx + 6, ey - 6, cx + 24, ey - 14);
            eye(c, cx - ex, ey + 2, 0.8);
            eye(c, cx + ex, ey + 2, 0.8);
            smile(c, cx, cy + 22, 14, -9);
            // The step of 2 visits -1 and 1 only, one puff on each side; the puffs grow, rise and
            // fade with t.
            for (int side = -1; side <= 1; side += 2) {
                const double r = 4 + 6 * t;
                c.circle(cx + side * (36 + 6 * t), cy - 36 - 8 * t, r);
                c.fill(rgb(255, 255, 255, static_cast<int>(220 * (1 - t * 0.7))));
            }
            break;
        case 4: {  // cool: sunglasses slide down into place
            // The glasses arrive at t = 0.625 and rest there for the remaining frames.
            const double drop = std::fmin(1.0, t * 1.6);
            const double gy = ey - 30 + 30 * drop;
            smile(c, cx + 3, cy + 16, 13, 7);
            c.roundRect(cx - 28, gy - 8, 24, 16, 6);
            c.roundRect(cx + 4, gy - 8, 24, 16, 6);
            c.fill(rgb(20, 20, 30));
            Widgets::polyline(c, {cx - 36, gy - 4, cx + 36, gy - 4}, rgb(20, 20, 30), 3);
            Widgets::polyline(c, {cx - 22, gy - 4, cx - 14, gy - 4}, rgb(255, 255, 255, 160), 2);
            break;
        }
        case 5: {  // in love: beating heart eyes
            const double beat = 1 + 0.25 * std::fabs(wave);
            heart(c, cx - ex, ey, 17 * beat, kRed);
            heart(c, cx + ex, ey, 17 * beat, kRed);
            smile(c, cx, cy + 14, 15, 12);
            heart(c, cx + 30, cy - 36 - 10 * t, 10, rgb(255, 90, 120, static_cast<int>(255 * (1 - t))));
            break;
        }
        case 6: {  // surprised: eyes and mouth open wide
            // Runs from 0.6 to 1.2 in the first half and then holds, so the whites grow from
            // radius 4.8 to 9.6.
            const double open = 0.6 + 0.6 * std::fmin(1.0, t * 2);
            c.circle(cx - ex, ey, 8 * open);
            c.fill(rgb(255, 255, 255));
            c.circle(cx + ex, ey, 8 * open);
            c.fill(rgb(255, 255, 255));
            eye(c, cx - ex, ey, 0.7);
            eye(c, cx + ex, ey, 0.7);
            c.circle(cx, cy + 18, 6 + 4 * open);
            c.fill(rgb(120, 20, 30));
            c.text("!", cx + 38, cy - 34, 24 + 8 * open, kRed);
            break;
        }
        case 7: {  // dizzy: spiral eyes and circling stars
            for (int side = -1; side <= 1; side += 2) {
                // Starts a fresh path without a current point, so the first cairo_line_to acts as
                // a move and no line joins the spiral to something drawn earlier.
                cairo_new_sub_path(cr);
                for (int k = 0; k <= 40; ++k) {
                    // Multiplying by side turns the two spirals in opposite directions, one whole
                    // turn per run.
                    const double a = k * 0.45 + t * 2 * M_PI * side, r = k * 0.22;
                    cairo_line_to(cr, cx + side * ex + r * std::cos(a), ey + r * std::sin(a));
                }
                c.stroke(kInk, 2.5);
            }
            smile(c, cx, cy + 20, 12, 4 * wave);
            for (int k = 0; k < 3; ++k) {
                const double a = t * 2 * M_PI + k * 2 * M_PI / 3;
                const double sx = cx + 34 * std::cos(a), sy = cy - 38 + 8 * std::sin(a);
                cairo_move_to(cr, sx, sy - 6);
                for (int p = 1; p <= 10; ++p) {
                    // Five-pointed star: odd steps land on the inner radius 2.5, even ones on the
                    // outer 6, each 36 degrees further, until step 10 is back at the top.
                    const double r = p % 2 ? 2.5 : 6, b = -M_PI / 2 + p * M_PI / 5;
                    cairo_line_to(cr, sx + r * std::cos(b), sy + r * std::sin(b));
                }
                cairo_close_path(cr);
                c.fill(rgb(255, 250, 120));
            }
            break;
        }
        case 8:  // sleepy: closed eyes, rising Zs
            smile(c, cx - ex, ey + 2, 7, 5);
            smile(c, cx + ex, ey + 2, 7, 5);
            c.circle(cx, cy + 18, 5);
            c.fill(rgb(120, 20, 30));
            for (int k = 0; k < 3; ++k) {
                // The three letters are a third of a cycle apart. Each grows from 10 towards 22
                // while fading out, so its jump back to the start is hidden.
                const double p = std::fmod(t + k / 3.0, 1.0);
                c.text("z", cx + 24 + p * 14, cy - 24 - p * 26, 10 + p * 12,
                       rgb(255, 255, 255, static_cast<int>(255 * (1 - p))), 0, true, 1.5,
                       rgb(40, 60, 120, static_cast<int>(200 * (1 - p))));
            }
            break;
        case 9:  // kiss: puckered lips blow a heart
            smile(c, cx - ex, ey + 2, 7, -6);
            eye(c, cx + ex, ey, 1);
            c.circle(cx + 2, cy + 18, 6);
            c.fill(kRed);
            heart(c, cx + 14 + 22 * t, cy + 10 - 40 * t, 12 + 8 * t, kRed);
            break;
        case 10:  // nervous: a sweat drop slides down
            eye(c, cx - ex, ey, 1);
            eye(c, cx + ex, ey, 1);
            Widgets::polyline(
                c, {cx - 16, cy + 18, cx - 8, cy + 14, cx, cy + 18, cx + 8, cy + 14, cx + 16, cy + 18}, kInk,
                3.5);
            tear(c, cx + 30, cy - 26 + 20 * t, 7);
            break;
        // Reached for emotion 11, the last one build asks for.
        default: {  // cheeky: a wink and the tongue out
            const double close = std::fabs(wave);
            eye(c, cx - ex, ey, 1);
            // Past 0.3 a curved lid replaces the flattening oval; below that the eye narrows with
            // the wink.
            if (close > 0.3)
                smile(c, cx + ex, ey + 2, 7, -6 * close);
            else
                eye(c, cx + ex, ey, 1 - close * 2);
            smile(c, cx, cy + 12, 16, 10);
            c.roundRect(cx - 2, cy + 16, 14, 14 + 4 * close, 7);
            c.fill(rgb(250, 100, 120));
            break;
        }
    }
}

}  // namespace

void EmotionArt::build(Atlas& sheet) {
    char name[64];
    for (int e = 0; e < 12; ++e) {
        std::snprintf(name, sizeof name, "game_emotion_%02d.png", e + 1);
        // At t = 0.25 the sine is at its peak, so the still shows the top of the hop and the
        // hearts at full size.
        sheet.add(name, Widgets::inBox(88, [&](Canvas& c) { face(c, e, 0.25); }));
        for (int f = 1; f <= kFrames[e]; ++f) {
            std::snprintf(name, sizeof name, "face%d/game_emotion_%02d_%02d.png", e + 1, e + 1, f);
            // Dividing by the frame count leaves t = 1 out: ten frames give 0, 0.1 up to 0.9.
            // Since t = 1 would look like t = 0 in the periodic motions, the loop has no doubled
            // frame.
            sheet.add(name, Widgets::inBox(96, [&](Canvas& c) { face(c, e, double(f - 1) / kFrames[e]); }));
        }
    }
}
