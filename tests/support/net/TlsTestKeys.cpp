/*
 * Builds a small certificate hierarchy in memory with OpenSSL and saves it as PEM files in a fresh
 * temporary folder. The constructor makes the authority first, because its certificate and key
 * sign the leaf and other-host certificates; the self-signed one stands apart. newCertificate does
 * the X.509 work, and saveIdentity writes each certificate and key pair through pem and
 * writePrivate. Failures checked by require become exceptions, and the unique_ptr wrappers release
 * the OpenSSL objects on the way out.
 */
#include "support/net/TlsTestKeys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testsupport::net {

namespace {

struct KeyRelease {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertRelease {
    void operator()(X509* c) const { X509_free(c); }
};
struct BioRelease {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyRelease>;
using Cert = std::unique_ptr<X509, CertRelease>;
using Bio = std::unique_ptr<BIO, BioRelease>;

void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("TLS test keys: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation failed");
    return key;
}

// `issuer` and `cert` are the same object for a self-signed certificate. The context lets values
// such as "hash" and "keyid" be worked out from the certificates, so the public key must already
// be set.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "bad extension");
    // X509_add_ext stores a copy, at the end for -1, so the original still has to be freed here.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`; self-signed when there is no issuer.
Cert newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                    const std::vector<std::pair<int, const char*>>& extensions) {
    Cert cert(X509_new());
    require(cert != nullptr, "no certificate");
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof(serial));
    // With the top bit clear, the number fits in eight bytes as a positive ASN.1 integer without a
    // leading zero byte.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof(serial), nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Starting an hour in the past tolerates a small clock difference; the end lies 24 hours
    // ahead, so the whole window is 25 hours.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quobel tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject name must be complete before it
    // is copied as the issuer name on the next line.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    X509_set_pubkey(cert.get(), key);
    for (const auto& [nid, value] : extensions)
        addExtension(cert.get(), signer, nid, value);
    // The signature covers the names, dates, key and extensions, so signing comes last; a later
    // change would invalidate it.
    require(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing failed");
    return cert;
}

// Writes the text to a new file readable by its owner only.
void writePrivate(const std::string& path, const std::string& text) {
    // O_EXCL refuses a path that already exists, so nothing is overwritten and the 0600 mode
    // applies from the file's creation.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    require(fd >= 0, "cannot create a key file");
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    // close stands on the left of && so that it runs even after a failed or short write.
    ok = close(fd) == 0 && ok;
    require(ok, "cannot write a key file");
}

// The writer must return 1 for success. The data pointer belongs to the memory BIO, so the bytes
// are copied into the string before `bio` is released.
std::string pem(const std::function<int(BIO*)>& writer) {
    Bio bio(BIO_new(BIO_s_mem()));
    require(bio && writer(bio.get()) == 1, "PEM writing failed");
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, size_t(size));
}

std::string certificatePem(X509* cert) {
    return pem([cert](BIO* b) { return PEM_write_bio_X509(b, cert); });
}

TlsIdentity saveIdentity(const std::string& folder, const char* name, X509* cert, EVP_PKEY* key) {
    TlsIdentity identity{folder + "/" + name + ".crt", folder + "/" + name + ".key"};
    writePrivate(identity.certFile, certificatePem(cert));
    // No cipher or passphrase is given, so the key is stored unencrypted and can be loaded without
    // a prompt.
    writePrivate(identity.keyFile, pem([key](BIO* b) {
                     return PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
                 }));
    return identity;
}

} // namespace

TlsTestKeys::TlsTestKeys() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quobel-tls-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    require(mkdtemp(buffer.data()) != nullptr, "mkdtemp failed");
    folder_ = buffer.data();
    try {
        const char* loopbackNames = "IP:127.0.0.1,DNS:localhost";
        Key caKey = newKey();
        // The subject key identifier made here is what "keyid" in the certificates signed by this
        // authority refers to.
        Cert ca = newCertificate(caKey.get(), "Quobel test authority", nullptr, nullptr,
                                 {{NID_basic_constraints, "critical,CA:TRUE"},
                                  {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                  {NID_subject_key_identifier, "hash"}});
        caFile_ = folder_ + "/ca.crt";
        writePrivate(caFile_, certificatePem(ca.get()));

        const std::vector<std::pair<int, const char*>> leafExtensions = {
            {NID_basic_constraints, "CA:FALSE"},
            {NID_authority_key_identifier, "keyid"},
            {NID_ext_key_usage, "serverAuth"},
            {NID_subject_alt_name, loopbackNames}};
        Key leafKey = newKey();
        // The certificate is a temporary that lives until the end of this statement, long enough
        // for saveIdentity to write it.
        leaf_ = saveIdentity(
            folder_, "leaf",
            newCertificate(leafKey.get(), "127.0.0.1", ca.get(), caKey.get(), leafExtensions).get(),
            leafKey.get());

        std::vector<std::pair<int, const char*>> otherExtensions = leafExtensions;
        // Replaces the subject alternative name, which must therefore stay the last entry of
        // leafExtensions.
        otherExtensions.back().second = "DNS:other.invalid";
        Key otherKey = newKey();
        otherHost_ = saveIdentity(
            folder_, "other",
            newCertificate(otherKey.get(), "other.invalid", ca.get(), caKey.get(), otherExtensions).get(),
            otherKey.get());

        // Self-signed and marked as an authority, so that its own file can be the trusted CA file.
        Key selfKey = newKey();
        selfSigned_ = saveIdentity(
            folder_, "self",
            newCertificate(selfKey.get(), "127.0.0.1", nullptr, nullptr,
                           {{NID_basic_constraints, "CA:TRUE"}, {NID_subject_alt_name, loopbackNames}})
                .get(),
            selfKey.get());
    } catch (...) {
        // The destructor does not run when a constructor throws, so the folder is removed here.
        // The error_code form keeps a failed removal from replacing the original exception.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

TlsTestKeys::~TlsTestKeys() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace testsupport::net
