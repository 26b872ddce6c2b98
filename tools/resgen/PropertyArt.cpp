/*
 * Draws ten objects as vector shapes and adds each to a sheet in three forms: a large still, a
 * small still and a numbered run of impact frames. The helpers at the top draw one object around a
 * point at a given scale, so the same shape serves both the stills and the moving frames. A
 * dispatcher picks the object by id and turns a time value into positions, sizes and opacities,
 * with a negative time standing for the still. The build loop calls it once per picture and makes
 * up the names. No state is kept here between pictures, so each can be changed alone.
 */
#include "PropertyArt.h"

#include "Widgets.h"

#include <cmath>
#include <cstdio>

namespace {

int alpha(double a) {
    return static_cast<int>(255 * std::fmax(0.0, std::fmin(1.0, a)));
}

void star(Canvas& c, double x, double y, double r, Rgba colour) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x, y - r);
    // Starting at the top tip, ten steps of 36 degrees alternate between the inner radius (odd p,
    // 0.42 r) and the outer one. Step 10 lands on the starting tip again, which closes the five
    // points.
    for (int p = 1; p <= 10; ++p) {
        const double q = p % 2 ? r * 0.42 : r, a = -M_PI / 2 + p * M_PI / 5;
        cairo_line_to(cr, x + q * std::cos(a), y + q * std::sin(a));
    }
    cairo_close_path(cr);
    c.fill(colour);
}

// Drops flung out from (x, y): a splat that grows with t.
void splash(Canvas& c, double x, double y, double t, Rgba colour, unsigned seed) {
    // Nine drops sit 40 degrees apart before jitter. The seed offsets 0, 20 and 40 give angle,
    // distance and size separate noise values, which works while there are at most 20 drops. Only
    // the distance depends on t, so a drop keeps its direction and size from frame to frame.
    for (int k = 0; k < 9; ++k) {
        const double a = k * 2 * M_PI / 9 + Widgets::noise(seed + k) * 0.5;
        const double d = 8 + t * (18 + 14 * Widgets::noise(seed + 20 + k));
        c.circle(x + d * std::cos(a), y + d * std::sin(a) * 0.8, 3 + 3 * Widgets::noise(seed + 40 + k));
        c.fill(colour);
    }
}

void rose(Canvas& c, double x, double y, double s, double bloom) {
    // The stem goes first so that the petals painted later cover its upper end.
    Widgets::polyline(c, {x, y + s * 0.1, x - s * 0.05, y + s * 0.9}, rgb(40, 140, 60), s * 0.08);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x - s * 0.03, y + s * 0.5);
    cairo_curve_to(cr, x - s * 0.3, y + s * 0.3, x - s * 0.45, y + s * 0.5, x - s * 0.35, y + s * 0.6);
    cairo_close_path(cr);
    c.fill(rgb(50, 160, 70));
    for (int k = 0; k < 5; ++k) {
        // Five petals, 72 degrees apart from the top. `bloom` drives both their distance from the
        // centre and their radius: at 0.3 the radius is 0.184 s, at 1 it is 0.24 s, so a closed
        // flower is also a smaller one.
        const double a = k * 2 * M_PI / 5 - M_PI / 2;
        c.circle(x + std::cos(a) * s * 0.2 * bloom, y + std::sin(a) * s * 0.16 * bloom,
                 s * (0.16 + 0.08 * bloom));
        c.fill(rgb(220, 30, 60));
    }
    c.circle(x, y, s * 0.16);
    c.fill(rgb(170, 10, 40));
    // A new sub-path keeps cairo from joining the arc to a current point with a straight line. The
    // arc stops at 4.5 radians, short of a full turn, and reads as a curled petal.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, s * 0.09, 0, 4.5);
    c.stroke(rgb(255, 120, 140), s * 0.03);
}

void egg(Canvas& c, double x, double y, double s) {
    // The squeeze to 0.78 applies to the outline only. Cairo's restore brings back the transform
    // but leaves the path alone, so the gradient below is still given in the caller's coordinates.
    cairo_save(c.cr());
    cairo_translate(c.cr(), x, y);
    cairo_scale(c.cr(), 0.78, 1);
    c.circle(0, 0, s * 0.5);
    cairo_restore(c.cr());
    c.fillRadial(rgb(255, 255, 250), rgb(226, 214, 190), x - s * 0.15, y - s * 0.2, s * 0.7);
}

void tomato(Canvas& c, double x, double y, double s) {
    c.circle(x, y, s * 0.45);
    c.fillRadial(rgb(255, 110, 90), rgb(200, 20, 20), x - s * 0.15, y - s * 0.15, s * 0.6);
    star(c, x, y - s * 0.4, s * 0.18, rgb(40, 150, 50));
}

void mug(Canvas& c, double x, double y, double s, double tilt) {
    cairo_t* cr = c.cr();
    // Everything up to the restore is drawn around the mug's own centre, so body, handle, foam and
    // gradient all turn together. With y pointing down, a positive tilt in radians turns
    // clockwise.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    c.roundRect(-s * 0.25, -s * 0.3, s * 0.5, s * 0.65, s * 0.06);
    c.fillVertical(rgb(255, 210, 60), rgb(230, 150, 10), -s * 0.3, s * 0.35);
    c.roundRect(s * 0.22, -s * 0.15, s * 0.18, s * 0.32, s * 0.08);
    c.stroke(rgb(240, 240, 240), s * 0.07);
    for (int k = 0; k < 3; ++k) c.circle(-s * 0.17 + k * s * 0.17, -s * 0.32, s * 0.12);
    c.fill(rgb(255, 255, 255));
    cairo_restore(cr);
}

void lips(Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    // Two curves form the upper lip and meet at the dip 0.12 s above the centre; the third runs
    // back from right to left as the lower lip.
    cairo_move_to(cr, x - s * 0.45, y);
    cairo_curve_to(cr, x - s * 0.25, y - s * 0.3, x - s * 0.1, y - s * 0.2, x, y - s * 0.12);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.2, x + s * 0.25, y - s * 0.3, x + s * 0.45, y);
    cairo_curve_to(cr, x + s * 0.25, y + s * 0.35, x - s * 0.25, y + s * 0.35, x - s * 0.45, y);
    cairo_close_path(cr);
    c.fill(rgb(225, 20, 60));
    Widgets::polyline(c, {x - s * 0.4, y + s * 0.01, x, y + s * 0.06, x + s * 0.4, y + s * 0.01},
                      rgb(140, 0, 30), s * 0.04);
}

void bomb(Canvas& c, double x, double y, double s, double spark) {
    c.circle(x, y + s * 0.08, s * 0.38);
    c.fillRadial(rgb(110, 110, 130), rgb(20, 20, 30), x - s * 0.12, y - s * 0.05, s * 0.5);
    c.roundRect(x - s * 0.1, y - s * 0.38, s * 0.2, s * 0.12, s * 0.03);
    c.fill(rgb(70, 70, 80));
    Widgets::polyline(c, {x, y - s * 0.36, x + s * 0.12, y - s * 0.5, x + s * 0.22, y - s * 0.46},
                      rgb(180, 140, 80), s * 0.04);
    // The spark sits at the end of the fuse and grows with `spark`, from 0.09 s at 0 to 0.14 s at
    // 1.
    star(c, x + s * 0.25, y - s * 0.47, s * (0.09 + 0.05 * spark), rgb(255, 200, 40));
}

void rocket(Canvas& c, double x, double y, double s) {
    c.roundRect(x - s * 0.1, y - s * 0.3, s * 0.2, s * 0.5, s * 0.04);
    c.fillVertical(rgb(240, 60, 60), rgb(170, 20, 30), y - s * 0.3, y + s * 0.2);
    // The nose tip is 0.5 s above the centre and the stick ends 0.48 s below it, so the whole
    // rocket is about s tall.
    Widgets::polygon(c, {x - s * 0.13, y - s * 0.3, x, y - s * 0.5, x + s * 0.13, y - s * 0.3});
    c.fill(rgb(255, 210, 60));
    Widgets::polyline(c, {x, y + s * 0.2, x, y + s * 0.48}, rgb(150, 110, 60), s * 0.04);
}

void trophy(Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x - s * 0.3, y - s * 0.35);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.05, x + s * 0.15, y + s * 0.12, x, y + s * 0.12);
    cairo_curve_to(cr, x - s * 0.15, y + s * 0.12, x - s * 0.3, y + s * 0.05, x - s * 0.3, y - s * 0.35);
    cairo_close_path(cr);
    c.fillVertical(rgb(255, 232, 110), rgb(220, 150, 20), y - s * 0.35, y + s * 0.12);
    // Side -1 sweeps from 90 to 270 degrees and gives the left half circle; side 1 sweeps from -90
    // to 90 and gives the right one. Both open towards the cup.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + side * s * 0.3, y - s * 0.2, s * 0.11, side < 0 ? M_PI / 2 : -M_PI / 2,
                  side < 0 ? 3 * M_PI / 2 : M_PI / 2);
        c.stroke(rgb(230, 170, 30), s * 0.05);
    }
    c.roundRect(x - s * 0.05, y + s * 0.1, s * 0.1, s * 0.16, 1);
    c.fill(rgb(220, 150, 20));
    c.roundRect(x - s * 0.2, y + s * 0.26, s * 0.4, s * 0.1, s * 0.03);
    c.fill(rgb(120, 70, 30));
    star(c, x, y - s * 0.14, s * 0.1, rgb(255, 255, 230));
}

void diamond(Canvas& c, double x, double y, double s, double shine) {
    Widgets::polygon(c, {x - s * 0.4, y - s * 0.12, x - s * 0.22, y - s * 0.32, x + s * 0.22, y - s * 0.32,
                         x + s * 0.4, y - s * 0.12, x, y + s * 0.4});
    c.fillVertical(rgb(200, 250, 255), rgb(60, 170, 240), y - s * 0.32, y + s * 0.4);
    Widgets::polyline(c, {x - s * 0.4, y - s * 0.12, x + s * 0.4, y - s * 0.12}, rgb(255, 255, 255, 200),
                      s * 0.025);
    Widgets::polyline(c, {x - s * 0.12, y - s * 0.12, x, y + s * 0.4, x + s * 0.12, y - s * 0.12},
                      rgb(255, 255, 255, 150), s * 0.02);
    Widgets::polyline(c,
                      {x - s * 0.22, y - s * 0.32, x - s * 0.12, y - s * 0.12, x, y - s * 0.32, x + s * 0.12,
                       y - s * 0.12, x + s * 0.22, y - s * 0.32},
                      rgb(255, 255, 255, 150), s * 0.02);
    // `shine` counts turns: the glint is at the right for 0, at the left for 0.5 and back at the
    // right for 1.
    star(c, x + s * 0.25 * std::cos(shine * 2 * M_PI), y - s * 0.2, s * 0.1, rgb(255, 255, 255, 230));
}

void crown(Canvas& c, double x, double y, double s) {
    Widgets::polygon(c, {x - s * 0.4, y + s * 0.2, x - s * 0.45, y - s * 0.2, x - s * 0.2, y, x, y - s * 0.32,
                         x + s * 0.2, y, x + s * 0.45, y - s * 0.2, x + s * 0.4, y + s * 0.2});
    c.fillVertical(rgb(255, 236, 120), rgb(226, 150, 20), y - s * 0.32, y + s * 0.2);
    c.roundRect(x - s * 0.4, y + s * 0.14, s * 0.8, s * 0.1, s * 0.03);
    c.fill(rgb(200, 120, 10));
    const double jewels[] = {-0.2, 0, 0.2};
    for (double j : jewels) {
        c.circle(x + j * s, y + s * 0.08, s * 0.045);
        // The exact comparison is sound because the middle entry is the literal 0, not a computed
        // value.
        c.fill(j == 0 ? rgb(220, 30, 60) : rgb(40, 140, 240));
    }
}

// An item drawn at rest (t < 0) or at step t (0..1) of its impact animation, in a 100 x 100 box.
void item(Canvas& c, int id, double t) {
    // Rest is tested apart from p because p is 0 both at rest and in the first frame, and the two
    // differ: the rose has bloom 0.6 at rest but opens the animation at 0.3.
    const bool rest = t < 0;
    const double p = rest ? 0 : t;
    switch (id) {
        case 0:  // rose: blooms and sheds petals
            rose(c, 50, 40, 56 + (rest ? 0 : 8 * p), rest ? 0.6 : 0.3 + 0.7 * p);
            if (!rest) {
                for (int k = 0; k < 3; ++k) {
                    // Three petals fall 60 units over the animation and are fully transparent at p
                    // = 1.
                    c.circle(30 + k * 20, 20 + p * 60 + k * 6, 3.5);
                    c.fill(rgb(230, 40, 70, alpha(1 - p)));
                }
            }
            break;
        case 1:  // egg: lands, cracks and splats
            // With 8 frames p moves in steps of 1/7: frame 1 is whole, frames 2 and 3 show the
            // crack, and frame 4 (p = 0.43) is the first splat.
            if (rest || p < 0.3) {
                egg(c, 50, 50, 54);
                if (!rest && p > 0.1)
                    Widgets::polyline(c, {36, 50, 44, 44, 50, 52, 57, 45, 64, 51}, rgb(120, 90, 60), 2);
            } else {
                // Rescales the rest of the animation to 0..1, so the splat has its own clock. The
                // other items that change shape midway do the same.
                const double q = (p - 0.3) / 0.7;
                c.circle(50, 58, 16 + 20 * q);
                // The value stays above 1 until q = 0.5 and is clamped, so the white is solid for
                // the first half of the splat and thins to 0.8 at the end.
                c.fill(rgb(255, 255, 245, alpha(1.2 - q * 0.4)));
                c.circle(50, 58, 10 + 3 * q);
                c.fill(rgb(255, 190, 30));
                splash(c, 50, 58, q, rgb(255, 250, 235, alpha(1 - q * 0.5)), 11);
            }
            break;
        case 2:  // tomato: squashes into a red splat
            if (rest || p < 0.25) {
                tomato(c, 50, 52, 58);
            } else {
                const double q = (p - 0.25) / 0.75;
                cairo_save(c.cr());
                cairo_translate(c.cr(), 50, 60);
                // The pool widens as it flattens: from a circle of radius 22 to an ellipse 44 wide
                // and 11 high, measured from its centre.
                cairo_scale(c.cr(), 1 + q, 1 - 0.5 * q);
                c.circle(0, 0, 22);
                cairo_restore(c.cr());
                c.fill(rgb(210, 30, 30, alpha(1 - q * 0.3)));
                splash(c, 50, 60, q, rgb(230, 40, 30, alpha(1 - q * 0.4)), 31);
            }
            break;
        case 3: {  // beer: two mugs swing together and clink
            // One full swing: 0.3 at the start, 0 at p = 0.25, -0.3 at the half, 0 again at 0.75.
            // The mugs tilt in opposite directions, and each moves 8 units inwards as the swing
            // nears 0.
            const double swing = rest ? 0.3 : 0.3 * std::cos(p * 2 * M_PI);
            mug(c, 34 + (rest ? 0 : 8 * (1 - std::fabs(swing) / 0.3)), 58, 56, -swing);
            mug(c, 66 - (rest ? 0 : 8 * (1 - std::fabs(swing) / 0.3)), 58, 56, swing);
            // Foam flies only near the two upright moments. With 12 frames that is frames 3 and 4,
            // and then 9 and 10.
            if (!rest && std::fabs(swing) < 0.15) splash(c, 50, 30, 0.5, rgb(255, 255, 255, 220), 51);
            break;
        }
        case 4:  // kiss: lips with hearts floating up
            lips(c, 50, 56 + (rest ? 0 : 3 * std::sin(p * 4 * M_PI)), 64);
            if (!rest) {
                for (int k = 0; k < 3; ++k) {
                    // The hearts run a third of a cycle apart and wrap round to the bottom. At p =
                    // 1 each is back at its phase for p = 0, so the last frame matches the first
                    // and the animation can loop.
                    const double q = std::fmod(p + k / 3.0, 1.0);
                    Widgets::suit(c, 2, 28 + k * 22, 44 - q * 36, 12 + 6 * q,
                                  rgb(255, 80, 120, alpha(1 - q)));
                }
            }
            break;
        case 5:  // bomb: the fuse burns down, then it blows
            // With 5 frames, p is 0 and 0.25 here; frame 3 (p = 0.5) already takes the other
            // branch with q = 0.
            if (rest || p < 0.5) {
                bomb(c, 50, 54, 70, rest ? 0.5 : p * 2);
            } else {
                const double q = (p - 0.5) / 0.5;
                // The orange star is painted before the smaller yellow one, or it would hide it.
                // Both stay solid until q = 0.3 and end at 0.3 opacity.
                star(c, 50, 52, 24 + 26 * q, rgb(255, 140, 20, alpha(1.3 - q)));
                star(c, 50, 52, 14 + 16 * q, rgb(255, 240, 120, alpha(1.3 - q)));
                for (int k = 0; k < 4; ++k) {
                    c.circle(30 + k * 14, 80 - q * 30 - k * 4, 6 + 6 * q);
                    c.fill(rgb(90, 90, 100, alpha(0.8 - q * 0.5)));
                }
            }
            break;
        case 6:  // fireworks: a rocket climbs, then three bursts open and fade
            if (rest) {
                rocket(c, 50, 54, 80);
            } else if (p < 0.25) {
                rocket(c, 50, 80 - p * 160, 50);
            } else {
                const Rgba colours[] = {rgb(255, 80, 90), rgb(90, 200, 255), rgb(255, 230, 80)};
                for (int b = 0; b < 3; ++b) {
                    // The bursts start at p = 0.25, 0.37 and 0.49 and each lasts 0.5. The last one
                    // ends at 0.99, so the frame at p = 1 is empty.
                    const double q = (p - 0.25 - b * 0.12) / 0.5;
                    if (q <= 0 || q > 1) continue;
                    const double bx = 30 + b * 20, by = 30 + (b % 2) * 20;
                    for (int k = 0; k < 12; ++k) {
                        const double a = k * M_PI / 6;
                        c.circle(bx + std::cos(a) * 26 * q, by + std::sin(a) * 26 * q, 2.6);
                        // The colour is built field by field, with the opacity as a fraction from
                        // 0 to 1 and not through alpha().
                        c.fill({colours[b].r, colours[b].g, colours[b].b, 1 - q * q});
                    }
                }
            }
            break;
        case 7:  // trophy: hops with a sparkle
            // The absolute sine gives two hops, each starting and ending on the ground; the star
            // pulses three times meanwhile.
            trophy(c, 50, 54 - (rest ? 0 : 10 * std::fabs(std::sin(p * 2 * M_PI))), 80);
            if (!rest) star(c, 76, 24, 6 + 6 * std::fabs(std::sin(p * 3 * M_PI)), rgb(255, 255, 200));
            break;
        case 8:  // diamond: turns and sparkles
            diamond(c, 50, 52, 78, rest ? 0.1 : p);
            if (!rest) {
                for (int k = 0; k < 4; ++k) {
                    // Four sparkles, a quarter cycle apart, run two cycles each. Size and opacity
                    // follow a sine that is lowest at both ends of a cycle, so the wrap shows no
                    // jump.
                    const double q = std::fmod(p * 2 + k / 4.0, 1.0);
                    star(c, 20 + k * 20, 20 + 60 * Widgets::noise(k + 70), 3 + 5 * std::sin(q * M_PI),
                         rgb(255, 255, 255, alpha(std::sin(q * M_PI))));
                }
            }
            break;
        default:  // crown: drops down, then shines
            if (rest) {
                crown(c, 50, 56, 84);
            } else {
                // The crown falls from y = 16 to y = 56 and lands at p = 0.4. The rays wait for
                // that moment and are drawn before the crown, so they stay behind it.
                const double drop = std::fmin(1.0, p * 2.5);
                if (drop >= 1) {
                    for (int k = 0; k < 8; ++k) {
                        const double a = k * M_PI / 4 + p * 2;
                        Widgets::polyline(c,
                                          {50 + 30 * std::cos(a), 56 + 30 * std::sin(a),
                                           50 + 44 * std::cos(a), 56 + 44 * std::sin(a)},
                                          rgb(255, 230, 120, 180), 3);
                    }
                }
                crown(c, 50, 56 - 40 * (1 - drop), 76);
            }
            break;
    }
}

}  // namespace

void PropertyArt::build(Atlas& sheet) {
    // The longest name, "item10/game_property_10_fly.png", has 31 characters, well within the
    // buffer. The names count from 1 while ids and kFrames count from 0.
    char name[64];
    for (int q = 0; q < 10; ++q) {
        std::snprintf(name, sizeof name, "item%d/game_property_%02d.png", q + 1, q + 1);
        sheet.add(name, Widgets::inBox(120, [&](Canvas& c) { item(c, q, -1); }));
        std::snprintf(name, sizeof name, "item%d/game_property_%02d_fly.png", q + 1, q + 1);
        sheet.add(name, Widgets::inBox(72, [&](Canvas& c) { item(c, q, -1); }));
        // Frame f is drawn at (f - 1) / (count - 1), so the first is at 0 and the last exactly at
        // 1. A count of 1 would divide by zero; the smallest entry in kFrames is 5.
        for (int f = 1; f <= kFrames[q]; ++f) {
            std::snprintf(name, sizeof name, "item%d/game_property_%02d_%02d.png", q + 1, q + 1, f);
            sheet.add(name,
                      Widgets::inBox(120, [&](Canvas& c) { item(c, q, double(f - 1) / (kFrames[q] - 1)); }));
        }
    }
}
