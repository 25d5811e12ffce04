#pragma once
// Writing an object into an XML text and reading it back, for the storage-document tests.

#include "framework/documents/XML.h"
#include "support/RecordingLogger.h"

#include <sstream>

namespace testsupport {

using ZEFA::Ptr;

inline std::string writeXmlText(ZEFA::IStorage* object, const std::string& encoding = "UTF-8",
                                const Ptr<ZEFA::IXMLAdapter>& adapter = nullptr) {
    std::ostringstream out;
    {
        ZEFA::XML doc(out, "test", "1.4", encoding);
        doc.adapter = adapter;
        doc << object;
        doc.close();
    }
    return out.str();
}

// Reads the text into the object and returns what was logged.
inline std::vector<std::string> readXmlText(const std::string& text, ZEFA::IStorage* object,
                                            const Ptr<ZEFA::IXMLAdapter>& adapter = nullptr) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    std::istringstream in(text);
    ZEFA::XML doc(in, "UTF-8");
    doc.logger = log;
    doc.adapter = adapter;
    doc >> object;
    doc.close();
    return log->lines;
}

} // namespace testsupport
