// The main window's result pages: closing hides a page and lists it under "Restore", choosing the
// entry brings it back; the pages go only with the task.
#include "ui/common/HintTexts.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/main/TMainForm.h"
#include "ui/main/URActPage.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/thr_frame/FrameThr.h"
#include "ui/undo_redo/URManager.h"

#include <QMenu>

void TMainForm::pagerMainClosePage(int index, bool& allow) {
    allow = false;
    ClosePage(index);
}

void TMainForm::ClosePage(int index) {
    if (index <= 0 || index >= pagerMain_->count())
        return;
    if (KBXProcess* process = ProcessOfPage(pagerMain_->widget(index)))
        process->Close();
    for (int before = index - 1; before >= 0; --before)
        if (before == 0 || pagerMain_->isTabVisible(before)) {
            pagerMain_->setCurrentIndex(before);
            break;
        }
}

KBXProcess* TMainForm::ProcessOfPage(QWidget* page) const {
    if (!page)
        page = pagerMain_->currentWidget();
    if (!page || page == pageTask)
        return nullptr;
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isHidden())
            continue;
        if (auto* thr = qobject_cast<TFrameThr*>(widget))
            return thr;
        if (auto* frame = qobject_cast<TFrameSol*>(widget))
            return frame;
    }
    return nullptr;
}

void TMainForm::AddRestoreItem(QWidget* page) {
    auto* sheet = qobject_cast<PagerPage*>(page);
    if (!sheet)
        return;
    auto* item = new TMenuItem(page);
    item->setCaption(sheet->Caption());
    item->setHint("&" + FormatHint(25, sheet->Caption()));
    connect(item, &QAction::triggered, this, [this, item] { restoreMenuClick(item); });
    mitemRestore->addAction(item);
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
    item->deleteLater();
    mitemRestore->removeAction(item);
}

void TMainForm::ShowClosedPage(QWidget* page) {
    const int index = page ? pagerMain_->indexOf(page) : -1;
    if (index < 0)
        return;
    SetModified(5);
    pagerMain_->setTabVisible(index, true);
    KBXProcess* process = ProcessOfPage(page);
    if (process && process->State() == psPaused)
        process->Start(nullptr, nullptr);
    pagerMain_->setCurrentIndex(index);
}

void TMainForm::RecordPageOpened(QWidget* page) {
    if (!replaying_)
        undoManager_.add(std::make_unique<URActPage>(page, true));
}

void TMainForm::CloseAllPages() {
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
        return;
    }
}
