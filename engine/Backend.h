#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/Color4B.h"
#include "engine/Image.h"
#include "engine/InputEvent.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/TextRequest.h"
#include "engine/Vec2.h"
#include "engine/Vertex.h"

namespace engine {

/// A texture owned by the backend; 0 is "no texture" (draw with the vertex colours only).
using TextureId = uint32_t;
/// A playing sound effect; 0 is "none".
using SoundId = uint32_t;

/// Everything the engine core asks of the platform: pictures, text, drawing, sound and input.
/// The core never talks to a windowing library itself; the Director holds one Backend.
/// Every call is made on the main thread except decodeImage, which may run on a worker.
class Backend {
public:
    /// Frees what the backend holds.
    virtual ~Backend() = default;

    // Pictures.
    /// Decodes the picture file at `path` (a full path) into RGBA pixels. Thread-safe.
    virtual bool decodeImage(const std::string& path, Image& out) = 0;
    /// Uploads a decoded picture; answers 0 on failure.
    virtual TextureId createTexture(const Image& image) = 0;
    /// Frees a texture made by createTexture or renderText.
    virtual void destroyTexture(TextureId texture) = 0;

    // Text.
    /// Size in design units that `request` takes when rendered.
    virtual Size measureText(const TextRequest& request) = 0;
    /// Renders `request` into a new texture; `outSize` receives its size in design units.
    virtual TextureId renderText(const TextRequest& request, Size& outSize) = 0;

    // Drawing one frame.
    /// Size of the drawing surface in pixels.
    virtual Size frameSize() const = 0;
    /// Maps design units to the surface: (0, 0) is its bottom-left corner, `visibleSize` its
    /// top-right one. Called whenever the design resolution changes.
    virtual void setDesignSize(const Size& visibleSize) = 0;
    /// Limits the next frame (beginFrame to endFrame) to `area` in design units: it is cleared and
    /// drawn only there, and the pixels outside stay as the last frame left them. Answers whether
    /// the backend does so; false (the default) draws the whole frame, so it is given every draw.
    virtual bool setDamage(const Rect& area) {
        (void)area;
        return false;
    }
    /// Starts a frame cleared to `clear`.
    virtual void beginFrame(const Color4B& clear) = 0;
    /// Draws indexed triangles; `texture` 0 draws plain colour.
    virtual void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount) = 0;
    /// Restricts drawing to the inside of a polygon (design units), intersected with the
    /// clip already in force, until the matching popClip.
    virtual void pushClipPolygon(const Vec2* points, int count) = 0;
    /// Lifts the innermost clip.
    virtual void popClip() = 0;
    /// False when clip polygons change nothing (no pixels are drawn), so callers may skip them.
    virtual bool usesClipPolygons() const { return true; }
    /// Ends the frame and shows it (window) or keeps it (off-screen).
    virtual void endFrame() = 0;
    /// Writes the last finished frame as a PNG file.
    virtual bool savePng(const std::string& path) = 0;

    // Sound effects; `path` is a full path.
    /// Loads a sound so that its first play starts without delay.
    virtual bool preloadSound(const std::string& path) = 0;
    /// Starts a sound; answers its id, 0 on failure.
    virtual SoundId playSound(const std::string& path, bool loop, float volume) = 0;
    /// Stops one playing sound.
    virtual void stopSound(SoundId id) = 0;
    /// Pauses every playing sound.
    virtual void pauseAllSounds() = 0;
    /// Resumes every paused sound.
    virtual void resumeAllSounds() = 0;
    /// Stops every sound and frees the sound system.
    virtual void endSounds() = 0;

    // Input.
    /// Takes the next pending input event; answers false when there is none.
    virtual bool pollEvent(InputEvent& out) = 0;
    /// Waits up to `seconds` for input without taking it; answers whether some is pending. A
    /// backend without input of its own just sleeps.
    virtual bool waitEvent(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return false;
    }
};

}  // namespace engine
