/*
 * Lets the user choose a template name, then loads that template into `report` or saves `report`
 * under it, as loadMode says. The caller sets the report, the mode and the folder and list
 * callbacks before the dialog is shown, and FormShow fills the controls from them. The OK button,
 * a double click and the list's keys all end in OKBtnClick, which checks the name and calls
 * loadTemplate or saveTemplate. The dialog closes with 1 only when that succeeds or there is no
 * report; after a failure it stays open.
 */
#include "ui/dlg_report/TDlgReport.h"

#include "engine/task/ReportFile.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "framework/logging/LineLogger.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/alert_form/UnheldTextAlert.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/QtText.h"
#include "ui/reports/FrameRep.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Gathers the first error a document reports.
struct DocumentErrors {
    // The callback keeps this object's address, so the struct must stay where it was built and
    // outlive the document that logs to it.
    ZEFA::Ptr<ZEFA::LineLogger> logger{
        new ZEFA::LineLogger([this](bool error, const std::string& text, const std::string&) {
            // Later errors are dropped, so the message shown names the first one.
            if (error && first.empty())
                first = text;
        })};
    std::string first;

    std::string orDefault(const std::string& fallback) const { return first.empty() ? fallback : first; }
};

// Puts the report's solution back when the template work ends, however it ends.
class SolutionAside {
public:
    explicit SolutionAside(ZEFA::KBX::Report& report) : report_(report), kept_(report.sol) {
        // kept_ has already taken its reference, so clearing the report's pointer does not release
        // the solution.
        report_.sol = nullptr;
    }
    ~SolutionAside() { report_.sol = kept_; }
    // A copy would put the solution back a second time, at its own end.
    SolutionAside(const SolutionAside&) = delete;
    SolutionAside& operator=(const SolutionAside&) = delete;

private:
    ZEFA::KBX::Report& report_;
    ZEFA::Ptr<ZEFA::KBX::Solution> kept_;
};

} // namespace

TDlgReport::TDlgReport(LangMulti& languages, AlertService& alerts, QWidget* parent)
    : TForm(parent), languages_(languages), alerts_(alerts) {
    // A function-local static, so the steps are registered once however many dialogs are built.
    static const bool stepsRegistered =
        registerClassSteps<TDlgReport>("TDlgReport", &TDlgReport::ApplyTexts, &TDlgReport::CollectTexts);
    (void)stepsRegistered;

    setName("DlgReport");
    setCaption("Reports");
    setWindowFlags(toolWindow);
    setSizeGripEnabled(true);

    listRepors = makeComponent<TListBox>(this, "listRepors");
    listRepors->setMinimumHeight(100);
    // Lets eventFilter see the list's key presses before the list does.
    listRepors->installEventFilter(this);
    editReportName = makeComponent<TEdit>(this, "editReportName");
    OKBtn = makeComponent<TButton>(this, "OKBtn");
    OKBtn->setCaption("OK");
    OKBtn->setHint("Save or load report template of given name");
    OKBtn->setDefault(true);
    CancelBtn = makeComponent<TButton>(this, "CancelBtn");
    CancelBtn->setCaption("Cancel");
    CancelBtn->setHint("Close window without saving or loading template");
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it.
    CancelBtn->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(listRepors, 1);
    layout->addWidget(editReportName);
    layout->addLayout(buttons);
    resize(185, 216);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(listRepors, &QListWidget::itemDoubleClicked, this, [this] { listReporsChange(); });

    // Runs last, when all the controls that receive texts exist.
    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
}

bool TDlgReport::ValidTemplateName(const std::string& name) {
    return isTemplateFileName(name);
}

void TDlgReport::FormShow() {
    if (!report)
        return;
    listRepors->clear();
    if (reportTemplates)
        for (const std::string& name : reportTemplates())
            listRepors->addItem(toQString(name));
    listRepors->setCurrentRow(-1);
    editReportName->setText(toQString(report->name));
    // In load mode the field is hidden but still read: with no row selected, OK uses the report's
    // own name, set just above.
    editReportName->setVisible(!loadMode);
    // Wide enough for its title, which a language may make longer.
    if (width() < titleWidth())
        resize(titleWidth(), height());
}

// Without a report there is nothing to load or save, and the dialog closes as accepted.
void TDlgReport::OKBtnClick() {
    if (!report) {
        setModalResult(1);
        return;
    }
    // In save mode the typed name counts, even when a row is selected; there only a double click
    // or a list key copies the row into the field.
    if (loadMode && !listRepors->selectedItems().isEmpty())
        editReportName->setText(listRepors->selectedItems().front()->text());
    // A name windows-1251 cannot hold would name another file ("S?d template.r3d").
    if (!TextHeldOrRefused(languages_, alerts_, editReportName->text(), "Template name"))
        return;
    std::string name = fromQString(editReportName->text());
    if (!ValidTemplateName(name)) {
        alerts_.Execute("",
                        textWithDefault(languages_.currentLanguage().others["alert"], "bad_template_name",
                                        "Wrong name of template."),
                        alertOk);
        return;
    }
    if (loadMode) {
        // loadTemplate shows its own messages, while saveTemplate returns its error text to be
        // shown here.
        if (!loadTemplate(name))
            return;
    } else if (std::string error = saveTemplate(name); !error.empty()) {
        QMessageBox::critical(this, windowTitle(), toQString(error));
        return;
    }
    setModalResult(1);
}

// The result ends in a slash so that a file name can be appended: "/a/b" becomes "/a/b/". It is
// empty when the callback is not set or knows no folder.
std::string TDlgReport::ownTemplatesFolder() const {
    std::string folder = reportsDir ? reportsDir() : std::string();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Returns the error text, empty on success. The solution is set aside first, so every way out puts
// it back.
std::string TDlgReport::saveTemplate(const std::string& name) {
    SolutionAside aside(*report);
    const std::string folder = ownTemplatesFolder();
    if (folder.empty())
        return "The folder of the report templates is not known.";
    std::string path = folder + templateFileOf(name);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Set before writing, so the report goes into the document under its new name.
    report->name = name;
    DocumentErrors errors;
    try {
        ZEFA::XML document(path, std::ios_base::out, "report", "1.4", "windows-1251");
        document.logger = errors.logger;
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new ZEFA::KBX::XMLAdapterKBX);
        document << report.get();
        // Closing by hand lets a failure to finish the file be reported, which the destructor
        // could not do. The logger is asked as well, since an error may have been logged although
        // the close succeeded.
        if (!document.close() || !errors.first.empty())
            return "The template \"" + path +
                   "\" cannot be saved: " + errors.orDefault("the file cannot be written.");
    } catch (const std::exception& e) {
        return "The template \"" + path + "\" cannot be saved: " + e.what();
    }
    return {};
}

bool TDlgReport::loadTemplate(const std::string& name) {
    std::string path = reportTemplatePath ? reportTemplatePath(name) : std::string();
    // Without a file of the name, the message names the one the user's folder would hold.
    if (const std::string folder = ownTemplatesFolder(); path.empty() && !folder.empty())
        path = folder + templateFileOf(name);
    const ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(path));
    const ZEFA::KBX::StreamResult result = ZEFA::KBX::readReportFile(path, "windows-1251", *report, *read);
    if (ShowFileError(languages_, alerts_, result, read.get()))
        return false;
    // Warnings are shown but do not stop the load: the dialog still closes as accepted.
    ShowReadWarnings(languages_, alerts_, read.get());
    return true;
}

void TDlgReport::CancelBtnClick() {
    setModalResult(-1);
}

// Qt calls this for the Escape key, so leaving that way gives the same result, -1, as the Cancel
// button.
void TDlgReport::reject() {
    CancelBtnClick();
}

// Copies the chosen row into the field in both modes and confirms at once, so in save mode the
// report is saved under the chosen name.
void TDlgReport::listReporsChange() {
    if (!listRepors->selectedItems().isEmpty())
        editReportName->setText(listRepors->selectedItems().front()->text());
    OKBtnClick();
}

// Returns whether the key was used, which eventFilter needs to know.
bool TDlgReport::listReporsKeyPress(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return false;
    listReporsChange();
    return true;
}

// Returning true ends the key press here. Passed on, an Enter could also reach the default OK
// button and confirm a second time.
bool TDlgReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listRepors && event->type() == QEvent::KeyPress &&
        listReporsKeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return TForm::eventFilter(watched, event);
}

// Fills the title only when the section has none, so a title given by the language stays.
void TDlgReport::titleFromHint(TextContainer& section) {
    if (section.name.empty())
        section.name = languages_.currentLanguage().others["hints"]["028"].name;
}

// The same step serves collecting and applying, so the title is filled in whichever runs first.
void TDlgReport::CollectTexts(TextContainer& section) {
    titleFromHint(section);
}

void TDlgReport::ApplyTexts(TextContainer& section) {
    titleFromHint(section);
}
