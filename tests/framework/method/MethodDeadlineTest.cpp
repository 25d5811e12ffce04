#include "framework/method/IMethod.h"
#include "support/FixedClock.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZEFA;
using testsupport::FixedClock;
using testsupport::RecordingLogger;

namespace {

class Method : public IMethod {};
class PlainMethod : public virtual Root, public virtual Logger {};

// Limit of 10 seconds starting at 1000 s.
void limit(IMethod& m) {
    m.startTime = 1000000;
    m.deadline = 1010000;
}

// Every operation that checks the clock, called through the object's logger interface.
const std::vector<std::pair<const char*, std::function<void(Logger&, Logger*)>>> checkedOps = {
    {"setProgress", [](Logger& m, Logger*) { static_cast<ILogger&>(m).setProgress(0.5); }},
    {"startProc", [](Logger& m, Logger*) { static_cast<ILogger&>(m).startProc("p", 0.5); }},
    {"finishProc", [](Logger& m, Logger*) { static_cast<ILogger&>(m).finishProc(); }},
    {"startSubProc", [](Logger& m, Logger* c) { m.startSubProc(c, "p", 0.5); }},
    {"finishSubProc", [](Logger& m, Logger* c) { m.finishSubProc(c); }},
    {"attachSub", [](Logger& m, Logger* c) { m.attachSub(c); }},
};

} // namespace

TEST(MethodDeadlineTest, DeadlineIsPassedOnlyAfterIt) {
    FixedClock clock(1010);
    for (const auto& [name, op] : checkedOps) {
        Ptr<Method> m(new Method), child(new Method);
        limit(*m);
        EXPECT_NO_THROW(op(*m, child.get())) << name;
    }
    FixedClock::now = 1012;
    for (const auto& [name, op] : checkedOps) {
        Ptr<Method> m(new Method), child(new Method);
        Ptr<RecordingLogger> log(new RecordingLogger), childLog(new RecordingLogger);
        limit(*m);
        m->attached = log;
        child->attached = childLog;
        try {
            op(*m, child.get());
            ADD_FAILURE() << name << " did not throw";
        } catch (const DeadLineException& e) {
            EXPECT_EQ(e.elapsed, 12) << name; // from the start, not from the deadline
            EXPECT_STREQ(e.what(), "dead line time arrived");
        }
        // The failing call changes nothing.
        EXPECT_TRUE(log->lines.empty()) << name;
        EXPECT_EQ(child->attached.get(), childLog.get()) << name;
        EXPECT_EQ(child->deadline, 0) << name;
        EXPECT_EQ(m->deadline, 1010000) << name;
    }
}

TEST(MethodDeadlineTest, WithoutDeadlineTheClockIsNotRead) {
    FixedClock clock(2000000000);
    Ptr<Method> m(new Method), child(new Method);
    Ptr<RecordingLogger> log(new RecordingLogger);
    m->attached = log;
    for (const auto& [name, op] : checkedOps)
        EXPECT_NO_THROW(op(*m, child.get())) << name;
    EXPECT_EQ(FixedClock::reads, 0);
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"progress|0.500000", "start|p", "finish", "start|p", "finish"}));
    // Lines, warnings and errors never check the clock.
    limit(*m);
    m->message("m", "k");
    m->warning("w", "k");
    m->error("e", "k");
    m->countError();
    EXPECT_EQ(FixedClock::reads, 0);
}

TEST(MethodDeadlineTest, DeadLineExceptionCopiesElapsed) {
    DeadLineException a(7);
    DeadLineException b(a);
    EXPECT_EQ(b.elapsed, 7);
    std::exception& base = b;
    EXPECT_STREQ(base.what(), "dead line time arrived");
}

TEST(MethodDeadlineTest, SubMethodsShareTheLimit) {
    FixedClock clock(1005);
    Ptr<Method> parent(new Method), child(new Method), grandchild(new Method);
    Ptr<RecordingLogger> log(new RecordingLogger);
    parent->attached = log;
    limit(*parent);

    parent->startSubProc(child.get(), "sub", 0.5);
    EXPECT_EQ(child->startTime, 1000000);
    EXPECT_EQ(child->deadline, 1010000);
    EXPECT_EQ(child->attached.get(), log.get());
    child->attachSub(grandchild.get());
    EXPECT_EQ(grandchild->deadline, 1010000);
    EXPECT_EQ(grandchild->attached.get(), log.get());

    FixedClock::now = 1011;
    EXPECT_THROW(grandchild->setProgress(0.1), DeadLineException);
    FixedClock::now = 1005;

    EXPECT_TRUE(parent->finishSubProc(child.get()));
    EXPECT_EQ(child->startTime, 0);
    EXPECT_EQ(child->deadline, 0);
    EXPECT_EQ(child->attached, nullptr);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start|sub", "finish"}));
}

TEST(MethodDeadlineTest, UnlimitedParentLeavesTheChildsLimitUntilFinish) {
    FixedClock clock(1005);
    Ptr<Method> parent(new Method), child(new Method);
    child->startTime = 500000;
    child->deadline = 600000;
    parent->attachSub(child.get());
    parent->startSubProc(child.get(), "sub", 1.0);
    EXPECT_EQ(child->startTime, 500000);
    EXPECT_EQ(child->deadline, 600000);
    EXPECT_TRUE(parent->finishSubProc(child.get()));
    EXPECT_EQ(child->startTime, 0);
    EXPECT_EQ(child->deadline, 0);
}

TEST(MethodDeadlineTest, ChildrenThatAreNoMethodsStillGetTheLogger) {
    FixedClock clock(1005);
    Ptr<Method> parent(new Method);
    Ptr<PlainMethod> plain(new PlainMethod);
    Ptr<RecordingLogger> log(new RecordingLogger);
    parent->attached = log;
    limit(*parent);

    parent->startSubProc(plain.get(), "plain", 0.5);
    EXPECT_EQ(plain->attached.get(), log.get());
    int32_t count = log->refCount();
    parent->attachSub(plain.get()); // already the parent's logger: kept as is
    EXPECT_EQ(log->refCount(), count);
    EXPECT_TRUE(parent->finishSubProc(plain.get()));
    EXPECT_EQ(plain->attached, nullptr);

    parent->startSubProc(nullptr, "none", 0.5); // the process still starts
    EXPECT_TRUE(parent->finishSubProc(nullptr));
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start|plain", "finish", "start|none", "finish"}));
}

TEST(MethodDeadlineTest, WithoutLoggerProcessesSucceed) {
    FixedClock clock(1005);
    Ptr<Method> m(new Method), child(new Method);
    Ptr<RecordingLogger> stale(new RecordingLogger);
    limit(*m);
    child->attached = stale;
    m->startSubProc(child.get(), "p", 0.5); // no logger to hand on: the child's is cleared
    EXPECT_EQ(child->attached, nullptr);
    EXPECT_TRUE(m->finishProc());
    EXPECT_TRUE(m->finishSubProc(child.get()));
}
