#pragma once

#include <cstdint>

#include "net/CipherSettings.h"

/// Makes fresh cipher settings: three random DES keys of odd parity that are not weak, each
/// TEA-enciphered under a random TEA key, and a random IV, all from OpenSSL's generator.
class KeyGenerator {
public:
    /// Fills settings with new values; false when the random generator fails.
    static bool generate(CipherSettings& settings);
    /// Enciphers one TEA block (two words) in place under a 128-bit key (four words).
    static void encipher(uint32_t* block, const uint32_t* key);
};
