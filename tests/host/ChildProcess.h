#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A program the test runs beside itself: its standard output comes through a pipe, its
// standard error goes to a file. A child still running when this object goes is killed.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with the arguments after it and these "NAME=VALUE" settings added to the
    // environment; false when it cannot be started.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& stderrPath);
    // The next line of its standard output, or nothing when none comes within `seconds`.
    std::optional<std::string> readLine(double seconds);
    // Its exit status once it has ended, waiting up to `seconds`; nothing when it is still
    // running or was ended by a signal.
    std::optional<int> wait(double seconds);
    // Asks it to stop (SIGTERM) and waits up to `seconds` for it.
    std::optional<int> stop(double seconds);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};
