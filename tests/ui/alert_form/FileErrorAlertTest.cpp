// The message of a failed file operation: its key, text and error icon, and the lines of a refused read's
// report below it.
#include "ui/alert_form/FileErrorAlert.h"
#include "framework/documents/ReadReport.h"
#include "support/CyrillicText.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/lang/LangMulti.h"

#include <gtest/gtest.h>

namespace {

using ZEFA::Ptr;
using ZEFA::ReadReport;

// The details' lines.
std::vector<std::string> linesOf(const std::string& details) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = details.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(details.substr(start, end - start));
    lines.push_back(details.substr(start));
    return lines;
}

TEST(FileErrorAlert, TheFirstTenErrorsThenHowManyMore) {
    // More errors than the report keeps: the count still comes from all of them.
    Ptr<ReadReport> report(new ReadReport("/data/task.kbx"));
    report->add(true, "W", "a warning is no reason");
    for (int i = 1; i <= 250; ++i)
        report->add(false, "E", "bad value " + std::to_string(i), "line " + std::to_string(i));
    report->finish();
    const std::vector<std::string> lines = linesOf(readReportLines(*report));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "/data/task.kbx, line 1: bad value 1");
    EXPECT_EQ(lines[9], "/data/task.kbx, line 10: bad value 10");
    EXPECT_EQ(lines[10], "and 240 more");

    // Exactly ten: no "more"; none: no lines at all.
    Ptr<ReadReport> ten(new ReadReport("t.kbx"));
    for (int i = 0; i < 10; ++i)
        ten->add(false, "E", "x");
    EXPECT_EQ(linesOf(readReportLines(*ten)).size(), 10u);
    Ptr<ReadReport> warned(new ReadReport("t.kbx"));
    warned->add(true, "W", "only a warning");
    EXPECT_EQ(readReportLines(*warned), "");
}

TEST(FileErrorAlert, DataIsEscapedAndTheFileNameDecodedFromItsBytes) {
    // The name's bytes are UTF-8 (the file system's); the reason is windows-1251 text.
    Ptr<ReadReport> report(new ReadReport("/tmp/a&b " + testsupport::cyrUtf8 + ".kbx"));
    report->add(false, "E", "tag <" + testsupport::cyrCp1251 + "> & \"x\"", "line 7");
    EXPECT_EQ(readReportLines(*report),
              "/tmp/a&amp;b &#1055;&#1088;&#1080;&#1074;&#1077;&#1090;.kbx, line 7: "
              "tag &lt;" +
                  testsupport::cyrCp1251 + "&gt; &amp; &quot;x&quot;");
}

TEST(FileErrorAlert, KeyTextAndErrorIconByCode) {
    LangMulti languages;
    testsupport::RecordingAlerts alerts;
    for (int code : {0, -4, -8})
        EXPECT_FALSE(ShowFileError(languages, alerts, code, nullptr)) << code;
    EXPECT_TRUE(alerts.calls.empty());

    Ptr<ReadReport> report(new ReadReport("cut.kbx"));
    report->add(false, "XMLError", "Premature end of data", "line 523");
    struct Case {
        int code;
        const char* key;
        const char* text;
    } cases[] = {{4, "io004", "Bad format of file"},
                 {3, "io003", "Can't open file."},
                 {9, "io009", "Error of input/output."},
                 {-9, "io-09", "Error of input/output."}};
    for (const Case& c : cases) {
        alerts.calls.clear();
        EXPECT_TRUE(ShowFileError(languages, alerts, c.code, report.get()));
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, c.key);
        EXPECT_EQ(alerts.calls[0].text, c.text);
        EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
        EXPECT_EQ(alerts.calls[0].details, "cut.kbx, line 523: Premature end of data");
        // The built-in text is entered into the language for translators.
        EXPECT_EQ(languages.currentLanguage().others["alert"][c.key].name, c.text);
    }
    // A translated text replaces the message, never the lines below it.
    languages.currentLanguage().others["alert"]["io004"].name = testsupport::cyrCp1251;
    ShowFileError(languages, alerts, 4, report.get());
    EXPECT_EQ(alerts.calls.back().text, testsupport::cyrCp1251);
    EXPECT_EQ(alerts.calls.back().details, "cut.kbx, line 523: Premature end of data");
}

} // namespace
