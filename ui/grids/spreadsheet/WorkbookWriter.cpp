#include "ui/grids/spreadsheet/WorkbookWriter.h"

#include "framework/util/CLocale.h"
#include "framework/util/TextConverter.h"
#include "framework/util/WholeFile.h"
#include "ui/grids/spreadsheet/CellFormats.h"
#include "ui/grids/spreadsheet/CellTextEscapes.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace {

// A folder of its own for the library's output, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ignored;
        std::string pattern =
            (std::filesystem::temp_directory_path(ignored) / "quobel-workbook-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Closes a workbook the writing left open (its file is then incomplete and thrown away).
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// The text as the library takes it, so that it reads back as it stands.
std::string utf8(const std::string& text) {
    return underscoresEscaped(ZEFA::cp1251ToUtf8(text).text);
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw WorkbookFailure(8, lxw_strerror(error));
}

} // namespace

void WorkbookWriter::setText(int32_t row, int32_t col, const std::string& text, bool centred) {
    cells_.push_back({sheets_ - 1, row, col, 0, text, centred, false});
}

void WorkbookWriter::setValue(int32_t row, int32_t col, const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The sheet holds what the library prints; a number it would print otherwise stays a text.
    std::string printed = ZEFA::formatC("%.16G", value);
    double back = 0;
    bool number = !text.empty() && error == std::errc() && end == text.data() + text.size() &&
                  std::isfinite(value) &&
                  std::from_chars(printed.data(), printed.data() + printed.size(), back).ec == std::errc() &&
                  back == value;
    // The text as typed is the value's own, or it with zeros its format shows ("1.10": 1.1 in "0.00").
    const std::string shortest = number ? shortestNumberText(value) : std::string();
    uint32_t decimals = 0;
    if (number && shortest != text) {
        const size_t point = text.find('.');
        decimals = point == std::string::npos ? 0 : static_cast<uint32_t>(text.size() - point - 1);
        number = decimals <= WORKBOOK_MAX_DECIMALS && numberWithDecimals(shortest, decimals) == text;
    }
    cells_.push_back({sheets_ - 1, row, col, 0, text, false, false, number, value, number ? decimals : 0});
}

void WorkbookWriter::setComment(int32_t row, int32_t col, const std::string& text) {
    cells_.push_back({sheets_ - 1, row, col, 0, text, false, true});
}

void WorkbookWriter::mergeCaption(int32_t row, int32_t firstCol, int32_t lastCol, const std::string& text) {
    cells_.push_back({sheets_ - 1, row, firstCol, lastCol, text, true, false});
}

// The library writes only to a path: the workbook is made in a scratch folder, then saved whole.
bool WorkbookWriter::save(const std::string& path, std::string* error) const {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        if (error)
            *error = "no scratch folder";
        return false;
    }
    std::string built = scratch.path() + "/book.xlsx";
    // The library prints numbers with printf.
    ZEFA::CLocaleScope numbers;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(built.c_str()));
    if (!workbook)
        throw WorkbookFailure(8, "the workbook could not be made");
    std::vector<lxw_worksheet*> sheets;
    for (int i = 0; i < sheets_; ++i) {
        sheets.push_back(workbook_add_worksheet(workbook.get(), nullptr));
        if (!sheets.back())
            throw WorkbookFailure(8, "the workbook could not be made");
    }
    lxw_format* centred = workbook_add_format(workbook.get());
    format_set_align(centred, LXW_ALIGN_CENTER);
    lxw_format* caption = workbook_add_format(workbook.get());
    format_set_align(caption, LXW_ALIGN_CENTER);
    format_set_bold(caption);
    format_set_font_size(caption, 14);
    if (!centred || !caption)
        throw WorkbookFailure(8, "the workbook could not be made");
    // A format of its decimals for each count of them that the numbers show ("0.00"), made once.
    std::map<uint32_t, lxw_format*> decimalsFormats;
    const auto decimalsFormat = [&](uint32_t decimals) -> lxw_format* {
        if (decimals == 0)
            return nullptr;
        lxw_format*& format = decimalsFormats[decimals];
        if (!format) {
            format = workbook_add_format(workbook.get());
            if (!format)
                throw WorkbookFailure(8, "the workbook could not be made");
            format_set_num_format(format, ("0." + std::string(decimals, '0')).c_str());
        }
        return format;
    };
    for (const Cell& cell : cells_) {
        if (cell.row < 1 || cell.col < 1 || cell.row > WORKBOOK_MAX_ROWS || cell.col > WORKBOOK_MAX_COLUMNS ||
            cell.lastCol > WORKBOOK_MAX_COLUMNS)
            throw WorkbookFailure(8, "a cell beyond the sheet");
        lxw_worksheet* sheet = sheets[static_cast<size_t>(cell.sheet)];
        auto row = static_cast<lxw_row_t>(cell.row - 1);
        auto col = static_cast<lxw_col_t>(cell.col - 1);
        std::string text = utf8(cell.text);
        if (cell.comment) {
            lxw_comment_options options{};
            options.visible = LXW_COMMENT_DISPLAY_HIDDEN;
            // A comment that cannot be made is left out; the cells go on.
            worksheet_write_comment_opt(sheet, row, col, text.c_str(), &options);
        } else if (cell.lastCol > cell.col) {
            check(worksheet_merge_range(sheet, row, col, row, static_cast<lxw_col_t>(cell.lastCol - 1),
                                        text.c_str(), caption));
        } else if (cell.number) {
            check(worksheet_write_number(sheet, row, col, cell.value, decimalsFormat(cell.decimals)));
        } else {
            lxw_format* format = cell.lastCol == cell.col ? caption : cell.centred ? centred : nullptr;
            check(worksheet_write_string(sheet, row, col, text.c_str(), format));
        }
    }
    lxw_error closed = workbook_close(workbook.release());
    std::ifstream in(built, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (closed != LXW_NO_ERROR || !in.is_open()) {
        if (error)
            *error = closed != LXW_NO_ERROR ? lxw_strerror(closed) : "the workbook could not be read back";
        return false;
    }
    return ZEFA::writeWholeFile(path, bytes, error);
}
