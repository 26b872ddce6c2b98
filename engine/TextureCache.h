#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/Backend.h"
#include "engine/Image.h"

namespace engine {

class Texture2D;

/// Textures by full path. Asynchronous loads decode on a worker thread; their callbacks run on
/// the main thread, during a frame, in the order the loads were asked for. A missing or broken
/// picture logs one line and yields a visible placeholder texture, never nullptr.
class TextureCache {
public:
    /// An empty cache; its worker thread starts with the first asynchronous load.
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// The texture of the picture `filename` (search path), loading it now if needed.
    Texture2D* addImage(const std::string& filename);
    /// Loads `filename` off the main thread and calls `callback(texture)` during a later frame.
    void addImageAsync(const std::string& filename, std::function<void(Texture2D*)> callback);
    /// Caches `texture` (retained) as the picture `filename` (search path), in place of any
    /// texture cached for it: gives a cache emptied by a reset pictures decoded earlier.
    void addTexture(const std::string& filename, Texture2D* texture);
    /// The cached texture for `filename`, or nullptr.
    Texture2D* getTextureForKey(const std::string& filename) const;
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    /// Drops every texture (users keep theirs alive).
    void removeAllTextures();
    /// Number of cached textures.
    size_t getTextureCount() const { return textures_.size(); }
    /// Delivers finished asynchronous loads, in request order; the director calls it each frame.
    void deliverAsyncLoads();
    /// Blocks until every requested load has been decoded (tests; the callbacks still wait for
    /// deliverAsyncLoads).
    void waitForAsyncLoads();
    /// True while a requested load has not been delivered yet.
    bool hasAsyncLoads();
    /// Forgets every load not yet delivered; their callbacks never run.
    void cancelAsyncLoads();
    /// The stand-in texture for missing pictures.
    Texture2D* getPlaceholder();

private:
    struct Request {
        std::string filename;
        std::string fullPath;
        std::function<void(Texture2D*)> callback;  // main thread only
        Backend* backend = nullptr;
        Texture2D* cached = nullptr;  // already loaded when asked for; retained until delivered
        Image image;
        bool taken = false;    // a worker is decoding it
        bool decoded = false;  // the worker is done with it
        bool ok = false;
    };
    // Logs a picture missing from the search path and answers the placeholder.
    Texture2D* notFound(const std::string& filename);
    Texture2D* store(const std::string& fullPath, const Image& image, bool decoded);
    void startWorker();
    void workerLoop();

    std::unordered_map<std::string, Texture2D*> textures_;
    Texture2D* placeholder_ = nullptr;
    bool reportedNoBackend_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decodedSignal_;
    std::deque<std::shared_ptr<Request>> queue_;  // in request order, decoded or not
    std::thread worker_;
    bool stopping_ = false;
};

}  // namespace engine
