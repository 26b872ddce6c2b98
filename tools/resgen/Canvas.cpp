/*
 * Draws shapes, gradients, text and other pictures into an in-memory cairo image and saves it as
 * PNG. Shape calls only add to the context's current path; a later fill or stroke paints that path
 * and clears it, so several shapes can be painted at once and order matters. Text is laid out by
 * Pango and turned into a path of its own. Each picture owns its surface and context and can be
 * moved but not copied.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Latin first; Thai and Chinese glyphs fall back to the fonts installed beside it.
constexpr const char* kFontFamilies = "Liberation Sans,Garuda,WenQuanYi Zen Hei";

void setSource(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Fixed rendering options keep the glyph pixels the same whatever the desktop settings say.
void setFixedFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    // Pango keeps its own copy of the options, so they can be freed here.
    cairo_font_options_destroy(options);
}

// Shared by all canvases and counted up once per drawn text, not per missing character.
int missingGlyphTexts = 0;

}  // namespace

Rgba rgb(int r, int g, int b, int a) {
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
}

// Alpha is mixed as well, and t is not clamped, so values outside 0..1 extrapolate.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The context is created from the surface, so `m_surface` must stay declared before `m_cr`:
// members are initialised in declaration order.
Canvas::Canvas(int w, int h)
    : m_width(w),
      m_height(h),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      m_cr(cairo_create(m_surface)) {}

// The handles are null after a move, and then there is nothing to release.
Canvas::~Canvas() {
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

// Taking the handles and leaving null means they are released once. The source still reports its
// old size but can no longer be drawn on.
Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width),
      m_height(other.m_height),
      m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr)) {}

// Swapping hands this picture's old surface and context to `other`, whose destructor releases
// them.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
        std::swap(m_surface, other.m_surface);
        std::swap(m_cr, other.m_cr);
    }
    return *this;
}

cairo_surface_t* Canvas::surface() const {
    cairo_surface_flush(m_surface);
    return m_surface;
}

// The radius is limited to half the shorter side: 100 x 20 with radius 15 is drawn with 10. The
// arcs run clockwise from the top right corner, and cairo joins them with the straight edges.
void Canvas::roundRect(double x, double y, double w, double h, double r) {
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Canvas::circle(double cx, double cy, double r) {
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(m_cr);
}

void Canvas::fill(Rgba c) {
    setSource(m_cr, c);
    cairo_fill(m_cr);
}

// Beyond y0 and y1 the end colours simply continue, cairo's default for gradients.
void Canvas::fillVertical(Rgba top, Rgba bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(m_cr, p);
    cairo_fill(m_cr);
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(Rgba inner, Rgba outer, double cx, double cy, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(m_cr, p);
    cairo_fill(m_cr);
    cairo_pattern_destroy(p);
}

void Canvas::stroke(Rgba c, double width) {
    setSource(m_cr, c);
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::fillStroke(Rgba fillColour, Rgba line, double width) {
    setSource(m_cr, fillColour);
    // Preserving the path lets the stroke below reuse it. The line is centred on the edge, so half
    // its width covers the fill.
    cairo_fill_preserve(m_cr);
    stroke(line, width);
}

// Any path still pending would be painted together with the glyphs, so fill or stroke it before
// calling this.
void Canvas::text(const std::string& s, double cx, double cy, double size, Rgba c, double maxWidth, bool bold,
                  double outlineWidth, Rgba outline) {
    PangoLayout* layout = pango_cairo_create_layout(m_cr);
    setFixedFontOptions(pango_layout_get_context(layout));
    // The layout must be told that its context changed, or it may keep using cached metrics.
    pango_layout_context_changed(layout);
    pango_layout_set_text(layout, s.c_str(), -1);
    PangoFontDescription* desc = pango_font_description_from_string(kFontFamilies);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    PangoRectangle ink{}, logical{};
    // Each round takes 6 percent off. Text 100 wide at size 20 with a limit of 80 needs about four
    // rounds, ending near 15.6. Once the size is 6 or less the loop stops, even if the text is
    // still too wide.
    for (;;) {
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        if (maxWidth <= 0 || logical.width <= maxWidth || size <= 6) break;
        size *= 0.94;
    }
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
        std::fprintf(stderr, "resgen: no font holds every character of \"%s\"\n", s.c_str());
        ++missingGlyphTexts;
    }
    // Centre on the logical box horizontally and on the ink vertically: captions look centred
    // whatever the script's ascenders and descenders.
    double x = cx - logical.width / 2.0 - logical.x;
    double y = cy - ink.height / 2.0 - ink.y;
    cairo_move_to(m_cr, x, y);
    pango_cairo_layout_path(m_cr, layout);
    if (outlineWidth > 0) {
        setSource(m_cr, outline);
        // The stroke straddles the glyph edge and the fill below covers its inner half, so the
        // doubled width leaves `outlineWidth` visible outside.
        cairo_set_line_width(m_cr, outlineWidth * 2);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(m_cr);
    }
    fill(c);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

int Canvas::textsWithMissingGlyphs() {
    return missingGlyphTexts;
}

void Canvas::paint(const Canvas& other, double x, double y, double scale, double alpha) {
    // Save and restore confine the shift, scale and source to this call.
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, scale, scale);
    cairo_set_source_surface(m_cr, other.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

bool Canvas::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
