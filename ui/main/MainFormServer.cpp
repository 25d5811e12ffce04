// Server mode and the two toolbars: "On Server" sends calculations to the remote service, loads the
// order branches of the database pane and offers the online toolbar with links to the maker's pages.
#include "ui/database/TDBManager.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/Labels.h"
#include "ui/platform/OpenLink.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"

#include <QMenu>
#include <QToolBar>

#ifndef QUOBEL_QUICKSTART_URL
#define QUOBEL_QUICKSTART_URL ""
#endif
#ifndef QUOBEL_CONTACT_URL
#define QUOBEL_CONTACT_URL ""
#endif

namespace {

// A link label of the online toolbar: a link only to a web page, else its plain caption.
THTMLabel* makeLinkLabel(QToolBar* bar, const char* name, const char* caption, const char* target,
                         const char* hint) {
    auto* label = makeComponent<THTMLabel>(bar, name);
    const std::string text =
        isWebLink(QString::fromUtf8(target))
            ? "<a href=\"" + fromQString(QString::fromUtf8(target).toHtmlEscaped()) + "\">" + caption + "</a>"
            : std::string(caption);
    label->setHTMLText({text});
    label->setHint(hint);
    bar->addWidget(label);
    return label;
}

} // namespace

void TMainForm::buildServerCommands() {
    actServer_->setHint("Make all calculations on server");
    actSetServer = makeAction("actSetServer", "&Connection", "Edit");
    actSetServer->setHint("Parameters of remote connection");
    mitmSettings->addAction(actSetServer);
    actViewToolBar->setCaption("Show/Hide toolbar");
    actViewToolBar->setHint("Show/Hide main toolbar");
    actViewOnlineTbar->setCaption("Show/Hide online tips");
    actViewOnlineTbar->setHint("Show/Hide online tips");
    htmQuickStart = makeLinkLabel(tbarOnline, "htmQuickStart", "Quick start", QUOBEL_QUICKSTART_URL,
                                  "Link to help page on our site.");
    htmContact = makeLinkLabel(tbarOnline, "htmContact", "Contact", QUOBEL_CONTACT_URL,
                               "Link to contact page on our site.");

    connect(actServer_, &QAction::triggered, this, &TMainForm::actServerExecute);
    connect(actSetServer, &QAction::triggered, this, &TMainForm::actSetServerExecute);
    connect(actViewToolBar, &QAction::triggered, this, &TMainForm::actViewToolBarExecute);
    connect(actViewOnlineTbar, &QAction::triggered, this, &TMainForm::actViewOnlineTbarExecute);
    // The floating bar closed by its window hides itself while its command is still checked.
    connect(tbarOnline, &QToolBar::visibilityChanged, this, [this](bool visible) {
        if (!visible && tbarOnline->isHidden() && actServer_->isChecked() && actViewOnlineTbar->isChecked())
            tbarOnlineClose();
    });
}

void TMainForm::actServerExecute() {
    const bool on = actServer_->isChecked();
    RefreshDBTree();
    if (dbManager) {
        if (on && dbManager->orders.empty())
            dbManager->Request("orders");
        if (on && dbManager->adminOrders.empty())
            dbManager->Request("orders_from_admin");
    }
    actViewOnlineTbar->setVisible(on);
    tbarOnline->setVisible(on && actViewOnlineTbar->isChecked());
}

void TMainForm::actSetServerExecute() {
    showConnectionDialog();
}

void TMainForm::actViewToolBarExecute() {
    tbarMain->setVisible(tbarMain->isHidden());
    actViewToolBar->setChecked(!tbarMain->isHidden());
}

void TMainForm::actViewOnlineTbarExecute() {
    tbarOnline->setVisible(tbarOnline->isHidden());
    actViewOnlineTbar->setChecked(!tbarOnline->isHidden());
}

void TMainForm::tbarOnlineClose() {
    actViewOnlineTbar->setChecked(false);
}
