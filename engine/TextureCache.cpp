/*
 * Loads pictures into reference-counted textures keyed by resolved path, at once or through one
 * worker thread, with a shared placeholder for failures. An asynchronous request goes from
 * addImageAsync into queue_, is decoded by workerLoop and becomes a texture in deliverAsyncLoads,
 * on the thread that calls it. mutex_ guards queue_ and the progress of its requests; textures_
 * and placeholder_ are used without it, so the methods touching them must stay on one thread. The
 * map owns one reference to each entry, and callers of addImage borrow the pointer.
 */
#include "engine/TextureCache.h"

#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageSize.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
constexpr int PLACEHOLDER_SIZE = 32;

// Reads a picture for a texture: pixels through the backend, or only the size without one.
bool readPicture(Backend* backend, const std::string& fullPath, Image& image) {
    if (backend) return backend->decodeImage(fullPath, image) && image.valid();
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(fullPath);
    // Fills in only the width and height; the pixel buffer stays empty.
    return readImageSize(data, image.width, image.height);
}
}  // namespace

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing the flag and
        // starting to wait.
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker looks at stopping_ only once no untaken request is left, so this also waits for
    // the queued pictures to be decoded. Without any asynchronous load there is no thread to join.
    if (worker_.joinable()) worker_.join();
    removeAllTextures();
    // The placeholder is kept outside textures_ with a reference of its own, so removeAllTextures
    // does not free it.
    if (placeholder_) placeholder_->release();
}

Texture2D* TextureCache::getPlaceholder() {
    if (placeholder_) return placeholder_;
    // Magenta and black squares: plainly not a real picture.
    Image image;
    image.width = image.height = PLACEHOLDER_SIZE;
    image.rgba.resize(static_cast<size_t>(PLACEHOLDER_SIZE) * PLACEHOLDER_SIZE * 4);
    for (int y = 0; y < PLACEHOLDER_SIZE; ++y) {
        for (int x = 0; x < PLACEHOLDER_SIZE; ++x) {
            // Squares of 8 pixels, four to a side: (8, 0) gives 1 + 0, odd, so black; (8, 8) gives
            // 1 + 1, even, so magenta.
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * PLACEHOLDER_SIZE + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    Backend* backend = Director::getInstance()->getBackend();
    TextureId id = backend ? backend->createTexture(image) : 0;
    placeholder_ = new Texture2D(id, Size(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE), "");
    placeholder_->setPlaceholder(true);
    return placeholder_;
}

// Turns a read picture into a cached texture. Failures return the placeholder without entering it
// in textures_, so a later request for the same path tries the picture again.
Texture2D* TextureCache::store(const std::string& fullPath, const Image& image, bool decoded) {
    if (!decoded) {
        log("TextureCache: cannot read the picture \"%s\"; showing a placeholder", fullPath.c_str());
        return getPlaceholder();
    }
    Backend* backend = Director::getInstance()->getBackend();
    TextureId id = 0;
    if (backend) {
        id = backend->createTexture(image);
        if (id == 0) {
            log("TextureCache: the backend refused the picture \"%s\"; showing a placeholder",
                fullPath.c_str());
            return getPlaceholder();
        }
    } else if (!reportedNoBackend_) {
        reportedNoBackend_ = true;
        log("TextureCache: no backend; textures take their pictures' sizes and have no pixels");
    }
    auto* texture =
        new Texture2D(id, Size(static_cast<float>(image.width), static_cast<float>(image.height)), fullPath);
    // No retain here: the reference from creation becomes the cache's. Callers look the path up
    // first, since overwriting an entry would lose the old texture's reference.
    textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::notFound(const std::string& filename) {
    log("TextureCache: picture \"%s\" not found; showing a placeholder", filename.c_str());
    return getPlaceholder();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) return notFound(filename);
    // The resolved path is the key, so two names that lead to the same file share one texture.
    auto it = textures_.find(fullPath);
    if (it != textures_.end()) return it->second;
    Image image;
    bool decoded = readPicture(Director::getInstance()->getBackend(), fullPath, image);
    return store(fullPath, image, decoded);
}

void TextureCache::addTexture(const std::string& filename, Texture2D* texture) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty() || !texture) return;
    // Retained before the old entry is released: if the same texture is already cached, releasing
    // first could destroy it.
    texture->retain();
    auto [it, added] = textures_.emplace(fullPath, texture);
    // emplace leaves an existing entry untouched, so the replacement is done by hand.
    if (!added) {
        it->second->release();
        it->second = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    auto it = textures_.find(fullPath);
    return it != textures_.end() ? it->second : nullptr;
}

void TextureCache::addImageAsync(const std::string& filename, std::function<void(Texture2D*)> callback) {
    auto request = std::make_shared<Request>();
    request->filename = filename;
    request->fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    request->callback = std::move(callback);
    // Looked up here so that the worker need not ask the director from its own thread.
    request->backend = Director::getInstance()->getBackend();
    auto it = textures_.find(request->fullPath);
    if (it != textures_.end() || request->fullPath.empty()) {
        // Nothing to decode; it still waits its turn so that callbacks keep the request order.
        // A purge before then must not free the texture it was promised.
        if (it != textures_.end()) {
            request->cached = it->second;
            request->cached->retain();
        }
        // taken makes the worker pass the request over, and decoded lets deliverAsyncLoads hand it
        // out. The request is not in the queue yet, so no lock is needed.
        request->taken = request->decoded = true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(request);
    }
    startWorker();
    wake_.notify_one();
}

void TextureCache::startWorker() {
    // The thread stays joinable until the destructor joins it, so there is at most one worker.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        std::shared_ptr<Request> next;
        // Decoded requests stay queued until delivered, so the search skips those already taken
        // and picks the oldest untouched one.
        for (auto& request : queue_) {
            if (!request->taken) {
                next = request;
                break;
            }
        }
        if (!next) {
            if (stopping_) return;
            // Waiting gives up the lock. Waking without new work does no harm, as the loop
            // searches the queue again.
            wake_.wait(lock);
            continue;
        }
        next->taken = true;
        // Decoding runs unlocked so that other threads can queue and deliver meanwhile. The shared
        // pointer in next keeps the request alive even if cancelAsyncLoads empties the queue.
        lock.unlock();
        Image image;
        bool ok = readPicture(next->backend, next->fullPath, image);
        lock.lock();
        next->image = std::move(image);
        next->ok = ok;
        // Image and result are stored under the same lock as this flag, so whoever sees decoded
        // set also sees them complete.
        next->decoded = true;
        decodedSignal_.notify_all();
    }
}

void TextureCache::waitForAsyncLoads() {
    std::unique_lock<std::mutex> lock(mutex_);
    decodedSignal_.wait(lock, [this] {
        for (auto& request : queue_) {
            if (!request->decoded) return false;
        }
        return true;
    });
}

void TextureCache::cancelAsyncLoads() {
    // The callbacks (and what they hold) are let go here on the main thread; a picture being
    // decoded finishes into a request that only the worker still holds.
    std::vector<std::function<void(Texture2D*)>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& request : queue_) {
            dropped.push_back(std::move(request->callback));
            if (request->cached) request->cached->release();
        }
        // An empty queue also satisfies waitForAsyncLoads, hence the signal after it.
        queue_.clear();
        decodedSignal_.notify_all();
    }
}

bool TextureCache::hasAsyncLoads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty();
}

void TextureCache::deliverAsyncLoads() {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Only the front may leave: if the first request is still decoding and the second is
            // done, neither is delivered yet.
            if (queue_.empty() || !queue_.front()->decoded) return;
            request = queue_.front();
            // Removed and unlocked before the callback runs, so the callback may itself call
            // addImageAsync. If it asks for a cached picture, this same loop can deliver that too.
            queue_.pop_front();
        }
        Texture2D* texture = request->cached;  // its reference passes to this delivery
        if (!texture && request->fullPath.empty()) {
            texture = notFound(request->filename);
            // Each branch ends up with one reference held for this delivery, matched by the single
            // release after the callback.
            texture->retain();
        } else if (!texture) {
            // An earlier request may have loaded the same picture meanwhile.
            auto it = textures_.find(request->fullPath);
            texture =
                it != textures_.end() ? it->second : store(request->fullPath, request->image, request->ok);
            texture->retain();
        }
        request->cached = nullptr;
        // The worker may hold the request last: the callback must not be destroyed there.
        std::function<void(Texture2D*)> callback = std::move(request->callback);
        // Held through the callback, which may purge the cache.
        if (callback) callback(texture);
        texture->release();
    }
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](auto& entry) {
        // A count of 1 is the cache's own reference. A texture promised to a queued request has a
        // further one and stays.
        if (entry.second->referenceCount() > 1) return false;
        entry.second->release();
        return true;
    });
}

// Leaves queue_ alone, so a load still pending puts its texture into the emptied cache when
// delivered.
void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) texture->release();
    textures_.clear();
}

}  // namespace engine
