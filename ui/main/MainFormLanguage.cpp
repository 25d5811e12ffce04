// The main window's Language menu: switching the language of everything open (and re-applying it after
// the text editor), and the main window's own texts, the task page's caption and hint.
#include "ui/alert_form/TAlertForm.h"
#include "ui/alert_set_form/TAlertSetForm.h"
#include "ui/common/HintTexts.h"
#include "ui/common/ReplayScope.h"
#include "ui/dlg_report/TDlgReport.h"
#include "ui/dlg_transl/TDlgTransl.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/grids/GridMng.h"
#include "ui/lang/ClassSteps.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"

#include <QMenu>

void TMainForm::registerOwnTextSteps() {
    // The static makes the registration run once per process, however many main windows are built.
    // The pair belongs together: ApplyOwnTexts writes a language's texts to the window and
    // CollectOwnTexts reads them back.
    static const bool registered =
        registerClassSteps<TMainForm>("TMainForm", &TMainForm::ApplyOwnTexts, &TMainForm::CollectOwnTexts);
    (void)registered;
}

void TMainForm::buildLanguageCommands() {
    actTextEdit = makeAction("actTextEdit", "&Edit text constans", "Language",
                             "Edit texts of program in two languages side by side");
    actTextEdit->ImageIndex = 129;
    actTextEdit->setShortcut(QKeySequence("Ctrl+Shift+T"));
    // No menu or button carries it: the form takes its short-cut.
    addAction(actTextEdit);
    connect(actTextEdit, &QAction::triggered, this, &TMainForm::actTextEditExecute);
}

void TMainForm::FillLanguageMenu() {
    mitmLang->setUpdatesEnabled(false);
    mitmLang->clear();
    // The items stand in the order of languages.langs and nothing else is in the menu.
    // langMenuClick relies on this, taking an item's position as the language's index.
    for (int i = 0; i < static_cast<int>(languages.langs.size()); ++i) {
        // Owned by the menu and unnamed: the language walks leave the items alone.
        auto* item = new QAction(toQString(languages.langName(i)), mitmLang);
        item->setCheckable(true);
        item->setChecked(i == languages.current);
        connect(item, &QAction::triggered, this, [this, item] { langMenuClick(item); });
        mitmLang->addAction(item);
    }
    mitmLang->setUpdatesEnabled(true);
}

namespace {

// Applies the language to a form or frame, then collects from it.
void applyAndCollect(LangText& language, QObject* form) {
    // The order counts: the language's texts are put on the form first, so collecting reads the
    // form in this language and not in the previous one. A null form is skipped, which lets
    // callers pass windows that were not created.
    if (form)
        language.applyToForm(form).collectFromForm(form);
}

void applyAndCollect(LangText& language, GridMng* manager) {
    if (manager)
        language.applyToGrid(*manager).collectFromGrid(*manager);
}

} // namespace

// A menu item as sender switches to its language. A null sender keeps the current language and
// applies its texts again, so it gets past the test for an unchanged language.
void TMainForm::langMenuClick(QObject* sender) {
    ReplayScope replay(false, this);

    const QList<QAction*> items = mitmLang->actions();
    auto* item = qobject_cast<QAction*>(sender);
    const auto position = item ? items.indexOf(item) : -1;
    if (sender && (position < 0 || position == languages.current))
        return;
    // The name typed for the next result stays with the language it was typed in.
    StoreSolutionName();
    if (sender) {
        // The menu has no exclusive group, so the marks are moved by hand. Going from language 0
        // to 2 unchecks item 0, sets current to 2 and checks item 2.
        if (languages.current >= 0 && languages.current < items.size())
            items[languages.current]->setChecked(false);
        if (position < static_cast<int>(languages.langs.size()))
            languages.current = static_cast<int>(position);
        if (languages.current < items.size())
            items[languages.current]->setChecked(true);
    } else {
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == languages.current);
    }

    // Fetched after current has changed; taken earlier, it would be the language being left.
    LangText& language = languages.currentLanguage();
    language.applyUndoTexts(undoManager_.descriptions).collectUndoTexts(undoManager_.descriptions);
    applyAndCollect(language, this);
    // Page 0 is the task page and belongs to the form handled above. Hidden pages are counted too,
    // so a page restored later already shows the new language.
    for (int i = 1; i < pagerMain_->count(); ++i) {
        QWidget* page = pagerMain_->widget(i);
        if (TFrameSol* solution = SolFrameOfPage(page)) {
            applyAndCollect(language, solution);
        } else if (TFrameRep* report = RepFrameOfPage(page)) {
            applyAndCollect(language, report);
            report->LanguageChanged();
        }
    }
    applyAndCollect(language, dlgTransl);
    applyAndCollect(language, dlgReport);
    for (TAdvPanel* panel : {pnlTaskItm, pnlTaskVeh, pnlTaskAlg})
        applyAndCollect(language, managerOf(panel));
    applyAndCollect(language, alertSetForm);
    applyAndCollect(language, alertForm);
    applyAndCollect(language, managerOf(pnlTaskPal));
    applyAndCollect(language, exampForm);
    RetranslateDBTree();
    if (exampForm)
        exampForm->LoadPage();

    edtSolName->setText(toQString(FormatHint(24)));
    // Runs after the general text was put into the field and after current changed, as the
    // counterpart of StoreSolutionName above.
    LoadSolutionName();
}

void TMainForm::actTextEditExecute() {
    if (dlgTransl)
        dlgTransl->ShowModal();
    // The editor may have changed texts of the language in use, so everything open is given them
    // again although the language is the same.
    langMenuClick(nullptr);
}

void TMainForm::ApplyOwnTexts(TextContainer& group) {
    // The charset stays with the language's texts: Qt's fonts take any script.
    auto found = group.find("_PageTask");
    // A language without this entry leaves the page's caption and hint as they are.
    if (found == group.end())
        return;
    if (auto* page = dynamic_cast<PagerPage*>(pageTask)) {
        page->setCaption(found->second.name);
        page->setHint(found->second.desc);
    }
    if (group.name.empty())
        group.name = FormatHint(27);
}

void TMainForm::CollectOwnTexts(TextContainer& group) {
    TextElement entry;
    // The existing entry is the starting point because just its name and description are replaced;
    // its other fields, such as help, survive the write-back below.
    if (auto found = group.find("_PageTask"); found != group.end())
        entry = found->second;
    if (auto* page = dynamic_cast<PagerPage*>(pageTask)) {
        entry.name = page->Caption();
        entry.desc = page->Hint();
    }
    group["_PageTask"] = entry;
    // A name the language already gives the group is kept; the hint text fills an empty one.
    if (group.name.empty())
        group.name = FormatHint(27);
}
