#pragma once
// The texts of a parsed XML tree that windows-1251 cannot hold: a document from outside is refused at
// them, since text in memory is windows-1251 and would otherwise come in with "?" in their place.

#include <libxml/tree.h>

#include <cstddef>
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

} // namespace ZEFA
