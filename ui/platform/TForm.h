#pragma once
// A form (QDialog): shown modally with ShowModal; setting a modal result other than 0 ends the modal
// showing with it, and the close box ends it with 2 (Cancel). The caption is the window title.

#include "ui/platform/TComponent.h"

#include <QDialog>

class TForm : public QDialog, public TComponent {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    std::string Caption() const override;
    void setCaption(const std::string& caption) override;

    // Window kinds: a tool window with a title bar and a close box, and a dialog with the system menu.
    static constexpr Qt::WindowFlags toolWindow =
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    static constexpr Qt::WindowFlags fixedDialog = Qt::Dialog | Qt::CustomizeWindowHint |
                                                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                   Qt::WindowCloseButtonHint;
    // The form's design: its component name, caption, window kind and font (a family and a pixel size).
    void setDesign(const char* name, const char* caption, Qt::WindowFlags kind, const char* fontFamily,
                   int fontPixels);

    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // A result other than 0 closes the form once control returns to the event loop.
    void setModalResult(int result);

    // Runs each time the form is shown.
    virtual void FormShow() {}
    // The width its title bar needs to show the title whole, as the system shows it (followed by the
    // program's name, in a bold letter) beside the icon and the buttons.
    int titleWidth() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int modalResult_ = 0;
};
