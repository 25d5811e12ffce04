/*
 * Writes an XML document from a series of start, attribute, text and end calls, keeping a stack of
 * open elements that decides line breaks and indentation. Bytes pass through an xmlTextWriter to
 * its output buffer, which converts them and hands them to collect, either for the given stream or
 * for the kept pieces. Ready-made libxml2 nodes take a second path: serialize turns them into one
 * string that goes in raw. An element's attributes must come before its text and children, as
 * later ones are dropped. An over-long text does not stop the writing but makes finish, the last
 * call, return false.
 */
#include "framework/documents/XmlTextOutput.h"

#include "framework/documents/IOF.h"
#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"

#include <algorithm>

namespace ZEFA {

namespace {

// Elements below this level keep its indent of 60 spaces.
constexpr int maxIndentLevels = 30;

const xmlChar* asXml(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// The digits are found lowest first, so they are buffered and written out backwards: 0xE9 stores
// '9' then 'E' and gives "&#xE9;". Eight places hold any 32-bit value, and the do loop gives zero
// its one digit.
void appendHexReference(std::string& out, uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = digits[value & 0xF];
        value >>= 4;
    } while (value && n < 8);
    out += "&#x";
    while (n > 0)
        out += buffer[--n];
    out += ';';
}

// The characters XML 1.0 allows: of the controls below 0x20 only tab, line feed and carriage
// return, no surrogates, and neither 0xFFFE nor 0xFFFF.
bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point of the UTF-8 sequence at `i` and its length; length 0 when it is no character.
uint32_t decodeUtf8(std::string_view s, size_t i, size_t& length) {
    // A position past the end reads as 0, which the tests below take for a missing byte, so a
    // sequence cut off by the end of the text gets length 0 without reading outside it.
    auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    unsigned char lead = byte(i);
    uint32_t value = 0;
    length = 0;
    // ASCII and lone continuation bytes end here with length 0; only sequences of two to four
    // bytes are decoded.
    if (lead < 0xC0) {
        return 0;
    } else if (lead < 0xE0) {
        if (byte(i + 1) == 0)
            return 0;
        value = ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
        length = 2;
    } else if (lead < 0xF0) {
        if (byte(i + 1) == 0 || byte(i + 2) == 0)
            return 0;
        value = ((lead & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
        length = 3;
    } else if (lead < 0xF8) {
        if (byte(i + 1) == 0 || byte(i + 2) == 0 || byte(i + 3) == 0)
            return 0;
        value = ((lead & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) | ((byte(i + 2) & 0x3Fu) << 6) |
                (byte(i + 3) & 0x3Fu);
        length = 4;
    } else {
        return 0;
    }
    // The value is still returned when it is refused, so a caller must go by the length and not by
    // the value.
    if (!isXmlChar(value))
        length = 0;
    return value;
}

// The character reference of the UTF-8 sequence that starts at `i` (of the byte alone when none valid
// starts there); `i` moves to the sequence's last byte.
void appendUtf8Reference(std::string_view value, size_t& i, std::string& out) {
    size_t length = 0;
    const uint32_t code = decodeUtf8(value, i, length);
    if (length == 0) {
        appendHexReference(out, static_cast<unsigned char>(value[i]));
        return;
    }
    appendHexReference(out, code);
    // The callers' loops add one more themselves. For the bytes E2 82 AC the code is 0x20AC,
    // "&#x20AC;" is written and `i` moves on by 2, to the last of the three bytes.
    i += length - 1;
}

// Bytes of an attribute value or text that need no escape in either form.
bool plainByte(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"';
}

void appendIndent(std::string& out, int depth) {
    // The clamp also turns a negative depth into no indent, which would otherwise become a huge
    // count in the cast.
    out.append(static_cast<size_t>(2 * std::clamp(depth, 0, maxIndentLevels)), ' ');
}

// All text of an attribute, as the library joins it for saving (entity references kept as such).
void attributeText(const xmlAttr* attribute, std::string& out, bool& hasReferences) {
    for (const xmlNode* c = attribute->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE && c->content)
            out += reinterpret_cast<const char*>(c->content);
        else if (c->type == XML_ENTITY_REF_NODE)
            hasReferences = true;
    }
}

} // namespace

XmlTextOutput::XmlTextOutput(xmlCharEncodingHandler* handler, const std::string& encodingName,
                             std::ostream* direct)
    : direct_(direct), asciiOnly_(encodingName.empty()) {
    // The library keeps `this` as the context for collect, so the object must stay at its address
    // while the writer lives.
    xmlOutputBuffer* out = xmlOutputBufferCreateIO(&XmlTextOutput::collect, nullptr, this, handler);
    if (!out)
        return;
    writer_ = xmlNewTextWriter(out);
    if (!writer_) {
        // The writer owns the output buffer only once it has been made; until then the buffer has
        // to be closed here.
        xmlOutputBufferClose(out);
        return;
    }
    std::string declaration = "<?xml version=\"1.0\"";
    if (!encodingName.empty())
        declaration += " encoding=\"" + encodingName + "\"";
    // No element is open yet, so this goes out ahead of the root. Its line feed is the reason the
    // root needs no line break of its own.
    raw(declaration + "?>\n");
}

XmlTextOutput::~XmlTextOutput() {
    // Without a finish call, freeing the writer still closes its buffer and can call collect once
    // more, which works because the members are alive until this body ends.
    if (writer_)
        xmlFreeTextWriter(writer_);
}

int XmlTextOutput::collect(void* context, const char* buffer, int length) {
    auto* self = static_cast<XmlTextOutput*>(context);
    auto n = static_cast<size_t>(std::max(length, 0));
    if (self->direct_) {
        // After the first failure nothing more is sent, so the stream does not get later bytes
        // with a gap before them.
        if (!self->directFailed_ && (!self->direct_->rdbuf() || !self->direct_->write(buffer, length)))
            self->directFailed_ = true;
        return length; // the library is not told: the document reports the failure once, when saved
    }
    auto& pieces = self->pieces_;
    // A piece is filled only up to its reserved room, so appending never copies what it already
    // holds. A write larger than the planned room gets a piece of its own size.
    if (pieces.empty() || pieces.back().size() + n > pieces.back().capacity()) {
        // Pieces grow from 16 KB to 1 MB, so small texts stay small.
        size_t room =
            pieces.empty() ? size_t(1) << 14 : std::min(pieces.back().capacity() * 2, size_t(1) << 20);
        pieces.emplace_back();
        pieces.back().reserve(std::max(room, n));
    }
    pieces.back().append(buffer, n);
    return length;
}

void XmlTextOutput::raw(std::string_view bytes) {
    if (!writer_ || bytes.empty())
        return;
    if (xmlTextWriterWriteRawLen(writer_, reinterpret_cast<const xmlChar*>(bytes.data()),
                                 static_cast<int>(bytes.size())) < 0)
        failed_ = true;
    // A raw write makes the library end a pending start tag with '>', and the flag follows that so
    // that inStartTag stays right.
    if (!open_.empty())
        open_.back().closedTag = true;
}

void XmlTextOutput::newLineAndIndent(int depth) {
    // This overwrites scratch_, so no caller may have unwritten text in it at this point.
    scratch_.assign(1, '\n');
    appendIndent(scratch_, depth);
    raw(scratch_);
}

void XmlTextOutput::startElement(const char* name) {
    if (!writer_)
        return;
    bool formatted = true;
    if (!open_.empty()) {
        Open& parent = open_.back();
        // A child inherits the layout state: below an element that holds text nothing is indented,
        // at whatever depth, since added blanks would become part of the content.
        formatted = parent.formatted;
        if (formatted)
            newLineAndIndent(depth() + 1);
        parent.hasChildren = true;
        // Set here as well because an unformatted parent gets no line break, and so no raw call
        // that would set it.
        parent.closedTag = true;
    }
    if (xmlTextWriterStartElement(writer_, asXml(name)) < 0)
        failed_ = true;
    // The push may move the stack's storage, so `parent` must not be used after it.
    open_.push_back(Open{name, false, formatted, false});
}

void XmlTextOutput::attribute(const char* name, std::string_view value) {
    if (!inStartTag())
        return;
    // The start tag check above guarantees an open element, so back() is valid here.
    checkLength(value, asXml(open_.back().name.c_str()));
    if (xmlTextWriterStartAttribute(writer_, asXml(name)) < 0) {
        failed_ = true;
        return;
    }
    // Most values need no escaping and can skip the copy into scratch_. The bytes go to the writer
    // directly in both branches, because raw would mark the start tag as closed and the next
    // attribute would be dropped.
    if (std::all_of(value.begin(), value.end(),
                    [](char c) { return plainByte(static_cast<unsigned char>(c)); })) {
        if (!value.empty())
            xmlTextWriterWriteRawLen(writer_, reinterpret_cast<const xmlChar*>(value.data()),
                                     static_cast<int>(value.size()));
    } else {
        scratch_.clear();
        escapeAttribute(value, scratch_);
        xmlTextWriterWriteRawLen(writer_, reinterpret_cast<const xmlChar*>(scratch_.data()),
                                 static_cast<int>(scratch_.size()));
    }
    if (xmlTextWriterEndAttribute(writer_) < 0)
        failed_ = true;
}

void XmlTextOutput::text(std::string_view value) {
    if (open_.empty() || value.empty())
        return;
    open_.back().formatted = false; // text among children turns the layout off, as the library does
    checkLength(value, asXml(open_.back().name.c_str()));
    scratch_.clear();
    escapeText(value, scratch_);
    raw(scratch_);
}

void XmlTextOutput::endElement() {
    if (open_.empty())
        return;
    Open closing = open_.back();
    // The end tag gets its own line only after laid-out children, so an empty element is closed on
    // the line it began. This runs before the pop because depth() must still be the level of the
    // closing element.
    if (closing.hasChildren && closing.formatted)
        newLineAndIndent(depth());
    open_.pop_back();
    if (writer_ && xmlTextWriterEndElement(writer_) < 0)
        failed_ = true;
}

void XmlTextOutput::copyAttributes(const xmlNode* holder) {
    // A null holder copies nothing. The call has to precede copyChildren, whose output closes the
    // start tag.
    for (const xmlAttr* a = holder ? holder->properties : nullptr; a; a = a->next) {
        std::string value;
        bool references = false;
        attributeText(a, value, references);
        attribute(reinterpret_cast<const char*>(a->name), value);
    }
}

void XmlTextOutput::copyChildren(const xmlNode* first) {
    if (open_.empty() || !first)
        return;
    Open& parent = open_.back();
    // All siblings are checked before the first is written, since a text at the end also turns off
    // the line breaks before the earlier ones.
    for (const xmlNode* n = first; n; n = n->next)
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE || n->type == XML_ENTITY_REF_NODE)
            parent.formatted = false;
    bool format = parent.formatted;
    int childDepth = depth() + 1;
    std::string out;
    for (const xmlNode* n = first; n; n = n->next) {
        if (format) {
            // The break comes before each child and none follows the last one; endElement adds
            // that one because hasChildren is set below.
            out += '\n';
            if (n->type == XML_ELEMENT_NODE || n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE)
                appendIndent(out, childDepth);
        }
        serialize(n, childDepth, format, out);
    }
    parent.hasChildren = true;
    raw(out);
}

// One node and everything below it, by the rules of libxml2's formatted save.
void XmlTextOutput::serialize(const xmlNode* node, int depth, bool format, std::string& out) {
    // The caller writes the indent before a node and the line feed after it. An element `a` at
    // depth 1 holding an empty `b` gives "<a>", a line with 4 spaces and "<b/>", then 2 spaces and
    // "</a>".
    switch (node->type) {
    case XML_ELEMENT_NODE: {
        std::string name;
        if (node->ns && node->ns->prefix)
            name = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":";
        name += reinterpret_cast<const char*>(node->name);
        out += '<';
        out += name;
        // Namespace declarations are kept apart from the properties in libxml2's tree, so they
        // need a loop of their own.
        for (const xmlNs* ns = node->nsDef; ns; ns = ns->next) {
            out += ns->prefix ? " xmlns:" + std::string(reinterpret_cast<const char*>(ns->prefix)) : " xmlns";
            out += "=\"";
            if (ns->href)
                escapeAttribute(reinterpret_cast<const char*>(ns->href), out);
            out += '"';
        }
        for (const xmlAttr* a = node->properties; a; a = a->next) {
            out += ' ';
            if (a->ns && a->ns->prefix) {
                out += reinterpret_cast<const char*>(a->ns->prefix);
                out += ':';
            }
            out += reinterpret_cast<const char*>(a->name);
            out += "=\"";
            for (const xmlNode* c = a->children; c; c = c->next) {
                if (c->type == XML_TEXT_NODE && c->content) {
                    checkLength(reinterpret_cast<const char*>(c->content), node->name);
                    escapeAttribute(reinterpret_cast<const char*>(c->content), out);
                } else if (c->type == XML_ENTITY_REF_NODE) {
                    out += '&';
                    out += reinterpret_cast<const char*>(c->name);
                    out += ';';
                }
            }
            out += '"';
        }
        if (!node->children) {
            out += "/>";
            return;
        }
        out += '>';
        // Layout can only be switched off on the way down: one text, CDATA or entity reference
        // among the children stops it for this element and all below.
        bool childFormat = format;
        for (const xmlNode* c = node->children; c && childFormat; c = c->next)
            if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE ||
                c->type == XML_ENTITY_REF_NODE)
                childFormat = false;
        if (childFormat)
            out += '\n';
        for (const xmlNode* c = node->children; c; c = c->next) {
            if (childFormat &&
                (c->type == XML_ELEMENT_NODE || c->type == XML_COMMENT_NODE || c->type == XML_PI_NODE))
                appendIndent(out, depth + 1);
            serialize(c, depth + 1, childFormat, out);
            if (childFormat)
                out += '\n';
        }
        if (childFormat)
            appendIndent(out, depth);
        out += "</";
        out += name;
        out += '>';
        return;
    }
    case XML_TEXT_NODE:
        if (node->content) {
            checkLength(reinterpret_cast<const char*>(node->content),
                        node->parent ? node->parent->name : nullptr);
            // libxml2 gives this name to text nodes whose content is to be written without
            // escaping.
            if (xmlStrEqual(node->name, asXml("textnoenc")))
                out += reinterpret_cast<const char*>(node->content);
            else
                escapeText(reinterpret_cast<const char*>(node->content), out);
        }
        return;
    case XML_CDATA_SECTION_NODE: {
        std::string_view content = node->content ? reinterpret_cast<const char*>(node->content) : "";
        checkLength(content, node->parent ? node->parent->name : nullptr);
        if (content.empty()) {
            out += "<![CDATA[]]>";
            return;
        }
        size_t start = 0;
        for (size_t end = 0; end < content.size(); ++end) {
            // The end mark cannot stand inside a section, so it is split over two. For "a]]>b" the
            // first section holds "a]]", `start` is left on the '>', and the second section holds
            // ">b".
            if (content.compare(end, 3, "]]>") == 0) {
                end += 2;
                out += "<![CDATA[";
                out.append(content.substr(start, end - start));
                out += "]]>";
                start = end;
            }
        }
        if (start < content.size()) {
            out += "<![CDATA[";
            out.append(content.substr(start));
            out += "]]>";
        }
        return;
    }
    case XML_COMMENT_NODE:
        if (node->content) {
            out += "<!--";
            out += reinterpret_cast<const char*>(node->content);
            out += "-->";
        }
        return;
    case XML_PI_NODE:
        out += "<?";
        out += reinterpret_cast<const char*>(node->name);
        if (node->content) {
            out += ' ';
            out += reinterpret_cast<const char*>(node->content);
        }
        out += "?>";
        return;
    case XML_ENTITY_REF_NODE:
        out += '&';
        out += reinterpret_cast<const char*>(node->name);
        out += ';';
        return;
    default:
        return;
    }
}

// Exactly maxTextLength bytes are still accepted. Only the first refusal is kept, and a null
// element name is shown as an empty one.
void XmlTextOutput::checkLength(std::string_view value, const xmlChar* element) {
    if (value.size() <= IOF::maxTextLength || !refusal_.empty())
        return;
    failed_ = true;
    refusal_ =
        formatC("a text of %zu bytes in \"%s\" is longer than the %zu bytes that a file can hold",
                value.size(), element ? reinterpret_cast<const char*>(element) : "", IOF::maxTextLength);
}

void XmlTextOutput::escapeText(std::string_view value, std::string& out) const {
    for (size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        if (const char* reference = markupReference(value[i], false, nullptr)) {
            out += reference;
            continue;
        }
        // A parser turns a bare carriage return into a line feed, so it survives reading only as a
        // reference.
        if (c == '\r') {
            out += asciiOnly_ ? "&#xD;" : "&#13;";
            continue;
        }
        // With a declared encoding the UTF-8 bytes pass unchanged, and the output buffer's handler
        // converts them later.
        if (!asciiOnly_ || (c < 0x80 && (c >= 0x20 || c == '\n' || c == '\t'))) {
            out += static_cast<char>(c);
            continue;
        }
        if (c < 0x80) { // a control character the library refuses; keep the text well formed
            out += '?';
            continue;
        }
        appendUtf8Reference(value, i, out);
    }
}

void XmlTextOutput::escapeAttribute(std::string_view value, std::string& out) const {
    for (size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        switch (c) {
        // A parser reads a literal line feed or tab in an attribute value as a blank; references
        // keep them.
        case '\n':
            out += "&#10;";
            continue;
        case '\r':
            out += "&#13;";
            continue;
        case '\t':
            out += "&#9;";
            continue;
        default:
            break;
        }
        if (const char* reference = markupReference(value[i], true, nullptr)) {
            out += reference;
            continue;
        }
        if (c < 0x80 || !asciiOnly_ || i + 1 >= value.size()) {
            out += static_cast<char>(c);
            continue;
        }
        appendUtf8Reference(value, i, out);
    }
}

bool XmlTextOutput::finish(std::vector<std::string>& text) {
    if (!writer_)
        return false;
    // Elements still open are closed from the innermost outwards, so a caller need not balance its
    // calls.
    while (!open_.empty())
        endElement();
    raw("\n");
    if (xmlTextWriterFlush(writer_) < 0)
        failed_ = true;
    xmlFreeTextWriter(writer_); // closes the output buffer, which converts what is left
    // Clearing the pointer keeps the destructor from freeing the writer again, and makes a second
    // finish return false without touching `text`.
    writer_ = nullptr;
    // The pieces are taken only after the writer is freed, since closing its buffer may still add
    // to them. With a direct stream there are none, and `text` becomes empty.
    text = std::move(pieces_);
    pieces_.clear();
    return !failed_;
}

} // namespace ZEFA
