// The report page's frame: its form, the course of a build, closing, caption, layout and language.
#include "ui/reports/FrameRep.h"

#include "engine/task/ReportFile.h"
#include "framework/util/WholeFile.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/alert_form/UnheldTextAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/LangText.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/QtText.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"
#include "ui/reports/ShownPage.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/thr_frame/FrameThr.h"
#include "ui/undo_redo/URManager.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using ZEFA::Ptr;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

// The constructor casts what this returns to KBXProcess. An empty factory, or a widget that is no
// KBXProcess, leaves progressFrame null, and Start then builds nothing.
TFrameRep::ProgressFactory TFrameRep::progressFactory = [](QWidget* page, KBXProcess* callback) -> QWidget* {
    return new TFrameThr(page, callback);
};

namespace {

const char* const layoutKey = "\\Software\\kubrix-zent\\Location";

// A tool button on a main window's action (when there is one), with its picture.
QToolButton* actionButton(QToolBar* bar, const char* name, const char* action, int image) {
    // The icon is set after the default action because setDefaultAction gives the button the
    // action's own icon. Without a main window's action the button is still made, with its picture
    // alone.
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    if (TAction* linked = mainAction(action))
        button->setDefaultAction(linked);
    button->setIcon(TImageList::iconOf(image));
    button->setProperty("imageIndex", image);
    bar->addWidget(button);
    return button;
}

QToolButton* toggleButton(QToolBar* bar, const char* name, int image, const char* caption, const char* hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    // Has to come before setChecked, which a button that is not checkable ignores.
    button->setCheckable(true);
    button->setChecked(true);
    button->setIcon(TImageList::iconOf(image));
    button->setProperty("imageIndex", image);
    button->setText(toQString(caption));
    button->setToolTip(toQString(hint));
    bar->addWidget(button);
    return button;
}

} // namespace

// The bytes are compared as unsigned because, where char is signed, letters from 0x80 up are
// negative and would count as control characters.
bool isTemplateFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // No folder part, and no control character (a line break would split the name in every list).
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            return false;
    // The limit is applied to the encoded name with its extension, as one letter may take several
    // bytes: ten letters of two bytes each make 24.
    return templateFileOf(name).size() <= ZEFA::maxWholeFileNameLength;
}

std::string templateFileOf(const std::string& name) {
    return QFile::encodeName(toQString(name)).toStdString() + ".r3d";
}

TFrameRep::TFrameRep(QWidget* page, Ptr<Report> givenReport, const std::string& templateName,
                     TFrameSol* owner)
    : TFrame(page) {
    // A static local is initialised once, so only the first page made registers the language
    // steps.
    static const bool stepsRegistered =
        registerClassSteps<TFrameRep>("TFrameRep", &TFrameRep::ApplyLanguage, &TFrameRep::CollectLanguage);
    (void)stepsRegistered;
    registerRepUndoDescriptions();
    ownerFrame = owner;
    // Takes the count before raising it: with a count of 2 this page gets number 2 and the next
    // one 3. UpdateCaption shows the number plus one.
    if (owner)
        frameNumber = static_cast<uint32_t>(owner->reportCount++);
    setName("FrameRep" + std::to_string(owner ? owner->number : 0) + "_" + std::to_string(frameNumber));

    // Form: the tool bar over the tree and the main pane (editor over the viewer).
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbarReport = new QToolBar(this);
    tbarReport->setObjectName("tbarReport");
    tbarReport->setFloatable(false);
    tbarReport->setMovable(false);
    btnRebuild = actionButton(tbarReport, "btnRebuild", "actRebuildReport", 115);
    AdvToolBarButton1 = actionButton(tbarReport, "AdvToolBarButton1", "actLoadRTemplate", 117);
    AdvToolBarButton2 = actionButton(tbarReport, "AdvToolBarButton2", "actSaveRTemplate", 118);
    toolRTemplTree = toggleButton(tbarReport, "toolRTemplTree", 103, "Show/Hide &Tree",
                                  "Show/Hide tree with template options");
    toolRTemplEdit = toggleButton(tbarReport, "toolRTemplEdit", 116, "Show/Hide &Edit",
                                  "Show/Hide panel of templates editing");
    AdvToolBarButton3 = actionButton(tbarReport, "AdvToolBarButton3", "actRepHTM", 146);
    layout->addWidget(tbarReport);

    splitterTree = new QSplitter(Qt::Horizontal, this);
    splitterTree->setObjectName("splitterTree");
    splitterTree->setChildrenCollapsible(false);
    layout->addWidget(splitterTree, 1);
    treeReport = makeComponent<THTMLTreeview>(splitterTree, "treeReport");
    treeReport->setUniformRowHeights(true);
    treeReport->setItemHeight(18);
    treeWidth = designWidth(treeWidth, treeReport->font());
    splitterTree->addWidget(treeReport);

    splitterEdit = new QSplitter(Qt::Vertical, splitterTree);
    splitterEdit->setObjectName("splitterEdit");
    splitterEdit->setChildrenCollapsible(false);
    splitterTree->addWidget(splitterEdit);
    pnlEditReport = makeComponent<TAdvPanel>(splitterEdit, "pnlEditReport");
    pnlEditReport->setCaptionText("<img src=\"idx:116\"><B>Template editor</B>");
    pnlEditReport->setHint("Editor of templates of part selected in tree, with their variables");
    pnlEditReport->setCloseButton(true);
    splitterEdit->addWidget(pnlEditReport);
    auto* editLayout = new QVBoxLayout(pnlEditReport->content());
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->setSpacing(0);
    pnlComboTemplate = makeComponent<TPanel>(pnlEditReport->content(), "pnlComboTemplate");
    pnlComboTemplate->setFrameShape(QFrame::NoFrame);
    auto* comboLayout = new QHBoxLayout(pnlComboTemplate);
    comboLayout->setContentsMargins(0, 0, 0, 0);
    comboTemplate = makeComponent<THTMLComboBox>(pnlComboTemplate, "comboTemplate");
    comboLayout->addWidget(comboTemplate);
    editLayout->addWidget(pnlComboTemplate);
    splitterKeywords = new QSplitter(Qt::Horizontal, pnlEditReport->content());
    splitterKeywords->setChildrenCollapsible(false);
    memoTemplate = makeComponent<TMemo>(splitterKeywords, "memoTemplate");
    // With no history in the memo itself, the undo and redo keys depend on eventFilter passing
    // them to the main window.
    memoTemplate->setUndoRedoEnabled(false);
    memoTemplate->setReadOnly(true); // until a template is shown
    // What it does not take is refused with a note rather than kept as "?"; the keys stay in the editor.
    memoTemplate->OnRefusedText = [this](const QString& text) {
        NoteUnheldText(memoTemplate, text, "Template \"" + currentMemo.attributeName + "\"");
    };
    listKeywords = makeComponent<THintList>(splitterKeywords, "listKeywords");
    splitterKeywords->addWidget(memoTemplate);
    splitterKeywords->addWidget(listKeywords);
    splitterKeywords->setStretchFactor(0, 1);
    editLayout->addWidget(splitterKeywords, 1);
    pnlEditReport->hide();

    htmlReport = makeComponent<THTMLViewer>(splitterEdit, "htmlReport");
    QPalette white = htmlReport->palette();
    white.setColor(QPalette::Base, Qt::white);
    htmlReport->setPalette(white);
    htmlReport->setOpenExternalLinks(false);
    // The font and style sheet belong to the document and are set before any page is loaded;
    // THTMLViewer::documentOf copies them to the documents it makes.
    htmlReport->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman")));
    htmlReport->document()->setDefaultStyleSheet("pre, code, tt { font-family: \"Courier New\"; }");
    // Calling each link handled makes the viewer return before it follows one, so a click cannot
    // replace the report by another page.
    htmlReport->OnHotSpotClick = [](const QString&, bool& handled) { handled = true; };
    htmlReport->OnImageRequest = [this](const std::string& source, QImage& image) {
        return htmlReportImageRequest(source, image);
    };
    htmlReport->OnPictureSize = [this](const std::string& source) { return shownPictureSize(source); };
    splitterEdit->addWidget(htmlReport);
    splitterEdit->setStretchFactor(1, 1);
    splitterTree->setStretchFactor(1, 1);
    // Comes after the panes have been added, since the sizes are handed out by pane index.
    applyPaneSizes();

    // Events.
    connect(toolRTemplTree, &QToolButton::clicked, this, [this] { toolRTemplTreeClick(); });
    connect(toolRTemplEdit, &QToolButton::clicked, this, [this] { toolRTemplEditClick(); });
    treeReport->OnCheckBoxClick = [this](QTreeWidgetItem* node, bool state) {
        treeReportCheckBoxClick(node, state);
    };
    treeReport->OnRadioClick = [this](QTreeWidgetItem* node) { treeReportRadioClick(node); };
    // The node is null when the tree is left without a current item.
    connect(treeReport, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { treeReportChange(node); });
    connect(comboTemplate, &QComboBox::currentIndexChanged, this, [this] { comboTemplateChange(); });
    connect(memoTemplate, &QPlainTextEdit::textChanged, this, [this] { memoTemplateChange(); });
    connect(listKeywords, &QListWidget::itemDoubleClicked, this, [this] { listKeywordsEnter(); });
    pnlEditReport->OnClose = [this] { pnlEditReportClose(); };
    // Keys and focus changes reach the memo itself, but the mouse reaches its viewport, so both
    // are watched.
    memoTemplate->installEventFilter(this);
    memoTemplate->viewport()->installEventFilter(this);
    listKeywords->installEventFilter(this);
    // Emitted when a handle is dragged, not by setSizes. So applyPaneSizes does not mark the
    // tree's width as chosen by the user.
    connect(splitterTree, &QSplitter::splitterMoved, this, [this] {
        treeWidth = splitterTree->sizes().value(0);
        treeWidthChosen = true;
    });
    connect(splitterEdit, &QSplitter::splitterMoved, this,
            [this] { editHeight = splitterEdit->sizes().value(0); });
    connect(splitterKeywords, &QSplitter::splitterMoved, this,
            [this] { keywordsWidth = splitterKeywords->sizes().value(1); });

    runState = 0;
    hide();
    progressWidget = progressFactory ? progressFactory(page, this) : nullptr;
    progressFrame = dynamic_cast<KBXProcess*>(progressWidget);
    if (progressWidget)
        progressWidget->hide();
    // Must precede ReadTemplate, which fills the member. A report that already names a solution
    // keeps the template it has.
    report = std::move(givenReport);
    if (!templateName.empty() && report && !report->sol && ReadTemplate(templateName))
        if (IMainFormServices* main = mainForm())
            main->SetTaskModified(6);
    UpdateCaption();
    // A page not yet built counts as changed; ShowReport clears this.
    reportModified = true;
    uiLanguage().applyToForm(this).collectFromForm(this);
}

TFrameRep::~TFrameRep() {
    // A build still running reports nothing more to a page that goes.
    releaseKeptBoxes();
}

void TFrameRep::releaseKeptBoxes() {
    // The flag also guards against a second release: after SetResult has cleared it, the
    // destructor finds nothing to do. A page whose view keeps no boxes leaves the kept ones alone.
    if (!view || !view->drawing->keepBoxes)
        return;
    view->drawing->keepBoxes = false;
    ZEFA::KBX::forgetKeptBoxes();
}

bool TFrameRep::ReadTemplate(const std::string& name) {
    IMainFormServices* main = mainForm();
    // The report is null while a build holds it, so no template can be read into it then.
    if (!report || !main || !isTemplateFileName(name))
        return false;
    const std::string path = main->ReportTemplatePath(name);
    // The built-in template needs no file; a template listed by its file says so when the file is gone.
    if (path.empty() && name == FormatHint(26))
        return false;
    // When no path was found, the record gets the bare file name, so the error shown can still
    // name the file.
    const Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(path.empty() ? templateFileOf(name) : path));
    if (path.empty()) {
        read->add(false, "FileOpenError", "The file is in neither template folder.");
        ShowFileError(ZEFA::KBX::streamCantOpen, read.get());
        return false;
    }
    // The declared encoding of the file holds; "utf-8" when it declares none. A refused file (one that is
    // no regular file among them) leaves the report as it was and says why.
    const ZEFA::KBX::StreamResult result = ZEFA::KBX::readReportFile(path, "utf-8", *report, *read);
    if (ShowFileError(result, read.get()))
        return false;
    ShowReadWarnings(read.get());
    return result == ZEFA::KBX::streamOk;
}

std::string TFrameRep::ProcessName() {
    auto* page = dynamic_cast<PagerPage*>(parentWidget());
    return page ? page->Caption() : std::string();
}

void TFrameRep::UpdateCaption() {
    if (auto* page = dynamic_cast<PagerPage*>(parentWidget())) {
        const std::string name = report ? report->name : std::string();
        const int solutionPage = ownerFrame ? ownerFrame->number + 1 : 0;
        // A report "Plan" with frame number 0 under the solution page numbered 1 reads "Plan 2-1";
        // without an owner it reads "Plan 0-1".
        page->setCaption(name + " " + std::to_string(solutionPage) + "-" + std::to_string(frameNumber + 1));
    }
    if (treeReport->topLevelItemCount() > 0 && report)
        treeReport->topLevelItem(0)->setText(0, toQString(FrameRepTitle(tniMain, report->name)));
}

Ptr<Solution> TFrameRep::GetSolution() const {
    // An owner still at work counts as having no solution, so Start returns without touching the
    // page.
    if (ownerFrame && ownerFrame->State() == psFinished)
        return ownerFrame->solution;
    return nullptr;
}

void TFrameRep::Start(Ptr<Solution>, Ptr<Report>) {
    // Both parameters are ignored: the build takes the owner's solution and the page's own report.
    Ptr<Solution> solution = GetSolution();
    // A running build has taken the report, so a second Start stops here before it clears
    // anything.
    if (!solution || !report || !progressFrame)
        return;
    pendingOutput = nullptr;
    htmlReport->clear();
    // The text and pictures kept belong to the former result and go before the new build begins.
    loadedHtml.clear();
    pictureCache.clear();
    failedPictures.clear();
    view = Ptr<ZEFA::KBX::GLView>(new ZEFA::KBX::GLView(Ptr<ZEFA::KBX::PackResult>(solution)));
    if (IMainFormServices* main = mainForm(); main && main->debugLevel() > 0)
        view->drawing->debug = true;
    // Each side's boxes are drawn once for all steps of the build.
    view->drawing->keepBoxes = true;
    runState = 0;
    hide();
    progressWidget->show();
    // The worker alone holds the report until SetResult gives it back, and builds it over a copy of the
    // solution: the page goes on drawing the solution meanwhile, and the two share no object.
    Ptr<Solution> copy = solution->reportCopy();
    // The page's solution is set aside only after the copy has been made from it; SetResult gives
    // it back to the report.
    builtOn = std::move(solution);
    // From here the member is null, which the other methods take as the sign that a build holds
    // the report. It must not be used again in this method.
    progressFrame->Start(std::move(copy), std::move(report));
    LoadLayout();
}

void TFrameRep::SetResult(Ptr<Solution>, Ptr<Report> given, int32_t) {
    // The report names the page's solution again, and the copy it was built over goes.
    if (given)
        given->sol = std::move(builtOn);
    if (given && given != report)
        report = std::move(given);
    // Released whether or not a report came back, as the boxes serve a single build.
    releaseKeptBoxes();
}

void TFrameRep::Done(const std::string&) {
    // A terminated run leaves the page as it is and does not run a waiting output.
    if (runState == psTerminated)
        return;
    ShowReport();
    if (!pendingOutput)
        return;
    // Once the progress frame has ended the run; a report changed again meanwhile is built again.
    QMetaObject::invokeMethod(
        this,
        [this, output = std::move(pendingOutput)] {
            if (runState == psFinished)
                OutputCurrent(output);
        },
        Qt::QueuedConnection);
    // A moved-from std::function has no certain value, so it is emptied by hand; otherwise a later
    // Done might run it again.
    pendingOutput = nullptr;
}

void TFrameRep::Rebuild() {
    // Saved first because Start ends in LoadLayout, which reads the sizes back; pane changes made
    // since the last save would be lost.
    SaveLayout();
    Start();
}

void TFrameRep::RebuildWhenShown() {
    // Only a report without a result text waits for a build. A page still hidden gets it from
    // showEvent.
    rebuildWhenShown = report && report->result_text.empty();
    // Shown already: the build starts once the restoring is done.
    if (rebuildWhenShown && isVisible())
        QMetaObject::invokeMethod(
            this, [this] { rebuildIfWaiting(); }, Qt::QueuedConnection);
}

void TFrameRep::showEvent(QShowEvent* event) {
    TFrame::showEvent(event);
    rebuildIfWaiting();
}

void TFrameRep::rebuildIfWaiting() {
    // When a condition fails the flag stays set, so a later showing of the page tries again.
    if (!rebuildWhenShown || !isVisible() || runState != psFinished || !report)
        return;
    // Cleared before the build, because ShowReport shows the page again at its end and showEvent
    // would otherwise start another build.
    rebuildWhenShown = false;
    Rebuild();
}

void TFrameRep::OutputCurrent(std::function<void()> output) {
    if (!output)
        return;
    if (reportModified && runState == psFinished) {
        // Rebuild may decline, for instance when the owner has no finished solution. The report is
        // then still here, and the output runs at once on the result there is.
        Rebuild();
        // The worker holds the report while the build runs.
        if (!report) {
            // Stored after Rebuild, since Start empties pendingOutput.
            pendingOutput = std::move(output);
            return;
        }
    }
    output();
}

void TFrameRep::ShowReport() {
    reportModified = false;
    // The tree is built once, for the first result; later builds only refresh it.
    if (treeReport->topLevelItemCount() == 0) {
        BuildTree();
        // Until a width is chosen, the tree shows its captions whole.
        if (!treeWidthChosen && treeWidth > 0 && treeReport->captionsWidth() > treeWidth) {
            // The width only grows here: captions 240 wide raise a tree of 180 to 240, while
            // captions 150 wide leave it alone.
            treeWidth = treeReport->captionsWidth();
            applyPaneSizes();
        }
    }
    RefreshTree();
    if (report) {
        // The fitted text is kept, and the page given to the viewer is made from it.
        loadedHtml = fitPictureTags(report->result_text);
        htmlReport->LoadFromString(toQString(shownReportPage(loadedHtml)));
    }
    show();
    if (progressWidget)
        progressWidget->hide();
    SetState(psFinished);
}

void TFrameRep::Close() {
    // An output waiting for the build is dropped, so closing the page does not set it off later.
    pendingOutput = nullptr;
    // A page at rest is only hidden and handed to the main window for restoring; while a build
    // runs, the close goes to the progress frame instead.
    if (runState == psFinished || runState == psTerminated) {
        auto* page = dynamic_cast<PagerPage*>(parentWidget());
        if (!page)
            return;
        IMainFormServices* main = mainForm();
        TAdvOfficePager* pager = main ? main->pagerMain() : nullptr;
        const int index = pager ? pager->indexOf(page) : -1;
        // The index is -1 without a main window or pager, or when the pager does not hold the
        // page; no tab is touched then.
        if (index >= 0) {
            pager->setTabVisible(index, false);
            pager->setCurrentIndex(0);
        }
        if (main)
            main->AddRestoreItem(page);
    } else if (progressFrame) {
        progressFrame->Close();
    }
    SaveLayout();
}

void TFrameRep::Stop() {
    // Only a build under way can be stopped; for a finished or terminated one this does nothing.
    if (runState != psFinished && runState != psTerminated && progressFrame)
        progressFrame->Stop();
}

bool TFrameRep::TreeShown() const {
    // isHidden tells whether the tree itself was hidden, so the answer also holds while the whole
    // page is not on screen, where isVisible would be false. A width of 0 counts as not shown.
    return !treeReport->isHidden() && treeWidth > 0;
}

bool TFrameRep::EditShown() const {
    return !pnlEditReport->isHidden() && editHeight > 0;
}

void TFrameRep::setSplitterShown(QSplitter* splitter, bool shown) {
    // Handle 1 lies between the first two panes and exists only once there is a second one; Qt
    // keeps handle 0 hidden.
    if (splitter->count() > 1)
        splitter->handle(1)->setVisible(shown);
}

void TFrameRep::applyPaneSizes() {
    // In a splitter 800 wide a tree of 180 leaves 620. In one only 100 wide the rest would be -80,
    // and the lower bound makes it 1.
    splitterTree->setSizes({treeWidth, std::max(1, splitterTree->width() - treeWidth)});
    splitterEdit->setSizes({editHeight, std::max(1, splitterEdit->height() - editHeight)});
    // Here the second pane keeps its width, and the memo takes the rest.
    splitterKeywords->setSizes({std::max(1, splitterKeywords->width() - keywordsWidth), keywordsWidth});
}

void TFrameRep::SaveLayout() {
    TRegistry registry;
    if (!registry.OpenKey(layoutKey, true))
        return;
    // Stores the remembered sizes, not the present ones, so a hidden pane comes back as wide or
    // high as it was.
    registry.WriteInteger("RepTreeWidth", treeWidth);
    registry.WriteInteger("RepVisibleTree", treeReport->isHidden() ? 0 : 1);
    registry.WriteInteger("ReppnlEditReportHeight", editHeight);
    registry.WriteInteger("RepKeywordsWidth", keywordsWidth);
    registry.WriteInteger("ReppnlEditReportVisible", pnlEditReport->isHidden() ? 0 : 1);
    registry.CloseKey();
}

void TFrameRep::LoadLayout() {
    TRegistry registry;
    if (registry.OpenKey(layoutKey, false)) {
        // A missing value, or one that cannot be read as an integer, leaves its setting alone and
        // does not keep the others from being read.
        auto read = [&registry](const char* name, auto apply) {
            if (!registry.ValueExists(name))
                return;
            try {
                apply(registry.ReadInteger(name));
            } catch (const ERegistryException&) {
            }
        };
        // A damaged size (below 0, past the largest a widget takes) leaves the designed one.
        const auto size = [](int& kept, bool* chosen = nullptr) {
            // This lambda is called after the outer one has returned: it refers to the member
            // itself and holds its own copy of the pointer.
            return [&kept, chosen](int value) {
                if (!SplitterLayout::soundSize(value, 0))
                    return;
                kept = value;
                if (chosen)
                    *chosen = true;
            };
        };
        // A stored width counts as chosen, so ShowReport no longer widens the tree to its
        // captions.
        read("RepTreeWidth", size(treeWidth, &treeWidthChosen));
        read("RepVisibleTree", [this](int value) { treeReport->setVisible(value != 0); });
        read("ReppnlEditReportHeight", size(editHeight));
        read("ReppnlEditReportVisible", [this](int value) { pnlEditReport->setVisible(value != 0); });
        read("RepKeywordsWidth", size(keywordsWidth));
        registry.CloseKey();
    }
    // The editor is not shown without the tree, so a hidden tree hides it too, whatever was stored
    // for it.
    if (treeWidth == 0 || treeReport->isHidden()) {
        toolRTemplTree->setChecked(false);
        setSplitterShown(splitterTree, false);
        pnlEditReport->hide();
        toolRTemplEdit->setChecked(false);
    } else if (editHeight == 0 || pnlEditReport->isHidden()) {
        toolRTemplEdit->setChecked(false);
        setSplitterShown(splitterEdit, false);
    } else {
        setSplitterShown(splitterEdit, true);
    }
    // Comes last, once the stored sizes and the visibility of the panes are settled.
    applyPaneSizes();
}

void TFrameRep::toolRTemplTreeClick() {
    ToggleTree();
    // The click has already flipped the button, so its state is set again from what is really
    // shown.
    toolRTemplTree->setChecked(TreeShown());
    if (!toolRTemplTree->isChecked())
        toolRTemplEdit->setChecked(false);
}

void TFrameRep::toolRTemplEditClick() {
    ToggleEditPanel();
    toolRTemplEdit->setChecked(EditShown());
}

void TFrameRep::ToggleTree() {
    // Hiding the tree takes the editor with it, but showing the tree again does not bring the
    // editor back.
    if (TreeShown()) {
        treeReport->hide();
        setSplitterShown(splitterTree, false);
        pnlEditReport->hide();
        setSplitterShown(splitterEdit, false);
        return;
    }
    // With a width of 0 TreeShown would stay false even after show, and the next click could not
    // hide the tree.
    if (treeWidth == 0)
        treeWidth = designWidth(100, treeReport->font());
    treeReport->show();
    setSplitterShown(splitterTree, true);
    applyPaneSizes();
}

void TFrameRep::ToggleEditPanel() {
    if (EditShown()) {
        pnlEditReport->hide();
        setSplitterShown(splitterEdit, false);
        return;
    }
    // EditShown needs a height above 0, so a pane dragged or stored at 0 gets 100 pixels.
    if (editHeight == 0)
        editHeight = 100;
    pnlEditReport->show();
    setSplitterShown(splitterEdit, true);
    // Opening the editor opens the tree as well, since the editor works on the part selected
    // there.
    if (treeWidth == 0)
        treeWidth = designWidth(100, treeReport->font());
    treeReport->show();
    setSplitterShown(splitterTree, true);
    toolRTemplTree->setChecked(true);
    applyPaneSizes();
}

void TFrameRep::pnlEditReportClose() {
    pnlEditReport->hide();
    setSplitterShown(splitterEdit, false);
    // The panel's own close button does not go through the tool button, which has to be unchecked
    // here.
    toolRTemplEdit->setChecked(false);
}

void TFrameRep::LanguageChanged() {
    // Makes the next OutputCurrent build the report again, so that output does not keep the former
    // language.
    reportModified = true;
    for (QTreeWidgetItemIterator it(treeReport); *it; ++it) {
        // Titles are looked up again by node id, so the nodes and their states stay; only the main
        // node's title also takes the report's name.
        const TreeNodeID id = NodeID(*it);
        const std::string title =
            id == tniMain ? FrameRepTitle(id, report ? report->name : std::string()) : FrameRepTitle(id);
        (*it)->setText(0, toQString(title));
    }
    // During a build the worker holds the report: nothing to reload.
    if (report)
        ReadTemplate(report->name);
}

const ObjGridColDescr* TFrameRep::EntryAt(const QPoint& point) const {
    QTreeWidgetItem* node = treeReport->itemAt(point);
    if (!node)
        return nullptr;
    // The pointer leads into the shared table, so the caller must not delete it. A node without an
    // entry gives null, as does a point with no node.
    auto found = FrameRepTexts.find(NodeID(node));
    return found == FrameRepTexts.end() ? nullptr : &found->second;
}

bool TFrameRep::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps an event from its widget; the other branches only take note and let it
    // go on.
    if (watched == memoTemplate && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The memo keeps no undo of its own: the main window's undo takes every edit back.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // The key is swallowed even when there is no main window, so the memo does not see it
            // in either case.
            if (IMainFormServices* main = mainForm()) {
                if (key->matches(QKeySequence::Undo))
                    main->undoManager().undo(1);
                else
                    main->undoManager().redo(1);
            }
            return true;
        }
        // The filter runs before the memo takes the key, so the caret is still where it was before
        // the edit.
        memoTemplateCaret();
        keyTyped = true;
    } else if (watched == memoTemplate && event->type() == QEvent::FocusOut) {
        EndTemplateBurst();
    } else if (watched == memoTemplate->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the click has moved the caret.
        QMetaObject::invokeMethod(
            this, [this] { memoTemplateCaret(); }, Qt::QueuedConnection);
    } else if (watched == listKeywords && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter have separate key codes. These keys do what a double click
        // does and are kept from the list.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            listKeywordsEnter();
            return true;
        }
    }
    return TFrame::eventFilter(watched, event);
}
