#include "framework/documents/UnheldXmlText.h"

#include "framework/util/UnheldText.h"

#include <algorithm>
#include <string_view>

namespace ZEFA {

namespace {

bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first character of the UTF-8 text that windows-1251 cannot hold.
std::optional<UnheldCharacter> unheldIn(std::string_view text) {
    if (plainAscii(text))
        return std::nullopt;
    return utf8ToCp1251Checked(text).unheld;
}

// The node after `node` in document order below `root`, or null at the end.
const xmlNode* following(const xmlNode* node, const xmlNode* root) {
    if (node->children && node->type == XML_ELEMENT_NODE)
        return node->children;
    while (node && node != root) {
        if (node->next)
            return node->next;
        node = node->parent;
    }
    return nullptr;
}

// The line of the character at `offset` in the node's text. A text that opens its element begins on the
// line of the element's tag; otherwise the library gives a text node the line where it ends and a
// character-data node the line where it begins.
long lineOf(const xmlNode* node, std::string_view text, size_t offset) {
    const auto before =
        static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    const auto after =
        static_cast<long>(std::count(text.begin() + static_cast<std::ptrdiff_t>(offset), text.end(), '\n'));
    long line = 0;
    if (!node->prev && node->parent && node->parent->type == XML_ELEMENT_NODE)
        line = xmlGetLineNo(node->parent) + before;
    else
        line =
            node->type == XML_CDATA_SECTION_NODE ? xmlGetLineNo(node) + before : xmlGetLineNo(node) - after;
    return std::max(1L, line);
}

} // namespace

std::vector<UnheldXmlText> unheldXmlTexts(const xmlNode* root, size_t limit) {
    std::vector<UnheldXmlText> found;
    for (const xmlNode* node = root; node && found.size() < limit; node = following(node, root)) {
        if ((node->type != XML_TEXT_NODE && node->type != XML_CDATA_SECTION_NODE) || !node->content)
            continue;
        const std::string_view text(reinterpret_cast<const char*>(node->content));
        if (const std::optional<UnheldCharacter> unheld = unheldIn(text))
            found.push_back({lineOf(node, text, unheld->offset), unheldReason(text, *unheld)});
    }
    return found;
}

std::optional<UnheldXmlText> unheldXmlAttribute(const xmlNode* element, const char* name) {
    xmlChar* value = element ? xmlGetProp(element, reinterpret_cast<const xmlChar*>(name)) : nullptr;
    if (!value)
        return std::nullopt;
    const std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    const std::optional<UnheldCharacter> unheld = unheldIn(text);
    if (!unheld)
        return std::nullopt;
    return UnheldXmlText{std::max(1L, xmlGetLineNo(element)), unheldReason(text, *unheld)};
}

} // namespace ZEFA
