// The JNI face of EngineSurface: the native methods of the engine's Java class
// com/quorvant/poker/engine/EngineSurface, and the log writer a Java host can give.
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bridge/EngineSurface.h"
#include "bridge/JniHost.h"
#include "bridge/LogSink.h"
#include "engine/Log.h"

namespace {

using Phase = engine::InputEvent::Type;

// Tag of the engine core's own lines; the library's carry LogSink::kTag.
constexpr const char* kEngineTag = "engine";

// A java.util.function.BiConsumer<String, String> that receives each log line with its tag.
struct JavaLogWriter {
    // Kept because a JNIEnv belongs to one thread: writeLine asks the VM for the calling thread's
    // own each time. Null while no writer is set.
    JavaVM* vm = nullptr;
    // Global because a local reference would die when setLogWriter returns to Java. This struct
    // owns it, and setLogWriter deletes it before taking another. Null sends lines to stderr.
    jobject writer = nullptr;  // global reference
    // Looked up on the BiConsumer interface, so it fits an object of whichever class implements
    // it.
    jmethodID accept = nullptr;
};

// One record shared by setLogWriter, which fills it, and writeLine, which reads it; built on first
// use.
JavaLogWriter& javaWriter() {
    static JavaLogWriter w;
    return w;
}

// Hands one line to the Java writer on the calling thread; stderr when that thread is not the
// VM's (the engine's picture decoding runs on a worker) or the writer throws.
void writeLine(const char* tag, const std::string& line) {
    const JavaLogWriter& w = javaWriter();
    void* found = nullptr;
    // The writer is tested first because vm is null without one. GetEnv does not attach a thread:
    // on one the VM doesn't know it returns an error, and the line falls through to stderr.
    if (w.writer && w.vm->GetEnv(&found, JNI_VERSION_1_6) == JNI_OK) {
        auto* env = static_cast<JNIEnv*>(found);
        jstring javaTag = JniHost::toJava(env, tag);
        jstring javaLine = JniHost::toJava(env, line);
        if (javaTag && javaLine) env->CallVoidMethod(w.writer, w.accept, javaTag, javaLine);
        // Taken before the clean-up and cleared at once: an exception left pending would surface
        // in Java from whichever native method happened to log, and most JNI calls are not allowed
        // while one is pending.
        const bool threw = env->ExceptionCheck();
        if (threw) env->ExceptionClear();
        // Freed by hand because local references otherwise last until the native method returns to
        // Java, and one frame or launch may log many lines.
        if (javaTag) env->DeleteLocalRef(javaTag);
        if (javaLine) env->DeleteLocalRef(javaLine);
        // Only a line the writer took without throwing ends here; after a failed string conversion
        // or a throw it is printed below, so that it is not lost.
        if (javaTag && javaLine && !threw) return;
    }
    std::fprintf(stderr, "D/%s: %s\n", tag, line.c_str());
}

// Touches of one phase for the fingers in `ids` at the points in `xs` and `ys`, as far as all
// three arrays reach; null arrays are no touches.
void touches(JNIEnv* env, Phase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // JNI does not allow GetArrayLength on a null reference, so this test has to come first.
    if (!ids || !xs || !ys) return;
    // The shortest array decides, since reading past an array's end would raise a Java exception:
    // 3 ids with 2 xs and 3 ys give 2 touches, and the third id is dropped. An empty array gives
    // none.
    const jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> id(static_cast<size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    // The region calls copy into our own vectors, so there is no array to release afterwards.
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    for (size_t i = 0; i < id.size(); ++i) EngineSurface::shareInstance()->touch(phase, id[i], x[i], y[i]);
}

}  // namespace

extern "C" {

// The VM finds these functions by their exported names, made of package, class and method name, so
// renaming either side alone makes the Java call fail to link. The jclass parameter means the Java
// methods are static; the state is in the singleton.
JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_createView(JNIEnv*, jclass,
                                                                                   jint width, jint height,
                                                                                   jfloat density) {
    return EngineSurface::shareInstance()->createView(width, height, density) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_surfaceCreated(JNIEnv*, jclass) {
    return EngineSurface::shareInstance()->surfaceCreated() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_surfaceChanged(JNIEnv*, jclass,
                                                                                       jint width,
                                                                                       jint height,
                                                                                       jfloat density) {
    return EngineSurface::shareInstance()->surfaceChanged(width, height, density) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_setResourceRoot(JNIEnv* env, jclass,
                                                                                    jstring folder) {
    EngineSurface::shareInstance()->setResourceRoot(JniHost::toUtf8(env, folder));
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_launch(JNIEnv*, jclass) {
    return EngineSurface::shareInstance()->launch() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_drawFrame(JNIEnv*, jclass) {
    EngineSurface::shareInstance()->drawFrame();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_stepFrame(JNIEnv*, jclass,
                                                                              jfloat seconds) {
    EngineSurface::shareInstance()->stepFrame(seconds);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_touchBegin(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    EngineSurface::shareInstance()->touch(Phase::TOUCH_BEGAN, id, x, y);
}

// Moves come for several fingers in one call: index i of the three arrays describes one finger.
// Begin and end carry a single finger each.
JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_touchesMove(JNIEnv* env, jclass,
                                                                                jintArray ids, jfloatArray xs,
                                                                                jfloatArray ys) {
    touches(env, Phase::TOUCH_MOVED, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_touchEnd(JNIEnv*, jclass, jint id,
                                                                             jfloat x, jfloat y) {
    EngineSurface::shareInstance()->touch(Phase::TOUCH_ENDED, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_touchesCancel(JNIEnv* env, jclass,
                                                                                  jintArray ids,
                                                                                  jfloatArray xs,
                                                                                  jfloatArray ys) {
    touches(env, Phase::TOUCH_CANCELLED, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_backKey(JNIEnv*, jclass) {
    EngineSurface::shareInstance()->backKey();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_pause(JNIEnv*, jclass) {
    EngineSurface::shareInstance()->pause();
}

JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_resume(JNIEnv*, jclass) {
    EngineSurface::shareInstance()->resume();
}

JNIEXPORT jbyteArray JNICALL Java_com_quorvant_poker_engine_EngineSurface_framePng(JNIEnv* env, jclass) {
    std::vector<uint8_t> png;
    // An array length in Java is a signed 32-bit number, so a larger size would not survive the
    // cast below. Java gets null for this as for a missing frame.
    if (!EngineSurface::shareInstance()->framePng(png) || png.size() > static_cast<size_t>(INT32_MAX))
        return nullptr;
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(png.size()));
    // A failed allocation leaves an OutOfMemoryError pending; clearing it lets the host see a
    // plain null instead of a throw.
    if (!bytes) return env->ExceptionClear(), nullptr;
    // Java bytes are signed, but the bits are unchanged: the first byte of a PNG, 0x89 (137),
    // reads as -119 there.
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(png.size()),
                            reinterpret_cast<const jbyte*>(png.data()));
    return bytes;
}

// The result is the reason for failure, so null means the script is playing.
JNIEXPORT jstring JNICALL Java_com_quorvant_poker_engine_EngineSurface_playScript(JNIEnv* env, jclass,
                                                                                  jstring path,
                                                                                  jstring shotFolder) {
    std::string error;
    if (!path) return JniHost::toJava(env, "no script named");
    const bool playing = EngineSurface::shareInstance()->playScript(JniHost::toUtf8(env, path),
                                                                    JniHost::toUtf8(env, shotFolder), error);
    return playing ? nullptr : JniHost::toJava(env, error);
}

JNIEXPORT jstring JNICALL Java_com_quorvant_poker_engine_EngineSurface_accessibleItems(JNIEnv* env, jclass) {
    return JniHost::toJava(env, EngineSurface::shareInstance()->accessibleItems());
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_pressAccessibleItem(JNIEnv*, jclass,
                                                                                            jint id) {
    return EngineSurface::shareInstance()->pressAccessibleItem(id) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_stepAccessibleItem(JNIEnv*, jclass,
                                                                                           jint id,
                                                                                           jint steps) {
    return EngineSurface::shareInstance()->stepAccessibleItem(id, steps) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_engine_EngineSurface_scriptFinished(JNIEnv*, jclass) {
    return EngineSurface::shareInstance()->scriptFinished() ? JNI_TRUE : JNI_FALSE;
}

// scriptFinished is true after a failure too; a non-empty text here is what tells the two endings
// apart.
JNIEXPORT jstring JNICALL Java_com_quorvant_poker_engine_EngineSurface_scriptError(JNIEnv* env, jclass) {
    return JniHost::toJava(env, EngineSurface::shareInstance()->scriptError());
}

// Replaces the writer for both the library's and the engine's lines; null removes it. The order is
// detach, release, look up, store, attach.
JNIEXPORT void JNICALL Java_com_quorvant_poker_engine_EngineSurface_setLogWriter(JNIEnv* env, jclass,
                                                                                 jobject writer) {
    JavaLogWriter& w = javaWriter();
    // Lines go to stderr while the writer changes hands.
    LogSink::setWriter(nullptr);
    // Both sinks must be detached before the reference is deleted, or a line logged in between
    // would call a dead object.
    engine::setLogWriter(nullptr);
    if (w.writer) env->DeleteGlobalRef(w.writer);
    w = {};
    if (!writer) return;
    jclass type = env->FindClass("java/util/function/BiConsumer");
    // Generics are erased at run time, so accept takes two Objects, though strings are passed.
    jmethodID accept =
        type ? env->GetMethodID(type, "accept", "(Ljava/lang/Object;Ljava/lang/Object;)V") : nullptr;
    if (type) env->DeleteLocalRef(type);
    // A failed lookup leaves an exception pending, which is cleared so that the host's call
    // returns normally. The record is emptied again and logging stays on stderr.
    if (!accept || env->GetJavaVM(&w.vm) != JNI_OK) {
        env->ExceptionClear();
        w = {};
        return;
    }
    w.writer = env->NewGlobalRef(writer);
    w.accept = accept;
    // Attached last, once the record is complete, because writeLine may be called from here on.
    LogSink::setWriter(writeLine);
    // The engine's writer receives only the line, so the lambda adds the tag; it captures nothing.
    engine::setLogWriter([](const std::string& line) { writeLine(kEngineTag, line); });
}

}  // extern "C"
