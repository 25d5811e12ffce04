/*
 * Gathers the faults found while one source is read into a list of entries, each also passed to
 * the next logger if there is one. Documents report through take(), other callers through add() or
 * the logger calls, and all of them meet in record(). finish() belongs after the last report, as
 * it closes the list with the number left out.
 */
#include "framework/documents/ReadReport.h"

#include "framework/documents/IOF.h"
#include "framework/logging/LogFunctions.h"

#include <cstdarg>

namespace ZEFA {

namespace {

// The key's text from the logger when it takes the same arguments, else the format, filled in.
std::string keyedText(ILogger* logger, const std::string& key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::string keyedText(ILogger* logger, const std::string& key, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatKeyed(logger, key, format, args);
    va_end(args);
    return text;
}

} // namespace

ReadReport::ReadReport(std::string source, Ptr<ILogger> next)
    : source_(std::move(source)), next_(std::move(next)) {}

void ReadReport::take(const IOF& document, bool asWarning, const std::string& key, const std::string& text) {
    record(asWarning, key, document.place(), text);
}

void ReadReport::add(bool asWarning, const std::string& key, const std::string& text,
                     const std::string& place) {
    record(asWarning, key, place, text);
}

void ReadReport::record(bool asWarning, const std::string& key, const std::string& place,
                        const std::string& text) {
    // Counted before the limit is checked, so failed() holds even when the only error came after
    // the list was full.
    if (!asWarning)
        ++errors_;
    // Of 205 reports, 200 are stored and forwarded and leftOut_ ends at 5; finish() then adds a
    // 201st entry.
    if (entries_.size() >= maxEntries) {
        ++leftOut_;
        return;
    }
    Entry entry;
    entry.error = !asWarning;
    entry.key = key;
    entry.place = place;
    entry.reason = text;
    entry.text = "\"" + source_ + "\"" + (place.empty() ? std::string() : ", " + place) + ": " + text;
    if (next_) {
        if (asWarning)
            next_->warning(entry.text, key);
        else
            next_->error(entry.text, key);
    }
    entries_.push_back(std::move(entry));
}

void ReadReport::finish() {
    if (leftOut_ == 0)
        return;
    Entry entry;
    entry.key = "ReadReportLeftOut";
    entry.error = false;
    // Passing this report as the logger leads to text(), which asks the next logger for the key's
    // wording.
    entry.reason = keyedText(this, entry.key, "%u further reports were left out.", leftOut_);
    entry.text = "\"" + source_ + "\": " + entry.reason;
    if (next_)
        next_->warning(entry.text, entry.key);
    entries_.push_back(std::move(entry));
    // A second finish() then adds nothing.
    leftOut_ = 0;
}

std::string ReadReport::text(const std::string& key, const char* defaultText) {
    // Without a next logger the default text stands.
    return next_ ? next_->text(key, defaultText) : std::string(defaultText);
}

void ReadReport::message(const std::string& text, const std::string& key) {
    if (next_)
        next_->message(text, key);
}

} // namespace ZEFA
