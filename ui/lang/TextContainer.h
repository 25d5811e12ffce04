#pragma once
// One section of a language's texts: the entries by id (a form's controls, a grid's columns, the
// numbered texts of "hints"), with the section's title, help header and footer. A subscript creates a
// missing entry empty.

#include "ui/lang/TextElement.h"

#include <QObject>
#include <cstdint>
#include <map>
#include <string>

class TextContainer : public std::map<std::string, TextElement> {
public:
    // Adds the entries "000", "001", ... that the section lacks, with the default texts; a count of 0 or
    // less adds nothing.
    void addDefaults(const char* const* texts, int count);
    // Each entry's texts into the description of the kind its id starts with (atol; 0 when none).
    void applyToUndo(std::map<int32_t, URActDesc>& descriptions);
    // Each kind's texts into the entry "%03d" of the kind.
    void collectFromUndo(const std::map<int32_t, URActDesc>& descriptions);

    void writeXml(xmlNode* section) const;
    void readXml(xmlNode* section);

    // The language walks over the components that `owner` owns, then the owner's class step.
    void applyComponents(QObject* owner);
    void collectComponents(QObject* owner);
    // The walks over the owner's actions (this is the section "Actions").
    void applyActions(QObject* owner);
    void collectActions(QObject* owner);

    // Help: the body of the section's page, and the page itself from its template.
    std::string helpBody() const;
    void writeHelpPage(const std::string& outputPath, const std::string& templatePath) const;

    uint8_t charset = 1;
    std::string name;
    std::string header;
    std::string footer;
};
