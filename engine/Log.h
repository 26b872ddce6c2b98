#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one printf-style line to the engine's log (stderr unless a writer is set).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Sends the engine's log lines to `writer`; nullptr restores stderr.
void setLogWriter(std::function<void(const std::string& line)> writer);

}  // namespace engine
