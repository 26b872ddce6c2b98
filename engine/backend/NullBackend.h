#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/Backend.h"

namespace engine {

/// The backend of runs that show nothing: tests, fuzzing, a host without a screen.
///
/// Implements: pictures decoded for real (ImageFile) and text measured with the real fonts
/// (TextRenderer), so sizes and layouts come out as on screen; texture and sound ids; the frame size
/// it was given; input events queued by the caller; the area each frame was limited to.
/// Does not: draw anything (no pixels, no PNG), apply clips, play or load sounds (a sound file
/// that exists gets an id), read a window or keys.
class NullBackend : public Backend {
public:
    /// A frame of `width` × `height` pixels (at least 1 × 1). Turns the sound engine's records on,
    /// since nothing is heard.
    NullBackend(int width, int height);

    /// Queues an input event for pollEvent (tests, replays).
    void queueEvent(const InputEvent& event) { queued_.push_back(event); }

    bool decodeImage(const std::string& path, Image& out) override;
    TextureId createTexture(const Image& image) override;
    void destroyTexture(TextureId) override {}

    Size measureText(const TextRequest& request) override;
    TextureId renderText(const TextRequest& request, Size& outSize) override;

    Size frameSize() const override { return frameSize_; }
    void setDesignSize(const Size&) override {}
    /// Takes the area of the next frame, for lastDamage().
    bool setDamage(const Rect& area) override;
    void beginFrame(const Color4B&) override;
    void drawTriangles(TextureId, const Vertex*, int, const uint16_t*, int) override {}
    void pushClipPolygon(const Vec2*, int) override {}
    void popClip() override {}
    bool usesClipPolygons() const override { return false; }
    void endFrame() override {}
    bool savePng(const std::string&) override { return false; }
    /// The area the last frame begun was limited to; none when it was drawn whole.
    const std::optional<Rect>& lastDamage() const { return lastDamage_; }
    /// Frames begun so far.
    int getFramesBegun() const { return framesBegun_; }

    bool preloadSound(const std::string& path) override;
    SoundId playSound(const std::string& path, bool loop, float volume) override;
    void stopSound(SoundId) override {}
    void pauseAllSounds() override {}
    void resumeAllSounds() override {}
    void endSounds() override {}

    bool pollEvent(InputEvent& out) override;
    /// Answers at once when events are queued, sleeps otherwise.
    bool waitEvent(double seconds) override;

private:
    Size frameSize_;
    TextureId nextTexture_ = 1;
    SoundId nextSound_ = 1;
    std::deque<InputEvent> queued_;
    std::optional<Rect> nextDamage_, lastDamage_;
    int framesBegun_ = 0;
};

}  // namespace engine
