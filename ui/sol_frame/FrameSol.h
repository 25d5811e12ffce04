#pragma once
// The frame of one solution page: the summary with a small 3D view and a table of every loaded vehicle
// ("Resume"), the placed boxes with their corners ("Table"), the interactive 3D view beside the tree of
// vehicles, steps and items ("View"), the step pages with their pictures ("Steps"), what did not fit
// ("Rest") and the run's log ("Log"). It keeps its panel sizes and column widths in the registry: read
// when it is made, applied once laid out, written when its user changes them. As a process it hands
// its solution to the progress frame on the same page for a run and shows the result.

#include "engine/model/results/PackResult.h"
#include "engine/reports/ReportResStep.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/Solution.h"
#include "engine/view3d/GLView.h"
#include "engine/view3d/KBXPict.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TColor.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QColor;
class QImage;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTimer;
class QTreeWidgetItem;
class QMouseEvent;
class QWheelEvent;
class TAdvOfficePage;
class TAdvStringGrid;
class TAdvToolBarMenuButton;
class THTMLabel;
class THTMLTreeview;
class THTMLViewer;
class TFrameThr;
class TOpenGLPanel;
class TextContainer;

// Registers the frame's language hooks (once).
void registerFrameSolTextSteps();
// Whether an item colour (0xRRGGBB) is drawn plainly on the background: white, or within a squared
// distance below 400 of it.
bool closeToBackground(uint32_t colour, const QColor& background);

// The square viewport of a panel of W x H pixels: the larger side, centred (x, y, side, side).
QRect squareViewport(int width, int height);

class TFrameSol : public TFrame, public KBXProcess {
    Q_OBJECT
public:
    // A frame over a solution (a new run or one to show), or over a remote result's key; on the page,
    // named "FrameSol" and the number, hidden, with the run's progress frame on the same page, hidden.
    TFrameSol(QWidget* page, ZEFA::Ptr<ZEFA::KBX::Solution> solution, int number);
    TFrameSol(QWidget* page, const std::string& resultKey, int number);
    ~TFrameSol() override;

    // Green, the colour of the grids' header and row notes, built-in or given by the language.
    static constexpr TColor headerNoteColor = 0x008000;

    // The process: the page's caption as its name; the log lines and remote failures go to the log at
    // a debug level other than 0.
    std::string ProcessName() override;
    void Cancelled(int32_t) override {}
    int32_t Progress(int32_t, int32_t) override { return 0; }
    void Depth(int32_t, int32_t) override {}
    void LogText(const std::string& text, int8_t level) override;
    void SoapFailure(const SoapError& error) override;
    // Holds the run's solution and opens a page for each of its recommendations; a stopped run's page
    // shows only how the run ended, so it keeps nothing of the run, whose memory then goes back.
    void SetResult(ZEFA::Ptr<ZEFA::KBX::Solution> result, ZEFA::Ptr<ZEFA::KBX::Report> report,
                   int32_t run) override;
    void Picture(const std::string&, int32_t, int32_t, ZEFA::KBX::StepStyle, double) override {}
    int8_t State() override { return state; }
    void SetState(int8_t value) override { state = value; }
    // Hands the solution (or the result key) to the progress frame and shows it; nothing once finished
    // or terminated. The arguments are not used.
    void Start(ZEFA::Ptr<ZEFA::KBX::Solution> unused, ZEFA::Ptr<ZEFA::KBX::Report> report) override;
    // Hides the page (through the progress frame while a run goes on) and saves the layout.
    void Close() override;
    void Stop() override {}
    // Shows the result unless the run was terminated, then tells the main window; a remote run that
    // failed without a result has the main window drop the page.
    void Done(const std::string& id) override;

    // Shows the held solution on every page at the end of its run, with the run's alerts (an empty
    // result, an add-pack that added nothing). False when the page went without showing it: an add-pack
    // that added nothing has the main window drop its page.
    bool ShowResult();
    // Shows the held solution on every page where no run ended (a page from a file, a recommendation):
    // without the run's alerts.
    void ShowKeptResult();
    // Writes the sizes and widths the user changed on this page, each unless the user changed it later
    // on another page.
    void SaveLayout();
    // Reads the stored sizes (applied when the panes are laid out) and column widths, and shows the
    // first page.
    void LoadLayout();
    void FocusView();
    void pagerSolChange(int index);

    // Summary and step pages, and the frame's language hooks.
    void ShowSummary();
    void ApplyTexts(TextContainer& container);
    void CollectTexts(TextContainer& container);
    static void AddTextEntry(TextContainer& container, const std::string& key, const std::string& name,
                             const std::string& description, int32_t image);

    // Grids and tree.
    void fillResume();
    void fillTable();
    void fillBoxTree();
    void fillRest();
    // The hint of column 2 of the table and rest grids: the cell's whole text.
    void gridSolTableGridHint(TAdvStringGrid* grid, int row, int col, std::string& hint);

    // The 3D view.
    void pnlOpenGLInit(TOpenGLPanel* panel);
    void pnlOpenGLResize(TOpenGLPanel* panel);
    void pnlOpenGLPaint(TOpenGLPanel* panel);
    void pnlOpenGLMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void pnlOpenGLMouseMove(Qt::KeyboardModifiers shift, QPoint at);
    void pnlOpenGLMouseUp(Qt::MouseButton button);
    // Returns whether the wheel was handled.
    bool pnlOpenGLMouseWheel(Qt::KeyboardModifiers shift, int delta);
    void pnlOpenGLKeyDown(int& key, Qt::KeyboardModifiers shift);
    void mitm3dCmdShowTitles();
    // Copies the 3D view to the clipboard as a picture; false (the clipboard as it was) on failure.
    bool copyViewToClipboard();
    void treeSolBoxListChange(QTreeWidgetItem* node);
    void SyncBoxListSelection();
    void SetStepLevel(int8_t level);
    void SetStepDirection(uint16_t direction);
    void timerInitTimer();

    // Step pictures and the result's web link.
    // The picture of a "kbx:" source, rendered once per name; false before a result is shown or when
    // it cannot be rendered.
    bool htmlSolStepsImageRequest(const std::string& source, QImage& image);
    // Loads the step report's page, each picture's tag fitted to the picture (rendered for that).
    void showStepPage();
    void UpdateResultWebLink();

    // Fields.
    int8_t state = 0;
    // Owned by the page; guarded, since the page may delete it first.
    QPointer<TFrameThr> frameThr;
    int number = 0;
    // Report frames made on this one; the report frame reads and increments it.
    int reportCount = 0;
    ZEFA::Ptr<ZEFA::KBX::Solution> solution;
    ZEFA::Ptr<ZEFA::KBX::GLView> glView;
    QPoint mousePos{0, 0};
    ZEFA::Ptr<ZEFA::KBX::GLView> glViewMain;
    ZEFA::Ptr<ZEFA::KBX::ReportResStep> stepReport;
    ZEFA::Ptr<ZEFA::KBX::ReportInfo> infoReport;
    std::map<std::string, ZEFA::KBX::KBXPict> pictures;
    ZEFA::KBX::StepStyle stepStyle{0, 0};
    std::string resultKey;
    // An add-pack run: the pieces of its task, which it packs into the result it started from; else 0.
    uint32_t piecesToAdd = 0;
    // A run's page: the main window's modified mark from before the page opened, and the number of the
    // mark's changes once it had opened; the mark is put back when the page goes without a result and
    // nothing else marked the task meanwhile.
    uint8_t markBeforeRun = 0;
    uint64_t markChangesAtRun = 0;
    bool dragging = false;
    // The context whose key the views' box titles were made for; 0 for none.
    uint32_t textDC = 0;

    // Components.
    QWidget* tbarSolFrame = nullptr;
    TAdvToolBarMenuButton* toolSStyleLevel = nullptr;
    TAdvToolBarMenuButton* toolSStyleDir = nullptr;
    THTMLabel* htmResOnWeb = nullptr;
    // The tool bar's place of the link, which shows and hides it.
    QAction* htmResOnWebAction = nullptr;
    TAdvOfficePager* pagerSol = nullptr;
    TAdvOfficePage* pageSolResume = nullptr;
    TAdvOfficePage* pageSolTable = nullptr;
    TAdvOfficePage* pageSol3dView = nullptr;
    TAdvOfficePage* pageSolSteps = nullptr;
    TAdvOfficePage* pageRest = nullptr;
    TAdvOfficePage* pageLog = nullptr;
    THTMLViewer* htmlSolInfo = nullptr;
    THTMLViewer* htmlSolSteps = nullptr;
    TOpenGLPanel* pnlOpenGLMain = nullptr;
    TOpenGLPanel* pnlOpenGL = nullptr;
    TAdvStringGrid* gridSolResume = nullptr;
    TAdvStringGrid* gridSolTable = nullptr;
    TAdvStringGrid* gridRestVeh = nullptr;
    TAdvStringGrid* gridRestItm = nullptr;
    THTMLTreeview* treeSolBoxList = nullptr;
    QWidget* pnlSol3dView = nullptr;
    QWidget* pnlSolSteps = nullptr;
    QSplitter* splitterResume = nullptr;
    QSplitter* splitterSol3dView = nullptr;
    QSplitter* splitterSolSteps = nullptr;
    QSplitter* splitterRest = nullptr;
    QPlainTextEdit* memoLog = nullptr;
    QMenu* pmenu3dView = nullptr;
    QTimer* timerInit = nullptr;

protected:
    // The tree's keys act on the 3D view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createToolBar();
    void createPages();
    void create3dMenu();
    void construct(QWidget* page);
    // The tree's nodes carry element numbers: the result's element of a top-level node.
    ZEFA::Ptr<ZEFA::KBX::PackResultElement> nodeElement(QTreeWidgetItem* node) const;
    // The run ended as planned (done, success, overload or underload), neither failed, cancelled nor
    // timed out; only then does an empty result say that the task is at fault.
    bool endedNormally() const;
    // An add-pack run that ended normally and placed none of its task's pieces.
    bool nothingAdded() const;
    bool showResult(bool runEnded);
    void writeRestAutosave();
    void destroyResumeObjects();
    // The grids whose column widths are kept, with their values' names.
    std::vector<std::pair<const char*, TAdvStringGrid*>> keptGrids() const;
    // The user's drags of the splitters and the columns are written as they end.
    void watchUserLayout();
    void userChangedLayout(const char* value);
    void loadColumnWidths();
    // A key of the command table acting on the 3D view; false for any other key.
    bool runViewCommand(int key);
    // The text object of the view made for the panel's context unless it already is.
    void ensureViewText(const ZEFA::Ptr<ZEFA::KBX::GLView>& view, TOpenGLPanel* panel);
    void zoomBy(double factor);
    // The cached picture of a "kbx:" source, rendered when missing with the summary's view, which then
    // shows the whole result again; null when it cannot be.
    const ZEFA::KBX::KBXPict* stepPicture(const std::string& source);
    // The summary's view as a shown result starts it: every vehicle, isometric, its colours.
    void showWholeSummary();
    // The views, the table and the tree under the frame's step style.
    void applyStepStyle();
    // Deletes the view's title glyphs when they belong to the panel's context (made current for that)
    // before an off-screen picture takes the view's text object; glyphs of another context stay.
    static void releaseViewText(const ZEFA::Ptr<ZEFA::KBX::GLView>& view, TOpenGLPanel* panel);

    // Wheel deltas below one notch, kept for stepping with Ctrl.
    int wheelStepDelta_ = 0;
    // The box tree's width, and the page last shown.
    int treeWidth_ = 260;
    QWidget* shownPage_ = nullptr;
    // The splitter of the box tree the user dragged last.
    QSplitter* treeSplitter_ = nullptr;
};
