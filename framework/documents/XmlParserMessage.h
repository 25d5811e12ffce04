#pragma once
// The XML parser's messages as the program shows them: where libxml2 names one of its own limits by an
// option of its interface ("use XML_PARSE_HUGE option") or not at all ("huge text node"), the message
// names the bound the program reads files within.

#include <string>

namespace ZEFA {

// The message without its line feeds at the end, a limit's message in the program's words.
std::string xmlParserMessage(std::string message);

} // namespace ZEFA
