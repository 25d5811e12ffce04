#pragma once
// Object trees as XML storage text in UTF-8 (or windows-1251), with the data-file adapter attached.

#include "framework/logging/ILogger.h"
#include "framework/storage/IStorage.h"

#include <string>

namespace ZEFA::KBX {

// The object written as an XML storage document; exceptions of the document pass on.
std::string objectToXmlText(ZEFA::IStorage* object, const std::string& objectName,
                            const std::string& version);
// Reads the document into the object; false when reading threw a std::exception or the document
// reported an error. What the document reports goes to the logger, naming `source`.
bool objectFromXmlText(const std::string& text, ZEFA::IStorage* object,
                       const std::string& source = "XML text", ZEFA::ILogger* logger = nullptr);

// The same in windows-1251 (the language files' object texts).
std::string objectToXmlText1251(ZEFA::IStorage* object, const std::string& objectName,
                                const std::string& version);
bool objectFromXmlText1251(const std::string& text, ZEFA::IStorage* object,
                           const std::string& source = "XML text", ZEFA::ILogger* logger = nullptr);

} // namespace ZEFA::KBX
