/*
 * Lets a cell be edited through a form's own control: the link makes the control, and the form's
 * callbacks carry the cell's text in and out of it. The default control is a button that keeps two
 * colours, the one it is painted with and the one its dialog opens at.
 */
#include "ui/platform/EditLinks.h"

#include <QColorDialog>

TAdvColorSelector::TAdvColorSelector(QWidget* parent) : QToolButton(parent) {
    setAutoFillBackground(true);
    connect(this, &QToolButton::clicked, this, [this] { pick(); });
    setColor(color_);
}

void TAdvColorSelector::setColor(TColor color) {
    color_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Button, qColorOf(color));
    setPalette(palette);
}

void TAdvColorSelector::setSelectedColor(TColor color) {
    selected_ = color;
}

void TAdvColorSelector::pick() {
    QColor chosen = QColorDialog::getColor(qColorOf(selected_), this);
    if (!chosen.isValid())
        return;
    TColor color = tColorOf(chosen);
    // Both colours are set before the callback runs, so a handler reading either one gets the new
    // pick. A cancelled dialog has returned above and changes neither.
    setSelectedColor(color);
    setColor(color);
    if (OnSelect)
        OnSelect();
}

QWidget* TFormControlEditLink::CreateEditor(QWidget* parent) {
    if (MakeControl)
        return MakeControl(parent);
    return new TAdvColorSelector(parent);
}

void TFormControlEditLink::SetEditorValue(QWidget* editor, const std::string& value) {
    if (OnSetEditorValue)
        OnSetEditorValue(editor, value);
}

std::string TFormControlEditLink::GetEditorValue(QWidget* editor) {
    std::string value;
    if (OnGetEditorValue)
        OnGetEditorValue(editor, value);
    return value;
}
