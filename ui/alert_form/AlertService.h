#pragma once
// Where keyed messages go: the alert dialog in the program, a recording stand-in in tests.

#include <string>

// Button-set codes and answers of keyed messages (the system message box's values).
enum AlertButtons : int { alertOk = 0, alertYesNoCancel = 3, alertYesNo = 4 };
enum AlertAnswer : int { answerNone = 0, answerOk = 1, answerCancel = 2, answerYes = 6, answerNo = 7 };

// The error icon, or'ed into a button set (the system message box's flag): a message that reports a
// failure. It is shown every time, without "don't show this message again", and stores no answer.
constexpr int alertErrorIcon = 0x10;
// The button set of a code, without its icon.
constexpr int alertButtonSet(int buttons) {
    return buttons & 0x0F;
}
constexpr bool alertIsError(int buttons) {
    return (buttons & 0xF0) == alertErrorIcon;
}
// The question icon, or'ed into a button set: a question whose answer decides about the user's work.
// Like a failure it is asked every time, without "don't show this message again", and an answer stored
// under its key is neither read nor written.
constexpr int alertQuestionIcon = 0x20;
constexpr bool alertAskedEveryTime(int buttons) {
    return alertIsError(buttons) || (buttons & 0xF0) == alertQuestionIcon;
}

class AlertService {
public:
    virtual ~AlertService() = default;
    // Shows the message (HTML) under the key with the buttons and returns the answer, or the answer
    // stored for the key without showing anything. An empty key shows every time and stores nothing.
    // `details` (HTML, never replaced by a language text) follows the message on lines of its own.
    virtual int Execute(const std::string& key, const std::string& text, int buttons,
                        const std::string& details) = 0;
    int Execute(const std::string& key, const std::string& text, int buttons) {
        return Execute(key, text, buttons, std::string());
    }
};

// The program's alert service (the main window's alert form; a recorder in tests); null until set.
AlertService* programAlerts();
void setProgramAlerts(AlertService* alerts);
