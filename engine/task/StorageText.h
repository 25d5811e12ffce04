#pragma once
// Object trees as XML storage text in UTF-8, with the data-file adapter attached.

#include "framework/storage/IStorage.h"

#include <string>

namespace ZEFA::KBX {

// The object written as an XML storage document; exceptions of the document pass on.
std::string objectToXmlText(ZEFA::IStorage* object, const std::string& objectName,
                            const std::string& version);
// Reads the document into the object; false when reading threw a std::exception.
bool objectFromXmlText(const std::string& text, ZEFA::IStorage* object);

} // namespace ZEFA::KBX
