/*
 * Carries an XML document between its text and the program: construction opens it, and close()
 * ends it. When writing, open() starts the root element in output_, later calls append to it, and
 * save(), run from close(), finishes the text and passes the pieces it gets to writeOutput(). When
 * reading, open() has the parser pull bytes through readInput() and leaves currentNode at the
 * root, where the readers go on. ErrorHook sends the library's messages to error() and warning()
 * for the length of a call. place() takes a line from currentNode or, when that is null, from
 * refusedLine_.
 */
#include "framework/documents/XML.h"

#include "framework/documents/UnheldXmlText.h"
#include "framework/documents/XmlNodes.h"
#include "framework/documents/XmlParserMessage.h"
#include "framework/documents/XmlWithoutEntities.h"

#include "framework/util/CLocale.h"
#include "framework/util/RegularFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <mutex>

namespace ZEFA {

namespace {

// call_once runs xmlInitParser a single time and makes constructors racing with the first one wait
// until it has finished.
void initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

// The initialisers save the current sinks before the body replaces them. libxml2 keeps them in
// global state, so hooks must end in the reverse order of their creation; as stack objects they
// do, and an inner hook hands back to the outer one.
XML::ErrorHook::ErrorHook(XML* document)
    : function_(xmlGenericError), context_(xmlGenericErrorContext), structured_(xmlStructuredError),
      structuredContext_(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(document, &XML::errorHook);
    xmlSetStructuredErrorFunc(document, &XML::structuredErrorHook);
}

XML::ErrorHook::~ErrorHook() {
    xmlSetStructuredErrorFunc(structuredContext_, structured_);
    xmlSetGenericErrorFunc(context_, function_);
}

// Detection runs just for a mode of exactly std::ios_base::in; that flag combined with binary
// keeps the encoding passed in.
XML::XML(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version, const std::string& encoding, const std::string& rootName)
    : IOF(fileName, openMode, objectName, version), toUtf8(TextDirection::Cp1251ToUtf8),
      toCp1251(TextDirection::Utf8ToCp1251),
      encoding(openMode == std::ios_base::in ? detectEncoding(fileName, encoding) : encoding),
      rootName_(rootName) {
    // Has to come first: open() tests currentNode and memoryBuffer, which have no initialisers of
    // their own. Called from a constructor, open() is XML::open even when a derived class
    // overrides it.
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

XML::XML(char* buffer, int32_t size, Mode mode, const std::string& objectName, const std::string& version)
    : IOF(mode, objectName, version), toUtf8(TextDirection::Cp1251ToUtf8),
      toCp1251(TextDirection::Utf8ToCp1251) {
    initialise();
    // Set after initialise(), which clears them, and before open(), which takes a null
    // memoryBuffer to mean the stream. The encoding stays empty in this form and so counts as
    // UTF-8.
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

// close() saves a document still open for writing, so destroying a writer delivers its text.
XML::~XML() {
    close();
    if (scratch_)
        xmlFreeDoc(scratch_);
    // An adapter outlives the document: it must not keep converters that die with it.
    if (adapter && (adapter->toUtf8 == &toUtf8 || adapter->toCp1251 == &toCp1251))
        adapter->setConverters(nullptr, nullptr);
    // Another document may have taken the adapter over since; its pointer is then left alone.
    if (adapter && adapter->reader == this)
        adapter->reader = nullptr;
}

void XML::errorAt(const xmlNode* node, const std::string& key, const std::string& text) {
    // place() reads the line from currentNode, so the node stands in for it during the report. The
    // text goes through "%s" so that a percent sign in it is not taken for a format.
    xmlNode* kept = currentNode;
    currentNode = const_cast<xmlNode*>(node);
    error(key, "%s", text.c_str());
    currentNode = kept;
}

bool XML::countsAsUtf8(const std::string& encoding) {
    return encoding.empty() || encoding == "UTF-8" || encoding == "UTF8" || encoding == "utf-8" ||
           encoding == "utf8";
}

std::string XML::detectEncoding(const std::string& fileName, const std::string& fallback) {
    std::FILE* f = openRegularStream(fileName);
    if (!f)
        return fallback;
    // Zeroed, and filled with at most 255 of its 256 bytes, so a zero always ends the text;
    // strnlen below cuts it at the first zero byte.
    char head[256] = {};
    size_t n = std::fread(head, 1, 255, f);
    std::fclose(f);
    if (n < 16)
        return fallback;
    std::string text(head, strnlen(head, n));
    size_t at = text.find("encoding=");
    if (at == std::string::npos)
        return fallback;
    // 9 is the length of encoding= itself. When that is found at 20 and a quoted windows-1251
    // follows, start is 29, then 30 past the quote, end is 42, and the 12 characters between are
    // returned.
    size_t start = at + 9;
    if (start < text.size() && (text[start] == '"' || text[start] == '\''))
        ++start;
    // A name cut off by the 255-byte limit has no closing character and gives the fallback instead
    // of half a name.
    size_t end = text.find_first_of("\"' \t\n/?>", start);
    if (end == std::string::npos)
        return fallback;
    return text.substr(start, end - start);
}

size_t XML::byteOrderMarkLength(const char* bytes, size_t count) {
    return count >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

void XML::open() {
    if (mode == Mode::writing) {
        if (output_ || unknownEncoding_)
            return;
        xmlCharEncodingHandler* handler = nullptr;
        std::string declared;
        if (!countsAsUtf8(encoding)) {
            // A null handler stands for UTF-8 from here on, so a failed lookup must not fall
            // through: output_ stays null, writing() stays false, and save() names the encoding.
            handler = xmlFindCharEncodingHandler(encoding.c_str());
            if (!handler) {
                unknownEncoding_ = true; // reported when the document is saved
                return;
            }
            declared = encoding;
        }
        ErrorHook hook(this);
        // A file is written as the text is made (its temporary name keeps the target until it is
        // complete); a caller's stream or buffer gets the text only when the document is saved.
        bool toFile = !memoryBuffer && writesToFile();
        output_ = std::make_unique<XmlTextOutput>(handler, declared, toFile ? &outputStream() : nullptr);
        output_->startElement(rootName_.c_str());
        if (!objectName.empty())
            output_->attribute("object", objectName);
        if (!version.empty())
            output_->attribute("version", version);
        return;
    }
    // A file that could not be opened has nothing to parse; the open said why.
    if (mode != Mode::reading || (!memoryBuffer && !ready()))
        return;
    ErrorHook hook(this);
    // A repeated open() with a current node parses nothing again and just takes the two attributes
    // below from that node.
    if (!currentNode) {
        XmlStop stop;
        // XML_PARSE_BIG_LINES lets xmlGetLineNo give lines past 65535, which place() relies on in
        // long documents.
        document = parseXmlWithoutEntities(&XML::readInput, this, "",
                                           countsAsUtf8(encoding) ? nullptr : encoding.c_str(),
                                           XML_PARSE_BIG_LINES, stop);
        if (stop.entityLine != 0) {
            // currentNode is still null here, so place() falls back to refusedLine_.
            refusedLine_ = stop.entityLine;
            error("XMLEntityDeclaration", "entity declarations are not allowed");
            return;
        }
        if (stop.attributesLine != 0) {
            refusedLine_ = stop.attributesLine;
            error(stop.attributesKey, "%s", stop.attributesMessage.c_str());
            return;
        }
        if (stop.cutLine != 0) {
            refusedLine_ = stop.cutLine;
            error(xmlTextCutKey, "%s", xmlTextCutMessage);
            // Unlike the two refusals above, a cut text does not end the reading, so the line is
            // cleared lest later messages name it.
            refusedLine_ = 0;
        }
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
        // Set before the name is checked, so that the error about the root carries its line.
        currentNode = node;
        if (!node->name || (xmlStrcasecmp(node->name, xmlnodes::xc("zefa")) != 0 &&
                            xmlStrcasecmp(node->name, xmlnodes::xc("kbx")) != 0)) {
            error("XMLFormatErrorRoot",
                  "Incorrect format of XML document, root node is not 'zefa' or 'kbx'.");
            return;
        }
    }
    xmlnodes::getProp(currentNode, "object", objectName);
    xmlnodes::getProp(currentNode, "version", version);
}

void XML::refuseUnheldTexts() {
    if (textsChecked_ || !document)
        return;
    // Set before the errors are reported, so that a second read does not repeat them; without a
    // document the flag stays unset.
    textsChecked_ = true;
    xmlNode* const reading = currentNode;
    currentNode = nullptr; // the place is the refused text's line
    for (const UnheldXmlText& text : unheldXmlTexts(xmlDocGetRootElement(document), maxUnheldTexts)) {
        refusedLine_ = text.line;
        error("XML_CharNotHeld", "%s.", text.reason.c_str());
    }
    refusedLine_ = 0;
    currentNode = reading;
}

std::string XML::place() const {
    // The current node wins over refusedLine_, so code that wants refusedLine_ named sets
    // currentNode to null first. A line of 0 or less gives an empty place.
    const long line = currentNode ? xmlGetLineNo(currentNode) : refusedLine_;
    return line > 0 ? "line " + std::to_string(line) : std::string();
}

bool XML::save() {
    ErrorHook hook(this);
    if (unknownEncoding_) {
        error("XMLSaveError", "Can't save XML document: unknown encoding \"%s\".", encoding.c_str());
        return false;
    }
    std::vector<std::string> text;
    if (!output_ || !output_->finish(text) || output_->directFailed()) {
        if (output_ && !output_->refusal().empty()) {
            noteWriteRefusal(output_->refusal());
            error("XMLSaveError", "Can't save XML document: %s.", output_->refusal().c_str());
        } else
            error("XMLSaveError", "Can't save XML document.");
        return false;
    }
    for (const std::string& piece : text) {
        // An empty piece returns 0 and is no failure; a piece that does not fit the caller's
        // buffer returns -1.
        if (writeOutput(this, piece.data(), static_cast<int>(piece.size())) < 0 || writeFailed()) {
            error("XMLSaveError", "Can't save XML document.");
            return false;
        }
    }
    return true;
}

bool XML::close() {
    bool saved = true;
    if (mode == Mode::writing)
        saved = !writeFailed() && save(); // a text abandoned while written is not saved
    if (!saved)
        markWriteFailed();
    // Cleared after save(), which needs output_ and, for a caller's buffer, memoryBuffer and
    // memoryPosition.
    output_.reset();
    reading_.clear();
    if (document)
        xmlFreeDoc(document);
    document = nullptr;
    currentNode = nullptr;
    memoryBuffer = nullptr;
    memorySize = 0;
    memoryPosition = 0;
    references.clear();
    // Called outside the condition below, so that the base class closes even when saving failed.
    bool closed = IOF::close();
    return saved && closed;
}

// The parser's input callback returns the number of bytes put into the buffer, 0 at the end.
// Memory is handed on unchanged in steps: with 10000 bytes and a length of 4000 the calls return
// 4000, 4000, 2000 and 0.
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
    std::streambuf* in = doc->inputStream().rdbuf();
    // A block of nothing but carriage returns shrinks to 0 bytes, which the parser would take for
    // the end, so the loop then reads another block.
    int count = 0;
    // Read in blocks; a NUL byte ends the input and carriage returns are dropped.
    while (count == 0 && !doc->inputEnded_ && in) {
        std::streamsize got = in->sgetn(buffer, length);
        if (got <= 0) {
            doc->inputEnded_ = true;
            break;
        }
        char* end = buffer + got;
        if (char* nul = static_cast<char*>(std::memchr(buffer, 0, static_cast<size_t>(got)))) {
            end = nul;
            doc->inputEnded_ = true;
        }
        // The mark is looked for in the first block alone; the same bytes later on are text. The
        // two ranges overlap, hence memmove.
        if (!doc->inputBegun_) {
            doc->inputBegun_ = true;
            const size_t mark = byteOrderMarkLength(buffer, static_cast<size_t>(end - buffer));
            std::memmove(buffer, buffer + mark, static_cast<size_t>(end - buffer) - mark);
            end -= mark;
        }
        // The six bytes of "a\r\nb\r\n" become the four of "a\nb\n", and 4 is returned.
        count = static_cast<int>(std::remove(buffer, end, '\r') - buffer);
    }
    return count;
}

int XML::writeOutput(void* context, const char* buffer, int length) {
    auto* doc = static_cast<XML*>(context);
    if (length <= 0)
        return 0;
    if (doc->memoryBuffer && doc->memorySize > 0) {
        // With memorySize 10, memoryPosition 8 and length 5, n is 2: two bytes are copied, the
        // position becomes 10, and -1 reports that three did not fit.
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

void XML::errorHook(void* context, const char* message, ...) {
    va_list args;
    va_start(args, message);
    std::string text = xmlParserMessage(formatCv(message, args));
    va_end(args);
    if (text.size() > 2047)
        text.resize(2047);
    static_cast<XML*>(context)->error("XMLError", "XMLError: %s", text.c_str());
}

// The line comes from the error itself and not from place(), since currentNode is still null while
// the text is parsed.
void XML::structuredErrorHook(void* context, xmlErrorPtr error) {
    std::string text = error && error->message ? xmlParserMessage(error->message) : "unknown error";
    if (text.size() > 2047)
        text.resize(2047);
    auto* document = static_cast<XML*>(context);
    const int line = error ? error->line : 0;
    if (error && error->level == XML_ERR_WARNING)
        document->warning("XMLWarning", "XMLWarning: line %d: %s", line, text.c_str());
    else
        document->error("XMLError", "XMLError: line %d: %s", line, text.c_str());
}

// Runs before the readers give the adapter a node, because another document using the same adapter
// may have left its own converters and reader in it.
void XML::handConverters() {
    if (!adapter)
        return;
    adapter->setConverters(&toCp1251, &toUtf8);
    adapter->reader = this;
}

} // namespace ZEFA

namespace ZEFA {

// The tree is made at the first use and lives until the destructor. It owns the holder returned;
// holders pile up under its root until copyFromScratch() or dropScratch() frees them.
xmlNode* XML::scratchNode() {
    if (!scratch_) {
        scratch_ = xmlNewDoc(xmlnodes::xc("1.0"));
        xmlDocSetRootElement(scratch_, xmlNewDocNode(scratch_, nullptr, xmlnodes::xc("scratch"), nullptr));
    }
    return xmlAddChild(xmlDocGetRootElement(scratch_),
                       xmlNewDocNode(scratch_, nullptr, xmlnodes::xc("element"), nullptr));
}

void XML::copyFromScratch(xmlNode* holder, bool attributesToo) {
    // Attributes go first: they belong in the start tag, which has to end before the first child.
    if (attributesToo)
        output_->copyAttributes(holder);
    output_->copyChildren(holder->children);
    dropScratch(holder);
}

void XML::dropScratch(xmlNode* holder) {
    // xmlFreeNode does not detach the node, so without unlinking the scratch root would keep a
    // pointer to freed memory.
    xmlUnlinkNode(holder);
    xmlFreeNode(holder);
}

bool XML::writeNodes(const xmlNode* first) {
    if (!writing() || !first)
        return false;
    output_->copyChildren(first);
    return true;
}

bool XML::beingRead(const Root* object) const {
    return object && std::find(reading_.begin(), reading_.end(), object) != reading_.end();
}

} // namespace ZEFA
