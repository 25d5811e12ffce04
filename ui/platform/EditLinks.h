#pragma once
// The custom cell editor of a string grid: an edit link makes the in-place control for an edCustom
// cell and moves the value between the control and the cell's text. `TFormControlEditLink` is the
// link over a form's control; `TAdvColorSelector` the colour picker the items grid edits with.

#include "ui/platform/StringGridCells.h"
#include "ui/platform/TComponent.h"

#include <QToolButton>
#include <functional>
#include <string>

class TEditLink {
public:
    virtual ~TEditLink() = default;
    // A new in-place control under `parent` (the grid's viewport); the grid owns and destroys it.
    virtual QWidget* CreateEditor(QWidget* parent) = 0;
    virtual void SetEditorValue(QWidget* editor, const std::string& value) = 0;
    virtual std::string GetEditorValue(QWidget* editor) = 0;
};

// A colour picker showing its selected colour; a click opens the colour dialog.
class TAdvColorSelector : public QToolButton, public TComponent {
    Q_OBJECT
public:
    explicit TAdvColorSelector(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void setColor(TColor color);
    TColor SelectedColor() const { return selected_; }
    void setSelectedColor(TColor color);

    // Called when the user picked a colour.
    std::function<void()> OnSelect;

private:
    void pick();

    TColor color_ = 0xFFFFFF;
    TColor selected_ = 0xFFFFFF;
};

// An edit link whose control is made by `MakeControl` (a `TAdvColorSelector` unless set); the form's
// `OnGetEditorValue`/`OnSetEditorValue` turn the control's state into the cell's text and back.
class TFormControlEditLink : public TEditLink {
public:
    QWidget* CreateEditor(QWidget* parent) override;
    void SetEditorValue(QWidget* editor, const std::string& value) override;
    std::string GetEditorValue(QWidget* editor) override;

    std::function<QWidget*(QWidget* parent)> MakeControl;
    std::function<void(QWidget* control, const std::string& value)> OnSetEditorValue;
    std::function<void(QWidget* control, std::string& value)> OnGetEditorValue;
};
