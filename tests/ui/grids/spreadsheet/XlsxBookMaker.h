#pragma once
// Small Office Open XML workbooks made part by part for tests: hand-made sheets (the XML inside
// <sheetData>) with shared strings, stored uncompressed so that a test can patch any part.

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

namespace testxlsx {

// One part of a ZIP archive.
inline std::string zipPart(const std::string& path, const std::string& name) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string data;
    zip_stat_t stat;
    if (zip_stat(archive, name.c_str(), 0, &stat) == 0) {
        data.resize(stat.size);
        zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
    }
    zip_discard(archive);
    return data;
}

// A ZIP archive of the parts, stored uncompressed so that tests can patch it.
inline void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A workbook of hand-made sheets (each the XML inside <sheetData>), with shared strings and cell styles
// (the XML inside <styleSheet>) when given.
inline void writeWorkbook(const std::string& path, const std::vector<std::string>& sheets,
                          const std::string& strings = "", const std::string& prologue = "",
                          const std::string& styles = "") {
    std::vector<std::pair<std::string, std::string>> parts;
    parts.emplace_back(
        "_rels/.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    std::string workbook =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets>";
    std::string relations = "<Relationships>";
    for (size_t i = 0; i < sheets.size(); ++i) {
        std::string n = std::to_string(i + 1);
        // Listed in reverse in the relations: the workbook's order counts.
        workbook += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations = relations.substr(0, 15) + "<Relationship Id=\"rId" + n +
                    "\" Type=\"x/worksheet\" Target=\"/xl/worksheets/sheet" + n + ".xml\"/>" +
                    relations.substr(15);
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           prologue + "<worksheet><sheetData>" + sheets[i] + "</sheetData></worksheet>");
    }
    if (!strings.empty()) {
        relations += "<Relationship Id=\"rIdS\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.emplace_back("xl/sharedStrings.xml", "<sst>" + strings + "</sst>");
    }
    if (!styles.empty()) {
        relations += "<Relationship Id=\"rIdY\" Type=\"x/styles\" Target=\"styles.xml\"/>";
        parts.emplace_back("xl/styles.xml", "<styleSheet>" + styles + "</styleSheet>");
    }
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", relations + "</Relationships>");
    writeZip(path, parts);
}

// A sheet row of inline strings from column A.
inline std::string row(int r, const std::vector<std::string>& texts) {
    std::string xml = "<row r=\"" + std::to_string(r) + "\">";
    char col = 'A';
    for (const std::string& text : texts) {
        if (!text.empty())
            xml += std::string("<c r=\"") + col + std::to_string(r) + "\" t=\"inlineStr\"><is><t>" + text +
                   "</t></is></c>";
        ++col;
    }
    return xml + "</row>";
}

} // namespace testxlsx
