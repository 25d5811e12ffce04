// The main window's result pages: closing hides a page and lists it under "Restore", choosing the
// entry brings it back; the pages go only with the task.
#include "ui/common/HintTexts.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/main/TMainForm.h"
#include "ui/main/URActPage.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/thr_frame/FrameThr.h"
#include "ui/undo_redo/URManager.h"

#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

using ZEFA::Ptr;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

// The report frame's solution frame, when the page holds a report frame.
TFrameSol* reportOwner(TFrameRep* frame) {
    return frame ? frame->ownerFrame.data() : nullptr;
}

} // namespace

void TMainForm::SetPageImage(QWidget* page, int image) {
    // The number is also kept on the page, where AddRestoreItem reads it for the menu entry. A
    // page that is not in the pager yet gets the property alone, without a tab icon.
    page->setProperty("imageIndex", image);
    const int index = pagerMain_->indexOf(page);
    if (index >= 0)
        pagerMain_->setTabIcon(index, TImageList::iconOf(image));
}

void TMainForm::pagerMainClosePage(int index, bool& allow) {
    // The pager must not remove the tab itself: the page is needed for the Restore menu and the
    // undo steps.
    allow = false;
    ClosePage(index);
}

void TMainForm::ClosePage(int index) {
    // Index 0 is the task page, which cannot be closed.
    if (index <= 0 || index >= pagerMain_->count())
        return;
    QWidget* page = pagerMain_->widget(index);
    // A solution page takes its shown report pages with it.
    TFrameSol* frame = SolFrameOfPage(page);
    if (frame && frame->solution)
        for (int other = 1; other < pagerMain_->count(); ++other) {
            // Report pages already hidden are passed over, so they are not closed a second time.
            if (other == index || !pagerMain_->isTabVisible(other))
                continue;
            QWidget* reportPage = pagerMain_->widget(other);
            if (reportOwner(RepFrameOfPage(reportPage)) != frame)
                continue;
            if (KBXProcess* process = ProcessOfPage(reportPage))
                process->Close();
        }
    if (KBXProcess* process = ProcessOfPage(page))
        process->Close();
    ShowPageBefore(index);
}

// Picks the nearest visible tab to the left. With tab 2 hidden, closing tab 3 shows tab 1; if
// nothing else is visible, the task page at 0 ends the search.
void TMainForm::ShowPageBefore(int index) {
    for (int before = index - 1; before >= 0; --before)
        if (before == 0 || pagerMain_->isTabVisible(before)) {
            pagerMain_->setCurrentIndex(before);
            break;
        }
}

// Removes the page of a run for good instead of hiding it. The task page and a frame whose page is
// not in the pager are ignored.
void TMainForm::DropRunPage(TFrameSol* frame) {
    QWidget* page = frame ? frame->parentWidget() : nullptr;
    const int index = page ? pagerMain_->indexOf(page) : -1;
    if (index <= 0)
        return;
    // Undo steps hold the bare page pointer, so those naming this page have to go before it is
    // deleted.
    undoManager_.forget([page](const URAction& action) {
        const auto* step = dynamic_cast<const URActPage*>(&action);
        return step && step->page == page;
    });
    // An unchanged counter means nothing has marked the task since MarkRunPageOpened, so the mark
    // from before the run comes back. After a later change the present mark stays.
    if (markChanges == frame->markChangesAtRun) {
        SetModified(0);
        SetModified(frame->markBeforeRun);
    }
    // Read before removeTab, which itself changes the current index.
    const bool shown = pagerMain_->currentIndex() == index;
    pagerMain_->removeTab(index);
    if (shown)
        ShowPageBefore(index);
    // The run's frames are still being called back.
    page->deleteLater();
}

// A null page stands for the current one. The task page, and a page with none of the three frames
// showing, give null.
KBXProcess* TMainForm::ProcessOfPage(QWidget* page) const {
    if (!page)
        page = pagerMain_->currentWidget();
    if (!page || page == pageTask)
        return nullptr;
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden tells whether the widget itself was hidden, not whether it is on screen, so
        // this also works for pages behind other tabs. Where a progress frame shares the page with
        // another frame, the one not hidden answers.
        if (!widget || widget->isHidden())
            continue;
        if (auto* thr = qobject_cast<TFrameThr*>(widget))
            return thr;
        if (auto* frame = qobject_cast<TFrameSol*>(widget))
            return frame;
        if (auto* frame = qobject_cast<TFrameRep*>(widget))
            return frame;
    }
    return nullptr;
}

TFrameRep* TMainForm::RepFrameOfPage(QWidget* page) const {
    if (!page)
        page = pagerMain_->currentWidget();
    if (!page || page == pageTask)
        return nullptr;
    // Finds the report frame even while it is hidden, behind its progress for instance, where
    // ProcessOfPage would pass it over.
    return page->findChild<TFrameRep*>(QString(), Qt::FindDirectChildrenOnly);
}

TFrameThr* TMainForm::ThrFrameOfPage(QWidget* page) const {
    TFrameSol* frame = SolFrameOfPage(page);
    TFrameThr* progress = frame ? frame->frameThr.data() : nullptr;
    return progress && !progress->isHidden() ? progress : nullptr;
}

QObject* TMainForm::HelpObject() {
    if (pagerMain_->currentWidget() == pageTask)
        return this;
    // A running progress is asked for first, because the solution frame it belongs to is on the
    // same page and would be found as well.
    if (TFrameThr* progress = ThrFrameOfPage())
        return progress;
    if (TFrameSol* frame = SolFrameOfPage())
        return frame;
    return RepFrameOfPage();
}

// Builds the page without adding it to the pager. The caller gets the frame and reaches the page
// through parentWidget, so the frame must stay a direct child of the page.
TFrameRep* TMainForm::NewReportPage(const Ptr<Report>& report, const std::string& templateName,
                                    TFrameSol* owner) {
    auto* page = new TAdvOfficePage(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrameRep(page, report, templateName, owner);
    layout->addWidget(frame);
    if (frame->progressWidget)
        layout->addWidget(frame->progressWidget);
    return frame;
}

// False stands for a null report alone. The page is opened next to a visible page whose frame
// holds the very same solution object; when there is none, no page is made and the result is still
// true.
bool TMainForm::AddReportPage(const Ptr<Report>& report, const std::string& name) {
    if (!report)
        return false;
    for (int index = 1; index < pagerMain_->count(); ++index) {
        if (!pagerMain_->isTabVisible(index))
            continue;
        TFrameSol* owner = SolFrameOfPage(pagerMain_->widget(index));
        if (!owner || !owner->solution || owner->solution.get() != report->sol.get())
            continue;
        TFrameRep* frame = NewReportPage(report, name, owner);
        QWidget* page = frame->parentWidget();
        pagerMain_->AddSheet(qobject_cast<TAdvOfficePage*>(page));
        // Comes after AddSheet, since the icon can be set once the page has a tab index.
        SetPageImage(page, 103);
        pagerMain_->setCurrentWidget(page);
        frame->ShowReport();
        frame->reportModified = true;
        frame->RebuildWhenShown();
        break;
    }
    return true;
}

// Rebuilds the stored results from the tabs, from left to right, leaving out hidden pages and
// unfinished work. With tabs for solution A, a report of A, an unfinished solution B and a report
// of B, just A and its report are stored.
void TMainForm::StoreResultPages() {
    objective->solutions.clear();
    std::vector<const Solution*> stored;
    for (int index = 1; index < pagerMain_->count(); ++index) {
        if (!pagerMain_->isTabVisible(index))
            continue;
        QWidget* page = pagerMain_->widget(index);
        TFrameSol* frame = SolFrameOfPage(page);
        if (frame && frame->State() == psFinished && frame->solution) {
            objective->addSolution(frame->solution);
            stored.push_back(frame->solution.get());
            continue;
        }
        // A report goes only behind its own stored solution.
        TFrameRep* reportFrame = RepFrameOfPage(page);
        if (!reportFrame || reportFrame->State() != psFinished || !reportFrame->report)
            continue;
        Ptr<Solution> solution = reportFrame->GetSolution();
        if (!solution || std::find(stored.begin(), stored.end(), solution.get()) == stored.end())
            continue;
        // Ties the report to the solution object that was stored above.
        reportFrame->report->sol = solution;
        objective->addReport(reportFrame->report);
    }
}

void TMainForm::AddRestoreItem(QWidget* page) {
    auto* sheet = qobject_cast<PagerPage*>(page);
    if (!sheet)
        return;
    // The page is the item's parent, and this is the link by which restoreMenuClick and
    // ShowClosedPage get from an entry back to its page.
    auto* item = new TMenuItem(page);
    item->setText(literalAmpersands(toQString(sheet->Caption())));
    item->setHint("&" + FormatHint(25, sheet->Caption()));
    const QVariant image = page->property("imageIndex");
    if (image.isValid())
        item->ImageIndex = image.toInt();
    if (image.isValid())
        item->setIcon(TImageList::iconOf(image.toInt()));
    connect(item, &QAction::triggered, this, [this, item] { restoreMenuClick(item); });
    mitemRestore->addAction(item);
    // While undo or redo is replaying, the step exists already and must not be recorded again.
    // False records a closing, true an opening.
    if (!replaying_)
        undoManager_.add(std::make_unique<URActPage>(page, false));
    SetModified(SolFrameOfPage(page) ? 5 : 6);
}

void TMainForm::restoreMenuClick(QObject* sender) {
    auto* item = qobject_cast<TMenuItem*>(sender);
    if (!item)
        return;
    auto* page = qobject_cast<QWidget*>(item->parent());
    if (!replaying_ && page)
        undoManager_.add(std::make_unique<URActPage>(page, true));
    ShowClosedPage(page);
    // This runs inside the item's own triggered signal, so deletion waits for the event loop.
    // Removing the action from the menu takes effect at once.
    item->deleteLater();
    mitemRestore->removeAction(item);
}

void TMainForm::ShowClosedPage(QWidget* page) {
    const int index = page ? pagerMain_->indexOf(page) : -1;
    if (index < 0)
        return;
    if (TFrameRep* reportFrame = RepFrameOfPage(page)) {
        // The report's hidden solution page comes back with it.
        TFrameSol* owner = reportOwner(reportFrame);
        // A copy of the list, because restoreMenuClick takes entries out of the menu during the
        // loop.
        const QList<QAction*> entries = mitemRestore->actions();
        for (QAction* entry : entries) {
            auto* entryPage = qobject_cast<QWidget*>(entry->parent());
            const int entryIndex = entryPage ? pagerMain_->indexOf(entryPage) : -1;
            // Leaving out the page itself keeps the call from restoring the same entry again. The
            // solution's entry goes through restoreMenuClick, so it gets its own undo step and
            // leaves the menu as well.
            if (entryPage != page && entryIndex > 0 && !pagerMain_->isTabVisible(entryIndex) && owner &&
                SolFrameOfPage(entryPage) == owner)
                restoreMenuClick(entry);
        }
        SetModified(6);
        pagerMain_->setTabVisible(index, true);
    } else {
        SetModified(5);
        pagerMain_->setTabVisible(index, true);
        KBXProcess* process = ProcessOfPage(page);
        // A solution paused while its page was closed goes on running when the page returns.
        if (process && process->State() == psPaused)
            process->Start(nullptr, nullptr);
    }
    // Comes last because restoring the solution page above made that page current; the page asked
    // for ends up in front.
    pagerMain_->setCurrentIndex(index);
}

void TMainForm::ClearRestoreMenu() {
    const QList<QAction*> entries = mitemRestore->actions();
    for (QAction* entry : entries) {
        mitemRestore->removeAction(entry);
        // The entries are children of their pages, so taking them out of the menu would not free
        // them.
        delete entry;
    }
}

void TMainForm::RecordPageOpened(QWidget* page) {
    if (!replaying_)
        undoManager_.add(std::make_unique<URActPage>(page, true));
}

void TMainForm::MarkRunPageOpened(TFrameSol* frame) {
    // The order matters: the old mark is saved before SetModified replaces it, and the counter is
    // read afterwards so that it includes this change. DropRunPage then sees a difference just
    // when something else marked the task later.
    frame->markBeforeRun = modified;
    SetModified(5);
    frame->markChangesAtRun = markChanges;
}

void TMainForm::CloseAllPages() {
    // Works from the last tab down to the task page, so the remaining indexes do not shift.
    while (pagerMain_->count() > 1) {
        QWidget* page = pagerMain_->widget(pagerMain_->count() - 1);
        pagerMain_->removeTab(pagerMain_->count() - 1);
        // The page object stays for the undo actions that name it; what it holds goes.
        const QObjectList contents = page->children();
        for (QObject* child : contents)
            if (child->isWidgetType() || qobject_cast<TMenuItem*>(child))
                delete child;
    }
}

void TMainForm::pagerMainChange() {
    QWidget* page = pagerMain_->currentWidget();
    if (!page || page == pageTask)
        return;
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isHidden())
            continue;
        if (auto* frame = qobject_cast<TFrameSol*>(widget))
            frame->FocusView();
        // The first child that is not hidden decides: a solution frame gets the focus, while
        // anything else, such as a progress frame, leaves it where it is.
        return;
    }
}
