// The writer of the XML storage document: objects, fields, values, references and blocks.
#include "framework/documents/ValueText.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlNodes.h"

namespace ZEFA {

using namespace xmlnodes;

namespace {

// The windows-1251 text as UTF-8 with the characters XML cannot carry replaced; ASCII needs no
// conversion.
std::string utf8Text(TextConverter& toUtf8, const std::string& text, uint32_t& replaced) {
    ConvertedText utf8;
    if (isAscii(text))
        utf8.text = text;
    else
        utf8 = toUtf8.convert(text);
    replaced = utf8.replaced + replaceXmlControlChars(utf8.text);
    return std::move(utf8.text);
}

} // namespace

// Writes onto the element the caller has open, so attributes must go out before any child. The
// adapter is asked first; if it declines, the object's own data decides the form. This recurses
// through writeElement, writeValue and writeRootRef back to here, and nesting_ is shared with
// writeBlock, so a lone block takes two levels: one here and one there.
void XML::writeObject(IStorage* object) {
    NestingGuard guard(nesting_);
    if (guard.exceeded())
        throw ExceptionXML("Objects and blocks nest deeper than " + std::to_string(maxNesting) + " levels.");
    if (adapter) {
        handConverters();
        Ptr<IStorage> held(object);
        // The adapter builds its nodes under this holder, which must afterwards be either copied
        // to the output or dropped, on each path.
        xmlNode* holder = scratchNode();
        if (adapter->writeObject(held, holder, &references)) {
            copyFromScratch(holder, true);
            return;
        }
        dropScratch(holder);
    }
    Ptr<const StorageData> first = object->constStorageData();
    // Fetched early because a lone block and a block followed by more data are written
    // differently: the first becomes the object's own content under "block", the second an
    // ordinary field under "storage".
    Ptr<const StorageData> second = first ? first->constNext() : nullptr;
    if (first && first->typeCode() == dtBlock && !second) {
        output_->attribute("block", object->typeId());
        writeBlock(first.get());
        return;
    }
    output_->attribute("storage", object->typeId());
    // An object without data leaves just its "storage" attribute, which still tells its type.
    if (!first)
        return;
    writeElement(first.get());
    for (Ptr<const StorageData> field = second; field; field = field->constNext())
        writeElement(field.get());
}

// Writes one named field. The adapter is offered references before any "element" is started, since
// what it builds replaces the whole element.
void XML::writeElement(const StorageData* field) {
    DataType type = field->typeCode();
    if (adapter && type == dtRootRef) {
        handConverters();
        Ptr<IStorage> object = ptr_cast<IStorage>(field->getRootRef());
        xmlNode* holder = scratchNode();
        if (xmlNode* claimed = adapter->writeObject(object, holder, &references)) {
            // The adapter knows the object but not the field, so the field's name is added to the
            // node it returned before the copy.
            newProp(claimed, "element", field->name());
            copyFromScratch(holder, false);
            return;
        }
        dropScratch(holder);
    }
    output_->startElement("element");
    output_->attribute("type", storageTypeName(type));
    output_->attribute("name", field->name());
    // Called while the start tag can still take attributes: references and blocks add theirs to
    // the type and name above.
    writeValue(field);
    output_->endElement();
}

// Gathers scalars as text and writes them at the end; references and blocks return early because
// they write their own attributes and children. Writes no type or name, so writeBlock can use it
// for bare items.
void XML::writeValue(const StorageData* field) {
    char number[64];
    // This is just a view into `number`, `converted` or a literal, so those buffers are declared
    // outside the switch to live until the text is written.
    std::string_view text;
    std::string converted;
    uint32_t replaced = 0;
    auto put = [&](auto value) { text = std::string_view(number, formatNumber(number, value)); };
    switch (field->typeCode()) {
    case dtBool:
        text = field->getBool() ? "1" : "0";
        break;
    case dtByte:
        put(static_cast<unsigned>(field->getByte()));
        break;
    case dtChar:
        // A zero character leaves the text empty, as XML has no way to carry it.
        if (char c = field->getChar()) {
            converted = utf8Text(toUtf8, std::string(1, c), replaced);
            text = converted;
        }
        break;
    case dtShort:
        put(static_cast<int>(field->getShort()));
        break;
    case dtUShort:
        put(static_cast<unsigned>(field->getUShort()));
        break;
    case dtLong:
        put(field->getLong());
        break;
    case dtULong:
        put(field->getULong());
        break;
    case dtReal:
        put(field->getReal());
        break;
    case dtLReal:
        put(field->getLReal());
        break;
    case dtDateTime:
        put(field->getDateTime().seconds);
        break;
    case dtString:
        converted = utf8Text(toUtf8, field->getString(), replaced);
        text = converted;
        break;
    case dtRootRef:
        writeRootRef(field);
        return;
    case dtBlock:
        writeBlock(field);
        return;
    // A type without a case here keeps its element, with no content.
    default:
        return;
    }
    if (replaced)
        warning("XML_CharReplaced", "%u characters of \"%s\" can't be written and were replaced with \"?\".",
                replaced, field->name().c_str());
    output_->text(text);
}

// Writes an object in full at its first appearance and by number afterwards. With A met first as
// number 1 and B holding A again, the output has val="1" with A's content, then ref="1" without
// content.
void XML::writeRootRef(const StorageData* field) {
    Ptr<Root> object = field->getRootRef();
    if (!object) {
        output_->attribute("null", "true");
        return;
    }
    if (uint32_t known = references.numberOf(object.get())) {
        output_->attribute("ref", std::to_string(known));
        return;
    }
    uint32_t number = references.nextNumber();
    // Entered before the content is written: an object that reaches itself through its fields then
    // finds its own number and ends as a "ref" instead of recursing.
    references.enter(number, object);
    output_->attribute("val", std::to_string(number));
    // An object that is no IStorage gets its number and nothing more.
    if (auto* storage = ZEFA::fastCast<IStorage>(object.get()))
        writeObject(storage);
}

void XML::writeBlock(const StorageData* field) {
    NestingGuard guard(nesting_);
    if (guard.exceeded())
        throw ExceptionXML("Objects and blocks nest deeper than " + std::to_string(maxNesting) + " levels.");
    uint32_t count = field->getULong();
    if (count == 0) {
        output_->attribute("size", "0");
        return;
    }
    output_->attribute("size", std::to_string(count));
    Ptr<const StorageData> item = field->constElements();
    // Items carry neither type nor name, so the first item's type is written once for the block.
    if (item)
        output_->attribute("etype", storageTypeName(item->typeCode()));
    for (; item; item = item->constNext()) {
        if (adapter && item->typeCode() == dtRootRef) {
            handConverters();
            Ptr<IStorage> object = ptr_cast<IStorage>(item->getRootRef());
            xmlNode* holder = scratchNode();
            if (adapter->writeObject(object, holder, &references)) {
                copyFromScratch(holder, false);
                continue;
            }
            dropScratch(holder);
        }
        output_->startElement("element");
        writeValue(item.get());
        output_->endElement();
    }
}

// A null object, or a document not open for writing, passes through with nothing written. A format
// error, such as too deep nesting, is reported and then thrown on to the caller.
XML& operator<<(XML& document, IStorage* object) {
    try {
        if (object && document.mode == IOF::Mode::writing && document.writing()) {
            XML::ErrorHook hook(&document);
            document.writeObject(object);
        }
    } catch (const ExceptionXML& e) {
        document.error("XML_format_error", "%s", e.what());
        document.markWriteFailed(); // a half-written text is never saved over the target
        throw;
    }
    return document;
}

} // namespace ZEFA
