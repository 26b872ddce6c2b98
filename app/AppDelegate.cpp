#include "app/AppDelegate.h"

#include "engine/AudioEngine.h"
#include "engine/Ref.h"
#include "model/Player.h"

namespace {

AppDelegate*& instance() {
    static AppDelegate* delegate = nullptr;
    return delegate;
}

}  // namespace

AppDelegate::AppDelegate() {
    instance() = this;
}

AppDelegate::~AppDelegate() {
    engine::assignRetained<Player>(player_, nullptr);
    if (instance() == this) instance() = nullptr;
}

AppDelegate* AppDelegate::getInstance() {
    return instance();
}

void AppDelegate::setPlayer(Player* player) {
    engine::assignRetained(player_, player);
}

void AppDelegate::setVoiceOn(bool on) {
    voiceOn_ = on;
    if (!on) engine::AudioEngine::getInstance()->end();
}

void AppDelegate::quitGame() {}
