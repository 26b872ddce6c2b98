#pragma once

// Shapes the backend suite draws.

#include <cstdint>
#include <vector>

#include "engine/Vertex.h"

/// The indices of a quad whose corners come bottom-left, bottom-right, top-left, top-right.
inline constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};

/// The corners of an upright rectangle showing the whole picture, in kQuad's order.
inline std::vector<engine::Vertex> rectangle(float x0, float y0, float x1, float y1, engine::Color4B color) {
    return {{{x0, y0}, {0, 1}, color},
            {{x1, y0}, {1, 1}, color},
            {{x0, y1}, {0, 0}, color},
            {{x1, y1}, {1, 0}, color}};
}
