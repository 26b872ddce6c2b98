#include "bridge/HostBridge.h"

#include "app/AppDelegate.h"
#include "bridge/HostInterface.h"
#include "bridge/LogSink.h"

void HostBridge::attach(HostInterface* host) {
    HostInterface::setCurrent(host);
    LogSink::debug("------------native library start--------");
    // The delegate lives as long as the process, like the engine that will run it.
    if (!AppDelegate::getInstance()) new AppDelegate();
}
