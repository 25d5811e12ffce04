// Fuzz harness of the XML storage reader: the first byte picks the type of the top object, the rest is
// the document, read with the data-file adapter. What was read is written again and its answers are
// walked.
#include "FuzzTargets.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    ZEFA::Ptr<ZEFA::IStorage> object = fuzzing::makeTarget(data[0]);
    if (!object)
        return 0;
    ZEFA::Ptr<fuzzing::DiscardingLogger> logger(new fuzzing::DiscardingLogger);
    {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        ZEFA::XML doc(in, "UTF-8");
        doc.logger = logger;
        // As the program reads its documents: the data-file adapter first.
        doc.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new ZEFA::KBX::XMLAdapterKBX);
        doc >> object.get();
    }
    fuzzing::walkAnswers(object);
    std::ostringstream out;
    ZEFA::XML doc(out, "fuzz", "1", (data[0] & 0x80) ? "windows-1251" : "UTF-8");
    doc.logger = logger;
    doc.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new ZEFA::KBX::XMLAdapterKBX);
    try {
        doc << object.get();
    } catch (const ZEFA::ExceptionXML&) {
    }
    doc.close();
    return 0;
}
