#pragma once
// The message of a failed file operation, one for every window that reads or writes files: keyed "io"
// and the result code in three digits, the language's text for the key (its built-in text entered when
// empty), the error icon, and below it the first errors of the read report when a read was refused, or
// the file and the system's reason when a write failed; and the message listing the warnings of a read
// that succeeded.

#include <cstddef>
#include <string>

namespace ZEFA {
class ReadReport;
}
class AlertService;
class LangMulti;

// The errors a message lists at most; the rest are counted.
constexpr size_t fileErrorShownLines = 10;

// The file name as the file system's bytes decode, for a message's HTML: markup escaped and every
// character beyond ASCII as a numeric reference, so that it passes the windows-1251 text unchanged.
std::string fileNameHtml(const std::string& name);

// True for the result codes of a file operation that succeeded (0 to -8).
bool fileCodeSucceeded(int code);

// The key of a result code ("io004"; "io-09" below -8) and its built-in text.
std::string fileErrorKey(int code);
const char* fileErrorText(int code);

// The report's first errors as HTML lines, each the file's name (as the file system's bytes decode),
// the place and the reason, then "and N more" for the rest; empty when the report holds no error.
std::string readReportLines(const ZEFA::ReadReport& report);
// The same for the report's entries of the key, errors or warnings.
std::string readReportLines(const ZEFA::ReadReport& report, const std::string& key);

// The report's warnings, but for those of `exceptKey` (a key with a message of its own), as the lines
// above; empty when it holds none.
std::string readWarningLines(const ZEFA::ReadReport& report, const std::string& exceptKey = {});

// Shows the warnings of a read that succeeded, in one message keyed "read_warnings" with the error icon
// (shown every time): the file was read otherwise than it holds. False, and nothing shown, without one.
bool ShowReadWarnings(LangMulti& languages, AlertService& alerts, const ZEFA::ReadReport* report,
                      const std::string& exceptKey = {});
// The same through the program's alert service and languages.
bool ShowReadWarnings(const ZEFA::ReadReport* report, const std::string& exceptKey = {});

// Shows the message of the code, with the report's errors when one is given; answers false and shows
// nothing for the codes of success (-8 to 0), else true.
bool ShowFileError(LangMulti& languages, AlertService& alerts, int code, const ZEFA::ReadReport* report);
// The same through the program's alert service and languages (nothing is shown while there is none).
bool ShowFileError(int code, const ZEFA::ReadReport* report = nullptr);

// The line below the message of a failed write: the system's reason for the file when it names the file,
// else the file's name followed by the reason (the name alone without one); HTML.
std::string writeFailureLine(const std::string& file, const std::string& reason);
// Shows the message of a failed write of the file with that line, through the program's alert service;
// false (nothing shown) for the codes of success.
bool ShowWriteError(int code, const std::string& file, const std::string& reason);
