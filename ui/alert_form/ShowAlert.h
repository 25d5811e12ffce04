#pragma once
// The main window's alert routine: a keyed message with the current language's text for the key, else
// the given one, shown through the alert service. Main thread only.

#include "ui/alert_form/AlertService.h"

#include <string>

class LangMulti;

int ShowAlert(LangMulti& languages, AlertService& alerts, const std::string& key, const std::string& text,
              int buttons, const std::string& details = {});

// The same through the program's alert service and languages (an empty key, or no languages: the text
// as given); answers `answerNone` while the program has no alert service.
int ShowProgramAlert(const std::string& key, const std::string& text, int buttons,
                     const std::string& details = {});
