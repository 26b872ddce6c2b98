#include "host/StopSignal.h"

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace {

volatile std::sig_atomic_t raisedFlag = 0;
int pipeEnds[2] = {-1, -1};

void onStopSignal(int) {
    raisedFlag = 1;
    // The pipe is never read: one byte keeps it readable, and a full pipe is readable as well.
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = write(pipeEnds[1], &byte, 1);
    }
}

}  // namespace

StopSignal::StopSignal() {
    raisedFlag = 0;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) pipeEnds[0] = pipeEnds[1] = -1;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

StopSignal::~StopSignal() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    for (int& end : pipeEnds) {
        if (end >= 0) close(end);
        end = -1;
    }
}

bool StopSignal::raised() const {
    return raisedFlag != 0;
}

int StopSignal::descriptor() const {
    return pipeEnds[0];
}
