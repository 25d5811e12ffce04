#include "framework/logging/LogFunctions.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using testsupport::RecordingLogger;

namespace {
class Carrier : public virtual Root, public virtual Logger {};

class ThrowingLogger : public RecordingLogger {
public:
    void message(const std::string&, const std::string&) override { throw std::runtime_error("stopped"); }
};

// Replaces formats of some keys, to check that incompatible replacements are not used.
class TextLogger : public RecordingLogger {
public:
    std::string text(const std::string& key, const char* def) override {
        if (key == "good")
            return "value=%d";
        if (key == "bad")
            return "value=%s%s%n";
        return def;
    }
};
} // namespace

TEST(LoggerTest, WithoutLoggerAnswersNeutrally) {
    Ptr<Carrier> c(new Carrier);
    EXPECT_EQ(c->text("k", "abc"), "abc");
    EXPECT_TRUE(c->finishProc());
    EXPECT_EQ(c->procDepth(), 0u);
    c->message("x", "k");
    c->startProc("p", 0.5);
    c->setProgress(0.3);
}

TEST(LoggerTest, AttachedWinsOverFallbackAndOpenCloseStayLocal) {
    Ptr<Carrier> c(new Carrier);
    Ptr<RecordingLogger> a(new RecordingLogger), f(new RecordingLogger);
    c->attached = a;
    c->fallback = f;
    c->message("hello", "k");
    c->open(true, true, true);
    c->close(true, true, true);
    EXPECT_EQ(a->lines, (std::vector<std::string>{"M|k|hello"}));
    EXPECT_TRUE(f->lines.empty());
    c->attached = nullptr;
    c->warning("w", "k2");
    EXPECT_EQ(f->lines, (std::vector<std::string>{"W|k2|w"}));
}

TEST(LoggerTest, SubProcessesHandTheLoggerOnAndBack) {
    Ptr<Carrier> parent(new Carrier), child(new Carrier);
    Ptr<RecordingLogger> l(new RecordingLogger);
    parent->startSubProc(nullptr, "p", 0.5);
    child->attached = l;
    parent->startSubProc(child.get(), "p", 0.5); // parent has no logger: clears the child's
    EXPECT_FALSE(child->attached);

    parent->attached = l;
    parent->startSubProc(child.get(), "sub", 0.5);
    EXPECT_EQ(child->attached, l);
    int32_t before = l->refCount();
    parent->attachSub(child.get());
    EXPECT_EQ(l->refCount(), before);
    EXPECT_TRUE(parent->finishSubProc(child.get()));
    EXPECT_FALSE(child->attached);
    EXPECT_EQ(l->lines, (std::vector<std::string>{"start|sub", "finish"}));

    parent->attached = nullptr;
    child->attached = l;
    EXPECT_TRUE(parent->finishSubProc(child.get()));
    EXPECT_FALSE(child->attached);
}

TEST(LogFunctionsTest, CutsAt1023AndSwallowsLoggerExceptions) {
    Ptr<RecordingLogger> l(new RecordingLogger);
    std::string big(2000, 'x');
    logError(l.get(), "k", "%s", big.c_str());
    ASSERT_EQ(l->lines.size(), 1u);
    EXPECT_EQ(l->lines[0], "E|k|" + std::string(1023, 'x'));

    Ptr<ThrowingLogger> t(new ThrowingLogger);
    EXPECT_NO_THROW(logMessage(t.get(), "k", "%d", 1));
}

TEST(LogFunctionsTest, KeyTextReplacesFormatOnlyWhenArgumentsMatch) {
    Ptr<TextLogger> l(new TextLogger);
    logMessage(l.get(), "good", "n=%d", 5);
    logMessage(l.get(), "bad", "n=%d", 6);
    EXPECT_EQ(l->lines, (std::vector<std::string>{"M|good|value=5", "M|bad|n=6"}));
}

TEST(LogFunctionsTest, FormatCompatibility) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"%d %s", "x=%i y=%s", true}, {"%5.2f", "%lf", true},  {"%ld", "%d", false},
        {"%s", "%d", false},          {"%%d", "", true},       {"%*d", "%d", false},
        {"%n", "%n", false},          {"%hd", "%d", true},     {"%Lf", "%f", false},
        {"%-999s", "%s", true},       {"%1000s", "%s", false}, {"%.2000000000d", "%d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatsCompatible(c.a, c.b), c.same) << c.a << " vs " << c.b;
}
