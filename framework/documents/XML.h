#pragma once
// The XML storage document: an object tree written into and read from an XML tree held in memory by
// libxml2 (root "zefa"), saved to a file, a caller's stream or a memory buffer when closed.

#include "framework/documents/IOF.h"
#include "framework/documents/IXMLAdapter.h"
#include "framework/documents/ReferencesMap.h"
#include "framework/storage/IStorage.h"
#include "framework/util/TextConverter.h"

#include <libxml/tree.h>

namespace ZEFA {

class XML : public IOF {
public:
    // File form; reading alone detects the declared encoding, `encoding` being the fallback.
    XML(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
        const std::string& version, const std::string& encoding);
    XML(std::ostream& out, const std::string& objectName, const std::string& version,
        const std::string& encoding);
    XML(std::istream& in, const std::string& encoding);
    // Over a caller's byte buffer; mode 1 reads it, 2 writes into it (at most `size` bytes).
    XML(char* buffer, int32_t size, uint8_t mode, const std::string& objectName, const std::string& version);
    ~XML() override;

    void open() override;
    bool close() override;
    std::string formatName() const override { return "ZEFA_XML"; }
    virtual std::ostream& outputStream() { return *this; }
    virtual std::istream& inputStream() { return *this; }

    // The encoding that the file declares in its first 255 bytes, else the fallback.
    static std::string detectEncoding(const std::string& fileName, const std::string& fallback);

    // Writer: works on currentNode.
    void writeObject(IStorage* object);
    void writeElement(const StorageData* field);
    void writeValue(const StorageData* field);
    void writeRootRef(const StorageData* field);
    void writeBlock(const StorageData* field);

    // Reader: works on currentNode and puts it back before returning.
    void readObject(IStorage* object);
    void readBlock(StorageData* field);
    void readValue(StorageData* field);
    void readRootRef(StorageData* field);

    // Reports a warning under the key to the logger, if any.
    void warning(const std::string& key, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    ReferencesMap references;
    xmlDoc* document;
    xmlNode* currentNode;
    TextConverter toUtf8;
    TextConverter toCp1251;
    std::string encoding;
    char* memoryBuffer;
    int32_t memorySize;
    int32_t memoryPosition;
    Ptr<IXMLAdapter> adapter;

private:
    class ErrorHook;

    void initialise();
    bool save();
    void handConverters();
    static int readInput(void* context, char* buffer, int length);
    static int writeOutput(void* context, const char* buffer, int length);
    static int closeNothing(void* context);
    static void errorHook(void* context, const char* message, ...);

    int nesting_ = 0;
    bool inputEnded_ = false;
};

XML& operator<<(XML& document, IStorage* object);
XML& operator>>(XML& document, IStorage* object);

} // namespace ZEFA
