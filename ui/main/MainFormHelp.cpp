// The main window's help: the help pages of the current language in the help window, the context-help
// mode (the next click on a control opens that control's page), the start page, the examples and the
// debug check.
#include "ui/about_box/TAboutBox.h"
#include "ui/common/HintTexts.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/grids/GridMng.h"
#include "ui/main/HelpViewer.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/OpenLink.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/Views.h"
#include "ui/reports/FrameRep.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#ifndef QUOBEL_START_PAGE
// A build that defines the macro itself keeps its own value; this one is the fallback behind
// StartPage.
#define QUOBEL_START_PAGE ""
#endif

namespace {

// The click that ends the context-help mode: the form holds the mouse, so every press comes to it.
class ContextHelpClicks : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Not while the form is being destroyed: it is no main window then.
        auto* form = event->type() == QEvent::MouseButtonPress ? qobject_cast<TMainForm*>(watched) : nullptr;
        // Returning false passes the event on untouched, so outside the mode a press on the form
        // works as usual.
        if (!form || !form->contextHelp)
            return false;
        // The point goes on in screen coordinates because FormClick maps it into whichever page
        // object it searches. The true below then swallows the press, so it has no second effect
        // on the form.
        form->FormClick(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
};

// F1 while a task table has the focus opens that table's page: the key is taken before the window's
// Help command (the contents) gets it as its shortcut.
class TableHelpKey : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride before it matches short-cuts. Accepting it makes the key
        // arrive as an ordinary KeyPress instead of triggering actHelp, so both events have to be
        // handled here.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* form = qobject_cast<TMainForm*>(watched);
        // The modifiers must match exactly: F1 with Shift or Ctrl passes through even when a table
        // has the focus.
        if (!form || key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        GridMng* table = form->FocusedTable();
        if (!table)
            return false;
        key->accept();
        // One key stroke passes here twice; the page opens on the second event, so it is shown
        // once.
        if (event->type() == QEvent::KeyPress)
            form->ShowHelpTopic("tables", table->gridKey(), {});
        return true;
    }
};

void showNoHelp(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, toQString(FormatHint(30)), toQString(FormatHint(31)),
                    QMessageBox::Ok, parent);
    box.exec();
}

// A control the help can name: one linked to an action, or one named by the program (Qt's own inner
// widgets, such as a grid's viewport, are named "qt_...").
bool helpControl(const QWidget* widget) {
    // Tool buttons made by a tool bar from its actions may have no object name, so the linked
    // action is enough.
    if (auto* button = qobject_cast<const QToolButton*>(widget); button && button->defaultAction())
        return true;
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The action a clicked control stands for: a tool button's, or the one a component is linked to.
QAction* actionOf(QWidget* control) {
    if (auto* button = qobject_cast<QToolButton*>(control))
        return button->defaultAction();
    if (TComponent* component = asComponent(control))
        return component->Action();
    return nullptr;
}

// The form or frame that owns a control: its nearest frame or window above it.
QWidget* ownerOf(QWidget* control) {
    // The walk starts at the parent, so a control that is itself a frame gets the frame or window
    // around it. A control without a parent gives null.
    QWidget* owner = control->parentWidget();
    while (owner && !owner->isWindow() && !owner->inherits("TFrame"))
        owner = owner->parentWidget();
    return owner;
}

} // namespace

// Runs after the menus, the tool bar, the timers and actAbout exist, since it inserts into and
// connects to them.
void TMainForm::buildHelpCommands() {
    actHelp->setCaption("&Help");
    actHelp->setHint("Show help ");
    actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    actHelpContext->setCaption("Help &Context");
    actHelpContext->setHint("Show help about selected object");
    actHelpContext->setCheckable(true);
    actHelpStart = makeAction("actHelpStart", "&Getting started", "Help");
    actHelpStart->setHint("Help about programm on web site");
    actHelpExamp = makeAction("actHelpExamp", "&Examples", "Help", "Show window of example tasks to open");
    // Both insertions go before actAbout, which leaves the order Getting started, Examples,
    // separator, About.
    mitmHelp->insertActions(actAbout, {actHelpStart, actHelpExamp});
    mitmHelp->insertSeparator(actAbout);
    tbarMain->addSeparator();
    tbarMain->addActions({actHelp, actHelpContext, actHelpExamp});
    // The tool buttons' names, under which a language's help describes them.
    const std::pair<TAction*, const char*> buttons[] = {{actHelp, "AdvToolBarButton7"},
                                                        {actHelpContext, "AdvToolBarButton8"},
                                                        {actServer_, "AdvToolBarButton11"},
                                                        {actHelpExamp, "AdvToolBarButton12"}};
    // widgetForAction gives null for an action that is not on the tool bar, so actServer_ gets its
    // button name just when its button was added earlier.
    for (const auto& [action, name] : buttons)
        if (QWidget* button = tbarMain->widgetForAction(action))
            button->setObjectName(name);

    connect(actHelp, &QAction::triggered, this, &TMainForm::actHelpExecute);
    connect(actHelpContext, &QAction::triggered, this, &TMainForm::actHelpContextExecute);
    connect(actHelpStart, &QAction::triggered, this, &TMainForm::actHelpStartExecute);
    connect(actHelpExamp, &QAction::triggered, this, &TMainForm::actHelpExampExecute);
    connect(actDebugCheck, &QAction::triggered, this, &TMainForm::actDebugCheckExecute);
    connect(timerContextHelp, &QTimer::timeout, this, &TMainForm::timerContextHelpTimer);
    // The menu signal refreshes the commands as the menu opens, so their state does not wait for
    // the next tick of timerUpdate.
    for (auto update : {&TMainForm::actHelpUpdate, &TMainForm::actHelpExampUpdate}) {
        connect(timerUpdate, &QTimer::timeout, this, update);
        connect(mitmHelp, &QMenu::aboutToShow, this, update);
    }
    installEventFilter(new ContextHelpClicks(this));
    installEventFilter(new TableHelpKey(this));
    // Disabled until the languages are loaded and the update finds pages.
    actHelpUpdate();
    actHelpExampUpdate();
}

// Empty means there is no help folder; the test comes before currentLangName so that no name is
// asked of an empty list. A base of "/opt/lang" with the language "English" gives
// "/opt/lang/English/help".
std::string TMainForm::HelpFolder() {
    if (languages.baseDir.empty() || languages.langs.empty())
        return {};
    return languages.baseDir + "/" + languages.currentLangName() + "/help";
}

std::string TMainForm::HelpFilePath() {
    const std::string folder = HelpFolder();
    // An empty folder is passed on as it is; appending to it would name "/default.htm" in the root
    // of the file system.
    return folder.empty() ? folder : folder + "/default.htm";
}

bool TMainForm::HelpExists() {
    const std::string path = HelpFilePath();
    return !path.empty() && QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).isFile();
}

// Builds a topic relative to HelpFolder. Section "forms", group "Actions" and element "actHelp"
// give "/context/forms/Actions.htm#actHelp", provided the current language has a text under that
// key. Without an element the group's page is named with no look-up, and it is left to the
// viewer's result whether it can be shown. An empty result means no topic.
std::string TMainForm::ContextPagePath(const std::string& section, const std::string& group,
                                       const std::string& element) {
    if (element.empty())
        return "/context/" + section + "/" + group + ".htm";
    LangText* language = languages.findLanguage(languages.currentLangName());
    const TextSection* texts = language ? language->groupByName(section) : nullptr;
    if (!texts)
        return {};
    auto found = texts->find(group);
    if (found == texts->end() || found->second.find(element) == found->second.end())
        return {};
    return "/context/" + section + "/" + group + ".htm#" + element;
}

bool TMainForm::OpenHelp(const std::string& topic) {
    // The contents file stands for the whole help: without it the viewer is not asked at all.
    return HelpExists() && HelpViewer::display(HelpFolder(), topic);
}

void TMainForm::actHelpExecute() {
    OpenHelp("default.htm");
}

void TMainForm::actHelpUpdate() {
    const bool exists = HelpExists();
    actHelp->setEnabled(exists);
    actHelpContext->setEnabled(exists);
    // Getting started opens the web start page, else the help's own first steps.
    actHelpStart->setEnabled(exists || !StartPage().empty());
}

GridMng* TMainForm::FocusedTable() const {
    // The focus is often on an inner widget of the grid, such as its viewport or a cell editor, so
    // the walk climbs until a widget has a manager. It stops short of the form itself.
    for (QWidget* widget = QApplication::focusWidget(); widget && widget != this;
         widget = widget->parentWidget())
        if (GridMng* manager = managerOf(widget))
            return manager;
    return nullptr;
}

void TMainForm::actHelpContextExecute() {
    if (contextHelp)
        ShowHelpTopic({}, {}, {});
    if (!HelpExists()) {
        // The click on this checkable action has already toggled its mark; it is taken back
        // because no mode starts.
        actHelpContext->setChecked(false);
        return;
    }
    contextHelp = true;
    actHelpContext->setChecked(true);
    // Qt keeps override cursors on a stack, so this push needs exactly one restore. ShowHelpTopic
    // does that, and also undoes the mouse grab and the timer below.
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    grabMouse();
    timerContextHelp->start();
}

void TMainForm::timerContextHelpTimer() {
    // Another widget, a popup for instance, can take the mouse away without a press reaching the
    // form. The mode would then hang with its cursor still set, so the timer ends it through the
    // empty topic.
    if (contextHelp && QWidget::mouseGrabber() != this)
        ShowHelpTopic({}, {}, {});
}

// The common way out of the context-help mode, also usable outside it, as the F1 key on a table
// does. An empty section or group means there is no topic and brings the message; an empty element
// opens the page of the whole group.
void TMainForm::ShowHelpTopic(const std::string& section, const std::string& group,
                              const std::string& element) {
    // Leaving the mode comes before any page or message.
    if (contextHelp) {
        // The message box runs its own event loop. With the flag cleared and the timer stopped
        // beforehand, no tick can come back here while the box is open, and the cursor is restored
        // once.
        contextHelp = false;
        QApplication::restoreOverrideCursor();
        timerContextHelp->stop();
    }
    actHelpContext->setChecked(false);
    // The release lets the message box or the help window receive clicks. The test matters because
    // the timer calls this when the grab already belongs to another widget or to none.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (section.empty() || group.empty()) {
        showNoHelp(this);
        return;
    }
    const std::string page = ContextPagePath(section, group, element);
    // The tests run from left to right, so the viewer gets a topic that was found in a help that
    // exists. Each failure ends in the same message.
    if (!HelpExists() || page.empty() || !HelpViewer::display(HelpFolder(), page))
        showNoHelp(this);
}

void TMainForm::FormClick(const QPoint& screenPoint) {
    if (!contextHelp)
        return;
    // The search is limited to the object the current page shows: the form, a progress frame, a
    // solution or a report. It may be null, and a point outside it finds no child; both end in the
    // message.
    auto* helpObject = qobject_cast<QWidget*>(HelpObject());
    QWidget* control = helpObject ? helpObject->childAt(helpObject->mapFromGlobal(screenPoint)) : nullptr;
    // childAt gives the innermost widget, so the walk climbs to the first one the help can name.
    // From a grid's viewport, named "qt_...", it goes on to the grid.
    while (control && control != helpObject && !helpControl(control))
        control = control->parentWidget();
    if (!control || control == helpObject || !IsControlShowing(control)) {
        ShowHelpTopic({}, {}, {});
        return;
    }
    // The context-help button is left out here and falls through to the last lines, where it is
    // looked up by its own name, AdvToolBarButton8, in the section of its form.
    if (QAction* action = actionOf(control); action && action != actHelpContext) {
        ShowHelpTopic("forms", "Actions", fromQString(action->objectName()));
        return;
    }
    if (GridMng* manager = managerOf(control)) {
        // The manager opens its table's page through ShowHelpTopic.
        manager->contextHelp(manager->grid->viewport()->mapFromGlobal(screenPoint));
        return;
    }
    TFrameRep* report = RepFrameOfPage();
    if (report && control == report->treeReport) {
        // The entry under the pointer supplies the element; a click beside the entries leaves it
        // empty and opens the report's general page.
        const ObjGridColDescr* entry =
            report->EntryAt(report->treeReport->viewport()->mapFromGlobal(screenPoint));
        ShowHelpTopic("forms", formSectionId(report), entry ? entry->key : std::string());
        return;
    }
    QWidget* owner = ownerOf(control);
    ShowHelpTopic("forms", owner ? formSectionId(owner) : std::string(), fromQString(control->objectName()));
}

// The current language's own address for actHelpStart comes before the built-in one. The look-up
// uses find and changes nothing, which matters because actHelpUpdate calls it on every tick of the
// timer.
std::string TMainForm::StartPage() {
    if (!languages.langs.empty()) {
        const TextSection& forms = languages.currentLanguage().forms;
        if (auto group = forms.find("Actions"); group != forms.end())
            if (auto entry = group->second.find("actHelpStart");
                entry != group->second.end() && !entry->second.help.empty())
                return entry->second.help;
    }
    return QUOBEL_START_PAGE;
}

void TMainForm::actHelpStartExecute() {
    // Unlike StartPage, the indexing creates a missing entry, and an empty one is filled with the
    // built-in address. The language texts then hold that address themselves.
    TextElement& entry = languages.currentLanguage().forms["Actions"]["actHelpStart"];
    if (entry.help.empty())
        entry.help = QUOBEL_START_PAGE;
    if (!entry.help.empty())
        openWebLink(toQString(entry.help));
    else
        OpenHelp("default.htm#start");
}

void TMainForm::actHelpExampExecute() {
    // Both callbacks are supplied from outside this code and may be unset; the command then does
    // nothing.
    if (examplesFound && examplesFound() && showExamplesModal)
        showExamplesModal();
}

// A null form just clears the pointer, which the language switch tests before use. The callbacks
// set below capture this window, so they must not be called after it is gone.
void TMainForm::setExamplesForm(TExampForm* form) {
    exampForm = form;
    if (!form)
        return;
    form->openFile = [this](const std::string& path, int&) { return OpenExample(path); };
    form->selectPage = [this](int index) {
        // An index outside the present tabs is ignored and the current page stays.
        if (index >= 0 && index < pagerMain_->count())
            pagerMain_->setCurrentIndex(index);
    };
}

void TMainForm::setAboutBox(TAboutBox* box) {
    if (!box)
        return;
    box->OpenHelp = [this](const std::string& topic) { return OpenHelp(topic); };
    // The callback keeps the bare pointer, so the box must live as long as showAbout can be
    // called. The visibility test stops a second modal run while the box is open.
    showAbout = [box] {
        if (!box->isVisible())
            box->ShowModal();
    };
}

void TMainForm::actHelpExampUpdate() {
    actHelpExamp->setEnabled(examplesFound && examplesFound());
}

void TMainForm::actDebugCheckExecute() {
    ZEFA::Ptr<ZEFA::KBX::Solution> solution = activeSolution();
    if (!solution || !solution->task)
        return;
    // A passed check is silent; just a failed one shows the calculation error.
    if (!solution->checkResult())
        ShowCalcError();
}
