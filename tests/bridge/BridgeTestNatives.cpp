// Native side of the Java host test: reads the library's state and drives its native API so
// the Java code can check both directions without a window or a real controller.
#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "bridge/HostBridge.h"
#include "bridge/HostSound.h"
#include "bridge/JniHost.h"
#include "bridge/LogSink.h"
#include "engine/FontTable.h"
#include "model/Player.h"
#include "net/CPMessage.h"
#include "net/NetworkManager.h"
#include "tests/support/RecordingController.h"

namespace {

// Created on first use and never deleted, because the network manager and the bridge keep pointing
// at it after recordDispatch returns.
RecordingController& recorder() {
    static RecordingController* controller = new RecordingController();
    return *controller;
}

jstring text(JNIEnv* env, const std::string& value) {
    return JniHost::toJava(env, value);
}

}  // namespace

extern "C" {

// Without its own hook the VM would find and run the product library's one a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    // The VM only needs a supported version back; the functions below are found by their exported
    // names, so nothing is registered here.
    return JNI_VERSION_1_6;
}

// Joins five fields with bars: user id, nickname, room, club and voice, such as "77|Mia|4321|1|0".
// Without a player the text starts with "no player||", so the nickname is empty and the later
// fields keep their places.
JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_Natives_delegateState(JNIEnv* env, jclass) {
    AppDelegate* delegate = AppDelegate::getInstance();
    if (!delegate) return text(env, "no delegate");
    Player* player = delegate->getPlayer();
    std::string state = player ? std::to_string(player->userId) + "|" + player->nickName : "no player|";
    state += "|" + std::to_string(delegate->getRoomID()) + "|" + std::to_string(delegate->isClub()) + "|" +
             std::to_string(delegate->isVoiceOn());
    return text(env, state);
}

JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_Natives_mainFontFile(JNIEnv* env, jclass) {
    return JniHost::toJava(env, engine::FontTable::shared().fileFor("arial"));
}

// Entries read "min,max,rate" with two decimals for the rate and a semicolon between them, as in
// "100,200,0.05;200,400,0.03". The separator is written before an entry once the output is no
// longer empty, so no levels give an empty string.
JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_Natives_feeLevels(JNIEnv* env, jclass) {
    std::string out;
    for (const TableConfig* level : HostBridge::getFeeLevel()) {
        char line[96];
        std::snprintf(line, sizeof line, "%s%u,%lld,%.2f", out.empty() ? "" : ";", level->rangeMin,
                      static_cast<long long>(level->rangeMax), level->rate);
        out += line;
    }
    return text(env, out);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_sendEnterRoom(JNIEnv*, jclass, jint userId,
                                                                          jint roomId) {
    auto* message = new CPMessage();
    message->cmdHeader.type = PCMD_ENTER_ROOM;
    // Java has no unsigned int, so the casts keep the bits: -1 would go out as 4294967295.
    message->enterReq.userId = static_cast<uint32_t>(userId);
    message->enterReq.roomId = static_cast<uint32_t>(roomId);
    NetworkManager::shareInstance()->sendMessage(message);
}

// The manager and the bridge each hold their own controller pointer. Both get the same recorder,
// so calls from either side land in one list in the order they arrive. Call this before the events
// whose dispatch is to be read.
JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_recordDispatch(JNIEnv*, jclass) {
    NetworkManager::shareInstance()->setController(&recorder());
    HostBridge::setController(&recorder());
}

JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_Natives_dispatched(JNIEnv* env, jclass) {
    std::string lines;
    for (const std::string& name : recorder().names()) lines += name + "\n";
    // Reading empties the list, so the next call returns only what was dispatched since this one.
    recorder().calls.clear();
    return text(env, lines);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_gameEnd(JNIEnv*, jclass, jint roomId) {
    HostBridge::gameEnd(static_cast<uint32_t>(roomId));
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_test_Natives_hasHistoryAudio(JNIEnv*, jclass,
                                                                                jint userId) {
    return HostBridge::hasHistoryAudio(userId) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_headRequest(JNIEnv* env, jclass, jint userId,
                                                                        jbyteArray url) {
    // The string is sized first because GetByteArrayRegion copies into an existing buffer. Passing
    // bytes instead of a jstring hands the URL over unchanged, even where it is not valid text.
    std::string bytes(static_cast<size_t>(env->GetArrayLength(url)), '\0');
    env->GetByteArrayRegion(url, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    HostBridge::getHeadImg(static_cast<uint32_t>(userId), bytes);
}

// The parameter named text hides the helper of the same name inside this function.
JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_saveHandHistory(JNIEnv* env, jclass, jint roomId,
                                                                            jstring text) {
    HostBridge::saveHandHistory(static_cast<uint32_t>(roomId), JniHost::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_announce(JNIEnv* env, jclass, jstring sentence) {
    HostBridge::announceForAccessibility(JniHost::toUtf8(env, sentence));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_test_Natives_accessibleItemsChanged(JNIEnv*, jclass) {
    HostBridge::accessibleItemsChanged();
}

JNIEXPORT jlong JNICALL Java_com_quorvant_poker_test_Natives_tableIdFromUnknownThread(JNIEnv*, jclass) {
    uint32_t tableId = 1;
    // A plain std::thread is not attached to the VM, which is the case under test. The result
    // starts at 1 so that a 0 can be told from a value never written, and the join makes the write
    // visible before it is read.
    std::thread([&tableId] { tableId = HostBridge::getTableId(); }).join();
    return tableId;
}

JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_Natives_skippedCallsFromUnknownThread(JNIEnv* env,
                                                                                             jclass) {
    std::string skipped;
    // Keeps only the lines that mention a skip, so other log output cannot disturb the comparison
    // in Java.
    LogSink::setWatcher([&skipped](const std::string& line) {
        if (line.find("skipped") != std::string::npos) skipped += line + "\n";
    });
    std::thread([] {
        const uint8_t packet[40] = {};
        // Each of the three calls is made twice, so the returned text shows how often a skipped
        // call is logged.
        for (int i = 0; i < 2; ++i) {
            HostBridge::socketSendMsg(packet, sizeof packet);
            HostBridge::saveHandHistory(7, "hand");
            HostBridge::getTableId();
        }
    }).join();
    // The watcher refers to a local string, so it must be removed before the function returns, and
    // only after the join, while no call can still log.
    LogSink::setWatcher(nullptr);
    return text(env, skipped);
}

// Returns every line logged during one pass through the sound calls. Two sounds are started and
// only the first is stopped by its id, so the second is still there for the pause, resume and end
// that follow.
JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_Natives_playSounds(JNIEnv* env, jclass, jstring path) {
    std::string logged;
    LogSink::setWatcher([&logged](const std::string& line) { logged += line + "\n"; });
    const std::string file = JniHost::toUtf8(env, path);
    HostSound sound;
    sound.preload(file);
    sound.play(1, file, true, 0.5f);
    sound.play(2, file, false, 1.0f);
    sound.stop(1);
    sound.pauseAll();
    sound.resumeAll();
    sound.end();
    LogSink::setWatcher(nullptr);
    return text(env, logged);
}

}  // extern "C"
