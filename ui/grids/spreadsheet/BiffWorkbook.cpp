/*
 * Walks a binary workbook stream record by record and turns its cells into kept texts. The
 * constructor reads the globals first: sheet offsets and names, shared texts, and the formats and
 * styles that later decide how a number is shown. readSheet then starts at a stored offset and
 * depends on those tables, which it only reads. Records are views into stream_, so they hold only
 * while that string stays unchanged. Bytes pass from recordAt, which checks the bounds and charges
 * the budget, to the fixed-offset readers or, for texts, to ContinuedBytes.
 */
#include "ui/grids/spreadsheet/BiffWorkbook.h"

#include "ui/grids/spreadsheet/Utf16Text.h"

#include <algorithm>
#include <cstring>

namespace {

// The codes a WorkbookFailure carries: 3 while the globals are read, 8 once a sheet is being read.
constexpr int8_t bookUnopened = 3;
constexpr int8_t bookBroken = 8;

// The records acted on; one with any other id is stepped over by its length.
enum RecordId : uint16_t {
    recFormula = 0x0006,
    recEof = 0x000A,
    recFilePass = 0x002F,
    recContinue = 0x003C,
    recBoundSheet = 0x0085,
    recXf = 0x00E0,
    recMulRk = 0x00BD,
    recSst = 0x00FC,
    recLabelSst = 0x00FD,
    recNumber = 0x0203,
    recLabel = 0x0204,
    recBoolErr = 0x0205,
    recString = 0x0207,
    recRk = 0x027E,
    recRString = 0x00D6,
    recFormat = 0x041E,
    recBof = 0x0809,
};

constexpr uint16_t biff8 = 0x0600;
constexpr uint16_t globalsKind = 0x0005;
constexpr uint16_t worksheetKind = 0x0010;

// Little-endian, with no bounds check: the caller has compared the size first. Without the casts
// to unsigned char a byte of 0x80 or more could be sign-extended and spoil the upper bits.
uint16_t u16(std::string_view data, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(data[at]) |
                                 static_cast<unsigned char>(data[at + 1]) << 8);
}

uint32_t u32(std::string_view data, size_t at) {
    return u16(data, at) | static_cast<uint32_t>(u16(data, at + 2)) << 16;
}

double f64(std::string_view data, size_t at) {
    uint64_t bits = u32(data, at) | static_cast<uint64_t>(u32(data, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number packed into 30 bits: an integer or the high bits of a double, perhaps hundredths.
double rkValue(uint32_t rk) {
    // Bit 1 marks an integer in the upper 30 bits, bit 0 a division by 100. So 443 (binary
    // 110111011) has both set: 443 >> 2 is 110, and 110 / 100 gives 1.1.
    double value = 0;
    if (rk & 2) {
        // The cast to a signed type comes before the shift so that a negative integer keeps its
        // sign.
        value = static_cast<int32_t>(rk) >> 2;
    } else {
        // The two flag bits are masked off, and the low 32 bits of the double are zeros.
        uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

// A code not listed becomes "#N/A" instead of failing the read.
std::string errorText(uint8_t code) {
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        return "#N/A";
    }
}

// A record's data with the CONTINUE records after it, read as one run of bytes; the characters of a text
// may go on in the next part, which then begins with a byte that gives their width again.
class ContinuedBytes {
public:
    // The parts are views, so the bytes they point into must outlive the reader. The code is the
    // one its failures carry.
    ContinuedBytes(std::vector<std::string_view> parts, int8_t code)
        : parts_(std::move(parts)), code_(code) {}

    // Settles first, so parts that are used up or empty do not count as data left. After a false
    // result at_ lies inside the current part, which byte() and skip() rely on.
    bool atEnd() {
        settle();
        return part_ >= parts_.size();
    }
    uint8_t byte() {
        if (atEnd())
            fail();
        return static_cast<uint8_t>(parts_[part_][at_++]);
    }
    uint16_t word() {
        // The low byte is read in a statement of its own, because the operands of | have no fixed
        // order of evaluation.
        uint16_t low = byte();
        return static_cast<uint16_t>(low | byte() << 8);
    }
    uint32_t dword() {
        uint32_t low = word();
        return low | static_cast<uint32_t>(word()) << 16;
    }
    void skip(uint64_t count) {
        while (count > 0) {
            if (atEnd())
                fail();
            // Goes part by part, not byte by byte, so a huge count costs no more than the number
            // of parts before it fails. atEnd() has just ensured that at least one byte can be
            // taken.
            size_t take = static_cast<size_t>(std::min<uint64_t>(count, parts_[part_].size() - at_));
            at_ += take;
            count -= take;
        }
    }

    // A text: its length and flags, its characters, then its formatting runs and extra data when the
    // flags announce them (`extended`: the form of shared texts).
    WorkbookText text(bool extended) {
        // The order of these reads is the layout: the length in characters, the flags, then the
        // two optional counts, which stand before the characters although what they count follows
        // them.
        uint16_t count = word();
        uint8_t flags = byte();
        uint16_t runs = extended && (flags & 0x08) ? word() : 0;
        uint32_t extra = extended && (flags & 0x04) ? dword() : 0;
        std::u16string chars;
        chars.reserve(count);
        bool wide = flags & 0x01;
        while (chars.size() < count) {
            // Tested here instead of through settle(), which would step into the next part without
            // reading its width byte and so take that byte for a character. Ten characters may
            // thus come as six narrow ones, a width byte, then four wide ones.
            if (at_ >= currentSize()) {
                // The characters go on in the next part, whose first byte is their width.
                ++part_;
                at_ = 0;
                if (part_ >= parts_.size() || parts_[part_].empty())
                    fail();
                wide = static_cast<uint8_t>(parts_[part_][at_++]) & 0x01;
                continue;
            }
            if (wide) {
                // A wide character must lie whole within one part; a single byte left over is
                // refused, not joined to the next part.
                if (currentSize() - at_ < 2)
                    fail();
                chars.push_back(u16(parts_[part_], at_));
                at_ += 2;
            } else {
                chars.push_back(static_cast<unsigned char>(parts_[part_][at_++]));
            }
        }
        // The runs take four bytes each and are dropped with the extra data, but they must be
        // passed so that the next shared text starts at the right byte. They may cross parts
        // without a width byte.
        skip(uint64_t{runs} * 4);
        skip(extra);
        return workbookText(utf8Of(chars));
    }

private:
    size_t currentSize() const { return part_ < parts_.size() ? parts_[part_].size() : 0; }
    // A loop, not a single step, because a CONTINUE record may be empty.
    void settle() {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            ++part_;
            at_ = 0;
        }
    }
    [[noreturn]] void fail() const {
        throw WorkbookFailure(code_, "a damaged Excel file: a text longer than its record");
    }

    std::vector<std::string_view> parts_;
    int8_t code_;
    size_t part_ = 0;
    size_t at_ = 0;
};

// The name of a sheet entry: a count of characters, their width, the characters; empty when the entry
// does not hold them whole.
std::string sheetNameOf(std::string_view entry) {
    // The characters start at byte 8, so this test also keeps the subtraction below from wrapping.
    // For 5 wide characters the entry needs 8 + 10 = 18 bytes.
    if (entry.size() < 8)
        return {};
    const size_t count = static_cast<uint8_t>(entry[6]);
    const bool wide = static_cast<uint8_t>(entry[7]) & 0x01;
    if (entry.size() - 8 < count * (wide ? 2 : 1))
        return {};
    std::u16string chars;
    for (size_t i = 0; i < count; ++i)
        chars.push_back(wide ? u16(entry, 8 + 2 * i) : static_cast<unsigned char>(entry[8 + i]));
    return workbookText(utf8Of(chars)).text;
}

// Whether a record is one cell's or a row of cells'.
bool isCell(uint16_t id) {
    return id == recLabelSst || id == recLabel || id == recRString || id == recNumber || id == recRk ||
           id == recMulRk || id == recBoolErr || id == recFormula;
}

[[noreturn]] void refuse(int8_t code, const std::string& why) {
    throw WorkbookFailure(code, "a damaged Excel file: " + why);
}

} // namespace

// The stream must open with a BOF record of the right version and kind. The walk ends at the EOF
// record or, if there is none, at the end of the stream.
BiffWorkbook::BiffWorkbook(std::string stream, WorkbookBudget& budget) : stream_(std::move(stream)) {
    Record record = recordAt(0, bookUnopened, budget);
    if (record.id != recBof || record.data.size() < 4)
        refuse(bookUnopened, "no workbook at the start of its stream");
    if (u16(record.data, 0) != biff8 || u16(record.data, 2) != globalsKind)
        throw WorkbookFailure(bookUnopened, "an Excel file older than Excel 97, which is not read");
    for (size_t at = record.next; at < stream_.size();) {
        record = recordAt(at, bookUnopened, budget);
        if (record.id == recEof)
            break;
        if (record.id == recFilePass)
            throw WorkbookFailure(bookUnopened, "an Excel file protected by a password");
        if (record.id == recBoundSheet) {
            if (record.data.size() < 6)
                refuse(bookUnopened, "a sheet entry cut short");
            // Worksheets only: charts and macro sheets hold no table.
            if (static_cast<uint8_t>(record.data[5]) == 0) {
                // The entry's first four bytes are the offset in the stream where the sheet's BOF
                // stands; readSheet checks it when it goes there. A name is pushed even when
                // empty, so that names_ and sheets_ share their indexes.
                sheets_.push_back(u32(record.data, 0));
                names_.push_back(sheetNameOf(record.data));
            }
            if (sheets_.size() > WORKBOOK_MAX_SHEETS)
                throw WorkbookFailure(bookUnopened, "more sheets than a workbook may hold");
        } else if (record.id == recSst) {
            // withContinues moves record.next past the parts it gathers, so the walk resumes after
            // them.
            readSharedStrings(withContinues(record, bookUnopened, budget));
        } else if (record.id == recFormat) {
            if (record.data.size() < 2)
                refuse(bookUnopened, "a number format cut short");
            formats_.addFormat(u16(record.data, 0),
                               ContinuedBytes({record.data.substr(2)}, bookUnopened).text(false).text);
        } else if (record.id == recXf) {
            if (record.data.size() < 4)
                refuse(bookUnopened, "a cell style cut short");
            // Cells name a style by its position among these records, so each one is added, in
            // file order.
            formats_.addStyle(u16(record.data, 2));
        }
        at = record.next;
    }
}

BiffWorkbook::Record BiffWorkbook::recordAt(size_t offset, int8_t code, WorkbookBudget& budget) const {
    // The first test keeps the subtraction from wrapping; the four bytes are the record's id and
    // size.
    if (offset > stream_.size() || stream_.size() - offset < 4)
        refuse(code, "a record beyond the end of the stream");
    std::string_view all(stream_);
    Record record;
    record.id = u16(all, offset);
    size_t size = u16(all, offset + 2);
    if (stream_.size() - offset - 4 < size)
        refuse(code, "a record longer than the stream");
    record.data = all.substr(offset + 4, size);
    // A record at 100 with a size of 20 has its data at 104 to 123, and the next begins at 124.
    // Since next is at least four bytes on, a walk cannot stand still.
    record.next = offset + 4 + size;
    budget.walk(4 + size);
    return record;
}

std::vector<std::string_view> BiffWorkbook::withContinues(Record& record, int8_t code,
                                                          WorkbookBudget& budget) const {
    std::vector<std::string_view> parts{record.data};
    while (record.next < stream_.size()) {
        // The record that ends the run is only looked at: record.next still points to it, so the
        // caller reads it in its turn.
        Record next = recordAt(record.next, code, budget);
        if (next.id != recContinue)
            break;
        parts.push_back(next.data);
        record.next = next.next;
    }
    return parts;
}

void BiffWorkbook::readSharedStrings(std::vector<std::string_view> parts) {
    ContinuedBytes in(std::move(parts), bookUnopened);
    in.dword(); // the count of references
    // Bounded before any text is read, since it is the file's own claim and sets how far strings_
    // may grow.
    uint32_t unique = in.dword();
    if (unique > WORKBOOK_MAX_CELLS)
        throw WorkbookFailure(bookUnopened, "more shared texts than a workbook may hold");
    // A table that claims more texts than it holds keeps those it holds.
    while (strings_.size() < unique && !in.atEnd())
        strings_.push_back(in.text(true));
}

WorkbookSheet BiffWorkbook::readSheet(int index, WorkbookBudget& budget) const {
    WorkbookSheet sheet;
    if (index < 0 || index >= sheetCount())
        throw WorkbookFailure(bookBroken, "no such sheet");
    // The offset comes from the file, so the record found there must prove to be a worksheet's
    // BOF.
    Record record = recordAt(sheets_[static_cast<size_t>(index)], bookBroken, budget);
    if (record.id != recBof || record.data.size() < 4 || u16(record.data, 2) != worksheetKind)
        refuse(bookBroken, "a sheet that does not begin where its entry says");
    auto keep = [&](std::string_view data, WorkbookText text) {
        // A cell record begins with its row and column, counted from 0 in the file and from 1 in
        // the sheet.
        budget.keep(sheet, u16(data, 0) + 1, u16(data, 2) + 1, std::move(text));
    };
    // A number cell's text as its style (the record's 16 bits at `style`) shows it: a date, or decimals.
    auto number = [&](double value, std::string_view data, size_t style) {
        return formats_.numberCell(u16(data, style), shortestNumberText(value));
    };
    std::string_view stringFormula; // the cell of a formula whose text comes in the next STRING record
    // A formula whose text never came holds no value: it is kept so at the next cell or the sheet's end.
    auto settleStringFormula = [&] {
        if (!stringFormula.empty())
            keep(stringFormula, workbookFormulaWithoutValue({}));
        stringFormula = {};
    };
    int depth = 1; // charts embedded in the sheet are substreams of their own
    // There is no test for the end of the stream: a sheet without its EOF record is refused by
    // recordAt. A chart's BOF raises depth to 2 and its EOF brings it back to 1, so only the
    // sheet's own EOF ends the loop.
    for (size_t at = record.next; depth > 0; at = record.next) {
        record = recordAt(at, bookBroken, budget);
        std::string_view data = record.data;
        if (record.id == recBof)
            ++depth;
        else if (record.id == recEof)
            --depth;
        // Comes before the skip below, because the closing EOF must settle a waiting formula too.
        // Records that are not cells leave it waiting, so they may stand between a formula and its
        // STRING record.
        if (depth == 0 || (depth == 1 && isCell(record.id)))
            settleStringFormula();
        if (depth != 1)
            continue;
        switch (record.id) {
        case recLabelSst:
            if (data.size() < 10)
                refuse(bookBroken, "a cell record cut short");
            // Checked here and not in the constructor, since the table may hold fewer texts than
            // it claimed. The failure names the cell.
            if (u32(data, 6) >= strings_.size())
                throw WorkbookFailure(bookBroken, "a damaged Excel file: a shared text that is not there",
                                      u16(data, 0) + 1, u16(data, 2) + 1);
            keep(data, strings_[u32(data, 6)]);
            break;
        case recLabel:
        case recRString: // a text with formatting runs after it
            if (data.size() < 9)
                refuse(bookBroken, "a cell record cut short");
            keep(data, ContinuedBytes({data.substr(6)}, bookBroken).text(false));
            break;
        case recNumber:
            if (data.size() < 14)
                refuse(bookBroken, "a cell record cut short");
            keep(data, number(f64(data, 6), data, 4));
            break;
        case recRk:
            if (data.size() < 10)
                refuse(bookBroken, "a cell record cut short");
            keep(data, number(rkValue(u32(data, 6)), data, 4));
            break;
        case recMulRk: {
            // Row and first column, then six bytes for each cell (style and packed number), then
            // the last column. Two cells make 6 + 12 = 18 bytes, with styles at 4 and 10 and
            // numbers at 6 and 12. A last column before the first wraps to a huge unsigned value
            // and is refused as well.
            size_t count = data.size() >= 6 ? (data.size() - 6) / 6 : 0;
            if (count == 0 || data.size() != 6 + 6 * count ||
                u16(data, data.size() - 2) - u16(data, 2) + 1u != count)
                refuse(bookBroken, "a row of numbers whose size does not match its columns");
            for (size_t i = 0; i < count; ++i)
                budget.keep(sheet, u16(data, 0) + 1, static_cast<int32_t>(u16(data, 2) + i + 1),
                            number(rkValue(u32(data, 6 + 6 * i)), data, 4 + 6 * i));
            break;
        }
        case recBoolErr:
            if (data.size() < 8)
                refuse(bookBroken, "a cell record cut short");
            // Byte 7 tells an error from a boolean, byte 6 holds the value of either.
            keep(data, data[7] ? workbookError(errorText(static_cast<uint8_t>(data[6])))
                               : workbookBoolean(data[6] != 0));
            break;
        case recFormula:
            if (data.size() < 20)
                refuse(bookBroken, "a cell record cut short");
            // The result is a double unless its top 16 bits are all ones, a pattern that is not a
            // number. Then byte 6 gives the kind and byte 8 the boolean or error code; a kind not
            // listed here keeps no cell.
            if (u16(data, 12) != 0xFFFF)
                keep(data, number(f64(data, 6), data, 4));
            else if (data[6] == 0)
                stringFormula = data;
            else if (data[6] == 1)
                keep(data, workbookBoolean(data[8] != 0));
            else if (data[6] == 2)
                keep(data, workbookError(errorText(static_cast<uint8_t>(data[8]))));
            break;
        case recString:
            // A STRING record with no formula waiting for it is passed over. The text is kept at
            // the formula's row and column, as the record itself holds none.
            if (!stringFormula.empty())
                keep(stringFormula,
                     ContinuedBytes(withContinues(record, bookBroken, budget), bookBroken).text(false));
            stringFormula = {};
            break;
        default:
            break;
        }
    }
    return sheet;
}
