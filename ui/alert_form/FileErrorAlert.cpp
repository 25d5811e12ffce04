/*
 * Turns result codes and read reports into alerts. A failed code becomes a key and a built-in
 * text, and the details below it come from the report's entries or from the system's reason. Each
 * message exists in two forms: one takes the languages and the service as arguments, the other
 * fetches the program's own and copes when either is null. Details are HTML by the time they reach
 * the alert service, with lines parted by "\n".
 */
#include "ui/alert_form/FileErrorAlert.h"

#include "framework/documents/ReadReport.h"
#include "framework/util/Escape.h"
#include "framework/util/UnheldText.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TextWithDefault.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {

// The place and the reason may name a text as refusals do, with the characters windows-1251 lacks as
// numeric references: those show as the characters.
std::string entryLine(const std::string& file, const ZEFA::ReadReport::Entry& entry) {
    // `file` must be HTML already and is not escaped again, unlike place and reason. The result
    // reads "file, place: reason", or "file: reason" without a place.
    std::string line = file;
    if (!entry.place.empty())
        line += ", " + ZEFA::htmlEscapeKeepingUnheld(entry.place);
    return line + ": " + ZEFA::htmlEscapeKeepingUnheld(entry.reason);
}

} // namespace

bool fileCodeSucceeded(int code) {
    // Zero and the eight codes below it count as success, so -8 passes, while -9 and 1 are
    // failures.
    return code >= -8 && code <= 0;
}

std::string fileNameHtml(const std::string& name) {
    const QString decoded = QFile::decodeName(QByteArray::fromStdString(name));
    std::string html;
    // Going by whole code points gives a character beyond the 16-bit range one reference instead
    // of two halves. The name "a<я" becomes "a&lt;&#1103;".
    for (const char32_t c : decoded.toUcs4()) {
        if (c < 0x80)
            html += ZEFA::htmlEscape(std::string(1, static_cast<char>(c)));
        else
            html += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
    }
    return html;
}

std::string fileErrorKey(int code) {
    // The longest int gives "io-2147483648", 13 characters and the terminator, which fits.
    char key[16];
    std::snprintf(key, sizeof key, "io%03d", code);
    return key;
}

const char* fileErrorText(int code) {
    switch (code) {
    case 1:
        return "Unsupported format of file.";
    case 2:
        return "Incorrect name of file.";
    case 3:
        return "Can't open file.";
    case 4:
        return "Bad format of file";
    case 5:
        return "Incorrect data for saving.";
    // Also takes the failures below -8, which have no text of their own.
    default:
        return "Error of input/output.";
    }
}

namespace {

// The first entries that `listed` takes, then "and N more" up to `count`.
template <class Listed> std::string reportLines(const ZEFA::ReadReport& report, size_t count, Listed listed) {
    // `count` has to be the total of what `listed` accepts, since the remainder is worked out from
    // it. With 13 matches, ten lines are followed by "and 3 more"; with ten or fewer nothing is
    // added, and with none the result is empty.
    const std::string file = fileNameHtml(report.source());
    std::string lines;
    size_t shown = 0;
    for (const ZEFA::ReadReport::Entry& entry : report.entries()) {
        if (!listed(entry))
            continue;
        // Tested only after an entry has matched, and before it is added, so `shown` stops at the
        // limit.
        if (shown == fileErrorShownLines)
            break;
        lines += (shown == 0 ? "" : "\n") + entryLine(file, entry);
        ++shown;
    }
    if (count > shown)
        lines += "\n" + formatLangText(otherTexts("alert")["more_errors"].name, "and %u more",
                                       static_cast<unsigned>(count - shown));
    return lines;
}

} // namespace

std::string readReportLines(const ZEFA::ReadReport& report) {
    // The total here is the report's own error count, not a count over its entries as in
    // everyLine.
    return reportLines(report, report.errors(),
                       [](const ZEFA::ReadReport::Entry& entry) { return entry.error; });
}

namespace {

// The lines of every entry that `listed` takes.
template <class Listed> std::string everyLine(const ZEFA::ReadReport& report, Listed listed) {
    const auto& entries = report.entries();
    // Counting and listing use the same predicate, so the remainder agrees with the lines.
    return reportLines(report, static_cast<size_t>(std::count_if(entries.begin(), entries.end(), listed)),
                       listed);
}

} // namespace

std::string readReportLines(const ZEFA::ReadReport& report, const std::string& key) {
    return everyLine(report, [&key](const ZEFA::ReadReport::Entry& entry) { return entry.key == key; });
}

std::string readWarningLines(const ZEFA::ReadReport& report, const std::string& exceptKey) {
    return everyLine(report, [&exceptKey](const ZEFA::ReadReport::Entry& entry) {
        return !entry.error && entry.key != exceptKey;
    });
}

std::string writeFailureLine(const std::string& file, const std::string& reason) {
    // For the file "a.x", the reason "denied" gives "a.x: denied", while "a.x: denied" is kept
    // alone so that the name does not appear twice. The reason goes through fileNameHtml too, as
    // it may hold the name's bytes.
    if (reason.empty())
        return fileNameHtml(file);
    if (reason.find(file) != std::string::npos)
        return fileNameHtml(reason);
    return fileNameHtml(file) + ": " + fileNameHtml(reason);
}

namespace {

void showFileMessage(LangMulti& languages, AlertService& alerts, int code, const std::string& details) {
    const std::string key = fileErrorKey(code);
    // ShowAlert looks up the same key in the same section, so both calls must use the same key.
    const std::string text =
        textWithDefault(languages.currentLanguage().others["alert"], key, fileErrorText(code));
    ShowAlert(languages, alerts, key, text, alertOk | alertErrorIcon, details);
}

// Through the program's alert service and languages; nothing is shown while there is no service.
void showProgramFileMessage(int code, const std::string& details) {
    AlertService* alerts = programAlerts();
    LangMulti* languages = uiLanguages();
    // With a service but no languages, the built-in text is shown as it stands.
    if (alerts && languages)
        showFileMessage(*languages, *alerts, code, details);
    else if (alerts)
        alerts->Execute(fileErrorKey(code), fileErrorText(code), alertOk | alertErrorIcon, details);
}

} // namespace

bool ShowFileError(LangMulti& languages, AlertService& alerts, int code, const ZEFA::ReadReport* report) {
    // The answer says whether the code is a failure, so a caller can stop on true.
    if (fileCodeSucceeded(code))
        return false;
    showFileMessage(languages, alerts, code, report ? readReportLines(*report) : "");
    return true;
}

bool ShowFileError(int code, const ZEFA::ReadReport* report) {
    if (fileCodeSucceeded(code))
        return false;
    // The answer stays true even when no service exists and nothing was shown.
    showProgramFileMessage(code, report ? readReportLines(*report) : "");
    return true;
}

namespace {

constexpr const char* readWarningsKey = "read_warnings";
constexpr const char* readWarningsText =
    "The file was read, but not all of it as it stands: what is listed below was read otherwise or left "
    "out. Saving writes what was read.";

} // namespace

bool ShowReadWarnings(LangMulti& languages, AlertService& alerts, const ZEFA::ReadReport* report,
                      const std::string& exceptKey) {
    // A null report counts as one without warnings.
    const std::string lines = report ? readWarningLines(*report, exceptKey) : std::string();
    if (lines.empty())
        return false;
    const std::string text =
        textWithDefault(languages.currentLanguage().others["alert"], readWarningsKey, readWarningsText);
    ShowAlert(languages, alerts, readWarningsKey, text, alertOk | alertErrorIcon, lines);
    return true;
}

bool ShowReadWarnings(const ZEFA::ReadReport* report, const std::string& exceptKey) {
    AlertService* alerts = programAlerts();
    LangMulti* languages = uiLanguages();
    if (alerts && languages)
        return ShowReadWarnings(*languages, *alerts, report, exceptKey);
    // Reached when the service or the languages are missing. Without languages the built-in text
    // is used; without a service the answer is false even if there are warnings, unlike
    // ShowFileError, which still answers true.
    const std::string lines = report ? readWarningLines(*report, exceptKey) : std::string();
    if (lines.empty() || !alerts)
        return false;
    alerts->Execute(readWarningsKey, readWarningsText, alertOk | alertErrorIcon, lines);
    return true;
}

bool ShowWriteError(int code, const std::string& file, const std::string& reason) {
    if (fileCodeSucceeded(code))
        return false;
    // The reason's line takes the place that a read report's errors have in ShowFileError.
    showProgramFileMessage(code, writeFailureLine(file, reason));
    return true;
}
