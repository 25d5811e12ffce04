// The solution frame: its components, construction and destruction, showing a result, the rest
// autosave, the layout in the registry and the page changes.
#include "ui/sol_frame/FrameSol.h"

#include "engine/task/StorageText.h"
#include "framework/util/WholeFile.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/GridMng.h"
#include "ui/kbx_thread/KBXThread.h"
#include "ui/lang/LangMulti.h"
#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/KeptValues.h"
#include "ui/platform/Labels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/SoapError.h"
#include "ui/sol_frame/XmlHighlighter.h"
#include "ui/thr_frame/FrameThr.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ZEFA::KBX;
using ZEFA::Ptr;

namespace {

// Pane sizes are integers under the first key, the grids' column widths are texts under the
// second. SaveLayout and LoadLayout must use the same key for the same value, or a stored layout
// is no longer found.
constexpr const char* locationKey = "\\Software\\kubrix-zent\\Location";
constexpr const char* tableStateKey = "\\Software\\kubrix-zent\\TableState";
// The kept values of the layout: the Resume table's height and the box tree's width, each with the
// length of its splitter when it was taken.
constexpr const char* resumeHeightValue = "SolgridResumeHeight";
constexpr const char* resumeLengthValue = "SolsplitterResumeHeight";
constexpr const char* treeWidthValue = "SolTreeBoxListWidth";
constexpr const char* treeLengthValue = "SolsplitterTreeWidth";

// The page has to be added first, since the icon is set by the index AddSheet returns. The image
// number is also kept on the page as the property "imageIndex", because the tab itself holds only
// the finished icon.
TAdvOfficePage* addPage(TAdvOfficePager* pager, const char* name, const char* caption, int image) {
    auto* page = makeComponent<TAdvOfficePage>(pager, name);
    page->setCaption(caption);
    const int index = pager->AddSheet(page);
    pager->setTabIcon(index, TImageList::iconOf(image));
    page->setProperty("imageIndex", image);
    return page;
}

// The layout is installed on the holder by its constructor, and addWidget makes the child a child
// of the holder, which then deletes it. The holder must not have a layout yet, as Qt does not
// replace an existing one.
QVBoxLayout* fill(QWidget* holder, QWidget* child) {
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return layout;
}

} // namespace

// The parameters hide the members of the same names, and the solution parameter is empty after the
// move. The common work is done in construct, a method of its own, where the names mean the
// members.
TFrameSol::TFrameSol(QWidget* page, Ptr<Solution> solution, int number)
    : TFrame(page), number(number), solution(std::move(solution)) {
    construct(page);
}

// The solution stays null here. The non-empty key is what later makes Start choose the remote run
// instead of handing over a solution.
TFrameSol::TFrameSol(QWidget* page, const std::string& resultKey, int number)
    : TFrame(page), number(number), resultKey(resultKey) {
    construct(page);
}

namespace {

// The steps page asks the frame for its "kbx:" pictures by their whole source, decoded.
class StepsViewer : public THTMLViewer {
public:
    StepsViewer(QWidget* parent, TFrameSol* frame) : THTMLViewer(parent), frame_(frame) {}

    // Qt's text document calls this for each resource it needs. Another scheme, another type, or a
    // picture the frame cannot supply falls through to the base viewer.
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("kbx")) {
            QImage image;
            // The source as written: every part decoded, the colour values after "#" included.
            QString source = name.scheme() + ':' + name.path(QUrl::FullyDecoded);
            // QUrl splits the source at "?" and "#", so the parts are joined again with their
            // separators: "kbx:p?q#r" gives path p, query q and fragment r, and comes back as the
            // same text. Without this the frame would get only "kbx:p".
            if (name.hasQuery())
                source += '?' + name.query(QUrl::FullyDecoded);
            if (name.hasFragment())
                source += '#' + name.fragment(QUrl::FullyDecoded);
            if (frame_->htmlSolStepsImageRequest(fromQString(source), image))
                return image;
        }
        return THTMLViewer::loadResource(type, name);
    }

private:
    TFrameSol* frame_;
};

} // namespace

// The order matters: the components must exist before the layout is watched and loaded, as both
// reach into the splitters and grids. A frame with number 3 gets the object name "FrameSol3". Both
// this frame and the progress frame start hidden; Start shows the one and showResult the other.
void TFrameSol::construct(QWidget* page) {
    registerFrameSolTextSteps();
    stepReport = Ptr<ReportResStep>(new ReportResStep);
    infoReport = Ptr<ReportInfo>(new ReportInfo);
    setObjectName(QString("FrameSol%1").arg(number));
    createComponents();
    if (page && page->layout())
        page->layout()->addWidget(this);
    hide();
    // The page, not this frame, is the progress frame's parent, so the two are siblings and either
    // may be deleted first. Hence the guarded pointer, which has to be tested before use.
    frameThr = new TFrameThr(page, this);
    if (page && page->layout())
        page->layout()->addWidget(frameThr);
    frameThr->hide();
    dragging = false;
    UpdateResultWebLink();
    watchUserLayout();
    // The layout the user left, applied once the page is laid out.
    LoadLayout();
}

// Each name serves both as the registry value and as the mark of who changed it last, so watching,
// saving and loading all go through this one list. The grids must have been created before the
// first call.
std::vector<std::pair<const char*, TAdvStringGrid*>> TFrameSol::keptGrids() const {
    return {{"ResColumns", gridSolResume},
            {"TabColumns", gridSolTable},
            {"RstItmColumns", gridRestItm},
            {"RstVehColumns", gridRestVeh}};
}

void TFrameSol::watchUserLayout() {
    connect(&SplitterLayout::of(splitterResume), &SplitterLayout::userResized, this,
            [this] { userChangedLayout(resumeHeightValue); });
    // Two splitters share one stored width, as the one tree moves between them. The splitter
    // dragged last is remembered, so that SaveLayout measures that one and not the one on the
    // hidden page.
    for (QSplitter* splitter : {splitterSol3dView, splitterSolSteps})
        connect(&SplitterLayout::of(splitter), &SplitterLayout::userResized, this, [this, splitter] {
            treeSplitter_ = splitter;
            userChangedLayout(treeWidthValue);
        });
    for (const auto& [name, grid] : keptGrids()) {
        grid->setColumnSizing(true);
        // The name is copied into the capture under a new name because a structured binding cannot
        // be captured directly before C++20. It points to a string literal, so it stays valid as
        // long as the handler does.
        grid->OnColumnSized = [this, value = name](int) { userChangedLayout(value); };
    }
}

// The change must be recorded before saving: SaveLayout skips each value that was not last changed
// by this frame, so in the other order the new size would not be written.
void TFrameSol::userChangedLayout(const char* value) {
    KeptValues::changedBy(value, this);
    SaveLayout();
}

TFrameSol::~TFrameSol() {
    // The progress frame outlives this one on the page: it hears nothing more of the run.
    if (frameThr)
        frameThr->owner = nullptr;
    destroyResumeObjects();
    // The splitters and grids can still be measured here, since Qt deletes the child widgets only
    // after this body has run, in the base class destructor.
    SaveLayout();
    resultKey.clear();
    pictures.clear();
    infoReport = nullptr;
    stepReport = nullptr;
    // The views were made over the solution, so they are released before it.
    glViewMain = nullptr;
    glView = nullptr;
    solution = nullptr;
}

void TFrameSol::createComponents() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolBar();
    layout->addWidget(tbarSolFrame);
    pagerSol = makeComponent<TAdvOfficePager>(this, "pagerSol");
    pagerSol->setMovable(false);
    layout->addWidget(pagerSol, 1);
    createPages();
    create3dMenu();
    timerInit = new QTimer(this);
    timerInit->setObjectName("timerInit");
    timerInit->setInterval(500);
    timerInit->setSingleShot(true);
    connect(timerInit, &QTimer::timeout, this, [this] { timerInitTimer(); });
    // Connected only after createPages, because adding the first tab already emits currentChanged,
    // at a time when the tree and the splitters do not exist yet. For that reason shownPage_ stays
    // null until the first real page change.
    connect(pagerSol, &QTabWidget::currentChanged, this, [this](int index) { pagerSolChange(index); });
}

void TFrameSol::createToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName("tbarSolFrame");
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbarSolFrame = bar;
    // An action the main window does not have is left out without a message. QToolBar does not
    // take ownership of an added action, so the bar's end leaves it alone.
    auto addActionButton = [bar](const char* actionName) {
        if (TAction* action = mainAction(actionName))
            bar->addAction(action);
    };
    addActionButton("actRestoreTask");
    addActionButton("actRestoreRest");

    // The click handler outlives this call, so it captures the button and the level flag by value.
    // The menu is filled at each click from stepStyle, so it reflects the style in force at that
    // moment and not the one at creation.
    auto makeStyleButton = [&](const char* name, const char* caption, const char* hint, bool level) {
        auto* button = makeComponent<TAdvToolBarMenuButton>(bar, name);
        button->setCaption(caption);
        button->setHint(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The main window fills its step-style menu for this button, which pops it up below itself.
        connect(button, &QToolButton::clicked, this, [this, button, level] {
            QMenu* styles = mainForm() ? mainForm()->pmenuSStyle() : nullptr;
            if (!styles)
                return;
            if (level)
                mainForm()->FillStepLevelMenu(stepStyle.level);
            else
                mainForm()->FillStepDirectionMenu(stepStyle.dir);
            styles->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
        bar->addWidget(button);
        return button;
    };
    toolSStyleLevel = makeStyleButton("toolSStyleLevel", "Step &Style", "Choose style of steps", true);
    toolSStyleDir = makeStyleButton("toolSStyleDir", "Step &Direction", "Choose direction of steps", false);
    addActionButton("actBuildReportDef");
    addActionButton("actBuildReport");
    addActionButton("actSaveBrief");
    htmResOnWeb = makeComponent<THTMLabel>(bar, "htmResOnWeb");
    QFont linkFont("Tahoma");
    linkFont.setPixelSize(15);
    linkFont.setBold(true);
    htmResOnWeb->setFont(linkFont);
    htmResOnWebAction = bar->addWidget(htmResOnWeb);
    // A widget in a QToolBar is shown and hidden through its action; calling setVisible on the
    // label itself would have no lasting effect.
    htmResOnWebAction->setVisible(false);
    addActionButton("actDebugCheck");
}

void TFrameSol::createPages() {
    pageSolResume = addPage(pagerSol, "pageSolResume", "Resume", 74);
    pageSolTable = addPage(pagerSol, "pageSolTable", "Table", 75);
    pageSol3dView = addPage(pagerSol, "pageSol3dView", "View", 76);
    pageSolSteps = addPage(pagerSol, "pageSolSteps", "Steps", 77);
    pageRest = addPage(pagerSol, "pageRest", "Rest", 105);
    pageLog = addPage(pagerSol, "pageLog", "Log", 191);
    pageSolResume->setHint("Summary of result: report and table of vehicles and their packing schemes");
    pageSolTable->setHint("Table of packed vehicles, blocks and items with their places");
    pageSol3dView->setHint("3D view of packed vehicles and items");
    pageSolSteps->setHint("Pictures of steps of packing of vehicles");
    pageRest->setHint("Items which were not packed and vehicles which were left unused");

    // Resume: the summary and the small view above the vehicles' table.
    splitterResume = new QSplitter(Qt::Vertical, pageSolResume);
    splitterResume->setObjectName("splitterResume");
    fill(pageSolResume, splitterResume);
    auto* top = new QSplitter(Qt::Horizontal, splitterResume);
    htmlSolInfo = makeComponent<THTMLViewer>(top, "htmlSolInfo");
    htmlSolInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlSolInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlSolInfo->document()->setDocumentMargin(3);
    htmlSolInfo->setStyleSheet("background-color: #87CEEB;"); // clSkyBlue until a summary is shown
    pnlOpenGLMain = makeComponent<TOpenGLPanel>(top, "pnlOpenGLMain");
    top->addWidget(htmlSolInfo);
    top->addWidget(pnlOpenGLMain);
    top->setStretchFactor(1, 1);
    top->setChildrenCollapsible(false);
    // These act as proportions: Qt shares out the width the splitter really has, so the summary
    // starts with about 260 of every 1200 pixels. Width gained later goes to the 3D panel, which
    // alone has a stretch factor.
    top->setSizes({260, 940});
    gridSolResume = makeComponent<TAdvStringGrid>(splitterResume, "gridSolResume");
    gridSolResume->setColCount(2);
    gridSolResume->setColWidths(0, designWidth(120, gridSolResume->font()));
    gridSolResume->setColWidths(1, designWidth(80, gridSolResume->font()));
    // Adding a widget that is already in the splitter moves it to the end, so these two calls fix
    // the order: the upper part is pane 0, the table pane 1. The stretch factor, the stored height
    // and SaveLayout all rely on these indexes.
    splitterResume->addWidget(top);
    splitterResume->addWidget(gridSolResume);
    // Neither pane vanishes: the summary keeps a few lines, the table its title and a row.
    splitterResume->setChildrenCollapsible(false);
    // With rows of 20 pixels and a frame of 1 pixel, the upper part keeps at least 80 pixels and
    // the table 2 * 20 + 2 * 1 = 42.
    top->setMinimumHeight(4 * gridSolResume->DefaultRowHeight());
    gridSolResume->setMinimumHeight(2 * gridSolResume->DefaultRowHeight() + 2 * gridSolResume->frameWidth());
    splitterResume->setStretchFactor(0, 1);
    SplitterLayout::of(splitterResume).restore({{1, 200}});

    // Table.
    gridSolTable = makeComponent<TAdvStringGrid>(pageSolTable, "gridSolTable");
    gridSolTable->setColCount(12);
    gridSolTable->setFixedCols(2);
    gridSolTable->setFont(QFont("Verdana"));
    fill(pageSolTable, gridSolTable);

    // View: the tree beside the 3D view.
    splitterSol3dView = new QSplitter(Qt::Horizontal, pageSol3dView);
    splitterSol3dView->setObjectName("splitterSol3dView");
    fill(pageSol3dView, splitterSol3dView);
    pnlSol3dView = new QWidget(splitterSol3dView);
    pnlSol3dView->setObjectName("pnlSol3dView");
    // An explicit minimum overrides the one that the tree's size hint would impose, so the user
    // can drag this pane almost shut.
    pnlSol3dView->setMinimumWidth(1);
    treeSolBoxList = makeComponent<THTMLTreeview>(pnlSol3dView, "treeSolBoxList");
    fill(pnlSol3dView, treeSolBoxList);
    pnlOpenGL = makeComponent<TOpenGLPanel>(splitterSol3dView, "pnlOpenGL");
    splitterSol3dView->addWidget(pnlSol3dView);
    splitterSol3dView->addWidget(pnlOpenGL);
    splitterSol3dView->setStretchFactor(1, 1);
    SplitterLayout::of(splitterSol3dView).restore({{0, treeWidth_}});

    // Steps: the tree's second place beside the step page.
    splitterSolSteps = new QSplitter(Qt::Horizontal, pageSolSteps);
    splitterSolSteps->setObjectName("splitterSolSteps");
    fill(pageSolSteps, splitterSolSteps);
    pnlSolSteps = new QWidget(splitterSolSteps);
    pnlSolSteps->setObjectName("pnlSolSteps");
    pnlSolSteps->setMinimumWidth(1);
    // This layout stays empty for now: pagerSolChange puts the tree into it when the Steps page is
    // shown and takes it back for the View page.
    auto* stepsLayout = new QVBoxLayout(pnlSolSteps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    htmlSolSteps = new StepsViewer(splitterSolSteps, this);
    htmlSolSteps->setObjectName("htmlSolSteps");
    splitterSolSteps->addWidget(pnlSolSteps);
    splitterSolSteps->addWidget(htmlSolSteps);
    splitterSolSteps->setStretchFactor(1, 1);
    SplitterLayout::of(splitterSolSteps).restore({{0, treeWidth_}});

    // Rest.
    splitterRest = new QSplitter(Qt::Vertical, pageRest);
    splitterRest->setObjectName("splitterRest");
    fill(pageRest, splitterRest);
    for (TAdvStringGrid** grid : {&gridRestVeh, &gridRestItm}) {
        *grid =
            makeComponent<TAdvStringGrid>(splitterRest, grid == &gridRestVeh ? "gridRestVeh" : "gridRestItm");
        (*grid)->setColCount(6);
        (*grid)->setDefaultColWidth(designWidth(75, (*grid)->font()));
        (*grid)->setColWidths(0, designWidth(50, (*grid)->font()));
        splitterRest->addWidget(*grid);
    }

    // Log.
    memoLog = new QPlainTextEdit(pageLog);
    memoLog->setObjectName("memoLog");
    memoLog->setReadOnly(true);
    // A long run logs millions of lines: the view keeps the newest, the run's log file all of them.
    memoLog->setMaximumBlockCount(100000);
    new XmlHighlighter(memoLog->document());
    fill(pageLog, memoLog);
    // A hidden tab keeps its index, so the other pages' indexes do not shift. showResult shows the
    // tab again at a debug level above 0.
    pagerSol->setTabVisible(pagerSol->indexOf(pageLog), false);

    // Events.
    for (TOpenGLPanel* panel : {pnlOpenGLMain, pnlOpenGL}) {
        panel->SetPFDFlags(f_PFD_DRAW_TO_WINDOW | f_PFD_SUPPORT_OPENGL | f_PFD_DOUBLEBUFFER);
        QFont font("Arial");
        font.setPixelSize(9);
        panel->SetFont3DType(font);
        panel->SetFont(font);
        // Both panels share these handlers, and the captured panel tells them which one is meant.
        // Mouse, wheel and key handlers are set for the large panel alone, so the small one on the
        // Resume page only displays.
        panel->OnInit = [this, panel](QObject*) { pnlOpenGLInit(panel); };
        panel->OnResize = [this, panel](QObject*) { pnlOpenGLResize(panel); };
        panel->OnPaint = [this, panel](QObject*) { pnlOpenGLPaint(panel); };
    }
    pnlOpenGL->OnMouseDown = [this](QMouseEvent* e) {
        pnlOpenGLMouseDown(e->button(), e->modifiers(), e->position().toPoint());
    };
    pnlOpenGL->OnMouseMove = [this](QMouseEvent* e) {
        pnlOpenGLMouseMove(e->modifiers(), e->position().toPoint());
    };
    pnlOpenGL->OnMouseUp = [this](QMouseEvent* e) { pnlOpenGLMouseUp(e->button()); };
    pnlOpenGL->OnMouseWheel = [this](QWheelEvent* e, bool& handled) {
        handled = pnlOpenGLMouseWheel(e->modifiers(), e->angleDelta().y());
    };
    pnlOpenGL->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { pnlOpenGLKeyDown(key, shift); };
    connect(treeSolBoxList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node, QTreeWidgetItem*) { treeSolBoxListChange(node); });
    treeSolBoxList->installEventFilter(this);
    for (TAdvStringGrid* grid : {gridSolTable, gridRestItm, gridRestVeh})
        grid->OnGridHint = [this, grid](int row, int col, std::string& hint) {
            gridSolTableGridHint(grid, row, col, hint);
        };
}

// The name is read from the page at every call, so a renamed page gives its new name. A parent
// that is not a pager page gives an empty one.
std::string TFrameSol::ProcessName() {
    auto* page = dynamic_cast<PagerPage*>(parentWidget());
    return page ? page->Caption() : std::string();
}

// The debug level is asked for every line, so a change takes effect from the next line on; lines
// dropped before that are not made up for. The line's own level does not filter anything.
void TFrameSol::LogText(const std::string& text, int8_t) {
    if (!mainForm() || mainForm()->debugLevel() == 0)
        return;
    memoLog->appendPlainText(toQString(text));
}

void TFrameSol::SoapFailure(const SoapError& error) {
    LogText(error.what(), 2);
}

void TFrameSol::SetResult(Ptr<Solution> result, Ptr<Report>, int32_t) {
    // A stopped run's objects go with the worker, which gives their memory back.
    if (frameThr && frameThr->thread && frameThr->thread->state == psTerminated)
        return;
    // The result is held even when the run was cancelled, so that what it found can be shown; only
    // its recommendations are skipped below.
    solution = std::move(result);
    // A cancelled run's recommendations are partial.
    if (!solution || solution->status_value == solCanceled || !mainForm())
        return;
    for (const Solution::Recom& recom : solution->recommendations) {
        if (recom.quantity <= 0 || !recom.solution)
            continue;
        // The item type's name goes before the recommendation's own. Three more pieces of a type
        // named "Box" give the task, and so its page, the caption "+3 Box"; entries without a
        // positive quantity or a solution open no page.
        const std::string name = recom.itemType ? recom.itemType->name() : recom.name;
        const std::string caption = "+" + std::to_string(recom.quantity) + " " + name;
        if (recom.solution->task)
            recom.solution->task->setName(caption);
        mainForm()->OpenSolutionPage(recom.solution, "");
    }
}

// In a local run the solution is moved out, so the member is null until SetResult brings one back.
// Code that may run in between has to allow for that, and Done reads a null solution with a
// failure status as a run without a result.
void TFrameSol::Start(Ptr<Solution>, Ptr<Report>) {
    if (state == psFinished || state == psTerminated)
        return;
    frameThr->show();
    if (!resultKey.empty())
        frameThr->StartRemote(resultKey);
    else
        // The worker owns the solution until it hands it back.
        frameThr->Start(std::move(solution), nullptr);
}

void TFrameSol::Done(const std::string& id) {
    resultKey = id;
    if (state == psTerminated)
        return;
    IMainFormServices* main = mainForm();
    // The failure's alert was shown; there is nothing to show or keep.
    if (main && !solution && frameThr && frameThr->Status() >= 1000) {
        // The main window may take the page away in this call, so the method returns without
        // touching the frame again.
        main->DropRunPage(this);
        return;
    }
    if (!ShowResult()) {
        // The page went (an add-pack that added nothing); a server run's orders are read again all the same.
        if (main)
            main->SolutionFinished(this);
        return;
    }
    if (main) {
        if (solution && static_cast<int8_t>(solution->status_value) > 8)
            main->ShowCalcError();
        main->SolutionFinished(this);
        main->SetTaskModified(5);
    }
    UpdateResultWebLink();
}

// A finished or terminated run has nothing left to stop, so the page is hidden directly. In any
// other state the progress frame decides how the run ends. The layout is saved either way.
void TFrameSol::Close() {
    textDC = 0;
    if (state == psFinished || state == psTerminated)
        hideResultPage(parentWidget());
    else if (frameThr)
        frameThr->Close();
    SaveLayout();
}

void TFrameSol::destroyResumeObjects() {
    for (int row = 0; row < gridSolResume->RowCount(); ++row)
        if (gridSolResume->Objects(0, row))
            gridSolResume->setObjects(0, row, nullptr);
}

bool TFrameSol::ShowResult() {
    return showResult(true);
}

void TFrameSol::ShowKeptResult() {
    showResult(false);
}

// Both ways of showing a result meet here, and runEnded alone decides whether the alerts may
// appear. False is returned only when the page was dropped, which tells Done not to go on with it.
// A null solution still shows the frame, but leaves its pages unfilled.
bool TFrameSol::showResult(bool runEnded) {
    if (frameThr)
        frameThr->hide();
    if (runEnded && solution && nothingAdded()) {
        // The result would be the one it started from: said so, and the page goes without showing it,
        // as if it had never opened (no restore entry, no undo step, the modified mark as it was).
        // No reason is given: the packer does not tell which of the vehicles and pallets refused.
        ShowProgramAlert("nothing_added", "Nothing of the task could be added to this result.", alertOk);
        SetState(psClosed);
        if (IMainFormServices* main = mainForm())
            main->DropRunPage(this);
        return false;
    }
    show();
    if (!solution)
        return true;
    if (runEnded && solution->empty() && endedNormally())
        ShowProgramAlert(
            "empty_result",
            "Result of loading is empty.\nPlease, check size and other parameters of vehicles and items.",
            alertOk);

    // An empty result would give an empty scene, so the views show the task's first vehicle
    // instead, if it has one.
    Ptr<IVehicle> firstVehicle;
    if (solution->empty() && solution->task) {
        Ptr<VehicleList> vehicles = solution->task->vehicles();
        if (vehicles && !vehicles->empty())
            firstVehicle = vehicles->front();
    }
    const Ptr<PackResult> result(solution.get());
    for (Ptr<GLView>* view : {&glView, &glViewMain})
        *view =
            firstVehicle ? Ptr<GLView>(new GLView(nullptr, firstVehicle)) : Ptr<GLView>(new GLView(result));
    glView->applyDescription("option.cursor_type=5 color.veh_border=#88D8D8D8");
    showWholeSummary();

    const int debug = mainForm() ? mainForm()->debugLevel() : 0;
    if (debug > 0)
        glView->drawing->debug = true;
    // Set each time a result is shown, so the tab follows the debug level of that moment.
    pagerSol->setTabVisible(pagerSol->indexOf(pageLog), debug > 0);

    writeRestAutosave();
    fillResume();
    fillTable();
    fillRest();
    if (uiLanguages()) {
        uiLanguage().applyToForm(this);
        uiLanguage().collectFromForm(this);
    }
    // The grids have their columns now: the widths the user left reach all of them.
    loadColumnWidths();
    ShowSummary();
    fillBoxTree();
    SetState(psFinished);
    // A remote run the user cancelled, or one that failed with its alert shown: the page closes. A local
    // run that failed stays, so that its result can be saved as the calculation-error alert asks.
    const bool remote = frameThr && (!resultKey.empty() || !frameThr->localRun());
    // Status -3 is a confirmed remote cancel, 1000 and above a failure already reported; 0 or 999
    // leaves the page open.
    if (remote && (frameThr->Status() == -3 || frameThr->Status() >= 1000)) {
        // The state is changed from psFinished first, so that Close takes its way through the
        // progress frame instead of hiding the page itself. True is still returned afterwards, so
        // Done goes on to tell the main window.
        SetState(psClosed);
        Close();
    }
    return true;
}

bool TFrameSol::endedNormally() const {
    if (!solution || !finishedStatus(solution->status_value))
        return false;
    // The progress frame's own end: -3 a confirmed remote cancel, 1000 and above a shown failure.
    return !frameThr || (frameThr->Status() != -3 && frameThr->Status() < 1000);
}

// With 12 pieces to add, 12 or more left over means none was placed, while 11 left means one was,
// and the result is shown. Zero pieces marks a run that is no add-pack and ends the test at once.
// endedNormally also rules out a null solution, so it must come before the access to the rest.
bool TFrameSol::nothingAdded() const {
    if (piecesToAdd == 0 || !endedNormally() || !solution->rest)
        return false;
    const Ptr<ItemList> left = solution->rest->items();
    return left && left->availableQuantity() >= piecesToAdd;
}

// The caller must have made sure that there is a solution. With no path, or nothing left over, no
// file is written and an earlier one stays as it was.
void TFrameSol::writeRestAutosave() {
    const std::string path = mainForm() ? mainForm()->restAutosavePath() : std::string();
    if (path.empty() || !solution->rest)
        return;
    Ptr<ItemList> items = solution->rest->items();
    if (!items || items->countItems(false) == 0)
        return;
    // A file that cannot be written is left alone, without a message.
    ZEFA::writeWholeFile(path, objectToXmlText(items.get(), "item", "1.4"));
}

void TFrameSol::SaveLayout() {
    // Only what the user changed here, unless a user's change on another page came later.
    const auto mine = [this](const char* value) { return KeptValues::lastChangedBy(value, this); };
    TRegistry registry;
    if (registry.OpenKey(locationKey, true)) {
        const std::pair<const char*, const char*> kept[] = {{resumeHeightValue, resumeLengthValue},
                                                            {treeWidthValue, treeLengthValue}};
        for (const auto& [value, lengthValue] : kept) {
            if (!mine(value))
                continue;
            // This compares addresses, not texts. It works because the table above holds the very
            // same constant. The answer also picks the pane: 1 for the table below the summary, 0
            // for the tree on the left.
            const bool resume = value == resumeHeightValue;
            QSplitter* splitter = resume ? splitterResume : treeSplitter_;
            if (!splitter)
                continue;
            SplitterLayout& layout = SplitterLayout::of(splitter);
            registry.WriteInteger(value, layout.paneSize(resume ? 1 : 0));
            // A splitter that has no length yet gives nothing to relate the size to, so the length
            // stored earlier is left in place.
            if (layout.length() > 0)
                registry.WriteInteger(lengthValue, layout.length());
        }
        registry.CloseKey();
    }
    if (registry.OpenKey(tableStateKey, true)) {
        for (const auto& [name, grid] : keptGrids())
            if (mine(name))
                registry.WriteString(name, columnWidthsText(*grid));
        registry.CloseKey();
    }
}

// A value missing from the registry leaves the size set in createPages. A size stored without its
// length is restored with a length of 0.
void TFrameSol::LoadLayout() {
    TRegistry registry;
    if (registry.OpenKey(locationKey, true)) {
        int size = 0;
        int takenAt = 0;
        if (registry.TryReadInteger(resumeHeightValue, size)) {
            registry.TryReadInteger(resumeLengthValue, takenAt);
            SplitterLayout::of(splitterResume).restore({{1, size}}, takenAt);
        }
        if (registry.TryReadInteger(treeWidthValue, size)) {
            // Reset so that the Resume splitter's length, read just before, is not taken for the
            // tree's when the tree has none stored.
            takenAt = 0;
            registry.TryReadInteger(treeLengthValue, takenAt);
            // A damaged width leaves the designed one.
            if (SplitterLayout::soundSize(size, takenAt)) {
                // The width goes to both splitters and into treeWidth_, since the next page change
                // hands that member to whichever page shows the tree.
                treeWidth_ = std::max(1, size);
                for (QSplitter* splitter : {splitterSolSteps, splitterSol3dView})
                    SplitterLayout::of(splitter).restore({{0, treeWidth_}}, takenAt);
            }
        }
        registry.CloseKey();
    }
    loadColumnWidths();
    pagerSol->setCurrentIndex(0);
}

// Called when the frame is made and again after each filling of the grids. A grid without a stored
// value keeps the widths it has.
void TFrameSol::loadColumnWidths() {
    TRegistry registry;
    if (!registry.OpenKey(tableStateKey, true))
        return;
    for (const auto& [name, grid] : keptGrids())
        if (registry.ValueExists(name))
            setColumnWidths(*grid, registry.ReadString(name));
    registry.CloseKey();
}

void TFrameSol::FocusView() {
    if (pagerSol->currentWidget() == pageSol3dView && glView)
        pnlOpenGL->setFocus();
}

// The single tree is handed between two pages here. Left on View at 310 pixels, it opens on Steps
// at 310; a visit to Resume in between changes nothing, because only those two pages update the
// width. The old page must be measured before shownPage_ is overwritten.
void TFrameSol::pagerSolChange(int) {
    // The tree keeps the width it had on the page left (hidden pages are not laid out).
    if (shownPage_ == pageSol3dView)
        treeWidth_ = SplitterLayout::of(splitterSol3dView).paneSize(0);
    else if (shownPage_ == pageSolSteps)
        treeWidth_ = SplitterLayout::of(splitterSolSteps).paneSize(0);
    shownPage_ = pagerSol->currentWidget();
    if (shownPage_ == pageSol3dView) {
        // Adding the tree to this layout also makes it a child of this panel and so takes it off
        // the other page.
        pnlSol3dView->layout()->addWidget(treeSolBoxList);
        SplitterLayout::of(splitterSol3dView).setPaneSize(0, treeWidth_);
    } else if (shownPage_ == pageSolSteps) {
        pnlSolSteps->layout()->addWidget(treeSolBoxList);
        SplitterLayout::of(splitterSolSteps).setPaneSize(0, treeWidth_);
    }
    FocusView();
    // A drag begun in the 3D view must not go on after a page change, as the button's release may
    // never reach the panel.
    dragging = false;
}
