#include "framework/documents/XML.h"

#include "framework/documents/XmlNodes.h"

#include "framework/logging/LogFunctions.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <mutex>

namespace ZEFA {

namespace {

bool countsAsUtf8(const std::string& encoding) {
    return encoding.empty() || encoding == "UTF-8" || encoding == "UTF8" || encoding == "utf-8" ||
           encoding == "utf8";
}

void initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

// Installs the document as the XML library's error sink for one parse or save, then restores the
// previous one, so the library never keeps a pointer to a document after that call.
class XML::ErrorHook {
public:
    explicit ErrorHook(XML* document) : function_(xmlGenericError), context_(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(document, &XML::errorHook);
    }
    ~ErrorHook() { xmlSetGenericErrorFunc(context_, function_); }
    ErrorHook(const ErrorHook&) = delete;
    ErrorHook& operator=(const ErrorHook&) = delete;

private:
    xmlGenericErrorFunc function_;
    void* context_;
};

XML::XML(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version, const std::string& encoding)
    : IOF(fileName, openMode, objectName, version), toUtf8(TextDirection::Cp1251ToUtf8),
      toCp1251(TextDirection::Utf8ToCp1251),
      encoding(openMode == std::ios_base::in ? detectEncoding(fileName, encoding) : encoding) {
    initialise();
    open();
}

XML::XML(std::ostream& out, const std::string& objectName, const std::string& version,
         const std::string& encoding)
    : IOF(out, objectName, version), toUtf8(TextDirection::Cp1251ToUtf8),
      toCp1251(TextDirection::Utf8ToCp1251), encoding(encoding) {
    initialise();
    open();
}

XML::XML(std::istream& in, const std::string& encoding)
    : IOF(in), toUtf8(TextDirection::Cp1251ToUtf8), toCp1251(TextDirection::Utf8ToCp1251),
      encoding(encoding) {
    initialise();
    open();
}

XML::XML(char* buffer, int32_t size, uint8_t mode, const std::string& objectName, const std::string& version)
    : IOF(mode, objectName, version), toUtf8(TextDirection::Cp1251ToUtf8),
      toCp1251(TextDirection::Utf8ToCp1251) {
    initialise();
    memoryBuffer = buffer;
    memorySize = size;
    open();
}

void XML::initialise() {
    initialiseLibrary();
    document = nullptr;
    currentNode = nullptr;
    memoryBuffer = nullptr;
    memorySize = 0;
    memoryPosition = 0;
}

XML::~XML() {
    close();
    // An adapter outlives the document: it must not keep converters that die with it.
    if (adapter && (adapter->toUtf8 == &toUtf8 || adapter->toCp1251 == &toCp1251))
        adapter->setConverters(nullptr, nullptr);
}

std::string XML::detectEncoding(const std::string& fileName, const std::string& fallback) {
    std::FILE* f = std::fopen(fileName.c_str(), "r");
    if (!f)
        return fallback;
    char head[256] = {};
    size_t n = std::fread(head, 1, 255, f);
    std::fclose(f);
    if (n < 16)
        return fallback;
    std::string text(head, strnlen(head, n));
    size_t at = text.find("encoding=");
    if (at == std::string::npos)
        return fallback;
    size_t start = at + 9;
    if (start < text.size() && (text[start] == '"' || text[start] == '\''))
        ++start;
    size_t end = text.find_first_of("\"' \t\n/?>", start);
    if (end == std::string::npos)
        return fallback;
    return text.substr(start, end - start);
}

void XML::open() {
    if (mode == 2) {
        if (!currentNode) {
            ErrorHook hook(this);
            document = xmlNewDoc(xmlnodes::xc("1.0"));
            currentNode = xmlNewDocNode(document, nullptr, xmlnodes::xc("zefa"), nullptr);
            xmlDocSetRootElement(document, currentNode);
        }
        if (!objectName.empty())
            xmlNewProp(currentNode, xmlnodes::xc("object"), xmlnodes::xc(objectName.c_str()));
        if (!version.empty())
            xmlNewProp(currentNode, xmlnodes::xc("version"), xmlnodes::xc(version.c_str()));
        return;
    }
    if (mode != 1)
        return;
    ErrorHook hook(this);
    if (!currentNode) {
        document = xmlReadIO(&XML::readInput, &XML::closeNothing, this, "",
                             countsAsUtf8(encoding) ? nullptr : encoding.c_str(), 0);
        if (!document) {
            error("XMLReadError", "Can't load XML document.");
            return;
        }
        xmlNode* node = document->children;
        // Comments, processing instructions and a document type may stand before the root.
        while (node &&
               (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE || node->type == XML_DTD_NODE ||
                (node->name && xmlStrcmp(node->name, xmlnodes::xc("comment")) == 0)))
            node = node->next;
        if (!node) {
            error("XMLFormatError", "Incorrect format of XML document.");
            return;
        }
        currentNode = node;
        if (!node->name || (xmlStrcasecmp(node->name, xmlnodes::xc("zefa")) != 0 &&
                            xmlStrcasecmp(node->name, xmlnodes::xc("kbx")) != 0)) {
            error("XMLFormatErrorRoot",
                  "Incorrect format of XML document, root node is not 'zefa' or 'kbx'.");
            return;
        }
    }
    if (xmlChar* object = xmlGetProp(currentNode, xmlnodes::xc("object"))) {
        objectName = reinterpret_cast<const char*>(object);
        xmlFree(object);
    }
    if (xmlChar* v = xmlGetProp(currentNode, xmlnodes::xc("version"))) {
        version = reinterpret_cast<const char*>(v);
        xmlFree(v);
    }
}

bool XML::save() {
    ErrorHook hook(this);
    xmlCharEncodingHandler* handler = nullptr;
    const char* name = nullptr;
    if (!countsAsUtf8(encoding)) {
        handler = xmlFindCharEncodingHandler(encoding.c_str());
        if (!handler) {
            error("XMLSaveError", "Can't save XML document: unknown encoding \"%s\".", encoding.c_str());
            return false;
        }
        name = encoding.c_str();
    }
    xmlOutputBuffer* out = xmlOutputBufferCreateIO(&XML::writeOutput, &XML::closeNothing, this, handler);
    if (!out) {
        if (handler)
            xmlCharEncCloseFunc(handler);
        error("XMLSaveError", "Can't save XML document.");
        return false;
    }
    bool failedBefore = writeFailed();
    int result = xmlSaveFormatFileTo(out, document, name, 1);
    if (result < 0 || (!failedBefore && writeFailed())) {
        error("XMLSaveError", "Can't save XML document.");
        return false;
    }
    return true;
}

bool XML::close() {
    bool saved = true;
    if (document && mode == 2)
        saved = !writeFailed() && save(); // a tree abandoned while written is not saved
    if (!saved)
        markWriteFailed();
    if (document)
        xmlFreeDoc(document);
    document = nullptr;
    currentNode = nullptr;
    memoryBuffer = nullptr;
    memorySize = 0;
    memoryPosition = 0;
    references.clear();
    bool closed = IOF::close();
    return saved && closed;
}

int XML::readInput(void* context, char* buffer, int length) {
    auto* doc = static_cast<XML*>(context);
    if (length <= 0)
        return 0;
    if (doc->memoryBuffer && doc->memorySize > 0) {
        int n = std::min(length, doc->memorySize - doc->memoryPosition);
        if (n <= 0)
            return 0;
        std::memcpy(buffer, doc->memoryBuffer + doc->memoryPosition, static_cast<size_t>(n));
        doc->memoryPosition += n;
        return n;
    }
    if (doc->inputEnded_)
        return 0;
    std::streambuf* in = doc->inputStream().rdbuf();
    if (!in)
        return 0;
    int count = 0;
    while (count < length) {
        int c = in->sbumpc();
        if (c == std::char_traits<char>::eof() || c == 0) {
            doc->inputEnded_ = true;
            break;
        }
        if (c == 13)
            continue;
        buffer[count++] = static_cast<char>(c);
    }
    return count;
}

int XML::writeOutput(void* context, const char* buffer, int length) {
    auto* doc = static_cast<XML*>(context);
    if (length <= 0)
        return 0;
    if (doc->memoryBuffer && doc->memorySize > 0) {
        int n = std::max(0, std::min(length, doc->memorySize - doc->memoryPosition));
        std::memcpy(doc->memoryBuffer + doc->memoryPosition, buffer, static_cast<size_t>(n));
        doc->memoryPosition += n;
        if (n < length) {
            doc->markWriteFailed(); // the buffer keeps what fits
            return -1;
        }
        return n;
    }
    std::ostream& out = doc->outputStream();
    if (!out.rdbuf() || !out.write(buffer, length)) {
        doc->markWriteFailed();
        return -1;
    }
    return length;
}

int XML::closeNothing(void*) {
    return 0;
}

void XML::errorHook(void* context, const char* message, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, message);
    int n = std::vsnprintf(buffer, sizeof buffer, message, args);
    va_end(args);
    if (n < 0)
        std::strcpy(buffer, "unk");
    static_cast<XML*>(context)->error("XMLError", "XMLError: %s", buffer);
}

void XML::warning(const std::string& key, const char* format, ...) const {
    if (!logger)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        buffer[0] = '\0';
    logWarning(logger.get(), key, "%s", buffer);
}

void XML::handConverters() {
    if (adapter)
        adapter->setConverters(&toCp1251, &toUtf8);
}

} // namespace ZEFA
