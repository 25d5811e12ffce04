#pragma once
// Where keyed messages go: the alert dialog in the program, a recording stand-in in tests.

#include <string>

// Button-set codes and answers of keyed messages (the system message box's values).
enum AlertButtons : int { alertOk = 0, alertYesNoCancel = 3, alertYesNo = 4 };
enum AlertAnswer : int { answerNone = 0, answerOk = 1, answerCancel = 2, answerYes = 6, answerNo = 7 };

class AlertService {
public:
    virtual ~AlertService() = default;
    // Shows the message (HTML) under the key with the buttons and returns the answer, or the answer
    // stored for the key without showing anything. An empty key shows every time and stores nothing.
    virtual int Execute(const std::string& key, const std::string& text, int buttons) = 0;
};

// The program's alert service (the main window's alert form; a recorder in tests); null until set.
AlertService* programAlerts();
void setProgramAlerts(AlertService* alerts);
