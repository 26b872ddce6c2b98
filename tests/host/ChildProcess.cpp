/*
 * Runs a child program with `posix_spawn` and talks to it through a pipe and signals. `start`
 * fills in the process id and the pipe's read end, `readLine` takes lines from the pipe through a
 * buffer, and `wait` and `stop` collect the exit status. A process id of -1 means there is no
 * child to signal or reap. Time limits become fixed deadlines on a steady clock, so changes to the
 * system time do not affect them.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

ChildProcess::~ChildProcess() {
    // The check matters: `kill` with -1 would signal every process this user may signal. Waiting
    // afterwards reaps the child so that no zombie remains.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         const std::string& stderrPath) {
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the child; the copy made on its standard
    // output does not inherit the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> settings(environment);
    for (char** entry = environ; *entry; ++entry) settings.emplace_back(*entry);  // ours come first and win
    // These arrays point into the strings, so `settings` must be complete first: growing it could
    // move them.
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : settings) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    // `args[0]` is used as a path without searching PATH, so `argv` must hold at least that.
    const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, reading would never see the end of the output after the child
    // exits.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (failed != 0) pid_ = -1;
    return failed == 0;
}

std::optional<std::string> ChildProcess::readLine(double seconds) {
    const Clock::time_point deadline = after(seconds);
    while (true) {
        // Buffered text is served first, even with no time left. If one read brings "a\nb", this
        // returns "a" and keeps "b" until its newline arrives.
        if (size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{output_, POLLIN, 0};
        // A negative timeout would make `poll` wait forever, so a passed deadline returns before
        // the call.
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        char chunk[256];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<size_t>(got));
    }
}

std::optional<int> ChildProcess::wait(double seconds) {
    const Clock::time_point deadline = after(seconds);
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Cleared once reaped, since the system may reuse the id; a second call returns
            // nothing at once.
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// A child that dies from the signal itself gives nothing, just like one that outlasts the wait;
// the latter stays owned and is killed by the destructor.
std::optional<int> ChildProcess::stop(double seconds) {
    if (pid_ > 0) kill(pid_, SIGTERM);
    return wait(seconds);
}
