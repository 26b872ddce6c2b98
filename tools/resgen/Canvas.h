#pragma once

#include <cairo.h>

#include <string>

/// A colour with straight (not premultiplied) components in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Builds a colour from 8-bit components.
Rgba rgb(int r, int g, int b, int a = 255);

/// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgba mix(Rgba a, Rgba b, double t);

/// One ARGB picture with the drawing helpers every piece of content shares. Coordinates are
/// cairo's: origin at the top-left corner, y pointing down.
class Canvas {
public:
    /// Creates a transparent picture of w x h pixels.
    Canvas(int w, int h);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Width in pixels.
    int width() const { return m_width; }
    /// Height in pixels.
    int height() const { return m_height; }
    /// The cairo context, for paths the helpers do not cover.
    cairo_t* cr() const { return m_cr; }
    /// The pixels, flushed.
    cairo_surface_t* surface() const;

    /// Adds a rounded rectangle to the current path.
    void roundRect(double x, double y, double w, double h, double r);
    /// Adds a circle to the current path.
    void circle(double cx, double cy, double r);

    /// Fills the current path with a colour and clears it.
    void fill(Rgba c);
    /// Fills the current path with a vertical gradient from top (at y0) to bottom (at y1) and clears it.
    void fillVertical(Rgba top, Rgba bottom, double y0, double y1);
    /// Fills the current path with a radial gradient around (cx, cy) and clears it.
    void fillRadial(Rgba inner, Rgba outer, double cx, double cy, double r);
    /// Strokes the current path and clears it.
    void stroke(Rgba c, double width);
    /// Fills the current path, then strokes the same path.
    void fillStroke(Rgba fillColour, Rgba line, double width);

    /// Draws one line of text centred on (cx, cy); shrinks the font until the text fits maxWidth
    /// (0: no limit). Bold unless told otherwise. An outline of outlineWidth (0: none) goes under it.
    void text(const std::string& s, double cx, double cy, double size, Rgba c, double maxWidth = 0,
              bool bold = true, double outlineWidth = 0, Rgba outline = {});

    /// How many texts drawn so far had characters that no installed font holds (drawn as boxes).
    static int textsWithMissingGlyphs();

    /// Draws the picture `other` with its top-left corner at (x, y), scaled by `scale`, with an opacity.
    void paint(const Canvas& other, double x, double y, double scale = 1.0, double alpha = 1.0);

    /// Writes the picture as a PNG file; false on failure.
    bool writePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};
