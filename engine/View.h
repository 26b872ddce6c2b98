#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

/// How a design resolution maps onto the screen.
enum class ResolutionPolicy {
    /// The screen width is always the design width; the visible height follows the screen's
    /// aspect ratio (screen height × design width / screen width).
    FIXED_WIDTH,
    /// The screen height is always the design height; the visible width follows the aspect.
    FIXED_HEIGHT,
    /// The design rectangle is stretched onto the screen.
    EXACT_FIT,
};

/// Bit depths the application asks the drawing surface for.
struct RenderAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

/// The screen seen through the design resolution: frame size in pixels, design size, visible
/// size and origin in design units, scale factors.
class View {
public:
    /// Size of the screen (or off-screen surface) in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    /// The design resolution and how it fits the screen.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size after the policy (e.g. 750 × visible height for a fixed width).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// The part of the design space that is on screen.
    const Size& getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    /// Pixels per design unit across and up.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Records the content scale factor the application asks for; drawing does not depend on it
    /// (pictures are one pixel per design unit and the whole frame is scaled to the screen).
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    /// The factor asked for, or the screen's pixels per design unit when none was.
    float getContentScaleFactor() const { return contentScaleFactor_ > 0 ? contentScaleFactor_ : scaleX_; }
    /// A point in screen pixels (origin top-left, y down) in design units (origin bottom-left).
    Vec2 pixelsToDesign(const Vec2& pixels) const;
    void setRenderAttributes(const RenderAttributes& attributes) { attributes_ = attributes; }
    const RenderAttributes& getRenderAttributes() const { return attributes_; }

private:
    void update();

    Size frameSize_{960, 640};
    Size requestedDesign_{960, 640};
    Size designSize_{960, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    float scaleX_ = 1, scaleY_ = 1;
    float contentScaleFactor_ = 0;  // 0: not asked for
    RenderAttributes attributes_;
};

}  // namespace engine
