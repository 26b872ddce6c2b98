#pragma once

#include <cstdint>
#include <string>

#include "engine/Value.h"

/// The texts of the table in the host's language: one property-list package of key-value pairs,
/// chosen by the host's language code (English for a code it does not know).
class LanguageManager {
public:
    /// The singleton, created on first use (loading the package) and never destroyed.
    static LanguageManager* shareInstance();

    /// Asks the host for its language code and replaces the texts with that package's; a missing
    /// or unreadable package leaves no texts.
    void loadLanguagePackage();
    /// The host's language code as given (also when the package fell back to English).
    int32_t languageType() const { return languageType_; }
    /// The text under `key` (numbers as they print); empty when absent or empty.
    std::string getString(const std::string& key) const;

    /// The text under `key`, or `fallback` when the package gives none. Every caller shows
    /// texts through this.
    static std::string text(const std::string& key, const std::string& fallback);

private:
    LanguageManager() = default;
    /// The package file for a language code: 0 English, 1 Thai, 2 Chinese, English otherwise.
    static const char* packageFile(int32_t languageType);

    engine::ValueMap strings_;
    int32_t languageType_ = 0;
};
