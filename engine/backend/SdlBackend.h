#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/backend/PolygonClipper.h"

struct pollfd;

namespace engine {

class GlesBackend;

/// The SDL2 backend: WINDOW shows the frames in a window, OFFSCREEN draws the same frames with
/// SDL's software renderer into memory (no display needed). With `gles` set the frames are drawn
/// by GlesRenderer instead: into a GL ES 2 context of the window, or of an EGL pbuffer (OFFSCREEN).
/// A host's own GL context (a phone's view) is GlesBackend's.
/// In a window the software renderer draws into the window's own surface (an accelerated one
/// when there is no software renderer).
///
/// Implements: pictures (libpng, libjpeg) and text (TextRenderer, with fallback fonts); every frame drawn
/// as triangles, clipped by convex polygons; frames drawn only inside their damaged area, the rest
/// kept, and in a window only that area sent to the screen; the last frame as PNG file or bytes,
/// or as pixels;
/// sound effects through SDL2_mixer (silent off-screen: the dummy audio driver), its device open
/// only while sounds play and for a second after; in a window the
/// mouse as touch, the back and menu keys and resizing; events queued by the caller.
/// Does not: multi-touch, text input, or clips by concave polygons. Runs that need no pixels use
/// NullBackend.
class SdlBackend : public Backend {
public:
    enum class Mode { WINDOW, OFFSCREEN };

    /// How to open the backend. `width` and `height` are the frame size in pixels (the window's
    /// size in WINDOW mode).
    struct Config {
        Mode mode = Mode::OFFSCREEN;
        int width = 750;
        int height = 1334;
        std::string title = "pokertable";
        /// Draws through GlesRenderer.
        bool gles = false;
        /// With gles: clip polygons mask through the stencil instead of cutting the triangles
        /// (PolygonClipper, fewer draw calls and bytes for the table's round heads).
        bool clipThroughStencil = false;
    };

    /// Opens the backend as `config` says; ok() tells whether the window or renderer came up.
    explicit SdlBackend(const Config& config);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// False when the window or the renderer could not be created; every call is then harmless.
    bool ok() const { return ok_; }
    /// The mode it was opened in.
    Mode mode() const { return config_.mode; }

    /// Queues an input event for pollEvent, ahead of the window's own events (tests, replays).
    void queueEvent(const InputEvent& event);
    /// Shows the last finished frame again in the window.
    void present();
    /// Copies the last finished frame into `out`; false on failure.
    bool readPixels(Image& out);
    /// The SDL renderer and the SDL texture of `texture` (nullptr when there is none), with
    /// whether every texel is opaque: for programs that draw beside the engine, as the frame
    /// benchmark's direct-to-SDL floor does.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Texture* sdlTexture(TextureId texture, bool* opaque = nullptr) const;
    /// The last finished frame as PNG file bytes in `out`; false on failure.
    bool encodePng(std::vector<uint8_t>& out);

    bool decodeImage(const std::string& path, Image& out) override;
    TextureId createTexture(const Image& image) override;
    void destroyTexture(TextureId texture) override;

    Size measureText(const TextRequest& request) override;
    TextureId renderText(const TextRequest& request, Size& outSize) override;

    Size frameSize() const override;
    void setDesignSize(const Size& visibleSize) override;
    /// Keeps the frame outside `area`: the renderer clips to it (whole pixels, rounded outwards).
    bool setDamage(const Rect& area) override;
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override;
    void pushClipPolygon(const Vec2* points, int count) override;
    bool usesClipPolygons() const override { return renderer_ != nullptr || gl_ != nullptr; }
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
    /// Window: waits for the window's next event. Off-screen: only queued events count, so it
    /// answers at once when there are some and sleeps otherwise.
    bool waitEvent(double seconds) override;
    /// Waits up to `seconds` for window input or for one of the `count` descriptors of `others`
    /// (poll(2) entries; fd -1 for none) to be ready, whichever comes first; answers whether input
    /// is pending. Blocks on all at once where the window system gives its connection (X11);
    /// elsewhere the window is looked at for 10 ms at most, the caller looking at the descriptors
    /// between. Without a window it only sleeps, as waitEvent does.
    bool waitEventOr(double seconds, const pollfd* others, int count);

private:
    // A part of a picture scaled by copyScaled: from where, to what size, and when last used.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        int width = 0, height = 0;
        uint64_t used = 0;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every texel has alpha 255
        int width = 0;
        int height = 0;
        std::vector<Scaled> scaled;  // the parts of it shown scaled lately
    };

    bool openRenderer();
    bool openGles();
    bool startVideo();
    void outputSize(int& width, int& height) const;
    // Opens the sound device on first use and again after it was closed; not again once it failed.
    void openAudio();
    // Closes the device once no sound has played for a while (see closeAudioWhenQuiet).
    void scheduleQuietCheck();
    // Closes the device, keeping the loaded sounds, when no channel plays or is paused; else
    // looks again later. Its mixer thread would otherwise wake every buffer, sounds or not.
    void closeAudioWhenQuiet();
    Vec2 toPixels(const Vec2& design) const;
    Vec2 toDesign(int windowX, int windowY) const;
    bool translate(const SDL_Event& event, InputEvent& out);
    void resized();
    // The frame SDL drew last, as a surface of its own (nullptr with GL or on failure).
    SDL_Surface* capture();
    TextureId keep(SDL_Texture* texture, bool opaque, int width, int height);
    bool copyRectangle(Texture* texture, const PixelVertex* vertices, const int* indices, bool draw = true);
    bool copyQuads(Texture* texture);
    // The surface the software renderer draws the frame into, or nullptr.
    SDL_Surface* frameSurface() const;
    // The pixels a draw of pixel box `box` may touch: one more on every side, cut to the frame.
    SDL_Rect touchedPixels(float x0, float y0, float x1, float y1) const;
    // Whether a software draw touching `box` must be drawn as in a whole frame: the software
    // renderer scales pictures differently when a clip cuts through them.
    bool crossesDamage(const SDL_Rect& box) const;
    // Makes `draw` as in a whole frame, keeping the pixels of `box` outside the damaged area.
    void drawAcrossDamage(const SDL_Rect& box, const std::function<void()>& draw);
    // Copies `source` of a picture to `target` with its blend and tint from a copy scaled once
    // into a texture of its own, which a clip cuts exactly.
    void copyScaled(Texture& texture, const SDL_Rect& source, const SDL_Rect& target);
    void renderGeometry(const Texture* texture, std::vector<PixelVertex>& vertices,
                        std::vector<int>& indices);
    Mix_Chunk* chunk(const std::string& path);
    // The window system's connection, which becomes readable when input comes; -1 when it gives
    // none that poll(2) can watch.
    int windowConnection() const;

    Config config_;
    bool ok_ = false;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // OFFSCREEN: the frame
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTexture_ = nullptr;  // WINDOW: frames are drawn here, then shown
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    Size designSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool mouseDown_ = false;
    std::optional<SDL_Rect> damage_;  // the next frame's area, when it is not the whole frame

    std::map<TextureId, Texture> textures_;
    std::vector<Uint32> keptPixels_;  // scratch of drawAcrossDamage
    uint64_t scaledUses_ = 0;
    TextureId nextTexture_ = 1;
    PolygonClipper clipper_;
    std::vector<PixelVertex> vertices_;  // scratch buffers of drawTriangles
    std::vector<int> indices_;
    std::vector<PixelVertex> clippedVertices_;
    std::vector<int> clippedIndices_;
    bool softwareRenderer_ = false;
    std::deque<InputEvent> queued_;
    std::unique_ptr<GlesBackend> gl_;    // with gles: draws every frame
    SDL_GLContext glContext_ = nullptr;  // WINDOW with gles

    bool audioOpen_ = false;
    bool audioFailed_ = false;                  // no device: sounds are given ids but not heard
    std::map<std::string, Mix_Chunk*> chunks_;  // in the device format below, kept while it is closed
    int audioRate_ = 0;
    Uint16 audioFormat_ = 0;
    int audioOutputs_ = 0;
    std::vector<SoundId> channelSound_;  // which sound each mixer channel last started
    SoundId nextSound_ = 1;
};

}  // namespace engine
