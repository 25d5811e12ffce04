#include "framework/documents/TXT.h"

#include "framework/documents/ValueText.h"
#include "framework/util/TimeUtils.h"

#include <algorithm>
#include <ctime>

namespace ZEFA {

namespace {

const char* const timeFormat = "%d/%m/%Y-%H:%M:%S";
const char* const whiteSpace = " \t\n\v\f\r";
// Written text is handed to the stream in pieces of about this size.
constexpr size_t textPiece = 1 << 16;

bool blankOrComment(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\n");
    return first == std::string::npos || line[first] == '#';
}

// Fields between tabs; runs of tabs are one separator and leading tabs are skipped.
void tabFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find('\t', at);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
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

// The element numbers of a column's rest "[i][j]...", each at least 1; false for any other rest.
bool elementPath(std::string_view rest, std::vector<uint32_t>& path) {
    path.clear();
    size_t at = 0;
    while (at < rest.size()) {
        if (rest[at] != '[')
            return false;
        size_t close = rest.find(']', at);
        if (close == std::string_view::npos || close == at + 1 || close - at > 10)
            return false;
        uint32_t n = 0;
        for (size_t k = at + 1; k < close; ++k) {
            if (rest[k] < '0' || rest[k] > '9')
                return false;
            n = n * 10 + static_cast<uint32_t>(rest[k] - '0');
        }
        if (n == 0)
            return false;
        path.push_back(n);
        at = close + 1;
    }
    return !path.empty();
}

} // namespace

// The columns of one table, matched once, on its first row, to the fields of the row class: each column
// keeps the fields whose column name it may be, so a row looks at those alone.
class TXT::Table {
public:
    struct Column {
        std::string name;
        bool id = false;
        // No "[": a field of its own; else the element of a block field that `path` numbers.
        bool scalar = true;
        bool plainPath = false;
        std::vector<uint32_t> path;
        std::vector<size_t> candidates;
    };

    explicit Table(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Column c;
            c.name = name;
            c.id = name == "id";
            size_t bracket = name.find('[');
            c.scalar = bracket == std::string::npos;
            if (!c.scalar)
                c.plainPath = elementPath(std::string_view(name).substr(bracket), c.path);
            columns.push_back(std::move(c));
        }
    }

    void resolve(const std::vector<Ptr<StorageData>>& fields) {
        resolved = true;
        fieldCount = fields.size();
        std::vector<std::string> names;
        for (const Ptr<StorageData>& field : fields) {
            names.push_back(columnName(field->name()));
            if (names.back().find('[') != std::string::npos)
                general = true; // a name the bracket rule cannot split: match every column in full
        }
        for (Column& c : columns) {
            std::string base = c.name.substr(0, c.name.find('['));
            for (size_t j = 0; j < names.size(); ++j)
                if (names[j] == base)
                    c.candidates.push_back(j);
        }
    }

    std::vector<Column> columns;
    bool resolved = false;
    bool general = false;
    size_t fieldCount = 0;
};

TXT::TXT(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version)
    : IOF(fileName, openMode, objectName, version), nextNumber(0) {
    if (!ready())
        return;
    if (mode == Mode::writing)
        writeHeader();
    else
        readHeader();
}

TXT::~TXT() {
    flushText();
}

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
    flushText();
    bool closed = IOF::close();
    nextNumber = 0;
    references.clear();
    reading_.clear();
    hasPushedBack_ = false;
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

void TXT::flushText() {
    if (text_.empty())
        return;
    outputStream().write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
}

void TXT::writeObject(const Ptr<IStorage>& object) {
    // What was collected reaches the stream even when a stored object throws.
    struct FlushAtEnd {
        TXT& document;
        ~FlushAtEnd() { document.flushText(); }
    } flushAtEnd{*this};
    if (!object)
        return;
    Ptr<StorageData> first = object->storageData();
    if (!first)
        return;
    Ptr<StorageData> second = first->next();
    Ptr<StorageData> element;
    bool list = first->typeCode() == dtBlock && !second && (element = first->elements()) &&
                element->typeCode() == dtRootRef;
    if (!list) {
        writeValue(first);
        for (Ptr<StorageData> node = second; node; node = node->next())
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
    writeTableTitle(rows.front(), static_cast<uint32_t>(rows.size()));
    text_ += '\n';
    char number[64];
    for (const Ptr<IStorage>& row : rows) {
        ++nextNumber;
        references.enter(nextNumber, Ptr<Root>(row));
        text_.append(number, formatNumber(number, nextNumber));
        for (Ptr<StorageData> node = row->storageData(); node; node = node->next())
            writeValue(node);
        text_ += '\n';
        if (text_.size() > textPiece)
            flushText();
    }
}

void TXT::writeTableTitle(const Ptr<IStorage>& firstRow, uint32_t rows) {
    char number[64];
    text_ += firstRow->typeId();
    text_ += '[';
    text_.append(number, formatNumber(number, rows));
    text_ += ']';
    for (Ptr<StorageData> node = firstRow->storageData(); node; node = node->next())
        writeColumnNames(node, "");
}

void TXT::writeColumnNames(const Ptr<StorageData>& node, const std::string& suffix) {
    if (node->typeCode() != dtBlock) {
        text_ += '\t';
        text_ += columnName(node->name());
        text_ += suffix;
        return;
    }
    const std::string prefix = suffix + columnName(node->name()) + "[";
    uint32_t i = 1;
    for (Ptr<StorageData> element = node->elements(); element; element = element->next(), ++i)
        writeColumnNames(element, prefix + std::to_string(i) + "]");
}

void TXT::writeValue(const Ptr<StorageData>& node) {
    char number[64];
    auto put = [&](auto value) {
        text_ += '\t';
        text_.append(number, formatNumber(number, value));
    };
    switch (node->typeCode()) {
    case dtBool:
        text_ += node->getBool() ? "\t1" : "\t0";
        break;
    case dtByte:
        text_ += '\t';
        text_ += byteText(static_cast<char>(node->getByte()));
        break;
    case dtChar:
        text_ += '\t';
        text_ += byteText(node->getChar());
        break;
    case dtShort:
        put(static_cast<int>(node->getShort()));
        break;
    case dtUShort:
        put(static_cast<unsigned>(node->getUShort()));
        break;
    case dtLong:
        put(node->getLong());
        break;
    case dtULong:
        put(node->getULong());
        break;
    case dtReal:
        put(node->getReal());
        break;
    case dtLReal:
        put(node->getLReal());
        break;
    case dtDateTime: {
        DateTime when = node->getDateTime();
        // A zero time has no calendar text; "0" keeps the row in step and reads back as zero.
        text_ += '\t';
        text_ += when.seconds == 0 ? std::string("0") : formatTime(when.toTime(), timeFormat);
        break;
    }
    case dtString: {
        std::string text = node->getString();
        if (text.empty())
            text = "nil";
        for (char& c : text)
            if (c == ' ' || c == '\t' || c == '\n')
                c = '_';
        text_ += '\t';
        text_ += text;
        break;
    }
    case dtRootRef:
        put(referenceNumber(node->getRootRef()));
        break;
    case dtBlock:
        for (Ptr<StorageData> element = node->elements(); element; element = element->next())
            writeValue(element);
        break;
    default:
        break;
    }
}

bool TXT::nextContentLine(std::string& line) {
    if (hasPushedBack_) {
        hasPushedBack_ = false;
        line = std::move(pushedBack_);
        return true;
    }
    do {
        if (!std::getline(inputStream(), line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    } while (blankOrComment(line));
    return true;
}

void TXT::readObject(const Ptr<IStorage>& object, std::vector<std::string> columns) {
    if (!object)
        return;
    Ptr<StorageData> first = object->storageData();
    if (!first)
        return;
    std::string line;
    if (!nextContentLine(line))
        return;
    if (first->typeCode() == dtBlock && !first->next()) {
        readTable(object, first, line);
        return;
    }
    if (columns.empty())
        return;
    Table table(columns);
    readRow(object, line, table);
}

// A title line "Type[count]<tab>columns..." and then the rows, each read into a new object as it
// arrives; the list gets the announced number of entries, those of missing rows left empty.
void TXT::readTable(const Ptr<IStorage>& list, const Ptr<StorageData>& block, const std::string& title) {
    NestingGuard guard(nesting_);
    std::vector<std::string_view> fields;
    tabFields(title, fields);
    size_t bracket = fields.empty() ? std::string::npos : fields[0].rfind('[');
    if (bracket == std::string::npos) {
        warning("TXT_BadHeader", "List header \"%s\" of \"%s\" has no row count in \"[]\".", title.c_str(),
                list->typeId().c_str());
        return;
    }
    std::string type(fields[0].substr(0, bracket));
    std::string countText(fields[0].substr(bracket + 1));
    auto count = static_cast<uint32_t>(parseClampedLong(countText.c_str(), 10));
    if (count > maxBlockSize) {
        error("TXT_RowCountLimit", "Row count %u of list \"%s\" exceeds the limit %u.", count, type.c_str(),
              maxBlockSize);
        return;
    }
    if (guard.exceeded()) {
        error("TXT_NestingTooDeep", "List \"%s\" is nested deeper than %d levels.", type.c_str(), maxNesting);
        return;
    }
    std::vector<std::string> columns(1, "id");
    for (size_t i = 1; i < fields.size(); ++i)
        columns.emplace_back(fields[i]);
    Table table(columns);
    uint32_t held = block->getULong(); // entries from before; those the resize adds are empty
    block->setULong(count);
    uint32_t read = 0;
    std::string line;
    for (Ptr<StorageData> element = block->elements(); element; element = element->next()) {
        if (!nextContentLine(line)) {
            warning("TXT_MissingRows", "List \"%s\" announces %u rows, the file holds %u.", type.c_str(),
                    count, read);
            for (uint32_t at = read; element && at < held; element = element->next(), ++at)
                element->setRootRef(Ptr<Root>());
            return;
        }
        Ptr<Root> created = element->createObject(type);
        Ptr<IStorage> row = ptr_cast<IStorage>(created);
        if (!row) {
            pushedBack_ = std::move(line);
            hasPushedBack_ = true;
            warning("TXT_UnknownType",
                    "Rows of list \"%s\" are of the unknown type \"%s\" and were not read.",
                    list->typeId().c_str(), type.c_str());
            return;
        }
        readRow(row, line, table);
        row->initStorage();
        element->setRootRef(created);
        ++read;
    }
}

void TXT::readRow(const Ptr<IStorage>& row, const std::string& line, Table& table) {
    // Kept between rows for their room; a nested table uses them only after this row is done with them.
    std::vector<Ptr<StorageData>>& nodes = rowNodes_;
    nodes.clear();
    for (Ptr<StorageData> node = row->storageData(); node; node = node->next())
        nodes.push_back(node);
    if (nodes.empty()) { // nothing to read: the line is the next object's
        pushedBack_ = line;
        hasPushedBack_ = true;
        return;
    }
    if (nodes.size() == 1 && nodes[0]->typeCode() == dtBlock) {
        readTable(row, nodes[0], line);
        return;
    }
    if (!table.resolved)
        table.resolve(nodes);
    bool general = table.general || nodes.size() != table.fieldCount;

    std::vector<std::string_view>& fields = rowFields_;
    tabFields(line, fields);
    reading_.push_back(row.get());
    // The element node last reached in a block, so that the next column of that block starts there.
    size_t lastField = SIZE_MAX;
    uint32_t lastIndex = 0;
    Ptr<StorageData> lastElement;
    for (size_t i = 0; i < fields.size() && i < table.columns.size(); ++i) {
        const Table::Column& column = table.columns[i];
        std::string_view text = fields[i];
        if (column.id) {
            int32_t number = parseClampedLong(std::string(text).c_str(), 10);
            if (number != 0)
                references.enter(static_cast<uint32_t>(number), Ptr<Root>(row));
            continue;
        }
        if (general) {
            for (const Ptr<StorageData>& node : nodes)
                if (readValue(node, text, column.name, ""))
                    break;
            continue;
        }
        for (size_t j : column.candidates) {
            const Ptr<StorageData>& node = nodes[j];
            bool block = node->typeCode() == dtBlock;
            if (column.scalar) {
                if (block)
                    continue;
                storeText(node, text);
                break;
            }
            if (!block)
                continue;
            if (!column.plainPath) {
                if (readValue(node, text, column.name, ""))
                    break;
                continue;
            }
            Ptr<StorageData> at = node;
            bool named = false;
            for (size_t k = 0; at && k < column.path.size(); ++k) {
                uint32_t index = column.path[k];
                if (at->typeCode() != dtBlock) {
                    at = nullptr;
                    break;
                }
                Ptr<StorageData> element;
                if (k == 0 && column.path.size() == 1 && lastField == j && lastElement &&
                    index == lastIndex + 1) {
                    element = lastElement->next();
                } else {
                    element = at->elements();
                    for (uint32_t m = 1; element && m < index; ++m)
                        element = element->next();
                }
                if (column.path.size() == 1) {
                    lastField = j;
                    lastIndex = index;
                    lastElement = element;
                }
                if (element && !element->name().empty())
                    named = true;
                at = element;
            }
            if (named) {
                if (readValue(node, text, column.name, ""))
                    break;
                continue;
            }
            if (at && at->typeCode() != dtBlock) {
                storeText(at, text);
                break;
            }
        }
    }
    reading_.pop_back();
    nodes.clear();
}

bool TXT::readValue(const Ptr<StorageData>& node, std::string_view text, const std::string& column,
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
void TXT::storeText(const Ptr<StorageData>& node, std::string_view text) {
    switch (node->typeCode()) {
    case dtBool: {
        long value = 0;
        if (extractNumber(text, value))
            node->setBool(value != 0);
        break;
    }
    case dtByte:
    case dtChar: {
        size_t at = text.find_first_not_of(whiteSpace);
        if (at == std::string_view::npos)
            break;
        if (node->typeCode() == dtByte)
            node->setByte(static_cast<uint8_t>(text[at]));
        else
            node->setChar(text[at]);
        break;
    }
    case dtShort: {
        int16_t value = 0;
        if (extractNumber(text, value))
            node->setShort(value);
        break;
    }
    case dtUShort: {
        uint16_t value = 0;
        if (extractNumber(text, value))
            node->setUShort(value);
        break;
    }
    case dtLong: {
        int32_t value = 0;
        if (extractNumber(text, value))
            node->setLong(value);
        break;
    }
    case dtULong: {
        uint32_t value = 0;
        if (extractNumber(text, value))
            node->setULong(value);
        break;
    }
    case dtReal: {
        double value = 0;
        if (extractNumber(text, value))
            node->setReal(value);
        break;
    }
    case dtLReal: {
        long double value = 0;
        if (extractNumber(text, value))
            node->setLReal(value);
        break;
    }
    case dtDateTime: {
        size_t start = text.find_first_not_of(whiteSpace);
        if (start == std::string_view::npos)
            break;
        std::string word(text.substr(start, text.find_first_of(whiteSpace, start) - start));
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
        node->setString(text == "nil" ? std::string() : std::string(text));
        break;
    case dtRootRef: {
        uint32_t number = 0;
        if (!extractNumber(text, number))
            break;
        Ptr<Root> object = number == 0 ? Ptr<Root>() : referencedObject(number);
        if (object && std::find(reading_.begin(), reading_.end(), object.get()) != reading_.end()) {
            error("TXT_RefCycle", "Reference %u leads back to an object that is still being read.", number);
            break;
        }
        node->setRootRef(object);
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
