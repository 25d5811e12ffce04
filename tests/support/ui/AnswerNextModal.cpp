/*
 * Lets a test answer a dialog that blocks in its own event loop: a timer started beforehand keeps
 * firing inside that loop and acts on the dialog. Each overload returns at once, so it must be
 * called before the code that opens the dialog.
 */
#include "support/ui/UiTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace testsupport {

namespace {

// Polls for a modal dialog other than the one active now and answers it; gives up after ten seconds.
void whenNextModal(std::function<void(QWidget*)> answer) {
    // QPointer turns null when that dialog dies, so a new one at the same address still counts as
    // new.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, tries, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before.data() && modal->isVisible()) {
            timer->deleteLater();
            // Stopped before answering, since the answer may run an event loop in which another
            // tick would answer again.
            timer->stop();
            answer(modal);
        } else if (++*tries > 1000) {
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start(10);
}

} // namespace

void answerNextModal(QMessageBox::StandardButton button) {
    whenNextModal([button](QWidget* modal) {
        // Another kind of dialog, or a missing button, uses up the wait without a click.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            if (QAbstractButton* b = box->button(button))
                b->click();
    });
}

void answerNextModal(const QString& buttonName) {
    whenNextModal([buttonName](QWidget* modal) {
        if (auto* b = modal->findChild<QAbstractButton*>(buttonName))
            b->click();
    });
}

void answerNextModal(std::function<void(QWidget*)> answer) {
    whenNextModal(std::move(answer));
}

} // namespace testsupport
