#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/Image.h"

namespace engine {

class Texture2D;

/// Textures by full path. Asynchronous loads decode on a worker thread; their callbacks run on
/// the main thread, during a frame, in the order the loads were asked for. A missing or broken
/// picture logs one line and yields a visible placeholder texture, never nullptr.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// The texture of the picture `filename` (search path), loading it now if needed.
    Texture2D* addImage(const std::string& filename);
    /// Loads `filename` off the main thread and calls `callback(texture)` during a later frame.
    void addImageAsync(const std::string& filename, std::function<void(Texture2D*)> callback);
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
    /// The stand-in texture for missing pictures.
    Texture2D* getPlaceholder();

private:
    struct Request {
        std::string filename;
        std::string fullPath;
        std::function<void(Texture2D*)> callback;
        Image image;
        bool decoded = false;
        bool ok = false;
    };
    Texture2D* makeTexture(const std::string& fullPath, Image* image, const std::string& filename);
    void workerLoop();

    std::unordered_map<std::string, Texture2D*> textures_;
    Texture2D* placeholder_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decodedSignal_;
    std::deque<Request*> queue_;  // requests in order, decoded or not
    size_t nextToDecode_ = 0;
    std::thread worker_;
    bool stopping_ = false;
};

}  // namespace engine
