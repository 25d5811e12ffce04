#include "framework/documents/XmlWithoutEntities.h"

#include "framework/documents/XmlAttributeBound.h"

#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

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

// The text as `read` gives it, counted for the attribute bound; its end once the bound is passed. The
// parser's messages go where they went before, until then.
struct BoundedInput {
    xmlInputReadCallback read;
    void* context;
    XmlAttributeBound bound;
    xmlStructuredErrorFunc passedTo;
    void* passedContext;
    xmlParserCtxtPtr parser = nullptr;
    bool ended = false; // `read` gave the end of the text
};

int readBounded(void* context, char* buffer, int length) {
    auto* input = static_cast<BoundedInput*>(context);
    if (input->bound.exceeded())
        return 0;
    const int count = input->read(input->context, buffer, length);
    input->ended = count <= 0;
    if (count > 0 && !input->bound.pass(buffer, static_cast<size_t>(count)))
        return 0;
    return count;
}

// Passes a message on, and ends the parse at a fatal error: the parser would read on from where the
// text was broken, which the bound did not count as it does. At the end of the text there is nothing
// more to read, and the parser's messages there say what was cut ("Premature end of data").
void passError(void* context, xmlErrorPtr error) {
    auto* input = static_cast<BoundedInput*>(context);
    if (!input->bound.exceeded() && input->passedTo)
        input->passedTo(input->passedContext, error);
    else if (!input->bound.exceeded() && error && error->message)
        xmlGenericError(xmlGenericErrorContext, "%s", error->message);
    if (error && error->level == XML_ERR_FATAL && !input->ended && input->parser &&
        error->ctxt == input->parser)
        xmlStopParser(input->parser);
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
                                const char* encoding, int options, XmlStop& stop) {
    stop = XmlStop{};
    BoundedInput input{read, context, XmlAttributeBound(encoding), xmlStructuredError,
                       xmlStructuredErrorContext};
    xmlParserCtxtPtr parser =
        xmlCreateIOParserCtxt(nullptr, nullptr, readBounded, nullptr, &input, XML_CHAR_ENCODING_NONE);
    if (!parser)
        return nullptr;
    input.parser = parser;
    xmlSetStructuredErrorFunc(&input, passError);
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
    xmlSetStructuredErrorFunc(input.passedContext, input.passedTo);
    stop.entityLine = refusal.line;
    stop.attributesLine = input.bound.line();
    if (input.bound.exceeded()) {
        stop.attributesKey = input.bound.refusalKey();
        stop.attributesMessage = input.bound.refusal();
    } else if (!parser->wellFormed && input.ended && refusal.line == 0) {
        stop.cutLine = input.bound.cutLine();
    }
    xmlDoc* document = parser->myDoc;
    parser->myDoc = nullptr;
    if (document && (!parser->wellFormed || stop.entityLine != 0 || stop.attributesLine != 0)) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    xmlFreeParserCtxt(parser);
    return document;
}

} // namespace ZEFA
