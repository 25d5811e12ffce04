// On a display: a report built from the template menu while the result page's 3D panels hold their
// contexts gets every picture, and its HTML export writes them all.
#include "support/ui/ReportPageFixtures.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/TAction.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"

#include <QApplication>
#include <QMenu>
#include <QOpenGLContext>
#include <set>

namespace mainform {
namespace {

using testsupport::Ptr;

int colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 2; ++y)
        for (int x = 0; x < image.width() && seen.size() < 2; ++x)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

class MainFormReportPicturesTest : public MainFormTest {
protected:
    // The shown window with a lorry and 30 boxes of 800 mm in its tables.
    TMainForm& withTask() {
        TMainForm& f = make();
        f.objective->vehicles()->push_back(testsupport::axleLorry());
        testsupport::addGoods(*f.objective, {{"Box", 800, 600, 500, 30, 0, 20.0}});
        f.LoadGrids();
        alerts.defaultAnswer = answerYes;
        f.resize(1200, 900);
        f.show();
        return f;
    }
};

TEST_F(MainFormReportPicturesTest, EveryPictureRendersBesideTheResultPagesContext) {
    TMainForm& f = withTask();
    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain()->count(), 2);
    TFrameSol* solution = f.SolFrameOfPage();
    ASSERT_NE(solution, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return solution->State() == psFinished; }, 60000));
    // The result page is shown and painted: its panel's context is current on this thread.
    ASSERT_TRUE(testsupport::waitUntil([&] { return solution->pnlOpenGLMain->hasContext(); }));
    QApplication::processEvents();
    ASSERT_TRUE(solution->pnlOpenGLMain->makeCurrent());
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);

    Ptr<ZEFA::KBX::Report> own(new ZEFA::KBX::Report);
    testsupport::writeTemplate(f.ReportsDir() + "Pictures.r3d", *own, "windows-1251");
    f.FillTemplateMenu();
    ASSERT_FALSE(f.pmenuRTemplate->actions().isEmpty());
    f.pmenuRTemplate->actions().front()->trigger();
    TFrameRep* report = f.RepFrameOfPage();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return report->State() == psFinished; }, 120000));

    ASSERT_FALSE(report->pictureCache.empty());
    EXPECT_TRUE(report->failedPictures.empty());
    for (const auto& [key, picture] : report->pictureCache) {
        ASSERT_TRUE(picture.data && picture.size > 0) << key;
        const QImage image = QImage::fromData(picture.data, picture.size, "JPEG");
        ASSERT_FALSE(image.isNull()) << key;
        EXPECT_EQ(image.size(), QSize(picture.width, picture.height)) << key;
        // The template asks for 500 or 800 pixels; the longer side has them.
        const int side = std::max(image.width(), image.height());
        EXPECT_TRUE(side == 500 || side == 800) << key << ": " << side;
        EXPECT_GT(colours(image), 1) << key;
    }

    dialogAnswers = {path("report.htm")};
    f.actRepActiveUpdate(f.actRepHTM);
    f.actRepHTM->trigger();
    ASSERT_TRUE(std::filesystem::exists(path("report.htm")));
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path("report.files"))) {
        EXPECT_GT(entry.file_size(), 0u) << entry.path();
        ++written;
    }
    EXPECT_EQ(written, report->pictureCache.size());
}

} // namespace
} // namespace mainform
