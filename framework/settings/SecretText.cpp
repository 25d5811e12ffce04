/*
 * Seals texts with AES-256-GCM and opens them again, using a key that secretKey reads from a file
 * of 32 raw bytes. protectSecret may create that file; revealSecret does not, since a fresh key
 * could not open older text. Both use one layout of nonce, ciphertext and tag, and both wipe their
 * copy of the key once the cipher has run. Failures end in a warning to the logger and an empty or
 * false result.
 */
#include "framework/settings/SecretText.h"

#include "framework/logging/LogFunctions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ZEFA {

namespace {

// No call here sets a nonce length, so 12 has to stay what GCM takes by default; 32 is the key
// length of AES-256.
constexpr size_t secretKeySize = 32, secretNonceSize = 12, secretTagSize = 16;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// A read may hand over fewer bytes than asked, so it is repeated; an end of file before `size`
// bytes counts as failure, like an error.
bool readAll(int fd, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, out + done, size - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads the key, or makes it when `create` and there is none; refuses a file that others may read or
// that is not the user's.
bool secretKey(const std::string& file, bool create, unsigned char* key, std::string& why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Only a file that does not exist leads to a new key. Replacing one that merely fails to open
    // would leave text sealed under it undecryptable.
    if (fd < 0 && errno == ENOENT && create) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
        if (RAND_bytes(key, static_cast<int>(secretKeySize)) != 1) {
            why = "no random key";
            return false;
        }
        // O_EXCL makes this fail if the file has appeared since the first open, so a key made
        // meanwhile is not overwritten.
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The key must be on disk before a text sealed under it is handed out. A partly
            // written file is removed, as its size would have it refused at later reads.
            bool ok =
                ::write(fd, key, secretKeySize) == static_cast<ssize_t>(secretKeySize) && ::fsync(fd) == 0;
            ::close(fd);
            if (ok)
                return true;
            ::unlink(file.c_str());
            why = "the key file cannot be written";
            return false;
        }
        // Another process made it first: read that one.
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        why = "the key file cannot be opened";
        return false;
    }
    // The checks look at the open descriptor, not the path, so they concern the very file that is
    // read. Mode 0600 & 077 is 0 and passes; 0640 & 077 is 040 and is refused.
    struct stat info {};
    // Opened without waiting: a FIFO put there is refused here, never waited on.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
              (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(secretKeySize);
    if (!ok)
        why = "the key file is readable by others, not the user's, or not a key";
    else if (!readAll(fd, key, secretKeySize)) {
        why = "the key file cannot be read";
        ok = false;
    }
    ::close(fd);
    return ok;
}

void secretWarning(ILogger* logger, const std::string& why) {
    logWarning(logger, "SecretText", "A stored secret cannot be used: %s.", why.c_str());
}

} // namespace

std::string defaultSecretKeyFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"))
        base = std::string(home) + "/.config";
    return base + "/quobel/secret.key";
}

std::string protectSecret(const std::string& secret, ILogger* logger, const std::string& keyFile) {
    unsigned char key[secretKeySize];
    std::string why;
    if (!secretKey(keyFile, true, key, why)) {
        secretWarning(logger, why);
        return {};
    }
    std::vector<unsigned char> sealed(secretNonceSize + secret.size() + secretTagSize);
    unsigned char* nonce = sealed.data();
    unsigned char* body = nonce + secretNonceSize;
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> c(EVP_CIPHER_CTX_new());
    int length = 0;
    // The nonce is drawn anew for each call, as GCM must not see one twice under the same key. The
    // tag can be fetched only after the final step.
    bool ok = c && RAND_bytes(nonce, static_cast<int>(secretNonceSize)) == 1 &&
              EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
              EVP_EncryptUpdate(c.get(), body, &length, reinterpret_cast<const unsigned char*>(secret.data()),
                                static_cast<int>(secret.size())) == 1 &&
              EVP_EncryptFinal_ex(c.get(), body + length, &length) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(secretTagSize),
                                  body + secret.size()) == 1;
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) {
        secretWarning(logger, "encryption failed");
        return {};
    }
    // A 5-byte secret seals to 12 + 5 + 16 = 33 bytes, which encode to 44 characters. The extra
    // one takes the zero byte that EVP_EncodeBlock appends, and the resize drops it.
    std::string text(4 * ((sealed.size() + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), sealed.data(),
                                  static_cast<int>(sealed.size()));
    text.resize(static_cast<size_t>(written));
    return "v1:" + text;
}

bool revealSecret(const std::string& stored, std::string& secret, ILogger* logger,
                  const std::string& keyFile) {
    secret.clear();
    // The prefix test comes first: once it holds, the size is at least 3 and the subtraction
    // cannot wrap.
    if (stored.compare(0, 3, "v1:") != 0 || (stored.size() - 3) % 4 != 0) {
        secretWarning(logger, "not a stored secret");
        return false;
    }
    std::string encoded = stored.substr(3);
    // Base64 pads with at most two "=", at its end only; the decoder counts them as bytes.
    size_t padding = 0;
    while (padding < 2 && padding < encoded.size() && encoded[encoded.size() - 1 - padding] == '=')
        ++padding;
    if (encoded.find('=') < encoded.size() - padding) {
        secretWarning(logger, "not a stored secret");
        return false;
    }
    std::vector<unsigned char> sealed(encoded.size() / 4 * 3 + 1);
    int decoded = EVP_DecodeBlock(sealed.data(), reinterpret_cast<const unsigned char*>(encoded.data()),
                                  static_cast<int>(encoded.size()));
    if (decoded < 0 || static_cast<size_t>(decoded) < padding) {
        secretWarning(logger, "not a stored secret");
        return false;
    }
    // A 4-byte secret seals to 32 bytes, stored as 44 characters with one "="; they decode to 33,
    // and 33 - 1 is 32 again.
    size_t size = static_cast<size_t>(decoded) - padding;
    // The least possible is 28 bytes: the nonce and tag of an empty secret.
    if (size < secretNonceSize + secretTagSize) {
        secretWarning(logger, "not a stored secret");
        return false;
    }
    unsigned char key[secretKeySize];
    std::string why;
    if (!secretKey(keyFile, false, key, why)) {
        secretWarning(logger, why);
        return false;
    }
    size_t bodySize = size - secretNonceSize - secretTagSize;
    std::string plain(bodySize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    const unsigned char* nonce = sealed.data();
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> c(EVP_CIPHER_CTX_new());
    int length = 0;
    // The final step compares the tag, so the tag has to be set before it, and what
    // EVP_DecryptUpdate wrote counts as the secret only once that step succeeds.
    bool ok =
        c && EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
        EVP_DecryptUpdate(c.get(), out, &length, nonce + secretNonceSize, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(secretTagSize),
                            const_cast<unsigned char*>(nonce + secretNonceSize + bodySize)) == 1 &&
        EVP_DecryptFinal_ex(c.get(), out + length, &length) == 1;
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) {
        // Unverified output is wiped, and `secret` stays empty as cleared at the start.
        OPENSSL_cleanse(plain.data(), plain.size());
        secretWarning(logger, "it does not decrypt");
        return false;
    }
    secret = std::move(plain);
    return true;
}

} // namespace ZEFA
