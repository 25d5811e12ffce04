/*
 * Writes and reads a group as "section" elements keyed by "id", leaving their content to the
 * sections.
 */
#include "ui/lang/TextSection.h"

#include "ui/lang/XmlText.h"

void TextSection::writeXml(xmlNode* group) const {
    for (const auto& [id, container] : *this) {
        xmlNode* section = xmlNewChild(group, nullptr, BAD_CAST "section", nullptr);
        xmlNewProp(section, BAD_CAST "id", BAD_CAST id.c_str());
        container.writeXml(section);
    }
}

void TextSection::readXml(xmlNode* group) {
    for (xmlNode* child = group->children; child; child = child->next) {
        if (!nodeNameIs(child, "section"))
            continue;
        std::optional<std::string> id = nodeAttribute(child, "id");
        // A section without an id has no key to be stored under and is skipped.
        if (!id)
            continue;
        TextContainer& container = (*this)[*id];
        container.charset = charset;
        container.readXml(child);
    }
}

std::string formSectionId(const QObject* form) {
    // The cut counts UTF-8 bytes: "MainWindow" gives "MainWind", so names alike in their first 8
    // bytes share a section.
    return form->objectName().toStdString().substr(0, 8);
}
