#pragma once
// A local calculation thread whose engine is a given body (null: the real engine), for tests and
// benchmarks of runs.

#include "ui/kbx_thread/KBXThread.h"

#include <functional>

namespace testsupport {

class BodyThread : public TKBXThread {
public:
    BodyThread(KBXCallback* callback, std::function<void(BodyThread&)> body)
        : TKBXThread(callback, 0), body(std::move(body)) {}
    std::function<void(BodyThread&)> body;

protected:
    void runEngine() override {
        if (body)
            body(*this);
        else
            TKBXThread::runEngine();
    }
};

} // namespace testsupport
