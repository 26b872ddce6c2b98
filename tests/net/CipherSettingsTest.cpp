// Reading the cipher settings file, and the library's behaviour while none are valid.
#include <cctype>
#include <cstdio>

#include "NetTest.h"
#include "engine/FileUtils.h"
#include "net/PacketCipher.h"

namespace {

/// Enciphers one TEA block, to make key blocks for chosen DES keys.
void teaEncipher(uint32_t* v, const uint32_t* k) {
    // The sum grows before it is used, so the rounds run with 1 to 32 times the constant, modulo
    // 2^32. Deciphering therefore has to start at 0xC6EF3720, which is 32 times the constant, and
    // count down. The second half is mixed with the first half's new value, so the two steps
    // cannot be swapped.
    uint32_t sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += 0x9E3779B9u;
        v[0] += ((v[1] << 4) + k[0]) ^ (v[1] + sum) ^ ((v[1] >> 5) + k[1]);
        v[1] += ((v[0] << 4) + k[2]) ^ (v[0] + sum) ^ ((v[0] >> 5) + k[3]);
    }
}

// The same key as the hex string kTea below, with each group of eight digits as one word. If the
// two differ, the blocks decipher to other DES keys and the valid cases fail.
const uint32_t kTeaKey[4] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};

/// The 16 hex digits of the block that deciphers to the DES key with these little-endian words.
std::string blockFor(uint32_t low, uint32_t high) {
    uint32_t v[2] = {low, high};
    teaEncipher(v, kTeaKey);
    // Sixteen digits and the terminating zero; the zero-padded format keeps the length fixed even
    // for small words.
    char text[17];
    std::snprintf(text, sizeof(text), "%08X%08X", v[0], v[1]);
    return text;
}

// Keys of odd parity: 0x13 0x34 0x57 0x79 0x9B 0xBC 0xDF 0xF1 and two more.
const std::string kGood1 = blockFor(0x79573413, 0xF1DFBC9B);
// The key bytes start at the low end of each word: 0x5E5B6D1F stands for 0x1F 0x6D 0x5B 0x5E, and
// each of these has five one bits, which is odd parity.
const std::string kGood2 = blockFor(0x5E5B6D1F, 0x3D256E67);
const std::string kGood3 = blockFor(0xEF6E67C7, 0x1940B943);

std::string plist(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& tea,
                  const std::string& iv) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    auto entry = [&](const char* key, const std::string& value) {
        // A value of "-" leaves out the key and its string together, which is how a case says that
        // an entry is missing.
        if (value != "-") xml += std::string("<key>") + key + "</key><string>" + value + "</string>";
    };
    entry("DesKeyBlock1", b1);
    entry("DesKeyBlock2", b2);
    entry("DesKeyBlock3", b3);
    entry("TeaKey", tea);
    entry("IV", iv);
    return xml + "</dict></plist>\n";
}

std::string lower(std::string text) {
    // Passing a negative char to tolower is undefined, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::string kTea = "0123456789ABCDEFFEDCBA9876543210";
const std::string kIv = "0011223344556677";

struct SettingsCase {
    const char* name;
    std::string xml;
    // Part of the message is enough, since the test searches for this text within the reported
    // error.
    const char* error;  ///< null when the settings are valid
};

// The table is filled during static initialisation, which follows the order of definition within a
// source file, so the keys and strings it uses must stay above it. EvenParityKey differs from the
// first good key in one bit: 0x13 has three one bits, 0x12 has two. ZeroByteInIv keeps the length
// at 16 and swaps one digit for a zero byte, so the length alone does not give it away.
const SettingsCase kSettingsCases[] = {
    {"Valid", plist(kGood1, kGood2, kGood3, kTea, kIv), nullptr},
    {"LowerCaseHex", plist(lower(kGood1), kGood2, lower(kGood3), kTea, kIv), nullptr},
    {"NotAPropertyList", "this is not xml", "not a property-list dictionary"},
    {"ArrayRoot", "<plist version=\"1.0\"><array/></plist>", "not a property-list dictionary"},
    {"MissingBlock", plist(kGood1, "-", kGood3, kTea, kIv), "DesKeyBlock2 is missing"},
    {"ShortBlock", plist(kGood1, kGood2, kGood3.substr(1), kTea, kIv), "DesKeyBlock3 is missing or not 16"},
    {"NonHexBlock", plist("X" + kGood1.substr(1), kGood2, kGood3, kTea, kIv), "DesKeyBlock1 is missing"},
    {"ShortTeaKey", plist(kGood1, kGood2, kGood3, kTea.substr(2), kIv), "TeaKey is missing"},
    {"MissingIv", plist(kGood1, kGood2, kGood3, kTea, "-"), "IV is missing"},
    {"ZeroByteInIv", plist(kGood1, kGood2, kGood3, kTea, std::string(kIv).replace(7, 1, 1, '\0')),
     "IV is missing"},
    {"EvenParityKey", plist(blockFor(0x79573412, 0xF1DFBC9B), kGood2, kGood3, kTea, kIv), "a key block"},
    {"WeakKey", plist(kGood1, blockFor(0x01010101, 0x01010101), kGood3, kTea, kIv), "a key block"},
    {"SemiWeakKey", plist(kGood1, kGood2, blockFor(0x01FE01FE, 0x01FE01FE), kTea, kIv), "a key block"},
};

class SettingsFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFile, ParsesOrSaysWhy) {
    const SettingsCase& c = GetParam();
    CipherSettings settings;
    std::string error;
    EXPECT_EQ(settings.parse(c.xml, error), c.error == nullptr);
    if (c.error != nullptr) {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, SettingsFile, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test may share the suite name, because the parameterised ones are registered as
// Wire/SettingsFile.
TEST(SettingsFile, ValuesReadInTheirOrder) {
    CipherSettings settings;
    std::string error;
    ASSERT_TRUE(settings.parse(plist(kGood1, kGood2, kGood3, kTea, kIv), error)) << error;
    EXPECT_EQ(settings.teaKey[1], 0x89ABCDEFu);
    EXPECT_EQ(settings.iv[0], 0x00);
    EXPECT_EQ(settings.iv[7], 0x77);
    // decrypt_key() works in place, so it gets a copy and the settings stay intact for the
    // comparison at the end.
    uint32_t block[2] = {settings.keyBlocks[0][0], settings.keyBlocks[0][1]};
    uint32_t key[4] = {kTeaKey[0], kTeaKey[1], kTeaKey[2], kTeaKey[3]};
    decrypt_key(block, key);
    EXPECT_EQ(block[0], 0x79573413u);
    EXPECT_EQ(block[1], 0xF1DFBC9Bu);
    // Written out and read again, the settings are the same.
    CipherSettings again;
    ASSERT_TRUE(again.parse(settings.toXml("test only"), error)) << error;
    // This compares raw bytes, so it holds only while CipherSettings is flat data: a pointer or a
    // string member would differ between two equal settings.
    EXPECT_EQ(0, std::memcmp(&again, &settings, sizeof(settings)));
}

TEST_F(NetTest, WithoutValidSettingsNothingIsSentOrAcceptedAndOneLineIsLogged) {
    const std::vector<uint8_t> packet = vector("check_reply.packet");
    setenv("POKERTABLE_CIPHER_SETTINGS", PT_BINARY_DIR "/no-such-dir/cipher.plist", 1);
    CipherSettings::reload();
    // Three sends and three deliveries all need the settings, yet the log may grow by one line
    // only.
    for (int i = 0; i < 3; ++i) {
        auto* message = new CPMessage();
        message->cmdHeader.type = PCMD_CHECK;
        manager()->sendMessage(message);
        deliver(packet);
    }
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(controller.calls.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cipher settings"), std::string::npos);
    EXPECT_NE(log[0].find("cannot read"), std::string::npos);

    // Once valid settings exist, packets flow again.
    setenv("POKERTABLE_CIPHER_SETTINGS", kSettings, 1);
    // There is no reload() before this call, so the earlier failure must not stick: the helper
    // already needs working settings to encode its snapshot. The stored packet has to carry 7 or 8
    // to count as the same or the next number.
    setLastSequence(7);
    deliver(packet);
    EXPECT_EQ(controller.names(), std::vector<std::string>{"onCheck"});
}

TEST_F(NetTest, KeysFailingTheirCheckAreRefused) {
    const std::string path = PT_BINARY_DIR "/weak-cipher.plist";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const std::string xml = plist(kGood1, blockFor(0x01010101, 0x01010101), kGood3, kTea, kIv);
    std::fputs(xml.c_str(), file);
    std::fclose(file);
    setenv("POKERTABLE_CIPHER_SETTINGS", path.c_str(), 1);
    CipherSettings::reload();
    // One weak key rejects the settings as a whole, although the other two blocks are good.
    EXPECT_EQ(CipherSettings::current(), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("weak-cipher.plist: a key block"), std::string::npos);
    EXPECT_EQ(log[0].find(kGood1), std::string::npos);  // no key material in the log
}

}  // namespace

namespace {

TEST_F(NetTest, SettingsAreFoundOnTheResourceSearchPath) {
    // With the variable unset, the default path comes from the search path; TearDown() sets the
    // variable again.
    unsetenv("POKERTABLE_CIPHER_SETTINGS");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->addSearchPath(PT_SOURCE_DIR "/res");
    EXPECT_EQ(CipherSettings::defaultPath(), PT_SOURCE_DIR "/res/cipher.plist");
    CipherSettings::reload();
    EXPECT_NE(CipherSettings::current(), nullptr);
    // The search paths belong to a shared object, so they are put back for later tests. The checks
    // above use EXPECT so that a failure still gets here.
    files->setSearchPaths(saved);
}

}  // namespace
