#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/RecordReader.h"
#include "host/services/LibraryDelivery.h"

/// Plays a session record back into the library with no server: frame by frame, it hands the
/// library the frame's deliveries and input in their recorded order and answers the frame's
/// step, which the host then takes. It answers the host calls whose answers the record holds
/// and checks the packets the library sends against the hashes recorded.
class SessionReplay {
public:
    /// Hands the recorded deliveries to `target` (not owned; the library itself in a host).
    explicit SessionReplay(LibraryDelivery& target) : library_(target) {}

    /// Opens the record at `path` and reads its header; false with `error` set when it cannot.
    bool open(const std::string& path, std::string& error);
    /// The record's header (valid after open).
    const SessionRecord::Header& header() const { return header_; }
    /// Folder the recorded head pictures are written into for the library (created on demand).
    void setHeadFolder(std::string folder) { headFolder_ = std::move(folder); }

    /// Hands the library every entry up to the next frame entry and answers that frame's step in
    /// `seconds`; false when the record has ended (or is damaged: see error()) before one.
    bool nextFrame(double& seconds);
    /// True while a recorded input event is being dispatched; live input is held back otherwise.
    bool injecting() const { return injecting_; }
    /// The recorded answer to the library's next question whether a user has a voice clip.
    bool historyAudio();
    /// The library sent a packet: compared with the next one the record saw sent.
    void sent(const uint8_t* data, size_t length);

    /// Called after each recorded packet has been handed to the library.
    std::function<void()> afterPacket;

    /// "" while the record reads well; else what is wrong and where.
    const std::string& error() const;
    /// "" when the library sent and asked what the record says; else the first difference.
    std::string divergence() const;
    /// Packets the library sent as recorded.
    uint64_t matchedPackets() const { return matched_; }

private:
    void deliver(const SessionRecord::Entry& entry);
    void differ(std::string what);

    std::ifstream file_;
    std::optional<RecordReader> reader_;
    SessionRecord::Header header_;
    LibraryDelivery& library_;
    std::string headFolder_;
    unsigned headImages_ = 0;
    std::vector<SessionRecord::Entry> frame_;    // the entries of the frame being played
    std::deque<bool> answers_;                   // voice clip answers of the frames read, not yet asked for
    std::deque<SessionRecord::Entry> expected_;  // packets the record saw sent, not yet sent again
    uint64_t matched_ = 0;
    uint64_t sentCount_ = 0;
    std::string difference_;
    bool injecting_ = false;
};
