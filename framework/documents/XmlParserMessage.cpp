/*
 * Rewrites a libxml2 error message for display: trailing line feeds and blanks are cut, then the
 * wording is tested for four known limits, and the first match is replaced by a sentence naming
 * the bound. Other messages come back trimmed but otherwise unchanged.
 */
#include "framework/documents/XmlParserMessage.h"

#include "framework/documents/IOF.h"
#include "framework/util/CLocale.h"

#include <libxml/parserInternals.h>

namespace ZEFA {

namespace {

// The parser's bound on the elements of a content model in a document type (parser.c's own).
constexpr int contentModelDepth = 128;

static_assert(static_cast<size_t>(XML_MAX_TEXT_LENGTH) == IOF::maxTextLength,
              "a text the writers keep is one the parser reads");

bool startsWith(const std::string& text, const char* start) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // message is not scanned.
    return text.rfind(start, 0) == 0;
}

} // namespace

std::string xmlParserMessage(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (startsWith(message, "Excessive depth in document"))
        return formatC("Elements nest deeper than %u levels, the most a file may hold.", xmlParserMaxDepth);
    if (startsWith(message, "xmlParseElementChildrenContentDecl"))
        return formatC("A content model of the document type nests deeper than %d levels, the most a file "
                       "may hold.",
                       contentModelDepth);
    // This phrase and the next are searched for anywhere in the message, unlike the prefixes
    // above.
    if (message.find("huge text node") != std::string::npos)
        return formatC("A text is longer than %d bytes, the most a file may hold.", XML_MAX_TEXT_LENGTH);
    if (message.find("Huge input lookup") != std::string::npos)
        return formatC("A name, value or text is longer than %d bytes, the most a file may hold.",
                       XML_MAX_LOOKUP_LIMIT);
    return message;
}

} // namespace ZEFA
