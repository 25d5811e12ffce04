#pragma once
// The text of an XML storage document written element by element through an xmlTextWriter, laid out
// and escaped exactly as libxml2 formats a whole tree (two spaces per level, at most 30 levels deep).

#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ZEFA {

class XmlTextOutput {
public:
    // `encodingName` empty: UTF-8 without a declared encoding, characters outside ASCII written as
    // character references. Otherwise the declared encoding, which `handler` converts into. The text goes
    // to `direct` as it is made when given, else it is kept until finish.
    XmlTextOutput(xmlCharEncodingHandler* handler, const std::string& encodingName, std::ostream* direct);
    ~XmlTextOutput();
    XmlTextOutput(const XmlTextOutput&) = delete;
    XmlTextOutput& operator=(const XmlTextOutput&) = delete;

    bool ok() const { return writer_ != nullptr; }
    // Whether the open element still takes attributes.
    bool inStartTag() const { return !open_.empty() && !open_.back().closedTag; }
    int depth() const { return static_cast<int>(open_.size()) - 1; }

    // A new element inside the open one (the root when none is open).
    void startElement(const char* name);
    void attribute(const char* name, std::string_view value);
    // UTF-8 text of the open element.
    void text(std::string_view value);
    void endElement();

    // What an adapter wrote into a node of a scratch tree: the node's attributes onto the open element,
    // its children as children of the open element.
    void copyAttributes(const xmlNode* holder);
    void copyChildren(const xmlNode* first);

    // Closes the open elements and moves the whole text (in its encoding) into `text`, in pieces; false
    // when the library failed to write or convert it.
    bool finish(std::vector<std::string>& text);
    // The direct stream refused bytes.
    bool directFailed() const { return directFailed_; }
    // Why the text was refused, empty when it was not: a text or attribute value longer than a reader
    // takes (IOF::maxTextLength bytes of UTF-8, as the parser counts them) would make a file that
    // cannot be opened again.
    const std::string& refusal() const { return refusal_; }

private:
    struct Open {
        std::string name;
        bool hasChildren = false;
        bool formatted = true;
        bool closedTag = false;
    };

    void raw(std::string_view bytes);
    void newLineAndIndent(int depth);
    void escapeText(std::string_view value, std::string& out) const;
    void escapeAttribute(std::string_view value, std::string& out) const;
    void serialize(const xmlNode* node, int depth, bool format, std::string& out);
    void checkLength(std::string_view value, const xmlChar* element);
    static int collect(void* context, const char* buffer, int length);

    xmlTextWriter* writer_ = nullptr;
    // The text so far, in pieces that are never moved once filled.
    std::vector<std::string> pieces_;
    std::ostream* direct_;
    bool directFailed_ = false;
    std::vector<Open> open_;
    std::string scratch_;
    bool asciiOnly_;
    bool failed_ = false;
    std::string refusal_;
};

} // namespace ZEFA
