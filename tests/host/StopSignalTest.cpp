#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "host/StopSignal.h"

namespace {

// A wait with no end wakes at the signal, whether it came before the wait or during it.
TEST(StopSignal, AWaitOnTheDescriptorEndsAtTheSignal) {
    StopSignal stop;
    EXPECT_FALSE(stop.raised());
    pollfd watched{stop.descriptor(), POLLIN, 0};
    ASSERT_GE(watched.fd, 0);
    EXPECT_EQ(poll(&watched, 1, 0), 0);
    std::raise(SIGTERM);
    EXPECT_TRUE(stop.raised());
    EXPECT_EQ(poll(&watched, 1, -1), 1);
    std::raise(SIGINT);
    EXPECT_EQ(poll(&watched, 1, -1), 1);
}

}  // namespace
