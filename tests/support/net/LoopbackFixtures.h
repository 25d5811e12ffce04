#pragma once
// GoogleTest fixtures around the loopback servers: the server starts plain in SetUp and stops in
// TearDown (sockets shut down, thread joined); proxies are bypassed for loopback addresses meanwhile.
// TLS keys are made on first use of `keys()` and removed in TearDown.

#include "support/net/LoopbackHttpServer.h"
#include "support/net/LoopbackSoapServer.h"
#include "support/net/ScopedEnv.h"
#include "support/net/TlsTestKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testsupport::net {

template <typename Server> class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        noProxy_.emplace();
        noProxy_->set("no_proxy", "127.0.0.1,localhost,::1");
        noProxy_->set("NO_PROXY", "127.0.0.1,localhost,::1");
        server.start();
    }
    void TearDown() override {
        server.stop();
        keys_.reset();
        noProxy_.reset();
    }

    TlsTestKeys& keys() {
        if (!keys_)
            keys_ = std::make_unique<TlsTestKeys>();
        return *keys_;
    }
    // Restarts the server over TLS with this identity (a new port).
    void startTls(const TlsIdentity& identity) { server.start(identity); }

    Server server;

private:
    std::unique_ptr<TlsTestKeys> keys_;
    std::optional<ScopedEnv> noProxy_;
};

using LoopbackHttpFixture = LoopbackFixture<LoopbackHttpServer>;
using LoopbackSoapFixture = LoopbackFixture<LoopbackSoapServer>;

} // namespace testsupport::net
