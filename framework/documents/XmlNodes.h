#pragma once
// Small helpers over libxml2 nodes and properties used by the XML document and adapter.

#include <libxml/tree.h>
#include <string>

namespace ZEFA::xmlnodes {

inline const xmlChar* xc(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// The property's value into `value`; false when the node has no such property.
inline bool getProp(const xmlNode* node, const char* name, std::string& value) {
    if (!node)
        return false;
    xmlChar* v = xmlGetProp(node, xc(name));
    if (!v)
        return false;
    value = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return true;
}

inline bool hasProp(const xmlNode* node, const char* name) {
    return node && xmlHasProp(node, xc(name)) != nullptr;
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
    xmlChar* c = node ? xmlNodeGetContent(node) : nullptr;
    if (!c)
        return std::string();
    std::string text(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return text;
}

} // namespace ZEFA::xmlnodes
