// The main window's report commands: the template folders and list, the template menu, building a
// report on a new page, its rebuild, template load and save, print and HTML export, and the two
// step-style menus of the solution pages.
#include "framework/util/TextConverter.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/dlg_report/TDlgReport.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/FileDialogs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <set>

using ZEFA::Ptr;
using ZEFA::KBX::Report;

namespace {

constexpr const char* templateExtension = ".r3d";

// A name in windows-1251 as the file system's bytes, and back.
std::string fileNameOf(const std::string& name) {
    // The bytes follow the platform's own file name encoding, which need not be windows-1251, so a
    // template name must pass through here before it is joined to a folder path.
    return QFile::encodeName(toQString(name)).toStdString();
}
std::string nameOfFile(const std::string& file) {
    return fromQString(QFile::decodeName(QByteArray::fromStdString(file)));
}

// The template names of a folder's entries ending in ".r3d" (exact case), files and folders alike. A
// name that windows-1251 cannot hold names no template: its file goes to `unheld`. A name that is no
// template name (`isTemplateFileName`) is left out.
void addTemplatesOf(const std::string& folder, std::set<std::string>& names,
                    std::set<QString>* unheld = nullptr) {
    // The error-code forms of the iterator and of its increment do not throw on a file system
    // error: a missing or unreadable folder simply ends the loop, and the names collected so far
    // stay in the set.
    std::error_code error;
    if (folder.empty())
        return;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        const size_t length = std::char_traits<char>::length(templateExtension);
        // The comparison is "<=" so that a file called just ".r3d" is skipped, as its template
        // name would be empty. "box.r3d" has 7 characters, more than 4, and its last 4 match,
        // which leaves "box".
        if (file.size() <= length || file.compare(file.size() - length, length, templateExtension) != 0)
            continue;
        const QString decoded = QFile::decodeName(QByteArray::fromStdString(file));
        const QByteArray utf8 = decoded.toUtf8();
        // The check runs on the decoded file name before `nameOfFile` converts it, because after
        // the conversion a character without a windows-1251 code could no longer be told apart.
        if (ZEFA::utf8ToCp1251Checked(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))
                .held()) {
            // A name the save would refuse ("a\b", a line break) is no name the load takes either.
            if (std::string name = nameOfFile(file.substr(0, file.size() - length)); isTemplateFileName(name))
                names.insert(std::move(name));
        } else if (unheld)
            unheld->insert(decoded);
    }
}

} // namespace

// Cuts the visible caption out of a title that also carries markup: "idx:12<b>Level</b>" becomes
// "Level". A title with neither tag comes back unchanged, and with one tag missing only the other
// side is cut.
std::string TMainForm::StepTitleCaption(std::string title) {
    if (std::string::size_type bold = title.find("<b>"); bold != std::string::npos)
        title.erase(0, bold + 3);
    // Searched after the first cut, so a closing tag standing before the opening one is already
    // gone and cannot empty the caption.
    if (std::string::size_type end = title.find("</b>"); end != std::string::npos)
        title.erase(end);
    return title;
}

// Reads the decimal number after the first "idx:". From "idx:42<b>" it takes 4, then 4 * 10 + 2 =
// 42, and stops at "<". A title without the marker gives -1, while a marker with no digit after it
// gives 0, which callers treat as a real image index.
int TMainForm::StepTitleImage(const std::string& title) {
    std::string::size_type at = title.find("idx:");
    if (at == std::string::npos)
        return -1;
    int image = 0;
    // The bound on `image` keeps the product inside an int: a value of 99999 may still take one
    // more digit, giving at most 999999, and then the loop ends whatever digits follow.
    for (at += 4; at < title.size() && title[at] >= '0' && title[at] <= '9' && image < 100000; ++at)
        image = image * 10 + (title[at] - '0');
    return image;
}

// Expects the File menu, its Exit action, the main toolbar, the update timer and the two build
// actions to exist already, since it uses them without a check.
void TMainForm::buildReportCommands() {
    struct ActionRow {
        // A reference to the form's own member pointer, so that the loop below can store the new
        // action in the form through the table, even though the rows are const.
        TAction*& action;
        const char* name;
        const char* caption;
        const char* hint;
        int image;
    };
    const ActionRow rows[] = {
        {actRebuildReport, "actRebuildReport", "Rebuild &Report",
         "Some information was changed, report need to be rebuilding.", 115},
        {actLoadRTemplate, "actLoadRTemplate", "&Load Template", "Load another template for this report",
         117},
        {actSaveRTemplate, "actSaveRTemplate", "&Save Template", "Save template of this report", 118},
        {actPrintReport, "actPrintReport", "&Print Report", "Print current report", 122},
        {actRepHTM, "actRepHTM", "to &HTML", "Export report to HTML", 146},
    };
    for (const ActionRow& row : rows) {
        row.action = makeAction(row.name, row.caption, "Report");
        row.action->setHint(row.hint);
        row.action->ImageIndex = row.image;
    }
    // These two actions are not created here, only completed. Both run the same handler, which
    // takes the first entry of the template menu.
    for (TAction* action : {actBuildReport, actBuildReportDef}) {
        action->ImageIndex = 103;
        connect(action, &QAction::triggered, this, &TMainForm::actBuildReportExecute);
    }
    actBuildReport->setHint("Generate report about current result");
    actBuildReportDef->setHint("Generate default report about current result");
    actPrintReport->setShortcut(QKeySequence("Ctrl+P"));

    pmenuRTemplate = new QMenu(this);
    pmenuRTemplate->setObjectName("pmenuRTemplate");
    actBuildReport->setMenu(pmenuRTemplate);
    pmenuSStyle_ = new QMenu(this);
    pmenuSStyle_->setObjectName("pmenuSStyle");

    // Each insertion lands directly before Exit, so the order of these calls is the order in the
    // menu: Print, the Report submenu, a separator, Exit.
    mitmFile->insertAction(actExit, actPrintReport);
    mnReport = new QMenu("&Report", mitmFile);
    mnReport->setObjectName("mnReport");
    mnReport->addAction(actRepHTM);
    mitmFile->insertMenu(actExit, mnReport);
    mitmFile->insertSeparator(actExit);
    tbarMain->addAction(actPrintReport);

    connect(actRebuildReport, &QAction::triggered, this, &TMainForm::actRebuildReportExecute);
    connect(actLoadRTemplate, &QAction::triggered, this, &TMainForm::actLoadRTemplateExecute);
    connect(actSaveRTemplate, &QAction::triggered, this, &TMainForm::actSaveRTemplateExecute);
    connect(actPrintReport, &QAction::triggered, this, &TMainForm::actPrintReportExecute);
    connect(actRepHTM, &QAction::triggered, this, &TMainForm::actRepHTMExecute);
    // Load and Save are not refreshed here; `RunTemplateDialog` does its own check for a report
    // when they are clicked.
    auto update = [this] {
        actRebuildReportUpdate();
        actRepActiveUpdate(actPrintReport);
        actRepActiveUpdate(actRepHTM);
    };
    connect(timerUpdate, &QTimer::timeout, this, update);
    // Opening the menu refreshes the actions at once, so the entries do not show a state left from
    // the last timer tick.
    connect(mitmFile, &QMenu::aboutToShow, this, update);
}

// Gives the dialog callbacks instead of fixed paths, so each call works with the language current
// at that moment. They capture the form, which must therefore outlive their use. A null dialog is
// accepted and turns the template commands into no-ops.
void TMainForm::setReportDialog(TDlgReport* dialog) {
    dlgReport = dialog;
    if (!dialog)
        return;
    dialog->reportsDir = [this] { return ReportsDir(); };
    dialog->reportTemplates = [this] { return ReportTemplates(); };
    dialog->reportTemplatePath = [this](const std::string& name) { return ReportTemplatePath(name); };
}

std::string TMainForm::CurrentLanguage() const {
    return languages.currentLangName();
}

// The user's template folder for the current language, by its path alone: nothing is created. The
// trailing slash lets callers append a file name directly. An empty result means there is no user
// data folder, and callers test for it.
std::string TMainForm::OwnReportsDir() const {
    const std::string data = userDataFolder();
    return data.empty() ? std::string() : data + "/lang/" + fileNameOf(CurrentLanguage()) + "/reports/";
}

// Same path as `OwnReportsDir`, but creates the missing folders. Lookups and listings use the
// other method, so that just showing the menu leaves no empty folders behind. A failed creation is
// ignored here and the path is returned all the same.
std::string TMainForm::ReportsDir() const {
    const std::string folder = OwnReportsDir();
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string TMainForm::ShippedReportsDir() const {
    if (languages.baseDir.empty())
        return {};
    return languages.baseDir + "/" + fileNameOf(CurrentLanguage()) + "/reports/";
}

// The user's folder is searched before the shipped one, so a user's template hides a shipped one
// of the same name. An empty result means that the name is no template name or that neither folder
// has the file.
std::string TMainForm::ReportTemplatePath(const std::string& name) {
    if (!isTemplateFileName(name))
        return {};
    const std::string file = templateFileOf(name);
    for (const std::string& folder : {OwnReportsDir(), ShippedReportsDir()}) {
        // With an error code, a failed lookup counts as "not there" and the search goes on to the
        // next folder instead of throwing.
        std::error_code error;
        if (!folder.empty() && std::filesystem::exists(folder + file, error))
            return folder + file;
    }
    return {};
}

// The set merges a name found in both folders into one entry and sorts the names by their bytes.
// The default report's name is then moved to the front, but only if a file of that name exists.
std::vector<std::string> TMainForm::ReportTemplates() const {
    std::set<std::string> names;
    addTemplatesOf(OwnReportsDir(), names);
    addTemplatesOf(ShippedReportsDir(), names);
    std::vector<std::string> list;
    list.reserve(names.size());
    const std::string first = FormatHint(26);
    if (names.erase(first) != 0)
        list.push_back(first);
    list.insert(list.end(), names.begin(), names.end());
    return list;
}

void TMainForm::FillTemplateMenu() {
    // The items belong to the menu (which frees them on clearing), so that the language walks over the
    // form neither keep nor put back template names under the items' numbered names.
    pmenuRTemplate->clear();
    std::vector<std::string> names = ReportTemplates();
    // Must be taken before the built-in name is added, as the list is never empty after that.
    const bool noFiles = names.empty();
    // The built-in template (the default report's name, which no file needs) always comes first.
    const std::string builtIn = FormatHint(26);
    // `ReportTemplates` already puts the default name first when it has a file, so checking the
    // front is enough to avoid listing it twice.
    if (names.empty() || names.front() != builtIn)
        names.insert(names.begin(), builtIn);
    for (size_t i = 0; i < names.size(); ++i) {
        auto* item = new TMenuItem(pmenuRTemplate);
        char name[16];
        // The names run mitm00, mitm01 and so on. The width is a minimum, and the buffer holds
        // even the longest int: 4 letters, up to 11 characters and the closing zero make 16.
        std::snprintf(name, sizeof name, "mitm%02d", static_cast<int>(i));
        item->setObjectName(name);
        // The entry shows the template's name as it stands and keeps it for the click.
        item->setText(literalAmpersands(toQString(names[i])));
        // The click handler reads this raw name, not the text, in which ampersands are doubled for
        // display.
        item->setData(toQString(names[i]));
        connect(item, &QAction::triggered, this, [this, item] { rtemplMenuClick(item); });
        pmenuRTemplate->addAction(item);
    }
    // Where more templates come from, while there is no template file.
    if (noFiles) {
        // Appended after the template entries, because `actBuildReportExecute` relies on the
        // menu's first action being a template.
        pmenuRTemplate->addSeparator();
        QAction* hint = pmenuRTemplate->addAction(toQString(FormatHint(51)));
        hint->setObjectName("mitmTemplateHint");
        hint->setEnabled(false);
    }
    // A template file whose name the program's texts cannot hold is not listed: a note names it.
    std::set<std::string> held;
    // A set over both folders, so a file name present in each gives one note. `held` is only there
    // to satisfy the call and is not used afterwards.
    std::set<QString> unheld;
    for (const std::string& folder : {OwnReportsDir(), ShippedReportsDir()})
        addTemplatesOf(folder, held, &unheld);
    if (!unheld.empty())
        pmenuRTemplate->addSeparator();
    for (const QString& file : unheld) {
        QAction* note = pmenuRTemplate->addAction(toQString(FormatHint(52)) + " " + file);
        note->setObjectName("mitmTemplateUnheld");
        note->setEnabled(false);
    }
}

// Builds a report on the active page's solution and opens it on a page of its own. The sender's
// stored name selects the template; a null sender, or one that is not a menu item, selects the
// default name.
void TMainForm::rtemplMenuClick(QObject* sender) {
    TFrameSol* solutionFrame = SolFrameOfPage();
    // A page without a result (a cancelled run's) has nothing to report on.
    if (!solutionFrame || !solutionFrame->solution || !objective)
        return;
    auto* item = qobject_cast<TMenuItem*>(sender);
    const std::string templateName = item ? fromQString(item->data().toString()) : FormatHint(26);
    TFrameRep* frame =
        NewReportPage(objective->newReport(FormatHint(26).c_str()), templateName, solutionFrame);
    // The frame's parent is the new page, which is recorded for undo and added to the pager here.
    auto* page = qobject_cast<TAdvOfficePage*>(frame->parentWidget());
    RecordPageOpened(page);
    SetModified(6);
    pagerMain_->AddSheet(page);
    SetPageImage(page, 103);
    pagerMain_->setCurrentWidget(page);
    // Comes last, when the page is already in the pager and is the current one.
    frame->Start();
}

// `FillTemplateMenu` keeps the built-in template first, so the first action stands for the default
// report. With a menu not yet filled, the null sender leads to the same template name.
void TMainForm::actBuildReportExecute() {
    const QList<QAction*> items = pmenuRTemplate->actions();
    rtemplMenuClick(items.isEmpty() ? nullptr : items.front());
}

void TMainForm::actRebuildReportExecute() {
    if (TFrameRep* frame = RepFrameOfPage())
        frame->Rebuild();
}

void TMainForm::actRebuildReportUpdate() {
    TFrameRep* frame = RepFrameOfPage();
    actRebuildReport->setEnabled(frame && frame->reportModified);
}

// Lends the active page's report to the dialog for the time it is open and returns true only if
// the dialog ended with a positive result. Without a report page, a report or a dialog it returns
// false and shows nothing.
bool TMainForm::RunTemplateDialog(bool load) {
    TFrameRep* frame = RepFrameOfPage();
    if (!frame || !frame->report || !dlgReport)
        return false;
    dlgReport->loadMode = load;
    dlgReport->report = frame->report;
    int result = 0;
    try {
        result = dlgReport->ShowModal();
    } catch (...) {
        // The dialog outlives this call, so the report is taken back on the failing path too
        // before the exception goes on.
        dlgReport->report = nullptr;
        throw;
    }
    dlgReport->report = nullptr;
    if (result <= 0)
        return false;
    // Loading changes the report under the frame, so its tree, modified mark and caption are
    // brought up to date. Saving leaves the frame as it is.
    if (load) {
        frame->RefreshTree();
        frame->MarkModified();
        frame->UpdateCaption();
    }
    return true;
}

void TMainForm::actLoadRTemplateExecute() {
    RunTemplateDialog(true);
}

void TMainForm::actSaveRTemplateExecute() {
    // A save may have added a template name, so the menu is filled again; a cancelled dialog
    // leaves it alone.
    if (RunTemplateDialog(false))
        FillTemplateMenu();
}

void TMainForm::actPrintReportExecute() {
    if (TFrameRep* frame = RepFrameOfPage())
        frame->OutputCurrent([frame] { frame->Print(); });
}

// Shared by print and export: the action is enabled only while the active page holds a report in
// the finished state.
void TMainForm::actRepActiveUpdate(QObject* sender) {
    auto* action = qobject_cast<QAction*>(sender);
    if (!action)
        return;
    TFrameRep* frame = RepFrameOfPage();
    action->setEnabled(frame && frame->State() == psFinished);
}

void TMainForm::actRepHTMExecute() {
    if (TFrameRep* frame = RepFrameOfPage())
        frame->OutputCurrent([this, frame] { ExportReportHtml(frame); });
}

void TMainForm::ExportReportHtml(TFrameRep* frame) {
    dlgSave->DefaultExt = "htm";
    const std::string filter =
        textWithDefault(languages.currentLanguage().others["filetype"], "htm", "HTML Format (*.htm)");
    dlgSave->Filter = filter + "|*.htm";
    dlgSave->Title = FormatHint(46);
    // The dialog starts without the name of the last save, which may be the task's own file.
    dlgSave->FileName.clear();
    // The order matters: the file name is valid only after the dialog is accepted, and nothing is
    // written before the overwrite question is answered. Cancelling, declining and a successful
    // save all leave here without a message.
    if (!dlgSave->Execute() || !MayOverwrite(dlgSave->FileName) || frame->SaveHtml(dlgSave->FileName))
        return;
    // An empty `saveError` after a failed save means that the cause is in `saveFileError`, which
    // goes to the file error alert; otherwise the text itself is shown.
    if (frame->saveError.empty()) {
        ShowWriteError(3, dlgSave->FileName, frame->saveFileError);
        return;
    }
    QMessageBox box(QMessageBox::Warning, toQString(FormatHint(30)), toQString(frame->saveError),
                    QMessageBox::Ok, this);
    box.exec();
}

// The step-style menus: their items belong to the menu, like the template items.

TMenuItem* TMainForm::AddStepStyleItem(QMenu* menu, int entry, const std::string& name, bool checked,
                                       void (TMainForm::*click)(QObject*)) {
    const auto id = static_cast<TreeNodeID>(entry);
    // One title string supplies both the image number and the caption, which are taken apart
    // below.
    const std::string title = FrameRepTitle(id);
    auto* item = new TMenuItem(menu);
    if (int image = StepTitleImage(title); image >= 0) {
        item->ImageIndex = image;
        item->setIcon(TImageList::iconOf(image));
    }
    item->setCaption(StepTitleCaption(title));
    item->setObjectName(toQString(name));
    item->setHint(FrameRepHint(id));
    item->setCheckable(true);
    item->setChecked(checked);
    // The handler comes in as a member pointer, so level and direction items share this code; the
    // item is passed on because the handler works out the choice from its position.
    connect(item, &QAction::triggered, this, [this, item, click] { (this->*click)(item); });
    menu->addAction(item);
    return item;
}

void TMainForm::FillStepLevelMenu(QMenu* menu, int8_t current) {
    if (!menu)
        return;
    menu->clear();
    // The items must stay in this order without gaps: `mitmSStyleLevelClick` gets the level back
    // as position minus 1. Level -1 is at position 0 and level 5 at position 6.
    for (int level = -1; level <= 5; ++level)
        AddStepStyleItem(menu, styleLevelNode(level), "ss" + std::to_string(level), level == current,
                         &TMainForm::mitmSStyleLevelClick);
}

void TMainForm::FillStepDirMenu(QMenu* menu, uint16_t current) {
    if (!menu)
        return;
    menu->clear();
    // Directions start at 0, so here an item's position is the direction itself, and
    // `mitmSStyleDirClick` uses it unshifted.
    for (int direction = 0; direction <= 2; ++direction)
        AddStepStyleItem(menu, styleDirectionNode(direction), "sd" + std::to_string(direction),
                         direction == current, &TMainForm::mitmSStyleDirClick);
}

// Levels and directions share this one popup menu, and each filling clears the other's items.
void TMainForm::FillStepLevelMenu(int8_t current) {
    FillStepLevelMenu(pmenuSStyle_, current);
}

void TMainForm::FillStepDirectionMenu(uint16_t current) {
    FillStepDirMenu(pmenuSStyle_, current);
}

void TMainForm::mitmSStyleLevelClick(QObject* sender) {
    TFrameSol* frame = SolFrameOfPage();
    auto* item = qobject_cast<QAction*>(sender);
    // A sender that is no action, or is not in this menu, gives -1 and is ignored.
    const auto position = item ? pmenuSStyle_->actions().indexOf(item) : -1;
    if (frame && position >= 0)
        frame->SetStepLevel(static_cast<int8_t>(position - 1));
}

void TMainForm::mitmSStyleDirClick(QObject* sender) {
    TFrameSol* frame = SolFrameOfPage();
    auto* item = qobject_cast<QAction*>(sender);
    const auto position = item ? pmenuSStyle_->actions().indexOf(item) : -1;
    if (frame && position >= 0)
        frame->SetStepDirection(static_cast<uint16_t>(position));
}
