#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/HostSound.h"
#include "engine/InputEvent.h"

namespace engine {
class Backend;
class GlesBackend;
class InputScript;
class SdlBackend;
}  // namespace engine

/// The engine driven by a host that has no windowing of its own, as a phone's view drives it
/// through JNI: one drawing surface, the application's launch, frames when the host asks,
/// touches and the back key into the engine's input, background and foreground, and the last
/// frame as PNG bytes. The surface is either off-screen (createView: SDL's software renderer, or
/// in the phone's profile GL ES in an EGL pbuffer) or the GL ES context of the host's view
/// (surfaceCreated and surfaceChanged, as a GLSurfaceView.Renderer calls them: frames are then
/// drawn into the context current on the calling thread). Sounds are the host's to play where
/// GL draws (HostSound). Every call is made on the engine's thread, the GL host's render thread;
/// a call out of order is refused or does nothing.
class EngineSurface {
public:
    /// Fingers followed at once: touch ids run from 0 to kMaxTouches - 1.
    static constexpr int kMaxTouches = 10;
    /// Largest side of the surface in pixels.
    static constexpr int kMaxPixels = 8192;
    /// Most seconds one frame lets pass: a longer step would run every timer of the table that
    /// many times over in one frame (a host that stalled, a wrong clock).
    static constexpr float kMaxStepSeconds = 10;

    /// The singleton, created on first use and never destroyed.
    static EngineSurface* shareInstance();

    /// Makes the drawing surface: `width` × `height` points of `density` pixels each way.
    /// Once per process; false for an empty or oversized surface, a density that is not a
    /// positive number, or a second call.
    bool createView(int width, int height, float density);
    /// A new GL context is current on the calling thread (onSurfaceCreated): every GL object of
    /// an earlier one is gone. With the GL surface made, everything the library had on the GPU
    /// is made again in it and the next frame is drawn in full. False when the context cannot
    /// draw, or the view is the off-screen one.
    bool surfaceCreated();
    /// The GL surface is `width` × `height` pixels of `density` pixels a point
    /// (onSurfaceChanged). The first call makes the GL surface, in the context current; later
    /// ones change its size. False for sizes createView refuses, a context that cannot draw, or
    /// when the view is the off-screen one.
    bool surfaceChanged(int width, int height, float density);
    /// The folder holding the content folder "res" (by default the working directory).
    void setResourceRoot(const std::string& folder);
    /// Launches the application on the view; false without a view or when the launch fails.
    bool launch();
    /// Runs one frame in which the real time since the previous frame passes (at most
    /// kMaxStepSeconds). On the GL surface the frame is then drawn into the current context's
    /// framebuffer (onDrawFrame), the last one again when nothing changed.
    void drawFrame();
    /// Runs one frame in which `seconds` pass: 0 for a negative or non-finite value, at most
    /// kMaxStepSeconds.
    void stepFrame(float seconds);
    /// A touch at (x, y) in points from the surface's top-left corner, y down; taken in at the
    /// start of the next frame. Ids out of range, points that are not finite and touches
    /// before the view are ignored.
    void touch(engine::InputEvent::Type phase, int id, float x, float y);
    /// The back key, pressed and released.
    void backKey();
    /// The app goes to the background: the delegate's hook; frames do nothing until resume().
    void pause();
    /// The app comes back to the foreground: the delegate's hook.
    void resume();
    /// The last frame drawn, as the bytes of a PNG file; false before the first frame.
    bool framePng(std::vector<uint8_t>& out);

    /// Plays the input script at `path` (engine::InputScript) from the next frame on, before
    /// each frame's own input. Its shots go into `shotFolder` (beside the script when empty);
    /// its quit closes the table as the library's own quit does, so the host hears quitTable.
    /// False with `error` for a script that cannot be read or has a bad line, or before the view.
    bool playScript(const std::string& path, const std::string& shotFolder, std::string& error);
    /// The table's accessible items, one line each (AccessibleTable::describe); "" before the
    /// table is built.
    std::string accessibleItems() const;
    /// Clicks the accessible item `id`, as the screen reader's double-tap; false without one.
    bool pressAccessibleItem(int id);
    /// Moves the accessible slider `id` by `steps`; false without one.
    bool stepAccessibleItem(int id, int steps);

    /// True once the script given has been played to its end or has failed.
    bool scriptFinished() const;
    /// "" while all is well; else "line N: reason" of the script's command that failed.
    std::string scriptError() const;

private:
    EngineSurface();
    ~EngineSurface();
    void queue(const engine::InputEvent& event);
    bool openSurface(bool hosted, double pixelsWide, double pixelsHigh, float density);
    bool hosted() const;

    HostSound sound_;
    std::unique_ptr<engine::Backend> backend_;
    engine::GlesBackend* gl_ = nullptr;  // backend_, when it draws through GL
    engine::SdlBackend* sdl_ = nullptr;  // backend_, when SDL draws it off-screen
    std::unique_ptr<engine::InputScript> script_;
    float density_ = 1;
    bool drawn_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};
