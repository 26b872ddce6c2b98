#pragma once

#include <jni.h>

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/HostInterface.h"

/// The host app reached through JNI: each call looks up a static method of the Java host class
/// and calls it. A method the class lacks gives the default answer; an exception thrown by the
/// host is cleared and logged by method name, never left pending.
class JniHost : public HostInterface {
public:
    /// The Java class whose static methods serve the calls.
    static constexpr const char* kHostClass = "com/quorvant/poker/utils/GameLocalHelper";

    /// Talks to the host through `vm`, on the calling thread when the VM knows it.
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    /// A Java string as UTF-8 (surrogate pairs joined; a lone surrogate becomes U+FFFD); empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// A new Java string from UTF-8 (a malformed sequence becomes U+FFFD); null when the VM fails.
    static jstring toJava(JNIEnv* env, const std::string& text);

    void socketConnect() override;
    void socketDisconnect() override;
    void socketSendMsg(const uint8_t* data, size_t length) override;
    void recordStart() override;
    void recordStop(int32_t roomId) override;
    void recordCancel() override;
    int32_t getLoginUserId() override;
    std::string getLoginNickName() override;
    int64_t getTableId() override;
    bool isClubTable() override;
    bool isVoiceOn() override;
    int32_t getLangType() override;
    void quitTable() override;
    void gameEnd(int32_t roomId) override;
    void buyChips() override;
    void addFriend(int32_t userId) override;
    void isFriend(int32_t userId) override;
    void getHeadImg(int32_t userId, const std::string& url) override;
    void audioReplay(int32_t userId) override;
    bool hasHistoryAudio(int32_t userId) override;
    void openVoice(bool on) override;
    std::vector<FeeLevel> getFeeLevel() override;
    void tarvinResourceLoadSuccess() override;
    void saveHandHistory(int32_t roomId, const std::string& text) override;
    /// True when the host class has accessibleItemsChanged.
    bool listensForAccessibility() override;
    void accessibleItemsChanged() override;
    void announceForAccessibility(const std::string& sentence) override;
    std::vector<std::string> getFontFiles() override;
    void preloadSound(const std::string& path) override;
    bool playSound(int32_t id, const std::string& path, bool loop, float volume) override;
    void stopSound(int32_t id) override;
    void pauseSounds() override;
    void resumeSounds() override;
    void endSounds() override;

private:
    /// The calling thread's JNIEnv for host call `name`; null, logged once per name, when the
    /// VM does not know the thread.
    JNIEnv* env(const char* name) const;
    /// Runs `call(env, hostClass, method)` when the host class has that static method; any
    /// exception it raises is cleared. Answers `fallback` when the method is missing or threw.
    template <typename R, typename Call>
    R callStatic(const char* name, const char* signature, R fallback, Call call) const;
    /// A static method of the host answering nothing.
    template <typename... Args>
    void callVoid(const char* name, const char* signature, Args... args) const;
    /// A static method of the host answering a primitive through the JNIEnv call `call`.
    template <typename R, typename... Args>
    R callValue(R (JNIEnv::*call)(jclass, jmethodID, ...), const char* name, const char* signature,
                Args... args) const;
    /// A static method of the host answering an object, turned into a native value by
    /// `convert(env, object)`; the object's local reference is released. The default value when the
    /// method is missing, throws or answers null.
    template <typename R, typename Convert>
    R callObject(const char* name, const char* signature, Convert convert) const;
    /// A static method of the host taking an int and a string, answering nothing.
    void callIdAndText(const char* name, int32_t id, const std::string& text) const;
    /// A static method of the host taking a string, answering nothing.
    void callText(const char* name, const std::string& text) const;
    static std::vector<FeeLevel> readFeeLevels(JNIEnv* env, jobject list);

    JavaVM* vm_;
    mutable std::mutex skippedMutex_;
    mutable std::set<std::string> skippedLogged_;  // host calls already logged as skipped
};
