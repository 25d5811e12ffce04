#pragma once
// What the report page's tests share: a main window that knows the template files, a progress frame that
// records the run's calls, and a page with a finished solution frame and a report frame on it.

#include "engine/task/Report.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "support/ReportFixtures.h"
#include "support/ui/RecordingProcess.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/reports/FrameRep.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <map>
#include <memory>

namespace testsupport {

class ReportPageMain : public FakeSolutionMain {
public:
    std::string ReportTemplatePath(const std::string& name) override {
        templateAsked.push_back(name);
        auto found = templates.find(name);
        return found == templates.end() ? std::string() : found->second;
    }
    void SetTaskModified(uint8_t reason) override {
        if (throwOnModified)
            throw std::runtime_error("modified");
        FakeSolutionMain::SetTaskModified(reason);
    }
    std::map<std::string, std::string> templates;
    bool throwOnModified = false;
    std::vector<std::string> templateAsked;
};

// A progress frame that only records.
class FakeProgress : public QWidget, public RecordingProcess {
public:
    using QWidget::QWidget;
    // Keeps the run's objects as a worker would.
    void Start(Ptr<Solution> s, Ptr<Report> r) override {
        RecordingProcess::Start(s, r);
        solution = std::move(s);
        report = std::move(r);
    }
};

// Writes the report as a template file in the encoding.
inline void writeTemplate(const std::string& path, ZEFA::KBX::Report& report, const std::string& encoding) {
    ZEFA::XML document(path, std::ios_base::out, "report", "1.4", encoding);
    document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new ZEFA::KBX::XMLAdapterKBX);
    document << &report;
    document.close();
}

// One 40-foot container loaded with 1,000 boxes of ten kinds in a grid of 20 x 5 x 10.
inline Ptr<Solution> containerOf1000Boxes() {
    std::vector<Ptr<Item3dImpl>> kinds;
    for (int k = 0; k < 10; ++k)
        kinds.push_back(
            namedGoods("box " + std::to_string(k), 600, 400, 230, 8.0 + k, 0x305070u + 0x0C1408u * k));
    std::vector<Ptr<IPackedSet>> sets;
    for (int b = 0; b < 1000; ++b) {
        const int x = b % 20, y = (b / 20) % 5, z = b / 100;
        sets.push_back(oneBox(placed(kinds[b % 10], x * 600, y * 400, z * 230)));
    }
    Ptr<IVehicle> container = createVehicle(0, nullptr);
    container->setName("40' container");
    container->setSize(0, 12032);
    container->setSize(1, 2352);
    container->setSize(2, 2393);
    return handSolution({loadedElement(container, sets)});
}

// The default report without its step pictures and with ten pictures of the container at 500 x 500, each
// linked twice.
inline Ptr<Report> reportWithPictures() {
    Ptr<Report> report(new Report);
    std::string pictures;
    for (int i = 0; i < 10; ++i) {
        const std::string link = "<img src=\"kbx:view=iso" + std::to_string(i % 2 + 1) +
                                 " step=" + std::to_string(100 * (i + 1)) + "\" width=500 height=500>";
        pictures += link + link;
    }
    report->report += pictures;
    // The step part draws a picture of every step: off, so that the ten are all.
    report->stp->show = false;
    return report;
}

// A pager page with a finished solution frame and, once made, a report frame whose progress frame is a
// FakeProgress (unless the real one is asked for).
struct ReportPage {
    explicit ReportPage(Ptr<Solution> solution = Ptr<Solution>(new Solution), bool realProgress = false) {
        registerReportCreators();
        initFrameRepTexts();
        main.pager.addTab(&taskPage, "Task");
        solutionPage.resize(1000, 700);
        new QVBoxLayout(&solutionPage);
        solFrame = new TFrameSol(&solutionPage, solution, 1);
        solFrame->SetState(psFinished);
        main.pager.AddSheet(&page);
        page.resize(1000, 700);
        if (!realProgress)
            TFrameRep::progressFactory = [this](QWidget* parent, KBXProcess*) -> QWidget* {
                progress = new FakeProgress(parent);
                return progress;
            };
    }
    ~ReportPage() { TFrameRep::progressFactory = defaultFactory; }

    TFrameRep* make(Ptr<Report> report = Ptr<Report>(new Report), const std::string& templateName = "") {
        frame = new TFrameRep(&page, std::move(report), templateName, solFrame);
        return frame;
    }
    // Runs the events until a real worker's build has ended; true when it finished.
    bool waitForBuild(int milliseconds = 120000) {
        QElapsedTimer timer;
        timer.start();
        while (frame->runState != psFinished && frame->runState != psTerminated &&
               timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        return frame->runState == psFinished;
    }
    // The fake's hand-back after a build: the state, the report, then the end.
    void finish(int8_t endState, const std::string& html = "<p>report</p>") {
        Ptr<Report> built = std::move(progress->report);
        if (built)
            built->result_text = html;
        frame->SetState(endState);
        frame->SetResult(nullptr, std::move(built), 0);
        if (endState != psTerminated)
            frame->Done("");
    }

    ReportPageMain main;
    QWidget taskPage;
    QWidget solutionPage;
    TFrameSol* solFrame;
    TAdvOfficePage page;
    TFrameRep* frame = nullptr;
    FakeProgress* progress = nullptr;
    TFrameRep::ProgressFactory defaultFactory = TFrameRep::progressFactory;
};

} // namespace testsupport
