#pragma once

#include <cstdint>
#include <string>

/// The cipher settings shared with the server: the three TEA-enciphered DES key blocks, the TEA
/// key and the IV. They come from a property-list file, never from the code.
class CipherSettings {
public:
    /// Each block is the TEA encipherment of one DES key, as two 32-bit words.
    uint32_t keyBlocks[3][2] = {};
    /// The TEA key as four 32-bit words.
    uint32_t teaKey[4] = {};
    /// The CBC initialisation vector, the same for every packet and both directions.
    uint8_t iv[8] = {};

    /// Reads settings from property-list XML and checks the keys; on failure says why in error.
    bool parse(const std::string& xml, std::string& error);
    /// Reads and checks a settings file; on failure says why in error.
    bool loadFile(const std::string& path, std::string& error);
    /// The settings as property-list XML, with comment as an XML comment in front.
    std::string toXml(const std::string& comment) const;

    /// Where the settings file is looked for: the path in POKERTABLE_CIPHER_SETTINGS, otherwise
    /// "cipher.plist" on the resource search path, otherwise in the "res" folder of the working
    /// directory.
    static std::string defaultPath();
    /// The process's settings, read from defaultPath() on first use; null while they are missing
    /// or invalid, in which case each call tries again and a new reason is logged once.
    static const CipherSettings* current();
    /// Forgets the process's settings so that the next current() reads the file again.
    static void reload();
};
