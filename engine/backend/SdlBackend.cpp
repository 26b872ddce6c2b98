#include "engine/backend/SdlBackend.h"

#include <SDL_syswm.h>
#include <poll.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/backend/GlesBackend.h"
#include "engine/backend/ImageFile.h"
#include "engine/backend/SurfaceImage.h"
#include "engine/backend/TextImage.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

namespace {

// A wait in seconds as the whole milliseconds SDL and poll(2) take, rounded up.
int milliseconds(double seconds) {
    return static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 1e6) * 1000));
}

// SDL reads the vertices where they lie, field by field a vertex apart, and their colours as its own.
constexpr int kVertexStride = sizeof(PixelVertex);
static_assert(sizeof(Color4B) == sizeof(SDL_Color) && offsetof(Color4B, a) == offsetof(SDL_Color, a));

constexpr int kMixerChannels = 32;
#ifdef __GLIBC__
// Blocks at least this large are mapped for themselves (see the constructor).
constexpr int kMmapThreshold = 1024 * 1024;
#endif
// Pixels from which a see-through picture is copied from a scaled copy of its own (see copyRectangle).
constexpr int kScaledBeforehandArea = 64 * 64;
// Scaled parts kept per picture.
constexpr size_t kScaledPerTexture = 8;
// The mixer's format is the one the table's sounds are stored in (16-bit stereo at 44.1 kHz), so
// they load without conversion: SDL 2.26 on x86-64 has no sample converters when it does not see
// SSE2 on the CPU, and there every sound in another format fails to load.
constexpr int kMixerRate = 44100;
constexpr Uint16 kMixerFormat = AUDIO_S16SYS;
constexpr int kMixerOutputs = 2;
constexpr int kMixerChunkFrames = 1024;
// Nobody hears the dummy device (off-screen, or chosen by SDL_AUDIODRIVER), so it mixes in longer
// buffers: its thread wakes once per buffer, 43 times a second at 1024 frames and 5 at this size.
constexpr int kUnheardChunkFrames = 8192;
// Seconds after a sound starts (or is loaded) before the device closes when nothing plays then.
// Reopening it for the next sound takes a few milliseconds.
constexpr float kQuietSeconds = 1.0f;
const char* const kQuietKey = "SdlBackend.closeAudioWhenQuiet";

// Opens the file through SDL, so the path is resolved as SDL's own file loaders resolve it. The
// sound methods use it when there is no audio device to load with.
bool fileExists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

float triangleArea(const Vec2& a, const Vec2& b, const Vec2& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

PixelVertex midpoint(const PixelVertex& a, const PixelVertex& b) {
    auto half = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return PixelVertex{{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                       {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
                        half(a.color.a, b.color.a)},
                       {(a.uv.x + b.uv.x) / 2, (a.uv.y + b.uv.y) / 2}};
}

// SDL 2.26's software rasterizer overflows its fixed-point maths, and reads outside the texture,
// on textured triangles that are large on screen for the size of their texture. Such triangles are
// split at their edge midpoints until (box side)^2 x (texture side) stays well below the limit.
void splitLargeTriangles(std::vector<PixelVertex>& vertices, std::vector<int>& indices, int textureSide) {
    constexpr double kLimit = 1 << 27;
    auto tooLarge = [&](const PixelVertex& a, const PixelVertex& b, const PixelVertex& c) {
        const float width = std::max({a.position.x, b.position.x, c.position.x}) -
                            std::min({a.position.x, b.position.x, c.position.x});
        const float height = std::max({a.position.y, b.position.y, c.position.y}) -
                             std::min({a.position.y, b.position.y, c.position.y});
        const double side = std::max(width, height);
        return side * side * textureSide > kLimit;
    };
    for (size_t t = 0; t + 2 < indices.size();) {
        const PixelVertex a = vertices[indices[t]], b = vertices[indices[t + 1]],
                          c = vertices[indices[t + 2]];
        if (!tooLarge(a, b, c)) {
            t += 3;
            continue;
        }
        const int ab = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {midpoint(a, b), midpoint(b, c), midpoint(c, a)});
        const int bc = ab + 1, ca = ab + 2;
        const int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        // The middle piece takes this triangle's place and is checked again; the corners go last.
        indices[t] = ab, indices[t + 1] = bc, indices[t + 2] = ca;
        indices.insert(indices.end(), {ia, ab, ca, ab, ib, bc, ca, bc, ic});
    }
}

// Whether a textured triangle maps x to u and y to v alone, as a copy of a texture rectangle does;
// false for a picture stored turned or a quad turned a quarter on screen.
bool followsAxes(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, int textureSide) {
    const float ex1 = b.position.x - a.position.x, ey1 = b.position.y - a.position.y;
    const float ex2 = c.position.x - a.position.x, ey2 = c.position.y - a.position.y;
    const float det = ex1 * ey2 - ex2 * ey1;
    if (std::fabs(det) < 1e-6f) return true;  // nothing to draw
    const float du1 = b.uv.x - a.uv.x, du2 = c.uv.x - a.uv.x;
    const float dv1 = b.uv.y - a.uv.y, dv2 = c.uv.y - a.uv.y;
    const float duPerY = (ex1 * du2 - ex2 * du1) / det;
    const float dvPerX = (dv1 * ey2 - dv2 * ey1) / det;
    constexpr float kTexelsPerPixel = 1e-4f;
    return std::fabs(duPerY) * textureSide < kTexelsPerPixel &&
           std::fabs(dvPerX) * textureSide < kTexelsPerPixel;
}

// SDL's software renderer draws two triangles sharing two vertices that make an upright rectangle of
// one colour as a copy of the texture between two opposite corners' coordinates, whatever the other
// corners say: a turned picture would come out mirrored. Triangles that do not follow the axes get
// vertices of their own, so that no neighbour shares two of them and they are drawn as triangles.
void separateTurnedTriangles(std::vector<PixelVertex>& vertices, std::vector<int>& indices, int textureSide) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const PixelVertex a = vertices[indices[t]], b = vertices[indices[t + 1]],
                          c = vertices[indices[t + 2]];
        if (followsAxes(a, b, c, textureSide)) continue;
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices[t] = first, indices[t + 1] = first + 1, indices[t + 2] = first + 2;
    }
}

// Whether two neighbouring triangles share two corners: SDL's software renderer draws such a pair
// as one copy when it makes an upright rectangle. Lone triangles it fills pixel by pixel, each the
// same whatever the clip.
bool pairsTriangles(const std::vector<int>& indices) {
    for (size_t t = 0; t + 5 < indices.size(); t += 3) {
        int shared = 0;
        for (size_t i = t; i < t + 3; ++i)
            shared += std::count(indices.begin() + t + 3, indices.begin() + t + 6, indices[i]) > 0;
        if (shared >= 2) return true;
    }
    return false;
}

// Keys without an engine meaning map to NONE, which makes translate drop the event. Escape and F1
// stand in on a desktop keyboard for the back and menu keys.
KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_F1:
        case SDLK_MENU:
            return KeyCode::MENU;
        default:
            return KeyCode::NONE;
    }
}

}  // namespace

SdlBackend::SdlBackend(const Config& config) : config_(config) {
#ifdef __GLIBC__
    // Pictures are decoded and uploaded in blocks of hundreds of kilobytes. glibc raises its mmap
    // threshold past every such block freed, so the next ones come from the heap of the thread
    // that made them, which keeps them resident once freed: 15 MB after the table's sheets. A
    // fixed threshold gives them back when freed.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
    ok_ = openRenderer();
    designSize_ = Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    // Off the screen nobody hears the sounds; tests read what played from the records instead.
    AudioEngine::getInstance()->setRecording(config_.mode != Mode::WINDOW);
}

SdlBackend::~SdlBackend() {
    endSounds();
    for (auto& entry : textures_) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        for (const Scaled& scaled : entry.second.scaled) SDL_DestroyTexture(scaled.texture);
    }
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    gl_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlBackend: cannot start video: %s", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool SdlBackend::openGles() {
    pixelWidth_ = std::max(1, config_.width);
    pixelHeight_ = std::max(1, config_.height);
    // Off-screen the GL backend makes a pbuffer context of its own; a window's is current.
    GlesBackend::Mode context = GlesBackend::Mode::PBUFFER;
    if (config_.mode == Mode::WINDOW) {
        if (!startVideo()) return false;
        // The attributes the table asks of a phone's view.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   pixelWidth_, pixelHeight_,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        glContext_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!glContext_) {
            log("SdlBackend: cannot create a GL ES 2 context: %s", SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        outputSize(pixelWidth_, pixelHeight_);
        context = GlesBackend::Mode::HOSTED;
    }
    gl_ = std::make_unique<GlesBackend>(
        GlesBackend::Config{context, pixelWidth_, pixelHeight_, config_.clipThroughStencil});
    return gl_->ok();
}

void SdlBackend::outputSize(int& width, int& height) const {
    if (glContext_) {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    } else if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

bool SdlBackend::openRenderer() {
    if (config_.gles) return openGles();
    if (config_.mode == Mode::OFFSCREEN) {
        // The software renderer draws into a plain surface: no video driver or display involved.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, config_.width), std::max(1, config_.height),
                                                  32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        if (!startVideo()) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, config_.width), std::max(1, config_.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            // The software renderer draws straight into the window's own surface, which keeps the
            // frame between presents: showing a frame sends only its damaged part to the screen.
            // The surface is the windowing system's own, not a texture that SDL would upload and
            // draw whole through an accelerated renderer at every present.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_)
                renderer_ =
                    SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
    }
    if (!renderer_) {
        log("SdlBackend: cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    outputSize(pixelWidth_, pixelHeight_);
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (window_ && !softwareRenderer_ && SDL_RenderTargetSupported(renderer_)) {
        // Frames are kept in a texture so the last one can still be read after it is shown.
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          pixelWidth_, pixelHeight_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlBackend::openAudio() {
    if (audioOpen_ || audioFailed_) return;
    audioFailed_ = true;  // until the device is open
    if (config_.mode != Mode::WINDOW && !std::getenv("SDL_AUDIODRIVER")) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlBackend: no audio: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    const char* driver = SDL_GetCurrentAudioDriver();
    const int frames = driver && std::strcmp(driver, "dummy") == 0 ? kUnheardChunkFrames : kMixerChunkFrames;
    if (Mix_OpenAudio(kMixerRate, kMixerFormat, kMixerOutputs, frames) != 0) {
        log("SdlBackend: cannot open audio: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixerChannels);
    channelSound_.assign(kMixerChannels, 0);
    // Sounds loaded for an earlier device of another format would play as noise.
    int rate = 0, outputs = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &outputs);
    if (rate != audioRate_ || format != audioFormat_ || outputs != audioOutputs_) {
        for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
        chunks_.clear();
        audioRate_ = rate;
        audioFormat_ = format;
        audioOutputs_ = outputs;
    }
    audioOpen_ = true;
    audioFailed_ = false;
}

void SdlBackend::scheduleQuietCheck() {
    Director::getInstance()->getScheduler()->schedule([this](float) { closeAudioWhenQuiet(); }, this, 0, 0,
                                                      kQuietSeconds, false, kQuietKey);
}

void SdlBackend::closeAudioWhenQuiet() {
    if (!audioOpen_) return;
    if (Mix_Playing(-1) > 0) {
        scheduleQuietCheck();
        return;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen_ = false;
}

// Events put in here come out of pollEvent before those of SDL, in the order they were queued.
void SdlBackend::queueEvent(const InputEvent& event) {
    queued_.push_back(event);
}

bool SdlBackend::decodeImage(const std::string& path, Image& out) {
    return decodeImageFile(path, out);
}

TextureId SdlBackend::keep(SDL_Texture* texture, bool opaque, int width, int height) {
    const TextureId id = nextTexture_++;
    textures_[id] = Texture{texture, opaque, width, height, {}};
    return id;
}

TextureId SdlBackend::createTexture(const Image& image) {
    if (!image.valid()) return 0;
    if (gl_) return gl_->createTexture(image);
    bool opaque = true;
    for (size_t i = 3; opaque && i < image.rgba.size(); i += 4) opaque = image.rgba[i] == 255;
    if (!renderer_) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) {
        log("SdlBackend: cannot create a %dx%d texture: %s", image.width, image.height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return keep(texture, opaque, image.width, image.height);
}

void SdlBackend::destroyTexture(TextureId id) {
    if (gl_) return gl_->destroyTexture(id);
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    for (const Scaled& scaled : found->second.scaled) SDL_DestroyTexture(scaled.texture);
    textures_.erase(found);
}

Size SdlBackend::measureText(const TextRequest& request) {
    return TextRenderer::shared().measure(request);
}

TextureId SdlBackend::renderText(const TextRequest& request, Size& outSize) {
    if (!renderer_ && !gl_) {
        outSize = measureText(request);
        return 0;
    }
    Image image;
    if (!renderTextImage(request, image, outSize)) return 0;
    // A texture in the pictures' format, as createTexture makes: SDL blends a texture of the
    // frame's own format with SIMD code on x86-64 and plain code elsewhere, a step apart.
    return createTexture(image);
}

Size SdlBackend::frameSize() const {
    return Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
}

void SdlBackend::setDesignSize(const Size& visibleSize) {
    if (visibleSize.width <= 0 || visibleSize.height <= 0) return;
    designSize_ = visibleSize;
    scaleX_ = pixelWidth_ / visibleSize.width;
    scaleY_ = pixelHeight_ / visibleSize.height;
    if (gl_) gl_->setDesignSize(visibleSize);
}

Vec2 SdlBackend::toPixels(const Vec2& p) const {
    return Vec2{p.x * scaleX_, pixelHeight_ - p.y * scaleY_};
}

// Goes from window units to pixels to design units, undoing toPixels in the second step. With a
// window 400 units wide, 800 pixels across and scale 2, a click at x = 100 becomes pixel 200 and
// design x = 100.
Vec2 SdlBackend::toDesign(int windowX, int windowY) const {
    int windowWidth = pixelWidth_;
    int windowHeight = pixelHeight_;
    if (window_) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float px = windowWidth > 0 ? windowX * static_cast<float>(pixelWidth_) / windowWidth : 0;
    const float py = windowHeight > 0 ? windowY * static_cast<float>(pixelHeight_) / windowHeight : 0;
    return Vec2(px / scaleX_, (pixelHeight_ - py) / scaleY_);
}

bool SdlBackend::setDamage(const Rect& area) {
    if (gl_) return gl_->setDamage(area);
    if (!renderer_) return false;
    const GlesRenderer::Area pixels =
        GlesBackend::damagedPixels(toPixels(Vec2(area.getMinX(), area.getMaxY())),
                                   toPixels(Vec2(area.getMaxX(), area.getMinY())), pixelWidth_, pixelHeight_);
    damage_ = SDL_Rect{pixels.x, pixels.y, pixels.w, pixels.h};
    return true;
}

void SdlBackend::beginFrame(const Color4B& clear) {
    if (gl_) return gl_->beginFrame(clear);
    while (clipper_.active()) clipper_.pop();
    if (!renderer_) return;
    if (frameTexture_) SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    if (!damage_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // The clear ignores the clip rectangle: the area is filled instead, replacing what it held.
    SDL_RenderSetClipRect(renderer_, &*damage_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &*damage_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::drawTriangles(TextureId id, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount) {
    if (gl_) return gl_->drawTriangles(id, vertices, vertexCount, indices, indexCount);
    if (!renderer_ || !vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    Texture* texture = nullptr;
    if (id != 0) {
        auto found = textures_.find(id);
        if (found == textures_.end() || !found->second.texture) return;
        texture = &found->second;
    }
    vertices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        vertices_[i].position = toPixels(v.position);
        vertices_[i].color = v.color;
        vertices_[i].uv = v.uv;
    }
    indices_.assign(indices, indices + indexCount);
    if (!clipper_.active()) {
        if (vertexCount == 4 && indexCount == 6 && copyRectangle(texture, vertices_.data(), indices_.data()))
            return;
        if (softwareRenderer_ && copyQuads(texture)) return;
        renderGeometry(texture, vertices_, indices_);
        return;
    }
    clippedVertices_.clear();
    clippedIndices_.clear();
    clipper_.clip(vertices_.data(), vertexCount, indices_.data(), indexCount, clippedVertices_,
                  clippedIndices_);
    if (!clippedIndices_.empty()) renderGeometry(texture, clippedVertices_, clippedIndices_);
}

void SdlBackend::renderGeometry(const Texture* texture, std::vector<PixelVertex>& vertices,
                                std::vector<int>& indices) {
    SDL_Texture* sdlTexture = texture ? texture->texture : nullptr;
    // The software rasterizer truncates positions to whole pixels. Two triangles whose shared
    // corner came out of the clipper as 269.99997 and 270.0 then meet at pixels 269 and 270 and
    // leave a line of holes between them; rounded to the nearest pixel first, they meet.
    if (softwareRenderer_) {
        for (PixelVertex& v : vertices) v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
    if (sdlTexture) {
        bool opaque = texture->opaque;
        for (const PixelVertex& v : vertices) opaque = opaque && v.color.a == 255;
        // Opaque pictures skip blending, which the software renderer does per pixel.
        SDL_SetTextureBlendMode(sdlTexture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
        if (softwareRenderer_) {
            const int side = std::max(texture->width, texture->height);
            splitLargeTriangles(vertices, indices, side);
            separateTurnedTriangles(vertices, indices, side);
        }
    }
    const auto draw = [&] {
        const PixelVertex& first = vertices.front();
        SDL_RenderGeometryRaw(renderer_, sdlTexture, &first.position.x, kVertexStride,
                              reinterpret_cast<const SDL_Color*>(&first.color), kVertexStride, &first.uv.x,
                              kVertexStride, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int));
    };
    if (sdlTexture && damage_ && frameSurface()) {
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (const PixelVertex& v : vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        const SDL_Rect box = touchedPixels(x0, y0, x1, y1);
        if (!SDL_HasIntersection(&box, &*damage_)) return;
        // Upright textured rectangles among the triangles are copied, and scaled, by the renderer.
        if (crossesDamage(box) && pairsTriangles(indices)) {
            drawAcrossDamage(box, draw);
            return;
        }
    }
    draw();
}

SDL_Surface* SdlBackend::frameSurface() const {
    if (!softwareRenderer_ || frameTexture_) return nullptr;
    SDL_Surface* frame = window_ ? SDL_GetWindowSurface(window_) : surface_;
    return frame && frame->format->BytesPerPixel == 4 ? frame : nullptr;
}

SDL_Rect SdlBackend::touchedPixels(float x0, float y0, float x1, float y1) const {
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(pixelWidth_, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(pixelHeight_, static_cast<int>(std::ceil(y1)) + 1);
    return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool SdlBackend::crossesDamage(const SDL_Rect& box) const {
    const SDL_Rect& area = *damage_;
    return box.x < area.x || box.y < area.y || box.x + box.w > area.x + area.w ||
           box.y + box.h > area.y + area.h;
}

void SdlBackend::drawAcrossDamage(const SDL_Rect& box, const std::function<void()>& draw) {
    SDL_Surface* frame = frameSurface();
    SDL_RenderFlush(renderer_);
    auto row = [frame](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
    };
    keptPixels_.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
    for (int y = 0; y < box.h; ++y)
        std::memcpy(&keptPixels_[static_cast<size_t>(y) * box.w], row(box.y + y) + box.x,
                    sizeof(Uint32) * box.w);
    SDL_RenderSetClipRect(renderer_, nullptr);
    draw();
    SDL_RenderFlush(renderer_);
    SDL_RenderSetClipRect(renderer_, &*damage_);
    // Back outside the damaged area: rows above and below it whole, beside it the parts left and right.
    const SDL_Rect& area = *damage_;
    for (int y = 0; y < box.h; ++y) {
        const Uint32* kept = &keptPixels_[static_cast<size_t>(y) * box.w];
        Uint32* out = row(box.y + y) + box.x;
        const int frameY = box.y + y;
        if (frameY < area.y || frameY >= area.y + area.h) {
            std::memcpy(out, kept, sizeof(Uint32) * box.w);
            continue;
        }
        const int left = std::clamp(area.x - box.x, 0, box.w),
                  right = std::clamp(area.x + area.w - box.x, 0, box.w);
        std::memcpy(out, kept, sizeof(Uint32) * left);
        std::memcpy(out + right, kept + right, sizeof(Uint32) * (box.w - right));
    }
}

void SdlBackend::copyScaled(Texture& texture, const SDL_Rect& source, const SDL_Rect& target) {
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(texture.texture, &blend);
    SDL_GetTextureColorMod(texture.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture.texture, &a);
    auto found = std::find_if(texture.scaled.begin(), texture.scaled.end(), [&](const Scaled& scaled) {
        return SDL_RectEquals(&scaled.source, &source) && scaled.width == target.w &&
               scaled.height == target.h;
    });
    if (found == texture.scaled.end()) {
        // A few parts of a sheet show at once (the board's cards): the one unused longest makes way.
        if (texture.scaled.size() >= kScaledPerTexture) {
            found = std::min_element(texture.scaled.begin(), texture.scaled.end(),
                                     [](const Scaled& l, const Scaled& r) { return l.used < r.used; });
            SDL_DestroyTexture(found->texture);
            texture.scaled.erase(found);
        }
        // In the pictures' format: SDL blends a copy of the frame's own format with SIMD code on
        // x86-64 and other code on ARM, a step apart at the see-through edges.
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                              target.w, target.h);
        if (!made) return;
        const SDL_Rect whole{0, 0, target.w, target.h};
        SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture.texture, 255);
        SDL_SetRenderTarget(renderer_, made);
        SDL_RenderCopy(renderer_, texture.texture, &source, &whole);
        SDL_SetRenderTarget(renderer_, nullptr);  // back to the frame, with its clip
        texture.scaled.push_back({made, source, target.w, target.h, 0});
        found = texture.scaled.end() - 1;
    }
    found->used = ++scaledUses_;
    SDL_SetTextureBlendMode(found->texture, blend);
    SDL_SetTextureColorMod(found->texture, r, g, b);
    SDL_SetTextureAlphaMod(found->texture, a);
    SDL_RenderCopy(renderer_, found->texture, nullptr, &target);
}

// A batch of quads (a character-map label's digits) drawn as copies when every quad is a
// rectangle copyRectangle takes: the software rasterizer samples a picture's texels in float code
// of SDL's own, whose rounding differs between CPUs, while a copy steps in whole numbers.
bool SdlBackend::copyQuads(Texture* texture) {
    const int quads = static_cast<int>(vertices_.size() / 4);
    if (vertices_.size() % 4 != 0 || indices_.size() != static_cast<size_t>(quads) * 6) return false;
    std::vector<int> local(indices_.size());
    for (size_t i = 0; i < indices_.size(); ++i) local[i] = indices_[i] - static_cast<int>(i / 6) * 4;
    for (const bool draw : {false, true}) {
        for (int q = 0; q < quads; ++q) {
            if (!copyRectangle(texture, vertices_.data() + q * 4, local.data() + q * 6, draw)) return false;
        }
    }
    return true;
}

// Draws an axis-aligned rectangle of one colour whose picture is not turned as a copy: much faster
// than two triangles on the software renderer. Answers false when the quad is anything else; with
// `draw` false it only answers.
bool SdlBackend::copyRectangle(Texture* texture, const PixelVertex* v, const int* indices, bool draw) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    // Every corner on the rectangle's corners, u following x and v following y, one colour.
    float u[2] = {-1, -1}, w[2] = {-1, -1};
    bool corners[2][2] = {};
    for (int i = 0; i < 4; ++i) {
        const int cx = v[i].position.x == x0 ? 0 : v[i].position.x == x1 ? 1 : -1;
        const int cy = v[i].position.y == y0 ? 0 : v[i].position.y == y1 ? 1 : -1;
        if (cx < 0 || cy < 0 || corners[cx][cy]) return false;
        corners[cx][cy] = true;
        if (!(v[i].color == v[0].color)) return false;
        if (u[cx] < 0) u[cx] = v[i].uv.x;
        if (w[cy] < 0) w[cy] = v[i].uv.y;
        if (u[cx] != v[i].uv.x || w[cy] != v[i].uv.y) return false;
    }
    float covered = 0;
    for (int t = 0; t < 6; t += 3) {
        for (int k = 0; k < 3; ++k) {
            if (indices[t + k] < 0 || indices[t + k] > 3) return false;
        }
        covered +=
            triangleArea(v[indices[t]].position, v[indices[t + 1]].position, v[indices[t + 2]].position);
    }
    const float area = (x1 - x0) * (y1 - y0);
    if (std::fabs(covered - area) > area * 1e-4f) return false;
    const Color4B color = v[0].color;
    // As in renderGeometry: the software renderer truncates, and a corner a rounding error short
    // of a whole pixel (which another CPU's arithmetic may not make) would lose that pixel.
    if (softwareRenderer_) x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
    const SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
    if (!texture) {
        if (draw) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &target);
        }
        return true;
    }
    // The source must be whole texels, as sprite frames are.
    const float left = std::min(u[0], u[1]) * texture->width, right = std::max(u[0], u[1]) * texture->width;
    const float top = std::min(w[0], w[1]) * texture->height, bottom = std::max(w[0], w[1]) * texture->height;
    auto whole = [](float value) { return std::fabs(value - std::round(value)) < 1e-3f; };
    if (!whole(left) || !whole(right) || !whole(top) || !whole(bottom) || right - left < 1 ||
        bottom - top < 1) {
        return false;
    }
    if (!draw) return true;
    const SDL_Rect source{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                          static_cast<int>(std::lround(right - left)),
                          static_cast<int>(std::lround(bottom - top))};
    const int flip = (u[0] > u[1] ? SDL_FLIP_HORIZONTAL : 0) | (w[0] > w[1] ? SDL_FLIP_VERTICAL : 0);
    const bool opaque = texture->opaque && color.a == 255;
    SDL_SetTextureBlendMode(texture->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture->texture, color.a);
    const auto copy = [&] {
        SDL_RenderCopyExF(renderer_, texture->texture, &source, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    };
    // The renderer places the copy at whole pixels, cutting off the fractions.
    const SDL_Rect pixels{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    const bool scaled = softwareRenderer_ && flip == 0 && pixels.w > 0 && pixels.h > 0 &&
                        (pixels.w != source.w || pixels.h != source.h);
    // Copied from a picture scaled beforehand, one is blended by the same routine as when scaled on
    // the way when it is opaque or tinted; a see-through one at full colour is not (SDL has a
    // faster blend for plain copies), so large ones, which a damaged area often cuts, are always
    // copied from their scaled picture, whole frame or not.
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    const bool sameBlend = opaque || !white;
    const bool alwaysScaledBeforehand = scaled && !sameBlend && pixels.w * pixels.h >= kScaledBeforehandArea;
    if (damage_ && frameSurface()) {
        const SDL_Rect box = touchedPixels(x0, y0, x1, y1);
        if (!SDL_HasIntersection(&box, &*damage_)) return true;
        if (!alwaysScaledBeforehand && crossesDamage(box) && (pixels.w != source.w || pixels.h != source.h)) {
            if (scaled && sameBlend) {
                copyScaled(*texture, source, pixels);
            } else {
                drawAcrossDamage(box, copy);
            }
            return true;
        }
    }
    if (alwaysScaledBeforehand) {
        copyScaled(*texture, source, pixels);
    } else {
        copy();
    }
    return true;
}

void SdlBackend::pushClipPolygon(const Vec2* points, int count) {
    if (gl_) return gl_->pushClipPolygon(points, count);
    // Nothing is drawn without a renderer: the clip would only cost time.
    if (!renderer_) return;
    std::vector<Vec2> polygon;
    for (int i = 0; points && i < count; ++i) polygon.push_back(toPixels(points[i]));
    clipper_.push(polygon);
}

void SdlBackend::popClip() {
    if (gl_) return gl_->popClip();
    if (!renderer_) return;
    clipper_.pop();
}

void SdlBackend::endFrame() {
    if (gl_) {
        gl_->endFrame();
        if (window_) present();
        return;
    }
    if (!renderer_) return;
    const std::optional<SDL_Rect> damage = damage_;
    if (damage_) SDL_RenderSetClipRect(renderer_, nullptr);
    damage_.reset();
    if (!window_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    if (damage && !frameTexture_ && softwareRenderer_) {
        SDL_RenderFlush(renderer_);
        if (damage->w > 0 && damage->h > 0) SDL_UpdateWindowSurfaceRects(window_, &*damage, 1);
        return;
    }
    present();
}

void SdlBackend::present() {
    if (gl_) {
        gl_->present();
        if (window_) SDL_GL_SwapWindow(window_);
        return;
    }
    if (!renderer_) return;
    if (!frameTexture_ && softwareRenderer_) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlBackend::capture() {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return SDL_DuplicateSurface(surface_);
    }
    if (SDL_Surface* frame = frameSurface()) {
        SDL_RenderFlush(renderer_);
        return SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    if (!renderer_ || !frameTexture_) return nullptr;
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    SDL_SetRenderTarget(renderer_, frameTexture_);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

SDL_Texture* SdlBackend::sdlTexture(TextureId texture, bool* opaque) const {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return nullptr;
    if (opaque) *opaque = found->second.opaque;
    return found->second.texture;
}

bool SdlBackend::readPixels(Image& out) {
    if (gl_) return gl_->readPixels(out);
    SDL_Surface* frame = capture();
    const bool done = surfaceToImage(frame, out);
    if (frame) SDL_FreeSurface(frame);
    return done;
}

bool SdlBackend::encodePng(std::vector<uint8_t>& out) {
    out.clear();
    Image frame;
    return readPixels(frame) && encodePngBytes(frame, out);
}

bool SdlBackend::savePng(const std::string& path) {
    Image frame;
    return readPixels(frame) && writePngFile(frame, path);
}

// Loads a sound once and keeps it under its path until endSounds. A failure is not remembered, so
// the next request tries the file again. The mixer has to be open, as loading converts to its
// output format.
Mix_Chunk* SdlBackend::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        log("SdlBackend: cannot load sound %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, loaded);
    return loaded;
}

bool SdlBackend::preloadSound(const std::string& path) {
    if (chunks_.count(path)) return true;
    openAudio();
    if (!audioOpen_) return fileExists(path);
    scheduleQuietCheck();
    return chunk(path) != nullptr;
}

SoundId SdlBackend::playSound(const std::string& path, bool loop, float volume) {
    openAudio();
    if (!audioOpen_) return fileExists(path) ? nextSound_++ : 0;
    Mix_Chunk* sound = chunk(path);
    if (!sound) return 0;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelSound_.size())) return 0;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    scheduleQuietCheck();
    channelSound_[channel] = nextSound_;
    return nextSound_++;
}

void SdlBackend::stopSound(SoundId id) {
    // 0 marks unused slots in channelSound_, so it must not be searched for as an id.
    if (!audioOpen_ || id == 0) return;
    // A channel that has since started another sound belongs to that sound and is left alone.
    for (size_t channel = 0; channel < channelSound_.size(); ++channel) {
        if (channelSound_[channel] != id) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        channelSound_[channel] = 0;
    }
}

void SdlBackend::pauseAllSounds() {
    // Channel -1 stands for all of them.
    if (audioOpen_) Mix_Pause(-1);
}

void SdlBackend::resumeAllSounds() {
    if (audioOpen_) Mix_Resume(-1);
}

void SdlBackend::endSounds() {
    Director::getInstance()->getScheduler()->unschedule(kQuietKey, this);
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioOpen_ = false;
    }
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_Quit();
}

bool SdlBackend::translate(const SDL_Event& event, InputEvent& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.type = InputEvent::Type::QUIT;
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            mouseDown_ = true;
            out.type = InputEvent::Type::TOUCH_BEGAN;
            out.location = toDesign(event.button.x, event.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) return false;
            out.type = InputEvent::Type::TOUCH_MOVED;
            out.location = toDesign(event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            out.type = InputEvent::Type::TOUCH_ENDED;
            out.location = toDesign(event.button.x, event.button.y);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.key = keyOf(event.key.keysym.sym);
            if (out.key == KeyCode::NONE || event.key.repeat) return false;
            out.type =
                event.type == SDL_KEYDOWN ? InputEvent::Type::KEY_PRESSED : InputEvent::Type::KEY_RELEASED;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
            // Frames are drawn only when the scene changes: an uncovered window shows the last one.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present();
            return false;
        default:
            return false;
    }
}

void SdlBackend::resized() {
    int width = 0, height = 0;
    outputSize(width, height);
    // The kept frame stays valid until the size really changes; the director then draws anew.
    if (width == pixelWidth_ && height == pixelHeight_) return;
    pixelWidth_ = width;
    pixelHeight_ = height;
    if (gl_) gl_->resize(width, height);
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          pixelWidth_, pixelHeight_);
    }
    setDesignSize(designSize_);
}

bool SdlBackend::waitEvent(double seconds) {
    if (!queued_.empty()) return true;
    if (!window_) return Backend::waitEvent(seconds);
    return SDL_WaitEventTimeout(nullptr, milliseconds(seconds)) == 1;
}

bool SdlBackend::waitEventOr(double seconds, const pollfd* others, int count) {
    constexpr double kSlice = 0.01;
    constexpr int kMostOthers = 4;
    if (!queued_.empty()) return true;
    if (!window_) return Backend::waitEvent(seconds);
    // Input already read from the window system's connection sits in SDL's queue, where poll
    // cannot see it: pump it first.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    const int input = windowConnection();
    if (input < 0) return SDL_WaitEventTimeout(nullptr, milliseconds(std::min(seconds, kSlice))) == 1;
    pollfd watched[1 + kMostOthers] = {{input, POLLIN, 0}};
    count = std::clamp(count, 0, kMostOthers);
    std::copy(others, others + count, watched + 1);
    poll(watched, static_cast<nfds_t>(1 + count), milliseconds(seconds));
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int SdlBackend::windowConnection() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

bool SdlBackend::pollEvent(InputEvent& out) {
    out = InputEvent();
    if (!queued_.empty()) {
        out = queued_.front();
        queued_.pop_front();
        return true;
    }
    // Without a window only queued events exist; SDL is not asked.
    if (!window_) return false;
    SDL_Event event;
    // Events that mean nothing to the engine are passed over within one call, so false means that
    // the SDL queue is empty.
    while (SDL_PollEvent(&event)) {
        if (translate(event, out)) return true;
        // translate may have filled in a key before refusing the event, so the next one starts
        // from a blank.
        out = InputEvent();
    }
    return false;
}

}  // namespace engine
