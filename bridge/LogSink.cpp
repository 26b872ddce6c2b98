/*
 * Formats each debug line in full, then hands it to the Android log where built in, to the writer
 * or else stderr, and last to the watcher. Both callbacks are function-local statics, created on
 * first use.
 */
#include "bridge/LogSink.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef PT_ANDROID_LOG
#include <android/log.h>
#endif

namespace {

LogSink::Writer& writer() {
    static LogSink::Writer w;
    return w;
}

LogSink::Watcher& watcher() {
    static LogSink::Watcher w;
    return w;
}

}  // namespace

void LogSink::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it uses up its argument list, hence the copy. The count
    // leaves out the terminating zero, so the buffer needs one byte more.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
#ifdef PT_ANDROID_LOG
    __android_log_write(ANDROID_LOG_DEBUG, kTag, line.c_str());
#endif
    if (writer()) {
        writer()(kTag, line);
    } else {
        std::fprintf(stderr, "D/%s: %s\n", kTag, line.c_str());
    }
    if (watcher()) watcher()(line);
}

void LogSink::setWriter(Writer w) {
    writer() = std::move(w);
}

void LogSink::setWatcher(Watcher w) {
    watcher() = std::move(w);
}
