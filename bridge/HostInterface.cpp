/*
 * Keeps the one pointer to the installed host and answers with a do-nothing host while it is null.
 */
#include "bridge/HostInterface.h"

namespace {

HostInterface*& installed() {
    static HostInterface* host = nullptr;
    return host;
}

}  // namespace

HostInterface& HostInterface::current() {
    static HostInterface absent;
    return installed() ? *installed() : absent;
}

void HostInterface::setCurrent(HostInterface* host) {
    installed() = host;
}
