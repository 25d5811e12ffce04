#include "framework/documents/TXT.h"

#include "framework/documents/ValueText.h"
#include "framework/util/TimeUtils.h"

#include <ctime>

namespace ZEFA {

namespace {

const char* const timeFormat = "%d/%m/%Y-%H:%M:%S";
const char* const whiteSpace = " \t\n\v\f\r";

bool blankOrComment(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\n");
    return first == std::string::npos || line[first] == '#';
}

// Fields between tabs; runs of tabs are one separator and leading tabs are skipped.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    for (std::string& piece : splitString(line, "\t"))
        if (!piece.empty())
            fields.push_back(std::move(piece));
    return fields;
}

// A single byte as its own character; white space (which the reader could not take back) as "_".
char byteText(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return '_';
    default:
        return c;
    }
}

template <class T> bool readNumber(const std::string& text, T& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> value);
}

} // namespace

TXT::TXT(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version)
    : IOF(fileName, openMode, objectName, version), nextNumber(0) {
    if (!ready())
        return;
    if (mode == 2)
        writeHeader();
    else
        readHeader();
}

TXT::~TXT() = default;

void TXT::writeHeader() {
    outputStream() << "#kbx-" << objectName << " format version: " << version << std::endl;
}

void TXT::readHeader() {
    std::string line;
    if (!std::getline(inputStream(), line))
        return;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.compare(0, 5, "#kbx-") != 0)
        return;
    size_t blank = line.find_first_of(" \t\n");
    if (blank != std::string::npos && blank > 5)
        objectName = line.substr(5, blank - 5);
    size_t at = line.find("version: ");
    if (at != std::string::npos && at > 5)
        version = line.substr(at + 9);
}

bool TXT::close() {
    bool closed = IOF::close();
    nextNumber = 0;
    references.clear();
    return closed;
}

std::string TXT::columnName(const std::string& name) {
    std::string column = name;
    const std::string suffix = "_value";
    if (column.size() > suffix.size() &&
        column.compare(column.size() - suffix.size(), suffix.size(), suffix) == 0)
        column.erase(column.size() - suffix.size());
    for (char& c : column)
        if (c == ' ' || c == '\t' || c == '\n')
            c = '_';
    return column;
}

uint32_t TXT::referenceNumber(const Ptr<Root>& object) const {
    return references.numberOf(object.get());
}

Ptr<Root> TXT::referencedObject(uint32_t number) const {
    return references.find(number);
}

void TXT::writeObject(const Ptr<IStorage>& object) {
    if (!object)
        return;
    Ptr<StorageData> first = object->storageData();
    if (!first)
        return;
    Ptr<StorageData> element;
    bool list = first->typeCode() == dtBlock && !first->next() && (element = first->elements()) &&
                element->typeCode() == dtRootRef;
    if (!list) {
        for (Ptr<StorageData> node = first; node; node = node->next())
            writeValue(node);
        return;
    }
    std::vector<Ptr<IStorage>> rows;
    std::string type;
    for (; element; element = element->next()) {
        if (element->typeCode() != dtRootRef)
            continue;
        Ptr<IStorage> row = ptr_cast<IStorage>(element->getRootRef());
        if (!row)
            continue;
        std::string rowType = row->typeId();
        if (rows.empty())
            type = rowType;
        else if (rowType != type)
            continue;
        rows.push_back(row);
    }
    if (rows.empty())
        return;
    std::ostream& out = outputStream();
    writeTableTitle(rows.front(), static_cast<uint32_t>(rows.size()));
    out << '\n';
    for (const Ptr<IStorage>& row : rows) {
        ++nextNumber;
        references.enter(nextNumber, Ptr<Root>(row));
        out << nextNumber;
        for (Ptr<StorageData> node = row->storageData(); node; node = node->next())
            writeValue(node);
        out << '\n';
    }
}

void TXT::writeTableTitle(const Ptr<IStorage>& firstRow, uint32_t rows) {
    outputStream() << firstRow->typeId() << '[' << rows << ']';
    for (Ptr<StorageData> node = firstRow->storageData(); node; node = node->next())
        writeColumnNames(node, "");
}

void TXT::writeColumnNames(const Ptr<StorageData>& node, const std::string& suffix) {
    if (node->typeCode() != dtBlock) {
        outputStream() << '\t' << columnName(node->name()) << suffix;
        return;
    }
    const std::string prefix = suffix + columnName(node->name()) + "[";
    uint32_t i = 1;
    for (Ptr<StorageData> element = node->elements(); element; element = element->next(), ++i)
        writeColumnNames(element, prefix + std::to_string(i) + "]");
}

void TXT::writeValue(const Ptr<StorageData>& node) {
    std::ostream& out = outputStream();
    switch (node->typeCode()) {
    case dtBool:
        out << '\t' << (node->getBool() ? '1' : '0');
        break;
    case dtByte:
        out << '\t' << byteText(static_cast<char>(node->getByte()));
        break;
    case dtChar:
        out << '\t' << byteText(node->getChar());
        break;
    case dtShort:
        out << '\t' << static_cast<int>(node->getShort());
        break;
    case dtUShort:
        out << '\t' << static_cast<unsigned>(node->getUShort());
        break;
    case dtLong:
        out << '\t' << node->getLong();
        break;
    case dtULong:
        out << '\t' << node->getULong();
        break;
    case dtReal:
        out << '\t' << formatValue(node->getReal());
        break;
    case dtLReal:
        out << '\t' << formatValue(node->getLReal());
        break;
    case dtDateTime: {
        DateTime when = node->getDateTime();
        // A zero time has no calendar text; "0" keeps the row in step and reads back as zero.
        out << '\t' << (when.seconds == 0 ? std::string("0") : formatTime(when.toTime(), timeFormat));
        break;
    }
    case dtString: {
        std::string text = node->getString();
        if (text.empty())
            text = "nil";
        for (char& c : text)
            if (c == ' ' || c == '\t' || c == '\n')
                c = '_';
        out << '\t' << text;
        break;
    }
    case dtRootRef:
        out << '\t' << referenceNumber(node->getRootRef());
        break;
    case dtBlock:
        for (Ptr<StorageData> element = node->elements(); element; element = element->next())
            writeValue(element);
        break;
    default:
        break;
    }
}

void TXT::readObject(const Ptr<IStorage>& object, std::vector<std::string> columns) {
    if (!object)
        return;
    Ptr<StorageData> first = object->storageData();
    if (!first)
        return;
    std::string line;
    do {
        if (!std::getline(inputStream(), line))
            return;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    } while (blankOrComment(line));

    if (first->typeCode() == dtBlock && !first->next()) {
        NestingGuard guard(nesting_);
        std::vector<std::string> fields = tabFields(line);
        size_t bracket = fields.empty() ? std::string::npos : fields[0].rfind('[');
        if (bracket == std::string::npos)
            return;
        std::string type = fields[0].substr(0, bracket);
        auto count = static_cast<uint32_t>(parseClampedLong(fields[0].c_str() + bracket + 1, 10));
        if (count > maxBlockSize) {
            error("TXT_RowCountLimit", "Row count %u of list \"%s\" exceeds the limit %u.", count,
                  type.c_str(), maxBlockSize);
            return;
        }
        if (guard.exceeded()) {
            error("TXT_NestingTooDeep", "List \"%s\" is nested deeper than %d levels.", type.c_str(),
                  maxNesting);
            return;
        }
        columns.assign(1, "id");
        columns.insert(columns.end(), fields.begin() + 1, fields.end());
        first->setULong(count);
        for (Ptr<StorageData> element = first->elements(); element; element = element->next()) {
            Ptr<Root> created = element->createObject(type);
            Ptr<IStorage> row = ptr_cast<IStorage>(created);
            if (!row)
                break;
            readObject(row, columns);
            row->initStorage();
            element->setRootRef(created);
        }
        return;
    }
    if (columns.empty())
        return;
    std::vector<std::string> fields = tabFields(line);
    for (size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
        if (columns[i] == "id") {
            int32_t number = parseClampedLong(fields[i].c_str(), 10);
            if (number != 0)
                references.enter(static_cast<uint32_t>(number), Ptr<Root>(object));
            continue;
        }
        for (Ptr<StorageData> node = object->storageData(); node; node = node->next())
            if (readValue(node, fields[i], columns[i], ""))
                break;
    }
}

bool TXT::readValue(const Ptr<StorageData>& node, const std::string& text, const std::string& column,
                    const std::string& suffix) {
    if (node->typeCode() == dtBlock) {
        const std::string prefix = suffix + columnName(node->name()) + "[";
        uint32_t i = 1;
        for (Ptr<StorageData> element = node->elements(); element; element = element->next(), ++i)
            if (readValue(element, text, column, prefix + std::to_string(i) + "]"))
                return true;
        return false;
    }
    if (columnName(node->name()) + suffix != column)
        return false;
    storeText(node, text);
    return true;
}

// Stores a field's text by the node's type; a text that does not read as that type changes nothing.
void TXT::storeText(const Ptr<StorageData>& node, const std::string& text) {
    switch (node->typeCode()) {
    case dtBool: {
        long value = 0;
        if (readNumber(text, value))
            node->setBool(value != 0);
        break;
    }
    case dtByte:
    case dtChar: {
        size_t at = text.find_first_not_of(whiteSpace);
        if (at == std::string::npos)
            break;
        if (node->typeCode() == dtByte)
            node->setByte(static_cast<uint8_t>(text[at]));
        else
            node->setChar(text[at]);
        break;
    }
    case dtShort: {
        int16_t value = 0;
        if (readNumber(text, value))
            node->setShort(value);
        break;
    }
    case dtUShort: {
        uint16_t value = 0;
        if (readNumber(text, value))
            node->setUShort(value);
        break;
    }
    case dtLong: {
        int32_t value = 0;
        if (readNumber(text, value))
            node->setLong(value);
        break;
    }
    case dtULong: {
        uint32_t value = 0;
        if (readNumber(text, value))
            node->setULong(value);
        break;
    }
    case dtReal: {
        double value = 0;
        if (readNumber(text, value))
            node->setReal(value);
        break;
    }
    case dtLReal: {
        long double value = 0;
        if (readNumber(text, value))
            node->setLReal(value);
        break;
    }
    case dtDateTime: {
        size_t start = text.find_first_not_of(whiteSpace);
        if (start == std::string::npos)
            break;
        std::string word = text.substr(start, text.find_first_of(whiteSpace, start) - start);
        if (word == "0") {
            node->setDateTime(DateTime(0));
            break;
        }
        std::tm probe{};
        if (strptime(word.c_str(), timeFormat, &probe))
            node->setDateTime(DateTime::fromTime(parseTime(word, timeFormat)));
        break;
    }
    case dtString:
        node->setString(text == "nil" ? std::string() : text);
        break;
    case dtRootRef: {
        uint32_t number = 0;
        if (readNumber(text, number))
            node->setRootRef(number == 0 ? Ptr<Root>() : referencedObject(number));
        break;
    }
    default:
        break;
    }
}

TXT& operator<<(TXT& document, IStorage* object) {
    Ptr<IStorage> held(object);
    try {
        document.writeObject(held);
    } catch (const ExceptionTXT& e) {
        document.error("TXT_format_error", "%s", e.what());
        throw;
    }
    return document;
}

TXT& operator>>(TXT& document, IStorage* object) {
    Ptr<IStorage> held(object);
    try {
        document.readObject(held, std::vector<std::string>());
    } catch (const ExceptionTXT& e) {
        document.error("TXT_format_error", "%s", e.what());
        throw;
    }
    return document;
}

} // namespace ZEFA
