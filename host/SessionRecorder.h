#pragma once

#include <cstdint>
#include <string>

#include "engine/InputEvent.h"
#include "host/RecordWriter.h"
#include "host/services/LibraryDelivery.h"
#include "net/UserId.h"

/// Records a session into a file while the host plays it: every delivery from the services
/// (packets enciphered as they came, connection changes, voice, head pictures with their
/// contents, friend answers), every input event, the host's answers that change during the
/// session, a hash of each packet the library sends and each frame's step. A host makes it its
/// services' delivery, so each delivery is written and then handed on.
class SessionRecorder : public LibraryDelivery {
public:
    /// Hands each delivery on to `next` (not owned; the library itself in a host).
    explicit SessionRecorder(LibraryDelivery& next) : next_(next) {}

    /// Creates the file at `path` and writes `header`; false with `error` set when it cannot.
    bool open(const std::string& path, const SessionRecord::Header& header, std::string& error);

    void connected() override;
    void disconnected() override;
    void packet(const uint8_t* data, size_t length) override;
    void voiceStarted(UserId userId, const std::string& text) override;
    void voiceEnded(UserId userId) override;
    void headImage(UserId userId, const std::string& path) override;
    void friendAnswer(UserId userId, bool isFriend) override;

    /// An input event on its way to the event dispatcher.
    void input(const engine::InputEvent& event);
    /// The engine stepped `seconds`; the frame's entries reach the file.
    void frame(double seconds);
    /// The library sent a packet.
    void sent(const uint8_t* data, size_t length);
    /// The host answered whether a user has a voice clip.
    void historyAudio(bool answer);

    /// Closes the file; false with `error` set when a write failed.
    bool close(std::string& error) { return writer_.close(error); }
    /// Bytes written so far.
    uint64_t size() const { return writer_.size(); }

private:
    void write(SessionRecord::Entry::Kind kind, UserId userId = 0);

    LibraryDelivery& next_;
    RecordWriter writer_;
    SessionRecord::Entry entry_;  // reused, so that its buffer is
};
