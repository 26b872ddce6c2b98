#include "host/services/HostServices.h"

#include <cmath>

#include "bridge/AndroidGameSocket.h"
#include "bridge/AudioPlayUtils.h"
#include "bridge/NormalFunction.h"

namespace {

// Host calls carry user ids as Java ints; the library's ids are unsigned 32-bit.
unsigned long libraryId(int32_t userId) {
    return static_cast<uint32_t>(userId);
}

}  // namespace

HostServices::HostServices(const Config& config)
    : config_(config),
      stream_(config.serverHost, config.serverPort),
      heads_(config.avatarFolder, config.cacheFolder),
      store_(config.voiceFolder) {}

void HostServices::connect() {
    wanted_ = true;
    reconnectIn_ = -1;
    stream_.connect();
}

void HostServices::disconnect() {
    wanted_ = false;
    reconnectIn_ = -1;
    stream_.disconnect();
}

void HostServices::recordStart() {
    recorder_.start();
}

void HostServices::recordStop() {
    store_.save(config_.localUserId, recorder_.stop(), VoiceRecorder::kSampleRate);
}

void HostServices::audioReplay(int32_t userId) {
    if (store_.has(userId)) player_.play(userId, store_.pathOf(userId));
}

double HostServices::idleSeconds() const {
    if (!heads_.idle() || friends_.hasAnswers() || player_.isPlaying() || recorder_.isRecording()) return 0;
    return reconnectIn_ >= 0 ? reconnectIn_ : INFINITY;
}

void HostServices::poll(double seconds) {
    if (reconnectIn_ >= 0) {
        reconnectIn_ -= seconds;
        if (reconnectIn_ < 0) stream_.connect();
    }
    AndroidGameSocket* socket = AndroidGameSocket::shareInstance();
    for (const TcpPacketStream::Event& event : stream_.poll()) {
        switch (event.kind) {
            case TcpPacketStream::Event::Kind::Connected:
                socket->onConnect();
                break;
            case TcpPacketStream::Event::Kind::Disconnected:
                socket->onSocketDisconnect();
                // Lost without being asked: the library waits for the host to connect again.
                if (wanted_ && config_.reconnectSeconds > 0) reconnectIn_ = config_.reconnectSeconds;
                break;
            case TcpPacketStream::Event::Kind::Packet:
                socket->onMessage(event.packet.data(), event.packet.size());
                if (afterPacket) afterPacket(event.packet);
                break;
        }
    }

    recorder_.poll();
    AudioPlayUtils* audio = AudioPlayUtils::shareInstance();
    for (const VoicePlayer::Event& event : player_.poll()) {
        if (event.kind == VoicePlayer::Event::Kind::Started)
            audio->onAudioPlayStart(libraryId(event.userId), std::string());
        else
            audio->onAudioPlayEnd(libraryId(event.userId));
    }

    NormalFunction* normal = NormalFunction::shareInstance();
    for (const HeadImageLoader::Result& image : heads_.poll())
        normal->onHeadImage(libraryId(image.userId), image.path);
    for (const FriendList::Answer& answer : friends_.poll())
        normal->isFriendCallBack(libraryId(answer.first), answer.second);
}
