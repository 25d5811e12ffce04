#pragma once
// Parsing XML that comes from outside the program: a document type may stand, but one that declares an
// entity (general, parameter or unparsed) stops the parse at that declaration, before anything could
// refer to it, so no entity is ever expanded. Nothing is fetched from the network.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <string>

namespace ZEFA {

// Where a parser stopped at an entity declaration: its line, 0 while none was met.
struct EntityRefusal {
    long line = 0;
};

// Makes the parser stop at its first entity declaration, the line going to `refusal`, which its private
// pointer then points to; the parser's SAX callbacks must be given the parser itself.
void refuseEntityDeclarations(xmlParserCtxtPtr parser, EntityRefusal& refusal);

// The same rule for a reader that meets the document type as a node: true when it declares an entity.
bool declaresEntities(const xmlDtd* documentType);

// Where a parse of such XML was stopped: at an entity declaration or where XmlAttributeBound refused
// the text (an element of too many attributes, an encoding it cannot count in); 0 for a line that was
// not met.
struct XmlStop {
    long entityLine = 0;
    long attributesLine = 0;
    // Where a text that is not well formed ends inside its markup: it is cut.
    long cutLine = 0;
    // The bound's refusal, when it stopped the parse.
    std::string attributesKey;
    std::string attributesMessage;
};

// The report of a text cut inside its markup (`XmlStop::cutLine`).
constexpr const char* xmlTextCutKey = "XMLTextCut";
constexpr const char* xmlTextCutMessage = "The text ends inside its markup: it is cut.";

// The document of the text that `read` gives (`context` passed to it); `encoding`, when given, holds
// over the one the text declares, and `url` names the text for libxml2's messages. nullptr when the
// text is not well formed, declares an entity or holds too many attributes on one element: `stop` then
// names the line. The parse ends at its first fatal error, so that the parser never reads on from
// where the text was broken; its messages after such a stop are not passed on.
xmlDoc* parseXmlWithoutEntities(xmlInputReadCallback read, void* context, const char* url,
                                const char* encoding, int options, XmlStop& stop);

} // namespace ZEFA
