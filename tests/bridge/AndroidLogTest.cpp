// The library's log lines reach liblog. On Linux liblog's own logger writes each line to stderr
// as "TAG PRIORITY date time pid tid text", which the test reads back.
#include <android/log.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "bridge/LogSink.h"

namespace {

// What liblog writes to stderr while `write` runs.
template <typename Write>
std::string stderrOf(Write write) {
    char path[] = "/tmp/pt-android-log-XXXXXX";
    const int file = mkstemp(path);
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    write();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    unlink(path);
    return text.str();
}

}  // namespace

TEST(AndroidLog, EveryLineReachesLiblogAtDebugPriorityUnderTheTag) {
    // liblog drops debug lines unless asked for them; a phone's log keeps them.
    const int minimum = __android_log_set_minimum_priority(ANDROID_LOG_DEBUG);
    int written = 0;
    LogSink::setWriter([&](const char*, const std::string&) { ++written; });
    const std::string text = stderrOf([] { LogSink::debug("------------sendMSG length %d--------", 64); });
    LogSink::setWriter(nullptr);
    __android_log_set_minimum_priority(minimum);
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(std::regex_search(
        text, std::regex("(^|\n)ANDROID_JNI_TAG D [^\n]* ------------sendMSG length 64--------\n")))
        << text;
}
