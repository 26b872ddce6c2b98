/*
 * Turns an SDL surface into tightly packed RGBA bytes by way of a converted copy, which is freed
 * again before returning.
 */
#include "engine/backend/SurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool surfaceToImage(SDL_Surface* surface, Image& out) {
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows go one by one: `pitch` may exceed width * 4, and the image has no padding.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(out.rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
