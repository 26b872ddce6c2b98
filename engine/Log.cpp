/*
 * Formats each printf-style message into a string before taking the mutex, then delivers it to the
 * installed writer or to stderr while holding it.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex logMutex;
// The local static is built on first use, so logging does not depend on initialisation order.
std::function<void(const std::string&)>& writerSlot() {
    static std::function<void(const std::string&)> writer;
    return writer;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures without writing, and reads the copy because a va_list cannot be walked twice.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    // Worker threads (image decoding) log too.
    std::lock_guard<std::mutex> lock(logMutex);
    if (writerSlot()) {
        writerSlot()(line);
    } else {
        std::fprintf(stderr, "engine: %s\n", line.c_str());
    }
}

// Waits for a line being delivered; a writer must not call back in here, as the mutex is held.
void setLogWriter(std::function<void(const std::string&)> writer) {
    std::lock_guard<std::mutex> lock(logMutex);
    writerSlot() = std::move(writer);
}

}  // namespace engine
