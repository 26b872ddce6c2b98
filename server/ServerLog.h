#pragma once

#include <functional>
#include <string>

namespace srv {

/// The server's log: one line per event to stderr, or to a writer a test installs.
class ServerLog {
public:
    /// Receives each finished line.
    using Writer = std::function<void(const std::string& line)>;

    /// Formats like printf and writes one line.
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Replaces the writer; an empty writer restores stderr.
    static void setWriter(Writer writer);
};

}  // namespace srv
