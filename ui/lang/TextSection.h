#pragma once
// One group of a language's texts ("forms", "tables", "others", "rep_hints"): the sections by id. A
// subscript creates a missing section empty.

#include "ui/lang/TextContainer.h"

#include <QObject>
#include <cstdint>
#include <map>
#include <string>

class TextSection : public std::map<std::string, TextContainer> {
public:
    void writeXml(xmlNode* group) const;
    void readXml(xmlNode* group);

    // The form's section (its name cut to 8 characters) and the section "Actions". Applying does
    // nothing on an empty group; collecting always runs.
    void applyToForm(QObject* form, uint8_t charset);
    void collectFromForm(QObject* form);

    // Help pages of the sections not marked with "-", and the contents entries of the group.
    void writeHelpPages(const std::string& folder, const std::string& templatePath) const;
    std::string helpContentsItems(const std::string& prefix) const;

    uint8_t charset = 1;
};

// The section id of a form or frame: its name cut to its first 8 characters.
std::string formSectionId(const QObject* form);
