#pragma once
// The report page: one report of a solution built by a worker, shown as HTML with its 3D pictures, with
// a tree that switches the report's parts and picture options and an editor for the parts' templates.
// Every change goes into the report at once and is recorded for undo; printing and HTML export, of a
// page built again first when the report changed since it was shown.

#include "engine/task/Report.h"
#include "engine/view3d/GLView.h"
#include "engine/view3d/KBXPict.h"
#include "engine/view3d/ViewPicture.h"
#include "framework/object/Ptr.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/platform/Panels.h"
#include "ui/reports/FrameRepTexts.h"
#include "ui/reports/RepUndoActions.h"
#include "ui/reports/ShownPage.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

class QImage;
class QSize;
class QPrinter;
class QRectF;
class QTextDocument;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class TFrameSol;
class THTMLTreeview;
class THTMLViewer;
class THTMLComboBox;
class THintList;
class TMemo;
class TextContainer;

// The title and hint of a tree entry from the catalogue, refreshed from the language's "FrameRep"
// texts. The root's title takes the report's name (escaped, so it shows as it stands); a caption that takes
// other arguments than its built-in one is shown as it stands. At most 1023 characters; never throws.
std::string FrameRepTitle(TreeNodeID id, const std::string& name = std::string());
std::string FrameRepHint(TreeNodeID id);

// The report part a node stands for (ids 0 and 14 to 39), or an empty handle.
ZEFA::Ptr<ZEFA::KBX::ReportBase> reportPartForNode(const ZEFA::Ptr<ZEFA::KBX::Report>& report, TreeNodeID id);

// A template name that names a file of the templates' folder: not empty, not "." or "..", no "/", "\" or
// control character (NUL, a line break), and its file short enough to be written whole
// (`ZEFA::maxWholeFileNameLength`).
bool isTemplateFileName(const std::string& name);
// The file of a template name (windows-1251): the name in the file system's encoding plus ".r3d".
std::string templateFileOf(const std::string& name);

class TFrameRep : public TFrame, public KBXProcess {
    Q_OBJECT
public:
    // Makes the progress frame of a page, bound to the report frame; the default makes a TFrameThr.
    using ProgressFactory = std::function<QWidget*(QWidget* page, KBXProcess* callback)>;
    static ProgressFactory progressFactory;

    // On the page (its owner and parent): the report, the template to read into a report never built
    // ("&" removed; may be empty), the solution frame of the report.
    TFrameRep(QWidget* page, ZEFA::Ptr<ZEFA::KBX::Report> report, const std::string& templateName,
              TFrameSol* owner);
    ~TFrameRep() override;

    // Slots of the run.
    std::string ProcessName() override;
    void Cancelled(int32_t run) override {}
    int32_t Progress(int32_t value, int32_t run) override { return 0; }
    void Depth(int32_t value, int32_t run) override {}
    void LogText(const std::string& text, int8_t level) override {}
    void SoapFailure(const SoapError& error) override {}
    // Takes the report back in any end state and lets go of the build's kept boxes.
    void SetResult(ZEFA::Ptr<ZEFA::KBX::Solution> solution, ZEFA::Ptr<ZEFA::KBX::Report> report,
                   int32_t run) override;
    void Picture(const std::string& source, int32_t width, int32_t height, ZEFA::KBX::StepStyle style,
                 double scale) override;
    int8_t State() override { return static_cast<int8_t>(runState); }
    void SetState(int8_t state) override { runState = static_cast<uint8_t>(state); }
    // Starts a build; the arguments are ignored.
    void Start(ZEFA::Ptr<ZEFA::KBX::Solution> solution = nullptr,
               ZEFA::Ptr<ZEFA::KBX::Report> report = nullptr) override;
    void Close() override;
    void Stop() override;
    void Done(const std::string& id) override;

    virtual void UpdateCaption();
    virtual void ToggleTree();
    virtual void ToggleEditPanel();

    ZEFA::Ptr<ZEFA::KBX::Solution> GetSolution() const;
    void ShowReport();
    void SaveLayout();
    void LoadLayout();
    // Builds the page again from its parts and templates, its panes' sizes kept (the build reads them
    // back).
    void Rebuild();
    // A page restored from a file holds no built text: it is built once it is first shown, so that it
    // looks as it was left.
    void RebuildWhenShown();
    void LanguageChanged();
    // The catalogue entry of the node at a point of the tree's viewport, or null.
    const ObjGridColDescr* EntryAt(const QPoint& point) const;
    void toolRTemplTreeClick();
    void toolRTemplEditClick();

    // Pictures and output. The viewer lays a drawn or failed picture out by its size and decodes it only
    // to draw it: the cache keeps the JPEG streams.
    QSize shownPictureSize(const std::string& source) const;
    bool htmlReportImageRequest(const std::string& source, QImage& image);
    // The page with the width and height of each drawn picture's tag fitted to the picture: the picture
    // keeps the ratio of its scene, within the tag's size, so the viewer, the print and a browser show it
    // undistorted. Tags without both sizes, other sources and pictures not drawn stay as they are.
    std::string fitPictureTags(const std::string& page) const;
    // The print dialog (a printer or a PDF file, colour unless grayscale is picked), then the pages
    // chosen; a print that fails is reported with its printer or file.
    void Print();
    // Prints pages from..to (1-based, clamped to the document) on the printer; answers the count, 0
    // when nothing was printed (the printer or its file could not be written). The whole page as built is
    // printed, however long: part by part, each laid out only while its pages are printed.
    int printPages(QPrinter& printer, int from, int to);
    // Lays the page as built out on the printer in its printed parts (`PrintedParts`, each as long as the
    // viewer holds at most) and hands each printed page in order to `visit`, with its part's document
    // and its place there; stops when `visit` answers false.
    void forEachPrintedPage(QPrinter& printer,
                            const std::function<bool(QTextDocument&, const QRectF&)>& visit);
    // printPages, and a message naming the printer or file when nothing was printed; false then.
    bool printReported(QPrinter& printer, int from, int to);
    int printerPageCount(QPrinter& printer);
    bool SaveHtml(const std::string& fileName);
    // Runs an output of the page (printing, an export) on the page as the report's parts and templates
    // are now: at once when the shown page is current or no build can start; else the page is built
    // again first and the output follows the build. A build that is stopped, or the page closed
    // meanwhile, drops the output.
    void OutputCurrent(std::function<void()> output);

    // Tree and editor.
    ZEFA::Ptr<ZEFA::KBX::ReportBase> ReportForNode(TreeNodeID id) const;
    ZEFA::Ptr<ZEFA::KBX::ReportBase> ReportForNode(QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeByID(TreeNodeID id) const;
    static TreeNodeID NodeID(const QTreeWidgetItem* node);
    void BuildTree();
    void RefreshTree();
    void treeReportCheckBoxClick(QTreeWidgetItem* node, bool state);
    void treeReportRadioClick(QTreeWidgetItem* node);
    void treeReportChange(QTreeWidgetItem* node);
    void MarkModified();
    void FillTemplateCombo(const ZEFA::Ptr<ZEFA::KBX::ReportBase>& part);
    void FillKeywords(const ZEFA::Ptr<ZEFA::KBX::ReportBase>& part);
    ZEFA::Ptr<ZEFA::StorageData> SelectedTemplate(ZEFA::Ptr<ZEFA::KBX::ReportBase> part = nullptr) const;
    void comboTemplateChange();
    // The editor takes typing only while it shows a template: with none, nothing typed would be kept.
    void UpdateMemoReadOnly();
    void memoTemplateChange();
    void memoTemplateCaret();
    void listKeywordsEnter();
    bool SelectTemplate(TreeNodeID node, const std::string& name);
    bool RestoreMemo(const MemoURVal& state);
    // Typing into the same template goes into one undo step until the burst ends: the caret is moved
    // elsewhere, another template is shown, a keyword is inserted, the editor loses the focus, another
    // action is recorded or undone, or the typing pauses for `burstPauseMs`.
    void EndTemplateBurst() { templateBurst = false; }
    void pnlEditReportClose();
    void ApplyLanguage(TextContainer& section);
    void CollectLanguage(TextContainer& section);
    // Writes a step level (group 1) or direction (group 9) into the report and sets its buttons.
    void SetStepValue(TreeNodeID group, int value);
    // The editor's state now, for the part of the node and the attribute.
    MemoURVal MemoState(TreeNodeID node, const std::string& attribute) const;
    // The tree is shown with a width; the editor panel is shown with a height.
    bool TreeShown() const;
    bool EditShown() const;

    // Form parts.
    QToolBar* tbarReport;
    QToolButton* btnRebuild;
    QToolButton* AdvToolBarButton1;
    QToolButton* AdvToolBarButton2;
    QToolButton* toolRTemplTree;
    QToolButton* toolRTemplEdit;
    QToolButton* AdvToolBarButton3;
    QSplitter* splitterTree;
    THTMLTreeview* treeReport;
    QSplitter* splitterEdit;
    TAdvPanel* pnlEditReport;
    TPanel* pnlComboTemplate;
    THTMLComboBox* comboTemplate;
    QSplitter* splitterKeywords;
    TMemo* memoTemplate;
    THintList* listKeywords;
    THTMLViewer* htmlReport;

    // Pane sizes as kept in the registry; the tree's designed width is scaled when the frame is made.
    int treeWidth = 129;
    int editHeight = 100;
    int keywordsWidth = 150;
    // The tree's width came from the registry or the user; until then it widens to its captions.
    bool treeWidthChosen = false;
    // Print settings of the viewer: margins in centimetres, scale; the most bytes of a printed part.
    double printMargin = 2.0;
    double printScale = 1.0;
    size_t printedPartBytes = longestShownPage;

    uint8_t runState = 0;
    // The page's progress frame (owned by the page) and its process.
    QWidget* progressWidget = nullptr;
    KBXProcess* progressFrame = nullptr;
    uint32_t frameNumber = 0;
    QPointer<TFrameSol> ownerFrame;
    ZEFA::Ptr<ZEFA::KBX::GLView> view;
    std::map<std::string, ZEFA::KBX::KBXPict> pictureCache;
    // A picture whose render failed, by its cache key: what renders it again and why it failed.
    struct FailedPicture {
        std::string source;
        int side = 0;
        ZEFA::KBX::StepStyle style;
        std::string reason;
    };
    std::map<std::string, FailedPicture> failedPictures;
    // Why the last SaveHtml failed when a picture could not be drawn, naming it; empty otherwise.
    std::string saveError;
    // Why the last SaveHtml could not write its page, a picture or the pictures' folder: the file and the
    // system's reason; empty otherwise.
    std::string saveFileError;
    bool updatingEditor = false;
    bool reportModified = false;
    MemoURVal currentMemo;
    int burstPauseMs = 1500;
    ZEFA::Ptr<ZEFA::KBX::Report> report;
    // The page last built (windows-1251), as the export writes it; the viewer shows it with its long
    // runs broken and cut where it is too long to hold (shownReportPage).
    std::string loadedHtml;
    // Set by RebuildWhenShown until the page is shown.
    bool rebuildWhenShown = false;
    // The surface of the pictures' passes; tests put a failing one in.
    ZEFA::KBX::GLSurfaceFactory surfaceFactory = ZEFA::KBX::makeHeadlessSurface;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The build RebuildWhenShown waits for, once the page is shown and idle.
    void rebuildIfWaiting();
    // The boxes the picture thread keeps for the build's pictures go, once the build has ended or its
    // page goes; nothing when none are kept.
    void releaseKeptBoxes();
    // Takes the memo's new state into the latest template action when it continues this burst.
    bool extendTemplateBurst(const MemoURVal& state);
    // Renders the source into the key's cache entry; a failure is recorded and logged.
    bool renderPicture(const std::string& key, const std::string& source, int side,
                       ZEFA::KBX::StepStyle style);
    // Renders an empty cache entry again for a save; false with `saveError` set when it still fails.
    bool renderAgain(const std::string& key, const std::string& source);
    // Reads the template of the name (as it was saved, "&" and all) into the report; false when no file
    // was read. But for the built-in template, a name whose file is missing or cannot be read says so,
    // naming the file.
    bool ReadTemplate(const std::string& name);
    void applyPaneSizes();
    void setSplitterShown(QSplitter* splitter, bool shown);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, TreeNodeID id, int control);
    void addListBranch(QTreeWidgetItem* root, TreeNodeID p);
    void addResultBranch(QTreeWidgetItem* root, TreeNodeID p);

    // The output waiting for the build that OutputCurrent started.
    std::function<void()> pendingOutput;
    // A burst of typing is open: its action was the latest recorded; the time of its last change; a key
    // reached the memo since its last change (only typed changes go on with a burst).
    bool templateBurst = false;
    QElapsedTimer burstClock;
    bool keyTyped = false;
};
