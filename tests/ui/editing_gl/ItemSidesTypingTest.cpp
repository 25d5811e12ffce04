// The sides of an item row whose kind packs one side as another, changed with real keys in the main
// window's items table: a butt's Width shows its length, the diameter it is packed with, and a bulk
// item's Width and Height show its length, the cube it is packed as, whether the kind was chosen from
// the list, the length typed after, a step undone or the row cloned; an export writes what the cells
// show, and the plan packs it. A kind that packs the side as its own again shows the width and height
// the row had.
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/KindChoice.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/main/MainFormFixture.h"

#include "ui/common/HintTexts.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <functional>

namespace mainform {
namespace {

using testsupport::key;
using testsupport::type;

class ItemSidesTypingTest : public MainFormTest {
protected:
    TMainForm& shown() { return shownActive(make()); }
    // The Width and Height of the first item of an items workbook, found by their column keys.
    static std::pair<std::string, std::string> sheetSides(const std::string& file) {
        WorkbookReader reader;
        reader.open(file);
        const WorkbookSheet cells = reader.readSheet(0);
        int32_t keyRow = 1;
        while (keyRow < 4 && cells.cell(keyRow, 1) != "[Name]")
            ++keyRow;
        const auto column = [&](const std::string& key) {
            int32_t col = 1;
            while (col < 30 && cells.cell(keyRow, col) != key)
                ++col;
            return cells.cell(keyRow + 1, col);
        };
        return {column("[Width]"), column("[Height]")};
    }
};

TEST_F(ItemSidesTypingTest, AButtOrBulkRowShowsExportsAndPacksTheSidesItsKindTakesFromItsLength) {
    TMainForm& f = shown();
    testsupport::addGoods(*f.objective, {{"drum", 600, 400, 900, 1, 0, 20.0}});
    f.LoadGrids();
    TAdvStringGrid* grid = f.gridItm;
    const int row = grid->FixedRows();
    const auto kind = [&](int8_t code) { return [=] { chooseKind(grid, row, code); }; };
    const auto length = [&](const char* text) {
        return [=] {
            testsupport::clickCell(*grid, igcLength, row);
            type(text);
            key(Qt::Key_Return);
        };
    };
    const auto undo = [] { key(Qt::Key_Z, Qt::ControlModifier); };
    const struct {
        const char* what;
        std::function<void()> step;
        uint32_t width;
        uint32_t height;
    } steps[] = {
        {"a butt chosen", kind(1), 600, 900},
        {"a length typed on the butt", length("750"), 750, 900},
        {"bulk chosen", kind(3), 750, 750},
        {"a length typed on the bulk item", length("500"), 500, 500},
        {"a butt chosen again", kind(1), 500, 900},
        {"a box chosen", kind(0), 400, 900},
        {"the box undone", undo, 500, 900},
        {"the butt undone", undo, 500, 500},
        {"the length undone", undo, 750, 750},
        {"bulk undone", undo, 750, 900},
        {"a box chosen after the length", kind(0), 400, 900},
    };
    int exports = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        const std::string sheet = path("items" + std::to_string(++exports) + ".xlsx");
        EXPECT_EQ(grid->Cells(igcWidth, row), std::to_string(s.width));
        EXPECT_EQ(grid->Cells(igcHeight, row), std::to_string(s.height));
        dialogAnswers = {sheet};
        f.actSaveItm->trigger(); // takes the table into the task first
        EXPECT_EQ(sheetSides(sheet), std::make_pair(std::to_string(s.width), std::to_string(s.height)));
        auto* object = dynamic_cast<ItmObject*>(grid->Objects(0, row));
        ASSERT_TRUE(object && object->item);
        EXPECT_EQ(object->item->size(1), s.width);
        EXPECT_EQ(object->item->size(2), s.height);
    }

    // A clone of the butt (made above it) shows its diameter as the butt does, and keeps the width the
    // butt keeps.
    chooseKind(grid, row, 1);
    testsupport::clickCell(*grid, igcName, row);
    for (TAction* action : f.mainActions())
        if (action->objectName() == "actCloneItem")
            action->trigger();
    ASSERT_EQ(grid->Cells(igcName, row), "drum (1)");
    EXPECT_EQ(grid->Cells(igcWidth, row), "750");
    length("820")();
    EXPECT_EQ(grid->Cells(igcWidth, row), "820");
    EXPECT_EQ(grid->Cells(igcWidth, row + 1), "750");
    chooseKind(grid, row, 0);
    EXPECT_EQ(grid->Cells(igcWidth, row), "400");
    EXPECT_TRUE(alerts.calls.empty());
}

} // namespace
} // namespace mainform
