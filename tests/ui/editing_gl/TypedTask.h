#pragma once
// A task typed into the main window's tables with real keys and clicks: rows typed into a table's
// new-entry row with their kinds chosen from the list and their boxes clicked, settings chosen from
// the algorithm table's lists, and every cell of a table as shown.

#include "engine/model/results/PackResultElement.h"
#include "engine/task/Solution.h"
#include "support/LoadingCheck.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mainform {

// A data row as typed: the kind chosen from the list (steps down from the first entry; -1 keeps the new
// row's kind), the cells typed column by column and the check boxes clicked.
struct TypedRow {
    int kindSteps;
    std::vector<std::pair<int, const char*>> cells;
    std::vector<int> boxes;
};

// Types the text into the cell; an empty text clears the cell's editor.
inline void typeIn(TAdvStringGrid* grid, int col, int row, const char* text) {
    testsupport::clickCell(*grid, col, row);
    if (!*text) {
        testsupport::key(Qt::Key_F2);
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::key(Qt::Key_Backspace);
    }
    testsupport::typeText(text);
    testsupport::key(Qt::Key_Return);
}

// Takes the entry `steps` below the first from the open list of the edited cell.
inline void takeFromOpenList(int steps) {
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    for (int i = 0; i < 6; ++i)
        testsupport::key(Qt::Key_Up);
    for (int i = 0; i < steps; ++i)
        testsupport::key(Qt::Key_Down);
    testsupport::key(Qt::Key_Return);
}

// Opens the kind list of the row by Tab from the quantity's cell, its text typed again (the items'
// colour kept on the way), and takes the entry `steps` below the first.
inline void chooseKind(TAdvStringGrid* grid, int quantityCol, int kindCol, int row, int steps) {
    const std::string quantity = grid->Cells(quantityCol, row);
    testsupport::clickCell(*grid, quantityCol, row);
    testsupport::type(quantity);
    for (int col = quantityCol; col < kindCol; ++col)
        testsupport::key(Qt::Key_Tab);
    takeFromOpenList(steps);
}

// Opens the list of the cell with F2, takes the entry `steps` below the first and ends the edit.
inline void chooseInList(TAdvStringGrid* grid, int col, int row, int steps) {
    testsupport::clickCell(*grid, col, row);
    testsupport::key(Qt::Key_F2);
    takeFromOpenList(steps);
    testsupport::key(Qt::Key_Return);
}

// Types the row into the table's new-entry row; every cell takes its text without a note. `step` runs
// after each key-ended edit and each click.
template <class Step>
void typeRow(TAdvStringGrid* grid, int nameCol, int kindCol, const TypedRow& typed, Step step) {
    const int row = grid->RowCount() - 1;
    typeIn(grid, nameCol, row, typed.cells.front().second);
    step();
    if (typed.kindSteps >= 0) {
        chooseKind(grid, nameCol + 1, kindCol, row, typed.kindSteps);
        step();
    }
    for (auto cell = typed.cells.begin() + 1; cell != typed.cells.end(); ++cell) {
        typeIn(grid, cell->first, row, cell->second);
        step();
    }
    for (int col : typed.boxes) {
        testsupport::clickCheckBox(*grid, col, row);
        step();
    }
    for (const auto& [col, text] : typed.cells)
        EXPECT_EQ(grid->CellComment(col, row), "")
            << grid->objectName().toStdString() << " column " << col << " row " << row << " typed " << text;
}

// Types the rows into the table's new-entry row, each after the one before.
inline void typeRows(TMainForm& f, TAdvStringGrid* grid, TAdvPanel* panel, int nameCol, int kindCol,
                     const std::vector<TypedRow>& rows) {
    expandTable(f, panel);
    for (const TypedRow& typed : rows)
        typeRow(grid, nameCol, kindCol, typed, [] {});
}

// Takes the entry `steps` below the shown one from the open list of the algorithm's row, and ends
// the edit.
inline void chooseSetting(TAdvStringGrid* grid, int row, int steps) {
    testsupport::clickCell(*grid, 2, row);
    testsupport::key(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    for (int i = 0; i < steps; ++i)
        testsupport::key(Qt::Key_Down);
    testsupport::key(Qt::Key_Return);
    testsupport::key(Qt::Key_Return);
}

// Every cell of one table as shown, keyed by its place: texts, check boxes and radio buttons, rows of
// data and the header rows.
inline std::map<std::string, std::string> shownCells(TAdvStringGrid* grid, int firstCol) {
    std::map<std::string, std::string> cells;
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = firstCol; col < grid->ColCount(); ++col) {
            std::ostringstream at;
            at << grid->objectName().toStdString() << " (" << col << ", " << row << ")";
            std::string shown = grid->Cells(col, row);
            if (grid->HasCheckBox(col, row))
                shown += grid->GetCheckBoxState(col, row) ? " [x]" : " [ ]";
            if (grid->HasRadioButton(col, row))
                shown += grid->GetRadioButtonState(col, row) ? " (o)" : " ( )";
            cells[at.str()] = shown;
        }
    return cells;
}

// The first column of a table's data: the algorithm's settings show theirs in column 2.
inline int firstDataCol(TMainForm& f, TAdvStringGrid* grid) {
    return grid == f.gridAlg ? 2 : 3;
}

// Every cell of every task table.
inline std::map<std::string, std::string> taskCells(TMainForm& f) {
    std::map<std::string, std::string> cells;
    for (TAdvStringGrid* grid : {f.gridAlg, f.gridVeh, f.gridPal, f.gridItm})
        cells.merge(shownCells(grid, firstDataCol(f, grid)));
    return cells;
}

// The window with the advanced columns of the data tables shown.
inline TMainForm& withAdvancedColumns(TMainForm& f) {
    for (TAction* advanced : {f.actAdvItem, f.actAdvVehicle, f.actAdvPallet})
        if (!advanced->isChecked())
            advanced->trigger();
    return f;
}

// The boxes a plan places: vehicle, box and place, one line each.
inline std::vector<std::string> placedBoxes(const ZEFA::KBX::Solution& plan) {
    std::vector<std::string> boxes;
    for (const ZEFA::Ptr<ZEFA::KBX::PackResultElement>& e : plan)
        if (e && e->packManager())
            for (const testsupport::JudgedBox& box : testsupport::judgedBoxes(*e->packManager())) {
                std::ostringstream line;
                line << e->name() << " x" << e->quantity() << ": " << box.item << " at " << box.lo[0] << " "
                     << box.lo[1] << " " << box.lo[2] << " to " << box.hi[0] << " " << box.hi[1] << " "
                     << box.hi[2];
                boxes.push_back(line.str());
            }
    return boxes;
}

} // namespace mainform
