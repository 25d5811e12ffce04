#pragma once
// The check of a workbook of one row of cells imported into a table: read as it stands or refused at
// the cell's place.

#include "support/ui/GridFixtures.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"

#include <gtest/gtest.h>
#include <string>

namespace testcells {

// Imports the workbook at `path` into `table`: where `reason` is empty the row `read` is taken; else the
// import is refused at `place` for `reason` and no row is taken.
inline void expectReadOrRefused(const std::string& path, TestGridMng& table, const std::string& reason,
                                const GridMng::ImportedRow& read, const std::string& place) {
    ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport(path));
    const int8_t code = ImportTableFromExcel(path, &table, 4, report.get());
    if (reason.empty()) {
        EXPECT_EQ(code, -4);
        EXPECT_EQ(table.imported, std::vector<GridMng::ImportedRow>{read});
        return;
    }
    EXPECT_EQ(code, 4);
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].place, place);
    EXPECT_EQ(report->entries()[0].reason, reason);
    EXPECT_TRUE(table.imported.empty());
}

} // namespace testcells
