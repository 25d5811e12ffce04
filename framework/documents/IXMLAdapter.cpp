/*
 * Carries text, colours and object references between stored objects and libxml2 nodes for the
 * adapters built on it. Text is windows-1251 on the object side and UTF-8 in the nodes, converted
 * by a pair of converters that are either lent through setConverters or made here at first need.
 * Colours and reference numbers that cannot be read are reported through `reader`, if set, and
 * give a default or a false result. A ReferencesMap handed from call to call holds the numbers by
 * which a shared object is written once and then only referred to.
 */
#include "framework/documents/IXMLAdapter.h"

#include "framework/documents/ValueText.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlNodes.h"
#include "framework/util/CLocale.h"

#include <cctype>
#include <libxml/xmlsave.h>

namespace ZEFA {

namespace {

// The write callback of libxml2; returning the full length tells it that all bytes were taken.
int appendToString(void* context, const char* buffer, int length) {
    static_cast<std::string*>(context)->append(buffer, static_cast<size_t>(length));
    return length;
}

// The string belongs to toXmlString, so closing has nothing to release.
int closeNothing(void*) {
    return 0;
}

} // namespace

IXMLAdapter::IXMLAdapter() : toUtf8(nullptr), toCp1251(nullptr), ownsConverters(false) {}

IXMLAdapter::~IXMLAdapter() {
    if (ownsConverters) {
        delete toUtf8;
        delete toCp1251;
    }
}

// Note the order, toCp1251 first. The given converters are never deleted here, so they must
// outlive their use; if either is null, the next text conversion puts a pair of the adapter's own
// in place of both.
void IXMLAdapter::setConverters(TextConverter* toCp1251Given, TextConverter* toUtf8Given) {
    if (ownsConverters) {
        delete toUtf8;
        delete toCp1251;
        toUtf8 = nullptr;
        toCp1251 = nullptr;
        ownsConverters = false;
    }
    toCp1251 = toCp1251Given;
    toUtf8 = toUtf8Given;
}

void IXMLAdapter::ensureConverters() {
    if (toUtf8 && toCp1251)
        return;
    if (ownsConverters) {
        delete toUtf8;
        delete toCp1251;
    }
    toUtf8 = new TextConverter(TextDirection::Cp1251ToUtf8);
    toCp1251 = new TextConverter(TextDirection::Utf8ToCp1251);
    ownsConverters = true;
}

void IXMLAdapter::addText(xmlNode* node, const std::string& text, uint32_t* replaced) {
    ensureConverters();
    ConvertedText utf8 = toUtf8->convert(text);
    // Control characters exchanged here count together with those the converter could not carry.
    utf8.replaced += replaceXmlControlChars(utf8.text);
    if (replaced)
        *replaced = utf8.replaced;
    // The text goes in raw; libxml2 escapes characters such as & and < when the document is saved.
    if (node)
        xmlNodeAddContentLen(node, xmlnodes::xc(utf8.text.c_str()), static_cast<int>(utf8.text.size()));
}

std::string IXMLAdapter::getText(xmlNode* node, uint32_t* replaced) {
    ensureConverters();
    // libxml2 hands out a copy that must be freed with xmlFree. A null node reads as empty text.
    xmlChar* content = node ? xmlNodeGetContent(node) : nullptr;
    std::string utf8 = content ? reinterpret_cast<const char*>(content) : "";
    if (content)
        xmlFree(content);
    ConvertedText text = toCp1251->convert(utf8);
    if (replaced)
        *replaced = text.replaced;
    return text.text;
}

void IXMLAdapter::addColor(xmlNode* node, const int32_t& color) {
    // The cast writes a negative colour by its 32 bits: 255 gives "#0000FF" and -1 gives
    // "#FFFFFFFF", which getColor turns back into -1.
    xmlNodeAddContent(node, xmlnodes::xc(formatC("#%06X", static_cast<unsigned>(color)).c_str()));
}

int32_t IXMLAdapter::getColor(xmlNode* node) {
    xmlChar* content = node ? xmlNodeGetContent(node) : nullptr;
    if (!content)
        return 0xFFFFFF;
    const std::string text = stripValueText(reinterpret_cast<const char*>(content));
    xmlFree(content);
    if (text.find_first_not_of(" \t\n") == std::string::npos)
        return 0xFFFFFF;
    // "#" and the hexadecimal digits of 32 bits at most, as addColor writes them.
    int64_t color = 0;
    // Nine characters are "#" and eight digits. The test of text[1] refuses a lone "#", where it
    // reads the terminating null, and a sign or blank before the digits.
    if (text[0] == '#' && text.size() <= 9 &&
        readHexWhole(std::string_view(text).substr(1), 0, UINT32_MAX, color) == WholeText::fits &&
        std::isxdigit(static_cast<unsigned char>(text[1])))
        return static_cast<int32_t>(static_cast<uint32_t>(color));
    // Text beyond ASCII is converted for the message only if a converter is already there, as
    // reading a colour makes none.
    refuse(node, "XML_ColorMalformed",
           formatC("Colour '%s' of element \"%s\" is not \"#\" and one to eight hexadecimal digits.",
                   shownValueText(isAscii(text) || !toCp1251 ? text : toCp1251->convert(text).text).c_str(),
                   reinterpret_cast<const char*>(node->name)));
    return 0xFFFFFF;
}

void IXMLAdapter::refuse(const xmlNode* node, const std::string& key, const std::string& text) {
    if (reader)
        reader->errorAt(node, key, text);
}

bool IXMLAdapter::writeRef(const Ptr<IStorage>& object, xmlNode* node, ReferencesMap* references) {
    if (!references)
        return false;
    const Root* identity = object.get();
    if (uint32_t number = references->numberOf(identity)) {
        xmlNewProp(node, xmlnodes::xc("ref"), xmlnodes::xc(std::to_string(number).c_str()));
        return true;
    }
    // A count of one means that only the caller's handle holds the object, so no number is spent
    // on it.
    if (!identity || identity->refCount() <= 1)
        return false;
    uint32_t number = references->nextNumber();
    // Entered before the caller writes the content, so that a reference back to the object from
    // inside that content becomes a "ref" instead of being written again without end.
    references->enter(number, Ptr<Root>(object));
    xmlNewProp(node, xmlnodes::xc("val"), xmlnodes::xc(std::to_string(number).c_str()));
    return false;
}

bool IXMLAdapter::referenceNumber(const xmlNode* node, const char* attribute, uint32_t& number) {
    xmlChar* value = node ? xmlGetProp(node, xmlnodes::xc(attribute)) : nullptr;
    if (!value)
        return false;
    const std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    int64_t read = 0;
    // `number` changes only on success: "4294967295" is accepted, "4294967296" is refused.
    if (readWhole(text, 0, UINT32_MAX, read) == WholeText::fits) {
        number = static_cast<uint32_t>(read);
        return true;
    }
    refuse(node, "XML_RefMalformed",
           formatC("Reference number '%s' of element \"%s\" is not a whole number from 0 to %u.",
                   shownValueText(isAscii(text) || !toCp1251 ? text : toCp1251->convert(text).text).c_str(),
                   reinterpret_cast<const char*>(node->name), UINT32_MAX));
    return false;
}

Ptr<IStorage> IXMLAdapter::readRef(xmlNode* node, ReferencesMap* references) {
    uint32_t number = 0;
    // No map, no "ref" and a refused number all give an empty handle; only the last is reported.
    if (!references || !referenceNumber(node, "ref", number))
        return nullptr;
    return ptr_cast<IStorage>(references->entry(number));
}

std::string IXMLAdapter::toXmlString(const Ptr<Root>& object) {
    xmlDoc* doc = xmlNewDoc(xmlnodes::xc("1.0"));
    xmlNode* root = xmlNewDocNode(doc, nullptr, xmlnodes::xc("root"), nullptr);
    xmlDocSetRootElement(doc, root);
    {
        Ptr<IStorage> storage = ptr_cast<IStorage>(object);
        // Handed this null map, writeRef adds no attribute and leaves the content to be written in
        // full.
        writeObject(storage, root, nullptr);
    }
    std::string saved;
    xmlOutputBuffer* out = xmlOutputBufferCreateIO(appendToString, closeNothing, &saved, nullptr);
    // Saving also closes and frees the output buffer, so `out` must not be used afterwards.
    if (out)
        xmlSaveFormatFileTo(out, doc, nullptr, 1);
    xmlFreeDoc(doc);

    // A root without content is saved as "<root/>", so the search fails and the result is empty.
    // Otherwise the six characters of the tag are skipped: "<root><a/></root>" gives "<a/>".
    size_t open = saved.find("<root>");
    if (open == std::string::npos)
        return std::string();
    open += 6;
    size_t close = saved.find("</root>", open);
    return saved.substr(open, close == std::string::npos ? std::string::npos : close - open);
}

} // namespace ZEFA
