/*
 * Carries the library's host calls into static methods of the Java host class and converts text
 * between UTF-8 and Java's UTF-16. The void, primitive and object helpers all go through
 * callStatic, which gets the thread's JNIEnv, finds class and method, runs the caller's lambda and
 * turns a missing method or an exception into the fallback. Calls that pass text or bytes first
 * build the Java object, then make the call and release the local reference. No JNIEnv is stored,
 * since one is valid only on its own thread; the set of skipped names is shared between threads
 * under a mutex.
 */
#include "bridge/JniHost.h"

#include "bridge/LogSink.h"

namespace {

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so it has to be cleared
    // before the next one.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Clears an exception thrown by the host's method `name` and logs it; true when there was one.
// Only the name is logged: an exception's message may carry the host's private data.
bool hostThrew(JNIEnv* env, const char* name) {
    if (!clearException(env)) return false;
    LogSink::debug("host method %s raised an exception", name);
    return true;
}

// Looks up an instance method on `object`'s class; null (and no pending exception) when absent.
jmethodID instanceMethod(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jclass type = env->GetObjectClass(object);
    if (!type) return clearException(env), nullptr;
    jmethodID method = env->GetMethodID(type, name, signature);
    // A failed lookup leaves NoSuchMethodError pending, which would get in the way of the caller's
    // next JNI call.
    clearException(env);
    env->DeleteLocalRef(type);
    return method;
}

// Calls the getter `name` of `object` through the JNIEnv call `call`; 0 when the object's class
// lacks it or it threw.
template <typename R>
R callGetter(JNIEnv* env, jobject object, const char* name, const char* signature,
             R (JNIEnv::*call)(jobject, jmethodID, ...)) {
    jmethodID method = instanceMethod(env, object, name, signature);
    if (!method) return 0;
    R value = (env->*call)(object, method);
    // After a throw the returned value means nothing, so 0 takes its place.
    return hostThrew(env, name) ? 0 : value;
}

// Writes one code point as one to four bytes, six bits in each byte after the first. U+20AC takes
// the three-byte branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC. It does not check
// for surrogates; toUtf8 has replaced them before the call.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; U+FFFD for a malformed one.
uint32_t nextCodePoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = -1;
    // Leads that match no branch keep extra at -1: 0x80 to 0xBF are continuation bytes, 0xC0 and
    // 0xC1 could only begin overlong forms, and 0xF5 upwards would pass U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
    }
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    uint32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding resumes with it: C3 41
        // gives U+FFFD and then "A". The size check also stops a sequence cut off by the end of
        // the text.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. E0 80 80
    // decodes to 0, below the 0x800 that a three-byte form must reach, and so becomes U+FFFD.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0xFFFD;
    return code;
}

}  // namespace

jstring JniHost::toJava(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::vector<jchar> units;
    // The byte count is an upper bound on the units: no sequence yields more units than it has
    // bytes, and the longest, four bytes, yields two.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t code = nextCodePoint(text, i);
        if (code >= 0x10000) {
            // Splits the 20 bits above 0x10000 into a high and a low surrogate. U+1F600 leaves
            // 0xF600, whose upper ten bits 0x3D and lower ten bits 0x200 give D83D DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(code));
        }
    }
    // An empty vector's data() may be null, so NewString gets a real address along with length 0.
    static const jchar kNone = 0;
    jstring result = env->NewString(units.empty() ? &kNone : units.data(), static_cast<jsize>(units.size()));
    if (!result) clearException(env);
    return result;
}

std::string JniHost::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    // Not GetStringUTFChars: its "modified UTF-8" writes characters outside the basic plane as
    // two three-byte surrogates, which no UTF-8 reader accepts.
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return clearException(env), std::string();
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        uint32_t code = units[i];
        // A high surrogate counts only when a low one follows; the bounds test comes before the
        // look at units[i + 1]. D83D DE00 joins to 0x10000 + 0xF400 + 0x200 = U+1F600, and the
        // extra step of i skips the second half.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        appendUtf8(out, code);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

JNIEnv* JniHost::env(const char* name) const {
    // Host calls come on the engine's thread, which the VM already knows; from any other thread
    // the library goes on with the default answers rather than attaching a thread it cannot detach.
    void* env = nullptr;
    if (vm_ && vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    // Said once per call, so that a thread that keeps calling does not flood the log.
    std::lock_guard<std::mutex> lock(skippedMutex_);
    // insert reports true only the first time a name is added, which limits the log to one line
    // per name; the lock is needed because such calls may come from several threads at once.
    if (skippedLogged_.insert(name).second)
        LogSink::debug("host call %s skipped: its thread is not attached to the JVM", name);
    return nullptr;
}

template <typename R, typename Call>
R JniHost::callStatic(const char* name, const char* signature, R fallback, Call call) const {
    // Class and method are looked up anew on each call, so no reference or method id has to be
    // kept alive between calls or shared between threads.
    JNIEnv* e = env(name);
    if (!e) return fallback;
    jclass host = e->FindClass(kHostClass);
    if (!host) return clearException(e), fallback;
    R result = fallback;
    jmethodID method = e->GetStaticMethodID(host, name, signature);
    if (!method) {
        clearException(e);  // NoSuchMethodError: the host does without this call
    } else {
        result = call(e, host, method);
        // An exception raised inside `call` is still pending here. Whatever the lambda returned is
        // then discarded in favour of the fallback.
        if (hostThrew(e, name)) result = fallback;
    }
    // Local references otherwise last until the thread's native method returns to Java, so a
    // long-running thread would pile them up.
    e->DeleteLocalRef(host);
    return result;
}

template <typename... Args>
void JniHost::callVoid(const char* name, const char* signature, Args... args) const {
    // The arguments pass through C varargs, where nothing checks them against the signature, so
    // callers must cast to the exact JNI types: jint for I, jboolean for Z. The 0 is only there
    // because callStatic needs a result.
    callStatic(name, signature, 0, [&](JNIEnv* e, jclass host, jmethodID method) {
        e->CallStaticVoidMethod(host, method, args...);
        return 0;
    });
}

template <typename R, typename... Args>
R JniHost::callValue(R (JNIEnv::*call)(jclass, jmethodID, ...), const char* name, const char* signature,
                     Args... args) const {
    // The fallback is R(0), which is why the boolean callers get false and the numeric ones 0 when
    // the method is missing, it threw or the thread is not attached.
    return callStatic(name, signature, R(0), [&](JNIEnv* e, jclass host, jmethodID method) {
        return (e->*call)(host, method, args...);
    });
}

template <typename R, typename Convert>
R JniHost::callObject(const char* name, const char* signature, Convert convert) const {
    return callStatic(name, signature, R(), [&](JNIEnv* e, jclass host, jmethodID method) {
        jobject object = e->CallStaticObjectMethod(host, method);
        // Only checks for the exception and leaves it pending, so that callStatic can clear it and
        // log the method's name. `convert` therefore runs only on a non-null object with no
        // exception outstanding.
        if (e->ExceptionCheck() || !object) return R();
        R value = convert(e, object);
        e->DeleteLocalRef(object);
        return value;
    });
}

void JniHost::socketConnect() {
    callVoid("socketConnect", "()V");
}

void JniHost::socketDisconnect() {
    callVoid("socketDisconnect", "()V");
}

void JniHost::socketSendMsg(const uint8_t* data, size_t length) {
    JNIEnv* e = env("socketSendMsg");
    // Null data is accepted only with length 0, which sends an empty array. The upper limit is
    // there because Java array lengths are signed 32-bit values.
    if (!e || (!data && length) || length > static_cast<size_t>(INT32_MAX)) return;
    jbyteArray packet = e->NewByteArray(static_cast<jsize>(length));
    if (!packet) return (void)clearException(e);
    e->SetByteArrayRegion(packet, 0, static_cast<jsize>(length), reinterpret_cast<const jbyte*>(data));
    callVoid("socketSendMsg", "([B)V", packet);
    e->DeleteLocalRef(packet);
}

void JniHost::recordStart() {
    callVoid("recordStart", "()V");
}

void JniHost::recordStop(int32_t roomId) {
    callVoid("recordStop", "(I)V", static_cast<jint>(roomId));
}

void JniHost::recordCancel() {
    callVoid("recordCancel", "()V");
}

int32_t JniHost::getLoginUserId() {
    return callValue(&JNIEnv::CallStaticIntMethod, "getLoginUserId", "()I");
}

std::string JniHost::getLoginNickName() {
    return callObject<std::string>("getLoginNickName", "()Ljava/lang/String;", [](JNIEnv* e, jobject text) {
        return toUtf8(e, static_cast<jstring>(text));
    });
}

int64_t JniHost::getTableId() {
    return callValue(&JNIEnv::CallStaticLongMethod, "getTableId", "()J");
}

bool JniHost::isClubTable() {
    return callValue(&JNIEnv::CallStaticBooleanMethod, "isClubTable", "()Z") == JNI_TRUE;
}

bool JniHost::isVoiceOn() {
    return callValue(&JNIEnv::CallStaticBooleanMethod, "isVoiceOn", "()Z") == JNI_TRUE;
}

int32_t JniHost::getLangType() {
    return callValue(&JNIEnv::CallStaticIntMethod, "getLangType", "()I");
}

void JniHost::quitTable() {
    callVoid("quitTable", "()V");
}

void JniHost::gameEnd(int32_t roomId) {
    callVoid("gameEnd", "(I)V", static_cast<jint>(roomId));
}

void JniHost::buyChips() {
    callVoid("buyChips", "()V");
}

void JniHost::addFriend(int32_t userId) {
    callVoid("addFriend", "(I)V", static_cast<jint>(userId));
}

void JniHost::isFriend(int32_t userId) {
    callVoid("isFriend", "(I)V", static_cast<jint>(userId));
}

void JniHost::callIdAndText(const char* name, int32_t id, const std::string& text) const {
    JNIEnv* e = env(name);
    if (!e) return;
    // The string needs an env before callVoid fetches its own; both belong to the calling thread,
    // so the local reference is valid in the call and must be released afterwards.
    jstring java = toJava(e, text);
    if (!java) return (void)clearException(e);
    callVoid(name, "(ILjava/lang/String;)V", static_cast<jint>(id), java);
    e->DeleteLocalRef(java);
}

void JniHost::getHeadImg(int32_t userId, const std::string& url) {
    callIdAndText("getHeadImg", userId, url);
}

void JniHost::saveHandHistory(int32_t roomId, const std::string& text) {
    callIdAndText("saveHandHistory", roomId, text);
}

void JniHost::audioReplay(int32_t userId) {
    callVoid("audioReplay", "(I)V", static_cast<jint>(userId));
}

bool JniHost::hasHistoryAudio(int32_t userId) {
    return callValue(&JNIEnv::CallStaticBooleanMethod, "hasHistoryAudio", "(I)Z",
                     static_cast<jint>(userId)) == JNI_TRUE;
}

void JniHost::openVoice(bool on) {
    callVoid("openVoice", "(Z)V", static_cast<jboolean>(on ? JNI_TRUE : JNI_FALSE));
}

std::vector<std::string> JniHost::getFontFiles() {
    return callObject<std::vector<std::string>>(
        "getFontFiles", "()[Ljava/lang/String;", [](JNIEnv* e, jobject array) {
            std::vector<std::string> files;
            const jsize count = e->GetArrayLength(static_cast<jobjectArray>(array));
            for (jsize i = 0; i < count; ++i) {
                auto file =
                    static_cast<jstring>(e->GetObjectArrayElement(static_cast<jobjectArray>(array), i));
                if (file) files.push_back(toUtf8(e, file));
                // Each element is a new local reference; releasing it inside the loop keeps their
                // number constant however long the array is.
                e->DeleteLocalRef(file);
            }
            return files;
        });
}

std::vector<HostInterface::FeeLevel> JniHost::getFeeLevel() {
    // The VM matches the return type in the signature exactly, so the Java method must be declared
    // as returning Object; one declared as returning List would count as missing.
    return callObject<std::vector<FeeLevel>>("getFeeLevel", "()Ljava/lang/Object;", readFeeLevels);
}

std::vector<HostInterface::FeeLevel> JniHost::readFeeLevels(JNIEnv* e, jobject list) {
    std::vector<FeeLevel> levels;
    jclass listType = e->FindClass("java/util/List");
    if (!listType) return clearException(e), levels;
    // Anything but a list is no fee levels at all.
    if (e->IsInstanceOf(list, listType)) {
        jmethodID size = e->GetMethodID(listType, "size", "()I");
        jmethodID get = e->GetMethodID(listType, "get", "(I)Ljava/lang/Object;");
        // With either method id missing the count is 0, so the loop never calls through a null id.
        jint count = size && get ? e->CallIntMethod(list, size) : 0;
        if (hostThrew(e, "List.size")) count = 0;
        for (jint i = 0; i < count; ++i) {
            jobject item = e->CallObjectMethod(list, get, i);
            // A failing element ends the reading, but the levels already collected are kept. A
            // null element is just skipped, and the others keep the list's order.
            if (hostThrew(e, "List.get")) break;
            if (!item) continue;
            // Each getter falls back on its own: an item without getRate still gives a level with
            // its range and rate 0.
            levels.push_back({callGetter(e, item, "getRangeMin", "()I", &JNIEnv::CallIntMethod),
                              callGetter(e, item, "getRangeMax", "()I", &JNIEnv::CallIntMethod),
                              callGetter(e, item, "getRate", "()F", &JNIEnv::CallFloatMethod)});
            e->DeleteLocalRef(item);
        }
    }
    clearException(e);
    e->DeleteLocalRef(listType);
    return levels;
}

void JniHost::tarvinResourceLoadSuccess() {
    callVoid("tarvinResourceLoadSuccess", "()V");
}

bool JniHost::listensForAccessibility() {
    // Only the lookup matters: the lambda runs when the method exists and answers true without
    // calling it, so asking does not notify the host of a change.
    return callStatic("accessibleItemsChanged", "()V", false,
                      [](JNIEnv*, jclass, jmethodID) { return true; });
}

void JniHost::accessibleItemsChanged() {
    callVoid("accessibleItemsChanged", "()V");
}

void JniHost::callText(const char* name, const std::string& text) const {
    JNIEnv* e = env(name);
    if (!e) return;
    jstring java = toJava(e, text);
    if (!java) return (void)clearException(e);
    callVoid(name, "(Ljava/lang/String;)V", java);
    e->DeleteLocalRef(java);
}

void JniHost::announceForAccessibility(const std::string& sentence) {
    callText("announceForAccessibility", sentence);
}

void JniHost::preloadSound(const std::string& path) {
    callText("preloadSound", path);
}

bool JniHost::playSound(int32_t id, const std::string& path, bool loop, float volume) {
    // Does not use callVoid, which cannot tell whether the method was found. The answer is false
    // when the thread is not attached, the string cannot be made, the method is missing or it
    // threw.
    JNIEnv* e = env("playSound");
    if (!e) return false;
    jstring java = toJava(e, path);
    if (!java) return clearException(e), false;
    // True once the host's method ran: a host without it is told apart from one that plays.
    const bool played = callStatic(
        "playSound", "(ILjava/lang/String;ZF)V", false, [&](JNIEnv* call, jclass host, jmethodID method) {
            call->CallStaticVoidMethod(host, method, static_cast<jint>(id), java,
                                       static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE),
                                       static_cast<jfloat>(volume));
            return true;
        });
    e->DeleteLocalRef(java);
    return played;
}

void JniHost::stopSound(int32_t id) {
    callVoid("stopSound", "(I)V", static_cast<jint>(id));
}

void JniHost::pauseSounds() {
    callVoid("pauseSounds", "()V");
}

void JniHost::resumeSounds() {
    callVoid("resumeSounds", "()V");
}

void JniHost::endSounds() {
    callVoid("endSounds", "()V");
}
