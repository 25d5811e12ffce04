#include "ui/platform/TForm.h"

#include "ui/platform/QtText.h"

#include <QShowEvent>
#include <QTimer>

TForm::TForm(QWidget* parent) : QDialog(parent) {}

std::string TForm::Caption() const {
    return fromQString(windowTitle());
}

void TForm::setCaption(const std::string& caption) {
    setWindowTitle(toQString(caption));
}

void TForm::setDesign(const char* name, const char* caption, Qt::WindowFlags kind, const char* fontFamily,
                      int fontPixels) {
    setName(name);
    setCaption(caption);
    setWindowFlags(kind);
    QFont designFont(QString::fromLatin1(fontFamily));
    designFont.setPixelSize(fontPixels);
    setFont(designFont);
}

int TForm::ShowModal() {
    modalResult_ = 0;
    return exec();
}

void TForm::setModalResult(int result) {
    modalResult_ = result;
    if (result == 0)
        return;
    QTimer::singleShot(0, this, [this, result] {
        if (modalResult_ == result)
            done(result);
    });
}

void TForm::reject() {
    modalResult_ = 2;
    done(2);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
