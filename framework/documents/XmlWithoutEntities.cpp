#include "framework/documents/XmlWithoutEntities.h"

#include <libxml/parserInternals.h>

namespace ZEFA {

namespace {

// Stops the parser at the first entity declaration; the line goes where its private pointer says.
void refuseEntity(void* context) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* refusal = static_cast<EntityRefusal*>(parser->_private);
    if (refusal->line == 0)
        refusal->line = parser->input && parser->input->line > 0 ? parser->input->line : 1;
    xmlStopParser(parser);
}

void entityDeclared(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    refuseEntity(context);
}

void unparsedEntityDeclared(void* context, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
    refuseEntity(context);
}

} // namespace

void refuseEntityDeclarations(xmlParserCtxtPtr parser, EntityRefusal& refusal) {
    parser->_private = &refusal;
    parser->sax->entityDecl = entityDeclared;
    parser->sax->unparsedEntityDecl = unparsedEntityDeclared;
}

bool declaresEntities(const xmlDtd* documentType) {
    if (!documentType)
        return false;
    if (documentType->entities || documentType->pentities)
        return true;
    for (const xmlNode* child = documentType->children; child; child = child->next)
        if (child->type == XML_ENTITY_DECL)
            return true;
    return false;
}

xmlDoc* parseXmlWithoutEntities(xmlInputReadCallback read, void* context, const char* url,
                                const char* encoding, int options, long& entityLine) {
    entityLine = 0;
    xmlParserCtxtPtr parser =
        xmlCreateIOParserCtxt(nullptr, nullptr, read, nullptr, context, XML_CHAR_ENCODING_NONE);
    if (!parser)
        return nullptr;
    EntityRefusal refusal;
    refuseEntityDeclarations(parser, refusal);
    xmlCtxtUseOptions(parser, options | XML_PARSE_NONET);
    if (url && parser->input && !parser->input->filename)
        parser->input->filename = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
    // A given encoding holds over the one the text declares, as in xmlReadIO.
    if (encoding) {
        parser->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(encoding));
        if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding))
            xmlSwitchToEncoding(parser, handler);
    }
    xmlParseDocument(parser);
    entityLine = refusal.line;
    xmlDoc* document = parser->myDoc;
    parser->myDoc = nullptr;
    if (document && (!parser->wellFormed || entityLine != 0)) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    xmlFreeParserCtxt(parser);
    return document;
}

} // namespace ZEFA
