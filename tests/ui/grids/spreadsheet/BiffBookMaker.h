#pragma once
// Small binary Excel workbooks made record by record for tests: a workbook stream of sheets in a
// compound file (512-byte sectors; a stream under 4,096 bytes goes to the small-sector stream), so that
// a test can damage any record, length or sector number it likes.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testbiff {

inline std::string le16(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

inline std::string le32(uint32_t v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

inline std::string le64(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8); // the test machines are little-endian
    return bytes;
}

inline std::string record(uint16_t id, const std::string& data) {
    return le16(id) + le16(static_cast<uint32_t>(data.size())) + data;
}

// The start of a substream: 0x0005 the workbook's globals, 0x0010 a worksheet.
inline std::string bof(uint16_t kind, uint16_t version = 0x0600) {
    return record(0x0809, le16(version) + le16(kind) + std::string(12, '\0'));
}

inline std::string eof() {
    return record(0x000A, "");
}

// A cell record: row and column from 0, its cell style (0 when not given), then the rest of its data.
inline std::string cell(uint16_t id, int row, int col, const std::string& rest, uint16_t style = 0) {
    return record(id,
                  le16(static_cast<uint32_t>(row)) + le16(static_cast<uint32_t>(col)) + le16(style) + rest);
}

// A text of one-byte characters, and one of UTF-16 characters, with their length and flags.
inline std::string narrowText(const std::string& text) {
    return le16(static_cast<uint32_t>(text.size())) + '\0' + text;
}

inline std::string wideText(const std::u16string& text) {
    std::string bytes = le16(static_cast<uint32_t>(text.size())) + '\x01';
    for (char16_t c : text)
        bytes += le16(c);
    return bytes;
}

// A worksheet entry of the globals: where its substream begins, its kind (0 a worksheet, 2 a chart).
inline std::string sheetEntry(uint32_t offset, uint8_t kind = 0) {
    return record(0x0085, le32(offset) + '\0' + static_cast<char>(kind) + '\x01' + '\0' + "S");
}

// A workbook stream: the globals (BOF, `globals`, an entry per sheet, EOF), then each sheet's cell
// records between its BOF and EOF.
inline std::string workbookStream(const std::vector<std::string>& sheets, const std::string& globals = "") {
    size_t offset = bof(5).size() + globals.size() + sheets.size() * sheetEntry(0).size() + eof().size();
    std::string entries;
    std::string bodies;
    for (const std::string& sheet : sheets) {
        entries += sheetEntry(static_cast<uint32_t>(offset + bodies.size()));
        bodies += bof(0x10) + sheet + eof();
    }
    return bof(5) + globals + entries + eof() + bodies;
}

// A compound file holding one stream. Sector 0 is the allocation table, 1 the directory; then, for a
// small stream, the small-sector table and the small-sector stream, else the stream's own sectors.
inline std::string compoundFile(const std::string& stream, const std::u16string& name = u"Workbook") {
    constexpr uint32_t end = 0xFFFFFFFE;
    constexpr uint32_t none = 0xFFFFFFFF;
    auto sectorsOf = [](size_t bytes, size_t size) {
        return static_cast<uint32_t>((bytes + size - 1) / size);
    };
    bool small = stream.size() < 4096;
    std::string data = stream;
    data.resize(small ? sectorsOf(stream.size(), 64) * 64 : stream.size(), '\0');
    uint32_t dataSectors = sectorsOf(data.size(), 512);
    uint32_t first = small ? 3 : 2;

    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0') + le16(0x3E) + le16(3) +
                         le16(0xFFFE) + le16(9) + le16(6) + std::string(10, '\0') + le32(1) + le32(1) +
                         le32(0) + le32(4096) + le32(small ? 2 : end) + le32(small ? 1 : 0) + le32(end) +
                         le32(0) + le32(0);
    for (int i = 1; i < 109; ++i)
        header += le32(none);

    std::string fat = le32(0xFFFFFFFD) + le32(end) + (small ? le32(end) : "");
    for (uint32_t i = 0; i < dataSectors; ++i)
        fat += le32(i + 1 < dataSectors ? first + i + 1 : end);
    while (fat.size() < 512)
        fat += le32(none);

    auto entry = [](const std::u16string& entryName, uint8_t type, uint32_t child, uint32_t start,
                    uint32_t size) {
        std::string bytes;
        for (char16_t c : entryName)
            bytes += le16(c);
        bytes.resize(64, '\0');
        bytes += le16(static_cast<uint32_t>(entryName.size() + 1) * 2) + static_cast<char>(type) + '\x01' +
                 le32(none) + le32(none) + le32(child) + std::string(36, '\0') + le32(start) + le32(size) +
                 le32(0);
        return bytes;
    };
    std::string directory =
        entry(u"Root Entry", 5, 1, small ? first : end, small ? uint32_t(data.size()) : 0) +
        entry(name, 2, none, small ? 0 : first, static_cast<uint32_t>(stream.size()));
    directory.resize(512, '\0');

    std::string file = header + fat + directory;
    if (small) {
        std::string miniFat;
        uint32_t miniSectors = sectorsOf(data.size(), 64);
        for (uint32_t i = 0; i < miniSectors; ++i)
            miniFat += le32(i + 1 < miniSectors ? i + 1 : end);
        miniFat.resize(512, '\xFF');
        file += miniFat;
    }
    data.resize(size_t{dataSectors} * 512, '\0');
    return file + data;
}

} // namespace testbiff
