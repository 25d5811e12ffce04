// The name of a report template typed into the dialog with real keys: a name that windows-1251 cannot
// hold is refused naming the field, the name and its character, and no file is written (no
// "S?d template.r3d"); the dialog stays open for another name.
#include "engine/task/InitZefa.h"
#include "support/TempDir.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/UserInput.h"
#include "ui/dlg_report/TDlgReport.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::key;
using testsupport::typeText;
using ZEFA::Ptr;
using ZEFA::KBX::Report;

TEST(TemplateNameTypingTest, ANameWindows1251CannotHoldIsRefusedNamingTheField) {
    ZEFA::initZEFA();
    testsupport::TempDir folder;
    LangMulti languages;
    testsupport::useOneLanguage(languages);
    testsupport::RecordingAlerts alerts;
    TDlgReport dialog(languages, alerts);
    dialog.reportsDir = [&] { return folder.file(""); };
    dialog.report = Ptr<Report>(new Report);
    dialog.FormShow();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.editReportName->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    typeText("S\xC3\xBC"
             "d template"); // Süd template
    key(Qt::Key_Return);

    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "char_not_held");
    EXPECT_EQ(alerts.calls[0].details,
              "Template name: &quot;S&#252;d template&quot; holds &quot;&#252;&quot; "
              "(U+00FC), which windows-1251 cannot hold");
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ModalResult(), 0);

    // Another name is taken as it is typed, Cyrillic and "€" among it.
    key(Qt::Key_A, Qt::ControlModifier);
    typeText("\xD0\xAE\xD0\xB3 \xE2\x82\xAC"); // Юг €
    key(Qt::Key_Return);
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(dialog.ModalResult(), 1);
    EXPECT_EQ(dialog.report->name, "\xDE\xE3 \x88");
    EXPECT_TRUE(std::filesystem::exists(folder.file("\xD0\xAE\xD0\xB3 \xE2\x82\xAC.r3d")));
}

} // namespace
