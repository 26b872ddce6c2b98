#include "net/CipherSettings.h"

#include <openssl/crypto.h>
#include <plist/plist++.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "bridge/LogSink.h"
#include "engine/FileUtils.h"
#include "net/PacketCipher.h"

namespace {

/// Property-list keys of the three DES key blocks, in key order.
constexpr const char* kBlockKeys[3] = {"DesKeyBlock1", "DesKeyBlock2", "DesKeyBlock3"};

/// Reads count 32-bit words from text, 8 hex digits each, most significant digit first.
bool parseHexWords(const std::string& text, uint32_t* words, size_t count) {
    // The exact length is checked first, so the indexing below stays inside text: two words need
    // 16 digits, no more and no fewer.
    if (text.size() != count * 8) return false;
    for (size_t w = 0; w < count; ++w) {
        uint32_t value = 0;
        for (size_t i = 0; i < 8; ++i) {
            const char c = text[w * 8 + i];
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return false;
            // Each digit pushes the earlier ones up four bits, so "0000000A" gives 10 and
            // "00000010" gives 16.
            value = value << 4 | static_cast<uint32_t>(digit);
        }
        words[w] = value;
    }
    return true;
}

// The inverse of parseHexWords. Leading zeros are kept, so 10 becomes "0000000A" and the length
// check there still holds.
std::string hexWords(const uint32_t* words, size_t count) {
    std::string text;
    // Eight digits and the terminating zero.
    char digits[9];
    for (size_t w = 0; w < count; ++w) {
        std::snprintf(digits, sizeof(digits), "%08X", static_cast<unsigned>(words[w]));
        text += digits;
    }
    return text;
}

/// The string value of key in dict, or false when it is missing or not a string.
bool stringValue(PList::Dictionary& dict, const char* key, std::string& value) {
    auto it = dict.Find(key);
    if (it == dict.End() || it->second == nullptr || it->second->GetType() != PLIST_STRING) return false;
    // PList::String::GetValue aborts on a string holding a zero byte; the text ends there.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(it->second->GetPlist(), &length);
    // The string is in memory, so its length fits a size_t on 32 bits too.
    value = text ? std::string(text, strnlen(text, static_cast<size_t>(length))) : std::string();
    return true;
}

// The process-wide copy. settings may be handed out only while valid is true; lastError holds the
// reason logged last, so that a repeated failure stays quiet.
struct ProcessSettings {
    CipherSettings settings;
    bool valid = false;
    std::string lastError;
};

// The state is built on the first call and lives until the process ends, so pointers into it stay
// valid.
ProcessSettings& processSettings() {
    static ProcessSettings state;
    return state;
}

}  // namespace

bool CipherSettings::parse(const std::string& xml, std::string& error) {
    std::unique_ptr<PList::Structure> root(PList::Structure::FromXml(xml));
    if (!root || root->GetType() != PLIST_DICT) {
        error = "not a property-list dictionary";
        return false;
    }
    auto& dict = static_cast<PList::Dictionary&>(*root);
    // Values are gathered in a local object and copied to this one at the end, so a bad entry
    // cannot leave a mix of old and new keys.
    CipherSettings read;
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (!stringValue(dict, kBlockKeys[i], text) || !parseHexWords(text, read.keyBlocks[i], 2)) {
            error = std::string(kBlockKeys[i]) + " is missing or not 16 hex digits";
            return false;
        }
    }
    if (!stringValue(dict, "TeaKey", text) || !parseHexWords(text, read.teaKey, 4)) {
        error = "TeaKey is missing or not 32 hex digits";
        return false;
    }
    uint32_t ivWords[2];
    if (!stringValue(dict, "IV", text) || !parseHexWords(text, ivWords, 2)) {
        error = "IV is missing or not 16 hex digits";
        return false;
    }
    // The IV is written as its bytes in order, so the first word holds bytes 0..3 from the top.
    for (int b = 0; b < 8; ++b) read.iv[b] = static_cast<uint8_t>(ivWords[b / 4] >> (8 * (3 - b % 4)));
    // The schedules serve only to test the keys here and are wiped straight away, on success and
    // failure alike. OPENSSL_cleanse is used because a plain memset on an array about to go out of
    // scope may be optimised away.
    DES_key_schedule schedules[3];
    const bool keysOk = schedule_keys(read, schedules);
    OPENSSL_cleanse(schedules, sizeof(schedules));
    if (!keysOk) {
        error = "a key block does not give a DES key of odd parity that is not weak";
        return false;
    }
    *this = read;
    return true;
}

bool CipherSettings::loadFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream xml;
    xml << file.rdbuf();
    if (!parse(xml.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string CipherSettings::toXml(const std::string& comment) const {
    PList::Dictionary dict;
    for (int i = 0; i < 3; ++i) dict.Set(kBlockKeys[i], PList::String(hexWords(keyBlocks[i], 2)));
    dict.Set("TeaKey", PList::String(hexWords(teaKey, 4)));
    uint32_t ivWords[2] = {};
    // Packs the bytes the way parse() unpacks them: byte 5 goes to word 1, shifted left by 16
    // bits, and comes back from there.
    for (int b = 0; b < 8; ++b) ivWords[b / 4] |= static_cast<uint32_t>(iv[b]) << (8 * (3 - b % 4));
    dict.Set("IV", PList::String(hexWords(ivWords, 2)));
    std::string xml = dict.ToXml();
    // Property-list writers keep no comments, so it goes in front of the root element.
    const size_t root = xml.find("<plist");
    if (!comment.empty() && root != std::string::npos) xml.insert(root, "<!-- " + comment + " -->\n");
    return xml;
}

std::string CipherSettings::defaultPath() {
    const char* env = std::getenv("POKERTABLE_CIPHER_SETTINGS");
    // A variable that is set but empty counts as not set.
    if (env != nullptr && *env != '\0') return env;
    const std::string found = engine::FileUtils::getInstance()->fullPathForFilename("cipher.plist");
    // Before the search paths are set up, the "res" folder of the working directory is the place.
    return found.empty() ? "res/cipher.plist" : found;
}

const CipherSettings* CipherSettings::current() {
    ProcessSettings& state = processSettings();
    if (state.valid) return &state.settings;
    std::string error;
    // loadFile() fills the shared object in place, so a pointer returned before a reload() shows
    // the new values after the next successful read.
    state.valid = state.settings.loadFile(defaultPath(), error);
    if (state.valid) {
        state.lastError.clear();
        return &state.settings;
    }
    // Without this comparison a missing file would be logged again on every call.
    if (error != state.lastError) {
        LogSink::debug("cipher settings unusable, no packet is sent or accepted: %s", error.c_str());
        state.lastError = error;
    }
    return nullptr;
}

void CipherSettings::reload() {
    ProcessSettings& state = processSettings();
    state.valid = false;
    // With the last reason forgotten, a failure after the reload is logged even if it is the same
    // as before.
    state.lastError.clear();
}
