/*
 * Formats each line into a fixed buffer, cutting it at 511 characters, and passes it to the shared
 * writer, or to stderr while none is set.
 */
#include "server/ServerLog.h"

#include <cstdarg>
#include <cstdio>

namespace srv {

namespace {

ServerLog::Writer& writer() {
    static ServerLog::Writer w;
    return w;
}

}  // namespace

void ServerLog::info(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (writer()) {
        writer()(buffer);
    } else {
        std::fprintf(stderr, "pokertable-server: %s\n", buffer);
    }
}

void ServerLog::setWriter(Writer w) {
    writer() = std::move(w);
}

}  // namespace srv
