#pragma once

#include "engine/Image.h"

struct SDL_Surface;

namespace engine {

/// Copies `surface` (any pixel format) into top-to-bottom RGBA bytes; false for a null surface.
bool surfaceToImage(SDL_Surface* surface, Image& out);

}  // namespace engine
