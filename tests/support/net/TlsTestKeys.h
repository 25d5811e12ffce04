#pragma once
// Throwaway TLS keys and certificates made at run time with libcrypto, in a private temporary folder
// (made by mkdtemp, files 0600) that is removed with the object. No key is ever committed.

#include "support/net/LoopbackHttpServer.h"

#include <string>

namespace testsupport::net {

class TlsTestKeys {
public:
    // Makes a certificate authority and three server identities (EC P-256, valid for a day).
    TlsTestKeys();
    ~TlsTestKeys();
    TlsTestKeys(const TlsTestKeys&) = delete;
    TlsTestKeys& operator=(const TlsTestKeys&) = delete;

    const std::string& folder() const { return folder_; }
    // The authority's certificate (PEM): the CA file that makes `leaf` and `otherHost` trusted.
    const std::string& caFile() const { return caFile_; }
    // For "127.0.0.1" and "localhost", signed by the authority.
    const TlsIdentity& leaf() const { return leaf_; }
    // For "127.0.0.1" and "localhost", signed by itself; its certificate file serves as its own CA file.
    const TlsIdentity& selfSigned() const { return selfSigned_; }
    // For "other.invalid" only, signed by the authority.
    const TlsIdentity& otherHost() const { return otherHost_; }

private:
    std::string folder_;
    std::string caFile_;
    TlsIdentity leaf_;
    TlsIdentity selfSigned_;
    TlsIdentity otherHost_;
};

} // namespace testsupport::net
