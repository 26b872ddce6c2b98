#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/backend/GlesRenderer.h"

namespace engine {

class EglContext;
class SoundOutput;

/// The backend of a phone, with no window system and no SDL: frames drawn by GlesRenderer into a
/// GL ES 2 context, pictures decoded by ImageFile, text laid out and drawn by TextRenderer, sound
/// effects handed to a SoundOutput (the host's). HOSTED draws into the context that is current
/// when it is made and before every later call (a phone view's, which the host makes again after
/// losing it, or a desktop window's); PBUFFER makes an EGL pbuffer context of its own (tests and
/// off-screen views; Mesa's software GL needs no display or GPU).
///
/// Implements: RGBA textures kept across a lost context (contextCreated); every frame drawn as
/// triangles, clipped by convex polygons; frames drawn only inside their damaged area, the rest
/// kept; the kept frame shown again (present), as pixels or as a PNG file; sounds given ids and
/// handed with their file, loop and volume to the SoundOutput (none: given ids, not heard);
/// events queued by the caller.
/// Does not: windows, input of its own, or clips by concave polygons; audio devices; in HOSTED
/// mode, making, swapping or destroying the context (the host's).
class GlesBackend : public Backend {
public:
    enum class Mode { HOSTED, PBUFFER };

    /// How to open the backend: the frame size in pixels and how clip polygons restrict drawing.
    struct Config {
        Mode mode = Mode::PBUFFER;
        int width = 750;
        int height = 1334;
        /// Clip polygons mask through the stencil instead of cutting the triangles.
        bool clipThroughStencil = false;
    };

    /// Opens the backend as `config` says; `sound` (not owned, may be null) hears the sound
    /// effects. ok() tells whether the context can draw.
    explicit GlesBackend(const Config& config, SoundOutput* sound = nullptr);
    ~GlesBackend() override;
    GlesBackend(const GlesBackend&) = delete;
    GlesBackend& operator=(const GlesBackend&) = delete;

    /// False when there is no context that can draw; every call is then harmless.
    bool ok() const { return ok_; }
    /// The mode it was opened in.
    Mode mode() const { return config_.mode; }
    /// The renderer, for its counters and textures.
    GlesRenderer& renderer() { return renderer_; }
    const GlesRenderer& renderer() const { return renderer_; }

    /// Queues an input event for pollEvent (the host's touches and keys, tests, replays).
    void queueEvent(const InputEvent& event);
    /// HOSTED: the context current now is a new one (the host's view made it again); everything
    /// on the GPU is made again in it. The host's context must be current from here on.
    bool contextCreated();
    /// The surface is now `width` x `height` pixels; the design size maps onto it anew.
    void resize(int width, int height);
    /// True once a frame was finished in the current context.
    bool hasFrame() const { return renderer_.hasFrame(); }
    /// Shows the last finished frame again in the default framebuffer of the current context,
    /// which the host (or the window) then swaps.
    void present();
    /// Copies the last finished frame into `out`; false without one.
    bool readPixels(Image& out);
    /// The last finished frame as PNG file bytes in `out`; false on failure.
    bool encodePng(std::vector<uint8_t>& out);

    bool decodeImage(const std::string& path, Image& out) override;
    TextureId createTexture(const Image& image) override;
    void destroyTexture(TextureId texture) override;

    Size measureText(const TextRequest& request) override;
    TextureId renderText(const TextRequest& request, Size& outSize) override;

    Size frameSize() const override;
    void setDesignSize(const Size& visibleSize) override;
    /// Keeps the frame outside `area` (whole pixels, rounded outwards).
    bool setDamage(const Rect& area) override;
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override;
    void pushClipPolygon(const Vec2* points, int count) override;
    void popClip() override;
    void endFrame() override;
    bool savePng(const std::string& path) override;

    bool preloadSound(const std::string& path) override;
    SoundId playSound(const std::string& path, bool loop, float volume) override;
    void stopSound(SoundId id) override;
    void pauseAllSounds() override;
    void resumeAllSounds() override;
    void endSounds() override;

    bool pollEvent(InputEvent& out) override;
    /// Only queued events count: answers at once when there are some, sleeps otherwise.
    bool waitEvent(double seconds) override;

    /// The whole pixels of a `width` x `height` frame that the area from `topLeft` to
    /// `bottomRight` (pixels, y down) touches: rounded outwards and cut to the frame; the whole
    /// frame when a corner is not a number. Shared with SdlBackend's software frames.
    static GlesRenderer::Area damagedPixels(const Vec2& topLeft, const Vec2& bottomRight, int width, int height);

private:
    Vec2 toPixels(const Vec2& design) const;

    Config config_;
    SoundOutput* sound_;
    bool ok_ = false;
    std::unique_ptr<EglContext> eglContext_;  // PBUFFER
    GlesRenderer renderer_;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    Size designSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    std::vector<PixelVertex> vertices_;  // scratch buffers of drawTriangles
    std::vector<int> indices_;
    std::deque<InputEvent> queued_;
    SoundId nextSound_ = 1;
    bool soundsHanded_ = false;  // the output has had sounds since it was last ended
};

}  // namespace engine
