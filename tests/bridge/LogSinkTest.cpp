#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/LogSink.h"

TEST(LogSink, WritesFormattedLinesUnderTheTag) {
    std::vector<std::string> lines;
    LogSink::setWriter(
        [&](const char* tag, const std::string& line) { lines.push_back(std::string(tag) + " " + line); });
    LogSink::debug("------------sendMSG length %d--------", 64);
    LogSink::setWriter(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ANDROID_JNI_TAG ------------sendMSG length 64--------");
}
