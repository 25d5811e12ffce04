/*
 * Keeps captions and hints in QAction's own text and tips, converting between std::string and
 * QString, so controls that show the action follow a change.
 */
#include "ui/platform/TAction.h"

#include "ui/platform/QtText.h"

namespace {

// An action's hint shows as its status tip and tool tip.
void showActionHint(QAction* action, const std::string& hint) {
    QString text = toQString(hint);
    action->setStatusTip(text);
    action->setToolTip(text);
}

} // namespace

TAction::TAction(QObject* parent) : QAction(parent) {}

std::string TAction::Caption() const {
    return fromQString(text());
}

void TAction::setCaption(const std::string& caption) {
    setText(toQString(caption));
}

void TAction::showHint(const std::string& hint) {
    showActionHint(this, hint);
}

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {}

std::string TMenuItem::Caption() const {
    return fromQString(text());
}

void TMenuItem::setCaption(const std::string& caption) {
    setText(toQString(caption));
    // A lone dash makes the entry a separator line; setting another caption later makes it an
    // ordinary entry again.
    setSeparator(caption == "-");
}

void TMenuItem::showHint(const std::string& hint) {
    showActionHint(this, hint);
}
