/*
 * Joins the services into one frame loop, with poll() carrying their outcomes to delivery_ in a
 * fixed order: connection, voice, head images, friend answers. Reconnecting is driven here too, by
 * wanted_, which tells a lost connection from one closed on request, and by the countdown
 * reconnectIn_.
 */
#include "host/services/HostServices.h"

#include <cmath>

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

// wanted_ must be false before the next poll(), where the Disconnected event of this close arrives
// and would otherwise plan a reconnect.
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

void HostServices::audioReplay(UserId userId) {
    if (store_.has(userId)) player_.play(userId, store_.pathOf(userId));
}

double HostServices::idleSeconds() const {
    if (!heads_.idle() || friends_.hasAnswers() || player_.isPlaying() || recorder_.isRecording()) return 0;
    // A countdown of exactly 0 is still pending, as poll() connects only below it.
    return reconnectIn_ >= 0 ? reconnectIn_ : INFINITY;
}

void HostServices::poll(double seconds) {
    // With 2 seconds planned and frames of 0.5 the countdown goes 1.5, 1, 0.5, 0, -0.5 and
    // connects on the fifth call; being negative then, it fires once. A failed attempt reports
    // Disconnected, which plans the next.
    if (reconnectIn_ >= 0) {
        reconnectIn_ -= seconds;
        if (reconnectIn_ < 0) stream_.connect();
    }
    for (const TcpPacketStream::Event& event : stream_.poll()) {
        switch (event.kind) {
            case TcpPacketStream::Event::Kind::Connected:
                delivery_->connected();
                break;
            case TcpPacketStream::Event::Kind::Disconnected:
                delivery_->disconnected();
                // Lost without being asked: the library waits for the host to connect again.
                if (wanted_ && config_.reconnectSeconds > 0) reconnectIn_ = config_.reconnectSeconds;
                break;
            case TcpPacketStream::Event::Kind::Packet:
                delivery_->packet(event.packet.data(), event.packet.size());
                if (afterPacket) afterPacket(event.packet);
                break;
        }
    }

    recorder_.poll();
    for (const VoicePlayer::Event& event : player_.poll()) {
        if (event.kind == VoicePlayer::Event::Kind::Started)
            delivery_->voiceStarted(event.userId, std::string());
        else
            delivery_->voiceEnded(event.userId);
    }

    for (const HeadImageLoader::Result& image : heads_.poll()) delivery_->headImage(image.userId, image.path);
    for (const FriendList::Answer& answer : friends_.poll())
        delivery_->friendAnswer(answer.first, answer.second);
}
