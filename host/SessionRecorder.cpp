/*
 * Turns each call into one entry of the record by filling the shared entry_ and passing it to the
 * writer. Deliveries are written first and handed to next_ afterwards, so whatever the library
 * sends or asks in response lands behind its cause. Input, frame steps, sent packets and voice
 * clip answers are only noted and go no further from here.
 */
#include "host/SessionRecorder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

using Kind = SessionRecord::Entry::Kind;

namespace {

// The picture file's extension as the record keeps it: lower case letters and digits only.
std::string extensionOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // extension() keeps the dot: "Face.PNG" gives ".PNG", stored as "png".
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return SessionRecord::isExtension(extension) ? extension : std::string();
}

// The file's bytes; nothing when it cannot be read or is too big for one entry.
std::vector<uint8_t> contentsOf(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A picture that yields nothing here is still recorded, with empty bytes, so its delivery
    // keeps its place in the replay.
    if (error || size > SessionRecord::kMaxPayload / 2) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool SessionRecorder::open(const std::string& path, const SessionRecord::Header& header, std::string& error) {
    return writer_.open(path, header, error);
}

// Kinds without a user pass the default 0, which clears the id left by the previous entry; other
// fields keep their old values until a method sets them.
void SessionRecorder::write(Kind kind, UserId userId) {
    entry_.kind = kind;
    entry_.userId = userId;
    writer_.write(entry_);
}

void SessionRecorder::connected() {
    write(Kind::CONNECTED);
    next_.connected();
}

void SessionRecorder::disconnected() {
    write(Kind::DISCONNECTED);
    next_.disconnected();
}

void SessionRecorder::packet(const uint8_t* data, size_t length) {
    entry_.bytes.assign(data, data + length);
    write(Kind::PACKET);
    next_.packet(data, length);
}

void SessionRecorder::voiceStarted(UserId userId, const std::string& text) {
    entry_.text = text;
    write(Kind::VOICE_STARTED, userId);
    next_.voiceStarted(userId, text);
}

void SessionRecorder::voiceEnded(UserId userId) {
    write(Kind::VOICE_ENDED, userId);
    next_.voiceEnded(userId);
}

void SessionRecorder::headImage(UserId userId, const std::string& path) {
    // The picture itself goes into the record: the file may be gone, or elsewhere, at replay.
    entry_.text = extensionOf(path);
    entry_.bytes = contentsOf(path);
    write(Kind::HEAD_IMAGE, userId);
    next_.headImage(userId, path);
}

void SessionRecorder::friendAnswer(UserId userId, bool isFriend) {
    entry_.flag = isFriend;
    write(Kind::FRIEND, userId);
    next_.friendAnswer(userId, isFriend);
}

void SessionRecorder::input(const engine::InputEvent& event) {
    entry_.input = event;
    write(Kind::INPUT);
}

// Must come after the step: replay counts the entries up to this one as the frame's, including
// packets sent while stepping.
void SessionRecorder::frame(double seconds) {
    entry_.seconds = seconds;
    write(Kind::FRAME);
}

void SessionRecorder::sent(const uint8_t* data, size_t length) {
    entry_.length = static_cast<uint32_t>(length);
    // Only size and hash are kept, which is what the replay compares.
    entry_.hash = SessionRecord::hashOf(data, length);
    write(Kind::SENT);
}

void SessionRecorder::historyAudio(bool answer) {
    entry_.flag = answer;
    write(Kind::HISTORY_AUDIO);
}
