/*
 * Helpers between libxml2 trees, which hold UTF-8, and the language's windows-1251 strings, with a
 * guard that redirects libxml2's errors while it lives. The readers return no value for something
 * missing and an empty string for something empty, so callers can tell the two apart.
 */
#include "ui/lang/XmlText.h"

#include "framework/documents/XmlParserMessage.h"
#include "ui/lang/LangMulti.h"

#include <cstdarg>
#include <cstdio>

namespace {

void discardXmlError(void*, const char* format, ...) {
    char message[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
}

// One libxml2 error into the read report (the context): its message as windows-1251, at its line.
void reportXmlError(void* context, xmlErrorPtr error) {
    if (!error)
        return;
    std::string text =
        error->message ? LangMulti::toCp1251(ZEFA::xmlParserMessage(error->message)) : "unknown error";
    const std::string place = error->line > 0 ? "line " + std::to_string(error->line) : std::string();
    static_cast<ZEFA::ReadReport*>(context)->add(error->level == XML_ERR_WARNING, "XMLError", text, place);
}

} // namespace

bool nodeNameIs(const xmlNode* node, const char* name) {
    // Only elements match, and ASCII case is ignored, so "Section" is read like "section".
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::optional<std::string> nodeAttribute(xmlNode* node, const char* name) {
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        const xmlNode* only = attribute->children;
        if (attribute->ns || !xmlStrEqual(attribute->name, reinterpret_cast<const xmlChar*>(name)))
            continue;
        if (!only) // the usual case, uncopied
            return std::string();
        if (!only->next && only->type == XML_TEXT_NODE && only->content)
            return std::string(reinterpret_cast<const char*>(only->content));
        break;
    }
    // Reached when the attribute is absent, has a namespace or consists of several nodes.
    // xmlGetProp ignores namespaces and joins the nodes; its copy must be released with xmlFree.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::optional<std::string> nodeContentCp1251(const xmlNode* node) {
    const xmlNode* only = node->children;
    if (only && !only->next && only->type == XML_TEXT_NODE && only->content) // the usual case, uncopied
        return LangMulti::toCp1251(reinterpret_cast<const char*>(only->content));
    // Joins the text of all nodes below when there is more than one; an element without children
    // gives an empty string.
    xmlChar* content = xmlNodeGetContent(node);
    if (!content)
        return std::nullopt;
    std::string text = LangMulti::toCp1251(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

void addTextChild(xmlNode* parent, const char* name, const std::string& cp1251) {
    std::string utf8 = LangMulti::toUtf8(cp1251);
    // xmlNewTextChild takes "&" and "<" as plain characters, whereas xmlNewChild would read "&" as
    // the start of an entity reference.
    xmlNewTextChild(parent, nullptr, reinterpret_cast<const xmlChar*>(name),
                    reinterpret_cast<const xmlChar*>(utf8.c_str()));
}

// The current handlers are saved before the body replaces them. Without a report, the structured
// handler stays as it was. The report must outlive the guard, which keeps only a plain pointer to
// it in libxml2.
QuietXmlErrors::QuietXmlErrors(ZEFA::ReadReport* report)
    : function_(xmlGenericError), context_(xmlGenericErrorContext), structured_(xmlStructuredError),
      structuredContext_(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &discardXmlError);
    if (report)
        xmlSetStructuredErrorFunc(report, &reportXmlError);
}

// Puts back the saved handlers, so nested guards must end in reverse order of their creation.
QuietXmlErrors::~QuietXmlErrors() {
    xmlSetStructuredErrorFunc(structuredContext_, structured_);
    xmlSetGenericErrorFunc(context_, function_);
}
