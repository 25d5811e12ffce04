// The writer of the XML storage document: objects, fields, values, references and blocks.
#include "framework/documents/ValueText.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlNodes.h"

namespace ZEFA {

using namespace xmlnodes;

void XML::writeObject(IStorage* object) {
    NestingGuard guard(nesting_);
    if (guard.exceeded())
        throw ExceptionXML("Objects and blocks nest deeper than " + std::to_string(maxNesting) + " levels.");
    xmlNode* node = currentNode;
    if (adapter) {
        handConverters();
        Ptr<IStorage> held(object);
        if (adapter->writeObject(held, node, &references))
            return;
    }
    Ptr<const StorageData> first = object->constStorageData();
    if (first && first->typeCode() == dtBlock && !first->constNext()) {
        newProp(node, "block", object->typeId());
        writeBlock(first.get());
        return;
    }
    newProp(node, "storage", object->typeId());
    for (Ptr<const StorageData> field = first; field; field = field->constNext())
        writeElement(field.get());
}

void XML::writeElement(const StorageData* field) {
    xmlNode* parent = currentNode;
    if (adapter && field->typeCode() == dtRootRef) {
        handConverters();
        Ptr<IStorage> object = ptr_cast<IStorage>(field->getRootRef());
        if (xmlNode* claimed = adapter->writeObject(object, parent, &references)) {
            newProp(claimed, "element", field->name());
            return;
        }
    }
    xmlNode* element = xmlNewChild(parent, nullptr, xc("element"), nullptr);
    currentNode = element;
    newProp(element, "type", storageTypeName(field->typeCode()));
    newProp(element, "name", field->name());
    writeValue(field);
    currentNode = parent;
}

void XML::writeValue(const StorageData* field) {
    std::string text;
    uint32_t replaced = 0;
    switch (field->typeCode()) {
    case dtBool:
        text = field->getBool() ? "1" : "0";
        break;
    case dtByte:
        text = formatValue(static_cast<unsigned>(field->getByte()));
        break;
    case dtChar:
        if (char c = field->getChar()) {
            ConvertedText utf8 = toUtf8.convert(std::string(1, c));
            replaced = utf8.replaced + replaceXmlControlChars(utf8.text);
            text = utf8.text;
        }
        break;
    case dtShort:
        text = formatValue(static_cast<int>(field->getShort()));
        break;
    case dtUShort:
        text = formatValue(static_cast<unsigned>(field->getUShort()));
        break;
    case dtLong:
        text = formatValue(field->getLong());
        break;
    case dtULong:
        text = formatValue(field->getULong());
        break;
    case dtReal:
        text = formatValue(field->getReal());
        break;
    case dtLReal:
        text = formatValue(field->getLReal());
        break;
    case dtDateTime:
        text = formatValue(field->getDateTime().seconds);
        break;
    case dtString: {
        ConvertedText utf8 = toUtf8.convert(field->getString());
        replaced = utf8.replaced + replaceXmlControlChars(utf8.text);
        text = std::move(utf8.text);
        break;
    }
    case dtRootRef:
        writeRootRef(field);
        return;
    case dtBlock:
        writeBlock(field);
        return;
    default:
        return;
    }
    if (replaced)
        warning("XML_CharReplaced", "%u characters of \"%s\" can't be written and were replaced with \"?\".",
                replaced, field->name().c_str());
    if (!text.empty())
        xmlNodeAddContentLen(currentNode, xc(text.c_str()), static_cast<int>(text.size()));
}

void XML::writeRootRef(const StorageData* field) {
    xmlNode* node = currentNode;
    Ptr<Root> object = field->getRootRef();
    if (!object) {
        newProp(node, "null", "true");
        return;
    }
    if (uint32_t known = references.numberOf(object.get())) {
        newProp(node, "ref", std::to_string(known));
        return;
    }
    uint32_t number = references.nextNumber();
    references.enter(number, object);
    newProp(node, "val", std::to_string(number));
    if (auto* storage = dynamic_cast<IStorage*>(object.get()))
        writeObject(storage);
}

void XML::writeBlock(const StorageData* field) {
    NestingGuard guard(nesting_);
    if (guard.exceeded())
        throw ExceptionXML("Objects and blocks nest deeper than " + std::to_string(maxNesting) + " levels.");
    xmlNode* block = currentNode;
    uint32_t count = field->getULong();
    if (count == 0) {
        newProp(block, "size", "0");
        return;
    }
    newProp(block, "size", std::to_string(count));
    Ptr<const StorageData> item = field->constElements();
    if (item)
        newProp(block, "etype", storageTypeName(item->typeCode()));
    for (; item; item = item->constNext()) {
        if (adapter && item->typeCode() == dtRootRef) {
            handConverters();
            Ptr<IStorage> object = ptr_cast<IStorage>(item->getRootRef());
            if (adapter->writeObject(object, block, &references))
                continue;
        }
        xmlNode* element = xmlNewChild(block, nullptr, xc("element"), nullptr);
        currentNode = element;
        writeValue(item.get());
        currentNode = block;
    }
}

XML& operator<<(XML& document, IStorage* object) {
    try {
        if (object && document.mode == 2 && document.currentNode)
            document.writeObject(object);
    } catch (const ExceptionXML& e) {
        document.error("XML_format_error", "%s", e.what());
        document.markWriteFailed(); // a half-written tree is never saved over the target
        throw;
    }
    return document;
}

} // namespace ZEFA
