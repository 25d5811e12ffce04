#pragma once
// Small libxml2 helpers of the language files: case-blind names, attributes and contents as
// windows-1251, and a scope that keeps libxml2's error output quiet or hands it to a read report.

#include "framework/documents/ReadReport.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <optional>
#include <string>

// Whether the node is an element whose name equals `name` without regard to case.
bool nodeNameIs(const xmlNode* node, const char* name);
// The attribute's raw value (no conversion), or none.
std::optional<std::string> nodeAttribute(xmlNode* node, const char* name);
// The node's content converted to windows-1251, or none when libxml2 gives none.
std::optional<std::string> nodeContentCp1251(const xmlNode* node);
// A child element with the text (windows-1251) as character data.
void addTextChild(xmlNode* parent, const char* name, const std::string& cp1251);

// Discards libxml2's error output while it lives, or gives its errors with their lines to the read
// report, then puts the previous handlers back.
class QuietXmlErrors {
public:
    explicit QuietXmlErrors(ZEFA::ReadReport* report = nullptr);
    ~QuietXmlErrors();
    QuietXmlErrors(const QuietXmlErrors&) = delete;
    QuietXmlErrors& operator=(const QuietXmlErrors&) = delete;

private:
    xmlGenericErrorFunc function_;
    void* context_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};
