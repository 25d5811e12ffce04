#include "ui/platform/TAction.h"

#include "ui/platform/QtText.h"

TAction::TAction(QObject* parent) : QAction(parent) {}

std::string TAction::Caption() const {
    return fromQString(text());
}

void TAction::setCaption(const std::string& caption) {
    setText(toQString(caption));
}

void TAction::showHint(const std::string& hint) {
    QString text = toQString(hint);
    setStatusTip(text);
    setToolTip(text);
}

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {}

std::string TMenuItem::Caption() const {
    return fromQString(text());
}

void TMenuItem::setCaption(const std::string& caption) {
    setText(toQString(caption));
    setSeparator(caption == "-");
}

void TMenuItem::showHint(const std::string& hint) {
    QString text = toQString(hint);
    setStatusTip(text);
    setToolTip(text);
}
