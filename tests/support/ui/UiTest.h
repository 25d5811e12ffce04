#pragma once
// Support of the user-interface tests: their main runs a QApplication on the offscreen platform with
// the program's settings root under a temporary XDG_CONFIG_HOME, so no test touches real settings.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QThread>
#include <functional>
#include <string>

namespace testsupport {

// The program's settings file of the test run.
std::string programSettingsFile();
// Removes every program setting (call at a test's start when it reads settings).
void clearProgramSettings();

// Clicks a button of the next modal dialog once it shows: a message box's standard button, or the
// push button of that object name.
void answerNextModal(QMessageBox::StandardButton button);
void answerNextModal(const QString& buttonName);
// Hands the next modal dialog, once it shows, to the answer.
void answerNextModal(std::function<void(QWidget*)> answer);

// Runs the event loop until the condition holds; false when `milliseconds` passed first.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

} // namespace testsupport
