#pragma once

#include "engine/Color4B.h"
#include "engine/Vec2.h"

namespace engine {

/// One corner of a drawn triangle: position in design units (world space), texture coordinates
/// (0..1, v downwards from the top row of the picture) and a colour that multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

}  // namespace engine
