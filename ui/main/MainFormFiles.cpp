// The main window's task files: new, open, import, save and export, their dialogs and messages, and
// the question about unsaved work before a command replaces the task.
#include "engine/model/items/ItemList.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/TaskFilePeek.h"
#include "framework/util/RegularFile.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/BoundFaults.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/main/ExportNameNotes.h"
#include "ui/main/MainFormMessages.h"
#include "ui/main/TMainForm.h"
#include "ui/main/URActImport.h"
#include "ui/main/WaitCursor.h"
#include "ui/platform/FileDialogs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/Views.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <strings.h>
#include <tuple>
#include <vector>

namespace {

bool fileExists(const std::string& name) {
    return QFile::exists(QFile::decodeName(QByteArray::fromStdString(name)));
}

std::string bareFileName(const std::string& name) {
    const std::string::size_type cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Takes the entries of the task's table of the kind (2 vehicles, 3 pallets, 4 items) out, so that a read
// fills the table anew whatever the file's format; the answer puts them back.
std::function<void()> takeOutTable(ZEFA::KBX::Objective& objective, int8_t kind) {
    using ZEFA::KBX::IVehicle;
    if (kind == 4) {
        if (const ZEFA::Ptr<ZEFA::KBX::ItemList> list = objective.items()) {
            auto kept = std::make_shared<ZEFA::KBX::ItemList::Container>();
            kept->swap(list->container());
            return [list, kept] { list->container().swap(*kept); };
        }
    } else if (kind == 2 || kind == 3) {
        if (const ZEFA::Ptr<ZEFA::KBX::VehicleList> list =
                kind == 2 ? objective.vehicles() : objective.pallets()) {
            auto kept = std::make_shared<std::list<ZEFA::Ptr<IVehicle>>>();
            kept->swap(*list);
            return [list, kept] { list->swap(*kept); };
        }
    }
    return [] {};
}

// The files a batch script names, after the script's interpreter line and its "pack.exe" command word;
// false when the file is no such script.
bool readBatchScript(const std::string& name, std::vector<std::string>& files) {
    if (name.size() <= 3 || strcasecmp(name.c_str() + name.size() - 3, ".pl") != 0)
        return false;
    // What is no regular file is no script; the read that follows names what it is.
    std::string bytes;
    if (!ZEFA::readRegularFile(name, bytes))
        return false;
    const std::string folder = name.substr(0, name.find_last_of("/\\") + 1);
    std::istringstream script(std::move(bytes));
    std::string word;
    if (!(script >> word) || word != "#!/usr/bin/perl")
        return false;
    // The command word ends in "pack.exe" after a path or a quote.
    bool found = false;
    while (!found && script >> word)
        found = word.size() >= 9 && word.compare(word.size() - 8, 8, "pack.exe") == 0;
    if (!found)
        return false;
    while (script >> word) {
        if (word[0] == '|' || word[0] == '\'' || word[0] == '"')
            break;
        if (word[0] != '-')
            files.push_back(folder + word);
    }
    return true;
}

} // namespace

bool TMainForm::MayOverwrite(const std::string& name) {
    return !fileExists(name) || ShowProgramAlert("can_overwrite", " File already Exists. Overwrite?",
                                                 alertYesNo, fileNameHtml(name)) == answerYes;
}

bool TMainForm::MayWriteOverChangedFile(const std::string& name) {
    // A question about the user's work: asked every time, never answered from a stored answer.
    const std::string text =
        textWithDefault(languages.currentLanguage().others["alert"], fileChangedKey,
                        "The file was changed by another program or another copy of this one since it was "
                        "opened or saved here. Overwrite it with this task?");
    return ShowProgramAlert(fileChangedKey, text, alertYesNoCancel | alertQuestionIcon, fileNameHtml(name)) ==
           answerYes;
}

// A plain message box with a keyed text of the group "alert" (its default entered when empty) under
// the caption hint 030.
void plainMessage(const std::string& key, const char* builtIn, QMessageBox::Icon icon) {
    LangMulti* languages = uiLanguages();
    std::string text = builtIn;
    if (languages)
        text = textWithDefault(languages->currentLanguage().others["alert"], key, builtIn);
    QMessageBox box(icon, toQString(FormatHint(30)), toQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

int8_t TMainForm::FileKindOfAction(const QObject* action) const {
    const std::pair<const QObject*, int8_t> kinds[] = {
        {actOpen, 0},    {actOpenAlg, 1}, {actOpenVeh, 2}, {actOpenPal, 3}, {actOpenItm, 4},
        {actOpenRes, 5}, {actSave, 0},    {actSaveAs, 0},  {actSaveAlg, 1}, {actSaveVeh, 2},
        {actSavePal, 3}, {actSaveItm, 4}, {actSaveRes, 5}, {actSaveRes2, 5}};
    for (const auto& [known, kind] : kinds)
        if (known == action)
            return kind;
    return 9;
}

std::string TMainForm::FileTypeText(const std::string& extension) {
    static const std::map<std::string, const char*> builtIn = {{"*", "All files (*.*)"},
                                                               {"kb?", "KBX files (*.kb?)"},
                                                               {"kbx", "Data files (*.kbx)"},
                                                               {"kba", "Alg. settings files (*.kba)"},
                                                               {"kbv", "Vehicles files (*.kbv)"},
                                                               {"kbp", "Pallets files (*.kbp)"},
                                                               {"kbi", "Items files (*.kbi)"},
                                                               {"kbr", "Results files (*.kbr)"},
                                                               {"xml", "XML format (*.xml)"},
                                                               {"txt", "TXT format (*.txt)"},
                                                               {"xlsx", "Excel workbook (*.xlsx)"},
                                                               {"xls", "Microsoft Office Excel (*.xls)"}};
    auto found = builtIn.find(extension);
    if (found == builtIn.end())
        return {};
    return textWithDefault(languages.currentLanguage().others["filetype"], extension, found->second);
}

void TMainForm::SetupFileDialog(TFileDialog& dialog, const std::string& text) {
    std::string::size_type bar = text.find('|');
    if (bar == std::string::npos) {
        dialog.Title = text;
        return;
    }
    dialog.Title = text.substr(0, bar);
    std::vector<std::string> extensions;
    for (std::string::size_type start = bar + 1;;) {
        std::string::size_type next = text.find('|', start);
        extensions.push_back(
            text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos)
            break;
        start = next + 1;
    }
    std::string defaultExtension;
    std::string filter;
    dialog.FileName.clear();
    for (size_t i = 0; i < extensions.size(); ++i) {
        const std::string& extension = extensions[i];
        if (defaultExtension.empty())
            defaultExtension = extension;
        std::string description = FileTypeText(extension);
        if (description.empty())
            continue;
        filter += description + "|*." + extension;
        if (i + 1 < extensions.size())
            filter += "|";
    }
    dialog.Filter = filter;
    dialog.DefaultExt = dialog.isSave() ? defaultExtension : std::string();
}

bool TMainForm::ShowFileError(int code, const ZEFA::ReadReport* report) {
    return ::ShowFileError(code, report);
}

GridMng* TMainForm::tableManagerOfKind(int8_t kind) const {
    TAdvStringGrid* grid = kind == 4 ? gridItm : kind == 2 ? gridVeh : kind == 3 ? gridPal : nullptr;
    return grid ? managerOf(grid) : nullptr;
}

int TMainForm::ReadTaskFile(const std::string& name, int8_t kind, ZEFA::Ptr<ZEFA::ReadReport>& report) {
    report = nullptr;
    if (IsExcelFileName(name)) {
        GridMng* manager = tableManagerOfKind(kind);
        if (!manager)
            return 1;
        report = new ZEFA::ReadReport(name);
        return ImportTableFromExcel(name, manager, kind, report.get());
    }
    const int code = objective->loadFile(name.c_str(), kind);
    report = objective->loadReport();
    return code;
}

bool TMainForm::TakeReadTables(const std::string& name, int8_t kind, const std::function<void()>& putBack,
                               const KeptBesideTask& kept, ZEFA::ReadReport* notes) {
    std::vector<GridMng*> read;
    KeptBesideTask unread = kept;
    for (int8_t table : {int8_t{4}, int8_t{2}, int8_t{3}})
        if (kind == 0 || kind == table)
            if (GridMng* manager = tableManagerOfKind(table)) {
                read.push_back(manager);
                unread.forget(manager->gridKey());
            }
    if (kind == 0 || kind == 4)
        unread.emptyGroups.clear();
    if (GridMng* settings = managerOf(gridAlg); settings && (kind == 0 || kind == 1))
        unread.forget(settings->gridKey());
    const ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(name));
    {
        BoundFaultScope scope;
        LoadGrids(unread);
        std::set<std::tuple<const TAdvStringGrid*, int, int>> named;
        for (const BoundFault& fault : scope.faults())
            for (GridMng* manager : read)
                if (manager->grid == fault.grid && named.emplace(fault.grid, fault.row, fault.col).second)
                    report->add(false, "TableOutOfRange", fault.message,
                                manager->cellPlace(fault.row, fault.col));
        if (scope.leftOut() > 0)
            report->add(false, "TableOutOfRange",
                        std::to_string(scope.leftOut()) +
                            " further cells lie outside their column's bounds.");
    }
    if (!report->failed()) {
        const auto* items = dynamic_cast<const GridMngItems*>(managerOf(gridItm));
        if (notes && items && (kind == 0 || kind == 4))
            for (const GridMngItems::SetsTaken& taken : items->setsTaken())
                notes->add(true, "GroupSetsTaken", taken.text, items->cellPlace(taken.row, igcQuantity));
        return true;
    }
    putBack();
    LoadGrids(kept);
    report->finish();
    ShowFileError(ZEFA::KBX::streamIOError, report.get());
    return false;
}

bool TMainForm::CheckTables() {
    for (const auto& [object, manager] : gridManagers)
        if (manager && !manager->isValid()) {
            plainMessage("table_error",
                         "Action is impossible. Some table has incorrect input data, please corret errors.",
                         QMessageBox::Critical);
            ShowIncorrectRow(manager);
            return true;
        }
    return false;
}

void TMainForm::ShowIncorrectRow(GridMng* manager) {
    const int row = manager->firstIncorrectRow();
    if (row < 0)
        return;
    pagerMain_->setCurrentWidget(pageTask);
    TAdvStringGrid* grid = manager->grid;
    if (auto* panel = qobject_cast<TAdvPanel*>(grid->parentWidget()); panel && panel->Collapsed())
        panel->setCollapsed(false);
    const int col = grid->FixedCols();
    grid->setSelectionRect({col, row, col, row});
    grid->ScrollInView(col, row);
    grid->setFocus();
}

bool TMainForm::OpenBatchScript(const std::string& name) {
    std::vector<std::string> files;
    if (!readBatchScript(name, files))
        return false;
    debugLevel_ = 20;
    // A script named again while it runs (by itself or by a script it names) would open without end.
    std::error_code failed;
    std::string script = std::filesystem::weakly_canonical(name, failed).string();
    if (failed)
        script = name;
    if (!openingScripts_.insert(script).second) {
        const ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(name));
        report->add(false, "batch_script",
                    "the batch script is named again while it runs; it is not run twice");
        report->finish();
        ShowFileError(ZEFA::KBX::streamBadData, report.get());
        return true;
    }
    struct Running {
        std::set<std::string>& scripts;
        const std::string& script;
        ~Running() { scripts.erase(script); }
    } running{openingScripts_, script};
    for (const std::string& file : files)
        OpenFile(file, 0);
    return true;
}

TMainForm::OpenDecision TMainForm::OpenedAs(const std::string& name) {
    OpenDecision decision;
    std::vector<std::string> files;
    if (readBatchScript(name, files)) {
        decision.as = 0;
        return decision;
    }
    // A spreadsheet is no task, and a file that cannot be read or is of no format read here is refused
    // by its read, into a container of its own: whatever the file holds by then, the task stays.
    if (IsExcelFileName(name)) {
        decision.refusalCode = ZEFA::KBX::streamUnsupported;
        return decision;
    }
    const ZEFA::KBX::TaskFileFormat format = ZEFA::KBX::taskFileFormat(name.c_str());
    if (format == ZEFA::KBX::TaskFileFormat::unreadable || format == ZEFA::KBX::TaskFileFormat::unknown) {
        const ZEFA::Ptr<ZEFA::KBX::Objective> scratch(new ZEFA::KBX::Objective);
        const int code = scratch->loadFile(name.c_str(), 0);
        decision.refusal = scratch->loadReport();
        if (!fileCodeSucceeded(code))
            decision.refusalCode = code;
        return decision;
    }
    const ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(name));
    const int8_t held = ZEFA::KBX::peekTaskFile(name.c_str(), *report);
    report->finish();
    decision.refusal = report;
    if (held == ZEFA::KBX::peekRefused)
        return decision;
    if (held >= ZEFA::KBX::dataAlg && held <= ZEFA::KBX::dataItems)
        decision.as = held;
    // A results file holds one solution.
    else if (held == ZEFA::KBX::dataSolution)
        decision.as = 5;
    // A whole task, or a file whose read tells what is wrong with it.
    else
        decision.as = 0;
    return decision;
}

int TMainForm::OpenFile(const std::string& name, int8_t kind, bool* replaced) {
    if (replaced)
        *replaced = false;
    if (kind != 0) {
        WaitCursor hourglass;
        return ImportFile(name, kind);
    }
    return OpenAs(name, OpenedAs(name), replaced);
}

int TMainForm::OpenAs(const std::string& name, const OpenDecision& decision, bool* replaced) {
    WaitCursor hourglass;
    if (replaced)
        *replaced = false;
    // A file of one part of a task is that part's import: the task, its file and its pages stay. Each
    // is read as the part it was told to be: a whole task written there meanwhile gives only that part.
    if (decision.as < 0) {
        ShowFileError(decision.refusalCode, decision.refusal.get());
        return decision.refusalCode;
    }
    if (decision.as == 5) {
        StoreGrids();
        return ImportResults(name, ZEFA::KBX::dataSolution);
    }
    if (decision.as != 0)
        return ImportFile(name, decision.as);
    if (OpenBatchScript(name)) {
        if (replaced)
            *replaced = true;
        return 0;
    }
    StoreGrids();
    StoreResultPages();
    const ZEFA::KBX::Objective::Kept before = objective->keep();
    const KeptBesideTask kept = KeptTables();
    ZEFA::Ptr<ZEFA::ReadReport> report;
    int code = ReadTaskFile(name, 0, report);
    if (ShowFileError(code, report.get()))
        return code;
    if (!TakeReadTables(
            name, 0, [this, &before] { objective->putBack(before); }, kept, report.get()))
        return ZEFA::KBX::streamIOError;
    if (replaced)
        *replaced = true;
    fileName = name;
    SetModified(0);
    CloseAllPages();
    pageCounter = 0;
    const auto stored = objective->solutions;
    for (const ZEFA::Ptr<ZEFA::IStorage>& object : stored) {
        AddSolutionPage(ZEFA::ptr_cast<ZEFA::KBX::Solution>(object), {});
        AddReportPage(ZEFA::ptr_cast<ZEFA::KBX::Report>(object), {});
    }
    showTaskPage();
    undoManager_.clear();
    actRunUpdate();
    ClearRestoreMenu();
    // The task opened without the stored results that failed their check: said once, naming each, and
    // the task differs from its file until it is saved.
    if (const std::string lines = report ? readReportLines(*report, ZEFA::KBX::resultLeftOutKey) : "";
        !lines.empty()) {
        SetModified(5);
        ShowProgramAlert("results_left_out",
                         "Results stored in the task that do not pass the result check are left out: they "
                         "are not shown, and saving the task drops them.",
                         alertOk | alertErrorIcon, lines);
    }
    ShowReadWarnings(report.get(), ZEFA::KBX::resultLeftOutKey);
    return code;
}

int TMainForm::ImportFile(const std::string& name, int8_t kind) {
    StoreGrids();
    // Results come from a results file (.kbr) or from the results stored in a task file.
    if (kind == 5)
        return ImportResults(name, OpenedAs(name).as == 5 ? ZEFA::KBX::dataSolution : 5);
    const ZEFA::Ptr<ZEFA::KBX::ITask> oldTask = ZEFA::deepCopy(objective->tsk);
    const ZEFA::Ptr<ZEFA::KBX::IKubrix> oldAlg = ZEFA::deepCopy(objective->alg);
    const KeptBesideTask oldKept = KeptTables();
    // The table read comes into an empty list; a refusal, before its rows are taken or after, puts the
    // old one back (a spreadsheet replaces the rows itself, and only once it was read whole).
    const std::function<void()> putBack = takeOutTable(*objective, kind);
    ZEFA::Ptr<ZEFA::ReadReport> report;
    const int code = ReadTaskFile(name, kind, report);
    if (!fileCodeSucceeded(code)) {
        putBack();
        ShowFileError(code, report.get());
        return code;
    }
    if (!TakeReadTables(name, kind, putBack, oldKept, report.get()))
        return ZEFA::KBX::streamIOError;
    if (!replaying_)
        undoManager_.add(std::make_unique<URActImport>(oldTask, objective->tsk, oldAlg, objective->alg,
                                                       bareFileName(name), oldKept, KeptTables()));
    SetModified(static_cast<uint8_t>(kind));
    showTaskPage();
    ShowReadWarnings(report.get());
    return code;
}

int TMainForm::ImportResults(const std::string& name, int8_t readKind) {
    StoreResultPages();
    const std::list<ZEFA::Ptr<ZEFA::IStorage>> kept = objective->solutions;
    ZEFA::Ptr<ZEFA::ReadReport> report;
    const int code = ReadTaskFile(name, readKind, report);
    if (ShowFileError(code, report.get()))
        return code;
    // The pages shown stay; what the file held opens on pages of its own.
    std::vector<ZEFA::Ptr<ZEFA::IStorage>> read;
    for (const ZEFA::Ptr<ZEFA::IStorage>& object : objective->solutions)
        if (std::find(kept.begin(), kept.end(), object) == kept.end())
            read.push_back(object);
    objective->solutions = kept;
    objective->solutions.insert(objective->solutions.end(), read.begin(), read.end());
    for (const ZEFA::Ptr<ZEFA::IStorage>& object : read) {
        AddSolutionPage(ZEFA::ptr_cast<ZEFA::KBX::Solution>(object), {});
        AddReportPage(ZEFA::ptr_cast<ZEFA::KBX::Report>(object), {});
    }
    SetModified(5);
    ShowReadWarnings(report.get());
    return code;
}

bool TMainForm::OpenExample(const std::string& name) {
    if (!AskSaveChanges())
        return false;
    bool replaced = false;
    if (OpenFile(name, 0, &replaced) > 0)
        return false;
    // A new task made from the example: saving it asks for a name, so the shipped file stays as it is.
    if (replaced) {
        fileName.clear();
        SetModified(0);
    }
    return true;
}

bool TMainForm::AskSaveChanges() {
    // A value still in a cell's editor is work too, whichever command asks (a recent file, an example).
    FinishCellEdits();
    if (modified == 0)
        return true;
    // Asked every time (a stored answer never discards work); Escape and the close box cancel.
    const int answer =
        ShowAlert("can_close", "Do you want to save the changes you've made to this document? ",
                  alertYesNoCancel | alertQuestionIcon);
    if (answer == answerNo)
        return true;
    if (answer != answerYes)
        return false;
    // A task with a file is saved to it; a save cancelled or failed keeps the work and stops the caller.
    actSaveExecute(fileName.empty() ? actSaveAs : actSave);
    return modified == 0;
}

void TMainForm::actNewTaskExecute() {
    // Unsaved work is kept when its save was cancelled or failed.
    if (!AskSaveChanges())
        return;
    for (TAdvStringGrid* grid : {gridItm, gridVeh, gridPal, gridAlg})
        if (GridMng* manager = managerOf(grid))
            manager->clearRows();
    undoManager_.clear();
    CloseAllPages();
    objective->newTask();
    LoadGrids();
    fileName.clear();
    SetModified(0);
    pageCounter = 0;
    actRunUpdate();
    ClearRestoreMenu();
}

void TMainForm::actOpenExecute() {
    int8_t kind = FileKindOfAction(sender());
    SetupFileDialog(*dlgOpen, FormatHint(34 + 2 * kind));
    if (!dlgOpen->Execute() || dlgOpen->FileName.empty())
        return;
    std::string name = dlgOpen->FileName;
    if (kind != 0) {
        OpenFile(name, kind);
        return;
    }
    // Only a file that replaces the task asks about unsaved work; a part of a task replaces one table,
    // undoably. The file is read as it was told before the question.
    const OpenDecision decision = OpenedAs(name);
    if (decision.as == 0 && !AskSaveChanges())
        return;
    bool replaced = false;
    int code = OpenAs(name, decision, &replaced);
    if (replaced && fileCodeSucceeded(code))
        AddRecentFile(name);
}

void TMainForm::actSaveExecute(QAction* sender) {
    if (CheckTables())
        return;
    std::string name = fileName;
    if (sender == actSaveBrief) {
        ZEFA::Ptr<ZEFA::KBX::Solution> solution = activeSolution();
        if (!solution) {
            ShowAlert("select_sol_for_brief", "Select tab of result for brief saving.",
                      alertOk | alertErrorIcon);
            return;
        }
        SetupFileDialog(*dlgSave, FormatHint(50));
        if (!dlgSave->Execute())
            return;
        name = dlgSave->FileName;
        if (!MayOverwrite(name))
            return;
        SaveBrief(name, solution);
        return;
    }
    int8_t kind = FileKindOfAction(sender);
    if (kind == 9)
        return;
    // The results written are the shown page's: the task page has none to write.
    if (sender == actSaveRes && !activeSolution()) {
        ShowAlert("select_sol_for_results", "Select tab of result for results saving.",
                  alertOk | alertErrorIcon);
        return;
    }
    SetupFileDialog(*dlgSave, FormatHint(35 + 2 * kind));
    if (kind == 5)
        kind = 6;
    bool asked = !(sender == actSave && !fileName.empty());
    if (asked) {
        if (!dlgSave->Execute())
            return;
        name = dlgSave->FileName;
        // The task's own file, written by another since: its own question is the only one.
        if (kind == 0 && objective->ownFileChangedAt(name)) {
            if (!MayWriteOverChangedFile(name))
                return;
            objective->takeOwnFileAsItIs();
        } else if (!MayOverwrite(name)) {
            return;
        }
    }
    if (name.empty())
        return;
    StoreGrids();
    StoreResultPages();
    const ZEFA::Ptr<ZEFA::KBX::Solution> solution = activeSolution();
    int code = 1;
    std::string reason;
    std::string unreadName; // the place of a name the workbook does not give back
    if (IsExcelFileName(name)) {
        if (GridMng* manager = tableManagerOfKind(kind))
            code = ExportTableToExcel(name, manager, &reason, &unreadName);
    } else {
        const auto save = [&] {
            code = sender == actSaveRes2 ? objective->saveFile(name.c_str(), 8, solution, 2)
                                         : objective->saveFile(name.c_str(), kind, solution, 1);
            reason = objective->saveError();
        };
        save();
        // The task's file was written by another since this copy read or wrote it: Yes writes over it;
        // No and Cancel stop as a cancelled save does, the work still marked as changed.
        while (code == ZEFA::KBX::streamFileChanged) {
            if (!MayWriteOverChangedFile(name))
                return;
            objective->takeOwnFileAsItIs();
            save();
        }
    }
    // A failed write keeps the task's file and the recent list as they were.
    if (ShowWriteError(code, name, reason))
        return;
    if (kind == 4 && isTxtFileName(name))
        NoteTxtChangedNames(*objective->items());
    if (!unreadName.empty())
        NoteWorkbookUnreadName(unreadName);
    if (IsExcelFileName(name))
        if (const GridMng* manager = tableManagerOfKind(kind))
            if (const std::string place = manager->workbookUnheldPlace(); !place.empty())
                NoteWorkbookUnheldValues(kind, place);
    // An export writes another file: the task's file, its mark and the recent list stay as they are.
    if (kind != 0)
        return;
    if (asked) {
        fileName = name;
        AddRecentFile(name);
    }
    SetModified(0);
}

bool TMainForm::FormCloseQuery() {
    StoreTreeDBState(true);
    return AskSaveChanges();
}

void TMainForm::FormClose() {
    treeDB->clear();
    undoManager_.clear();
    CloseAllPages();
    languages.currentLanguage().collectUndoTexts(undoManager_.descriptions);
    // Texts edited in the translation editor that cannot be written are not lost in silence.
    for (const LangMulti::SaveFailure& failure : languages.save())
        ShowWriteError(ZEFA::KBX::streamIOError, failure.file, failure.reason);
    SaveState();
}
