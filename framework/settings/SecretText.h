#pragma once
// Secrets kept at rest: AES-256-GCM under a random key of the user's own (a 0600 file), stored as
// "v1:" and the base64 of nonce, ciphertext and tag. Values are never logged.

#include "framework/logging/ILogger.h"

#include <string>

namespace ZEFA {

// "$XDG_CONFIG_HOME/quobel/secret.key", else "$HOME/.config/quobel/secret.key".
std::string defaultSecretKeyFile();

// The stored form of the secret; empty (with a warning) when the key cannot be had.
std::string protectSecret(const std::string& secret, ILogger* logger = nullptr,
                          const std::string& keyFile = defaultSecretKeyFile());
// The secret back; false with a warning (without the value) when the text does not decrypt or the key
// file is refused.
bool revealSecret(const std::string& stored, std::string& secret, ILogger* logger = nullptr,
                  const std::string& keyFile = defaultSecretKeyFile());

} // namespace ZEFA
