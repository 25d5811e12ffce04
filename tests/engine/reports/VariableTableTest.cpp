// The variable tables of the reports: which variable answers a tag, how its value is printed, aliases,
// listed-only and unlisted variables, and the ready tests of a chain of tables.
#include "engine/reports/ReportBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZEFA::KBX;

namespace {

// The lower table of the chain, with one variable for each form an entry can take: formatted
// numbers, a time, plain text, an empty value, an entry without a reader, one without help and an
// alias whose last field names its target.
class LowerReport : public ReportBase {
public:
    std::string typeId() const override { return "LowerReport"; }
    bool lowerReady = true;

protected:
    const VariableTable& variableTable() const override { return lowerTable(); }
    // The table sits in a static function besides the virtual one, so that a derived report can
    // link to it by address.
    static const VariableTable& lowerTable() {
        using K = VariableKind;
        const auto read = [](auto f) { return variableReader<LowerReport>(f); };
        static const ReportVariable variables[] = {
            {"count", K::formatted, read([](LowerReport&) { return 41; }), "A count."},
            {"count_all", K::formatted, read([](LowerReport&) { return 7; }), "All counted."},
            {"mass", K::formatted, read([](LowerReport&) { return 2.5; }), "A mass."},
            {"when", K::formatted, read([](LowerReport&) { return ZEFA::DateTime(31622400); }), "A time."},
            {"label", K::text, read([](LowerReport&) { return std::string("a<b"); }), "A label."},
            {"none", K::formatted, read([](LowerReport&) { return VariableValue(); }), "Nothing."},
            {"listed", K::formatted, nullptr, "Listed only."},
            {"hidden", K::text, read([](LowerReport&, const std::string& tag) { return "h:" + tag; }),
             nullptr},
            {"kount", K::formatted, nullptr, nullptr, "count"},
        };
        static const VariableTable table{variables,
                                         readyTest<LowerReport>([](LowerReport& r) { return r.lowerReady; })};
        return table;
    }
};

// Puts its own two variables on top of the lower table, which is the third argument of its table.
// Its "co" is a prefix of "count", to test how names compete across tables.
class UpperReport : public LowerReport {
public:
    std::string typeId() const override { return "UpperReport"; }
    bool upperReady = true;

protected:
    const VariableTable& variableTable() const override {
        using K = VariableKind;
        const auto read = [](auto f) { return variableReader<UpperReport>(f); };
        static const ReportVariable variables[] = {
            {"co", K::formatted, read([](UpperReport&) { return 3; }), "Shorter than count."},
            {"extra", K::text, read([](UpperReport&) { return std::string("x"); }), "Extra."},
        };
        static const VariableTable table{
            variables, readyTest<UpperReport>([](UpperReport& r) { return r.upperReady; }), &lowerTable()};
        return table;
    }
};

TEST(VariableTableTest, TheLongestMatchingNameAnswersInItsKind) {
    UpperReport report;
    // The longest name that starts the tag wins, across both tables, and the remainder is
    // arithmetic or a format. "count_all*3" is 7 * 3 = 21 and not a form of "count"; "countH"
    // prints 41 in hexadecimal, 29. "cox" falls back to "co". Text variables take no remainder, so
    // "labels" is empty, while the alias "kount+1" gives 41 + 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"count", "41"},    {"count+1", "42"},      {"countH", "29"},
        {"count_all", "7"}, {"count_all*3", "21"},  {"co", "3"},
        {"cox", "3"},       {"mass", "2.500000"},   {"mass:.1f", "2.5"},
        {"label", "a<b"},   {"labels", ""},         {"none", ""},
        {"listed", ""},     {"hidden", "h:hidden"}, {"kount+1", "42"},
        {"unknown", ""},    {"extra", "x"},
    };
    for (const auto& [tag, expected] : cases)
        EXPECT_EQ(report.value(tag), expected) << tag;
    // 31622400 seconds are 366 days, which is 2 January 1971, a full day inside the year, so a
    // time zone behind UTC does not change the result.
    EXPECT_EQ(report.value("when:%Y"), "1971");
}

TEST(VariableTableTest, TheCatalogueListsTheBaseFirstAndSkipsUnlisted) {
    UpperReport report;
    // Seven listed variables of the lower table and two of the upper one make 9. "hidden" and
    // "kount" have no help text and are left out, although both answer tags.
    ASSERT_EQ(report.variableCount(), 9u);
    const std::vector<std::string> names = {"count", "count_all", "mass", "when", "label",
                                            "none",  "listed",    "co",   "extra"};
    for (uint32_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(report.variableName(i), names[i]) << i;
    EXPECT_EQ(report.variableHelp(7), "Shorter than count.");
    EXPECT_EQ(report.variableName(9), "");
    // The cast gives 4294967295, the largest index, which must read as past the end.
    EXPECT_EQ(report.variableHelp(static_cast<uint32_t>(-1)), "");
}

// A table that is not ready answers nothing, nor do the tables below it.
TEST(VariableTableTest, ReadyTestsStopTheChain) {
    UpperReport report;
    report.lowerReady = false;
    EXPECT_EQ(report.value("extra"), "x");
    EXPECT_EQ(report.value("co"), "3");
    // With the lower table out of play, "count" loses its 41 and the shorter prefix "co" answers
    // with 3.
    EXPECT_EQ(report.value("count"), "3");
    report.lowerReady = true;
    // The upper table is now the one not ready. "label" belongs to the lower table, which is
    // ready, yet the chain stops before reaching it.
    report.upperReady = false;
    EXPECT_EQ(report.value("extra"), "");
    EXPECT_EQ(report.value("label"), "");
}

} // namespace
