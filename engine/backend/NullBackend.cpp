/*
 * Stands in for a screen and a loudspeaker while keeping results that callers depend on: pictures
 * are decoded, text is measured, and ids are handed out from counters that start at 1, leaving 0
 * for failure. Frames leave only a count and their damage area, and input comes from a queue in
 * the order it was filled.
 */
#include "engine/backend/NullBackend.h"

#include <algorithm>
#include <cstdio>

#include "engine/AudioEngine.h"
#include "engine/backend/ImageFile.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

NullBackend::NullBackend(int width, int height)
    : frameSize_(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))) {
    AudioEngine::getInstance()->setRecording(true);
}

bool NullBackend::decodeImage(const std::string& path, Image& out) {
    return decodeImageFile(path, out);
}

TextureId NullBackend::createTexture(const Image& image) {
    return image.valid() ? nextTexture_++ : 0;
}

Size NullBackend::measureText(const TextRequest& request) {
    return TextRenderer::shared().measure(request);
}

// Shares its id counter with createTexture, so text and picture ids never collide.
TextureId NullBackend::renderText(const TextRequest& request, Size& outSize) {
    outSize = measureText(request);
    return outSize.width > 0 && outSize.height > 0 ? nextTexture_++ : 0;
}

bool NullBackend::setDamage(const Rect& area) {
    nextDamage_ = area;
    return true;
}

// Moves the pending area over, so it limits one frame only; a frame begun without setDamage
// records none.
void NullBackend::beginFrame(const Color4B&) {
    lastDamage_ = nextDamage_;
    nextDamage_.reset();
    ++framesBegun_;
}

bool NullBackend::preloadSound(const std::string& path) {
    // Whether the file can be read, as a backend that plays it would find out.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

SoundId NullBackend::playSound(const std::string& path, bool, float) {
    return preloadSound(path) ? nextSound_++ : 0;
}

// `out` is reset even when the queue is empty.
bool NullBackend::pollEvent(InputEvent& out) {
    out = InputEvent();
    if (queued_.empty()) return false;
    out = queued_.front();
    queued_.pop_front();
    return true;
}

bool NullBackend::waitEvent(double seconds) {
    return !queued_.empty() || Backend::waitEvent(seconds);
}

}  // namespace engine
