#pragma once
// Node helpers of the data-file adapter's element operations: names matched without regard to case,
// children written with "C"-locale numbers (reals in all their digits), and "val" entries.

#include "framework/documents/ReferencesMap.h"
#include "framework/documents/ValueText.h"
#include "framework/documents/XmlNodes.h"
#include "framework/util/CLocale.h"
#include "framework/util/RealText.h"

#include <libxml/tree.h>
#include <string>

namespace ZEFA::KBX::kbxnodes {

// An element node of that name, in any letter case.
inline bool named(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && ZEFA::xmlnodes::nameIsNoCase(node, name);
}

inline std::string textOf(const xmlNode* node) {
    return ZEFA::xmlnodes::content(node);
}

inline bool emptyText(const xmlNode* node) {
    return textOf(node).empty();
}

// A new last child; its text (plain, escaped on saving) when not empty.
inline xmlNode* addChild(xmlNode* parent, const char* name, const std::string& text = std::string()) {
    xmlNode* child = xmlNewChild(parent, nullptr, ZEFA::xmlnodes::xc(name), nullptr);
    if (!text.empty())
        xmlNodeAddContentLen(child, ZEFA::xmlnodes::xc(text.c_str()), static_cast<int>(text.size()));
    return child;
}

inline xmlNode* addWhole(xmlNode* parent, const char* name, int32_t value) {
    return addChild(parent, name, ZEFA::formatC("%d", static_cast<int>(value)));
}

// A real as the shortest text that reads back to the same value, without an exponent while that stays
// short ("450", "12.3456789012", "0.0000004").
inline xmlNode* addReal(xmlNode* parent, const char* name, double value) {
    return addChild(parent, name, ZEFA::shortestRealText(value));
}

// An unsigned field's number: all ones as -1, as ever, the rest in unsigned decimal, so that what the
// readers take back is every value the field holds.
inline xmlNode* addCount(xmlNode* parent, const char* name, uint32_t value) {
    return value == UINT32_MAX ? addWhole(parent, name, -1)
                               : addChild(parent, name, ZEFA::formatC("%u", static_cast<unsigned>(value)));
}

inline void setAttribute(xmlNode* node, const char* name, const std::string& value) {
    xmlSetProp(node, ZEFA::xmlnodes::xc(name), ZEFA::xmlnodes::xc(value.c_str()));
}

inline bool attribute(const xmlNode* node, const char* name, std::string& value) {
    return ZEFA::xmlnodes::getProp(node, name, value);
}

// Enters the object under the node's "val" number when the node has one and a map is given.
inline void enterVal(const xmlNode* node, ZEFA::ReferencesMap* refs, const ZEFA::Ptr<ZEFA::Root>& object) {
    std::string val;
    if (!refs || !attribute(node, "val", val))
        return;
    refs->enter(static_cast<uint32_t>(ZEFA::parseWrappedLong(val)), object);
}

} // namespace ZEFA::KBX::kbxnodes
