/*
 * Turns an object tree into XML text and back, entirely in memory. Two internal helpers do the
 * work, and the public functions differ only in the encoding they pass. Writing returns the text,
 * while reading fills the caller's object and reports success as a bool.
 */
#include "engine/task/StorageText.h"

#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/ReadReport.h"
#include "framework/documents/XML.h"

#include <exception>
#include <sstream>

namespace ZEFA::KBX {

namespace {

std::string writeXmlText(ZEFA::IStorage* object, const std::string& objectName, const std::string& version,
                         const char* encoding) {
    // Declared before the document that writes to it, so it is destroyed after it.
    std::ostringstream out;
    ZEFA::XML document(out, objectName, version, encoding);
    document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX);
    document << object;
    // The document is closed before the text is taken, so whatever closing writes is included.
    document.close();
    return out.str();
}

// Fills the object in place and undoes nothing on failure, so after false it may hold part of the
// data.
bool readXmlText(const std::string& text, ZEFA::IStorage* object, const char* encoding,
                 const std::string& source, ZEFA::ILogger* logger) {
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(source, ZEFA::Ptr<ZEFA::ILogger>(logger)));
    ZEFA::IOF::LoggerScope scope(report.get());
    try {
        std::istringstream in(text);
        ZEFA::XML document(in, encoding);
        // A text that holds no storage document reads nothing (the document has logged why).
        if (!document.currentNode)
            return false;
        // The adapter must be attached before the object is read, as it is for writing.
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX);
        document >> object;
        document.close();
        report->finish();
        // Reading can end without an exception and still fail, when the report has recorded an
        // error.
        return !report->failed();
    } catch (const std::exception&) {
        // Only exceptions derived from std::exception become false; others pass on to the caller.
        return false;
    }
}

} // namespace

std::string objectToXmlText(ZEFA::IStorage* object, const std::string& objectName,
                            const std::string& version) {
    return writeXmlText(object, objectName, version, "UTF-8");
}

bool objectFromXmlText(const std::string& text, ZEFA::IStorage* object, const std::string& source,
                       ZEFA::ILogger* logger) {
    return readXmlText(text, object, "UTF-8", source, logger);
}

std::string objectToXmlText1251(ZEFA::IStorage* object, const std::string& objectName,
                                const std::string& version) {
    return writeXmlText(object, objectName, version, "windows-1251");
}

bool objectFromXmlText1251(const std::string& text, ZEFA::IStorage* object, const std::string& source,
                           ZEFA::ILogger* logger) {
    return readXmlText(text, object, "windows-1251", source, logger);
}

} // namespace ZEFA::KBX
