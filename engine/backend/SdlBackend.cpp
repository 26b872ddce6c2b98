#include "engine/backend/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

namespace {

constexpr int kMixerChannels = 32;

// Copies a surface of any format into top-to-bottom RGBA bytes.
bool toImage(SDL_Surface* surface, Image& out) {
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(out.rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool fileExists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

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
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (config_.mode == Mode::HEADLESS) {
        pixelWidth_ = std::max(1, config_.width);
        pixelHeight_ = std::max(1, config_.height);
        ok_ = true;
    } else {
        ok_ = openRenderer();
    }
    designSize_ = Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    // Off the screen nobody hears the sounds; tests read what played from the records instead.
    AudioEngine::getInstance()->setRecording(config_.mode != Mode::WINDOW);
}

SdlBackend::~SdlBackend() {
    endSounds();
    for (auto& entry : textures_) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    }
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::openRenderer() {
    if (config_.mode == Mode::OFFSCREEN) {
        // The software renderer draws into a plain surface: no video driver or display involved.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, config_.width), std::max(1, config_.height),
                                                  32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("SdlBackend: cannot start video: %s", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, config_.width), std::max(1, config_.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        log("SdlBackend: cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
    if (window_ && SDL_RenderTargetSupported(renderer_)) {
        // Frames are kept in a texture so the last one can still be read after it is shown.
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          pixelWidth_, pixelHeight_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlBackend::openAudio() {
    if (audioOpen_ || audioFailed_ || config_.mode == Mode::HEADLESS) return;
    audioFailed_ = true;  // until the device is open
    if (config_.mode == Mode::OFFSCREEN && !std::getenv("SDL_AUDIODRIVER")) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlBackend: no audio: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlBackend: cannot open audio: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixerChannels);
    channelSound_.assign(kMixerChannels, 0);
    audioOpen_ = true;
    audioFailed_ = false;
}

void SdlBackend::queueEvent(const InputEvent& event) {
    queued_.push_back(event);
}

bool SdlBackend::decodeImage(const std::string& path, Image& out) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("SdlBackend: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    const bool done = toImage(surface, out);
    SDL_FreeSurface(surface);
    return done;
}

TextureId SdlBackend::keep(SDL_Texture* texture, bool opaque) {
    const TextureId id = nextTexture_++;
    textures_[id] = Texture{texture, opaque};
    return id;
}

TextureId SdlBackend::createTexture(const Image& image) {
    if (!image.valid()) return 0;
    bool opaque = true;
    for (size_t i = 3; opaque && i < image.rgba.size(); i += 4) opaque = image.rgba[i] == 255;
    if (config_.mode == Mode::HEADLESS) return keep(nullptr, opaque);
    if (!renderer_) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) {
        log("SdlBackend: cannot create a %dx%d texture: %s", image.width, image.height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return keep(texture, opaque);
}

void SdlBackend::destroyTexture(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

Size SdlBackend::measureText(const TextRequest& request) {
    TextRenderer::Layout layout = TextRenderer::shared().layout(request);
    return Size(static_cast<float>(layout.width), static_cast<float>(layout.height));
}

TextureId SdlBackend::renderText(const TextRequest& request, Size& outSize) {
    TextRenderer::Layout layout = TextRenderer::shared().layout(request);
    outSize = Size(static_cast<float>(layout.width), static_cast<float>(layout.height));
    if (layout.width <= 0 || layout.height <= 0) return 0;
    if (config_.mode == Mode::HEADLESS) return keep(nullptr, false);
    if (!renderer_) return 0;
    SDL_Surface* surface = TextRenderer::shared().render(layout);
    if (!surface) return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, request.color.r, request.color.g, request.color.b);
    return keep(texture, false);
}

Size SdlBackend::frameSize() const {
    return Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
}

void SdlBackend::setDesignSize(const Size& visibleSize) {
    if (visibleSize.width <= 0 || visibleSize.height <= 0) return;
    designSize_ = visibleSize;
    scaleX_ = pixelWidth_ / visibleSize.width;
    scaleY_ = pixelHeight_ / visibleSize.height;
}

SDL_FPoint SdlBackend::toPixels(const Vec2& p) const {
    return SDL_FPoint{p.x * scaleX_, pixelHeight_ - p.y * scaleY_};
}

Vec2 SdlBackend::toDesign(int windowX, int windowY) const {
    int windowWidth = pixelWidth_;
    int windowHeight = pixelHeight_;
    if (window_) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float px = windowWidth > 0 ? windowX * static_cast<float>(pixelWidth_) / windowWidth : 0;
    const float py = windowHeight > 0 ? windowY * static_cast<float>(pixelHeight_) / windowHeight : 0;
    return Vec2(px / scaleX_, (pixelHeight_ - py) / scaleY_);
}

void SdlBackend::beginFrame(const Color4B& clear) {
    while (clipper_.active()) clipper_.pop();
    if (!renderer_) return;
    if (frameTexture_) SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::drawTriangles(TextureId id, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount) {
    if (!renderer_ || !vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* texture = nullptr;
    bool opaque = true;
    if (id != 0) {
        auto found = textures_.find(id);
        if (found == textures_.end() || !found->second.texture) return;
        texture = found->second.texture;
        opaque = found->second.opaque;
    }
    vertices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        vertices_[i].position = toPixels(v.position);
        vertices_[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        vertices_[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        opaque = opaque && v.color.a == 255;
    }
    indices_.assign(indices, indices + indexCount);
    // Opaque pictures skip blending, which the software renderer does per pixel.
    if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!clipper_.active()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), vertexCount, indices_.data(), indexCount);
        return;
    }
    clippedVertices_.clear();
    clippedIndices_.clear();
    clipper_.clip(vertices_.data(), vertexCount, indices_.data(), indexCount, clippedVertices_,
                  clippedIndices_);
    if (clippedIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, clippedVertices_.data(), static_cast<int>(clippedVertices_.size()),
                       clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
}

void SdlBackend::pushClipPolygon(const Vec2* points, int count) {
    std::vector<SDL_FPoint> polygon;
    for (int i = 0; points && i < count; ++i) polygon.push_back(toPixels(points[i]));
    clipper_.push(polygon);
}

void SdlBackend::popClip() {
    clipper_.pop();
}

void SdlBackend::endFrame() {
    if (!renderer_) return;
    if (!window_) {
        SDL_RenderFlush(renderer_);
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

bool SdlBackend::readPixels(Image& out) {
    SDL_Surface* frame = capture();
    const bool done = toImage(frame, out);
    if (frame) SDL_FreeSurface(frame);
    return done;
}

bool SdlBackend::savePng(const std::string& path) {
    SDL_Surface* frame = capture();
    if (!frame) return false;
    const bool saved = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!saved) log("SdlBackend: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(frame);
    return saved;
}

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
    openAudio();
    if (!audioOpen_) return fileExists(path);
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
    channelSound_[channel] = nextSound_;
    return nextSound_++;
}

void SdlBackend::stopSound(SoundId id) {
    if (!audioOpen_ || id == 0) return;
    // A channel that has since started another sound belongs to that sound and is left alone.
    for (size_t channel = 0; channel < channelSound_.size(); ++channel) {
        if (channelSound_[channel] != id) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        channelSound_[channel] = 0;
    }
}

void SdlBackend::pauseAllSounds() {
    if (audioOpen_) Mix_Pause(-1);
}

void SdlBackend::resumeAllSounds() {
    if (audioOpen_) Mix_Resume(-1);
}

void SdlBackend::endSounds() {
    if (!audioOpen_) return;
    Mix_HaltChannel(-1);
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen_ = false;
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
            return false;
        default:
            return false;
    }
}

void SdlBackend::resized() {
    SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          pixelWidth_, pixelHeight_);
    }
    setDesignSize(designSize_);
}

bool SdlBackend::pollEvent(InputEvent& out) {
    out = InputEvent();
    if (!queued_.empty()) {
        out = queued_.front();
        queued_.pop_front();
        return true;
    }
    if (!window_) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (translate(event, out)) return true;
        out = InputEvent();
    }
    return false;
}

}  // namespace engine
