#pragma once
// The main window: the task being edited in four tables, its file and run commands, the result pages,
// the undo manager and the state it keeps between runs. The one instance is `MainForm`.

#include "engine/task/Objective.h"
#include "framework/object/Ptr.h"
#include "ui/alert_form/AlertService.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/KeptBesideTask.h"
#include "ui/lang/LangMulti.h"
#include "ui/main/TDragForGridObject.h"
#include "ui/platform/TColor.h"
#include "ui/platform/TRegistry.h"
#include "ui/undo_redo/URManager.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QColorDialog;
class QMenu;
class QMimeData;
class QSplitter;
class QTimer;
class QToolBar;
class TAdvOfficePage;
class KBXProcess;
class TAdvPanel;
class TAdvStringGrid;
class TDBManager;
class TFileDialog;
class TFrameRep;
class TFrameThr;
class THTMLabel;
class TImageList;
class THTMLTreeview;
class TOpenDialog;
class TSaveDialog;
class TFrameRep;
class TDlgReport;
class TDlgTransl;
class TAlertForm;
class TAlertSetForm;
class TAboutBox;
class TExampForm;
class TextContainer;
class TMenuItem;
class HintPause;
class QTreeWidgetItem;
struct THintInfo;

namespace ZEFA::KBX {
class IVehInfo;
}

// The program's alert service as it is when a message is shown (the alert form comes after the main
// window); answers nothing while there is none.
class ProgramAlertsRelay : public AlertService {
public:
    using AlertService::Execute;
    int Execute(const std::string& key, const std::string& text, int buttons,
                const std::string& details) override;
};

class TMainForm : public QMainWindow, public IMainFormServices {
    Q_OBJECT
public:
    // `programFolder` holds the shipped files (languages, default part files); empty: the program's own.
    explicit TMainForm(const std::string& programFolder = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate();
    void timerInitTimer();
    // The command-line arguments (without the program name) that the start-up timer walks.
    std::vector<std::string> arguments;

    // Services of the main window.
    int ShowAlert(const std::string& key, const std::string& text, int kind);
    std::string ServerErrorText(const std::string& code, const std::string& defaultText);
    static std::string ConvertToUtf8(const std::string& text);
    void SetModified(uint8_t reason);
    // Save is at hand for a changed task, a task without a file, and while a cell's editor holds a value
    // changed by the user (`editorChanged`).
    void UpdateSaveAction(bool editorChanged);
    void UpdateCaption();
    virtual std::string VehicleKindName(int8_t kind);
    virtual std::string ItemKindName(int8_t kind);
    static uint32_t SwapRedBlue(uint32_t color);
    static bool IsControlShowing(const QWidget* control);

    // Registry state.
    void SaveState();
    void RestoreState();
    // The solution name stored for the current language, when there is one, into `edtSolName`; and back.
    void LoadSolutionName();
    void StoreSolutionName();

    // The database pane's width (kept while the pane is hidden).
    int DBWidth() const { return dbWidth_; }
    void setDBWidth(int width);

    // The largest height a task panel may take on the task page.
    int TaskPanelMaxHeight(const TAdvPanel* panel) const;
    // A task panel's new height: collapsed to its caption below twice the caption, cut to its maximum.
    void pnlTaskCanResize(TAdvPanel* panel, int& newHeight);

    // Grids.
    GridMng* managerOf(QObject* component) const;
    // An open cell editor of a task grid ends as when the user leaves it: its text is kept and recorded.
    void FinishCellEdits();
    // Undo and Redo of the Edit menu, after an open cell editor has ended.
    void UndoSteps(int count);
    void RedoSteps(int count);
    void StoreGrids();
    // Refills every table from the task; the tables take back what was kept beside it (the task holds
    // none of it), so that a reload of another table keeps it.
    void LoadGrids(const KeptBesideTask& kept = {});
    // What the tables show beyond the task, as they stand.
    KeptBesideTask KeptTables() const;

    // Task files.
    // What Open does with a file, told once from its beginning and handed on to the read (`OpenAs`), so
    // that a file rewritten in between is still read as it was told: only a file told to replace the
    // task, after the question, replaces it. `as`: 0 replaces the task (a whole task file, a batch
    // script, or a file whose read will say what is wrong with it); 1 to 4 imports that table (a file
    // of the algorithm settings, vehicles, pallets or items); 5 opens the results it holds beside the
    // pages; -1 refuses it (a spreadsheet, a file that cannot be read, is no regular file or is of no
    // format read here, a document refused at its beginning), the reason in `refusal` and the code of
    // its message in `refusalCode`.
    struct OpenDecision {
        int8_t as = -1;
        ZEFA::Ptr<ZEFA::ReadReport> refusal;
        int refusalCode = 4;
    };
    // Tells what Open does with the file; reads nothing into the task.
    OpenDecision OpenedAs(const std::string& name);
    // Kind 0 opens the file as Open does (`OpenedAs`, then `OpenAs`), for a caller that asked about
    // unsaved work before whatever the file is. Kinds 1 to 5 import (`ImportFile`). 0 and below success,
    // above 0 the failure code of the read.
    int OpenFile(const std::string& name, int8_t kind, bool* replaced = nullptr);
    // Opens the file as told: a file told to replace the task replaces it (the caller having asked about
    // unsaved work) and sets `replaced`; a part is that part's import, results open beside the pages, a
    // refusal shows its message.
    int OpenAs(const std::string& name, const OpenDecision& decision, bool* replaced = nullptr);
    // Reads one part of a task from the file: the algorithm settings (1), the vehicles (2), pallets (3) or
    // items (4) replace that table whatever the file's format, as one undo step; the results (5) open on
    // pages beside the pages shown. The task is marked modified; the read's code.
    int ImportFile(const std::string& name, int8_t kind);
    // Results read as the kind (5 the stored ones of a task file, 6 a results file) open beside the pages.
    int ImportResults(const std::string& name, int8_t readKind = 5);
    // Asks about unsaved work, then opens the example as a new task without a file name; false when
    // the question was cancelled or the read failed.
    bool OpenExample(const std::string& name);
    // Puts the file first in the recent files and stores the list at once; without a name, only the
    // menu is made anew.
    void AddRecentFile(const std::string& name = {});
    // The recent files into the settings, written to the disk.
    void StoreRecentFiles();
    void RecentFileClick(QAction* item);
    // The message of a failed file operation's code, with the errors of the read's report when one is
    // given; false (nothing shown) for success.
    bool ShowFileError(int code, const ZEFA::ReadReport* report = nullptr);
    // The message of every language file that was refused at start, once.
    void ShowRefusedLanguageFiles();
    // Says once that the settings file was passed over (no regular file, unreadable) or that its folder
    // cannot be written.
    void ShowRefusedSettings();
    // Says that a store of the settings could not write their file.
    void ShowSettingsStoreFailure(const RefusedSettings& failure);
    // Names the settings file, the reason and then the outcome; titled "Can't open file." where the file
    // could not be read, else by its writing.
    void ShowSettingsNotice(const RefusedSettings& refused, bool unwritable, const std::string& outcome);
    // The question about unsaved work (Yes, No, Cancel; asked every time), a value still in a cell's
    // editor counted: true when the caller may go on, false when the work is kept (cancelled, or its save
    // cancelled or failed). Yes saves to the task's file, or asks for one when it has none.
    bool AskSaveChanges();
    // Asks before a file that exists is written over, naming it below the question; true when it may be.
    bool MayOverwrite(const std::string& name);
    // Asks before the task's file, written by another since this copy read or wrote it, is written
    // over (key `fileChangedKey`, Yes, No and Cancel); true for Yes.
    bool MayWriteOverChangedFile(const std::string& name);
    static constexpr const char* fileChangedKey = "file_changed";
    // Opens every task file that a batch script names; false when the file is no such script.
    bool OpenBatchScript(const std::string& name);
    // True when a table holds an incorrect row (its message was shown).
    bool CheckTables();
    // Shows the task page with the table's first incorrect row current and its panel expanded.
    void ShowIncorrectRow(GridMng* manager);
    // The solution of the active page, null on the task page.
    ZEFA::Ptr<ZEFA::KBX::Solution> activeSolution() const;

    // Calculation commands.
    // Run, Run and recommend, Select best; the sender is the action.
    void actRunExecute(QObject* sender);
    // Adds the current task to the finished result of the active page, on a copy of it.
    void actRunAddPackExecute();
    void actRunAddPackUpdate();
    // The option string of a run by the action, with the debug level.
    std::string RunOptions(const QObject* sender) const;
    // The task checks before a run, each finding as an alert "run_" + key in its turn; true when the run
    // is to be abandoned (an error, or a No to a warning).
    bool PrepareRun(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution);
    // While "On Server" is checked, asks for the connection parameters until they are complete; false
    // when the user cancels.
    bool ServerParametersReady();
    // A result page captioned with the name and the next page number, not yet in the pager.
    TAdvOfficePage* NewResultPage(const std::string& name);
    // Puts the page into the pager with a solution frame for the solution and starts its run.
    // `piecesToAdd`: an add-pack run, of the pieces its task packs into the result.
    void AddRunPage(TAdvOfficePage* page, ZEFA::Ptr<ZEFA::KBX::Solution> solution, uint32_t piecesToAdd = 0);
    // A page showing a solution's result; false for none.
    bool AddSolutionPage(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution, const std::string& name);
    // The solution frame of the page (the active one when none is given); null on the task page.
    TFrameSol* SolFrameOfPage(QWidget* page = nullptr) const;
    // Result pages.
    // The pager's close button: never frees the page (`allow` is set false) but closes it.
    void pagerMainClosePage(int index, bool& allow);
    // Closes the page at the index (none for the task page) and makes the nearest shown page before it
    // active.
    void ClosePage(int index);
    // Makes the nearest shown page before the index active (the task page at the last).
    void ShowPageBefore(int index);
    void pagerMainChange();
    void restoreMenuClick(QObject* sender);
    // Shows a hidden page again and makes it active; a paused run goes on.
    void ShowClosedPage(QWidget* page);
    // Removes every page but the task page, with what the pages hold.
    void CloseAllPages();
    // The process of the page's first shown progress or solution frame (the active page when none is
    // given); null for none.
    KBXProcess* ProcessOfPage(QWidget* page = nullptr) const;
    // The report frame of the page (the active one when none is given); null for none.
    TFrameRep* RepFrameOfPage(QWidget* page = nullptr) const;
    // The progress frame of the page's solution frame while it is shown; null otherwise.
    TFrameThr* ThrFrameOfPage(QWidget* page = nullptr) const;
    // What the context help explains: the window on the task page, else the active page's frame.
    QObject* HelpObject();
    // A report page next to the shown page of the report's solution (none when there is no such page);
    // false only for no report.
    bool AddReportPage(const ZEFA::Ptr<ZEFA::KBX::Report>& report, const std::string& name);
    // Puts the finished results of the shown pages into the task container, each report behind its
    // solution.
    void StoreResultPages();
    void ClearRestoreMenu();
    // Takes the solution's task (or its rests) with its algorithm into the tables, undoably.
    void RestoreTaskFrom(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution, const std::string& caption) override;
    void RestoreRestFrom(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution, const std::string& caption);
    void actRestoreTaskExecute();
    void actRestoreRestExecute();
    // The remote-connection dialog, modal (1 OK, 2 cancelled); the program sets it.
    std::function<int()> showSoapForm;
    virtual bool SaveBrief(const std::string& name, const ZEFA::Ptr<ZEFA::KBX::Solution>& solution);
    void actNewTaskExecute();
    void actOpenExecute();
    void actSaveExecute(QAction* sender);
    bool FormCloseQuery();
    void FormClose();

    // IMainFormServices
    URManager& undoManager() override { return undoManager_; }
    bool replaying() const override { return replaying_; }
    void setReplaying(bool replaying) override { replaying_ = replaying; }
    int LockGrids(int mask) override;
    void UnlockGrids(int mask, bool repaint) override;
    void NotifyOtherGrids(GridMng* caller, int32_t kind, int32_t value, bool flag) override;
    void SetTaskModified(uint8_t reason) override { SetModified(reason); }
    void ShowHelpTopic(const std::string& section, const std::string& group,
                       const std::string& element) override;
    void showTaskPage() override;
    void tcbAlgStyleDropUp() override {}
    TFormControlEditLink* elinkColor() override { return elinkColor_.get(); }
    TAdvColorSelector* selectorColor() override { return selectorColor_; }
    std::vector<TAction*> mainActions() override;
    TAction* actServer() override { return actServer_; }
    TEdit* edtUserList() override { return edtUserList_; }
    TAdvOfficePager* pagerMain() override { return pagerMain_; }
    void AddRestoreItem(QWidget* page) override;
    void OpenSolutionPage(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution,
                          const std::string& caption) override {
        AddSolutionPage(solution, caption);
    }
    void SolutionFinished(TFrameSol* frame) override;
    // Removes the page of a run that failed without a result, with the undo steps that name it; the
    // task's modified mark is put back as it was before the page opened unless it changed since.
    void DropRunPage(TFrameSol* frame) override;
    void ShowCalcError() override;
    int showConnectionDialog() override;
    int debugLevel() const override { return debugLevel_; }
    std::string restAutosavePath() const override { return restAutosaveFile; }
    TAction* actEditUndo() override { return actEditUndo_; }
    TAction* actEditRedo() override { return actEditRedo_; }
    QMenu* pmenuUndo() override { return pmenuUndo_; }
    QMenu* pmenuRedo() override { return pmenuRedo_; }
    QObject* menuItemOwner() override { return this; }
    void BindUndoMenuItem(TMenuItem* item) override;
    void BindRedoMenuItem(TMenuItem* item) override;

    // Database pane.
    void actViewDBExecute();
    void pnlDBClose();
    // Starts a drag of the selected database vehicle: a new `dragObject_` and its drag data; null
    // (no drag) on any other node.
    QMimeData* treeDB_StartDrag();
    ZEFA::Ptr<ZEFA::Root> dragObject() override;
    // A drop is taken only when its data names `dragObject_` in this process.
    void gridDragOver(TAdvStringGrid* grid, const QMimeData* data, bool& accept);
    void gridVehDragDrop(const QMimeData* data);
    void treeDBDblClick();
    void treeDBKeyPress(int key);
    void treeDBAnchorClick(const std::string& anchor);
    void AddRemoteResultPage(const std::string& key, const std::string& caption) override;
    void RefreshDBTree();
    void RetranslateDBTree();
    // Writes, or reads and applies, the expansion of the tree's first two levels. Read once, when the
    // tree's first filling ends; written only after that, so a tree still loading leaves what was kept.
    void StoreTreeDBState(bool write);
    // The vehicle a node of the tree stands for when it is a database vehicle; null otherwise.
    ZEFA::Ptr<ZEFA::KBX::IVehInfo> DBVehicleOfNode(const QTreeWidgetItem* node) const;
    // Hints: the vehicle card on the database tree, HTML line breaks elsewhere.
    void hintMainShowHint(std::string& hintStr, bool& canShow, THintInfo& hintInfo);
    // The picture file of a database vehicle, else the language's no-photo picture; empty for none.
    std::string VehiclePicture(const ZEFA::Ptr<ZEFA::Root>& vehicleInfo);
    // The application's hint window, installed by the main window.
    HintPause* hintMain = nullptr;
    std::unique_ptr<TDragForGridObject> dragObject_;

    // Members.
    ZEFA::Ptr<ZEFA::KBX::Objective> objective;
    // Every manager twice, under its grid and under its panel, in insertion order.
    std::vector<std::pair<QObject*, GridMng*>> gridManagers;
    std::string fileName;
    uint8_t modified = 0;
    // How many times the modified mark was set.
    uint64_t markChanges = 0;
    int pageCounter = 0;
    std::string programFolder;
    LangMulti languages;
    std::vector<TAdvPanel*> taskPanels;
    std::vector<std::string> recentFiles;
    std::unique_ptr<TDBManager> dbManager;
    int32_t debugLevel_ = 0;
    // The batch scripts being run, by their canonical names.
    std::set<std::string> openingScripts_;
    std::string restAutosaveFile;
    // Shows the examples window at start-up; the program sets it, tests leave it empty.
    std::function<void()> showExamples;
    // The alert-settings dialog and the about box, modal; the program sets them.
    std::function<void()> showAlertSettings;
    std::function<void()> showAbout;
    AlertService* alertsRelay() { return &alertsRelay_; }

    // Components.
    // The program's pictures by index (images/main of the program folder).
    TImageList* ilistMain;
    TAdvOfficePager* pagerMain_;
    QWidget* pageTask;
    QWidget* pnlTaskTop;
    TEdit* edtSolName;
    TEdit* edtUserList_;
    QSplitter* splitterTask;
    TAdvPanel* pnlTaskAlg;
    TAdvPanel* pnlTaskVeh;
    TAdvPanel* pnlTaskPal;
    TAdvPanel* pnlTaskItm;
    TAdvStringGrid* gridAlg;
    TAdvStringGrid* gridVeh;
    TAdvStringGrid* gridPal;
    TAdvStringGrid* gridItm;
    QSplitter* splitterDB;
    TAdvPanel* pnlDB;
    THTMLTreeview* treeDB;
    QToolBar* tbarMain;
    QToolBar* tbarOnline;
    QTimer* timerInit;
    QTimer* timerContextHelp;
    QTimer* timerUpdate;
    TOpenDialog* dlgOpen;
    TSaveDialog* dlgSave;
    TAdvColorSelector* selectorColor_;
    QColorDialog* dlgColor;
    QMenu* mitmFile;
    QMenu* mnImport;
    QMenu* mnExport;
    QMenu* mnRecentFiles;
    QMenu* mitmEdit;
    QMenu* mitmRun;
    QMenu* mitmView;
    QMenu* mitemRestore;
    QMenu* mitmSettings;
    QMenu* mitmLang;
    QMenu* mitmHelp;
    QMenu* pmenuUndo_;
    QMenu* pmenuRedo_;
    TAction* actNewTask;
    TAction* actOpen;
    TAction* actOpenAlg;
    TAction* actOpenVeh;
    TAction* actOpenPal;
    TAction* actOpenItm;
    TAction* actOpenRes;
    TAction* actSave;
    TAction* actSaveAs;
    TAction* actSaveAlg;
    TAction* actSaveVeh;
    TAction* actSavePal;
    TAction* actSaveItm;
    TAction* actSaveRes;
    TAction* actSaveRes2;
    TAction* actSaveBrief;
    TAction* actExit;
    TAction* actEditUndo_;
    TAction* actEditRedo_;
    TAction* actRun;
    TAction* actRunAndRec;
    TAction* actRunSelect;
    TAction* actRunAddPack;
    TAction* actServer_;
    TAction* actViewToolBar;
    TAction* actViewOnlineTbar;
    TAction* actViewDB;
    TAction* actDefAlg;
    TAction* actDefVehicles;
    TAction* actDefPallets;
    TAction* actDefItems;
    TAction* actAdvItem;
    TAction* actAdvVehicle;
    TAction* actAdvPallet;
    TAction* actBuildReport;
    TAction* actBuildReportDef;
    TAction* actDebugCheck;
    TAction* actRestoreTask;
    TAction* actRestoreRest;
    TAction* actSettings;
    TAction* actSetAlert;
    TAction* actHelp;
    TAction* actHelpContext;
    TAction* actAbout;

    // Reports and the report-template menu (MainFormReports.cpp).
    // The current language's folder name.
    std::string CurrentLanguage() const;
    // The user's template folder of the current language, ending in "/", made on demand (saves go
    // there); the same without making it; the shipped one beside the program ("" without a language
    // root).
    std::string ReportsDir() const;
    std::string OwnReportsDir() const;
    std::string ShippedReportsDir() const;
    // The user's template file of the name, else the shipped one; "" when neither exists.
    std::string ReportTemplatePath(const std::string& name) override;
    // The template names of both folders (a user's copy hides the shipped one): the one named like
    // hint 26 first, the others in byte order.
    std::vector<std::string> ReportTemplates() const;
    void FillTemplateMenu();
    // Builds a report of the active page's solution on a new page, from the clicked template item's
    // name (none: hint 26).
    void rtemplMenuClick(QObject* sender);
    void actBuildReportExecute();
    void actRebuildReportExecute();
    void actRebuildReportUpdate();
    void actLoadRTemplateExecute();
    void actSaveRTemplateExecute();
    // Print and the HTML export take the active report page as its parts and templates are now (built
    // again first when they changed).
    void actPrintReportExecute();
    // Enables the sender action while the active page shows a finished report.
    void actRepActiveUpdate(QObject* sender);
    void actRepHTMExecute();
    // Asks for the HTML file and saves the frame's page into it; a failure is shown.
    void ExportReportHtml(TFrameRep* frame);
    // A page (not yet in the pager) holding a report frame of the solution frame, which reads the
    // template of the name into a report never built, and the frame's progress frame.
    TFrameRep* NewReportPage(const ZEFA::Ptr<ZEFA::KBX::Report>& report, const std::string& templateName,
                             TFrameSol* owner);
    // The template dialog's load or save of the active report; true when it ended with OK.
    bool RunTemplateDialog(bool load);
    // The template dialog, its folders and names taken from here.
    void setReportDialog(TDlgReport* dialog);
    // Step-style menus: the levels -1 to 5 or directions 0 to 2, the current one checked.
    QMenu* pmenuSStyle() override { return pmenuSStyle_; }
    void FillStepLevelMenu(QMenu* menu, int8_t current);
    void FillStepDirMenu(QMenu* menu, uint16_t current);
    void FillStepLevelMenu(int8_t current) override;
    void FillStepDirectionMenu(uint16_t current) override;
    // A step-style title's caption (between "<b>" and "</b>" where they are) and picture (the number
    // after "idx:"; -1 without).
    static std::string StepTitleCaption(std::string title);
    static int StepTitleImage(const std::string& title);
    TMenuItem* AddStepStyleItem(QMenu* menu, int entry, const std::string& name, bool checked,
                                void (TMainForm::*click)(QObject*));
    void mitmSStyleLevelClick(QObject* sender);
    void mitmSStyleDirClick(QObject* sender);
    void buildReportCommands();
    QMenu* pmenuRTemplate = nullptr;
    QMenu* pmenuSStyle_ = nullptr;
    QMenu* mnReport = nullptr;
    TAction* actRebuildReport = nullptr;
    TAction* actLoadRTemplate = nullptr;
    TAction* actSaveRTemplate = nullptr;
    TAction* actPrintReport = nullptr;
    TAction* actRepHTM = nullptr;
    TDlgReport* dlgReport = nullptr;

    // The Language menu and the main window's own texts (MainFormLanguage.cpp).
    void FillLanguageMenu();
    // Switches to the clicked language item's language; none: applies the current one again.
    void langMenuClick(QObject* sender);
    void actTextEditExecute();
    void ApplyOwnTexts(TextContainer& group);
    void CollectOwnTexts(TextContainer& group);
    static void registerOwnTextSteps();
    void buildLanguageCommands();
    TAction* actTextEdit = nullptr;
    // The windows a switch translates too; the program sets them.
    TDlgTransl* dlgTransl = nullptr;
    TAlertSetForm* alertSetForm = nullptr;
    TAlertForm* alertForm = nullptr;
    TExampForm* exampForm = nullptr;
    // Takes the examples window: a clicked example opens as a new task (`OpenExample`), then the page of
    // the given number is selected when there is one.
    void setExamplesForm(TExampForm* form);
    // The about box: shown by About, its "help:" links open pages of the help.
    void setAboutBox(TAboutBox* box);

    // The file kind of a file command (9 for any other object).
    int8_t FileKindOfAction(const QObject* action) const;
    // Sets the dialog's title, filter and default extension from a dialog text "title|ext|ext...".
    void SetupFileDialog(TFileDialog& dialog, const std::string& text);
    std::string FileTypeText(const std::string& extension);

    void actActionExecute(TAction* action);
    // Makes a part of the task (1 algorithm, 2 vehicles, 3 pallets, 4 items) the default for new tasks.
    void SetAsDefault(int8_t kind);
    // A Yes/No question keyed in the language's group "request".
    bool Confirm(const std::string& key, const std::string& message);
    void selectorColorSelect(int index, TColor itemColor);
    void elinkColorGetEditorValue(std::string& value);
    // The Color cell's in-place picker: it starts at the cell's colour and hands a picked one to
    // `selectorColor_`, which the cell's value is read from.
    QWidget* makeColorControl(QWidget* parent);

    // Whether any data row of the four tables is incorrect (the check before a run or save).
    void actRunUpdate();

    // Help (MainFormHelp.cpp): the current language's help folder holds the pages help generation
    // writes; help works while its "default.htm" exists.
    std::string HelpFolder();
    std::string HelpFilePath();
    bool HelpExists();
    // The topic of a context page, or empty when the element is given but has no text entry.
    std::string ContextPagePath(const std::string& section, const std::string& group,
                                const std::string& element);
    bool OpenHelp(const std::string& topic);
    // The context-help click at a screen point.
    void FormClick(const QPoint& screenPoint);
    // The manager of the task table that has the keyboard focus (or holds it in its panel); null.
    GridMng* FocusedTable() const;
    // The web start page of the current language (the build's when the language names none).
    std::string StartPage();
    void actHelpExecute();
    void actHelpUpdate();
    void actHelpContextExecute();
    void actHelpStartExecute();
    void actHelpExampExecute();
    void actHelpExampUpdate();
    void actDebugCheckExecute();
    void timerContextHelpTimer();
    void buildHelpCommands();
    bool contextHelp = false;
    // Whether the examples window found a page, and showing it modally; the program sets them.
    std::function<bool()> examplesFound;
    std::function<void()> showExamplesModal;
    TAction* actHelpStart;
    TAction* actHelpExamp;

    // Server mode and the two toolbars (MainFormServer.cpp).
    void actServerExecute();
    void actSetServerExecute();
    void actViewToolBarExecute();
    void actViewOnlineTbarExecute();
    void tbarOnlineClose();
    void buildServerCommands();
    TAction* actSetServer;
    THTMLabel* htmQuickStart;
    THTMLabel* htmContact;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildComponents();
    void buildMenus();
    void buildGridActions();
    // Routes the grid's and its panel's events to its manager.
    void wireGrid(TAdvStringGrid* grid);
    // Puts the page into the pager with a frame for the solution, numbered, and makes it active.
    TFrameSol* OpenSolutionFrame(TAdvOfficePage* page, ZEFA::Ptr<ZEFA::KBX::Solution> solution);
    void RestoreFrom(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution, const std::string& caption, bool rest);
    void RestoreFromActivePage(bool rest);
    // The page's picture on its tab and in its restore entry.
    void SetPageImage(QWidget* page, int image);
    // Records the opening of a result page for undo.
    void RecordPageOpened(QWidget* page);
    // Marks the task modified for the new page of the frame's run, keeping on the frame what the mark
    // was.
    void MarkRunPageOpened(TFrameSol* frame);
    // The task grids with their lock bits, in locking order.
    std::array<std::pair<int, TAdvStringGrid*>, 4> lockableGrids() const;
    // The task managers in the order items, vehicles, pallets, algorithm.
    std::vector<GridMng*> taskManagers() const;
    // A command of the window's list; its hint is its description in the help.
    TAction* makeAction(const char* name, const char* caption, const char* category, const char* hint = "");
    // Every action with a picture shows it (menus and tool bars).
    void applyActionPictures();
    void addManager(GridMng* manager, QObject* grid, QObject* panel);
    void loadDefaultParts();
    // The manager of the table that a spreadsheet of the kind exchanges (2, 3, 4); null for others.
    GridMng* tableManagerOfKind(int8_t kind) const;
    // Replaces the task by the file's content of the kind; the read's code.
    // Reads a task file, or a table from a spreadsheet file, of the kind; `report` gets the read report.
    int ReadTaskFile(const std::string& name, int8_t kind, ZEFA::Ptr<ZEFA::ReadReport>& report);
    // The grids take the tables just read from the file as the kind (0 all three, 2 vehicles, 3 pallets,
    // 4 items); a number outside its column's bounds refuses them, naming table, row and column:
    // `putBack` gives the task back, the grids show it again and false is answered. What the tables
    // showed beyond the task, `kept` as it stood before the read, stays in the tables not read. What the
    // items table takes otherwise than the file holds (a member's count per set) is said in `notes`.
    bool TakeReadTables(const std::string& name, int8_t kind, const std::function<void()>& putBack,
                        const KeptBesideTask& kept, ZEFA::ReadReport* notes = nullptr);
    // The database pane's events and the hint window.
    void wireDBPane();
    void fitDBPane();
    void makeHintMain();
    QObject* DragSourceOf(const QMimeData* data) const;

    ProgramAlertsRelay alertsRelay_;
    // The database pane's width: designed, scaled by the constructor, widened to the branches' captions
    // (fitDBPane) until a width is chosen: stored in the registry or dragged by the user.
    int dbWidth_ = 122;
    bool dbWidthChosen_ = false;
    bool dbFitPending_ = false;
    // The tree's kept expansion was read back (after its first filling).
    bool dbTreeStateRead_ = false;
    URManager undoManager_;
    bool replaying_ = false;
    std::unique_ptr<TFormControlEditLink> elinkColor_;
    std::vector<TAction*> actions_;
    std::vector<std::unique_ptr<GridMng>> ownedManagers_;
};

// The main window; null before it is made and after it is gone.
extern TMainForm* MainForm;
// True once the main window's constructor has finished.
extern bool mainFormReady;
