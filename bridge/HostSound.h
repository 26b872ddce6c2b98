#pragma once

#include "engine/backend/SoundOutput.h"

/// The sound effects handed to the host app (HostInterface's sound calls), for a backend with
/// no audio of its own: the phone's app plays them. A host without the calls leaves the table
/// silent, and the library says so once in its log.
class HostSound : public engine::SoundOutput {
public:
    void preload(const std::string& path) override;
    void play(engine::SoundId id, const std::string& path, bool loop, float volume) override;
    void stop(engine::SoundId id) override;
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

private:
    bool silenceLogged_ = false;
};
