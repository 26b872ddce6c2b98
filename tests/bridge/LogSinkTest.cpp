/*
 * Swaps LogSink's process-wide writer and watcher for lambdas that collect lines, then checks the
 * formatting and who receives each line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/LogSink.h"

TEST(LogSink, WritesFormattedLinesUnderTheTag) {
    std::vector<std::string> lines;
    LogSink::setWriter(
        [&](const char* tag, const std::string& line) { lines.push_back(std::string(tag) + " " + line); });
    LogSink::debug("------------sendMSG length %d--------", 64);
    // The lambda refers to a local vector, so it is removed before that vector goes out of scope.
    LogSink::setWriter(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ANDROID_JNI_TAG ------------sendMSG length 64--------");
}

TEST(LogSink, HandsEveryLineToTheWatcherBesideTheWriter) {
    std::vector<std::string> written, watched;
    LogSink::setWriter([&](const char*, const std::string& line) { written.push_back(line); });
    LogSink::setWatcher([&](const std::string& line) { watched.push_back(line); });
    LogSink::debug("------------native onConnect--------");
    LogSink::setWriter(nullptr);
    // Without a writer the watcher still gets the line, so it ends up in watched but not in
    // written.
    LogSink::debug("to stderr %d", 2);
    LogSink::setWatcher(nullptr);
    LogSink::debug("unwatched");
    EXPECT_EQ(written, (std::vector<std::string>{"------------native onConnect--------"}));
    EXPECT_EQ(watched, (std::vector<std::string>{"------------native onConnect--------", "to stderr 2"}));
}
