#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "net/UserId.h"

/// Resolves the head-image URL of a player record to a local picture file: a file path, a name in
/// the bundled avatar folder, or an http or https URL downloaded with libcurl into a cache folder.
/// Downloads run without blocking, advanced by poll() once per frame. A failure gives nothing.
class HeadImageLoader {
public:
    /// One resolved image: the user asked for and the picture's file path.
    struct Result {
        UserId userId = 0;
        std::string path;
    };
    /// Largest picture downloaded; a bigger one is a failure.
    static constexpr long kMaxBytes = 4 * 1024 * 1024;

    /// avatarFolder holds the bundled pictures; cacheFolder receives downloads (created on demand).
    HeadImageLoader(std::string avatarFolder, std::string cacheFolder);
    ~HeadImageLoader();
    HeadImageLoader(const HeadImageLoader&) = delete;
    HeadImageLoader& operator=(const HeadImageLoader&) = delete;

    /// Starts resolving url for userId; local files and cached downloads are ready on the next poll.
    void request(UserId userId, const std::string& url);
    /// Advances the downloads and returns the images resolved since the last call.
    std::vector<Result> poll();
    /// True while downloads are running.
    bool busy() const { return !transfers_.empty(); }
    /// True when neither downloads run nor results wait for poll().
    bool idle() const { return transfers_.empty() && ready_.empty(); }
    /// The cache file name of a URL: a hash of it, so the URL never becomes part of a path.
    static std::string cacheFileName(const std::string& url);

private:
    struct Transfer {
        UserId userId = 0;
        std::string path;
        std::string partPath;
        std::FILE* file = nullptr;
    };

    std::string localPath(const std::string& url) const;
    void startDownload(UserId userId, const std::string& url);
    void finish(void* easy, bool ok);

    std::string avatarFolder_;
    std::string cacheFolder_;
    void* multi_ = nullptr;
    std::map<void*, Transfer> transfers_;
    std::vector<Result> ready_;
    unsigned partCount_ = 0;
};
