/*
 * Feeds a record back in frames: nextFrame sorts the entries it reads into things to deliver and
 * outcomes to compare, then deliver makes the calls the library once received. While these run,
 * and during the step that follows, questions and packets come back through historyAudio and sent,
 * which take from two queues in recorded order. The first mismatch is kept for divergence, and
 * playing goes on. open must succeed before nextFrame, since it makes the reader.
 */
#include "host/SessionReplay.h"

#include <filesystem>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace fs = std::filesystem;
using Kind = SessionRecord::Entry::Kind;

bool SessionReplay::open(const std::string& path, std::string& error) {
    file_.open(path, std::ios::binary);
    if (!file_) {
        error = "cannot be opened";
        return false;
    }
    reader_.emplace(file_);
    if (reader_->readHeader(header_)) return true;
    error = reader_->error();
    return false;
}

const std::string& SessionReplay::error() const {
    // Static, because the returned reference must outlive the call when there is no reader yet.
    static const std::string none;
    return reader_ ? reader_->error() : none;
}

bool SessionReplay::nextFrame(double& seconds) {
    // The whole frame is read first: an answer or a sent packet of the frame is recorded after
    // the delivery that caused it, and is needed while that delivery runs.
    frame_.clear();
    SessionRecord::Entry entry;
    bool stepped = false;
    // PACKET, SENT, HISTORY_AUDIO, FRAME 0.016 puts one entry in each list and sets seconds to
    // 0.016. If the record ends before a FRAME, the entries read are still delivered, but the
    // result is false and seconds is left alone.
    while (reader_->next(entry)) {
        if (entry.kind == Kind::FRAME) {
            seconds = entry.seconds;
            stepped = true;
            break;
        }
        if (entry.kind == Kind::HISTORY_AUDIO)
            answers_.push_back(entry.flag);
        else if (entry.kind == Kind::SENT)
            expected_.push_back(std::move(entry));
        else
            frame_.push_back(std::move(entry));
    }
    for (const SessionRecord::Entry& delivery : frame_) deliver(delivery);
    return stepped;
}

void SessionReplay::deliver(const SessionRecord::Entry& entry) {
    switch (entry.kind) {
        case Kind::CONNECTED:
            library_.connected();
            break;
        case Kind::DISCONNECTED:
            library_.disconnected();
            break;
        case Kind::PACKET:
            library_.packet(entry.bytes.data(), entry.bytes.size());
            if (afterPacket) afterPacket();
            break;
        case Kind::INPUT:
            // The host's input filter lets events through only while this is set, which keeps live
            // input out.
            injecting_ = true;
            engine::Director::getInstance()->getEventDispatcher()->dispatchInput(entry.input);
            injecting_ = false;
            break;
        case Kind::VOICE_STARTED:
            library_.voiceStarted(entry.userId, entry.text);
            break;
        case Kind::VOICE_ENDED:
            library_.voiceEnded(entry.userId);
            break;
        case Kind::HEAD_IMAGE: {
            // A file of its own for each picture: the library may still be loading an earlier one.
            std::error_code ignored;
            fs::create_directories(headFolder_, ignored);
            std::string name = "head-" + std::to_string(++headImages_);
            if (!entry.text.empty()) name += "." + entry.text;
            const fs::path path = fs::path(headFolder_) / name;
            // The temporary stream is flushed and closed at the end of this statement, before the
            // library gets the path.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(entry.bytes.data()),
                       static_cast<std::streamsize>(entry.bytes.size()));
            library_.headImage(entry.userId, path.string());
            break;
        }
        case Kind::FRIEND:
            library_.friendAnswer(entry.userId, entry.flag);
            break;
        case Kind::FRAME:
        case Kind::HISTORY_AUDIO:
        case Kind::SENT:
            break;
    }
}

bool SessionReplay::historyAudio() {
    if (answers_.empty()) {
        differ("the library asked whether a user has a voice clip, which the record does not show");
        return false;
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

// Packets are matched by position: if the record has A, B, C and the library sends A, C, then C is
// compared with B and one packet stays expected.
void SessionReplay::sent(const uint8_t* data, size_t length) {
    ++sentCount_;
    const std::string which =
        "sent packet " + std::to_string(sentCount_) + " (" + std::to_string(length) + " bytes)";
    if (expected_.empty()) {
        differ(which + " was not sent in the record");
        return;
    }
    const SessionRecord::Entry expected = std::move(expected_.front());
    expected_.pop_front();
    if (expected.length == length && expected.hash == SessionRecord::hashOf(data, length))
        ++matched_;
    else
        differ(which + " differs from the record's (" + std::to_string(expected.length) + " bytes)");
}

void SessionReplay::differ(std::string what) {
    // Later differences may just follow from the first, so only that one is kept.
    if (difference_.empty()) difference_ = std::move(what);
}

std::string SessionReplay::divergence() const {
    if (!difference_.empty()) return difference_;
    // expected_ covers only the frames read so far, so this count is meaningful once the replay is
    // over.
    if (!expected_.empty())
        return std::to_string(expected_.size()) + " packets sent in the record were not sent in the replay";
    return {};
}
