/*
 * Derives the scale factors and the effective design size from the frame size and the requested
 * resolution, again after a change to either.
 */
#include "engine/View.h"

namespace engine {

void View::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    update();
}

void View::update() {
    // Until all four sizes are positive the previous mapping stays, so nothing below divides by
    // zero.
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || requestedDesign_.width <= 0 ||
        requestedDesign_.height <= 0) {
        return;
    }
    scaleX_ = frameSize_.width / requestedDesign_.width;
    scaleY_ = frameSize_.height / requestedDesign_.height;
    designSize_ = requestedDesign_;
    switch (policy_) {
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            // A 1080 by 1920 frame with a requested width of 750 has scale 1.44 and height 1333.3.
            designSize_.height = frameSize_.height * requestedDesign_.width / frameSize_.width;
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            designSize_.width = frameSize_.width * requestedDesign_.height / frameSize_.height;
            break;
        case ResolutionPolicy::EXACT_FIT:
            break;
    }
}

Vec2 View::pixelsToDesign(const Vec2& pixels) const {
    // Pixel y grows downwards, so it is subtracted from the design height.
    return {pixels.x / scaleX_, designSize_.height - pixels.y / scaleY_};
}

}  // namespace engine
