#include "framework/documents/XmlWithoutEntities.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace ZEFA {

namespace {

// Stops the parser at the first entity declaration; the line goes where its private pointer says.
void refuseEntity(xmlParserCtxtPtr parser) {
    auto* line = static_cast<long*>(parser->_private);
    if (*line == 0)
        *line = parser->input && parser->input->line > 0 ? parser->input->line : 1;
    xmlStopParser(parser);
}

void entityDeclared(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    refuseEntity(static_cast<xmlParserCtxtPtr>(context));
}

void unparsedEntityDeclared(void* context, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
    refuseEntity(static_cast<xmlParserCtxtPtr>(context));
}

} // namespace

xmlDoc* parseXmlWithoutEntities(xmlInputReadCallback read, void* context, const char* url,
                                const char* encoding, int options, long& entityLine) {
    entityLine = 0;
    xmlParserCtxtPtr parser =
        xmlCreateIOParserCtxt(nullptr, nullptr, read, nullptr, context, XML_CHAR_ENCODING_NONE);
    if (!parser)
        return nullptr;
    parser->_private = &entityLine;
    parser->sax->entityDecl = entityDeclared;
    parser->sax->unparsedEntityDecl = unparsedEntityDeclared;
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
