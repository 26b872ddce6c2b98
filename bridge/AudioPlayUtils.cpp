/*
 * Passes recording requests to the host that is installed at the moment of the call, and hands the
 * host's playback events to the network manager. It keeps no state beyond the singleton, so a host
 * replaced later is picked up by itself.
 */
#include "bridge/AudioPlayUtils.h"

#include <utility>

#include "bridge/HostInterface.h"
#include "net/NetworkManager.h"

AudioPlayUtils* AudioPlayUtils::shareInstance() {
    static AudioPlayUtils* instance = new AudioPlayUtils();
    return instance;
}

void AudioPlayUtils::startRecord() {
    HostInterface::current().recordStart();
}

void AudioPlayUtils::stopRecord(int roomId) {
    HostInterface::current().recordStop(roomId);
}

void AudioPlayUtils::cancelReord() {
    HostInterface::current().recordCancel();
}

void AudioPlayUtils::onAudioPlayStart(unsigned long userId, std::string text) {
    NetworkManager::shareInstance()->onAudioStart(userId, std::move(text));
}

void AudioPlayUtils::onAudioPlayEnd(unsigned long userId) {
    NetworkManager::shareInstance()->onAudioEnd(userId);
}
