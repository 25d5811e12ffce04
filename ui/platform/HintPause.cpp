/*
 * Answers a widget's tool tip event itself, so that the hint stays for the set time and a callback
 * can change its text, limit its width or forbid it. Other events pass through untouched.
 */
#include "ui/platform/HintPause.h"

#include "ui/platform/QtText.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

HintPause::HintPause(int milliseconds, QObject* parent) : QObject(parent), milliseconds(milliseconds) {}

bool HintPause::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QString text = widget->toolTip();
    if (OnShowHint) {
        std::string hint = fromQString(text);
        bool canShow = true;
        THintInfo info{widget, help->pos(), 0};
        OnShowHint(hint, canShow, info);
        // A forbidden hint also takes down one still showing, and the event is consumed so that
        // the widget does not show its own.
        if (!canShow) {
            QToolTip::hideText();
            return true;
        }
        text = toQString(hint);
        // The one-cell table gives the text a width to wrap at.
        if (!text.isEmpty() && info.HintMaxWidth > 0)
            text = QString(
                       "<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>%2</td></tr></table>")
                       .arg(info.HintMaxWidth)
                       .arg(text);
    }
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), text, widget, QRect(), milliseconds);
    return true;
}
