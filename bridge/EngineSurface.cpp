/*
 * Joins a host app's view to the engine: it owns the drawing backend and passes the host's frames,
 * touches and pauses on to the engine's director and application. A view comes about in one of two
 * ways, both ending in openSurface: createView makes an off-screen one, the first surfaceChanged
 * one in the host's GL context. Then launch starts the application and drawFrame or stepFrame
 * moves it on. backend_ owns the backend, while gl_ or sdl_, never both, points at the same object
 * for calls that need its concrete type.
 */
#include "bridge/EngineSurface.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"
#include "engine/backend/GlesBackend.h"
#ifndef PT_PHONE
#include "engine/backend/SdlBackend.h"
#endif
#include "view/AccessibleTable.h"

EngineSurface::EngineSurface() = default;
EngineSurface::~EngineSurface() {
    // The watcher that playScript installs holds a raw pointer to the script, so it goes before
    // the script does.
    if (script_) LogSink::setWatcher(nullptr);
}

EngineSurface* EngineSurface::shareInstance() {
    static EngineSurface* instance = new EngineSurface();
    return instance;
}

bool EngineSurface::createView(int width, int height, float density) {
    if (!(width > 0 && height > 0)) {
        LogSink::debug("no view of %d x %d points", width, height);
        return false;
    }
    // Points become whole pixels: 375 x 667 at density 2 gives 750 x 1334. The product stays a
    // double so that openSurface can check its range before it becomes an int.
    return openSurface(false, std::round(static_cast<double>(width) * density),
                       std::round(static_cast<double>(height) * density), density);
}

bool EngineSurface::openSurface(bool hosted, double pixelsWide, double pixelsHigh, float density) {
    // An open view is never replaced; a hosted one changes size through surfaceChanged instead.
    if (backend_) {
        LogSink::debug("the view exists already");
        return false;
    }
    // The comparisons are false for NaN, so a density that is not a number is refused too.
    if (!(density > 0 && pixelsWide >= 1 && pixelsHigh >= 1 && pixelsWide <= kMaxPixels &&
          pixelsHigh <= kMaxPixels)) {
        LogSink::debug("no view of %g x %g pixels at density %g", pixelsWide, pixelsHigh,
                       static_cast<double>(density));
        return false;
    }
    // Converted only after the range check, since casting a double that int cannot hold is
    // undefined.
    const int wide = static_cast<int>(pixelsWide);
    const int high = static_cast<int>(pixelsHigh);
#ifdef PT_PHONE
    // Phone builds have no SDL backend, so their off-screen view is drawn by GL as well, in
    // PBUFFER mode.
    const bool gl = true;
#else
    const bool gl = hosted;
#endif
    bool ok = false;
    if (gl) {
        using Mode = engine::GlesBackend::Mode;
        auto backend = std::make_unique<engine::GlesBackend>(
            engine::GlesBackend::Config{hosted ? Mode::HOSTED : Mode::PBUFFER, wide, high}, &sound_);
        ok = backend->ok();
        gl_ = backend.get();
        backend_ = std::move(backend);
    }
#ifndef PT_PHONE
    if (!gl) {
        auto backend = std::make_unique<engine::SdlBackend>(
            engine::SdlBackend::Config{engine::SdlBackend::Mode::OFFSCREEN, wide, high});
        ok = backend->ok();
        sdl_ = backend.get();
        backend_ = std::move(backend);
    }
#endif
    // The director has not seen the backend yet, so clearing all three pointers returns to the
    // state without a view and a later call can try again.
    if (!ok) {
        LogSink::debug(hosted ? "cannot draw in the GL context" : "cannot open the off-screen surface");
        backend_.reset();
        gl_ = nullptr;
        sdl_ = nullptr;
        return false;
    }
    density_ = density;
    // The director gets a plain pointer; ownership stays with backend_.
    engine::Director::getInstance()->setBackend(backend_.get());
    return true;
}

bool EngineSurface::hosted() const {
    return gl_ && gl_->mode() == engine::GlesBackend::Mode::HOSTED;
}

bool EngineSurface::surfaceCreated() {
    // Before the first surfaceChanged there is nothing on the GPU yet.
    if (!backend_) return true;
    if (!hosted()) {
        LogSink::debug("the view is off-screen");
        return false;
    }
    if (!gl_->contextCreated()) {
        LogSink::debug("cannot draw in the new GL context");
        return false;
    }
    // Asked for only once the backend has accepted the new context, so that the next step draws
    // even if nothing in the scene changed.
    engine::Director::getInstance()->requestRedraw();
    return true;
}

bool EngineSurface::surfaceChanged(int width, int height, float density) {
    // The size is already in pixels here, unlike createView's points, so density is not applied to
    // it; it is kept for touch.
    if (!backend_) return openSurface(true, width, height, density);
    if (!hosted()) {
        LogSink::debug("the view is off-screen");
        return false;
    }
    // A refused size or density leaves the earlier ones in force.
    if (!(width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels && density > 0))
        return false;
    density_ = density;
    gl_->resize(width, height);
    return true;
}

void EngineSurface::setResourceRoot(const std::string& folder) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder);
}

bool EngineSurface::launch() {
    engine::Application* application = engine::Application::getInstance();
    if (!backend_ || !application) {
        LogSink::debug("launch refused: %s", backend_ ? "no application" : "no view");
        return false;
    }
    // Makes the first drawFrame after a launch a step of zero seconds, whatever time passed
    // before.
    lastFrame_.reset();
    return application->launch();
}

void EngineSurface::drawFrame() {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : 0.0f;
    lastFrame_ = now;
    stepFrame(seconds);
}

void EngineSurface::stepFrame(float seconds) {
    engine::Director* director = engine::Director::getInstance();
    if (!backend_) return;
    // A stopped frame loop (the app in the background) draws nothing, as a phone's view does.
    if (director->isAnimating()) {
        // Negative, infinite and NaN times count as no time at all; a long gap is cut to
        // kMaxStepSeconds, so a stall does not become one huge step.
        const float dt = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, kMaxStepSeconds) : 0.0f;
        if (script_) script_->update(dt);
        director->stepFrame(dt);
        drawn_ = true;
    }
    // An off-screen view has nowhere to show its frame. A hosted one goes on to present even while
    // the loop is stopped.
    if (!hosted()) return;
    // A new context holds no frame: the scene is drawn again rather than an empty one shown.
    if (!gl_->hasFrame()) {
        director->requestRedraw();
        director->drawIfChanged();
    }
    gl_->present();
}

void EngineSurface::touch(engine::InputEvent::Type phase, int id, float x, float y) {
    if (!backend_ || id < 0 || id >= kMaxTouches || !std::isfinite(x) || !std::isfinite(y)) return;
    engine::InputEvent event;
    event.type = phase;
    event.touchId = id;
    // The host reports points: at density 2, (100, 50) is pixel (200, 100), which the engine's
    // view then converts to design units.
    event.location = engine::Director::getInstance()->getView()->pixelsToDesign({x * density_, y * density_});
    queue(event);
}

// The host reports one event for the key, the engine gets a press followed by its release.
void EngineSurface::backKey() {
    engine::InputEvent event;
    event.key = engine::KeyCode::BACK;
    event.type = engine::InputEvent::Type::KEY_PRESSED;
    queue(event);
    event.type = engine::InputEvent::Type::KEY_RELEASED;
    queue(event);
}

// At most one of the two pointers is set, so an event is queued once; without a view it is
// dropped.
void EngineSurface::queue(const engine::InputEvent& event) {
    if (gl_) gl_->queueEvent(event);
#ifndef PT_PHONE
    if (sdl_) sdl_->queueEvent(event);
#endif
}

void EngineSurface::pause() {
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

void EngineSurface::resume() {
    // The time spent in the background does not pass on the table's clock in one step.
    lastFrame_.reset();
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}

bool EngineSurface::framePng(std::vector<uint8_t>& out) {
    // Emptied first, so that a call before any frame was stepped leaves no earlier picture in the
    // caller's buffer.
    out.clear();
    if (!drawn_) return false;
#ifndef PT_PHONE
    if (sdl_) return sdl_->encodePng(out);
#endif
    return gl_ && gl_->encodePng(out);
}

bool EngineSurface::playScript(const std::string& path, const std::string& shotFolder, std::string& error) {
    if (!backend_) {
        error = "no view to play a script on";
        return false;
    }
    auto script = std::make_unique<engine::InputScript>();
    // A script that fails to load leaves the one already playing, and its watcher, untouched.
    if (!script->load(path, error)) return false;
    namespace fs = std::filesystem;
    // Without a shot folder, pictures go beside the script: "runs/a.txt" gives "runs". A bare
    // "a.txt" gives an empty path, so no folder is made and names are relative to the working
    // directory.
    const fs::path folder = shotFolder.empty() ? fs::path(path).parent_path() : fs::path(shotFolder);
    script->onShot = [this, folder](const std::string& name) {
        // A folder that cannot be made raises no exception here; the result comes from savePng.
        std::error_code ignored;
        if (!folder.empty()) fs::create_directories(folder, ignored);
        return backend_->savePng((folder / name).string());
    };
    script->onQuit = [] { HostBridge::quitTable(); };
    script->onPress = AccessibleTable::pressWords;
    // Must come before the assignment below, which destroys any earlier script that the old
    // watcher still points to. The raw pointer stays valid, as moving the unique_ptr does not move
    // the script.
    LogSink::setWatcher([raw = script.get()](const std::string& line) { raw->logged(line); });
    script_ = std::move(script);
    return true;
}

std::string EngineSurface::accessibleItems() const {
    AccessibleTable* table = AccessibleTable::current();
    // The items are refreshed on every call; with no current table the text is empty.
    return table ? AccessibleTable::describe(table->refresh()) : std::string();
}

bool EngineSurface::pressAccessibleItem(int id) {
    AccessibleTable* table = AccessibleTable::current();
    return table && table->press(id);
}

bool EngineSurface::stepAccessibleItem(int id, int steps) {
    AccessibleTable* table = AccessibleTable::current();
    return table && table->step(id, steps);
}

bool EngineSurface::scriptFinished() const {
    // Also false when no script was ever loaded, not only while one is running.
    return script_ && script_->isFinished();
}

std::string EngineSurface::scriptError() const {
    return script_ ? script_->error() : std::string();
}
