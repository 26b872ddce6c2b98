/*
 * Looks up display texts in a map loaded from the package of the host's language. The first
 * shareInstance() call loads it, and later lookups read only that map until loadLanguagePackage()
 * runs again, which replaces language code and texts together.
 */
#include "lang/LanguageManager.h"

#include "bridge/HostBridge.h"
#include "engine/FileUtils.h"

LanguageManager* LanguageManager::shareInstance() {
    static LanguageManager* instance = [] {
        auto* manager = new LanguageManager();
        manager->loadLanguagePackage();
        return manager;
    }();
    return instance;
}

const char* LanguageManager::packageFile(int32_t languageType) {
    switch (languageType) {
        case 1:
            return "LanguagePackage/LanguagePackage_Thailand.plist";
        case 2:
            return "LanguagePackage/LanguagePackage_Chinese.plist";
        default:
            return "LanguagePackage/LanguagePackage_English.plist";
    }
}

void LanguageManager::loadLanguagePackage() {
    languageType_ = HostBridge::getLangType();
    strings_ = engine::FileUtils::getInstance()->getValueMapFromFile(packageFile(languageType_));
}

std::string LanguageManager::getString(const std::string& key) const {
    auto found = strings_.find(key);
    return found == strings_.end() ? std::string() : found->second.asString();
}

std::string LanguageManager::text(const std::string& key, const std::string& fallback) {
    std::string value = shareInstance()->getString(key);
    // An absent key and an empty text both arrive here as an empty string, so both give the
    // fallback.
    return value.empty() ? fallback : value;
}
