/*
 * Holds one section's entries in a sorted map and moves them between XML, built-in defaults and
 * undo descriptions. Numbered entries share one id format, so defaults and collected undo texts
 * meet under the same keys. The section's charset must be set before reading or adding defaults,
 * as new entries copy it.
 */
#include "ui/lang/TextContainer.h"

#include "ui/lang/XmlText.h"
#include "ui/undo_redo/URActDesc.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Pads to at least three digits: 7 gives "007" and 1000 gives "1000". The longest int32_t takes 11
// characters, so 16 bytes suffice.
std::string numberedId(int32_t number) {
    char id[16];
    std::snprintf(id, sizeof id, "%03d", number);
    return id;
}

} // namespace

void TextContainer::addDefaults(const char* const* texts, int count) {
    for (int i = 0; i < count; ++i) {
        std::string id = numberedId(i);
        // An entry already present wins, even with empty texts, so defaults never replace a
        // language's own.
        if (find(id) != end())
            continue;
        TextElement entry(texts[i], nullptr, 0);
        entry.charset = charset;
        emplace(id, entry);
    }
}

void TextContainer::applyToUndo(std::map<int32_t, URActDesc>& descriptions) {
    for (const auto& [id, entry] : *this) {
        auto kind = static_cast<int32_t>(std::atol(id.c_str()));
        // Ids run in string order, so of "012" and "12", both kind 12, the latter is applied last
        // and stays.
        entry.toUndoDesc(descriptions[kind]);
    }
}

void TextContainer::collectFromUndo(const std::map<int32_t, URActDesc>& descriptions) {
    for (const auto& [kind, description] : descriptions)
        (*this)[numberedId(kind)].fromUndoDesc(description);
}

void TextContainer::writeXml(xmlNode* section) const {
    addTextChild(section, "header", header);
    addTextChild(section, "name", name);
    for (const auto& [id, entry] : *this) {
        if (!entry.written())
            continue;
        xmlNode* element = xmlNewChild(section, nullptr, BAD_CAST "element", nullptr);
        xmlNewProp(element, BAD_CAST "id", BAD_CAST id.c_str());
        entry.writeXml(element);
    }
    addTextChild(section, "footer", footer);
}

void TextContainer::readXml(xmlNode* section) {
    std::string* titles[] = {&header, &footer, &name};
    const char* titleTags[] = {"header", "footer", "name"};
    for (xmlNode* child = section->children; child; child = child->next) {
        bool title = false;
        for (int i = 0; i < 3 && !title; ++i) {
            if (!nodeNameIs(child, titleTags[i]))
                continue;
            title = true;
            if (std::optional<std::string> content = nodeContentCp1251(child))
                *titles[i] = *content;
        }
        if (title || !nodeNameIs(child, "element"))
            continue;
        std::optional<std::string> id = nodeAttribute(child, "id");
        if (!id)
            continue;
        // A repeated id reads into the same entry, where the later texts replace the earlier ones.
        TextElement& entry = (*this)[*id];
        entry.readXml(child);
        entry.charset = charset;
    }
}
