#pragma once
// Node helpers of the data-file adapter's element operations: names matched without regard to case,
// leading numbers of a child's text, children written with "C"-locale numbers, and "val" entries.

#include "framework/documents/ReferencesMap.h"
#include "framework/documents/ValueText.h"
#include "framework/documents/XmlNodes.h"
#include "framework/util/CLocale.h"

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

// The leading decimal integer of the text; 0 without one.
inline int32_t wholeOf(const xmlNode* node) {
    return ZEFA::parseClampedLong(textOf(node).c_str(), 10);
}

// The leading decimal integer, or `empty` when the text is empty.
inline int32_t wholeOr(const xmlNode* node, int32_t empty) {
    std::string text = textOf(node);
    return text.empty() ? empty : ZEFA::parseClampedLong(text.c_str(), 10);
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
