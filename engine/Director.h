#pragma once

#include <cstdint>
#include <optional>

#include "engine/Color4B.h"
#include "engine/DisplayList.h"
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
/// Frames are drawn on demand: a step draws only when something visible changed since the last
/// drawn frame (nodes report their changes), so a still scene costs nothing, and getIdleTime()
/// tells a frame loop how long it may sleep. A drawn frame is first recorded; with damage regions on
/// (the default) only the part of the screen where it differs from the last frame is drawn again,
/// over what the backend kept, when the backend keeps its frames.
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
    /// Asked for between end() and the end taking effect, the scene runs once the end is done.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame; between end() and the end
    /// taking effect, the scene runs once the end is done.
    void replaceScene(Scene* scene);
    /// The scene being run, or nullptr.
    Scene* getRunningScene() const { return runningScene_; }

    /// Stops the clock of actions and callbacks; changes are still drawn.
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

    /// Runs one frame in which `dt` seconds pass; draws it when something visible changed or a
    /// redraw was asked for. Answers whether it drew.
    bool stepFrame(float dt);
    /// Runs frames until end() or a quit event: at the frame interval while something moves,
    /// otherwise waiting for input or the next timer.
    void mainLoop();
    /// Draws the scene now when something changed since the last drawn frame (a screenshot taken
    /// between steps); answers whether it drew.
    bool drawIfChanged();
    /// Makes the next stepFrame draw even when nothing changed.
    void requestRedraw() { redrawNeeded_ = true; }
    /// True when the next stepFrame will draw.
    bool needsRedraw() const { return redrawNeeded_; }
    /// Seconds a frame loop may wait before the next stepFrame is due: 0 while there is a change
    /// to draw, an action running, a per-frame update or a texture on its way (step at the frame
    /// interval), else the time to the next timer; infinity when nothing at all is scheduled.
    /// Input and host calls that arrive meanwhile need a step of their own.
    double getIdleTime() const;
    /// Seconds between frames of mainLoop().
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// Shows (logs) frame statistics when on.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    /// Colour the frame is cleared to.
    void setClearColor(const Color4B& color);
    /// Frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }
    /// Frames drawn so far (steps in which nothing changed draw none).
    uint64_t getDrawnFrames() const { return drawnFrames_; }
    /// Draw calls of the last drawn frame.
    int getDrawCalls() const { return lastDrawCalls_; }
    /// With damage regions on (the default), a frame is drawn only where it differs from the last
    /// one; off, every frame is drawn whole. The pictures are the same either way.
    void setDamageRegions(bool on);
    bool isDamageRegions() const { return damageRegions_; }
    /// The part of the screen (design units) the last drawn frame was drawn in: the whole visible
    /// area for a whole frame, empty when nothing on the screen had changed.
    const Rect& getLastDamage() const { return lastDamage_; }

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
    // Draws the recorded frame to the backend, inside its damage when the last frame is kept.
    void drawFrame();
    // The next frame is drawn whole: what the backend kept no longer matches it.
    void redrawWhole();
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
    Scene* sceneAfterEnd_ = nullptr;  // asked for while an end was pending
    bool paused_ = false;
    bool ending_ = false;
    bool ended_ = false;
    bool animating_ = true;
    bool redrawNeeded_ = true;
    bool quit_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    Color4B clearColor_ = Color4B::BLACK;
    uint64_t totalFrames_ = 0;
    uint64_t drawnFrames_ = 0;
    int lastDrawCalls_ = 0;
    bool damageRegions_ = true;
    bool lastFrameKept_ = false;  // the backend holds the frame recorded in lastFrame_
    DisplayList frame_, lastFrame_;
    Rect lastDamage_;
};

}  // namespace engine
