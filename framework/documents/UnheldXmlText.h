#pragma once
// The texts of a parsed XML tree that windows-1251 cannot hold: a document from outside is refused at
// them, since text in memory is windows-1251 and would otherwise come in with "?" in their place.

#include <libxml/tree.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ZEFA {

// A refused text: the line of its character that windows-1251 lacks, and why (as unheldReason says).
struct UnheldXmlText {
    long line = 0;
    std::string reason;
};

// The text and character-data nodes in the tree of `root` (itself included) whose text windows-1251
// cannot hold, in document order, at most `limit` of them. Comments and names are not text.
std::vector<UnheldXmlText> unheldXmlTexts(const xmlNode* root, size_t limit);

// The attribute of the element, when it is there and windows-1251 cannot hold its value; its line is
// the element's.
std::optional<UnheldXmlText> unheldXmlAttribute(const xmlNode* element, const char* name);

} // namespace ZEFA
