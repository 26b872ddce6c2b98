/*
 * Composes and inverts 2D affine maps and finds the bounds of mapped rectangles.
 */
#include "engine/AffineTransform.h"

#include <algorithm>

namespace engine {

// Order matters: translation(10, 0) * scaling(2, 2) sends x = 3 to 16, while the reverse product
// sends it to 26.
AffineTransform AffineTransform::operator*(const AffineTransform& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return IDENTITY;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The move is undone through the inverted linear part: scale 2 with tx 10 gives scale 0.5 with
    // tx -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
