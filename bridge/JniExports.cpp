// The library's JNI surface: the VM's load hook and the native methods of the host's helper
// classes. Each export converts its Java arguments and calls the same native entry a host
// without a JVM calls (HostBridge, the bridge singletons).
#include <jni.h>

#include <cstdint>

#include "bridge/AndroidGameSocket.h"
#include "bridge/AudioPlayUtils.h"
#include "bridge/HostBridge.h"
#include "bridge/JniHost.h"
#include "bridge/NormalFunction.h"

namespace {

// Host ids are Java ints or longs; the native side keeps user ids as unsigned 32-bit values.
unsigned long nativeId(jlong id) {
    return static_cast<uint32_t>(id);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static JniHost* host = new JniHost(vm);
    HostBridge::attach(host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineHelper_tarvinInit(JNIEnv*, jclass) {
    NormalFunction::shareInstance()->tarvinInit();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_onSocketConnect(JNIEnv*, jclass) {
    AndroidGameSocket::shareInstance()->onConnect();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_onSocketDisconnect(JNIEnv*, jclass) {
    AndroidGameSocket::shareInstance()->onSocketDisconnect();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_processMessagePacket(JNIEnv* env, jclass,
                                                                                    jbyteArray packet) {
    const jsize length = packet ? env->GetArrayLength(packet) : 0;
    if (length <= 0) {
        AndroidGameSocket::shareInstance()->onMessage(nullptr, 0);
        return;
    }
    jbyte* bytes = env->GetByteArrayElements(packet, nullptr);
    if (!bytes) {
        env->ExceptionClear();
        return;
    }
    AndroidGameSocket::shareInstance()->onMessage(reinterpret_cast<const uint8_t*>(bytes),
                                                  static_cast<size_t>(length));
    env->ReleaseByteArrayElements(packet, bytes, JNI_ABORT);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_audioPlayStart(JNIEnv* env, jclass,
                                                                              jlong userId, jstring text) {
    AudioPlayUtils::shareInstance()->onAudioPlayStart(nativeId(userId), JniHost::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_audioPlayEnd(JNIEnv*, jclass, jlong userId) {
    AudioPlayUtils::shareInstance()->onAudioPlayEnd(nativeId(userId));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_onHeadImage(JNIEnv* env, jclass, jint userId,
                                                                           jstring path) {
    NormalFunction::shareInstance()->onHeadImage(nativeId(userId), JniHost::toUtf8(env, path));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_isFriendCallBack(JNIEnv*, jclass, jint userId,
                                                                                jboolean isFriend) {
    NormalFunction::shareInstance()->isFriendCallBack(nativeId(userId), isFriend == JNI_TRUE);
}

}  // extern "C"
