#pragma once
// The main window's plain message boxes, which no alert setting suppresses.

#include <QMessageBox>
#include <string>

// A plain message box with a keyed text of the group "alert" (its default entered when empty) under
// the caption hint 030.
void plainMessage(const std::string& key, const char* builtIn, QMessageBox::Icon icon);
