#pragma once

#include "Canvas.h"

#include <functional>
#include <initializer_list>

/// The state a button picture is drawn for.
enum class Look { Normal, Pressed, Disabled };

/// Drawing pieces shared by several sheets: buttons, chips, card suits and panels.
class Widgets {
public:
    /// Paints an icon or caption on a button; `dy` is the press offset, `ink` the foreground colour.
    using Face = std::function<void(Canvas&, double dy, Rgba ink)>;

    /// A glossy rounded button of w x h in `base` colour, drawn for `look`, with `face` on top.
    static Canvas button(int w, int h, Rgba base, Look look, const Face& face, double radius = -1);
    /// A round dark button of diameter d with `face` on top (the small table buttons).
    static Canvas roundButton(int d, Look look, const Face& face);
    /// A poker chip of radius r centred on (cx, cy).
    static void chip(Canvas& c, double cx, double cy, double r, Rgba colour);
    /// The suit symbol (0 diamond, 1 club, 2 heart, 3 spade) of height `size`, centred on (cx, cy).
    static void suit(Canvas& c, int suit, double cx, double cy, double size, Rgba colour);
    /// The four-colour scheme: diamond blue, club green, heart red, spade black.
    static Rgba suitColour(int suit);
    /// A nine-slice panel picture of w x h: rounded corners well inside the outer thirds.
    static Canvas panel(int w, int h, Rgba top, Rgba bottom, Rgba border, double radius);
    /// A picture of size x size whose drawing is laid out in a 100 x 100 box.
    static Canvas inBox(int size, const std::function<void(Canvas&)>& draw);
    /// A copy of `picture` at opacity `alpha` (the look of a disabled button).
    static Canvas faded(const Canvas& picture, double alpha);
    /// The face-down card back of w x h.
    static Canvas cardBack(int w, int h);
    /// Strokes a polyline through the points x0, y0, x1, y1, ... with round caps and joins.
    static void polyline(Canvas& c, std::initializer_list<double> xy, Rgba ink, double width);
    /// Adds the closed polygon through x0, y0, x1, y1, ... to the current path.
    static void polygon(Canvas& c, std::initializer_list<double> xy);
    /// A deterministic pseudo-random number in [0, 1) for seed `n` (grain and sparkles).
    static double noise(unsigned n);
};
