// Fuzz harness of the sealed-secret reader: the input is a stored text, revealed with a key of the
// harness's own (made once, in this user's scratch folder).
#include "FuzzTargets.h"
#include "framework/settings/SecretText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string keyFile = [] {
        const std::string file = fuzzing::scratchFolder() + "/secret.key";
        (void)ZEFA::protectSecret("seed", nullptr, file); // makes the key when there is none
        return file;
    }();
    std::string secret;
    (void)ZEFA::revealSecret(std::string(reinterpret_cast<const char*>(data), size), secret, nullptr,
                             keyFile);
    return 0;
}
