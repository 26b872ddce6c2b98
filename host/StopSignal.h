#pragma once

/// SIGINT and SIGTERM, from construction to destruction, as a flag and as a descriptor that
/// poll(2) sees readable from the first signal on: a wait of any length that watches it ends at
/// the signal itself, even one that came just before the wait began. One at a time per process.
class StopSignal {
public:
    /// Makes the pipe and installs the handlers.
    StopSignal();
    /// Puts the default handlers back and closes the pipe.
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// Whether a stop signal came.
    bool raised() const;
    /// Readable once a stop signal came; -1 when no pipe could be made (the flag still works).
    int descriptor() const;
};
