// The template expander: tags, if-blocks, conditions, processes per tag, the deadline and run.
#include "support/RecordingLogger.h"
#include "support/ReportFixtures.h"

#include "framework/util/CalendarClock.h"
#include "framework/util/Random.h"

#include <gtest/gtest.h>

#include <climits>

using namespace testsupport;

namespace {

// Feeds templates to a TagReport and compares two results: the text returned and the list of tags
// the report was asked for, in order. A tag without a prepared answer comes back in brackets, so
// "[x]" in an expected text means that x was asked. The asked list grows from call to call and has
// to be cleared before each case. Besides fixed tables, a slow expander written straight from the
// rules serves as a second opinion on random templates.
struct ExpandCase {
    std::string text;
    std::string expected;
    std::vector<std::string> asked;
};

// Each test gets a new report, so answers, loggers and deadlines set in one test do not reach the
// next.
class ExpanderTest : public ::testing::Test {
protected:
    ExpanderTest() : report(new TagReport) {}
    Ptr<TagReport> report;
};

TEST_F(ExpanderTest, TagsAreAnsweredOnceInTemplateOrder) {
    // A tag runs to the first "%>", so "<%a<%b%>" is one tag named "a<%b". An opening that is not
    // closed ends the output and drops the rest. A stray fi disappears, a stray else is an
    // ordinary tag, and "IF:" in capitals does not start a block.
    const std::vector<ExpandCase> cases = {
        {"", "", {}},
        {"plain text %> with no tags", "plain text %> with no tags", {}},
        {"pre<%x%>mid<%open", "pre[x]mid", {"x"}},
        {"A<%b", "A", {}},
        {"<%%>", "[]", {""}},
        {"<% name %>", "[ name ]", {" name "}},
        {"<%a<%b%>", "[a<%b]", {"a<%b"}},
        {"A<%else%>B", "A[else]B", {"else"}},
        {"A<%fi%>B", "AB", {}},
        {"<%IF:x=x%>", "[IF:x=x]", {"IF:x=x"}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.text);
        report->asked.clear();
        EXPECT_EQ(report->expand(c.text), c.expected);
        EXPECT_EQ(report->asked, c.asked);
    }
}

// Values may hold text that looks like a tag, for example an item's name. They are copied as they
// are; scanning them again would ask for more tags or even loop.
TEST_F(ExpanderTest, ValuesAreNeverScannedAgain) {
    report->answers["v"] = "<%name%><%if:1=1%>x<%fi%>";
    EXPECT_EQ(report->expand("a<%v%>b"), "a<%name%><%if:1=1%>x<%fi%>b");
    EXPECT_EQ(report->asked, std::vector<std::string>{"v"});
}

TEST_F(ExpanderTest, EachTagIsOneProcessWithItsShare) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    report->attached = log;
    report->expand("x<%a%>y<%b%>");
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start|Key_a", "finish", "start|Key_b", "finish"}));

    // The share is 1/n with n counted from the second byte.
    class Shares : public RecordingLogger {
    public:
        void startProc(const std::string& name, double part) override { parts.push_back(part); }
        std::vector<double> parts;
    };
    Ptr<Shares> shares(new Shares);
    report->attached = shares;
    report->expand("x<%a%>y<%b%>");
    report->expand("<%a%><%b%>");
    report->expand("<%a%>");
    // In the first template two openings follow the first byte and the share is 1/3; in the second
    // the opening at byte 0 is not counted, which gives 1/2; with a single tag at the start it is
    // 1.
    EXPECT_EQ(shares->parts, (std::vector<double>{1.0 / 3, 1.0 / 3, 0.5, 0.5, 1.0}));

    log->lines.clear();
    report->attached = log;
    EXPECT_EQ(report->expand("no tags"), "no tags");
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ExpanderTest, IfBlocksExpandOnlyTheChosenPart) {
    report->answers = {{"rows", "2"}, {"one", "1"}, {"bottom", "0"}};
    // When a block has several else tags of its own, the last one divides it, so a true condition
    // yields "A[else]B". A block without its fi loses only the if tag, and what follows is read as
    // plain template. Bracketed names are looked up for the condition, and tags in the part not
    // chosen are not asked.
    const std::vector<ExpandCase> cases = {
        {"<%if:1=1%>A<%else%>B<%fi%>", "A", {}},
        {"<%if:1=2%>A<%else%>B<%fi%>", "B", {}},
        {"<%if:1=2%>A<%fi%>", "", {}},
        {"<%if:[rows]>1%>X<%fi%>", "X", {"rows"}},
        {"<%if:[one]>1%>X<%fi%>", "", {"one"}},
        {"<%if:a!=b%>Y<%fi%>", "Y", {}},
        {"<%if:a!=a%>Y<%fi%>", "Y", {}},
        {"<%if:[a]=[b]%>Y<%else%>N<%fi%>", "N", {"a", "b"}},
        {"<%if:[a] = [b]%>Y<%else%>N<%fi%>", "N", {}},
        {"<%if:x%>Y<%else%>N<%fi%>", "N", {}},
        {"<%if:%>Y<%else%>N<%fi%>", "N", {}},
        {"<%if:1=1%>A", "A", {}},
        {"<%if:1=1%>A<%else%>B<%v%>", "A[else]B[v]", {"else", "v"}},
        {"<%if:1=1%>a<%if:1=2%>b<%else%>c<%fi%>d<%fi%>e", "acde", {}},
        {"<%if:1=2%>A<%else%>B<%else%>C<%fi%>", "C", {}},
        {"<%if:1=1%>A<%else%>B<%else%>C<%fi%>", "A[else]B", {"else"}},
        {"<%if:1=1%><%t%><%else%><%e%><%if:[n]=1%>x<%fi%><%fi%>", "[t]", {"t"}},
        {"<%if:[bottom]=0%>-<%else%><%bottom%><%fi%>", "-", {"bottom"}},
        {"<%if:[x]=[x]%><%x%><%fi%>tail", "[x]tail", {"x", "x", "x"}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.text);
        report->asked.clear();
        EXPECT_EQ(report->expand(c.text), c.expected);
        EXPECT_EQ(report->asked, c.asked);
    }
    report->answers["bottom"] = "12";
    EXPECT_EQ(report->expand("<%if:[bottom]=0%>-<%else%><%bottom%><%fi%>"), "12");
}

namespace {

// The rules read literally: a block's end found by scanning its bytes, the chosen part copied and
// expanded by a fresh call.
std::string literalExpand(ReportBase& report, const std::string& text) {
    // Looks for a percent sign from the second byte on and checks the byte before it, so the
    // position returned is that of "<" and is not before from.
    auto tagOpen = [&](const std::string& t, size_t from) {
        for (size_t at = t.find('%', from + 1); at != std::string::npos; at = t.find('%', at + 1))
            if (t[at - 1] == '<')
                return at - 1;
        return std::string::npos;
    };
    std::string result;
    size_t p = 0;
    for (size_t o = tagOpen(text, 0); o != std::string::npos; o = tagOpen(text, p)) {
        result.append(text, p, o - p);
        // The search starts behind the opening, so the percent sign of "<%" cannot be taken for
        // the start of "%>".
        const size_t c = text.find("%>", o + 2);
        if (c == std::string::npos)
            return result;
        const std::string tag = text.substr(o + 2, c - o - 2);
        p = c + 2;
        if (tag == "fi")
            continue;
        if (tag.compare(0, 3, "if:") != 0) {
            result += report.value(tag);
            continue;
        }
        int depth = 0;
        size_t elseAt = std::string::npos, fiAt = std::string::npos;
        // Scans bytes, not tags: an "<%if:" inside another tag, as in "<%b<%if:c%>", also raises
        // the depth. The depth drops only at a fi; one met at depth 0 ends the block. A later else
        // at depth 0 replaces an earlier one.
        for (size_t i = c + 2; i < text.size() && fiAt == std::string::npos; ++i) {
            if (text.compare(i, 5, "<%if:") == 0)
                ++depth;
            else if (text.compare(i, 6, "<%fi%>") == 0 && depth-- == 0)
                fiAt = i;
            else if (depth == 0 && text.compare(i, 8, "<%else%>") == 0)
                elseAt = i;
        }
        // Without an end the condition is not evaluated, and reading goes on right behind the if
        // tag.
        if (fiAt == std::string::npos)
            continue;
        p = fiAt + 6;
        std::string chosen;
        // The condition is evaluated before the chosen part is expanded, which fixes the order of
        // the asked tags that the random test compares.
        if (report.evalCondition(tag.substr(3)))
            chosen = text.substr(c + 2, (elseAt == std::string::npos ? fiAt : elseAt) - c - 2);
        else if (elseAt != std::string::npos)
            chosen = text.substr(elseAt + 8, fiAt - elseAt - 8);
        // The part is expanded as a text of its own, so an unclosed tag in it cuts off the rest of
        // that part but not what follows the block.
        result += literalExpand(report, chosen);
    }
    result.append(text, p, std::string::npos);
    return result;
}

} // namespace

// Random templates of tags that nest, overlap and break off read as the rules read literally.
TEST_F(ExpanderTest, BlocksEndWhereALiteralScanEndsThem) {
    const std::vector<std::string> pieces = {
        "<%if:1=1%>", "<%if:1=2%>", "<%else%>",    "<%fi%>",  "<%a%>",         "x", "<%", "%>",
        "<%if:",      "fi%>",       "<%b<%if:c%>", "<%e<%fi", "<%if:[a]=[a]%>"};
    // A fixed seed gives the same templates in each run, so a failure can be repeated.
    ZEFA::randomSeed(42);
    Ptr<TagReport> literal(new TagReport);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int n = ZEFA::randomNext() % 24; n > 0; --n)
            text += pieces[static_cast<size_t>(ZEFA::randomNext()) % pieces.size()];
        report->asked.clear();
        literal->asked.clear();
        ASSERT_EQ(report->expand(text), literalExpand(*literal, text)) << text;
        ASSERT_EQ(report->asked, literal->asked) << text;
        size_t end = text.find("%>");
        // The 2 is the position behind "<%". The call must move end past what the block consumed,
        // because the literal text is cut there afterwards; the two calls cannot change places.
        if (text.compare(0, 5, "<%if:") == 0 && end != std::string::npos) {
            const std::string block = report->expandIfBlock(text, 2, end);
            const std::string literalBlock = literalExpand(*literal, text.substr(0, end));
            EXPECT_EQ(block, literalBlock) << text;
        }
    }
}

// Templates come from task files: nesting is bounded, and unclosed blocks are found in one pass.
TEST_F(ExpanderTest, DeepAndUnclosedBlocksAreBounded) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    report->attached = log;
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<%if:1=1%>";
        text += "<%v%>";
        for (int i = 0; i < depth; ++i)
            text += "<%fi%>";
        return text;
    };
    // Exactly the permitted depth still expands; the limit is inclusive.
    EXPECT_EQ(report->expand(nested(ReportBase::maxIfNesting)), "[v]");
    EXPECT_EQ(log->count("E", "Report_IfNesting"), 0u);

    report->asked.clear();
    // The message replaces the outermost block as a whole: the text around it survives, no tag is
    // asked, and one error is logged, not one per level.
    EXPECT_EQ(report->expand("a" + nested(10000) + "b"), "a[if-blocks nested too deep]b");
    EXPECT_TRUE(report->asked.empty());
    EXPECT_EQ(log->count("E", "Report_IfNesting"), 1u);

    // About 330,000 bytes of blocks without an end. Searching to the end anew for each of the
    // 30,000 would read some five billion bytes.
    std::string unclosed = "a";
    for (int i = 0; i < 30000; ++i)
        unclosed += "<%if:1=1%>x";
    EXPECT_EQ(report->expand(unclosed), "a" + std::string(30000, 'x'));
}

TEST_F(ExpanderTest, OrderedComparisonsReadIntegersAsAtolClampedTo32Bits) {
    struct Condition {
        std::string text;
        bool holds;
    };
    // Reading stops at the first character that is not part of an integer, so "2.9" is 2 and
    // "#FF0000" or "abc" is 0. Large numbers are clamped, not wrapped: 99999999999 becomes
    // 2147483647, which is greater than 2147483646 but not than itself.
    const std::vector<Condition> conditions = {
        {"2.9<3", true},
        {"#FF0000<1", true},
        {"#FF0000>-1", true},
        {"[x<1", true},
        {" 7>6", true},
        {"-5<+2", true},
        {"3000000000>5", true},
        {"-3000000000<-5", true},
        {"99999999999>2147483646", true},
        {"99999999999>2147483647", false},
        {"abc>0", false},
    };
    for (const Condition& c : conditions)
        EXPECT_EQ(report->evalCondition(c.text), c.holds) << c.text;
    EXPECT_EQ(ReportBase::readInteger("-99999999999"), INT32_MIN);
    EXPECT_EQ(ReportBase::readInteger("\t\n 42abc"), 42);
}

// The deadline is checked when a tag is met, before its value is asked. A text without tags
// therefore still expands after the deadline, and run lets the exception through to its caller.
TEST_F(ExpanderTest, APassedDeadlineStopsBeforeAnyValue) {
    report->startTime = ZEFA::calendarMillis() - 100000;
    report->deadline = ZEFA::calendarMillis() - 10000;
    EXPECT_THROW(report->expand("a<%x%>b"), ZEFA::DeadLineException);
    EXPECT_TRUE(report->asked.empty());
    EXPECT_EQ(report->expand("no tags"), "no tags");

    report->report = "<%x%>";
    EXPECT_THROW(report->run(), ZEFA::DeadLineException);
    EXPECT_TRUE(report->asked.empty());
}

TEST_F(ExpanderTest, RunExpandsTheMainTemplateBetweenTwoProgressReports) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    report->attached = log;
    EXPECT_EQ(report->run(), "");
    EXPECT_EQ(log->lines, (std::vector<std::string>{"progress|0.000000", "progress|1.000000"}));

    report->report = "<td><%a%></td>";
    // Running twice must give the same text, and the template must remain as it was: the result
    // does not go back into the report field.
    EXPECT_EQ(report->run(), "<td>[a]</td>");
    EXPECT_EQ(report->run(), "<td>[a]</td>");
    EXPECT_EQ(report->report, "<td><%a%></td>");
    EXPECT_TRUE(report->show);

    // Switched off: nothing asked, no progress, not even a passed deadline is noticed.
    log->lines.clear();
    report->asked.clear();
    report->show = false;
    report->deadline = ZEFA::calendarMillis() - 10000;
    EXPECT_EQ(report->run(), "");
    EXPECT_TRUE(report->asked.empty());
    EXPECT_TRUE(log->lines.empty());
}

} // namespace
