/*
 * Reads and writes storage objects as tab-separated text. A list becomes a title line with the row
 * type, the row count and the column names, followed by one numbered line per row, while an object
 * of another shape is written as bare values. Writing collects text in text_ and hands it to the
 * stream in pieces; reading takes lines one at a time, with one line of push-back, and matches
 * columns to fields by name. The row numbers kept in references turn object references into
 * numbers and back, so a reference resolves only to an object that was entered before it.
 */
#include "framework/documents/TXT.h"

#include "framework/documents/ValueText.h"
#include "framework/util/TimeUtils.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <type_traits>

namespace ZEFA {

namespace {

// Shared by putTime and parseValue. It holds no white space, so a time stays one word, which is
// how parseValue cuts it out of its field.
const char* const timeFormat = "%d/%m/%Y-%H:%M:%S";
const char* const whiteSpace = " \t\n\v\f\r";
// Written text is handed to the stream in pieces of about this size.
constexpr size_t textPiece = 1 << 16;

bool blankOrComment(const std::string& line) {
    // A line of nothing but blanks counts as blank. The header line begins with "#" too, so
    // nextContentLine would pass over it as a comment.
    size_t first = line.find_first_not_of(" \t\n");
    return first == std::string::npos || line[first] == '#';
}

// A row's line starts with its number; a table's title with its type.
bool startsWithNumber(const std::string& line) {
    size_t at = line.find_first_not_of('\t');
    return at != std::string::npos && line[at] >= '0' && line[at] <= '9';
}

// Fields between tabs, leading tabs skipped; a run of tabs is one separator.
void tabFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find('\t', at);
        if (end == std::string_view::npos)
            end = line.size();
        // Two tabs in a row give end == at and push nothing: "a", tab, tab, "b" yields the two
        // fields "a" and "b".
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
}

// A row's fields for `columns` columns: a run of tabs is one separator while that leaves a field for
// every column; a row it leaves short keeps every tab after the leading ones ending a field, so that two
// tabs in a row hold an empty field in its own column (which no written row holds: an empty text is
// written "nil").
void rowFields(std::string_view line, size_t columns, std::vector<std::string_view>& fields) {
    tabFields(line, fields);
    // With three columns, "1", tab, tab, "x" gives two fields above, so the strict split below
    // runs and yields "1", an empty field and "x". Had the row given three fields already, the
    // double tab would have counted as one separator.
    if (fields.size() >= columns)
        return;
    fields.clear();
    size_t at = line.find_first_not_of('\t');
    if (at == std::string_view::npos)
        return;
    for (size_t end = line.find('\t', at); end != std::string_view::npos; end = line.find('\t', at)) {
        fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    // The text after the last tab is a field even when it is empty, so a trailing tab ends the row
    // with an empty field.
    fields.push_back(line.substr(at));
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
        // The distance counts the opening bracket, so at most nine digits pass. The largest number
        // is then 999999999, and the sum below cannot overflow 32 bits.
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

// The entries of a block of object references, in its order.
std::vector<Ptr<Root>> blockEntries(StorageData& block) {
    std::vector<Ptr<Root>> entries;
    for (Ptr<StorageData> element = block.elements(); element; element = element->next())
        entries.push_back(element->getRootRef());
    return entries;
}

// Sizes the block for the entries and puts them in; false when it left one of them out (an object of a
// class it does not hold).
bool takeEntries(StorageData& block, const std::vector<Ptr<Root>>& entries) {
    // The size is set first, and the elements are fetched after it. The loop stops at the shorter
    // of the two, so entries beyond the block's own length are passed over and do not make the
    // result false.
    block.setULong(static_cast<uint32_t>(entries.size()));
    bool held = true;
    auto next = entries.begin();
    for (Ptr<StorageData> element = block.elements(); element && next != entries.end();
         element = element->next(), ++next) {
        element->setRootRef(*next);
        // The element is read back to learn whether it took the object: an empty entry always
        // counts as held, while an object that reads back as empty was refused.
        held = held && (!*next || element->getRootRef());
    }
    return held;
}

} // namespace

// The columns of one table, matched once, on its first row, to the fields of the row class: each column
// keeps the fields whose column name it may be, so a row looks at those alone.
class TXT::Table {
public:
    // One column of the title, split at its first "[": "a[2][3]" has the base name "a" and the
    // path 2, 3.
    struct Column {
        std::string name;
        bool id = false;
        // No "[": a field of its own; else the element of a block field that `path` numbers.
        bool scalar = true;
        // True when the brackets hold nothing but element numbers. Otherwise the path is of no
        // use, and the column is matched by comparing whole names in readValue.
        bool plainPath = false;
        std::vector<uint32_t> path;
        // Positions in the row's slot list, in its order. They hold for later rows only while
        // those rows have their slots in the same order.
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

    // Runs once per table, since a second run would append the same candidates again. The number
    // of fields is kept so that readRow can notice a row of another shape and leave the candidates
    // aside.
    void resolve(const std::vector<StorageFieldSlot>& fields) {
        resolved = true;
        fieldCount = fields.size();
        std::vector<std::string> names;
        for (const StorageFieldSlot& field : fields) {
            names.push_back(columnName(field.field ? std::string(field.field->name) : field.node->name()));
            if (names.back().find('[') != std::string::npos)
                general = true; // a name the bracket rule cannot split: match every column in full
        }
        // Only the part before the bracket is compared, so fields that share a name all become
        // candidates, and readRow tries them in turn.
        for (Column& c : columns) {
            std::string base = c.name.substr(0, c.name.find('['));
            for (size_t j = 0; j < names.size(); ++j)
                if (names[j] == base)
                    c.candidates.push_back(j);
        }
    }

    std::vector<Column> columns;
    // The row class whose field tables were checked, and whether its rows go through them.
    const std::type_info* checkedType = nullptr;
    bool tables = false;
    bool resolved = false;
    bool general = false;
    size_t fieldCount = 0;
};

// The header is written or read at once, so the object name and version are settled before the
// first object. A document that is not ready keeps the values it was given.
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

// The collected text belongs to this class and is gone by the time the base destructor runs, so it
// has to reach the stream here.
TXT::~TXT() {
    flushText();
}

// Goes straight to the stream, ahead of the text that writeObject collects later.
void TXT::writeHeader() {
    outputStream() << "#kbx-" << objectName << " format version: " << version << std::endl;
}

// Takes the name and version from the first line. In "#kbx-Cells format version: 2.1" the first
// blank is at 10, so the name is the five characters from 5, "Cells"; "version: " starts at 18, so
// the version is the text from 27, "2.1".
void TXT::readHeader() {
    std::string line;
    try {
        if (!readLine(line))
            return;
    } catch (const ExceptionTXT& e) {
        // An overlong first line is the one thing readLine throws for; it is caught here so that
        // it is reported like other format errors.
        error("TXT_format_error", "%s", e.what());
        return;
    }
    currentLine_ = linesRead_;
    if (line.compare(0, 5, "#kbx-") != 0)
        return;
    size_t blank = line.find_first_of(" \t\n");
    if (blank != std::string::npos && blank > 5)
        objectName = line.substr(5, blank - 5);
    size_t at = line.find("version: ");
    if (at != std::string::npos && at > 5)
        version = line.substr(at + 9);
}

// The text has to be flushed while the stream is still open. The numbering, the references and the
// line counters then return to their starting values, so numbers of this document do not resolve
// to its objects afterwards.
bool TXT::close() {
    flushText();
    bool closed = IOF::close();
    nextNumber = 0;
    references.clear();
    reading_.clear();
    hasPushedBack_ = false;
    linesRead_ = currentLine_ = pushedBackLine_ = 0;
    return closed;
}

// Names the line that currentLine_ stands on. Methods that report an error about an earlier line
// set currentLine_ to it for that moment and then put it back. Empty before a first line was read.
std::string TXT::place() const {
    return currentLine_ > 0 ? "line " + std::to_string(currentLine_) : std::string();
}

// Used for the titles that are written and for the names compared on reading, so both sides have
// to go through it. "mass_value" becomes "mass".
std::string TXT::columnName(const std::string& name) {
    std::string column = name;
    const std::string suffix = "_value";
    // The strict comparison leaves a name that is just "_value" as it is, since cutting it would
    // leave an empty column name.
    if (column.size() > suffix.size() &&
        column.compare(column.size() - suffix.size(), suffix.size(), suffix) == 0)
        column.erase(column.size() - suffix.size());
    for (char& c : column)
        if (writtenAsUnderscore(c))
            c = '_';
    return column;
}

// Gives 0 for an empty handle and for an object that has not been entered so far. Row numbers
// start at 1, so 0 is free to mean no object.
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
    // An object counts as a list when its only node is a block whose first element is an object
    // reference. An empty block fails this test, goes to writeValue and adds no text.
    Ptr<StorageData> first = object->storageData();
    if (!first)
        return;
    Ptr<StorageData> second = first->next();
    Ptr<StorageData> element;
    bool list = first->typeCode() == dtBlock && !second && (element = first->elements()) &&
                element->typeCode() == dtRootRef;
    if (!list) {
        // Bare values, each led by a tab, with neither a title nor an end of line.
        writeValue(first);
        for (Ptr<StorageData> node = second; node; node = node->next())
            writeValue(node);
        return;
    }
    // The rows are gathered before anything is written, because the title in front of them states
    // their number.
    std::vector<Ptr<IStorage>> rows;
    std::string type;
    for (; element; element = element->next()) {
        if (element->typeCode() != dtRootRef)
            continue;
        Ptr<IStorage> row(fastCast<IStorage>(element->getRootRef().get()));
        if (!row)
            continue;
        std::string rowType = row->typeId();
        // The first usable row sets the type named in the title. Rows of another type are left
        // out, as the table has one type and one set of columns.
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
    const std::type_info* checked = nullptr;
    bool tables = false;
    for (const Ptr<IStorage>& row : rows) {
        // The number goes on rising from one list to the next, so it stays unique within the
        // document. The row is entered before its values are written and can be referred to from
        // there on.
        ++nextNumber;
        references.enter(nextNumber, Ptr<Root>(row));
        // An offset into text_, good only until the next flush. Flushing therefore waits until the
        // line is complete and measured.
        const size_t lineStart = text_.size();
        text_.append(number, formatNumber(number, nextNumber));
        if (useTables(*row, checked, tables)) {
            rowSlots_.clear();
            storageFieldSlots(*row, rowSlots_);
            for (const StorageFieldSlot& slot : rowSlots_)
                writeValue(slot);
            // Lets go of the nodes held for this row before the next one.
            rowSlots_.clear();
        } else {
            for (Ptr<StorageData> node = row->storageData(); node; node = node->next())
                writeValue(node);
        }
        if (!refuseLongLine(text_.size() - lineStart))
            return;
        text_ += '\n';
        if (text_.size() > textPiece)
            flushText();
    }
}

// Counts the line without its end. A line of exactly maxTextLength bytes passes here and is
// accepted by readLine; one byte more is refused by both. A refusal marks the document as failed,
// and writeObject stops at that row.
bool TXT::refuseLongLine(size_t length) {
    if (length <= maxTextLength)
        return true;
    noteWriteRefusal(formatC("a line of %zu bytes is longer than the %zu bytes that a file can hold", length,
                             maxTextLength));
    markWriteFailed();
    return false;
}

// Tells whether rows of this class can go through their field tables instead of the node chain.
// The comparison with the chain is made when the class changes, and its result is kept in the
// caller's two variables; a null `checked` forces it for the first row.
bool TXT::useTables(IStorage& row, const std::type_info*& checked, bool& usable) {
    const std::type_info& type = typeid(row);
    if (checked != &type) {
        checked = &type;
        usable = storageTablesMatchChain(row);
    }
    return usable;
}

// The row number gets no column name here; readTable puts "id" in front of the names instead. A
// type "Cell" with three rows, a field "name" and a block "pos" of two unnamed elements gives
// "Cell[3]", "name", "pos[1]" and "pos[2]" between tabs.
void TXT::writeTableTitle(const Ptr<IStorage>& firstRow, uint32_t rows) {
    char number[64];
    text_ += firstRow->typeId();
    text_ += '[';
    text_.append(number, formatNumber(number, rows));
    text_ += ']';
    for (Ptr<StorageData> node = firstRow->storageData(); node; node = node->next())
        writeColumnNames(node, "");
}

// Walks blocks depth first, in the order in which writeValue writes their values, so names and
// values stay in step. An inner block extends the suffix: the third element of the second element
// of "a" is "a[2][3]". The readValue methods build the same names, so a change here has to be made
// there too.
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

// The tab goes before the value. The row number in front of the first value therefore needs no
// separator, and the line does not end in a tab.
template <class T> void TXT::putNumber(T value) {
    char number[64];
    text_ += '\t';
    // Reals in all their digits, so that a list reads back as it was written.
    if constexpr (std::is_floating_point_v<T>)
        text_.append(number, formatExactNumber(number, value));
    else
        text_.append(number, formatNumber(number, value));
}

void TXT::putByte(char c) {
    text_ += '\t';
    text_ += byteText(c);
}

void TXT::putTime(DateTime when) {
    // A zero time has no calendar text; "0" keeps the row in step and reads back as zero.
    text_ += '\t';
    if (when.seconds == 0)
        text_ += '0';
    else
        text_ += formatTime(when.toTime(), timeFormat);
}

void TXT::putString(const std::string& text) {
    text_ += '\t';
    // An empty text would leave two tabs in a row, which a reader may take for one separator,
    // moving later values a column to the left. The marker holds its place.
    if (text.empty()) {
        text_ += emptyText;
        return;
    }
    size_t at = text_.size();
    text_ += text;
    // Starts at the text just added, since the characters before it include the tabs that separate
    // the fields.
    for (size_t i = at; i < text_.size(); ++i)
        if (writtenAsUnderscore(text_[i]))
            text_[i] = '_';
}

// Appends one field per value, led by its tab. A reference is written as the number of its object,
// and a block is flattened element by element.
void TXT::writeValue(const Ptr<StorageData>& node) {
    switch (node->typeCode()) {
    case dtBool:
        text_ += node->getBool() ? "\t1" : "\t0";
        break;
    case dtByte:
        putByte(static_cast<char>(node->getByte()));
        break;
    case dtChar:
        putByte(node->getChar());
        break;
    case dtShort:
        putNumber(static_cast<int>(node->getShort()));
        break;
    case dtUShort:
        putNumber(static_cast<unsigned>(node->getUShort()));
        break;
    case dtLong:
        putNumber(node->getLong());
        break;
    case dtULong:
        putNumber(node->getULong());
        break;
    case dtReal:
        putNumber(node->getReal());
        break;
    case dtLReal:
        putNumber(node->getLReal());
        break;
    case dtDateTime:
        putTime(node->getDateTime());
        break;
    case dtString:
        putString(node->getString());
        break;
    case dtRootRef:
        putNumber(referenceNumber(node->getRootRef()));
        break;
    case dtBlock:
        for (Ptr<StorageData> element = node->elements(); element; element = element->next())
            writeValue(element);
        break;
    default:
        break;
    }
}

// Writes what writeValue writes for the field's node.
void TXT::writeValue(const StorageFieldSlot& slot) {
    if (slot.node) {
        writeValue(slot.node);
        return;
    }
    // A value and an accessor pair are single fields and use index 0; an array repeats the same
    // step for each of its elements.
    if (slot.field->kind != StorageField::Kind::array) {
        writeSlotElement(slot, slot.field->type, 0);
        return;
    }
    if (!slot.address) // an array without storage has no elements
        return;
    for (uint32_t i = 0; i < slot.count; ++i)
        writeSlotElement(slot, slot.field->type, i);
}

// The element type comes from the class's table and has to match what is stored at the slot, as
// the text and reference cases below cast the address without a check.
void TXT::writeSlotElement(const StorageFieldSlot& slot, DataType type, uint32_t index) {
    switch (type) {
    case dtBool:
        text_ += slotValue<bool>(slot, index) ? "\t1" : "\t0";
        break;
    case dtByte:
        putByte(static_cast<char>(slotValue<uint8_t>(slot, index)));
        break;
    case dtShort:
        putNumber(static_cast<int>(slotValue<int16_t>(slot, index)));
        break;
    case dtUShort:
        putNumber(static_cast<unsigned>(slotValue<uint16_t>(slot, index)));
        break;
    case dtLong:
        putNumber(slotValue<int32_t>(slot, index));
        break;
    case dtULong:
        putNumber(slotValue<uint32_t>(slot, index));
        break;
    case dtReal:
        putNumber(slotValue<double>(slot, index));
        break;
    case dtLReal:
        putNumber(slotValue<long double>(slot, index));
        break;
    case dtDateTime:
        putTime(slotValue<DateTime>(slot, index));
        break;
    case dtString:
        // An accessor hands its text over as a value; stored texts are used in place through the
        // address, without a copy.
        if (slot.field->kind == StorageField::Kind::access)
            putString(slotValue<std::string>(slot, index));
        else
            putString(static_cast<const std::string*>(slot.address)[index]);
        break;
    case dtRootRef:
        if (slot.field->kind == StorageField::Kind::access)
            putNumber(referenceNumber(slotValue<Ptr<Root>>(slot, index)));
        else
            putNumber(references.numberOf(static_cast<const Ptr<Root>*>(slot.address)[index].get()));
        break;
    default:
        break;
    }
}

// Reads through the stream's buffer, so the stream's own end-of-file flag is not set; the result
// tells the end. The line comes back without its line end.
bool TXT::readLine(std::string& line) {
    line.clear();
    std::streambuf* in = inputStream().rdbuf();
    if (!in)
        return false;
    int c = in->sbumpc();
    // Only an end before the first character means there is no line. An empty line returns true,
    // and so does a last line without a line break.
    if (c == std::char_traits<char>::eof())
        return false;
    ++linesRead_;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in->sbumpc()) {
        // Checked before the character is added, so the error comes with the first byte past the
        // limit. The line number is set first, so that place() names this line.
        if (line.size() == maxTextLength) {
            currentLine_ = linesRead_;
            throw ExceptionTXT(formatC("The line is longer than %zu bytes.", maxTextLength));
        }
        line.push_back(static_cast<char>(c));
    }
    // Takes off the carriage return of a CRLF line end, which would otherwise become part of the
    // last field.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool TXT::nextContentLine(std::string& line) {
    // A line given back comes before the stream and brings its own number along. linesRead_ may
    // have moved on by then.
    if (hasPushedBack_) {
        hasPushedBack_ = false;
        line = std::move(pushedBack_);
        currentLine_ = pushedBackLine_;
        return true;
    }
    do {
        if (!readLine(line))
            return false;
    } while (blankOrComment(line));
    // Skipped blank and comment lines were counted as well, so errors name the line's real
    // position in the file.
    currentLine_ = linesRead_;
    return true;
}

// Holds a single line; a second call before it is taken replaces the first. Call it while
// currentLine_ still belongs to that line, because the number is taken from there.
void TXT::pushBack(std::string line) {
    pushedBack_ = std::move(line);
    pushedBackLine_ = currentLine_;
    hasPushedBack_ = true;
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
    // A single block is read as a table whatever it holds, since a list to be filled may have no
    // element yet to judge by.
    if (first->typeCode() == dtBlock && !first->next()) {
        readTable(object, first, line);
        return;
    }
    if (columns.empty())
        return;
    // Without a title line the caller's names stand in for one, in the order of the fields on the
    // line.
    Table table(columns);
    readRow(object, line, table);
}

// A title line "Type[count]<tab>columns..." and then the rows, each made as its line arrives. The list
// takes them only once all are read, so the count never sizes anything by itself: a file that ends
// before the last row leaves the list as it was.
void TXT::readTable(const Ptr<IStorage>& list, const Ptr<StorageData>& block, const std::string& title) {
    // Rows may hold tables of their own, so this method and readRow call each other. The guard
    // counts the depth, and nesting_ is 1 in the outermost table.
    NestingGuard guard(nesting_);
    const uint32_t titleLine = currentLine_;
    std::vector<std::string_view> fields;
    tabFields(title, fields);
    size_t bracket = fields.empty() ? std::string::npos : fields[0].rfind('[');
    if (bracket == std::string::npos) {
        error("TXT_BadHeader", "List header \"%s\" of \"%s\" has no row count in \"[]\".",
              shownValueText(title).c_str(), list->typeId().c_str());
        return;
    }
    std::string type(fields[0].substr(0, bracket));
    // The count is all that stands between the brackets, and they end the type's field.
    const std::string_view counted = fields[0].substr(bracket + 1);
    // For "Cell[12]" the text after the bracket is "12]", with the closing bracket at 2 and a size
    // of 3, so the count is "12". "Cell[12]x" fails because the bracket is not the last character.
    const size_t close = counted.find(']');
    const std::string countText(counted.substr(0, close));
    int64_t rowCount = 0;
    const WholeText read = close == std::string_view::npos || close + 1 != counted.size()
                               ? WholeText::malformed
                               : readWhole(countText, 0, maxBlockSize, rowCount);
    if (read == WholeText::outside) {
        error("TXT_RowCountLimit", "Row count %s of list \"%s\" lies outside 0 to %u.",
              shownValueText(countText).c_str(), type.c_str(), maxBlockSize);
        return;
    }
    // Catches what is left, a blank count as well as a malformed one.
    if (read != WholeText::fits) {
        error("TXT_BadHeader", "List header \"%s\" of \"%s\" has no row count in \"[]\".",
              shownValueText(title).c_str(), list->typeId().c_str());
        return;
    }
    const auto count = static_cast<uint32_t>(rowCount);
    // Looked at only now, so that the message can name the list's type. The flag lets the outer
    // tables know that this error has been reported.
    if (guard.exceeded()) {
        tooDeep_ = true;
        error("TXT_NestingTooDeep", "List \"%s\" is nested deeper than %d levels.", type.c_str(), maxNesting);
        return;
    }
    std::vector<std::string> columns(1, "id");
    for (size_t i = 1; i < fields.size(); ++i)
        columns.emplace_back(fields[i]);
    Table table(columns);
    std::vector<Ptr<Root>> rows;
    std::string line;
    while (rows.size() < count) {
        if (!nextContentLine(line)) {
            error("TXT_MissingRows", "The file ends before row %u of %u of list \"%s\".",
                  static_cast<uint32_t>(rows.size()) + 1, count, type.c_str());
            return;
        }
        // The block creates the object from the type's name in the title. A result that is empty
        // or no IStorage ends the table, and the row's line is given back unread.
        Ptr<Root> created = block->createObject(type);
        Ptr<IStorage> row(fastCast<IStorage>(created.get()));
        if (!row) {
            pushBack(std::move(line));
            error("TXT_UnknownType", "Rows of list \"%s\" are of the unknown type \"%s\" and were not read.",
                  list->typeId().c_str(), type.c_str());
            return;
        }
        // Kept because a nested table moves currentLine_ on before the row is checked.
        const uint32_t rowLine = currentLine_;
        readRow(row, line, table);
        // Comes after the row's values are in place and before the check, so refuseRow sees the
        // row in its final state.
        row->initStorage();
        refuseRow(*row, rowLine);
        rows.push_back(std::move(created));
    }
    // A row past the count would go unread: the whole list is refused instead.
    if (nesting_ == 1 && nextContentLine(line)) {
        // Handed over as a copy, since the line is still looked at below. A line that is no row,
        // such as the next title, stays available to the next read.
        pushBack(line);
        if (startsWithNumber(line)) {
            error("TXT_ExtraRows", "List \"%s\" announces %u rows, and more follow.", type.c_str(), count);
            return;
        }
    }
    // A block of fixed length keeps its length and takes the rows it has room for. A row the list cannot
    // hold would stand in it as an empty entry, its values lost: the list gets its entries back instead.
    const std::vector<Ptr<Root>> before = blockEntries(*block);
    if (takeEntries(*block, rows))
        return;
    takeEntries(*block, before);
    if (tooDeep_)
        return;
    const uint32_t last = currentLine_;
    // The mismatch concerns the table as a whole, so the error is placed at its title and not at
    // the last row read.
    currentLine_ = titleLine;
    error("TXT_RowTypeRefused", "Rows of list \"%s\" are of the type \"%s\", which the list does not hold.",
          list->typeId().c_str(), type.c_str());
    currentLine_ = last;
}

void TXT::refuseRow(const IStorage& row, uint32_t line) {
    if (!rowCheck)
        return;
    // The check is optional, and an empty key in its answer means that the row is accepted.
    const RowRefusal refusal = rowCheck(row);
    if (refusal.key.empty())
        return;
    // A row holding a table has read the lines of its rows meanwhile.
    const uint32_t last = currentLine_;
    currentLine_ = line;
    // The text goes through "%s", so a percent sign in it is not taken for a format.
    error(refusal.key, "%s", refusal.text.c_str());
    currentLine_ = last;
}

// Fills one row from its line: gathers the row's slots, cuts the line into fields and stores each
// field in the first candidate that its column fits. A row whose only slot is a block is a list
// itself, and its line is then the title of a nested table.
void TXT::readRow(const Ptr<IStorage>& row, const std::string& line, Table& table) {
    // Kept between rows for their room; a nested table uses them only after this row is done with them.
    std::vector<StorageFieldSlot>& slots = rowSlots_;
    slots.clear();
    if (useTables(*row, table.checkedType, table.tables))
        storageFieldSlots(*row, slots);
    else
        for (Ptr<StorageData> node = row->storageData(); node; node = node->next())
            slots.emplace_back().node = node;
    if (slots.size() == 1 && slots[0].isBlock()) {
        // The block is taken out of the slots before they are cleared, and they are cleared before
        // the call, because the nested rows use the same vector.
        Ptr<StorageData> block = slots[0].node ? slots[0].node : slots[0].field->node(slots[0].owner);
        slots.clear();
        readTable(row, block, line);
        return;
    }
    if (!table.resolved)
        table.resolve(slots);
    // Another number of slots than in the first row makes the candidates' positions unreliable, so
    // each column is then compared with whole names.
    bool general = table.general || slots.size() != table.fieldCount;

    std::vector<std::string_view>& fields = rowFields_;
    // The fields are views into the line, which has to stay unchanged until the last of them is
    // stored.
    rowFields(line, table.columns.size(), fields);
    // Marks the row as being read, so that parseValue can refuse a reference that leads back to
    // it.
    reading_.push_back(row.get());
    // The element node last reached in a block, so that the next column of that block starts there.
    size_t lastField = SIZE_MAX;
    uint32_t lastIndex = 0;
    Ptr<StorageData> lastElement;
    // Ends with the shorter of the two: fields past the last column are ignored, and columns
    // without a field leave their values as they were.
    for (size_t i = 0; i < fields.size() && i < table.columns.size(); ++i) {
        const Table::Column& column = table.columns[i];
        std::string_view text = fields[i];
        // Kept for the errors of wholeFits and readRealText, which do not get the column passed to
        // them.
        column_ = column.name;
        // An empty field holds no value and is refused in its column.
        if (text.empty()) {
            if (!column.name.empty())
                error("TXT_FieldEmpty", "Column \"%s\" of row %s is empty.", column.name.c_str(),
                      shownValueText(std::string(fields[0])).c_str());
            continue;
        }
        if (column.id) {
            int64_t number = 0;
            // wholeFits reports a bad number but lets a blank one through, so the number is read
            // again for its value. 0 is not entered, because it stands for no object in a
            // reference.
            if (wholeFits(dtULong, text) && readWhole(text, 0, UINT32_MAX, number) == WholeText::fits &&
                number != 0)
                references.enter(static_cast<uint32_t>(number), Ptr<Root>(row));
            continue;
        }
        if (general) {
            for (const StorageFieldSlot& slot : slots)
                if (readValue(slot, text, column.name))
                    break;
            continue;
        }
        // Going on to the next candidate means that this field does not fit the column's shape; a
        // break means that the column has been dealt with, even when its text could not be parsed.
        for (size_t j : column.candidates) {
            const StorageFieldSlot& slot = slots[j];
            if (!slot.node) {
                // A value, an accessor pair or an array of the class's table.
                bool block = slot.field->kind == StorageField::Kind::array;
                if (column.scalar) {
                    if (block)
                        continue;
                    storeText(slot, text, 0);
                    break;
                }
                if (!block)
                    continue;
                if (!column.plainPath) {
                    if (readValue(slot, text, column.name))
                        break;
                    continue;
                }
                uint32_t index = column.path[0];
                // An array of the class's table has one dimension, so only a path of one number
                // fits. Columns count from 1 and storage from 0: "pos[3]" goes to index 2.
                if (column.path.size() == 1 && slot.address && index <= slot.count) {
                    storeText(slot, text, index - 1);
                    break;
                }
                continue;
            }
            const Ptr<StorageData>& node = slot.node;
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
            // Follows the path one level at a time: for 2, 3 it goes to the second element of the
            // node and then to the third element of that one.
            Ptr<StorageData> at = node;
            bool named = false;
            for (size_t k = 0; at && k < column.path.size(); ++k) {
                uint32_t index = column.path[k];
                if (at->typeCode() != dtBlock) {
                    at = nullptr;
                    break;
                }
                Ptr<StorageData> element;
                // Columns "a[1]", "a[2]", "a[3]" come in order as a rule, so one step from the
                // last element is enough. Starting from the first each time would make a long
                // block cost the square of its length.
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
                // An element with a name of its own has that name in its column too, so the
                // numbers alone do not settle the match, and whole names are compared below.
                if (element && !element->name().empty())
                    named = true;
                at = element;
            }
            if (named) {
                if (readValue(node, text, column.name, ""))
                    break;
                continue;
            }
            // A path that ends at a block names no single value and stores nothing.
            if (at && at->typeCode() != dtBlock) {
                storeText(at, text);
                break;
            }
        }
    }
    reading_.pop_back();
    slots.clear();
}

// Rebuilds each value's column name as writeColumnNames does and stores the text at the first that
// matches. True means that the name was found, not that the text was parsed.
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

// Reads what readValue reads into the field's node.
bool TXT::readValue(const StorageFieldSlot& slot, std::string_view text, const std::string& column) {
    if (slot.node)
        return readValue(slot.node, text, column, "");
    if (slot.field->kind != StorageField::Kind::array) {
        if (columnName(slot.field->name) != column)
            return false;
        storeText(slot, text, 0);
        return true;
    }
    if (!slot.address)
        return false;
    const std::string prefix = columnName(slot.field->name) + "[";
    // Compares the column with "name[1]", "name[2]" and so on, while the storage index stays one
    // lower.
    for (uint32_t i = 0; i < slot.count; ++i)
        if (prefix + std::to_string(i + 1) + "]" == column) {
            storeText(slot, text, i);
            return true;
        }
    return false;
}

// Reports a whole number that is malformed or out of range before a narrower type is parsed. True
// means that parsing may go on, which includes blank texts and types that are not whole numbers; a
// reference of 4294967296 is one too large and gives false.
bool TXT::wholeFits(DataType type, std::string_view text) {
    // A Byte is a character here, a DateTime a calendar text; a Bool takes 0 and 1, a reference the
    // numbers of 32 bits.
    int64_t lowest = INT64_MIN, highest = INT64_MAX;
    if (type == dtRootRef)
        lowest = 0, highest = UINT32_MAX;
    else if (type == dtByte || type == dtDateTime || !wholeTypeRange(type, lowest, highest))
        return true;
    int64_t value = 0;
    const WholeText read = readWhole(text, lowest, highest, value);
    if (read == WholeText::blank || read == WholeText::fits)
        return true;
    // Both are views that need not end in a null character, so they are copied for the message.
    const std::string shown = shownValueText(std::string(text)), column(column_);
    if (read == WholeText::malformed)
        error("TXT_NumberMalformed", "Number '%s' of column \"%s\" is not a whole number.", shown.c_str(),
              column.c_str());
    else
        error("TXT_NumberOutOfRange",
              "Number '%s' of column \"%s\" lies outside the range of %s (%lld to %lld).", shown.c_str(),
              column.c_str(), storageTypeName(type).c_str(), static_cast<long long>(lowest),
              static_cast<long long>(highest));
    return false;
}

// Changes the value only for a finite number, so true means that there is something to store. A
// blank text gives false without an error.
template <class T> bool TXT::readRealText(std::string_view text, T& value) {
    T read = 0;
    const RealText kind = readReal(std::string(text), read);
    if (kind == RealText::finite)
        value = read;
    if (kind == RealText::finite || kind == RealText::blank)
        return kind == RealText::finite;
    const std::string shown = shownValueText(std::string(text)), column(column_);
    if (kind == RealText::notFinite)
        error("TXT_NumberNotFinite", "Number '%s' of column \"%s\" is not a finite number.", shown.c_str(),
              column.c_str());
    else
        error("TXT_NumberMalformed", "Number '%s' of column \"%s\" is not a number.", shown.c_str(),
              column.c_str());
    return false;
}

// Parses a field's text as the value type of the code; a text that does not read as that type stores
// nothing.
template <class Store> void TXT::parseValue(DataType type, std::string_view text, Store&& store) {
    // The error has been reported by then, and the field keeps the value it had.
    if (!wholeFits(type, text))
        return;
    switch (type) {
    case dtBool: {
        long value = 0;
        if (extractNumber(text, value))
            store(value != 0);
        break;
    }
    case dtByte:
    case dtChar: {
        // The first character that is not white space is the value, and the rest of the text is
        // ignored.
        size_t at = text.find_first_not_of(whiteSpace);
        if (at == std::string_view::npos)
            break;
        // The callers choose the setter by the type of the value passed, so the byte has to arrive
        // as uint8_t and not as char.
        if (type == dtByte)
            store(static_cast<uint8_t>(text[at]));
        else
            store(text[at]);
        break;
    }
    case dtShort: {
        int16_t value = 0;
        if (extractNumber(text, value))
            store(value);
        break;
    }
    case dtUShort: {
        uint16_t value = 0;
        if (extractNumber(text, value))
            store(value);
        break;
    }
    case dtLong: {
        int32_t value = 0;
        if (extractNumber(text, value))
            store(value);
        break;
    }
    case dtULong: {
        uint32_t value = 0;
        if (extractNumber(text, value))
            store(value);
        break;
    }
    case dtReal: {
        double value = 0;
        if (readRealText(text, value))
            store(value);
        break;
    }
    case dtLReal: {
        long double value = 0;
        if (readRealText(text, value))
            store(value);
        break;
    }
    case dtDateTime: {
        size_t start = text.find_first_not_of(whiteSpace);
        if (start == std::string_view::npos)
            break;
        std::string word(text.substr(start, text.find_first_of(whiteSpace, start) - start));
        // The form in which putTime writes a zero time; it does not fit the calendar format.
        if (word == "0") {
            store(DateTime(0));
            break;
        }
        std::tm probe{};
        // Tries the format first, so that a text which is no time stores nothing and does not
        // reach parseTime.
        if (strptime(word.c_str(), timeFormat, &probe))
            store(DateTime::fromTime(parseTime(word, timeFormat)));
        break;
    }
    case dtString:
        store(text == emptyText ? std::string() : std::string(text));
        break;
    case dtRootRef: {
        uint32_t number = 0;
        if (!extractNumber(text, number))
            break;
        // A number that nobody has entered gives an empty handle, just as 0 does, and is stored as
        // such.
        Ptr<Root> object = number == 0 ? Ptr<Root>() : referencedObject(number);
        // A row is entered as soon as its "id" column is read, so it can be found while its other
        // columns are still to come. Row 7 with a reference to 7 is stopped here, as is a nested
        // row that refers to an outer one being read.
        if (object && std::find(reading_.begin(), reading_.end(), object.get()) != reading_.end()) {
            error("TXT_RefCycle", "Reference %u leads back to an object that is still being read.", number);
            break;
        }
        store(object);
        break;
    }
    default:
        break;
    }
}

// Stores a field's text by the node's type.
void TXT::storeText(const Ptr<StorageData>& node, std::string_view text) {
    // The type of the parsed value selects the setter at compile time, so nodes and slots share
    // the parsing and differ only in how they store.
    parseValue(node->typeCode(), text,
               [&](const auto& value) { StorageOps<std::decay_t<decltype(value)>>::set(*node, value); });
}

void TXT::storeText(const StorageFieldSlot& slot, std::string_view text, uint32_t index) {
    parseValue(slot.field->type, text, [&](const auto& value) { setSlotValue(slot, value, index); });
}

TXT& operator<<(TXT& document, IStorage* object) {
    Ptr<IStorage> held(object);
    try {
        document.writeObject(held);
    } catch (const ExceptionTXT& e) {
        document.error("TXT_format_error", "%s", e.what());
        // Reported in the document and then thrown on, so the caller learns of it too.
        throw;
    }
    return document;
}

TXT& operator>>(TXT& document, IStorage* object) {
    Ptr<IStorage> held(object);
    try {
        // No column names are passed, so this operator fills only objects that consist of a single
        // block; other objects need readObject with their columns.
        document.readObject(held, std::vector<std::string>());
    } catch (const ExceptionTXT& e) {
        document.error("TXT_format_error", "%s", e.what());
        throw;
    }
    return document;
}

} // namespace ZEFA
