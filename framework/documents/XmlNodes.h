#pragma once
// Small helpers over libxml2 nodes and properties used by the XML document and adapter.

#include <libxml/tree.h>
#include <string>

namespace ZEFA::xmlnodes {

inline const xmlChar* xc(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// The attribute of that name as the library's lookups find it (xmlGetProp takes one without a namespace,
// xmlHasProp any); null when the node has none. A document type may supply default values, which only
// the library's lookups see.
inline const xmlAttr* plainProp(const xmlNode* node, const char* name, bool anyNamespace, bool& askLibrary) {
    askLibrary = node->doc && (node->doc->intSubset || node->doc->extSubset);
    for (const xmlAttr* a = node->properties; a; a = a->next)
        if ((anyNamespace || !a->ns) && xmlStrEqual(a->name, xc(name)))
            return a;
    return nullptr;
}

// The property's value into `value`; false when the node has no such property.
inline bool getProp(const xmlNode* node, const char* name, std::string& value) {
    if (!node)
        return false;
    bool askLibrary = false;
    const xmlAttr* a = plainProp(node, name, false, askLibrary);
    if (a && (!a->children || (a->children->type == XML_TEXT_NODE && !a->children->next))) {
        const xmlChar* text = a->children ? a->children->content : nullptr;
        value = text ? reinterpret_cast<const char*>(text) : "";
        return true;
    }
    if (!a && !askLibrary)
        return false;
    xmlChar* v = xmlGetProp(node, xc(name));
    if (!v)
        return false;
    value = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return true;
}

inline bool hasProp(const xmlNode* node, const char* name) {
    if (!node)
        return false;
    bool askLibrary = false;
    if (plainProp(node, name, true, askLibrary))
        return true;
    return askLibrary && xmlHasProp(node, xc(name)) != nullptr;
}

inline void newProp(xmlNode* node, const char* name, const std::string& value) {
    xmlNewProp(node, xc(name), xc(value.c_str()));
}

// Exact name test (libxml2 names its text and comment nodes "text" and "comment").
inline bool nameIs(const xmlNode* node, const char* name) {
    return node && node->name && xmlStrcmp(node->name, xc(name)) == 0;
}

inline bool nameIsNoCase(const xmlNode* node, const char* name) {
    return node && node->name && xmlStrcasecmp(node->name, xc(name)) == 0;
}

// All text below the node, joined.
inline std::string content(const xmlNode* node) {
    if (node && node->type == XML_ELEMENT_NODE) {
        const xmlNode* only = node->children;
        if (!only)
            return std::string();
        if (only->type == XML_TEXT_NODE && !only->next)
            return only->content ? reinterpret_cast<const char*>(only->content) : std::string();
    }
    xmlChar* c = node ? xmlNodeGetContent(node) : nullptr;
    if (!c)
        return std::string();
    std::string text(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return text;
}

} // namespace ZEFA::xmlnodes
