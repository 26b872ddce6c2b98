#pragma once

#include <functional>
#include <string>

/// The library's log: debug lines under one tag, written to stderr unless a host or a test
/// installs its own writer, and in a build with liblog also to the Android log. Never pass key
/// material or packet plaintext to it.
class LogSink {
public:
    /// Tag every line carries, as the phone's log would show it.
    static constexpr const char* kTag = "ANDROID_JNI_TAG";

    /// Receives each finished line with its tag.
    using Writer = std::function<void(const char* tag, const std::string& line)>;

    /// Formats like printf and writes one debug line.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Replaces the writer; an empty writer restores stderr.
    static void setWriter(Writer writer);

    /// Receives each finished line (without its tag) besides the writer.
    using Watcher = std::function<void(const std::string& line)>;
    /// Hands every line also to `watcher` (a host's input script waiting for one); empty: none.
    static void setWatcher(Watcher watcher);
};
