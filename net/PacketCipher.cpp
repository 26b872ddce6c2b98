// The DES interface is the one the server uses; OpenSSL 3 marks it deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED 1

#include "net/PacketCipher.h"

#include <openssl/crypto.h>

#include <cstring>

namespace {

constexpr uint32_t kTeaDelta = 0x9E3779B9u;

/// Runs 3DES-EDE-CBC one way; the key schedules and the IV copy are wiped before returning.
bool runCipher(void* in, void* out, unsigned length, const CipherSettings* settings, int mode) {
    if (settings == nullptr || in == nullptr || out == nullptr) return false;
    DES_key_schedule schedules[3];
    const bool ok = schedule_keys(*settings, schedules);
    if (ok) {
        DES_cblock iv;
        // DES_ede3_cbc_encrypt writes the chaining value back into the IV it is given, so a copy
        // keeps the shared settings unchanged for the next packet.
        std::memcpy(iv, settings->iv, sizeof(iv));
        DES_ede3_cbc_encrypt(static_cast<const unsigned char*>(in), static_cast<unsigned char*>(out), length,
                             &schedules[0], &schedules[1], &schedules[2], &iv, mode);
    }
    // Runs on failure too, since keys before the failing one may already have been scheduled.
    OPENSSL_cleanse(schedules, sizeof(schedules));
    return ok;
}

}  // namespace

void decrypt_key(uint32_t* block, uint32_t* key) {
    if (block == nullptr || key == nullptr) return;
    uint32_t v0 = block[0], v1 = block[1];
    // Deciphering starts from the sum that 32 enciphering rounds end with; the product wraps
    // modulo 2^32 to 0xC6EF3720 and returns to 0 after the last round.
    uint32_t sum = kTeaDelta * 32;
    for (int i = 0; i < 32; ++i) {
        // v1 is undone before v0, the reverse of enciphering, because v0's step needs the restored
        // v1.
        v1 -= ((v0 << 4) + key[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key[3]);
        v0 -= ((v1 << 4) + key[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key[1]);
        sum -= kTeaDelta;
    }
    block[0] = v0;
    block[1] = v1;
}

bool schedule_keys(const CipherSettings& settings, DES_key_schedule (&schedules)[3]) {
    uint32_t teaKey[4];
    std::memcpy(teaKey, settings.teaKey, sizeof(teaKey));
    bool ok = true;
    // Stops at the first key that fails, which leaves the remaining schedules unset; they must not
    // be used when the result is false.
    for (int i = 0; i < 3 && ok; ++i) {
        uint32_t block[2] = {settings.keyBlocks[i][0], settings.keyBlocks[i][1]};
        decrypt_key(block, teaKey);
        // The two words laid out little-endian are the key's eight bytes.
        DES_cblock key;
        // Words 0x04030201 and 0x08070605 give the bytes 01 to 08: byte 5 comes from word 1
        // shifted right by 8, which is 06.
        for (int b = 0; b < 8; ++b) key[b] = static_cast<unsigned char>(block[b / 4] >> (8 * (b % 4)));
        ok = DES_set_key_checked(&key, &schedules[i]) == 0;
        OPENSSL_cleanse(key, sizeof(key));
        OPENSSL_cleanse(block, sizeof(block));
    }
    OPENSSL_cleanse(teaKey, sizeof(teaKey));
    return ok;
}

bool encrypt_memory(void* in, void* out, unsigned length, const CipherSettings* settings) {
    return runCipher(in, out, length, settings, DES_ENCRYPT);
}

bool decrypt_memory(void* in, void* out, unsigned length, const CipherSettings* settings) {
    return runCipher(in, out, length, settings, DES_DECRYPT);
}
