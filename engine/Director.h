#pragma once

#include <cstdint>
#include <optional>

#include "engine/Color4B.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "engine/View.h"

namespace engine {

class ActionManager;
class Backend;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

/// Runs the scene: one frame is input, then time (scheduler and actions), then drawing, then
/// the autorelease pool. Programs call mainLoop(); tests call stepFrame(dt) with the time they
/// want to pass. With no backend the director still runs; nothing is drawn.
class Director {
public:
    /// The one director.
    static Director* getInstance();

    /// Uses `backend` (not owned; nullptr for none) for pictures, text, drawing, sound, input.
    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend_; }
    /// The screen and its design resolution.
    View* getView() { return &view_; }

    /// Runs `scene` (retained) as the first scene; replaces the running one if there is one.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame.
    void replaceScene(Scene* scene);
    /// The scene being run, or nullptr.
    Scene* getRunningScene() const { return runningScene_; }

    /// Stops the clock of actions and callbacks; frames are still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// Ends the director at the end of the current frame: the scene is removed with clean-up,
    /// the caches are purged and mainLoop() returns.
    void end();
    /// True once end() has taken effect (until a new scene is run).
    bool hasEnded() const { return ended_; }
    /// Stops and restarts the frame loop of mainLoop() (background and foreground).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    /// Runs one frame in which `dt` seconds pass.
    void stepFrame(float dt);
    /// Runs frames at the frame interval until end() or a quit event.
    void mainLoop();
    /// Seconds between frames of mainLoop().
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// Shows (logs) frame statistics when on.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    /// Colour the frame is cleared to.
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    /// Frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }
    /// Draw calls of the last frame.
    int getDrawCalls() const { return lastDrawCalls_; }

    /// The visible area in design units.
    Size getWinSize() const { return view_.getVisibleSize(); }
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    float getContentScaleFactor() const { return view_.getContentScaleFactor(); }

    /// The clock, the actions, the input and the textures of the running engine.
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    TextureCache* getTextureCache() const { return textureCache_; }

    /// Drops cached textures and sprite frames.
    void purgeCachedData();
    /// Removes the scene, cancels every action, callback, listener and pending texture load,
    /// empties the caches and the pool: back to the state of a fresh process (tests call this
    /// between cases). The backend and the view stay.
    void reset();

private:
    Director();
    ~Director();
    void scheduleActions();
    void applyPendingScene();
    void processInput();
    void drawScene();
    // Takes the backend's frame size into the view and tells the backend a changed design size.
    void followBackendSize();
    void endNow();

    Backend* backend_ = nullptr;
    View view_;
    std::optional<Size> designSizeGiven_;  // what the backend was last told; none for a new one
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    TextureCache* textureCache_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool paused_ = false;
    bool ending_ = false;
    bool ended_ = false;
    bool animating_ = true;
    bool quit_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    Color4B clearColor_ = Color4B::BLACK;
    uint64_t totalFrames_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
