/*
 * Replays the opening or closing of a page in the main window, where sense decides which of the
 * two undo performs and redo does the opposite. The page current at construction is remembered so
 * that closing can return to it.
 */
#include "ui/main/URActPage.h"

#include "ui/common/ReplayScope.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/LangFormat.h"
#include "ui/platform/Panels.h"
#include "ui/sol_frame/FrameSol.h"

URActPage::URActPage(QWidget* page, bool opened) : page(page), sense(opened ? 1 : 0) {
    if (MainForm)
        active = MainForm->pagerMain_->currentWidget();
}

int32_t URActPage::imageIndex() const {
    if (sense == 0)
        return 119;
    if (!MainForm)
        return 0;
    return MainForm->SolFrameOfPage(page) ? 73 : MainForm->RepFrameOfPage(page) ? 103 : 0;
}

std::string URActPage::description() const {
    if (!keptDescription().empty())
        return keptDescription();
    // The page pointer turns null once the page is destroyed, and the title is then empty; a
    // description kept earlier avoids this.
    auto* sheet = qobject_cast<PagerPage*>(page.data());
    return keepDescription(
        formatLangText(descriptionFormat(), "Open/close page \"%s\"", sheet ? sheet->Caption().c_str() : ""));
}

void URActPage::closeAndReturn() {
    if (!MainForm || !page)
        return;
    MainForm->ClosePage(MainForm->pagerMain_->indexOf(page));
    // A remembered page destroyed meanwhile reads as null, so the task page takes its place.
    QWidget* target = active && active != page ? active.data() : MainForm->pageTask;
    MainForm->pagerMain_->setCurrentWidget(target);
}

void URActPage::show() {
    if (MainForm)
        MainForm->ShowClosedPage(page);
}

void URActPage::undo() {
    if (!MainForm)
        return;
    ReplayScope replay(false, MainForm);
    // For an opened page (sense 1) undo closes it; for a closed one (sense 0) undo shows it.
    sense ? closeAndReturn() : show();
}

void URActPage::redo() {
    if (!MainForm)
        return;
    ReplayScope replay(false, MainForm);
    sense ? show() : closeAndReturn();
}
