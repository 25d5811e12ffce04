#pragma once
// A bare libxml2 tree and a references map for the data-file adapter's element operations, with lookups
// of child elements and a parse of element text.

#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XmlNodes.h"

#include <libxml/parser.h>
#include <string>
#include <vector>

namespace testsupport {

// A document with a root element "root" (or the parsed text) that dies with the fixture.
class BareTree {
public:
    BareTree() : doc(xmlNewDoc(ZEFA::xmlnodes::xc("1.0"))) {
        root = xmlNewDocNode(doc, nullptr, ZEFA::xmlnodes::xc("root"), nullptr);
        xmlDocSetRootElement(doc, root);
    }
    explicit BareTree(const std::string& text)
        : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "", "UTF-8", 0)) {
        root = doc ? xmlDocGetRootElement(doc) : nullptr;
    }
    ~BareTree() {
        if (doc)
            xmlFreeDoc(doc);
    }
    BareTree(const BareTree&) = delete;
    BareTree& operator=(const BareTree&) = delete;

    xmlDoc* doc;
    xmlNode* root;
};

// The element children of the node, with the given name when one is given.
inline std::vector<xmlNode*> elementsOf(const xmlNode* node, const char* name = nullptr) {
    std::vector<xmlNode*> out;
    for (xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!name || ZEFA::xmlnodes::nameIs(c, name)))
            out.push_back(c);
    return out;
}

inline xmlNode* childOf(const xmlNode* node, const char* name, size_t index = 0) {
    auto found = elementsOf(node, name);
    return index < found.size() ? found[index] : nullptr;
}

// Names of the element children in order.
inline std::vector<std::string> childNames(const xmlNode* node) {
    std::vector<std::string> out;
    for (xmlNode* c : elementsOf(node))
        out.push_back(reinterpret_cast<const char*>(c->name));
    return out;
}

inline std::string textAt(const xmlNode* node, const char* name) {
    return ZEFA::xmlnodes::content(childOf(node, name));
}

inline std::string attr(const xmlNode* node, const char* name) {
    std::string value;
    ZEFA::xmlnodes::getProp(node, name, value);
    return value;
}

inline bool hasAttr(const xmlNode* node, const char* name) {
    return ZEFA::xmlnodes::hasProp(node, name);
}

} // namespace testsupport
