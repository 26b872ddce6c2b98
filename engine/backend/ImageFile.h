#pragma once

#include <string>

#include "engine/Image.h"

struct SDL_Surface;

namespace engine {

/// Loads SDL2_image's PNG and JPEG decoders, so that decoding on several threads at once does not
/// load them twice; a backend calls it before its first picture.
void loadImageDecoders();
/// Decodes the PNG or JPEG file at `path` (a full path) into RGBA pixels with SDL2_image; logs
/// and answers false when it cannot. Thread-safe.
bool decodeImageFile(const std::string& path, Image& out);
/// Copies `surface` (any pixel format) into top-to-bottom RGBA bytes; false for a null surface.
bool surfaceToImage(SDL_Surface* surface, Image& out);

}  // namespace engine
