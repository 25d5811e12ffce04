/*
 * Runs a dialog modally and turns a modal result into its closing. ShowModal clears the result and
 * blocks in exec; setModalResult and reject end that loop through done, whose value ShowModal
 * returns.
 */
#include "ui/platform/TForm.h"

#include "ui/platform/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

TForm::TForm(QWidget* parent) : QDialog(parent) {}

std::string TForm::Caption() const {
    return fromQString(windowTitle());
}

void TForm::setCaption(const std::string& caption) {
    setWindowTitle(toQString(caption));
}

int TForm::titleWidth() const {
    QString shown = windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && program != shown)
        shown += QStringLiteral(" \u2014 ") + program;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The icon, three buttons and the bar's margins take about a bar's height each.
    const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // A title 200 pixels wide with a bar of 30 gives 200 + 5 * 30 = 350.
    return QFontMetrics(bold).horizontalAdvance(shown) + 5 * bar;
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
    // Deferred so that the calling handler finishes first. The check drops an outdated request: 1
    // followed by 0 leaves the form open, 1 followed by 2 closes it with 2.
    QTimer::singleShot(0, this, [this, result] {
        if (modalResult_ == result)
            done(result);
    });
}

void TForm::reject() {
    // QDialog's own reject would end with 0, which here means no result.
    modalResult_ = 2;
    done(2);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
