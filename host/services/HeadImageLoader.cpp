/*
 * Turns a picture reference into a file on disk, at once for local names and cached downloads,
 * over several polls for http and https. Both routes end in ready_, which poll() empties to its
 * caller. A running download lives in transfers_ under its curl easy handle until finish() closes
 * its file, releases the handle and drops the entry. Downloads advance only inside poll(), as
 * libcurl's multi interface works only when called.
 */
#include "host/services/HeadImageLoader.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// libcurl expects the number of bytes taken, while fwrite counts items, hence the product. A
// result below size * count, as on a full disk, makes libcurl end the transfer with an error.
size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

}  // namespace

HeadImageLoader::HeadImageLoader(std::string avatarFolder, std::string cacheFolder)
    : avatarFolder_(std::move(avatarFolder)), cacheFolder_(std::move(cacheFolder)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

// Downloads still running are ended as failures, which removes their part files. Each finish()
// erases its entry, so the loop ends, and the easy handles are gone before the multi handle is.
HeadImageLoader::~HeadImageLoader() {
    while (!transfers_.empty()) finish(transfers_.begin()->first, false);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

// SHA-256 gives 32 bytes, so a name has 64 hex digits plus the suffix; a byte 0xA7 adds "a7", high
// half first.
std::string HeadImageLoader::cacheFileName(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(url.data(), url.size(), digest, &size, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string name;
    for (unsigned i = 0; i < size; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 15];
    }
    return name + ".img";
}

std::string HeadImageLoader::localPath(const std::string& url) const {
    if (startsWith(url, "file://")) {
        const std::string path = url.substr(7);
        return isRegularFile(path) ? path : std::string();
    }
    if (url.find("://") != std::string::npos) return {};
    if (url.find('/') != std::string::npos) return isRegularFile(url) ? url : std::string();
    // A bare name picks a bundled avatar; "." and ".." would leave the folder.
    if (url == "." || url == ".." || avatarFolder_.empty()) return {};
    const fs::path avatar = fs::path(avatarFolder_) / url;
    return isRegularFile(avatar) ? avatar.string() : std::string();
}

void HeadImageLoader::request(UserId userId, const std::string& url) {
    if (url.empty()) return;
    if (startsWith(url, "http://") || startsWith(url, "https://")) {
        startDownload(userId, url);
        return;
    }
    std::string path = localPath(url);
    if (!path.empty()) ready_.push_back({userId, std::move(path)});
}

void HeadImageLoader::startDownload(UserId userId, const std::string& url) {
    if (multi_ == nullptr || cacheFolder_.empty()) return;
    Transfer transfer;
    transfer.userId = userId;
    transfer.path = (fs::path(cacheFolder_) / cacheFileName(url)).string();
    if (isRegularFile(transfer.path)) {
        ready_.push_back({userId, transfer.path});
        return;
    }
    std::error_code error;
    fs::create_directories(cacheFolder_, error);
    // Written beside its final name and renamed when whole, so a broken download is never used.
    transfer.partPath = transfer.path + ".part" + std::to_string(++partCount_);
    transfer.file = std::fopen(transfer.partPath.c_str(), "wb");
    if (transfer.file == nullptr) return;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        std::fclose(transfer.file);
        fs::remove(transfer.partPath, error);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE, kMaxBytes);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.file);
    // Moving the record does not disturb libcurl, which was given the FILE pointer's value and not
    // the address of the record.
    transfers_[easy] = std::move(transfer);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

void HeadImageLoader::finish(void* easy, bool ok) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    Transfer& transfer = it->second;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    // fclose stands first so that the file is closed after a failed download too. Its result
    // counts because buffered bytes may fail to reach the disk only here.
    ok = std::fclose(transfer.file) == 0 && ok;
    std::error_code error;
    if (ok) fs::rename(transfer.partPath, transfer.path, error);
    if (!ok || error) {
        fs::remove(transfer.partPath, error);
    } else {
        ready_.push_back({transfer.userId, transfer.path});
    }
    // Comes last because transfer refers into this map entry.
    transfers_.erase(it);
}

std::vector<HeadImageLoader::Result> HeadImageLoader::poll() {
    if (!transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            // libcurl can report success with a status outside 200 to 299, such as 304, which
            // brings no picture.
            finish(message->easy_handle, message->data.result == CURLE_OK && status >= 200 && status < 300);
        }
    }
    return std::exchange(ready_, {});
}
