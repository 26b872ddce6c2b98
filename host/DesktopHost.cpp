#include "host/DesktopHost.h"

#include <cstdio>

namespace {

void note(const char* format, long long value) {
    std::fprintf(stderr, "host: ");
    std::fprintf(stderr, format, value);
    std::fputc('\n', stderr);
}

void note(const char* what) {
    std::fprintf(stderr, "host: %s\n", what);
}

}  // namespace

void DesktopHost::socketConnect() {
    note("socketConnect (no game server yet)");
}

void DesktopHost::socketDisconnect() {
    note("socketDisconnect");
}

void DesktopHost::socketSendMsg(const uint8_t*, size_t length) {
    note("socketSendMsg %lld bytes", static_cast<long long>(length));
}

void DesktopHost::recordStart() {
    note("recordStart");
}

void DesktopHost::recordStop(int32_t roomId) {
    note("recordStop room %lld", roomId);
}

void DesktopHost::recordCancel() {
    note("recordCancel");
}

void DesktopHost::quitTable() {
    note("quitTable");
}

void DesktopHost::gameEnd(int32_t roomId) {
    note("gameEnd room %lld", roomId);
}

void DesktopHost::buyChips() {
    note("buyChips");
}

void DesktopHost::addFriend(int32_t userId) {
    note("addFriend %lld", userId);
}

void DesktopHost::isFriend(int32_t userId) {
    note("isFriend %lld", userId);
}

void DesktopHost::getHeadImg(int32_t userId, const std::string&) {
    note("getHeadImg %lld", userId);
}

void DesktopHost::audioReplay(int32_t userId) {
    note("audioReplay %lld", userId);
}

void DesktopHost::openVoice(bool on) {
    note("openVoice %lld", on);
}

void DesktopHost::tarvinResourceLoadSuccess() {
    note("tarvinResourceLoadSuccess");
}
