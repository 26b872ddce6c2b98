// The DES key helpers are the ones the wire uses; OpenSSL 3 marks them deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED 1

#include "KeyGenerator.h"

#include <openssl/crypto.h>
#include <openssl/des.h>
#include <openssl/rand.h>

#include <cstring>

// Runs the 32 cycles of TEA on unsigned words, so sums wrap modulo 2^32. The second half of a
// cycle uses the v0 just updated, so the two lines cannot trade places.
void KeyGenerator::encipher(uint32_t* block, const uint32_t* key) {
    constexpr uint32_t kDelta = 0x9E3779B9u;
    uint32_t v0 = block[0], v1 = block[1], sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += kDelta;
        v0 += ((v1 << 4) + key[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key[1]);
        v1 += ((v0 << 4) + key[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key[3]);
    }
    block[0] = v0;
    block[1] = v1;
}

// Works on a local copy, so a failed draw at any step leaves the caller's settings untouched.
bool KeyGenerator::generate(CipherSettings& settings) {
    CipherSettings made;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(made.teaKey), sizeof(made.teaKey)) != 1) return false;
    if (RAND_bytes(made.iv, sizeof(made.iv)) != 1) return false;
    for (auto& block : made.keyBlocks) {
        DES_cblock key;
        do {
            if (RAND_bytes(key, sizeof(key)) != 1) return false;
            // Parity is set before the weak-key test, which compares against keys with their
            // parity bits in place.
            DES_set_odd_parity(&key);
        } while (DES_is_weak_key(&key));
        // The key's eight bytes read little-endian are the block's two words.
        for (int b = 0; b < 8; ++b) block[b / 4] |= static_cast<uint32_t>(key[b]) << (8 * (b % 4));
        // The block already holds the key's words, so the byte copy is wiped here.
        OPENSSL_cleanse(key, sizeof(key));
        encipher(block, made.teaKey);
    }
    settings = made;
    OPENSSL_cleanse(&made, sizeof(made));
    return true;
}
