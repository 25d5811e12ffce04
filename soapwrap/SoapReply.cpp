/*
 * Turns the body of an HTTP reply into one outcome: the text of the return value, or a message
 * saying what stood in its way. parseReply runs libxml2 with some of its tree-building callbacks
 * replaced, so that nodes are counted before they are built and a document type stops the parse.
 * The callbacks reach the reply state through the parser context. readSoapReply then walks
 * Envelope, Body, response and value, where a missing step gives a null node that the next lookup
 * accepts, and picks the first message that fits.
 */
#include "soapwrap/SoapReply.h"

#include "soapwrap/Handles.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <new>

namespace lumtra {

namespace {

const char* const xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// The local name alone is compared, so an element matches under whatever namespace prefix the
// server chose; a null node matches nothing.
bool named(xmlNodePtr node, const char* localName) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, xmlText(localName));
}

xmlNodePtr firstElement(xmlNodePtr parent) {
    for (xmlNodePtr n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

xmlNodePtr childNamed(xmlNodePtr parent, const char* localName) {
    for (xmlNodePtr n = parent ? parent->children : nullptr; n; n = n->next)
        if (named(n, localName))
            return n;
    return nullptr;
}

// All the text below the node, empty for a missing node.
std::string contentOf(xmlNodePtr node) {
    if (!node)
        return {};
    xmlChar* text = xmlNodeGetContent(node);
    if (!text)
        return {};
    XmlString owned(text);
    return reinterpret_cast<const char*>(text);
}

// The text and CDATA children of the return value, joined.
std::string returnText(xmlNodePtr value) {
    std::string text;
    for (xmlNodePtr n = value->children; n; n = n->next)
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
            text += reinterpret_cast<const char*>(n->content);
    return text;
}

// Only the attribute of the schema instance namespace counts, whatever its prefix; both spellings
// of a true XML Schema boolean are taken, exact in case.
bool isNil(xmlNodePtr value) {
    xmlChar* nil = xmlGetNsProp(value, xmlText("nil"), xmlText(xsiNamespace));
    if (!nil)
        return false;
    XmlString owned(nil);
    return xmlStrEqual(nil, xmlText("true")) || xmlStrEqual(nil, xmlText("1"));
}

// An empty doc means no usable tree; the flags tell a reply refused on purpose from one that is
// merely not well-formed.
struct ParsedReply {
    XmlDoc doc;
    bool documentType = false;
    bool tooManyNodes = false;
    size_t nodes = 0;
};

ParsedReply& replyOf(void* context) {
    return *static_cast<ParsedReply*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// Stops the parser at a document type declaration, before any of its declarations is read.
void refuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    replyOf(context).documentType = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// Counts the nodes a markup item adds to the tree; false (the parser stopped) past the bound. A node
// takes a hundred bytes and more where its markup takes a few, so only the count bounds the tree.
bool takeNodes(void* context, size_t count) {
    ParsedReply& reply = replyOf(context);
    reply.nodes += count;
    if (reply.nodes <= maxReplyNodes)
        return true;
    reply.tooManyNodes = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    return false;
}

void countedElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                    int namespaces, const xmlChar** namespaceTexts, int attributes, int defaulted,
                    const xmlChar** attributeTexts) {
    // An attribute counts twice, for itself and for the text node holding its value: an element
    // with one namespace declaration and three attributes takes 1 + 1 + 6 = 8.
    if (takeNodes(context, 1 + size_t(namespaces) + 2 * size_t(attributes)))
        xmlSAX2StartElementNs(context, localName, prefix, uri, namespaces, namespaceTexts, attributes,
                              defaulted, attributeTexts);
}

void countedComment(void* context, const xmlChar* text) {
    if (takeNodes(context, 1))
        xmlSAX2Comment(context, text);
}

void countedInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    if (takeNodes(context, 1))
        xmlSAX2ProcessingInstruction(context, target, data);
}

void countedCData(void* context, const xmlChar* text, int length) {
    if (takeNodes(context, 1))
        xmlSAX2CDataBlock(context, text, length);
}

ParsedReply parseReply(const std::string& body) {
    ParsedReply reply;
    // libxml2 takes the length as an int, and its null for an empty buffer would be mistaken for
    // lack of memory below.
    if (body.empty() || body.size() > size_t(INT_MAX))
        return reply;
    XmlParser parser(xmlCreateMemoryParserCtxt(body.data(), int(body.size())));
    if (!parser)
        throw std::bad_alloc();
    parser->_private = &reply;
    parser->sax->internalSubset = refuseDocumentType;
    parser->sax->startElementNs = countedElement;
    parser->sax->comment = countedComment;
    parser->sax->processingInstruction = countedInstruction;
    parser->sax->cdataBlock = countedCData;
    // XML_PARSE_HUGE lifts the parser's built-in size limits, which leaves the node count to bound
    // the tree.
    xmlCtxtUseOptions(parser.get(),
                      XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(parser.get());
    // The tree changes owner: cleared in the context, it is freed here unless it moves into the
    // reply, as when the parse was stopped half-way.
    XmlDoc doc(parser->myDoc);
    parser->myDoc = nullptr;
    if (parser->wellFormed && !reply.documentType && !reply.tooManyNodes)
        reply.doc = std::move(doc);
    return reply;
}

} // namespace

SoapOutcome readSoapReply(long status, const std::string& body) {
    ParsedReply reply = parseReply(body);
    xmlNodePtr envelope = reply.doc ? xmlDocGetRootElement(reply.doc.get()) : nullptr;
    xmlNodePtr soapBody = named(envelope, "Envelope") ? childNamed(envelope, "Body") : nullptr;
    xmlNodePtr response = firstElement(soapBody);
    // Looked for ahead of the status, because SOAP 1.1 sends a Fault with HTTP status 500 and its
    // text says more than the number.
    if (named(response, "Fault"))
        return {false, contentOf(childNamed(response, "faultcode")) + ": " +
                           contentOf(childNamed(response, "faultstring"))};
    if (status < 200 || status > 299)
        return {false, "HTTP status " + std::to_string(status) + " without a SOAP Fault"};
    // Both flags leave doc empty too, so they are tested before the message for broken XML.
    if (reply.documentType)
        return {false, "the reply holds a document type declaration"};
    if (reply.tooManyNodes)
        return {false, "the reply holds more than " + std::to_string(maxReplyNodes) +
                           " elements, attributes and other nodes"};
    if (!reply.doc)
        return {false, "the reply is not XML"};
    if (!soapBody)
        return {false, "the reply has no SOAP Body"};
    if (!response)
        return {false, "the reply has no response element"};
    xmlNodePtr value = firstElement(response);
    if (!value)
        return {false, "the reply has no return value"};
    if (isNil(value))
        return {true, {}};
    return {true, returnText(value)};
}

} // namespace lumtra
