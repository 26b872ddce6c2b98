// One frame of the real table in the middle of a hand, drawn whole and as a countdown tick drawn
// only where it changed, beside an empty scene's frame, all on the
// software renderer at 750 x 1334: the controller with its table layer and action bar, nine
// seated players with round heads, chips and bets, the local player's hole cards, three community
// cards, the pot and the countdown ring of the player to act. Beside them, the floor: the same
// frame's draw list (the same textures, rectangles and clipped triangles) submitted straight to
// SDL's renderer, with nothing of the engine in between.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/LogSink.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/PolygonClipper.h"
#include "engine/backend/SdlBackend.h"
#include "tests/support/MidHandTable.h"
#include "tests/support/TableSetUp.h"

namespace {

constexpr float kFrame = MidHandTable::kFrame;

engine::Director* director() {
    return engine::Director::getInstance();
}

struct Screen {
    engine::SdlBackend backend{
        engine::SdlBackend::Config{engine::SdlBackend::Mode::OFFSCREEN, 750, 1334, "bench"}};

    Screen() {
        LogSink::setWriter([](const char*, const std::string&) {});
        director()->setBackend(&backend);
        TableSetUp::resetScreen();
        TableSetUp::useGeneratedContent();
    }
    ~Screen() {
        director()->reset();
        director()->setBackend(nullptr);
    }
};

// Steps one frame and draws it even when nothing changed, as when something on it moves. Out of
// line, like drawStraight, so that callgrind can count the instructions of one frame
// (valgrind --tool=callgrind --toggle-collect='*drawnFrame*' --toggle-collect='*drawStraight*').
[[gnu::noinline]] void drawnFrame() {
    director()->requestRedraw();
    director()->stepFrame(kFrame);
}

void BM_EmptyFrame(benchmark::State& state) {
    Screen screen;
    director()->setDamageRegions(false);  // a frame that changed nothing is otherwise not drawn
    director()->runWithScene(engine::Scene::create());
    director()->stepFrame(kFrame);
    for (auto _ : state) drawnFrame();
}

// Passes every call on to the off-screen backend and, while recording, keeps the draw list of
// the frame: each draw call with its texture, vertices and indices, and the clips around them.
class DrawListRecorder : public engine::Backend {
public:
    struct Entry {
        enum class Kind { DRAW, PUSH_CLIP, POP_CLIP };
        Kind kind = Kind::DRAW;
        engine::TextureId texture = 0;
        std::vector<engine::Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<engine::Vec2> clip;
    };

    explicit DrawListRecorder(engine::SdlBackend& to) : to_(to) {}

    bool decodeImage(const std::string& path, engine::Image& out) override {
        return to_.decodeImage(path, out);
    }
    engine::TextureId createTexture(const engine::Image& image) override { return to_.createTexture(image); }
    void destroyTexture(engine::TextureId texture) override { to_.destroyTexture(texture); }
    engine::Size measureText(const engine::TextRequest& request) override { return to_.measureText(request); }
    engine::TextureId renderText(const engine::TextRequest& request, engine::Size& size) override {
        return to_.renderText(request, size);
    }
    engine::Size frameSize() const override { return to_.frameSize(); }
    void setDesignSize(const engine::Size& size) override { to_.setDesignSize(size); }
    void beginFrame(const engine::Color4B& clear) override {
        if (recording) entries.clear();
        to_.beginFrame(clear);
    }
    void drawTriangles(engine::TextureId texture, const engine::Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override {
        if (recording)
            entries.push_back({Entry::Kind::DRAW,
                               texture,
                               {vertices, vertices + vertexCount},
                               {indices, indices + indexCount},
                               {}});
        to_.drawTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
    void pushClipPolygon(const engine::Vec2* points, int count) override {
        if (recording) entries.push_back({Entry::Kind::PUSH_CLIP, 0, {}, {}, {points, points + count}});
        to_.pushClipPolygon(points, count);
    }
    void popClip() override {
        if (recording) entries.push_back({Entry::Kind::POP_CLIP, 0, {}, {}, {}});
        to_.popClip();
    }
    void endFrame() override { to_.endFrame(); }
    bool savePng(const std::string& path) override { return to_.savePng(path); }
    bool preloadSound(const std::string& path) override { return to_.preloadSound(path); }
    engine::SoundId playSound(const std::string& path, bool loop, float volume) override {
        return to_.playSound(path, loop, volume);
    }
    void stopSound(engine::SoundId id) override { to_.stopSound(id); }
    void pauseAllSounds() override { to_.pauseAllSounds(); }
    void resumeAllSounds() override { to_.resumeAllSounds(); }
    void endSounds() override { to_.endSounds(); }
    bool pollEvent(engine::InputEvent& out) override { return to_.pollEvent(out); }

    bool recording = false;
    std::vector<Entry> entries;

private:
    engine::SdlBackend& to_;
};

// One SDL call of the floor: a copy (or fill) of a rectangle, or triangles already clipped.
struct SdlDraw {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool copy = false;
    SDL_Rect source{};
    SDL_FRect target{};
    int flip = SDL_FLIP_NONE;
    SDL_Color color{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// A quad whose corners (bottom-left, bottom-right, top-left, top-right, on screen) lie on an
// upright rectangle of whole texels in one colour becomes a copy, as a hand-written SDL program
// draws its sprites; false for anything else.
bool asCopy(const std::vector<SDL_Vertex>& v, int textureWidth, int textureHeight, SdlDraw& out) {
    if (v.size() != 4) return false;
    const bool upright = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                         v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x;
    const bool texelsFollow = v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y &&
                              v[0].tex_coord.x == v[2].tex_coord.x && v[1].tex_coord.x == v[3].tex_coord.x;
    bool oneColour = true;
    for (const SDL_Vertex& corner : v)
        oneColour = oneColour && std::memcmp(&corner.color, &v[0].color, 4) == 0;
    if (!upright || !texelsFollow || !oneColour) return false;
    const float x0 = std::min(v[0].position.x, v[1].position.x),
                x1 = std::max(v[0].position.x, v[1].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y),
                y1 = std::max(v[0].position.y, v[2].position.y);
    out.target = {x0, y0, x1 - x0, y1 - y0};
    out.color = v[0].color;
    out.copy = true;
    if (!out.texture) return true;
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x) * textureWidth;
    const float u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x) * textureWidth;
    const float w0 = std::min(v[0].tex_coord.y, v[2].tex_coord.y) * textureHeight;
    const float w1 = std::max(v[0].tex_coord.y, v[2].tex_coord.y) * textureHeight;
    for (float edge : {u0, u1, w0, w1}) {
        if (std::fabs(edge - std::round(edge)) > 1e-3f) return false;
    }
    out.source = {int(std::lround(u0)), int(std::lround(w0)), int(std::lround(u1 - u0)),
                  int(std::lround(w1 - w0))};
    const bool mirroredX = (v[0].position.x < v[1].position.x) != (v[0].tex_coord.x < v[1].tex_coord.x);
    const bool mirroredY = (v[2].position.y < v[0].position.y) != (v[2].tex_coord.y < v[0].tex_coord.y);
    out.flip = (mirroredX ? SDL_FLIP_HORIZONTAL : 0) | (mirroredY ? SDL_FLIP_VERTICAL : 0);
    return true;
}

// The clipper's vertices from SDL's, and back.
engine::PixelVertex pixelVertex(const SDL_Vertex& v) {
    return {{v.position.x, v.position.y},
            {v.color.r, v.color.g, v.color.b, v.color.a},
            {v.tex_coord.x, v.tex_coord.y}};
}
SDL_Vertex sdlVertex(const engine::PixelVertex& v) {
    return {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
}

// The floor's SDL calls for a recorded draw list on `backend`'s textures, one pixel per unit.
std::vector<SdlDraw> sdlDraws(const std::vector<DrawListRecorder::Entry>& entries,
                              engine::SdlBackend& backend) {
    const float height = backend.frameSize().height;
    auto pixel = [height](const engine::Vec2& p) { return SDL_FPoint{p.x, height - p.y}; };
    engine::PolygonClipper clipper;
    std::vector<SdlDraw> draws;
    for (const DrawListRecorder::Entry& entry : entries) {
        using Kind = DrawListRecorder::Entry::Kind;
        if (entry.kind == Kind::PUSH_CLIP) {
            std::vector<engine::Vec2> polygon;
            for (const engine::Vec2& p : entry.clip) polygon.push_back({pixel(p).x, pixel(p).y});
            clipper.push(polygon);
            continue;
        }
        if (entry.kind == Kind::POP_CLIP) {
            clipper.pop();
            continue;
        }
        SdlDraw draw;
        bool opaque = false;
        draw.texture = entry.texture ? backend.sdlTexture(entry.texture, &opaque) : nullptr;
        if (entry.texture && !draw.texture) continue;
        std::vector<SDL_Vertex> vertices;
        for (const engine::Vertex& v : entry.vertices) {
            vertices.push_back(
                {pixel(v.position), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
            opaque = opaque && v.color.a == 255;
        }
        draw.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        int width = 0, height = 0;
        if (draw.texture) SDL_QueryTexture(draw.texture, nullptr, nullptr, &width, &height);
        const std::vector<int> indices(entry.indices.begin(), entry.indices.end());
        if (clipper.active()) {
            std::vector<engine::PixelVertex> corners, clipped;
            for (const SDL_Vertex& v : vertices) corners.push_back(pixelVertex(v));
            clipper.clip(corners.data(), int(corners.size()), indices.data(), int(indices.size()), clipped,
                         draw.indices);
            for (const engine::PixelVertex& v : clipped) draw.vertices.push_back(sdlVertex(v));
        } else if (!asCopy(vertices, width, height, draw)) {
            draw.vertices = vertices;
            draw.indices = indices;
        }
        // Whole pixels, as the software rasterizer needs for neighbouring triangles to meet.
        for (SDL_Vertex& v : draw.vertices) v.position = {std::round(v.position.x), std::round(v.position.y)};
        draws.push_back(std::move(draw));
    }
    return draws;
}

// Draws the floor's frame: clear, every call, flush.
[[gnu::noinline]] void drawStraight(SDL_Renderer* renderer, const std::vector<SdlDraw>& draws) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const SdlDraw& draw : draws) {
        if (draw.copy && !draw.texture) {
            SDL_SetRenderDrawBlendMode(renderer,
                                       draw.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
            SDL_RenderFillRectF(renderer, &draw.target);
            continue;
        }
        if (draw.texture) {
            SDL_SetTextureBlendMode(draw.texture, draw.blend);
            const SDL_Color mod = draw.copy ? draw.color : SDL_Color{255, 255, 255, 255};
            SDL_SetTextureColorMod(draw.texture, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(draw.texture, mod.a);
        }
        if (draw.copy) {
            SDL_RenderCopyExF(renderer, draw.texture, &draw.source, &draw.target, 0, nullptr,
                              static_cast<SDL_RendererFlip>(draw.flip));
        } else if (!draw.indices.empty()) {
            SDL_RenderGeometry(renderer, draw.texture, draw.vertices.data(), int(draw.vertices.size()),
                               draw.indices.data(), int(draw.indices.size()));
        }
    }
    SDL_RenderFlush(renderer);
}

void BM_TableMidHandFrame(benchmark::State& state) {
    Screen screen;
    director()->setDamageRegions(false);  // every frame whole, as when everything on it changed
    GameController* controller = MidHandTable::start();
    for (auto _ : state) drawnFrame();
    state.counters["draw_calls"] = director()->getDrawCalls();
    controller->release();
}

// The same table while only the countdown ring turns: each frame is a tick of 0.1 s, drawn only
// where the ring changed.
void BM_TableCountdownTick(benchmark::State& state) {
    Screen screen;
    GameController* controller = MidHandTable::start();
    director()->stepFrame(kFrame);
    for (auto _ : state) director()->stepFrame(0.1f);
    const engine::Rect damage = director()->getLastDamage();
    const engine::Size screenSize = director()->getVisibleSize();
    state.counters["damaged_share"] =
        damage.size.width * damage.size.height / (screenSize.width * screenSize.height);
    controller->release();
}

void BM_TableFrameStraightToSdl(benchmark::State& state) {
    Screen screen;
    DrawListRecorder recorder(screen.backend);
    director()->setBackend(&recorder);
    director()->setDamageRegions(false);
    GameController* controller = MidHandTable::start();
    recorder.recording = true;
    drawnFrame();
    recorder.recording = false;
    const std::vector<SdlDraw> draws = sdlDraws(recorder.entries, screen.backend);
    // The floor must draw the engine's picture: count the pixels that differ by more than rounding.
    engine::Image engineFrame, floorFrame;
    screen.backend.readPixels(engineFrame);
    drawStraight(screen.backend.sdlRenderer(), draws);
    screen.backend.readPixels(floorFrame);
    size_t differing = 0;
    for (size_t i = 0; i + 3 < engineFrame.rgba.size() && i + 3 < floorFrame.rgba.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            if (std::abs(int(engineFrame.rgba[i + c]) - int(floorFrame.rgba[i + c])) > 2) {
                ++differing;
                break;
            }
        }
    }
    for (auto _ : state) drawStraight(screen.backend.sdlRenderer(), draws);
    state.counters["sdl_calls"] = double(draws.size());
    state.counters["pixels_differing"] = double(differing);
    controller->release();
    director()->setBackend(&screen.backend);
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableMidHandFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCountdownTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrameStraightToSdl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
