/*
 * Answers the library's calls with log lines and, in a live session, passes the work on to the
 * desktop services. A replay, once set, keeps these calls away from the services: outgoing packets
 * go to it and the history audio answer comes from it. Without a server host, connecting and
 * sending end in a log line, while the other calls still reach the services. A recorder gets
 * deliveries straight from the services, but sent packets and audio answers from the methods here,
 * so a record is complete only when both paths feed it.
 */
#include "host/DesktopHost.h"

#include "view/AccessibleTable.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// The library hands user ids over as Java ints; the host's services keep them as the wire does.
UserId libraryId(int32_t userId) {
    return static_cast<UserId>(userId);
}

// The server address and login id always replace whatever the caller's config holds; an empty
// serverHost is passed on too.
HostServices::Config withServer(HostServices::Config config, const HostOptions& options) {
    config.serverHost = options.serverHost;
    config.serverPort = options.serverPort;
    config.localUserId = options.userId;
    return config;
}

}  // namespace

DesktopHost::DesktopHost(const HostOptions& options, std::vector<FeeLevel> feeLevels,
                         HostServices::Config services)
    : options_(options),
      feeLevels_(std::move(feeLevels)),
      services_(withServer(std::move(services), options)),
      histories_(options.handHistory) {}

void DesktopHost::note(const std::string& line) {
    std::fprintf(stderr, "host: %s\n", line.c_str());
    if (logWatcher_) logWatcher_(line);
}

// Integer arguments are widened to long long on the way in, so each format must hold exactly one
// %lld. A line longer than 127 characters is cut.
void DesktopHost::note(const char* format, long long value) {
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    note(std::string(line));
}

void DesktopHost::setAfterPacket(std::function<void()> callback) {
    // The callback is invoked without a check, and calling an empty std::function throws, so it
    // must hold a function.
    services_.afterPacket = [callback = std::move(callback)](const std::vector<uint8_t>&) { callback(); };
}

void DesktopHost::setRecorder(SessionRecorder* recorder) {
    recorder_ = recorder;
    services_.setDelivery(recorder);
}

void DesktopHost::socketConnect() {
    if (replay_) {
        note("socketConnect (the record answers)");
        return;
    }
    if (!connected()) {
        note("socketConnect (no --server given)");
        return;
    }
    note("socketConnect " + options_.serverHost + ":" + std::to_string(options_.serverPort));
    services_.connect();
}

void DesktopHost::socketDisconnect() {
    note("socketDisconnect");
    if (live()) services_.disconnect();
}

void DesktopHost::socketSendMsg(const uint8_t* data, size_t length) {
    if (replay_) {
        replay_->sent(data, length);
        return;
    }
    // Recorded ahead of the server check, so a session without a server still has its outgoing
    // packets in the record.
    if (recorder_) recorder_->sent(data, length);
    if (connected())
        services_.send(data, length);
    else
        note("socketSendMsg %lld bytes", static_cast<long long>(length));
}

void DesktopHost::recordStart() {
    note("recordStart");
    if (live()) services_.recordStart();
}

void DesktopHost::recordStop(int32_t roomId) {
    note("recordStop room %lld", roomId);
    if (live()) services_.recordStop();
}

void DesktopHost::recordCancel() {
    note("recordCancel");
    if (live()) services_.recordCancel();
}

void DesktopHost::quitTable() {
    note("quitTable: the table is closed");
}

void DesktopHost::gameEnd(int32_t roomId) {
    note("gameEnd: room %lld has ended", roomId);
}

void DesktopHost::buyChips() {
    note("buyChips: the chip store would open now");
}

void DesktopHost::addFriend(int32_t userId) {
    note("addFriend %lld", userId);
    if (live()) services_.addFriend(libraryId(userId));
}

void DesktopHost::isFriend(int32_t userId) {
    if (live()) services_.isFriend(libraryId(userId));
}

void DesktopHost::getHeadImg(int32_t userId, const std::string& url) {
    if (live()) services_.getHeadImg(libraryId(userId), url);
}

void DesktopHost::audioReplay(int32_t userId) {
    note("audioReplay %lld", userId);
    if (live()) services_.audioReplay(libraryId(userId));
}

bool DesktopHost::hasHistoryAudio(int32_t userId) {
    if (replay_) return replay_->historyAudio();
    const bool answer = services_.hasHistoryAudio(libraryId(userId));
    if (recorder_) recorder_->historyAudio(answer);
    return answer;
}

void DesktopHost::openVoice(bool on) {
    note(on ? "openVoice on" : "openVoice off");
    // Changes the host's own copy of the options, which isVoiceOn answers from afterwards.
    options_.voice = on;
}

void DesktopHost::tarvinResourceLoadSuccess() {
    resourcesLoaded_ = true;
    note("tarvinResourceLoadSuccess");
}

void DesktopHost::saveHandHistory(int32_t roomId, const std::string& text) {
    // Only an empty folder name turns this off: live() is not asked, so a replay writes its hands
    // too. A failed write is logged and the game goes on.
    if (options_.handHistory.empty()) return;
    std::string error;
    if (!histories_.append(roomId, text, std::time(nullptr), error)) note(error);
}

void DesktopHost::announceForAccessibility(const std::string& sentence) {
    if (!options_.speak) return;
    note("speak: " + sentence);
    speech_.say(sentence);
}

bool DesktopHost::listensForAccessibility() {
    return options_.speak;
}

void DesktopHost::accessibleItemsChanged() {
    AccessibleTable* table = options_.speak ? AccessibleTable::current() : nullptr;
    if (!table) return;
    // An enabled item "Fold" and a disabled "Raise" give "Fold | Raise (off)".
    std::string words;
    for (const AccessibleItem& item : table->items())
        words += (words.empty() ? "" : " | ") + item.words + (item.enabled ? "" : " (off)");
    note("speak items: " + words);
}
