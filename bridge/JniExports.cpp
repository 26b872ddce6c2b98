// The library's JNI surface: the VM's load hook and the native methods of the host's helper
// classes. Each export converts its Java arguments and calls the same HostBridge entry a host
// without a JVM calls.
#include <jni.h>

#include <cstdint>

#include "bridge/HostBridge.h"
#include "bridge/JniHost.h"

extern "C" {

// The VM runs this once while loading the library, so the host is attached before any export below
// can be called. The JniHost is never deleted, which keeps the pointer handed to attach valid for
// the life of the process. The returned version is the one JniHost::env asks GetEnv for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static JniHost* host = new JniHost(vm);
    HostBridge::attach(host);
    return JNI_VERSION_1_6;
}

// The VM finds this function by its name, which spells the Java package, class and method;
// renaming one side alone makes the Java call fail with UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineHelper_tarvinInit(JNIEnv*, jclass) {
    HostBridge::tarvinInit();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_onSocketConnect(JNIEnv*, jclass) {
    HostBridge::onSocketConnect();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_onSocketDisconnect(JNIEnv*, jclass) {
    HostBridge::onSocketDisconnect();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_processMessagePacket(JNIEnv* env, jclass,
                                                                                    jbyteArray packet) {
    // GetArrayLength must not be given a null array; a null and an empty packet both go on as
    // (nullptr, 0).
    const jsize length = packet ? env->GetArrayLength(packet) : 0;
    if (length <= 0) {
        HostBridge::processMessagePacket(nullptr, 0);
        return;
    }
    jbyte* bytes = env->GetByteArrayElements(packet, nullptr);
    // Null means the VM could not provide the bytes: the packet is dropped and the Java caller
    // sees no exception.
    if (!bytes) {
        env->ExceptionClear();
        return;
    }
    HostBridge::processMessagePacket(reinterpret_cast<const uint8_t*>(bytes), static_cast<size_t>(length));
    // JNI_ABORT frees the bytes without copying them back, as they were only read. The pointer is
    // invalid from here on.
    env->ReleaseByteArrayElements(packet, bytes, JNI_ABORT);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_audioPlayStart(JNIEnv* env, jclass,
                                                                              jlong userId, jstring text) {
    HostBridge::audioPlayStart(userId, JniHost::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_audioPlayEnd(JNIEnv*, jclass, jlong userId) {
    HostBridge::audioPlayEnd(userId);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_onHeadImage(JNIEnv* env, jclass, jint userId,
                                                                           jstring path) {
    HostBridge::onHeadImage(userId, JniHost::toUtf8(env, path));
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_utils_JNIHelper_isFriendCallBack(JNIEnv*, jclass, jint userId,
                                                                                jboolean isFriend) {
    HostBridge::isFriendCallBack(userId, isFriend == JNI_TRUE);
}

}  // extern "C"
