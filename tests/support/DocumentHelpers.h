#pragma once
// Writing an object into an XML text or a TXT file and reading it back, for the storage-document tests.

#include "framework/documents/TXT.h"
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

// Writes the list into the TXT file at `path`, reads the file into `target` and returns the logger that
// saw the reading.
inline Ptr<RecordingLogger> txtRoundTrip(ZEFA::IStorage* list, ZEFA::IStorage* target,
                                         const std::string& path, const std::string& name) {
    {
        ZEFA::TXT doc(path, std::ios_base::out, name, "1");
        doc << list;
    }
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        ZEFA::TXT doc(path, std::ios_base::in, "", "");
        doc.logger = log;
        doc >> target;
    }
    return log;
}

} // namespace testsupport
