#include "ui/grids/spreadsheet/WorkbookReader.h"

#include "framework/documents/ValueText.h"
#include "framework/documents/XmlAttributeBound.h"
#include "framework/documents/XmlWithoutEntities.h"
#include "framework/util/CLocale.h"
#include "framework/util/RealText.h"
#include "framework/util/RegularFile.h"
#include "framework/util/UnheldText.h"
#include "ui/grids/spreadsheet/BiffWorkbook.h"
#include "ui/grids/spreadsheet/CellFormats.h"
#include "ui/grids/spreadsheet/CellTextEscapes.h"
#include "ui/grids/spreadsheet/CompoundFile.h"
#include "ui/grids/spreadsheet/Utf16Text.h"

#include <libxml/xmlreader.h>
#include <zip.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int8_t cannotOpenBook = 3;
constexpr int8_t broken = 8;

// A bound of bytes as the refusals name it: "64 MB (67108864 bytes)".
std::string bytesBound(uint64_t bytes) {
    return ZEFA::formatC("%llu MB (%llu bytes)", static_cast<unsigned long long>(bytes >> 20),
                         static_cast<unsigned long long>(bytes));
}

// A workbook whose parts (or, binary, whose file) hold more than it may.
[[noreturn]] void refuseTooBig() {
    throw WorkbookFailure(cannotOpenBook, "the workbook is too big: it holds more than " +
                                              bytesBound(WORKBOOK_MAX_BYTES) +
                                              ", the most a workbook may hold");
}

// The first `size` bytes of the open file, all of them or false.
bool readAt(int fd, void* into, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pread(fd, static_cast<char*>(into) + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The text of a number cell: its value's shortest text, or the text as it stands when it is no number.
std::string numberText(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return text;
    return shortestNumberText(value);
}

// A Boolean cell of its value: 1 or 0, or "true" or "false" in any letter case as some programs write
// it; any other value is kept with a refusal, never taken as false.
WorkbookText booleanCell(const std::string& value) {
    const bool yes = value == "1" || ::strcasecmp(value.c_str(), "true") == 0;
    if (yes || value == "0" || ::strcasecmp(value.c_str(), "false") == 0)
        return workbookBoolean(yes);
    WorkbookText text = workbookText(value);
    text.refusal =
        "the Boolean cell holds \"" + ZEFA::shownValueText(text.text) + "\", which is neither true nor false";
    return text;
}

// A row number of a sheet ("12"): digits alone, from 1 to the last row; false when it is none.
bool parseRowNumber(std::string_view text, int32_t& row) {
    int64_t r = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || r > WORKBOOK_MAX_ROWS)
            return false;
        r = r * 10 + (c - '0');
    }
    if (text.empty() || r < 1 || r > WORKBOOK_MAX_ROWS)
        return false;
    row = static_cast<int32_t>(r);
    return true;
}

// A cell reference ("B12"): capital letters, then the row number, within the sheet's bounds; false when
// it is none.
bool parseReference(const std::string& reference, int32_t& row, int32_t& col) {
    size_t i = 0;
    int64_t c = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && c <= WORKBOOK_MAX_COLUMNS)
        c = c * 26 + (reference[i++] - 'A' + 1);
    if (i == 0 || c > WORKBOOK_MAX_COLUMNS)
        return false;
    col = static_cast<int32_t>(c);
    return parseRowNumber(std::string_view(reference).substr(i), row);
}

// A name from a part (UTF-8) as a message names it, in windows-1251, cut when long.
std::string shownName(const std::string& text) {
    return ZEFA::shownValueText(ZEFA::cp1251WithReferences(text));
}

// Names the reference (UTF-8) as the sheet holds it, in a message's windows-1251, cut when long.
[[noreturn]] void refuseReference(const char* what, const std::string& text) {
    throw WorkbookFailure(cannotOpenBook, std::string(what) + " \"" + shownName(text) +
                                              "\" is malformed or beyond the sheet's bounds");
}

// One XML part (its bytes kept) read node by node, without network, entity expansion or messages; a
// document type that declares entities refuses the part.
class XmlPart {
public:
    XmlPart(std::string data, const std::string& name, int8_t failure)
        : data_(std::move(data)), name_(name), failure_(failure) {
        // A part may be written in UTF-16; the markup is read in UTF-8.
        if (std::optional<std::string> utf8 = utf8OfUtf16Part(data_))
            data_ = std::move(*utf8);
        if (ZEFA::XmlAttributeBound bound; !bound.pass(data_.data(), data_.size()))
            throw WorkbookFailure(failure,
                                  name + ", line " + std::to_string(bound.line()) + ": " + bound.refusal());
        reader_ = xmlReaderForMemory(data_.data(), static_cast<int>(data_.size()), name.c_str(), nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!reader_)
            throw WorkbookFailure(failure, "unreadable part " + name);
    }
    ~XmlPart() { xmlFreeTextReader(reader_); }
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // The next node; false at the end.
    bool next() {
        int result = xmlTextReaderRead(reader_);
        if (result < 0)
            throw WorkbookFailure(failure_, name_ + ", line " +
                                                std::to_string(xmlTextReaderGetParserLineNumber(reader_)) +
                                                ": broken XML");
        if (result == 1 && xmlTextReaderNodeType(reader_) == XML_READER_TYPE_DOCUMENT_TYPE &&
            declaresEntities())
            throw WorkbookFailure(failure_, name_ + ": entity declarations are not allowed");
        return result == 1;
    }
    bool isStart() const { return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ELEMENT; }
    bool isEnd() const {
        return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_END_ELEMENT ||
               (isStart() && xmlTextReaderIsEmptyElement(reader_) == 1);
    }
    bool isEmptyElement() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
    bool is(const char* localName) const {
        const xmlChar* name = xmlTextReaderConstLocalName(reader_);
        return name && std::strcmp(reinterpret_cast<const char*>(name), localName) == 0;
    }
    // The value of the current element's attribute of that local name (any namespace), empty when none.
    std::string attribute(const char* localName) {
        std::string value;
        if (xmlTextReaderMoveToFirstAttribute(reader_) != 1)
            return value;
        do {
            if (is(localName)) {
                const xmlChar* text = xmlTextReaderConstValue(reader_);
                value = text ? reinterpret_cast<const char*>(text) : "";
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(reader_) == 1);
        xmlTextReaderMoveToElement(reader_);
        return value;
    }
    // The text within the current element (UTF-8).
    std::string text() {
        xmlChar* content = xmlTextReaderReadString(reader_);
        std::string value = content ? reinterpret_cast<const char*>(content) : "";
        xmlFree(content);
        return value;
    }

private:
    // The document type just read declares an entity (general or parameter).
    bool declaresEntities() const {
        const xmlNode* node = xmlTextReaderCurrentNode(reader_);
        return node && node->type == XML_DTD_NODE &&
               ZEFA::declaresEntities(reinterpret_cast<const xmlDtd*>(node));
    }

    std::string data_;
    std::string name_;
    xmlTextReaderPtr reader_;
    int8_t failure_;
};

// A part's path relative to the folder of the part that names it ("worksheets/sheet1.xml" from "xl").
std::string resolvePart(const std::string& folder, const std::string& target) {
    std::vector<std::string> segments;
    auto add = [&](const std::string& path) {
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string segment =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (segment == "..") {
                if (!segments.empty())
                    segments.pop_back();
            } else if (!segment.empty() && segment != ".") {
                segments.push_back(segment);
            }
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
    };
    if (target.empty() || target.front() != '/')
        add(folder);
    add(target);
    std::string path;
    for (const std::string& segment : segments)
        path += (path.empty() ? "" : "/") + segment;
    return path;
}

std::string folderOf(const std::string& part) {
    size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

} // namespace

std::string shortestNumberText(double value) {
    return ZEFA::shortestRealText(value); // as the grids' cells show numbers
}

void WorkbookBudget::keep(WorkbookSheet& sheet, int32_t row, int32_t col, WorkbookText text) {
    if (text.text.empty())
        return;
    if (++cells_ > WORKBOOK_MAX_CELLS)
        throw WorkbookFailure(cannotOpenBook,
                              ZEFA::formatC("the workbook holds more than %llu cells, the most a "
                                            "table may read",
                                            static_cast<unsigned long long>(WORKBOOK_MAX_CELLS)));
    bytes_ += text.text.size() + text.shown.size();
    if (bytes_ > WORKBOOK_MAX_TEXT_BYTES)
        throw WorkbookFailure(cannotOpenBook, "the workbook holds more than " +
                                                  bytesBound(WORKBOOK_MAX_TEXT_BYTES) +
                                                  " of text, the most a table may read");
    sheet.setCell(row, col, std::move(text.text));
    sheet.setRefusal(row, col, std::move(text.refusal));
    sheet.setKind(row, col, text.kind);
    sheet.setShown(row, col, std::move(text.shown));
}

void WorkbookBudget::walk(uint64_t bytes) {
    walked_ += bytes;
    if (walked_ > WORKBOOK_MAX_BYTES)
        throw WorkbookFailure(cannotOpenBook, "reading the workbook's sheets walks more than " +
                                                  bytesBound(WORKBOOK_MAX_BYTES) +
                                                  ", the most a workbook may hold");
}

class WorkbookReader::Source {
public:
    virtual ~Source() = default;
    virtual int sheetCount() const = 0;
    virtual std::string sheetName(int index) const = 0;
    virtual WorkbookSheet readSheet(int index) = 0;
};

namespace {

// An Office Open XML workbook: a ZIP archive of XML parts.
class XlsxSource : public WorkbookReader::Source {
public:
    // Takes the open file's descriptor.
    explicit XlsxSource(int fd) {
        int error = 0;
        archive_.reset(zip_fdopen(fd, 0, &error));
        zip_ = archive_.get();
        if (!zip_) {
            ::close(fd);
            // It begins as an archive: one without its directory at the end was cut short.
            if (error == ZIP_ER_NOZIP)
                throw WorkbookFailure(cannotOpenBook, "a damaged workbook: a ZIP archive cut short, without "
                                                      "its directory of parts at the end");
            zip_error_t why;
            zip_error_init_with_code(&why, error);
            const std::string reason = zip_error_strerror(&why);
            zip_error_fini(&why);
            throw WorkbookFailure(cannotOpenBook,
                                  "a damaged workbook: its ZIP archive cannot be read (" + reason + ")");
        }
        std::string workbook = "xl/workbook.xml";
        if (exists("_rels/.rels"))
            for (const Relation& relation : relations("_rels/.rels", ""))
                if (endsWith(relation.type, "/officeDocument"))
                    workbook = relation.target;
        std::string folder = folderOf(workbook);
        std::string relationsPart = (folder.empty() ? "" : folder + "/") + "_rels/" +
                                    workbook.substr(folder.empty() ? 0 : folder.size() + 1) + ".rels";
        std::vector<Relation> parts = relations(relationsPart, folder);
        std::map<std::string, std::string> targets;
        for (const Relation& relation : parts)
            targets.emplace(relation.id, relation.target);
        // A sheet without its part is a damaged workbook, never one sheet less.
        for (const auto& [id, name] : sheetIds(workbook)) {
            const auto found = targets.find(id);
            if (found == targets.end())
                throw WorkbookFailure(cannotOpenBook, "the sheet \"" + shownName(name) +
                                                          "\" names the relation \"" + shownName(id) +
                                                          "\", which " + relationsPart + " does not hold");
            sheets_.push_back(found->second);
            names_.push_back(workbookText(name).text);
        }
        std::string strings;
        std::string styles;
        for (const Relation& relation : parts)
            if (endsWith(relation.type, "/sharedStrings"))
                strings = relation.target;
            else if (endsWith(relation.type, "/styles"))
                styles = relation.target;
        // Every part is bounded before anything big is read.
        uint64_t total = 0;
        for (const std::string& sheet : sheets_)
            total += sizeOf(sheet);
        for (const std::string* named : {&strings, &styles})
            if (!named->empty())
                total += sizeOf(*named);
        if (total > bytesLeft_)
            refuseTooBig();
        if (!strings.empty())
            readSharedStrings(strings);
        if (!styles.empty())
            readStyles(styles);
    }

    int sheetCount() const override { return static_cast<int>(sheets_.size()); }
    std::string sheetName(int index) const override { return names_.at(static_cast<size_t>(index)); }

    WorkbookSheet readSheet(int index) override {
        WorkbookSheet sheet;
        XmlPart xml(part(sheets_.at(static_cast<size_t>(index)), broken), sheets_[static_cast<size_t>(index)],
                    broken);
        int32_t row = 0;
        int32_t col = 0;
        int32_t cellRow = 0;
        int32_t cellCol = 0;
        std::string type;
        std::string style;
        std::string value;
        std::string inlineText;
        std::optional<std::string> formula; // the cell's, without its "="
        bool valued = false;                // the cell holds a <v>
        int phonetic = 0;
        bool inCell = false;
        while (xml.next()) {
            if (xml.isStart()) {
                if (xml.is("row")) {
                    // Without a number a row follows the one before it; a cell, the cell before it.
                    std::string r = xml.attribute("r");
                    if (r.empty() ? row >= WORKBOOK_MAX_ROWS : !parseRowNumber(r, row))
                        refuseReference("the row number", r.empty() ? std::to_string(row + 1LL) : r);
                    if (r.empty())
                        ++row;
                    col = 0;
                } else if (xml.is("c")) {
                    std::string reference = xml.attribute("r");
                    if (!reference.empty() && !parseReference(reference, cellRow, cellCol))
                        refuseReference("the cell reference", reference);
                    if (reference.empty()) {
                        if (row < 1)
                            throw WorkbookFailure(cannotOpenBook, "a cell without a reference outside a row");
                        if (col >= WORKBOOK_MAX_COLUMNS)
                            throw WorkbookFailure(cannotOpenBook, "a cell without a reference after \"" +
                                                                      workbookColumnName(col) +
                                                                      std::to_string(row) +
                                                                      "\" is beyond the sheet's bounds");
                        cellRow = row;
                        cellCol = col + 1;
                    }
                    col = cellCol;
                    type = xml.attribute("t");
                    style = xml.attribute("s");
                    value.clear();
                    inlineText.clear();
                    formula.reset();
                    valued = false;
                    inCell = !xml.isEmptyElement();
                } else if (inCell && xml.is("v")) {
                    value = xml.text();
                    valued = true;
                } else if (inCell && xml.is("f")) {
                    formula = xml.text();
                } else if (xml.is("rPh")) {
                    phonetic += xml.isEmptyElement() ? 0 : 1;
                } else if (inCell && phonetic == 0 && xml.is("t")) {
                    inlineText += unescapedCellText(xml.text());
                }
            } else if (xml.isEnd()) {
                if (xml.is("rPh") && phonetic > 0)
                    --phonetic;
                else if (xml.is("c") && inCell) {
                    inCell = false;
                    budget_.keep(sheet, cellRow, cellCol,
                                 formula && !storesValue(type, valued, value)
                                     ? workbookFormulaWithoutValue(*formula)
                                     : cellText(type, style, value, inlineText, cellRow, cellCol));
                }
            }
        }
        return sheet;
    }

private:
    struct Relation {
        std::string id;
        std::string target;
        std::string type;
    };

    static bool endsWith(const std::string& text, const char* tail) {
        size_t n = std::strlen(tail);
        return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
    }

    // The archive's entry of a part, -1 when there is none; part names are compared without letter case
    // ("xl/SharedStrings.xml" is the part "sharedStrings.xml" names), an exact match first.
    zip_int64_t locate(const std::string& name) const {
        const zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
        return index >= 0 ? index : zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
    }

    bool exists(const std::string& name) const { return locate(name) >= 0; }

    uint64_t sizeOf(const std::string& name) const {
        zip_int64_t index = locate(name);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            throw WorkbookFailure(cannotOpenBook, "missing part " + name);
        return stat.size;
    }

    // A part's bytes; the bounds give 3, a part that breaks gives `failure`.
    std::string part(const std::string& name, int8_t failure) {
        uint64_t size = sizeOf(name);
        if (size > bytesLeft_)
            refuseTooBig();
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(locate(name)), 0);
        if (!file)
            throw WorkbookFailure(failure, "unreadable part " + name);
        std::string data(static_cast<size_t>(size), '\0');
        uint64_t done = 0;
        char probe = 0;
        bool failed = false;
        while (done < size) {
            zip_int64_t n = zip_fread(file, data.data() + done, size - done);
            if (n <= 0) {
                failed = true;
                break;
            }
            done += static_cast<uint64_t>(n);
        }
        // More bytes than the archive declared is a broken part as well.
        if (!failed && zip_fread(file, &probe, 1) != 0)
            failed = true;
        zip_fclose(file);
        if (failed)
            throw WorkbookFailure(failure, "broken part " + name);
        bytesLeft_ -= size;
        return data;
    }

    std::vector<Relation> relations(const std::string& name, const std::string& folder) {
        std::vector<Relation> found;
        XmlPart xml(part(name, cannotOpenBook), name, cannotOpenBook);
        while (xml.next())
            if (xml.isStart() && xml.is("Relationship"))
                found.push_back({xml.attribute("Id"), resolvePart(folder, xml.attribute("Target")),
                                 xml.attribute("Type")});
        return found;
    }

    // The relation id and the name (UTF-8) of each sheet, in the workbook's order.
    std::vector<std::pair<std::string, std::string>> sheetIds(const std::string& workbook) {
        std::vector<std::pair<std::string, std::string>> ids;
        XmlPart xml(part(workbook, cannotOpenBook), workbook, cannotOpenBook);
        while (xml.next())
            if (xml.isStart() && xml.is("sheet")) {
                if (ids.size() >= WORKBOOK_MAX_SHEETS)
                    throw WorkbookFailure(cannotOpenBook, "more sheets than a workbook may hold");
                ids.emplace_back(xml.attribute("id"), xml.attribute("name"));
            }
        return ids;
    }

    void readSharedStrings(const std::string& name) {
        XmlPart xml(part(name, cannotOpenBook), name, cannotOpenBook);
        std::string current;
        int phonetic = 0;
        bool inItem = false;
        while (xml.next()) {
            if (xml.isStart()) {
                if (xml.is("si")) {
                    current.clear();
                    inItem = true;
                    if (strings_.size() >= WORKBOOK_MAX_CELLS)
                        throw WorkbookFailure(cannotOpenBook, "more shared texts than a workbook may hold");
                    if (xml.isEmptyElement()) {
                        strings_.emplace_back();
                        inItem = false;
                    }
                } else if (xml.is("rPh")) {
                    phonetic += xml.isEmptyElement() ? 0 : 1;
                } else if (inItem && phonetic == 0 && xml.is("t")) {
                    current += unescapedCellText(xml.text());
                }
            } else if (xml.isEnd()) {
                if (xml.is("rPh") && phonetic > 0) {
                    --phonetic;
                } else if (xml.is("si") && inItem) {
                    strings_.push_back(workbookText(current));
                    inItem = false;
                }
            }
        }
    }

    // Whether a cell stores its value: a text of its own, or a <v> that is not empty (a text result's may
    // be, the empty text).
    static bool storesValue(const std::string& type, bool valued, const std::string& value) {
        return type == "inlineStr" || (valued && (type == "str" || !value.empty()));
    }

    // The cell at (row, col), of its type and style, holding the value or the inline text.
    WorkbookText cellText(const std::string& type, const std::string& style, const std::string& value,
                          const std::string& inlineText, int32_t row, int32_t col) const {
        if (type == "s") {
            char* end = nullptr;
            unsigned long index = std::strtoul(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || index >= strings_.size())
                throw WorkbookFailure(broken, "a shared string that is not there", row, col);
            return strings_[index];
        }
        if (type == "inlineStr")
            return workbookText(inlineText);
        if (type == "b")
            return booleanCell(value);
        if (type == "e")
            return workbookError(value);
        if (type == "str")
            return workbookText(unescapedCellText(value));
        // A date cell holds its date as ISO 8601 text.
        if (type == "d")
            return workbookDate(workbookText(value).text);
        std::string number = numberText(value);
        uint32_t index = 0;
        return wholeNumber(style, index) ? formats_.numberCell(index, std::move(number))
                                         : WorkbookText(std::move(number));
    }

    // Digits alone that fit 32 bits; false for any other text.
    static bool wholeNumber(const std::string& text, uint32_t& number) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return !text.empty() && error == std::errc() && end == text.data() + text.size();
    }

    // The number formats of the workbook's own and the format of each cell style (the cells' "s"): a
    // format or style whose number is not one is passed over, as a style the cells do not name.
    void readStyles(const std::string& name) {
        XmlPart xml(part(name, cannotOpenBook), name, cannotOpenBook);
        bool inCellStyles = false;
        uint32_t number = 0;
        while (xml.next()) {
            if (xml.isStart() && xml.is("numFmt")) {
                if (wholeNumber(xml.attribute("numFmtId"), number))
                    formats_.addFormat(number, xml.attribute("formatCode"));
            } else if (xml.isStart() && xml.is("cellXfs")) {
                inCellStyles = !xml.isEmptyElement();
            } else if (xml.isEnd() && xml.is("cellXfs")) {
                inCellStyles = false;
            } else if (inCellStyles && xml.isStart() && xml.is("xf")) {
                // A style without a format shows numbers in the general one, 0.
                const std::string format = xml.attribute("numFmtId");
                formats_.addStyle(wholeNumber(format, number) ? number : 0);
            }
        }
    }

    struct Discard {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };
    std::unique_ptr<zip_t, Discard> archive_;
    zip_t* zip_ = nullptr;
    uint64_t bytesLeft_ = WORKBOOK_MAX_BYTES;
    WorkbookBudget budget_;
    std::vector<std::string> sheets_;
    std::vector<std::string> names_;
    std::vector<WorkbookText> strings_;
    CellFormats formats_;
};

// A binary Excel workbook: its workbook stream out of the compound file, read by our own reader.
class XlsSource : public WorkbookReader::Source {
public:
    XlsSource(int fd, const std::string& path) : book_(workbookStream(fd, path), budget_) {}

    int sheetCount() const override { return book_.sheetCount(); }
    std::string sheetName(int index) const override { return book_.sheetName(index); }
    WorkbookSheet readSheet(int index) override { return book_.readSheet(index, budget_); }

private:
    static std::string workbookStream(int fd, const std::string& path) {
        struct stat status {};
        if (::fstat(fd, &status) != 0 || status.st_size > static_cast<off_t>(WORKBOOK_MAX_BYTES))
            refuseTooBig();
        std::string bytes(static_cast<size_t>(status.st_size), '\0');
        if (!readAt(fd, bytes.data(), bytes.size()))
            throw WorkbookFailure(cannotOpenBook, "cannot read " + path);
        CompoundFile file(std::move(bytes));
        // An .xlsx protected by a password is its archive encrypted in a compound file.
        if (!file.hasStream("Workbook"))
            throw WorkbookFailure(cannotOpenBook, file.hasStream("Book")
                                                      ? "an Excel file older than Excel 97, which is not read"
                                                  : file.hasStream("EncryptedPackage")
                                                      ? "an Excel file protected by a password"
                                                      : "no workbook in the compound file");
        return file.stream("Workbook");
    }

    WorkbookBudget budget_; // before the book, which charges its first walk to it
    BiffWorkbook book_;
};

} // namespace

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;

void WorkbookReader::open(const std::string& path) {
    source_.reset();
    // Opened once, as a regular file: a name turned into a FIFO meanwhile is never opened again.
    std::string reason;
    const int fd = ZEFA::openRegularFile(path, &reason);
    if (fd < 0)
        throw WorkbookFailure(cannotOpenBook, "cannot read " + path + ": " + reason);
    unsigned char head[8] = {};
    if (!readAt(fd, head, sizeof head)) {
        ::close(fd);
        throw WorkbookFailure(cannotOpenBook, "cannot read " + path);
    }
    static const unsigned char zip[] = {'P', 'K', 3, 4};
    static const unsigned char compound[] = {0xD0, 0xCF, 0x11, 0xE0};
    if (std::memcmp(head, zip, sizeof zip) == 0) {
        source_ = std::make_unique<XlsxSource>(fd); // which takes the descriptor
        return;
    }
    struct FileClose {
        int fd;
        ~FileClose() { ::close(fd); }
    } const closing{fd};
    if (std::memcmp(head, compound, sizeof compound) == 0)
        source_ = std::make_unique<XlsSource>(fd, path);
    else
        throw WorkbookFailure(cannotOpenBook, "not a workbook");
}

int WorkbookReader::sheetCount() const {
    return source_ ? source_->sheetCount() : 0;
}

std::string WorkbookReader::sheetName(int index) const {
    return source_ && index >= 0 && index < source_->sheetCount() ? source_->sheetName(index) : std::string();
}

WorkbookSheet WorkbookReader::readSheet(int index) {
    if (!source_ || index < 0 || index >= source_->sheetCount())
        throw WorkbookFailure(broken, "no such sheet");
    return source_->readSheet(index);
}
