/*
 * Finds the program once at construction, then starts one process per sentence without waiting for
 * it to finish.
 */
#include "host/SpeechOutput.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

SpeechOutput::SpeechOutput() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry, as in "/bin::/usr/bin", means the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + "/spd-say";
        if (access(candidate.c_str(), X_OK) == 0) {
            program_ = candidate;
            return;
        }
    }
}

void SpeechOutput::say(const std::string& sentence) {
    if (program_.empty() || sentence.empty()) return;
    // Collects finished children without blocking; -1 means any child of this process, not just
    // the speakers.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // "--" ends the options, so a sentence starting with "-" is still spoken.
    std::string program = program_, dashes = "--", text = sentence;
    char* argv[] = {program.data(), dashes.data(), text.data(), nullptr};
    pid_t child = 0;
    posix_spawn(&child, program_.c_str(), nullptr, nullptr, argv, environ);
}
