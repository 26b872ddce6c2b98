#include "engine/Director.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Backend.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// Actions run before any other per-frame update, as one system entry of the scheduler.
constexpr int ACTION_PRIORITY = INT_MIN;
// Longest wait of mainLoop() between steps, so that work from other threads is not held long.
constexpr double MAX_WAIT = 0.1;

Rect grow(const Rect& r, float by) {
    return {r.getMinX() - by, r.getMinY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

bool covers(const Rect& outer, const Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
           outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

void enter(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Uses up the director's reference, so the scene must not be touched afterwards.
void leave(Scene* scene) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()),
      textureCache_(new TextureCache()) {
    scheduleActions();
}

Director::~Director() = default;

void Director::scheduleActions() {
    // Pieces of a step end where an action must act exactly, so callbacks happen on time.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_,
                               ACTION_PRIORITY, false, [this] { return actionManager_->timeToNextEvent(); });
}

void Director::setBackend(Backend* backend) {
    if (backend == backend_) return;
    // Textures belong to the backend that made them.
    purgeCachedData();
    backend_ = backend;
    designSizeGiven_.reset();
    redrawWhole();
    if (backend_) followBackendSize();
}

void Director::followBackendSize() {
    Size frame = backend_->frameSize();
    if (frame.width > 0 && frame.height > 0 && !(frame == view_.getFrameSize())) {
        view_.setFrameSize(frame);
        redrawWhole();
    }
    if (!(designSizeGiven_ == view_.getVisibleSize())) {
        designSizeGiven_ = view_.getVisibleSize();
        backend_->setDesignSize(*designSizeGiven_);
        redrawWhole();
    }
}

void Director::redrawWhole() {
    redrawNeeded_ = true;
    lastFrameKept_ = false;
}

void Director::setClearColor(const Color4B& color) {
    if (color == clearColor_) return;
    clearColor_ = color;
    redrawWhole();
}

void Director::setDamageRegions(bool on) {
    if (on == damageRegions_) return;
    damageRegions_ = on;
    redrawWhole();
}

double Director::getIdleTime() const {
    if (redrawNeeded_ || nextScene_ || ending_ || textureCache_->hasAsyncLoads()) return 0;
    if (paused_) return INFINITY;
    if (actionManager_->hasRunningActions() || scheduler_->hasUpdatesBesides(actionManager_)) return 0;
    return scheduler_->timeToNextTimer();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (ending_) {
        // The pending end belongs to the scene running now; this one follows it.
        assignRetained(sceneAfterEnd_, scene);
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    ended_ = false;
    redrawNeeded_ = true;
    enter(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_ || ending_) {
        runWithScene(scene);
        return;
    }
    assignRetained(nextScene_, scene);
}

void Director::applyPendingScene() {
    if (!nextScene_) return;
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    if (runningScene_ && runningScene_ != next) leave(runningScene_);
    if (runningScene_ == next) {
        next->release();  // the pending reference; the running one stays
        return;
    }
    runningScene_ = next;
    redrawNeeded_ = true;
    enter(next);
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::end() {
    ending_ = true;
}

void Director::endNow() {
    ending_ = false;
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        leave(scene);
    }
    purgeCachedData();
    AutoreleasePool::current().drain();
    ended_ = true;
    quit_ = true;
    if (Scene* next = sceneAfterEnd_) {
        sceneAfterEnd_ = nullptr;
        runningScene_ = next;  // keeps the reference taken when it was asked for
        ended_ = false;
        quit_ = false;
        enter(next);
    }
}

void Director::purgeCachedData() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    textureCache_->removeAllTextures();
}

void Director::reset() {
    textureCache_->cancelAsyncLoads();
    assignRetained<Scene>(sceneAfterEnd_, nullptr);
    endNow();
    actionManager_->removeAllActions();
    scheduler_->restart();
    scheduleActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setInputFilter(nullptr);
    AutoreleasePool::current().drain();
    paused_ = false;
    ended_ = false;
    quit_ = false;
    animating_ = true;
    displayStats_ = false;
    damageRegions_ = true;
    redrawWhole();
    totalFrames_ = 0;
    drawnFrames_ = 0;
}

void Director::processInput() {
    if (!backend_) return;
    InputEvent event;
    while (backend_->pollEvent(event)) {
        if (event.type == InputEvent::Type::QUIT) {
            // Only sets a flag, so events still queued behind the quit are dispatched first.
            end();
        } else {
            eventDispatcher_->dispatchInput(event);
        }
    }
}

void Director::drawScene() {
    // Cleared first: a node changed while drawing (a label rendering its text) asks for no frame.
    redrawNeeded_ = false;
    frame_.clear();
    Renderer renderer(backend_, backend_ ? &frame_ : nullptr);
    if (runningScene_) runningScene_->visit(renderer, AffineTransform::IDENTITY);
    if (backend_) drawFrame();
    lastDrawCalls_ = renderer.getDrawCalls();
    if (displayStats_ && drawnFrames_ % 60 == 0) {
        log("frame %llu: %d draw calls, %d triangles", static_cast<unsigned long long>(drawnFrames_),
            renderer.getDrawCalls(), renderer.getTriangles());
    }
    ++drawnFrames_;
}

void Director::drawFrame() {
    const Size visible = view_.getVisibleSize();
    const Rect screen(0, 0, visible.width, visible.height);
    lastDamage_ = screen;
    std::optional<Rect> area;  // none: the whole frame
    bool unchanged = false;
    if (damageRegions_ && lastFrameKept_) {
        const Rect damage = frame_.damageSince(lastFrame_);
        unchanged = damage.size.width <= 0 && damage.size.height <= 0;
        // Some pixels on the way past a draw's box (rounding to the pixel grid) are drawn again too.
        // Draws are sent when they come near the area, since the backend rounds its edges outwards.
        const float pixel = visible.width / std::max(1.0f, view_.getFrameSize().width);
        const Rect drawn = unchanged ? Rect::ZERO : grow(damage, 2 * pixel);
        // Nothing on the screen changed: a backend that keeps its frame draws nothing; one that
        // does not (a new GL surface) is given the whole frame it asked for.
        if ((unchanged || !covers(drawn, screen)) && backend_->setDamage(drawn)) {
            lastDamage_ = drawn;
            area = grow(damage, 4 * pixel);
        } else {
            unchanged = false;
        }
    }
    backend_->beginFrame(clearColor_);
    if (!unchanged) frame_.replay(*backend_, area ? &*area : nullptr);
    backend_->endFrame();
    lastFrameKept_ = true;
    std::swap(frame_, lastFrame_);
}

bool Director::stepFrame(float dt) {
    if (ending_) endNow();
    if (ended_) return false;
    applyPendingScene();
    processInput();
    textureCache_->deliverAsyncLoads();
    if (!paused_) scheduler_->update(dt);
    if (ending_) {
        endNow();
        return false;
    }
    const bool drew = drawIfChanged();
    AutoreleasePool::current().drain();
    ++totalFrames_;
    return drew;
}

bool Director::drawIfChanged() {
    if (backend_) followBackendSize();
    if (!redrawNeeded_) return false;
    drawScene();
    return true;
}

void Director::mainLoop() {
    using Clock = std::chrono::steady_clock;
    quit_ = false;
    auto last = Clock::now();
    while (!quit_) {
        auto frameStart = Clock::now();
        if (animating_) {
            stepFrame(std::chrono::duration<float>(frameStart - last).count());
        } else {
            processInput();  // a stopped loop still hears a quit
            if (ending_) endNow();
        }
        last = frameStart;
        // The frame interval while something moves; longer, until input or the next timer, when not.
        const double idle = animating_ ? getIdleTime() : INFINITY;
        const auto seconds = [](double s) {
            return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
        };
        std::this_thread::sleep_until(frameStart + seconds(animationInterval_));
        const double left =
            std::chrono::duration<double>(frameStart + seconds(std::min(idle, MAX_WAIT)) - Clock::now())
                .count();
        if (left > 0 && backend_) backend_->waitEvent(left);
    }
}

}  // namespace engine
