/*
 * Catches the application's tool-tip events before the widgets get them. eventFilter hands each
 * one to showHintAt, whose answer decides what follows: true consumes the event, false lets the
 * widget handle it.
 */
#include "ui/platform/THTMLHint.h"

#include "ui/platform/QtText.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QRect>
#include <QToolTip>
#include <QWidget>

THTMLHint::THTMLHint(QObject* parent) : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

THTMLHint::~THTMLHint() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool THTMLHint::showHintAt(QWidget* control, const QPoint& pos, const QPoint& globalPos) {
    std::string hint = fromQString(control->toolTip());
    bool canShow = true;
    THintInfo info{control, pos, 0};
    if (OnShowHint)
        OnShowHint(hint, canShow, info);
    // Answers true though nothing is shown, or the widget would put up its own tip.
    if (!canShow) {
        QToolTip::hideText();
        return true;
    }
    if (hint.empty())
        return false;
    QString text = toQString(hint);
    // The text is filled in last, so a "%1" inside it is not taken for a place marker.
    if (info.HintMaxWidth > 0)
        text = QString("<table width=\"%1\"><tr><td>%2</td></tr></table>").arg(info.HintMaxWidth).arg(text);
    QToolTip::showText(globalPos, text, control, QRect(), HideTimeout);
    return true;
}

bool THTMLHint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    return showHintAt(static_cast<QWidget*>(watched), help->pos(), help->globalPos());
}
