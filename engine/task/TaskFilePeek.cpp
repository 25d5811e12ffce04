#include "engine/task/TaskFilePeek.h"

#include "engine/task/StreamCodes.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlAttributeBound.h"
#include "framework/documents/XmlByteEncoding.h"
#include "framework/documents/XmlWithoutEntities.h"
#include "framework/util/RegularFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <memory>
#include <optional>
#include <string>
#include <strings.h>

namespace ZEFA::KBX {

namespace {

// What the parser met before it was stopped (the parser's private pointer points to it), the line of
// the first entity declaration among it.
struct Peek : ZEFA::EntityRefusal {
    bool rootSeen = false;
    std::string rootName;
    std::optional<std::string> object;
    std::optional<std::string> storage;

    bool done() const { return rootSeen || line > 0; }
};

void onStartElement(void* data, const xmlChar* localName, const xmlChar*, const xmlChar*, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    const auto parser = static_cast<xmlParserCtxtPtr>(data);
    Peek& peek = *static_cast<Peek*>(static_cast<ZEFA::EntityRefusal*>(parser->_private));
    peek.rootSeen = true;
    peek.rootName = reinterpret_cast<const char*>(localName);
    // Five entries an attribute: name, prefix, namespace, value and its end; the defaults of the
    // document type last. The first "object" and "storage" without a namespace count, as for the
    // document's reader.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* attribute = attributes + 5 * i;
        if (attribute[2])
            continue;
        for (auto [name, value] : {std::pair{"object", &peek.object}, std::pair{"storage", &peek.storage}})
            if (!*value && xmlStrEqual(attribute[0], reinterpret_cast<const xmlChar*>(name)))
                value->emplace(reinterpret_cast<const char*>(attribute[3]),
                               static_cast<size_t>(attribute[4] - attribute[3]));
    }
    xmlStopParser(parser);
}

// The parser's complaints are not shown: a broken file is told by its own read.
void ignoreError(void*, xmlErrorPtr) {}

// Frees the parser and the stand-in document it may make for an entity declaration met in SAX mode.
struct ParserFree {
    void operator()(xmlParserCtxtPtr parser) const {
        if (parser->myDoc)
            xmlFreeDoc(parser->myDoc);
        xmlFreeParserCtxt(parser);
    }
};

int8_t kindOfObject(const Peek& peek) {
    return peek.object ? kindOfFirstElement(*peek.object, peek.storage.value_or(std::string())) : peekUnknown;
}

// Feeds the file to the parser until its first element, an entity declaration, an element past the
// attribute bound (not fed), the end of the file or `peekLimit` bytes; false when the limit was reached
// first.
bool feedToFirstElement(std::FILE* in, xmlParserCtxtPtr parser, const Peek& peek,
                        ZEFA::XmlAttributeBound& bound) {
    char chunk[16384];
    size_t total = 0;
    while (total < peekLimit) {
        const size_t count = std::fread(chunk, 1, std::min(sizeof chunk, peekLimit - total), in);
        // A byte-order mark is passed over, as the document's reader does.
        const size_t mark = total == 0 ? ZEFA::XML::byteOrderMarkLength(chunk, count) : 0;
        total += count;
        if (!bound.pass(chunk + mark, count - mark))
            return true;
        const bool last = count == 0 || std::feof(in) || std::ferror(in);
        xmlParseChunk(parser, chunk + mark, static_cast<int>(count - mark), last ? 1 : 0);
        if (last || peek.done() || parser->instate == XML_PARSER_EOF || parser->disableSAX)
            return true;
    }
    return false;
}

// Closes the file however the peek ends.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int8_t peekXml(const char* fileName, ZEFA::ReadReport& report) {
    const std::unique_ptr<std::FILE, FileClose> in(ZEFA::openRegularStream(fileName));
    if (!in)
        return peekUnknown;
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = onStartElement;
    handler.serror = ignoreError;
    // The callbacks are given the parser.
    std::unique_ptr<xmlParserCtxt, ParserFree> parser(
        xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, fileName));
    if (!parser)
        return peekUnknown;
    Peek peek;
    ZEFA::refuseEntityDeclarations(parser.get(), peek);
    // Attributes defaulted by the document type count, as they do for the document's reader; nothing is
    // fetched from outside.
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_DTDATTR | XML_PARSE_NOERROR |
                                        XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES);
    // Read in the encoding the document's reader takes.
    const std::string encoding = ZEFA::XML::detectEncoding(fileName, "windows-1251");
    if (!ZEFA::XML::countsAsUtf8(encoding)) {
        xmlCharEncodingHandlerPtr converter = xmlFindCharEncodingHandler(encoding.c_str());
        if (!converter || xmlSwitchToEncoding(parser.get(), converter) != 0)
            return peekUnknown;
    }
    ZEFA::XmlAttributeBound bound(ZEFA::XML::countsAsUtf8(encoding) ? nullptr : encoding.c_str());
    if (!feedToFirstElement(in.get(), parser.get(), peek, bound)) {
        report.add(false, "XMLFirstElement",
                   "no first element within the first " + std::to_string(peekLimit) + " bytes",
                   "line " + std::to_string(xmlSAX2GetLineNumber(parser.get())));
        return peekRefused;
    }
    if (bound.exceeded()) {
        report.add(false, bound.refusalKey(), bound.refusal(), "line " + std::to_string(bound.line()));
        return peekRefused;
    }
    if (peek.line > 0) {
        report.add(false, "XMLEntityDeclaration", "entity declarations are not allowed",
                   "line " + std::to_string(peek.line));
        return peekRefused;
    }
    if (!peek.rootSeen ||
        (strcasecmp(peek.rootName.c_str(), "zefa") != 0 && strcasecmp(peek.rootName.c_str(), "kbx") != 0))
        return peekUnknown;
    return kindOfObject(peek);
}

} // namespace

TaskFileFormat taskFileFormat(const char* fileName) {
    char header[101] = {};
    size_t count = 0;
    {
        // What is no regular file is unreadable: a FIFO would hold the read for good.
        const std::unique_ptr<std::FILE, FileClose> in(ZEFA::openRegularStream(fileName));
        if (!in)
            return TaskFileFormat::unreadable;
        count = std::fread(header, 1, 100, in.get());
    }
    // A byte-order mark before the declaration is passed over.
    const size_t mark = ZEFA::XML::byteOrderMarkLength(header, count);
    if (count < mark + 4)
        return TaskFileFormat::unknown;
    const std::string text(header, strnlen(header, count));
    if (std::memcmp(header + mark, "<?xm", 4) == 0)
        return text.find("<zefa") != std::string::npos || text.find("<kbx") == std::string::npos
                   ? TaskFileFormat::storageXml
                   : TaskFileFormat::plan;
    if (std::memcmp(header, "#kbx", 4) == 0)
        return TaskFileFormat::storageTxt;
    return TaskFileFormat::unknown;
}

std::string taskFileStartEncoding(const char* fileName) {
    const std::unique_ptr<std::FILE, FileClose> in(ZEFA::openRegularStream(fileName));
    if (!in)
        return {};
    char start[4];
    return ZEFA::XmlByteEncoding::startEncoding(start, std::fread(start, 1, sizeof start, in.get()));
}

int8_t peekTaskFile(const char* fileName, ZEFA::ReadReport& report) {
    switch (taskFileFormat(fileName)) {
    case TaskFileFormat::storageXml:
        return peekXml(fileName, report);
    case TaskFileFormat::storageTxt:
        return dataItems;
    default:
        return peekUnknown;
    }
}

} // namespace ZEFA::KBX
