/*
 * Builds the main window and moves the task between its tables and the objective. The constructor
 * makes the widgets first, then the actions and menus, then loads the languages, and then creates
 * the grid managers, which managerOf finds by grid or panel. FormCreate restores the kept state
 * and starts a short timer, whose handler loads the default parts and the files named as
 * arguments. StoreGrids writes the tables to the task and LoadGrids refills them; commands made by
 * makeAction first finish an open cell edit. The destructor ends the worker threads before it
 * drops the managers.
 */
#include "ui/main/TMainForm.h"

#include "framework/documents/ReadReport.h"
#include "ui/alert_form/AlertService.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/alert_form/UnheldTextAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/database/TDBManager.h"
#include "ui/grids/BoundFaults.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/alg/GridMngAlg.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/kbx_thread/WorkerThread.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/Cp1251Validator.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/EditLinks.h"
#include "ui/platform/FileDialogs.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/ScreenFit.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/Views.h"
#include "ui/reports/FrameRepTexts.h"
#include "ui/soapclient/ServerErrorText.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

TMainForm* MainForm = nullptr;
// Becomes true in the constructor once the grid managers exist, and false again in the destructor
// after they are gone, so code that may run during either can test it before it reaches for a
// manager.
bool mainFormReady = false;

namespace {

// Sets the caller's grid pointer through the reference parameter. The grid's parent must stay the
// panel itself: the constructor finds the panel again as the grid's parent widget when it works
// out the least height of the content.
TAdvPanel* makeTaskPanel(QWidget* parent, const char* name, const char* caption, const char* hint,
                         TAdvStringGrid*& grid, const char* gridName) {
    auto* panel = makeComponent<TAdvPanel>(parent, name);
    panel->setCaptionText(caption);
    panel->setHint(hint);
    // The grid lies on the panel below its caption; its manager lays it out.
    grid = makeComponent<TAdvStringGrid>(panel, gridName);
    return panel;
}

// The window's designed size (1005 x 810) scaled like a designed width, as far as the screen has room
// for it and the frame a window manager adds.
QSize firstSize() {
    QSize size(designWidth(1005), designWidth(810));
    // Each side is limited on its own: at scale one, with 1366 x 690 left after the frame's room,
    // the window becomes 1005 x 690. Without a primary screen the designed size is used as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - windowFrameRoom);
    return size;
}

} // namespace

int ProgramAlertsRelay::Execute(const std::string& key, const std::string& text, int buttons,
                                const std::string& details) {
    // The service is looked up at each call and not kept, so the relay may exist before the
    // service does. Until there is one, the caller gets answerNone and has to cope with a question
    // nobody answered.
    AlertService* alerts = programAlerts();
    return alerts ? alerts->Execute(key, text, buttons, details) : answerNone;
}

TMainForm::TMainForm(const std::string& folder, QWidget* parent) : QMainWindow(parent) {
    // The window and its languages are announced before any component is built, so that code
    // called during the building can already find them.
    MainForm = this;
    setMainForm(this);
    setUiLanguages(&languages);
    setObjectName("MainForm");
    resize(firstSize());
    // Until here the member holds the designed width. It is scaled once, before buildComponents
    // passes it to the splitter; scaling it again later would widen the pane.
    dbWidth_ = designWidth(dbWidth_);
    // An empty folder stands for the folder of the executable. The pictures, the languages and the
    // shipped default files are all looked up below this folder, so it is settled before the first
    // of them is read.
    programFolder = folder.empty() ? LangMulti::programFolderOfExe() : folder;
    ilistMain = new TImageList(this);
    ilistMain->setObjectName("ilistMain");
    ilistMain->loadFolder(programFolder + "/images/main");
    TImageList::setMainList(ilistMain);
    languages.helpImages = ilistMain;
    buildComponents();
    buildMenus();
    buildReportCommands();
    buildLanguageCommands();
    // Comes after the builders because it walks actions_ as filled so far: an action made after
    // this call would get no picture from it.
    applyActionPictures();

    objective = ZEFA::Ptr<ZEFA::KBX::Objective>(new ZEFA::KBX::Objective);
    languages.fillLanguageMenu = [this] { FillLanguageMenu(); };
    languages.load(programFolder);
    initGridTexts();
    initFrameRepTexts();
    languages.currentLanguage().applyUndoTexts(undoManager_.descriptions);
    actBuildReport->setVisible(true);
    actBuildReportDef->setVisible(false);
    edtSolName->setText(toQString(FormatHint(24)));
    undoManager_.registerDescription(31, "Open/close page \"%s\"", "");
    undoManager_.registerDescription(32, "Restore task from page \"%s\"", "");
    undoManager_.registerDescription(33, "Restore rests from page \"%s\"", "");
    undoManager_.registerDescription(34, "Import from file \"%s\"", "");
    undoManager_.menuHost = this;
    undoManager_.updateMenus();
    registerOwnTextSteps();
    languages.currentLanguage().applyToForm(this);
    languages.currentLanguage().collectFromForm(this);
    replaying_ = false;
    pageCounter = 0;

    // A manager needs the objective and a finished grid, so the managers are made after both. The
    // advanced columns are then set from the check marks of their actions, which keeps menu and
    // table in agreement from the start.
    addManager(new GridMngItems(objective, gridItm), gridItm, pnlTaskItm);
    addManager(new GridMngVehicles(objective, gridVeh), gridVeh, pnlTaskVeh);
    addManager(new GridMngAlg(objective, gridAlg), gridAlg, pnlTaskAlg);
    managerOf(gridItm)->setAdvancedShown(actAdvItem->isChecked());
    managerOf(gridVeh)->setAdvancedShown(actAdvVehicle->isChecked());
    addManager(new GridMngPallets(objective, gridPal), gridPal, pnlTaskPal);
    managerOf(gridPal)->setAdvancedShown(actAdvPallet->isChecked());

    // An expanded table shows at least its title rows, one row and its scroll bar.
    for (TAdvStringGrid* grid : {gridAlg, gridVeh, gridPal, gridItm})
        if (auto* panel = qobject_cast<TAdvPanel*>(grid->parentWidget()))
            panel->setContentMinHeight((std::max(grid->FixedRows(), 1) + 1) * grid->DefaultRowHeight() +
                                       grid->horizontalScrollBar()->sizeHint().height() +
                                       2 * grid->frameWidth());

    fileName.clear();
    modified = 0;
    mainFormReady = true;
    // Lists the panels that are not hidden at this moment, in their order on the page from top to
    // bottom.
    for (TAdvPanel* panel : {pnlTaskAlg, pnlTaskVeh, pnlTaskPal, pnlTaskItm})
        if (!panel->isHidden())
            taskPanels.push_back(panel);
    for (TAdvStringGrid* grid : {gridAlg, gridVeh, gridPal, gridItm})
        wireGrid(grid);
    // The online bar depends on two marks: server mode and its own command. With server mode off,
    // the command disappears too, but its check mark stays and decides whether the bar returns
    // when the mode is switched on.
    actViewOnlineTbar->setVisible(actServer_->isChecked());
    tbarOnline->setVisible(actServer_->isChecked() && actViewOnlineTbar->isChecked());
    // The manager is given the tree and the languages, so it is made after both are ready. It is
    // only constructed here: its Init waits for timerInitTimer, when the event loop is already
    // running.
    dbManager = std::make_unique<TDBManager>(*treeDB, languages, TDBManager::defaultDataDir(), alertsRelay_,
                                             programFolder);
    actDebugCheck->setVisible(false);
    wireDBPane();
    makeHintMain();
}

TMainForm::~TMainForm() {
    // Worker threads reach the main window and the database manager: they end first.
    WorkerThread::shutdownAll(std::chrono::seconds(10));
    // The callback holds a pointer to this window. It is dropped before anything else is taken
    // apart, so a failure to store settings can no longer call into a window that is being
    // destroyed.
    settingsStoreFailed = nullptr;
    timerInit->stop();
    timerUpdate->stop();
    undoManager_.clear();
    undoManager_.menuHost = nullptr;
    // This list holds plain pointers to the managers that ownedManagers_ owns. It is emptied
    // first, so that managerOf can't return a manager already deleted.
    gridManagers.clear();
    ownedManagers_.clear();
    // Reset in the destructor's body because the child widgets, the tree among them, are deleted
    // later by the base classes. The manager therefore goes while its tree still exists.
    dbManager.reset();
    mainFormReady = false;
    // Each global is cleared only when it still points to this window or its members; if another
    // window has registered itself since, its entry is left alone.
    if (TImageList::mainList() == ilistMain)
        TImageList::setMainList(nullptr);
    if (mainForm() == this)
        setMainForm(nullptr);
    if (uiLanguages() == &languages)
        setUiLanguages(nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::buildComponents() {
    pagerMain_ = makeComponent<TAdvOfficePager>(this, "pagerMain");
    pagerMain_->setTabsClosable(true);
    setCentralWidget(pagerMain_);
    auto* page = makeComponent<TAdvOfficePage>(pagerMain_, "pageTask");
    page->setCaption("Task");
    page->setHint("Task of calculation: algorithm settings, vehicles, pallets and items");
    pageTask = page;
    pagerMain_->AddSheet(page);
    // The task page cannot be closed.
    pagerMain_->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    // The style decides on which side a tab has its close button, so both sides are cleared.
    pagerMain_->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);

    auto* pageLayout = new QHBoxLayout(pageTask);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // A widget created with a splitter as its parent becomes the splitter's next pane. The order
    // of creation therefore fixes the indexes used later: pane 0 here is the database and pane 1
    // the task side.
    splitterDB = new QSplitter(Qt::Horizontal, pageTask);
    splitterDB->setObjectName("splitterDB");
    pageLayout->addWidget(splitterDB);
    pnlDB = makeComponent<TAdvPanel>(splitterDB, "pnlDB");
    pnlDB->setCaptionText("<img src=\"idx:138\"> <b>Data Base</b>");
    pnlDB->setHint(
        "Data base of common vehicles by kind: drag or double-click one to add it to vehicles of task");
    pnlDB->setCloseButton(true);
    auto* dbLayout = new QVBoxLayout(pnlDB->content());
    dbLayout->setContentsMargins(0, 0, 0, 0);
    treeDB = makeComponent<THTMLTreeview>(pnlDB->content(), "treeDB");
    dbLayout->addWidget(treeDB);

    auto* taskSide = new QWidget(splitterDB);
    auto* taskLayout = new QVBoxLayout(taskSide);
    taskLayout->setContentsMargins(0, 0, 0, 0);
    pnlTaskTop = new QWidget(taskSide);
    pnlTaskTop->setObjectName("pnlTaskTop");
    auto* topLayout = new QHBoxLayout(pnlTaskTop);
    topLayout->setContentsMargins(2, 2, 2, 2);
    edtSolName = makeComponent<TEdit>(pnlTaskTop, "edtSolName");
    auto* solNameRule = new Cp1251Validator(edtSolName); // the name goes into the task's results
    solNameRule->OnRefused = [this](const QString& text) {
        NoteUnheldText(edtSolName, text, "Name of the result");
    };
    edtSolName->setValidator(solNameRule);
    edtUserList_ = makeComponent<TEdit>(pnlTaskTop, "edtUserList");
    edtUserList_->setVisible(false);
    topLayout->addWidget(edtSolName);
    topLayout->addWidget(edtUserList_);
    taskLayout->addWidget(pnlTaskTop);
    // The panels below become pane 0 for the algorithm, 1 for vehicles, 2 for pallets and 3 for
    // items. The stretch factor and the starting heights refer to these numbers, so a panel added
    // between them means changing those as well.
    splitterTask = new QSplitter(Qt::Vertical, taskSide);
    splitterTask->setObjectName("splitterTask");
    taskLayout->addWidget(splitterTask, 1);
    pnlTaskAlg = makeTaskPanel(splitterTask, "pnlTaskAlg", "Algorithm",
                               "Settings of algorithm of calculation", gridAlg, "gridAlg");
    pnlTaskVeh = makeTaskPanel(splitterTask, "pnlTaskVeh", "Vehicles",
                               "Vehicles of task, into which cargo is packed", gridVeh, "gridVeh");
    pnlTaskPal = makeTaskPanel(splitterTask, "pnlTaskPal", "Pallets",
                               "Pallets of task, on which items can be packed", gridPal, "gridPal");
    pnlTaskItm = makeTaskPanel(splitterTask, "pnlTaskItm", "Items", "Items of task which must be packed",
                               gridItm, "gridItm");
    // The vehicles grid is designed with columns 114 wide; the others keep the grid's default.
    gridVeh->setDefaultColWidth(designWidth(114, gridVeh->font()));
    // The tables' column widths are kept in the settings: the user may drag them.
    for (TAdvStringGrid* grid : {gridVeh, gridPal, gridItm})
        grid->setColumnSizing(true);
    // The items fill the rest of the page.
    splitterTask->setChildrenCollapsible(false);
    splitterTask->setStretchFactor(3, 1);
    // Starting heights are given for the three upper panels only. The items panel is left out
    // because it takes whatever height remains.
    SplitterLayout::of(splitterTask).restore({{0, 71}, {1, 97}, {2, 89}});
    // A dragged panel keeps its limits (only its arrow collapses it); none grows past its maximum.
    connect(splitterTask, &QSplitter::splitterMoved, this, [this](int, int index) {
        // The signal gives the index of the handle, which lies between pane index - 1 and pane
        // index. The pane above the handle is the one whose limits are checked.
        auto* panel = qobject_cast<TAdvPanel*>(splitterTask->widget(index - 1));
        if (!panel || panel == pnlTaskItm)
            return;
        QList<int> sizes = splitterTask->sizes();
        int height = sizes[index - 1];
        // The height is handed over as the user dragged it and may come back corrected, which is
        // what the comparison after the call looks for.
        pnlTaskCanResize(panel, height);
        if (height != sizes[index - 1]) {
            // What the limit takes from the upper pane goes to the one below, so the sum stays the
            // same: panes of 300 and 100 with the height corrected to 250 become 250 and 150.
            // setSizes doesn't emit splitterMoved, so the handler isn't entered again.
            sizes[index] += sizes[index - 1] - height;
            sizes[index - 1] = height;
            splitterTask->setSizes(sizes);
        }
    });
    // The pane keeps its width when the window's changes: the tables give or take.
    splitterDB->setStretchFactor(1, 1);
    // The task side gets at least 1, so that a window narrower than the pane's width doesn't
    // produce a zero or negative size.
    splitterDB->setSizes({dbWidth_, std::max(width() - dbWidth_, 1)});
    // The pane starts at the left edge, so the handle's position is its width. The signal comes
    // from dragging the handle and not from setSizes, hence a width set by code isn't taken for
    // the user's choice here. While the pane is hidden its last width is kept for the next time it
    // is shown.
    connect(splitterDB, &QSplitter::splitterMoved, this, [this](int position, int) {
        if (!pnlDB->isHidden()) {
            dbWidth_ = position;
            dbWidthChosen_ = true;
        }
    });

    tbarMain = new QToolBar(this);
    tbarMain->setObjectName("tbarMain");
    tbarMain->setMovable(false);
    addToolBar(Qt::TopToolBarArea, tbarMain);
    tbarOnline = new QToolBar(this);
    tbarOnline->setObjectName("tbarOnline");
    tbarOnline->setFloatable(true);
    addToolBar(Qt::TopToolBarArea, tbarOnline);

    timerInit = new QTimer(this);
    timerInit->setObjectName("timerInit");
    // Fires once, after FormCreate has started it and control is back in the event loop, so the
    // slow part of the start and its messages come after the window's own setup.
    timerInit->setSingleShot(true);
    timerInit->setInterval(100);
    connect(timerInit, &QTimer::timeout, this, &TMainForm::timerInitTimer);
    timerContextHelp = new QTimer(this);
    timerContextHelp->setObjectName("timerContextHelp");
    timerContextHelp->setInterval(250);
    // The actions' update handlers, as an idle-time update would run them.
    timerUpdate = new QTimer(this);
    // The states of the commands are refreshed five times a second. Because they may be up to 200
    // ms old when a menu opens, buildMenus also runs the same handler just before the File, Edit,
    // Run and View menus are shown.
    timerUpdate->setInterval(200);
    connect(timerUpdate, &QTimer::timeout, this, &TMainForm::actRunAddPackUpdate);

    dlgOpen = makeComponent<TOpenDialog>(this, "dlgOpen");
    dlgSave = makeComponent<TSaveDialog>(this, "dlgSave");
    selectorColor_ = makeComponent<TAdvColorSelector>(this, "selectorColor");
    selectorColor_->setVisible(false);
    dlgColor = new QColorDialog(this);
    dlgColor->setObjectName("dlgColor");
    elinkColor_ = std::make_unique<TFormControlEditLink>();
    elinkColor_->OnGetEditorValue = [this](QWidget*, std::string& value) { elinkColorGetEditorValue(value); };
    elinkColor_->MakeControl = [this](QWidget* parent) { return makeColorControl(parent); };
    pmenuUndo_ = new QMenu(this);
    pmenuUndo_->setObjectName("pmenuUndo");
    pmenuRedo_ = new QMenu(this);
    pmenuRedo_->setObjectName("pmenuRedo");
}

// Makes a command and enters it in actions_, the list from which pictures, table submenus and
// mainActions are served. Qt calls the slots of a signal in the order they were connected, so the
// connection made here runs before the handler that buildMenus or another builder connects to the
// returned action.
TAction* TMainForm::makeAction(const char* name, const char* caption, const char* category,
                               const char* hint) {
    auto* action = makeComponent<TAction>(this, name);
    action->setCaption(caption);
    action->setHint(hint);
    // More than a label: buildMenus compares this text with "Vehicles", "Pallets" and "Items" to
    // fill the submenus of Edit, so a different spelling leaves the command out of them.
    action->Category = category;
    actions_.push_back(action);
    // Connected first: every command works on what was typed, also into a cell still being edited.
    connect(action, &QAction::triggered, this, [this] { FinishCellEdits(); });
    return action;
}

void TMainForm::applyActionPictures() {
    // The pictures of the commands made without one. The file commands have pictures of their own
    // choice (indexes no other picture uses).
    const std::pair<const char*, int32_t> pictures[] = {
        {"actNewTask", 13},       {"actOpen", 14},
        {"actSave", 15},          {"actSaveAs", 18},
        {"actEditUndo", 62},      {"actEditRedo", 63},
        {"actRun", 71},           {"actRunAndRec", 164},
        {"actRunSelect", 181},    {"actRunAddPack", 72},
        {"actServer", 195},       {"actSetServer", 195},
        {"actViewToolBar", 144},  {"actViewOnlineTbar", 144},
        {"actSettings", 4},       {"actSetAlert", 74},
        {"actAbout", 132},        {"actHelp", 130},
        {"actHelpContext", 133},  {"actHelpStart", 74},
        {"actHelpExamp", 73},     {"actDebugCheck", 209},
        {"actNewItmGroup0", 34},  {"actNewItmGroup1", 187},
        {"actNewItmGroup2", 189}, {"actDefAlg", 40},
    };
    // The table wins over a picture number set when the action was made. An action not named in it
    // keeps its own, as actRestoreTask keeps 104, and a negative number leaves the action without
    // an icon. A table name that matches no action has no effect.
    for (TAction* action : actions_) {
        for (const auto& [name, image] : pictures)
            if (action->objectName() == QLatin1String(name))
                action->ImageIndex = image;
        if (action->ImageIndex >= 0)
            action->setIcon(TImageList::iconOf(action->ImageIndex));
    }
    // This is a submenu and not a member of actions_, so the loop can't reach it.
    mitemRestore->setIcon(TImageList::iconOf(2));
}

// Works in a fixed order: actions, menus, tool bars, connections, and last the help and server
// commands. The server commands add an entry to the Settings menu and connect the server action,
// so both have to exist before buildServerCommands is called.
void TMainForm::buildMenus() {
    actNewTask = makeAction("actNewTask", "&New", "File",
                            "Create new task with default settings, vehicles, pallets and items");
    actNewTask->setShortcut(QKeySequence("Ctrl+N"));
    actOpen = makeAction("actOpen", "&Open", "File", "Open task, part of task or results from file");
    actOpen->setShortcut(QKeySequence("Ctrl+O"));
    actOpenAlg = makeAction("actOpenAlg", "Import &Alg. Settings", "File",
                            "Import algorithm settings from file in place of current ones");
    actOpenVeh = makeAction("actOpenVeh", "Import &Vehicles", "File",
                            "Import vehicles from file in place of current list of vehicles");
    actOpenPal = makeAction("actOpenPal", "Import &Pallets", "File",
                            "Import pallets from file in place of current list of pallets");
    actOpenItm = makeAction("actOpenItm", "Import &Items", "File",
                            "Import items from file in place of current list of items");
    actOpenRes = makeAction("actOpenRes", "Import &Results", "File",
                            "Import results of task file as new pages of results");
    actSave = makeAction("actSave", "&Save", "File", "Save task with its results to its file");
    actSave->setShortcut(QKeySequence("Ctrl+S"));
    actSaveAs =
        makeAction("actSaveAs", "Save &As", "File", "Save task with its results to file with new name");
    actSaveAlg =
        makeAction("actSaveAlg", "Export &Alg. Settings", "File", "Export algorithm settings to file");
    actSaveVeh = makeAction("actSaveVeh", "Export &Vehicles", "File", "Export list of vehicles to file");
    actSavePal = makeAction("actSavePal", "Export &Pallets", "File", "Export list of pallets to file");
    actSaveItm = makeAction("actSaveItm", "Export &Items", "File", "Export list of items to file");
    actSaveRes = makeAction("actSaveRes", "Export &Results", "File", "Export result of current page to file");
    actSaveRes2 = makeAction("actSaveRes2", "Export R&esults2", "File",
                             "Export loading plan of result of current page to file");
    actSaveBrief =
        makeAction("actSaveBrief", "Export &Brief", "File", "Export brief of results in XML format");
    actExit = makeAction("actExit", "E&xit", "File", "Close program");
    actEditUndo_ = makeAction("actEditUndo", "&Undo", "Edit", "Undo last action");
    actEditUndo_->setShortcut(QKeySequence("Ctrl+Z"));
    actEditUndo_->setEnabled(false);
    actEditRedo_ = makeAction("actEditRedo", "&Redo", "Edit", "Redo last undo action");
    actEditRedo_->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    actEditRedo_->setEnabled(false);
    // The window's own: the keys work on every page, also with the tool bar hidden.
    addActions({actEditUndo_, actEditRedo_});
    actRun = makeAction("actRun", "Run", "Run", "Start calculation of optimal packing");
    actRunAndRec = makeAction("actRunAndRec", "R&un and recommend ", "Run",
                              "Start calculation of optimal packing with recommendation at the end");
    actRunSelect =
        makeAction("actRunSelect", "&Select best", "Run", "Select best vehicle from list for this cargo");
    actRunAddPack = makeAction("actRunAddPack", "Run &Add Pack", "Run",
                               "Start calculation of add-packing of task to current result");
    actServer_ = makeAction("actServer", "&On Server", "Run");
    // The check mark itself holds the server mode: the constructor and actServerExecute read it to
    // decide whether the online bar and its command are shown.
    actServer_->setCheckable(true);
    actRestoreTask = makeAction("actRestoreTask", "Restore &Task", "Solution");
    actRestoreTask->setHint("Restore originial task from current solution.");
    actRestoreTask->ImageIndex = 104;
    actRestoreRest = makeAction("actRestoreRest", "Restore R&est", "Solution");
    actRestoreRest->setHint("Restore rests from current solution as task fro calculation.");
    actRestoreRest->ImageIndex = 258;
    actBuildReport = makeAction("actBuildReport", "Build &Report", "Solution");
    actBuildReportDef = makeAction("actBuildReportDef", "Build &Report", "Solution");
    actViewToolBar = makeAction("actViewToolBar", "&Tool Bar", "View");
    actViewOnlineTbar = makeAction("actViewOnlineTbar", "&Online Tool Bar", "View");
    actViewDB = makeAction("actViewDB", "Show/Hide &DB", "View", "Show/Hide panel of data base");
    actViewDB->ImageIndex = 138;
    // The three start checked, like the parts they show. RestoreState changes the marks of the
    // tool bars later if other values were kept.
    for (TAction* action : {actViewToolBar, actViewOnlineTbar, actViewDB}) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    // Has to run before the menus are filled: the submenus of Edit collect their entries from
    // actions_, and an action made after that would be missing from them.
    buildGridActions();
    actDebugCheck =
        makeAction("actDebugCheck", "Debug Check", "Run", "Check placing of items in result of current page");
    actSettings = makeAction("actSettings", "&Settings", "Settings",
                             "Settings of program: which alerts must be visible");
    actSetAlert = makeAction("actSetAlert", "&Alerts", "Settings", "Which alerts must be visible");
    actHelp = makeAction("actHelp", "&Help", "Help");
    actHelpContext = makeAction("actHelpContext", "&Context Help", "Help");
    actAbout = makeAction("actAbout", "&About", "Help", "About programm");

    QMenuBar* bar = menuBar();
    bar->setObjectName("menuMain");
    mitmFile = bar->addMenu("&File");
    mitmFile->setObjectName("mitmFile");
    mitmFile->addActions({actNewTask, actOpen});
    mitmFile->addSeparator();
    mitmFile->addActions({actSave, actSaveAs});
    mitmFile->addSeparator();
    mitmFile->addAction(actSaveBrief);
    mnImport = mitmFile->addMenu("&Import");
    mnImport->setObjectName("mnImport");
    mnImport->addActions({actOpenAlg, actOpenVeh, actOpenPal, actOpenItm, actOpenRes});
    mnExport = mitmFile->addMenu("E&xport");
    mnExport->setObjectName("mnExport");
    mnExport->addActions({actSaveAlg, actSaveVeh, actSavePal, actSaveItm, actSaveRes});
    mnRecentFiles = mitmFile->addMenu("&Recent Files");
    mnRecentFiles->setObjectName("mnRecentFiles");
    // Connected to the menu and not to its entries, because AddRecentFile deletes and remakes the
    // entries each time. The menu reports whichever entry was clicked, so this one connection
    // lasts.
    connect(mnRecentFiles, &QMenu::triggered, this, &TMainForm::RecentFileClick);
    mitmFile->addSeparator();
    mitmFile->addAction(actExit);
    mitmEdit = bar->addMenu("&Edit");
    mitmEdit->setObjectName("mitmEdit");
    mitmEdit->addActions({actEditUndo_, actEditRedo_});
    mitmEdit->addSeparator();
    mitmEdit->addAction(actDefAlg);
    const std::pair<const char*, const char*> tableMenus[] = {
        {"mitmVehicles", "Vehicles"}, {"mitmPallets", "Pallets"}, {"mitmItems", "Items"}};
    // The second text serves both as the caption and as the category searched for. Entries appear
    // in the order in which their actions were made.
    for (const auto& [name, category] : tableMenus) {
        QMenu* menu = mitmEdit->addMenu(category);
        menu->setObjectName(name);
        for (TAction* action : actions_)
            if (action->Category == category)
                menu->addAction(action);
    }
    mitmRun = bar->addMenu("&Run");
    mitmRun->setObjectName("mitmRun");
    mitmRun->addActions({actRun, actRunAddPack, actRunAndRec, actRunSelect});
    mitmRun->addSeparator();
    mitmRun->addAction(actServer_);
    mitemRestore = mitmRun->addMenu("R&estore");
    mitemRestore->setObjectName("mitemRestore");
    mitemRestore->setToolTip("Restore closed solution");
    mitmRun->addSeparator();
    mitmRun->addActions({actRestoreTask, actRestoreRest, actBuildReport, actBuildReportDef, actDebugCheck});
    mitmView = bar->addMenu("&View");
    mitmView->setObjectName("mitmView");
    mitmView->addActions(
        {actViewToolBar, actViewOnlineTbar, actViewDB, actAdvItem, actAdvVehicle, actAdvPallet});
    mitmSettings = bar->addMenu("&Settings");
    mitmSettings->setObjectName("mitmSettings");
    // "Settings" would only open the alerts' dialog again: the menu offers the alerts by their name.
    mitmSettings->addAction(actSetAlert);
    mitmLang = bar->addMenu("&Language");
    mitmLang->setObjectName("mitmLang");
    mitmHelp = bar->addMenu("&Help");
    mitmHelp->setObjectName("mitmHelp");
    mitmHelp->addActions({actHelp, actHelpContext, actAbout});
    for (QMenu* menu : {mitmFile, mitmEdit, mitmRun, mitmView})
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::actRunAddPackUpdate);

    tbarMain->setIconSize(QSize(16, 16));
    tbarMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbarMain->addActions({actNewTask, actOpen, actSave, actSaveAs});
    tbarMain->addSeparator();
    tbarMain->addActions({actEditUndo_, actEditRedo_, actRun, actRunAddPack, actServer_});
    // One action object stands on both bars and in the Run menu, so switching server mode in one
    // place shows in the others without further code.
    tbarOnline->addAction(actServer_);
    // The history lists drop down from the tool bar's buttons; the Edit menu's entries undo and redo.
    for (const auto& [action, menu] :
         {std::pair{actEditUndo_, pmenuUndo_}, std::pair{actEditRedo_, pmenuRedo_}})
        if (auto* button = qobject_cast<QToolButton*>(tbarMain->widgetForAction(action))) {
            // In this mode a click on the button still triggers the action, which goes back or
            // forward one step, while the small arrow beside it opens the history list.
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }

    connect(actNewTask, &QAction::triggered, this, &TMainForm::actNewTaskExecute);
    for (TAction* action : {actOpen, actOpenAlg, actOpenVeh, actOpenPal, actOpenItm, actOpenRes})
        connect(action, &QAction::triggered, this, &TMainForm::actOpenExecute);
    for (TAction* action : {actSave, actSaveAs, actSaveAlg, actSaveVeh, actSavePal, actSaveItm, actSaveRes,
                            actSaveRes2, actSaveBrief})
        connect(action, &QAction::triggered, this, [this, action] { actSaveExecute(action); });
    // Closing goes through closeEvent, so Exit finishes the cell edit and asks about unsaved
    // changes just as the window's own close button does.
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    for (TAction* action : {actSettings, actSetAlert})
        connect(action, &QAction::triggered, this, [this] {
            // The dialog is supplied from outside as a callback; until one is set, the command
            // does nothing.
            if (showAlertSettings)
                showAlertSettings();
        });
    connect(actAbout, &QAction::triggered, this, [this] {
        if (showAbout)
            showAbout();
    });
    for (TAction* action : {actRun, actRunAndRec, actRunSelect})
        connect(action, &QAction::triggered, this, [this, action] { actRunExecute(action); });
    connect(actRunAddPack, &QAction::triggered, this, &TMainForm::actRunAddPackExecute);
    connect(actRestoreTask, &QAction::triggered, this, &TMainForm::actRestoreTaskExecute);
    connect(actRestoreRest, &QAction::triggered, this, &TMainForm::actRestoreRestExecute);
    connect(pagerMain_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // Qt only reports that the close button was clicked and removes no tab itself. The fate of
        // the page is left to pagerMainClosePage, and the answer it writes here isn't needed
        // afterwards.
        bool allow = false;
        pagerMainClosePage(index, allow);
    });
    connect(pagerMain_, &QTabWidget::currentChanged, this, &TMainForm::pagerMainChange);
    connect(actEditUndo_, &QAction::triggered, this, [this] { UndoSteps(1); });
    connect(actEditRedo_, &QAction::triggered, this, [this] { RedoSteps(1); });
    buildHelpCommands();
    buildServerCommands();
}

// Takes ownership of the manager and enters it twice, once under its grid and once under its
// panel, so that managerOf finds it from either. Both entries are plain pointers and stay valid as
// long as ownedManagers_ does.
void TMainForm::addManager(GridMng* manager, QObject* grid, QObject* panel) {
    ownedManagers_.emplace_back(manager);
    gridManagers.emplace_back(grid, manager);
    gridManagers.emplace_back(panel, manager);
}

// Gives null for a component without a manager, for a null component, and before addManager has
// run. Callers other than the constructor, which has just added the managers it asks for, test the
// result.
GridMng* TMainForm::managerOf(QObject* component) const {
    for (const auto& [object, manager] : gridManagers)
        if (object == component)
            return manager;
    return nullptr;
}

void TMainForm::FormCreate() {
    // Told on the window's own thread, whichever thread stored.
    settingsStoreFailed = [this](const RefusedSettings& failure) {
        // From another thread the call is queued for the window's event loop, and the lambda
        // carries its own copy of the failure because the reference may be gone by then. On the
        // window's own thread it runs at once. A call still queued when the window is destroyed is
        // discarded by Qt.
        QMetaObject::invokeMethod(this, [this, failure] { ShowSettingsStoreFailure(failure); });
    };
    // Both panels are collapsed before RestoreState, which may open them again. It compares the
    // kept height with twice the caption's: with a caption of 20, a kept height of 97 opens the
    // panel and one of 20 leaves it collapsed. Collapsing them afterwards would undo the user's
    // layout.
    pnlTaskPal->setCollapsed(true);
    pnlTaskAlg->setCollapsed(true);
    SetModified(0);
    FillTemplateMenu();
    RestoreState();
    // The timers start last, so their handlers meet a window whose state has been restored.
    timerInit->start();
    timerUpdate->start();
}

void TMainForm::loadDefaultParts() {
    // Per kind the user's own default file when there is one, else the shipped one.
    static const char* const files[] = {"/def_alg.xml", "/def_veh.xml", "/def_pal.xml", "/def_itm.xml"};
    std::string own = userDataFolder();
    // Kinds 1 to 4 are algorithm, vehicles, pallets and items, matching files[0] to files[3]. Each
    // kind is decided separately: with only def_veh.xml in the user's folder, kind 2 is read from
    // there and the other three from the program's folder. An empty user folder selects the
    // shipped files for all four.
    for (int8_t kind = 1; kind <= 4; ++kind) {
        bool ownFile = !own.empty() &&
                       QFile::exists(QFile::decodeName(QByteArray::fromStdString(own + files[kind - 1])));
        objective->loadDefaults((ownFile ? own : programFolder).c_str(), kind);
    }
}

void TMainForm::timerInitTimer() {
    timerInit->stop();
    // A first argument with this prefix turns the run into a help generator: the text after the
    // five characters of "--gh=" is passed on, the window closes, and no task is loaded. In any
    // later position it is skipped like an unknown switch.
    if (!arguments.empty() && arguments.front().rfind("--gh=", 0) == 0) {
        languages.generateHelp("../../help", arguments.front().substr(5));
        close();
        return;
    }
    languages.loadReportHints();
    // Files refused during earlier loading are reported here because their alerts can now be shown
    // from a running event loop.
    ShowRefusedLanguageFiles();
    ShowRefusedSettings();
    if (dbManager)
        dbManager->Init();
    loadDefaultParts();
    objective->newTask();
    // The tables show the new task before a file named on the command line is read over it: a read
    // takes the tables in first, and one refused leaves the start as it was.
    LoadGrids();
    // Arguments take effect in the order given, so a debug level named before a file is set when
    // that file is read. "--debug=3" gives 3, plain "--debug" gives 5, and "--debug=x" gives 0
    // because atol finds no number. These tests must precede the one for a leading dash, which
    // skips every other switch. A file enters the recent list when OpenFile returns zero or less
    // and reports through replaced that the task was replaced.
    for (const std::string& argument : arguments) {
        if (argument.rfind("--debug=", 0) == 0)
            debugLevel_ = static_cast<int32_t>(std::atol(argument.c_str() + 8));
        else if (argument == "--debug")
            debugLevel_ = 5;
        else if (argument.rfind("--rest_autosave=", 0) == 0)
            restAutosaveFile = argument.substr(16);
        // Switches; a leading slash is an absolute path, a task file like any other.
        else if (argument.empty() || argument[0] == '-' || argument[0] == '\\')
            continue;
        else if (bool replaced = false; OpenFile(argument, 0, &replaced) <= 0 && replaced)
            AddRecentFile(argument);
    }
    // Comes after the arguments, when the task they name has already been read. Without a callback
    // nothing is shown.
    if (showExamples)
        showExamples();
}

namespace {

constexpr const char* settingsUnwritableKey = "settings_unwritable";
constexpr const char* settingsUnwritableText = "Can't write the settings file.";

} // namespace

// Puts the refusal into a report with a single entry, so that both kinds of failure can be shown
// with the same details. A file that couldn't be read goes to ShowFileError; one that couldn't be
// written gets an alert of its own, which is left out when there is no alert service.
void TMainForm::ShowSettingsNotice(const RefusedSettings& refused, bool unwritable,
                                   const std::string& outcome) {
    const ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(refused.file));
    // The outcome is appended to the reason without anything between them, so callers start it
    // with their own "; ".
    read->add(false, "SettingsRefused", refused.reason + outcome);
    // Titled by what failed: the file's reading, or only its writing.
    if (!unwritable) {
        ShowFileError(ZEFA::KBX::streamCantOpen, read.get());
        return;
    }
    if (AlertService* alerts = programAlerts())
        ::ShowAlert(languages, *alerts, settingsUnwritableKey,
                    textWithDefault(languages.currentLanguage().others["alert"], settingsUnwritableKey,
                                    settingsUnwritableText),
                    alertOk | alertErrorIcon, readReportLines(*read));
}

void TMainForm::ShowRefusedSettings() {
    const RefusedSettings& refused = refusedSettingsFile();
    // An empty file name means that no settings file was refused.
    if (refused.file.empty())
        return;
    // The copied flag chooses the title as well as the ending. When it is set, the settings are in
    // use for this session and only storing them fails, so the notice speaks of writing; otherwise
    // it speaks of a file that couldn't be opened.
    ShowSettingsNotice(refused, refused.copied,
                       refused.copied
                           ? "; the program keeps its settings for this session only and leaves "
                             "the file as it is"
                           : "; the program runs on default settings and leaves the file as it is");
}

void TMainForm::ShowSettingsStoreFailure(const RefusedSettings& failure) {
    ShowSettingsNotice(failure, true, "; the settings changed now are not stored");
}

void TMainForm::ShowRefusedLanguageFiles() {
    for (LangText& language : languages.langs) {
        for (const RefusedLangFile& file : language.refusedFiles)
            ShowFileError(file.code, file.report.get());
        // Emptied once shown, so that calling this again doesn't repeat the same alerts. The loop
        // covers all languages, not just the current one.
        language.refusedFiles.clear();
    }
}

int TMainForm::ShowAlert(const std::string& key, const std::string& text, int kind) {
    AlertService* alerts = programAlerts();
    if (!alerts)
        return answerNone;
    // The leading :: is needed: inside the class this method's own name hides the free function.
    // ServerErrorText and SwapRedBlue below do the same.
    return ::ShowAlert(languages, *alerts, key, text, kind);
}

std::string TMainForm::ServerErrorText(const std::string& code, const std::string& defaultText) {
    return ::ServerErrorText(languages, code, defaultText);
}

std::string TMainForm::ConvertToUtf8(const std::string& text) {
    return LangMulti::toUtf8(text);
}

void TMainForm::SetModified(uint8_t reason) {
    // Counts every call, clearing ones included, so code that compares two readings can tell
    // whether the mark was set in between even if its value is the same.
    ++markChanges;
    // Zero clears the mark and the first reason is stored as given. Any further reason makes it 7,
    // even a repeated one: starting from 0, two calls with 2 give first 2 and then 7. The three
    // updates that follow depend on this value, so it is set before them.
    modified = reason == 0 ? 0 : modified != 0 ? 7 : reason;
    UpdateSaveAction(false);
    actRunUpdate();
    UpdateCaption();
}

// The parameter enables Save although the mark is still zero, which SetModified itself never asks
// for.
void TMainForm::UpdateSaveAction(bool editorChanged) {
    // Save stays at hand for a task without a file: it asks for a name.
    actSave->setEnabled(modified != 0 || fileName.empty() || editorChanged);
}

void TMainForm::UpdateCaption() {
    QString caption = "Quobel";
    if (!fileName.empty()) {
        // Either kind of slash ends the folder part, and a name without one is used whole. A
        // changed task in "/home/tasks/load.xml" adds " [load.xml]*" to the program's name. The
        // name is kept as bytes in the file system's encoding, so it is decoded before it is
        // shown.
        std::string::size_type cut = fileName.find_last_of("/\\");
        std::string bare = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
        caption += " [" + QFile::decodeName(QByteArray::fromStdString(bare)) + "]";
    }
    if (modified != 0)
        caption += "*";
    setWindowTitle(caption);
}

std::string TMainForm::VehicleKindName(int8_t kind) {
    return VehicleKindText(kind, false);
}

std::string TMainForm::ItemKindName(int8_t kind) {
    return ItemKindText(kind, false);
}

uint32_t TMainForm::SwapRedBlue(uint32_t color) {
    // The top byte of the given color is put back into the result, so it survives even if the free
    // function returns zero there.
    return ::SwapRedBlue(color) | (color & 0xFF000000u);
}

// Climbs from the control to its top window and stops at the first hidden one, so a control that
// isn't hidden itself still counts as not showing on a hidden panel. A null control gives true,
// because the loop has nothing to check.
bool TMainForm::IsControlShowing(const QWidget* control) {
    for (; control; control = control->parentWidget())
        if (control->isHidden())
            return false;
    return true;
}

std::array<std::pair<int, TAdvStringGrid*>, 4> TMainForm::lockableGrids() const {
    // Each grid has a bit of its own, so a mask can name any set of them; 15 names all four.
    return {{{1, gridAlg}, {2, gridVeh}, {4, gridPal}, {8, gridItm}}};
}

// Returns the bits of the grids locked by this very call. If the vehicles grid was already locked,
// a call with 15 returns 13, and passing 13 to UnlockGrids leaves that earlier lock to whoever set
// it. Passing the original mask instead would release it too soon.
int TMainForm::LockGrids(int mask) {
    int locked = 0;
    for (const auto& [bit, grid] : lockableGrids())
        if ((mask & bit) && !grid->PaintLocked()) {
            grid->setPaintLocked(true);
            locked |= bit;
        }
    return locked;
}

// Grids outside the mask or not locked are passed over, and they aren't repainted either.
void TMainForm::UnlockGrids(int mask, bool repaint) {
    for (const auto& [bit, grid] : lockableGrids())
        if ((mask & bit) && grid->PaintLocked()) {
            grid->setPaintLocked(false);
            if (repaint)
                grid->Repaint();
        }
}

// Sets the order in which tables are stored, loaded and notified: items, vehicles, pallets,
// algorithm. A grid without a manager is left out, so callers needn't test for null.
std::vector<GridMng*> TMainForm::taskManagers() const {
    std::vector<GridMng*> managers;
    for (TAdvStringGrid* grid : {gridItm, gridVeh, gridPal, gridAlg})
        if (GridMng* manager = managerOf(grid))
            managers.push_back(manager);
    return managers;
}

// The manager that made the change is left out, so it doesn't react to its own setting. With a
// null caller all of them are told.
void TMainForm::NotifyOtherGrids(GridMng* caller, int32_t kind, int32_t value, bool flag) {
    for (GridMng* manager : taskManagers())
        if (manager != caller)
            manager->settingChanged(kind, value, flag);
}

void TMainForm::StoreGrids() {
    // Text still in an open cell editor isn't part of the table yet; without this call it would be
    // missing from the stored task.
    FinishCellEdits();
    for (GridMng* manager : taskManagers())
        manager->storeToTask();
}

// Refills the tables from the task and then restores what a refill alone would lose: empty item
// groups, hidden ticks and refused texts. The argument has to come from KeptTables before the
// refill, as in LoadGrids(KeptTables()), where it is taken before this method starts. With nothing
// kept, the tables show just the task.
void TMainForm::LoadGrids(const KeptBesideTask& kept) {
    // The grids stay locked while they are refilled.
    int locked = LockGrids(15);
    // All tables are reloaded before anything is put back, since loading a table later would wipe
    // out what had been restored in it.
    for (GridMng* manager : taskManagers())
        manager->loadFromTask();
    if (auto* items = dynamic_cast<GridMngItems*>(managerOf(gridItm)))
        items->putBackEmptyGroups(kept.emptyGroups);
    // Entries are found by the table's key, and a table without an entry stays as it was loaded.
    for (GridMng* manager : taskManagers())
        if (const auto ticks = kept.hiddenTicks.find(manager->gridKey()); ticks != kept.hiddenTicks.end())
            manager->putBackHiddenTicks(ticks->second);
    {
        // A text put back stays marked, and is no fault of a table read from a file.
        BoundFaultScope putBack;
        for (GridMng* manager : taskManagers())
            if (const auto cells = kept.refusedCells.find(manager->gridKey());
                cells != kept.refusedCells.end())
                manager->putBackRefusedCells(cells->second);
    }
    // Releases just the locks taken above, so a caller that had locked a grid beforehand still
    // holds it. Each released grid is painted once, after all its changes.
    UnlockGrids(locked, true);
}

// The counterpart of LoadGrids: collects from the tables what has to be put back after a refill.
// Empty sets aren't entered, so LoadGrids finds no key for such a table and skips it.
KeptBesideTask TMainForm::KeptTables() const {
    KeptBesideTask kept;
    if (const auto* items = dynamic_cast<const GridMngItems*>(managerOf(gridItm)))
        kept.emptyGroups = items->emptyGroups();
    for (GridMng* manager : taskManagers()) {
        if (HiddenTicks ticks = manager->hiddenTicks(); !ticks.empty())
            kept.hiddenTicks[manager->gridKey()] = std::move(ticks);
        if (RefusedCells cells = manager->refusedCells(); !cells.empty())
            kept.refusedCells[manager->gridKey()] = std::move(cells);
    }
    return kept;
}

void TMainForm::showTaskPage() {
    // The task page is the first one added and has no close button, so it is addressed by index 0.
    pagerMain_->setCurrentIndex(0);
}

std::vector<TAction*> TMainForm::mainActions() {
    return actions_;
}

void TMainForm::BindUndoMenuItem(TMenuItem* item) {
    // The position is looked up at the click and not stored, because the list changes as steps are
    // added and undone. The entry at index 0 stands for one step and the entry at index 2 for
    // three, so choosing an entry also undoes those above it. The item is the connection's
    // context, so the connection ends when the item is deleted.
    connect(item, &QAction::triggered, item,
            [this, item] { UndoSteps(static_cast<int>(pmenuUndo_->actions().indexOf(item)) + 1); });
}

void TMainForm::BindRedoMenuItem(TMenuItem* item) {
    // Counts in the redo list by the same rule, with the first entry as one step.
    connect(item, &QAction::triggered, item,
            [this, item] { RedoSteps(static_cast<int>(pmenuRedo_->actions().indexOf(item)) + 1); });
}

void TMainForm::UndoSteps(int count) {
    // An open edit is finished first; otherwise its text could be written into a table that the
    // undo has changed in the meantime. RedoSteps needs the same order.
    FinishCellEdits();
    undoManager_.undo(count);
}

void TMainForm::RedoSteps(int count) {
    FinishCellEdits();
    undoManager_.redo(count);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // What is typed into a cell counts before the question whether to save.
    FinishCellEdits();
    // A refusal ignores the event, which keeps the window open and leaves the task untouched.
    // FormClose therefore runs only after closing has been agreed to.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
