// The real table in the middle of a hand (bench/table_frame.cpp's frame) drawn by the GL ES 2
// renderer at 750 x 1334 into an EGL context made current here, as a phone's view makes one: on
// this machine Mesa's llvmpipe, so the time is CPU time, the process's (llvmpipe rasterizes on
// threads of its own). Per frame: GL draw calls, texture binds, texel bytes and vertex bytes
// uploaded. Beside it, a step in which nothing changed, and the time to make every texture
// again in a new context after the old one was lost.

#include <benchmark/benchmark.h>

#include <memory>

#include "bridge/LogSink.h"
#include "engine/Director.h"
#include "engine/backend/EglContext.h"
#include "engine/backend/GlesBackend.h"
#include "engine/backend/GlesRenderer.h"
#include "tests/support/MidHandTable.h"
#include "tests/support/TableSetUp.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// The host's context, current on this thread, and the table drawn into it.
struct GlScreen {
    std::unique_ptr<engine::EglContext> context = std::make_unique<engine::EglContext>();
    engine::GlesBackend backend;
    GameController* controller = nullptr;

    // Clip polygons cut the triangles (PolygonClipper), or with `clipThroughStencil` mask
    // through the stencil.
    explicit GlScreen(bool clipThroughStencil = false)
        : backend({engine::GlesBackend::Mode::HOSTED, 750, 1334, clipThroughStencil}) {
        LogSink::setWriter([](const char*, const std::string&) {});
        director()->setBackend(&backend);
        TableSetUp::resetScreen();
        TableSetUp::useGeneratedContent();
        controller = MidHandTable::start();
    }
    ~GlScreen() {
        controller->release();
        director()->reset();
        director()->setBackend(nullptr);
    }

    // One frame as a phone's view asks for it: the step, then the kept frame into the view's
    // framebuffer; finished, so that the time is the whole frame's.
    void frame(bool redraw) {
        if (redraw) director()->requestRedraw();
        director()->stepFrame(MidHandTable::kFrame);
        backend.present();
        backend.renderer().finish();
    }

    // What the renderer did in `frames` frames, per frame, as the benchmark's counters.
    void count(benchmark::State& state, const engine::GlesRenderer::Counters& before) const {
        const engine::GlesRenderer::Counters& after = backend.renderer().counters();
        const auto perFrame = benchmark::Counter::kAvgIterations;
        state.counters["draw_calls"] =
            benchmark::Counter(double(after.drawCalls - before.drawCalls), perFrame);
        state.counters["texture_binds"] =
            benchmark::Counter(double(after.textureBinds - before.textureBinds), perFrame);
        state.counters["texel_bytes"] =
            benchmark::Counter(double(after.textureBytes - before.textureBytes), perFrame);
        state.counters["vertex_bytes"] =
            benchmark::Counter(double(after.vertexBytes - before.vertexBytes), perFrame);
    }
};

// Drawn anew every frame, as when something on it moves. The counters include the copy of the
// kept frame into the view's framebuffer (one draw call). Argument 1 clips the round heads through
// the stencil instead of by geometry.
void BM_TableMidHandFrameGl(benchmark::State& state) {
    GlScreen screen(state.range(0) != 0);
    screen.frame(true);
    const engine::GlesRenderer::Counters before = screen.backend.renderer().counters();
    for (auto _ : state) screen.frame(true);
    screen.count(state, before);
}

// The same table when nothing changed since the last frame: the kept frame is shown again; nothing
// is drawn into it or uploaded. The countdown ring is stopped for this (it turns every frame).
void BM_TableStillFrameGl(benchmark::State& state) {
    GlScreen screen;
    director()->pause();
    screen.frame(true);
    const engine::GlesRenderer::Counters before = screen.backend.renderer().counters();
    for (auto _ : state) screen.frame(false);
    screen.count(state, before);
    director()->resume();
}

// A new context after the old one was lost, with every sheet, picture and label of the table
// made again in it: the program, the buffers, the kept frame and each texture from its pixels.
void BM_ContextLossReupload(benchmark::State& state) {
    GlScreen screen;
    screen.frame(true);
    const engine::GlesRenderer::Counters before = screen.backend.renderer().counters();
    for (auto _ : state) {
        state.PauseTiming();
        screen.context.reset();
        screen.context = std::make_unique<engine::EglContext>();
        state.ResumeTiming();
        screen.backend.contextCreated();
        screen.backend.renderer().finish();
    }
    state.counters["textures"] = double(screen.backend.renderer().textureCount());
    state.counters["texel_bytes"] =
        benchmark::Counter(double(screen.backend.renderer().counters().textureBytes - before.textureBytes),
                           benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_TableMidHandFrameGl)
    ->ArgName("stencil")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_TableStillFrameGl)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ContextLossReupload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
