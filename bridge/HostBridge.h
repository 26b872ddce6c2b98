#pragma once

class HostInterface;

/// The library's entry for every host. A phone host gets there through JNI_OnLoad; a native
/// host (the desktop host, a test) calls it itself before anything else.
class HostBridge {
public:
    /// Makes `host` the one the library calls (not owned; null restores the do-nothing host),
    /// logs the start and creates the application delegate unless it exists.
    static void attach(HostInterface* host);
};
