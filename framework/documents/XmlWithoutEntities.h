#pragma once
// Parsing XML that comes from outside the program: a document type may stand, but one that declares an
// entity (general, parameter or unparsed) stops the parse at that declaration, before anything could
// refer to it, so no entity is ever expanded. Nothing is fetched from the network.

#include <libxml/tree.h>
#include <libxml/xmlIO.h>

namespace ZEFA {

// The document of the text that `read` gives (`context` passed to it); `encoding`, when given, holds
// over the one the text declares, and `url` names the text for libxml2's messages. nullptr when the
// text is not well formed or declares an entity; `entityLine` is then the declaration's line, else 0.
xmlDoc* parseXmlWithoutEntities(xmlInputReadCallback read, void* context, const char* url,
                                const char* encoding, int options, long& entityLine);

} // namespace ZEFA
