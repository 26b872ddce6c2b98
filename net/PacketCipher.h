#pragma once

#include <openssl/des.h>

#include <cstdint>

#include "net/CipherSettings.h"

/// Deciphers one TEA block (two words) in place under a 128-bit key (four words).
void decrypt_key(uint32_t* block, uint32_t* key);

/// Deciphers the settings' key blocks and builds the three DES key schedules with parity and
/// weak-key checking; false when a key fails. The caller cleanses the schedules after use.
bool schedule_keys(const CipherSettings& settings, DES_key_schedule (&schedules)[3]);

/// 3DES-EDE-CBC encryption of length bytes; a last partial block is completed with zero bytes, so
/// out must hold length rounded up to a multiple of 8. False when there are no valid settings.
bool encrypt_memory(void* in, void* out, unsigned length,
                    const CipherSettings* settings = CipherSettings::current());

/// 3DES-EDE-CBC decryption of length bytes (a multiple of 8). False when there are no valid settings.
bool decrypt_memory(void* in, void* out, unsigned length,
                    const CipherSettings* settings = CipherSettings::current());
