#include "framework/logging/XmlLogger.h"

#include "framework/util/CLocale.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Escape.h"

#include <ctime>

namespace ZEFA {

std::string escapeCData(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "]]>") == 0) {
            out += "]]]]><![CDATA[>";
            i += 2;
        } else {
            out += forbiddenInXml(text[i]) ? '?' : text[i];
        }
    }
    return out;
}

std::string XmlLogger::indent() {
    return std::string(procDepth(), '\t');
}

std::string XmlLogger::entryAttributes() {
    std::string attributes;
    if (progressMode == 2)
        attributes += formatC(" prg=\"%7.2f%%\" ", progress * 100);
    if (showDate || showTime) {
        std::time_t now = calendarNow();
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[128];
        if (showDate && std::strftime(buffer, sizeof buffer, " date=\"%Y/%m/%d\"", &local))
            attributes += buffer;
        if (showTime && std::strftime(buffer, sizeof buffer, " time=\"%H:%M:%S\"", &local))
            attributes += buffer;
    }
    return attributes;
}

std::string XmlLogger::entry(const char* tag, const std::string& text) {
    return indent() + "<" + tag + entryAttributes() + "><![CDATA[" + escapeCData(text) + "]]></" + tag + ">";
}

void XmlLogger::message(const std::string& text, const std::string& key) {
    writeMessage(entry("l", text));
}

void XmlLogger::warning(const std::string& text, const std::string& key) {
    writeWarning(entry("w", text));
}

void XmlLogger::error(const std::string& text, const std::string& key) {
    writeError(entry("e", text));
}

void XmlLogger::open(bool log, bool wrn, bool err) {
    const char* declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    if (log) {
        writeMessage(declaration);
        writeMessage("<zefa_log type=\"log\">");
    }
    if (wrn) {
        writeWarning(declaration);
        writeWarning("<zefa_log type=\"wrn\">");
    }
    if (err) {
        writeError(declaration);
        writeError("<zefa_log type=\"err\">");
    }
    logOpen = log;
    wrnOpen = wrn;
    errOpen = err;
}

void XmlLogger::close(bool log, bool wrn, bool err) {
    // Elements of processes still open are ended innermost first; the stack itself stays.
    auto closeDocument = [this](bool wanted, uint8_t opened, void (XmlLogger::*sink)(const std::string&)) {
        if (!wanted)
            return;
        if (opened)
            for (size_t depth = procs.size(); depth-- > 0;)
                (this->*sink)(std::string(depth, '\t') + "</p>");
        (this->*sink)("</zefa_log>");
    };
    closeDocument(log, logOpen, &XmlLogger::writeMessage);
    closeDocument(wrn, wrnOpen, &XmlLogger::writeWarning);
    closeDocument(err, errOpen, &XmlLogger::writeError);
}

void XmlLogger::writeToOpen(const std::string& line) {
    if (logOpen)
        writeMessage(line);
    if (wrnOpen)
        writeWarning(line);
    if (errOpen)
        writeError(line);
}

void XmlLogger::startProc(const std::string& name, double part) {
    if (logOpen || wrnOpen || errOpen)
        writeToOpen(indent() + "<p name=\"" + xmlAttributeEscape(name) + "\" p=\"" + formatC("%lf", part) +
                    "\"" + entryAttributes() + ">");
    pushProc(name, part);
}

void XmlLogger::dropProc() {
    procs.pop_back();
    writeToOpen(indent() + "</p>");
}

bool XmlLogger::finishProc() {
    if (procs.empty())
        return true;
    setProgress(1.0);
    Proc done = popProc();
    writeToOpen(indent() + "</p>");
    return done.errors == 0;
}

void XmlLogger::finishProcsTo(const std::string& name) {
    while (!procs.empty()) {
        bool found = procs.back().name == name;
        dropProc();
        if (found)
            break;
    }
}

void XmlLogger::setProcDepth(unsigned n) {
    while (procs.size() > n)
        dropProc();
}

void setCurrentLogger(ILogger* logger) {}

} // namespace ZEFA
