#pragma once

#include "engine/Color4B.h"
#include "engine/Vec2.h"

namespace engine {

/// One corner of a triangle as the renderers draw it: position in pixels (x to the right, y down
/// from the top edge of the frame), a colour that multiplies the texel and texture coordinates
/// (0..1, v down from the top row of the picture).
struct PixelVertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

}  // namespace engine
