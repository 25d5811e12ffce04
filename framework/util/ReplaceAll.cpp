/*
 * Edits its own copy of the text in one left-to-right pass, so even "a" to "aa" comes to an end.
 */
#include "framework/util/ReplaceAll.h"

namespace ZEFA {

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty())
        return text;
    size_t at = text.find(what);
    while (at != std::string::npos) {
        text.replace(at, what.size(), with);
        at = text.find(what, at + with.size());
    }
    return text;
}

} // namespace ZEFA
