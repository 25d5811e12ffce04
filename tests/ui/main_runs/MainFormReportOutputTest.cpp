// On a display: a part ticked or unticked on the report page with the mouse reaches the HTML export and
// the print without the rebuild button, and the saved page reads as UTF-8 with the items' Cyrillic
// names in any browser.
#include "support/ui/ReportPageFixtures.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "framework/util/TextConverter.h"
#include "ui/platform/TAction.h"
#include "ui/platform/Views.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"

#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QStringDecoder>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

namespace mainform {
namespace {

using testsupport::Ptr;

// The header of the loading table that the "Table" part adds.
const char* const tableHeader = "From X:Y:Z, mm";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class MainFormReportOutputTest : public MainFormTest {
protected:
    // The shown window after a run of a lorry and 30 boxes of a Cyrillic name, with a report of the
    // template "Plan" (no step pictures) built on its own page.
    TFrameRep* builtReport() {
        TMainForm& f = make();
        f.objective->vehicles()->push_back(testsupport::axleLorry());
        const std::string name = ZEFA::utf8ToCp1251("Ящик 1200").text;
        testsupport::addGoods(*f.objective, {{name.c_str(), 800, 600, 500, 30, 0, 20.0}});
        f.LoadGrids();
        alerts.defaultAnswer = answerYes;
        f.resize(1200, 900);
        f.show();
        f.actRun->trigger();
        TFrameSol* solution = f.SolFrameOfPage();
        EXPECT_NE(solution, nullptr);
        if (!solution || !testsupport::waitUntil([&] { return solution->State() == psFinished; }, 60000))
            return nullptr;
        Ptr<ZEFA::KBX::Report> own(new ZEFA::KBX::Report);
        own->stp->show = false;
        testsupport::writeTemplate(f.ReportsDir() + "Plan.r3d", *own, "windows-1251");
        f.FillTemplateMenu();
        f.pmenuRTemplate->actions().front()->trigger();
        TFrameRep* report = f.RepFrameOfPage();
        EXPECT_NE(report, nullptr);
        if (!report || !testsupport::waitUntil([&] { return report->State() == psFinished; }, 60000))
            return nullptr;
        return report;
    }
    // A click on the node's check box, as the user does it.
    static void clickCheckBox(TFrameRep* frame, TreeNodeID id) {
        QTreeWidgetItem* node = frame->NodeByID(id);
        ASSERT_NE(node, nullptr);
        frame->treeReport->scrollToItem(node);
        const QRect rect = frame->treeReport->visualItemRect(node);
        QTest::mouseClick(frame->treeReport->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 9, rect.center().y()));
    }
    static bool shows(TFrameRep* frame, const char* text) {
        return frame->htmlReport->toPlainText().contains(QString::fromUtf8(text));
    }
};

TEST_F(MainFormReportOutputTest, ExportAndPrintFollowTheTicksAndTheSavedPageIsUtf8) {
    TFrameRep* frame = builtReport();
    ASSERT_NE(frame, nullptr);
    TMainForm& f = *form;
    EXPECT_FALSE(shows(frame, tableHeader));

    clickCheckBox(frame, tniTable);
    ASSERT_TRUE(frame->report->tab->show);
    // The page waits for the rebuild button; the export does not.
    EXPECT_FALSE(shows(frame, tableHeader));
    dialogAnswers = {path("report.htm")};
    f.actRepActiveUpdate(f.actRepHTM);
    ASSERT_TRUE(f.actRepHTM->isEnabled());
    f.actRepHTM->trigger();
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::filesystem::exists(path("report.htm")); }, 60000));
    const std::string bytes = readFile(path("report.htm"));
    EXPECT_NE(bytes.find(tableHeader), std::string::npos);
    EXPECT_TRUE(shows(frame, tableHeader));
    // The name as UTF-8, declared so first thing, and read so as a browser reads the page.
    EXPECT_NE(bytes.find("Ящик 1200"), std::string::npos);
    EXPECT_EQ(bytes.rfind("<meta charset=\"utf-8\">", 0), 0u);
    const QByteArray page = QByteArray::fromStdString(bytes);
    ASSERT_EQ(QStringConverter::encodingForHtml(page), QStringConverter::Utf8);
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(page);
    EXPECT_FALSE(decoder.hasError());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Ящик 1200")));

    // Unticked again and printed: the print dialog comes over the page built without the table.
    clickCheckBox(frame, tniTable);
    ASSERT_FALSE(frame->report->tab->show);
    // The dialog is answered whenever it comes: after the build, however long that takes.
    bool asked = false;
    bool tablePrinted = true;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        answer.stop();
        asked = true;
        tablePrinted = shows(frame, tableHeader);
        dialog->reject();
    });
    answer.start(20);
    f.actRepActiveUpdate(f.actPrintReport);
    ASSERT_TRUE(f.actPrintReport->isEnabled());
    f.actPrintReport->trigger();
    ASSERT_TRUE(testsupport::waitUntil([&] { return asked; }, 60000));
    EXPECT_FALSE(tablePrinted);
    EXPECT_FALSE(frame->reportModified);
}

} // namespace
} // namespace mainform
