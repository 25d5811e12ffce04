// A drop-down list's items carry numbers, and a change of item is reported with its index.
#include "ui/platform/TAdvStringGrid.h"

#include <QComboBox>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// A grid of 2 x 2 whose cell (1, 1) holds the text and edits in a drop-down list of the items (text, number).
void comboGrid(TAdvStringGrid& grid, const char* text, std::vector<std::pair<const char*, int>> items) {
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.setCells(1, 1, text);
    grid.OnGetEditorType = [&grid, items](int, int, TEditorType& editor) {
        editor = edComboList;
        for (const auto& [item, number] : items)
            grid.AddComboString(item, number);
    };
}

} // namespace

TEST(StringGridComboData, ItemsCarryNumbersAndOnlyAChangeIsReported) {
    TAdvStringGrid grid;
    comboGrid(grid, "Same", {{"Same", 6}, {"Same", 7}, {"plain", 0}});
    std::vector<std::pair<int, int>> changes; // item index, its number
    grid.OnComboChange = [&](int col, int row, int index, const std::string& selection) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
        EXPECT_EQ(selection, grid.ComboItems()[index]);
        changes.emplace_back(index, grid.ComboData(index));
    };
    QModelIndex cell = grid.model()->index(1, 1);
    auto edit = [&](int item) {
        std::unique_ptr<QWidget> editor(
            grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), cell));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(combo, nullptr);
        grid.itemDelegate()->setEditorData(combo, cell);
        if (item >= 0)
            combo->setCurrentIndex(item);
        grid.itemDelegate()->setModelData(combo, grid.model(), cell);
    };
    edit(-1); // opened and closed: no change
    edit(1);
    edit(2);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 7}, {2, 0}}));
    EXPECT_EQ(grid.Cells(1, 1), "plain");
    EXPECT_EQ(grid.ComboData(5), 0);
    EXPECT_EQ(grid.ComboData(-1), 0);
}

// The view's own editor: the cell's new text fills it again as it is committed, and the change is still
// reported.
TEST(StringGridComboData, AChangeInTheViewsOwnEditorIsReported) {
    TAdvStringGrid grid;
    comboGrid(grid, "Yes", {{"Yes", 6}, {"No", 7}});
    std::vector<int> numbers;
    grid.OnComboChange = [&](int, int, int index, const std::string&) {
        numbers.push_back(grid.ComboData(index));
    };
    grid.show();
    const QModelIndex cell = grid.model()->index(1, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    emit grid.itemDelegate()->commitData(combo);
    EXPECT_EQ(grid.Cells(1, 1), "No");
    EXPECT_EQ(numbers, std::vector<int>{7});
}
