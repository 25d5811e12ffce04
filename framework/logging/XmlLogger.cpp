/*
 * Builds log entries and process tags as indented lines and passes them to the sinks of the
 * derived class. The process stack decides the indentation and which p elements still need an end,
 * so stack changes and tag writes must stay in step. The flags set by open choose the documents
 * that receive p elements, while entries go to their own sink without consulting them. Lines built
 * through Line share one buffer of the logger.
 */
#include "framework/logging/XmlLogger.h"

#include "framework/util/CLocale.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Escape.h"

#include <ctime>

namespace ZEFA {

std::string escapeCData(const std::string& text) {
    std::string out;
    appendCData(out, text);
    return out;
}

void appendCData(std::string& out, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // The run up to the next character that may need a change is copied whole.
        size_t plain = i;
        // A bracket that does not begin "]]>" also stops the run, but is then copied unchanged.
        while (plain < text.size() && text[plain] != ']' && !forbiddenInXml(text[plain]))
            ++plain;
        out.append(text.substr(i, plain - i));
        i = plain;
        if (i == text.size())
            break;
        // For "a]]>b" the first section keeps "a]]" and the next one starts with ">b", so the two
        // joined give the original text again.
        if (text.compare(i, 3, "]]>") == 0) {
            out += "]]]]><![CDATA[>";
            i += 3;
        } else {
            out += forbiddenInXml(text[i]) ? '?' : text[i];
            ++i;
        }
    }
}

std::string XmlLogger::indent() {
    return std::string(procDepth(), '\t');
}

std::string XmlLogger::entryAttributes() {
    std::string attributes;
    appendEntryAttributes(attributes);
    return attributes;
}

void XmlLogger::appendEntryAttributes(std::string& out) {
    if (progressMode == 2) {
        out += " prg=\"";
        appendFixed(out, progress * 100, 2, 7);
        out += "%\" ";
    }
    if (showDate || showTime) {
        std::time_t now = calendarNow();
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[128];
        // strftime returns 0 when the text does not fit and leaves the buffer undefined, so
        // nothing is appended then.
        if (showDate && std::strftime(buffer, sizeof buffer, " date=\"%Y/%m/%d\"", &local))
            out += buffer;
        if (showTime && std::strftime(buffer, sizeof buffer, " time=\"%H:%M:%S\"", &local))
            out += buffer;
    }
}

// Reads building_ before raising it: the outermost Line takes the shared buffer, and one created
// while it lives uses its own nested_.
XmlLogger::Line::Line(XmlLogger& logger) : logger_(logger), own_(!logger.building_) {
    if (own_)
        logger.building_ = true;
    text_ = own_ ? &logger.line_ : &nested_;
    text_->clear();
    text_->append(logger.procDepth(), '\t');
}

// A nested Line leaves the flag alone, because the outer one is still using the shared buffer.
XmlLogger::Line::~Line() {
    if (own_)
        logger_.building_ = false;
}

void XmlLogger::writeEntry(void (XmlLogger::*sink)(const std::string&), const char* tag,
                           const std::string& text) {
    // Stays alive until the sink returns, so a sink that logs meanwhile finds the buffer taken and
    // leaves this text intact.
    Line line(*this);
    std::string& out = line.text();
    out += '<';
    out += tag;
    appendEntryAttributes(out);
    out += "><![CDATA[";
    appendCData(out, text);
    out += "]]></";
    out += tag;
    out += '>';
    (this->*sink)(out);
}

void XmlLogger::message(const std::string& text, const std::string& key) {
    writeEntry(&XmlLogger::writeMessage, "l", text);
}

void XmlLogger::warning(const std::string& text, const std::string& key) {
    writeEntry(&XmlLogger::writeWarning, "w", text);
}

void XmlLogger::error(const std::string& text, const std::string& key) {
    writeEntry(&XmlLogger::writeError, "e", text);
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
    // All three flags are replaced, so a document not asked for in this call gets no further p
    // elements.
    logOpen = log;
    wrnOpen = wrn;
    errOpen = err;
}

void XmlLogger::close(bool log, bool wrn, bool err) {
    // Elements of processes still open are ended innermost first; the stack itself stays.
    auto closeDocument = [this](bool wanted, uint8_t opened, void (XmlLogger::*sink)(const std::string&)) {
        if (!wanted)
            return;
        // With two processes open this writes an end tag behind one tab, then one without a tab,
        // mirroring their start tags.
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
    if (logOpen || wrnOpen || errOpen) {
        Line line(*this);
        std::string& out = line.text();
        out += "<p name=\"";
        appendXmlAttributeEscaped(out, name);
        out += "\" p=\"";
        appendFixed(out, part, 6);
        out += '"';
        appendEntryAttributes(out);
        out += '>';
        writeToOpen(out);
    }
    // Pushed after the start tag is written, so the tag is indented by its enclosing processes
    // only, and pushed even when no document is open.
    pushProc(name, part);
}

void XmlLogger::writeEnd() {
    Line line(*this);
    line.text() += "</p>";
    writeToOpen(line.text());
}

void XmlLogger::dropProc() {
    // The process goes first, so that its end tag gets the same indentation as its start tag.
    procs.pop_back();
    writeEnd();
}

bool XmlLogger::finishProc() {
    if (procs.empty())
        return true;
    // Progress is completed while the process is still on the stack; the copy taken next keeps its
    // error count for the result.
    setProgress(1.0);
    const Proc done = popProc();
    writeEnd();
    return done.errors == 0;
}

void XmlLogger::finishProcsTo(const std::string& name) {
    while (!procs.empty()) {
        // Compared before dropProc removes the entry. With a, b, c open, the name b ends c and b
        // and leaves a; an unknown name ends them all.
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
