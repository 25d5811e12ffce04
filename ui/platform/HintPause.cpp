#include "ui/platform/HintPause.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

HintPause::HintPause(int milliseconds, QObject* parent) : QObject(parent), milliseconds(milliseconds) {}

bool HintPause::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->toolTip().isEmpty())
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), milliseconds);
    return true;
}
