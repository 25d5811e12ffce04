#pragma once
// The XML storage document: an object tree written as XML text (root "zefa"), delivered to a file, a
// caller's stream or a memory buffer when closed, and read back from the tree that libxml2 parses.

#include "framework/documents/IOF.h"
#include "framework/documents/IXMLAdapter.h"
#include "framework/documents/ReferencesMap.h"
#include "framework/documents/XmlTextOutput.h"
#include "framework/storage/IStorage.h"
#include "framework/util/TextConverter.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <memory>
#include <vector>

namespace ZEFA {

class XML : public IOF {
public:
    // File form; reading alone detects the declared encoding, `encoding` being the fallback.
    // `rootName` names the root element that writing starts.
    XML(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
        const std::string& version, const std::string& encoding, const std::string& rootName = "zefa");
    XML(std::ostream& out, const std::string& objectName, const std::string& version,
        const std::string& encoding);
    XML(std::istream& in, const std::string& encoding);
    // Over a caller's byte buffer, read or written (at most `size` bytes).
    XML(char* buffer, int32_t size, Mode mode, const std::string& objectName, const std::string& version);
    ~XML() override;

    void open() override;
    bool close() override;
    std::string formatName() const override { return "ZEFA_XML"; }
    // The line of the node being read.
    std::string place() const override;
    virtual std::ostream& outputStream() { return *this; }
    virtual std::istream& inputStream() { return *this; }

    // The encoding that the file declares in its first 255 bytes, else the fallback.
    static std::string detectEncoding(const std::string& fileName, const std::string& fallback);
    // The length of the UTF-8 byte-order mark the bytes begin with (3), 0 without one. The readers pass
    // the mark over and read the text as its declaration says.
    static size_t byteOrderMarkLength(const char* bytes, size_t count);
    // An encoding written and read without a converter: none, "UTF-8", "UTF8", "utf-8" or "utf8" (any
    // other spelling is converted and declared as given).
    static bool countsAsUtf8(const std::string& encoding);

    // Writer: writes into the element that is open in the text.
    void writeObject(IStorage* object);
    void writeElement(const StorageData* field);
    void writeValue(const StorageData* field);
    void writeRootRef(const StorageData* field);
    void writeBlock(const StorageData* field);
    // Writes copies of the node and its following siblings into the open element; false when the text
    // takes nothing (not writing).
    bool writeNodes(const xmlNode* first);

    // Reports, each at its line, the texts of the parsed tree that windows-1251 cannot hold (once, when
    // reading begins, so that the logger set after construction hears of them): text in memory is
    // windows-1251, so a document holding them is refused rather than read with "?" in their place.
    void refuseUnheldTexts();
    static constexpr size_t maxUnheldTexts = 20;

    // Reports an error at the node's line (a value that the adapter refuses).
    void errorAt(const xmlNode* node, const std::string& key, const std::string& text);

    // Reader: works on currentNode and puts it back before returning.
    void readObject(IStorage* object);
    void readBlock(StorageData* field);
    void readValue(StorageData* field);
    void readRootRef(StorageData* field);

    ReferencesMap references;
    // The parsed tree and the node being read (reading only).
    xmlDoc* document;
    xmlNode* currentNode;
    TextConverter toUtf8;
    TextConverter toCp1251;
    std::string encoding;
    char* memoryBuffer;
    int32_t memorySize;
    int32_t memoryPosition;
    Ptr<IXMLAdapter> adapter;

    // Sends the XML library's errors to the document while it lives, then restores the previous sink, so
    // the library never keeps a pointer to a document after a call.
    class ErrorHook {
    public:
        explicit ErrorHook(XML* document);
        ~ErrorHook();
        ErrorHook(const ErrorHook&) = delete;
        ErrorHook& operator=(const ErrorHook&) = delete;

    private:
        xmlGenericErrorFunc function_;
        void* context_;
        xmlStructuredErrorFunc structured_;
        void* structuredContext_;
    };

    // Writing has begun and the text can take the object.
    bool writing() const { return output_ && output_->ok(); }

private:
    void initialise();
    // The whole number of a field's text within its type's range (0 for a blank text, never for a "0x"
    // without digits); false, the fault reported, otherwise.
    bool readWholeValue(const StorageData* field, const std::string& text, int64_t& value);
    // The reference number of a "ref" or "val" attribute, read whole; false, the fault reported, for a
    // text that is no whole number of 32 bits ("12abc" is refused, not read as 12).
    bool readReferenceNumber(const std::string& text, const std::string& name, uint32_t& number);
    // Refuses the field's text at the current line when the field did not take the value read from it
    // (an algorithm's speed level 7, a genome text it cannot read).
    void checkTaken(const StorageData* field, const std::string& text, bool taken);
    void refuseValue(const StorageData* field, const std::string& shown);
    // Gives the field its text in windows-1251; a text refused is refused at the line of the part the
    // setter names (a genome's weight, RefusedPartScope), else at the current line.
    void readString(StorageData* field, const std::string& text);
    // The finite real number of a field's text (0 for a blank text); false, the fault reported, for an
    // infinity or NaN ("inf", "nan", "1e999") and for a text that is no number.
    template <class T> bool readRealValue(const StorageData* field, const std::string& text, T& value);
    // A field's text as a refusal names it.
    std::string shownText(const std::string& text);
    bool save();
    void handConverters();
    // A fresh node of a scratch tree for an adapter to write into; copyFromScratch moves what it wrote
    // into the text and frees the node.
    xmlNode* scratchNode();
    void copyFromScratch(xmlNode* holder, bool attributesToo);
    static void dropScratch(xmlNode* holder);
    // The object's own fields, or those of an object that holds it, are being read.
    bool beingRead(const Root* object) const;
    static int readInput(void* context, char* buffer, int length);
    static int writeOutput(void* context, const char* buffer, int length);
    static void errorHook(void* context, const char* message, ...);
    // The parser's errors, one call each, with their line.
    static void structuredErrorHook(void* context, xmlErrorPtr error);

    std::string rootName_ = "zefa";
    std::unique_ptr<XmlTextOutput> output_;
    xmlDoc* scratch_ = nullptr;
    bool unknownEncoding_ = false;
    // The line of an entity declaration that made the text be refused.
    long refusedLine_ = 0;
    // Objects whose fields are being read, outermost first.
    std::vector<const Root*> reading_;
    int nesting_ = 0;
    bool inputEnded_ = false;
    // The first bytes of the input were read (and a byte-order mark among them dropped).
    bool inputBegun_ = false;
    bool textsChecked_ = false;
};

XML& operator<<(XML& document, IStorage* object);
XML& operator>>(XML& document, IStorage* object);

} // namespace ZEFA
