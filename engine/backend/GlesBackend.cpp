/*
 * Answers the engine's backend calls by passing them on: frames and textures to a GlesRenderer,
 * text and pictures to helpers, sounds to an optional SoundOutput. Positions arrive in design
 * units with y up; toPixels turns them into surface pixels with y down before the renderer sees
 * them. The flag ok_ holds the result of the last attempt to set up a context, and the frame calls
 * do nothing while it is false. Textures, clips and sounds don't look at it, since the renderer or
 * the output deals with them without a frame.
 */
#include "engine/backend/GlesBackend.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/backend/EglContext.h"
#include "engine/backend/ImageFile.h"
#include "engine/backend/SoundOutput.h"
#include "engine/backend/TextImage.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

namespace {

// Sounds are checked by opening their file, so a missing one is reported the same way with or
// without an output.
bool readable(const std::string& path) {
    return std::ifstream(path, std::ios::binary).good();
}

}  // namespace

GlesBackend::GlesBackend(const Config& config, SoundOutput* sound)
    : config_(config),
      sound_(sound),
      renderer_(config.clipThroughStencil ? GlesRenderer::Clipping::STENCIL
                                          : GlesRenderer::Clipping::GEOMETRY),
      pixelWidth_(std::max(1, config.width)),
      pixelHeight_(std::max(1, config.height)) {
    // Design units start out equal to pixels, which gives resize() a usable size before anyone
    // calls setDesignSize.
    designSize_ = Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    if (config_.mode == Mode::PBUFFER) {
        eglContext_ = std::make_unique<EglContext>();
        if (!eglContext_->ok()) return;
    }
    // The size goes in before contextCreated, which builds the frame buffer from it.
    renderer_.resize(pixelWidth_, pixelHeight_);
    ok_ = renderer_.contextCreated();
    // Off a phone's screen nobody hears the sounds; tests read what played from the records.
    AudioEngine::getInstance()->setRecording(config_.mode == Mode::PBUFFER);
}

// The body runs before the members are destroyed, so the GL names are released while eglContext_
// still exists.
GlesBackend::~GlesBackend() {
    endSounds();
    // The host's context is the host's to destroy, and may be gone already.
    if (eglContext_ && eglContext_->ok()) renderer_.releaseContext();
}

void GlesBackend::queueEvent(const InputEvent& event) {
    queued_.push_back(event);
}

bool GlesBackend::contextCreated() {
    // A failed rebuild turns drawing off until a later call succeeds.
    ok_ = renderer_.contextCreated();
    return ok_;
}

void GlesBackend::resize(int width, int height) {
    if (width < 1 || height < 1) return;
    pixelWidth_ = width;
    pixelHeight_ = height;
    renderer_.resize(width, height);
    // The design size stays the same, but its scales depend on the pixel size: a 750 x 1334 design
    // on a 1500 x 2668 surface gets scales of 2.
    setDesignSize(designSize_);
}

void GlesBackend::present() {
    if (ok_) renderer_.present();
}

bool GlesBackend::readPixels(Image& out) {
    return ok_ && renderer_.readPixels(out);
}

bool GlesBackend::encodePng(std::vector<uint8_t>& out) {
    // Emptied first, so no earlier bytes remain when there is no frame to read.
    out.clear();
    Image frame;
    return readPixels(frame) && encodePngBytes(frame, out);
}

bool GlesBackend::savePng(const std::string& path) {
    Image frame;
    return readPixels(frame) && writePngFile(frame, path);
}

bool GlesBackend::decodeImage(const std::string& path, Image& out) {
    return decodeImageFile(path, out);
}

TextureId GlesBackend::createTexture(const Image& image) {
    // Works without a drawing context too: the renderer keeps the pixels and uploads them once it
    // has one.
    return image.valid() ? renderer_.createTexture(image) : 0;
}

void GlesBackend::destroyTexture(TextureId texture) {
    renderer_.destroyTexture(texture);
}

Size GlesBackend::measureText(const TextRequest& request) {
    return TextRenderer::shared().measure(request);
}

// Nothing is cached here: each successful call makes a new texture, which lives until
// destroyTexture.
TextureId GlesBackend::renderText(const TextRequest& request, Size& outSize) {
    Image image;
    if (!renderTextImage(request, image, outSize)) return 0;
    return createTexture(image);
}

Size GlesBackend::frameSize() const {
    return Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
}

void GlesBackend::setDesignSize(const Size& visibleSize) {
    // A zero size would divide by zero below; the previous scales stay in force instead.
    if (visibleSize.width <= 0 || visibleSize.height <= 0) return;
    designSize_ = visibleSize;
    scaleX_ = pixelWidth_ / visibleSize.width;
    scaleY_ = pixelHeight_ / visibleSize.height;
}

// With scales of 2 and a surface 2668 pixels high, (10, 100) becomes (20, 2468).
Vec2 GlesBackend::toPixels(const Vec2& p) const {
    return Vec2(p.x * scaleX_, pixelHeight_ - p.y * scaleY_);
}

// Corners (10.2, 5.7) and (20.1, 8) give left 10, top 5, right 21, bottom 8: an area of 11 x 3
// pixels at (10, 5).
GlesRenderer::Area GlesBackend::damagedPixels(const Vec2& topLeft, const Vec2& bottomRight, int width, int height) {
    // Clamped to the surface while still floats: a node scaled without bound reaches past it,
    // even to infinity. An area with no number at all is the whole frame.
    const auto pixel = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    // std::clamp hands a NaN back unchanged, and casting it to int is undefined, so it is caught
    // before pixel() runs.
    if (std::isnan(topLeft.x) || std::isnan(topLeft.y) || std::isnan(bottomRight.x) || std::isnan(bottomRight.y))
        return {0, 0, width, height};
    const int left = pixel(std::floor(topLeft.x), width);
    const int top = pixel(std::floor(topLeft.y), height);
    const int right = pixel(std::ceil(bottomRight.x), width);
    const int bottom = pixel(std::ceil(bottomRight.y), height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool GlesBackend::setDamage(const Rect& area) {
    if (!ok_) return false;
    // In design units the larger y is the upper edge, hence getMaxY for the top left corner.
    return renderer_.setDamage(damagedPixels(toPixels(Vec2(area.getMinX(), area.getMaxY())),
                                             toPixels(Vec2(area.getMaxX(), area.getMinY())), pixelWidth_,
                                             pixelHeight_));
}

void GlesBackend::beginFrame(const Color4B& clear) {
    if (ok_) renderer_.beginFrame(clear);
}

void GlesBackend::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount) {
    if (!ok_ || !vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    vertices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
        vertices_[i] = PixelVertex{toPixels(vertices[i].position), vertices[i].color, vertices[i].uv};
    // Widened from 16 bits because the renderer takes int indices.
    indices_.assign(indices, indices + indexCount);
    renderer_.drawTriangles(texture, vertices_.data(), vertexCount, indices_.data(), indexCount);
}

void GlesBackend::pushClipPolygon(const Vec2* points, int count) {
    std::vector<Vec2> polygon;
    // Null points give an empty polygon, which is still pushed so that the matching popClip has
    // something to remove.
    for (int i = 0; points && i < count; ++i) polygon.push_back(toPixels(points[i]));
    renderer_.pushClip(polygon);
}

void GlesBackend::popClip() {
    renderer_.popClip();
}

void GlesBackend::endFrame() {
    if (ok_) renderer_.endFrame();
}

bool GlesBackend::preloadSound(const std::string& path) {
    if (!readable(path)) return false;
    soundsHanded_ = sound_ != nullptr;
    if (sound_) sound_->preload(path);
    return true;
}

SoundId GlesBackend::playSound(const std::string& path, bool loop, float volume) {
    if (!readable(path)) return 0;
    // Ids start at 1 and are used up only by readable files, leaving 0 to mean failure.
    const SoundId id = nextSound_++;
    soundsHanded_ = sound_ != nullptr;
    if (sound_) sound_->play(id, path, loop, std::clamp(volume, 0.0f, 1.0f));
    return id;
}

void GlesBackend::stopSound(SoundId id) {
    if (sound_ && id != 0) sound_->stop(id);
}

void GlesBackend::pauseAllSounds() {
    if (sound_) sound_->pauseAll();
}

void GlesBackend::resumeAllSounds() {
    if (sound_) sound_->resumeAll();
}

void GlesBackend::endSounds() {
    // The flag is set only when sound_ is not null, so the call below needs no check of its own.
    // Clearing it makes a second call, such as the destructor's, do nothing until another sound is
    // handed over.
    if (!soundsHanded_) return;
    soundsHanded_ = false;
    sound_->end();
}

bool GlesBackend::pollEvent(InputEvent& out) {
    if (queued_.empty()) return false;
    out = queued_.front();
    queued_.pop_front();
    return true;
}

bool GlesBackend::waitEvent(double seconds) {
    if (!queued_.empty()) return true;
    return Backend::waitEvent(seconds);
}

}  // namespace engine
