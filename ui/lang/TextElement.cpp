/*
 * Converts one entry to and from its XML element and an undo description. An entry without a mark
 * or text is left out by its section, and empty texts are left out of a written element. Texts
 * pass through the helpers that convert between windows-1251 and the tree's UTF-8.
 */
#include "ui/lang/TextElement.h"

#include "ui/lang/XmlText.h"
#include "ui/undo_redo/URActDesc.h"

#include <cstdlib>
#include <string>

TextElement::TextElement(const char* name, const char* desc, int img)
    : img(img), name(name ? name : ""), desc(desc ? desc : "") {}

// The caption serves as the undo format and the description as its hint; `fromUndoDesc` is the
// exact reverse.
void TextElement::toUndoDesc(URActDesc& description) const {
    description.format = name;
    description.hint = desc;
}

void TextElement::fromUndoDesc(const URActDesc& description) {
    name = description.format;
    desc = description.hint;
}

bool TextElement::written() const {
    // The picture does not count: an entry with only `img` 5 is not written.
    return check || !name.empty() || !desc.empty() || !amin.empty() || !amax.empty() || !help.empty();
}

void TextElement::writeXml(xmlNode* element) const {
    xmlNewProp(element, BAD_CAST "check", BAD_CAST(check ? "true" : "false"));
    xmlNewProp(element, BAD_CAST "img", BAD_CAST std::to_string(img).c_str());
    const std::pair<const char*, const std::string*> texts[] = {
        {"name", &name}, {"desc", &desc}, {"amin", &amin}, {"amax", &amax}, {"help", &help}};
    for (const auto& [tag, text] : texts)
        if (!text->empty())
            addTextChild(element, tag, *text);
}

void TextElement::readXml(xmlNode* element) {
    std::optional<std::string> mark = nodeAttribute(element, "check");
    // Case is ignored, so "TRUE" sets the mark; any other value, or no attribute, clears it.
    check = mark && xmlStrcasecmp(BAD_CAST mark->c_str(), BAD_CAST "true") == 0;
    std::optional<std::string> image = nodeAttribute(element, "img");
    img = image ? static_cast<int32_t>(std::atol(image->c_str())) : 0;
    const std::pair<const char*, std::string*> texts[] = {
        {"name", &name}, {"desc", &desc}, {"amin", &amin}, {"amax", &amax}, {"help", &help}};
    // Unlike the mark and picture, a text without a child element keeps its former value.
    for (xmlNode* child = element->children; child; child = child->next) {
        for (const auto& [tag, text] : texts) {
            if (!nodeNameIs(child, tag))
                continue;
            if (std::optional<std::string> content = nodeContentCp1251(child))
                *text = *content;
            break;
        }
    }
}
