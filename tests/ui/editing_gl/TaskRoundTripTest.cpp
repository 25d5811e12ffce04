// A task typed into the main window's four tables with real keys and clicks (a vehicle of every kind with
// its sizes, payload, doors, roof and axles; pallets with their pan, stock and stacking rules; items with
// every column; the algorithm settings) reads back cell by cell after Save As in each whole-task format,
// New and Open, and plans the same boxes as before the save.
#include "support/LoadingCheck.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/results/PackResultElement.h"
#include "engine/task/Solution.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSplitter>
#include <map>
#include <sstream>
#include <vector>

namespace mainform {
namespace {

using testsupport::key;
using testsupport::type;

// A data row as typed: the kind chosen from the list (steps down from the first entry; -1 keeps the new
// row's kind), the cells typed column by column and the check boxes clicked.
struct TypedRow {
    int kindSteps;
    std::vector<std::pair<int, const char*>> cells;
    std::vector<int> boxes;
};

class TaskRoundTripTest : public MainFormTest {
protected:
    TMainForm& shown() {
        TMainForm& f = shownActive(make());
        for (TAction* advanced : {f.actAdvItem, f.actAdvVehicle, f.actAdvPallet})
            if (!advanced->isChecked())
                advanced->trigger();
        return f;
    }
    static void typeIn(TAdvStringGrid* grid, int col, int row, const char* text) {
        testsupport::clickCell(*grid, col, row);
        type(text);
        key(Qt::Key_Return);
    }
    // Opens the kind list of the row by Tab from the quantity's cell, its text typed again (the items'
    // colour kept on the way), and takes the entry `steps` below the first.
    static void chooseKind(TAdvStringGrid* grid, int quantityCol, int kindCol, int row, int steps) {
        const std::string quantity = grid->Cells(quantityCol, row);
        testsupport::clickCell(*grid, quantityCol, row);
        type(quantity);
        for (int col = quantityCol; col < kindCol; ++col)
            key(Qt::Key_Tab);
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr);
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Up);
        for (int i = 0; i < steps; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
    }
    // Types the rows into the table's new-entry row, each after the one before; every cell takes its text
    // without a note.
    static void typeRows(TMainForm& f, TAdvStringGrid* grid, TAdvPanel* panel, int nameCol, int kindCol,
                         const std::vector<TypedRow>& rows) {
        expandTable(f, panel);
        for (const TypedRow& typed : rows) {
            const int row = grid->RowCount() - 1;
            typeIn(grid, nameCol, row, typed.cells.front().second);
            if (typed.kindSteps >= 0)
                chooseKind(grid, nameCol + 1, kindCol, row, typed.kindSteps);
            for (auto cell = typed.cells.begin() + 1; cell != typed.cells.end(); ++cell)
                typeIn(grid, cell->first, row, cell->second);
            for (int col : typed.boxes)
                testsupport::clickCheckBox(*grid, col, row);
            for (const auto& [col, text] : typed.cells)
                EXPECT_EQ(grid->CellComment(col, row), "") << grid->objectName().toStdString() << " column "
                                                           << col << " row " << row << " typed " << text;
        }
    }
    // Every cell of every table as shown: texts and check boxes, rows of data and the header rows.
    static std::map<std::string, std::string> shownCells(TMainForm& f) {
        std::map<std::string, std::string> cells;
        for (TAdvStringGrid* grid : {f.gridAlg, f.gridVeh, f.gridPal, f.gridItm}) {
            const int firstCol = grid == f.gridAlg ? 2 : 3;
            for (int row = 0; row < grid->RowCount(); ++row)
                for (int col = firstCol; col < grid->ColCount(); ++col) {
                    std::ostringstream at;
                    at << grid->objectName().toStdString() << " (" << col << ", " << row << ")";
                    std::string shown = grid->Cells(col, row);
                    if (grid->HasCheckBox(col, row))
                        shown += grid->GetCheckBoxState(col, row) ? " [x]" : " [ ]";
                    cells[at.str()] = shown;
                }
        }
        return cells;
    }
    // The boxes a plan of the window's task places: vehicle, box and place, one line each.
    static std::vector<std::string> plannedBoxes(TMainForm& f) {
        f.StoreGrids();
        ZEFA::Ptr<ZEFA::KBX::Solution> plan = f.objective->newSolution("plan");
        plan->limitTime(3600);
        plan->run();
        std::vector<std::string> boxes;
        for (const ZEFA::Ptr<ZEFA::KBX::PackResultElement>& e : *plan)
            if (e && e->packManager())
                for (const testsupport::JudgedBox& box : testsupport::judgedBoxes(*e->packManager())) {
                    std::ostringstream line;
                    line << e->name() << " x" << e->quantity() << ": " << box.item << " at " << box.lo[0]
                         << " " << box.lo[1] << " " << box.lo[2] << " to " << box.hi[0] << " " << box.hi[1]
                         << " " << box.hi[2];
                    boxes.push_back(line.str());
                }
        return boxes;
    }
};

TEST_F(TaskRoundTripTest, EveryTypedCellAndThePlanComeBackAfterSaveNewAndOpen) {
    TMainForm& f = shown();
    // Kinds from the list's top: container, lorry, freight car, trailer, semi-trailer.
    typeRows(f, f.gridVeh, f.pnlTaskVeh, vgcName, vgcKind,
             {{0,
               {{vgcName, "box van"},
                {vgcQuantity, "1"},
                {vgcLength, "5898"},
                {vgcWidth, "2352"},
                {vgcHeight, "2393"},
                {vgcTonnage, "21770.5"}},
               {}},
              {1,
               {{vgcName, "lorry"},
                {vgcQuantity, "2"},
                {vgcLength, "7300"},
                {vgcWidth, "2450"},
                {vgcHeight, "2600"},
                {vgcTonnage, "9000.25"},
                {vgcFATon, "4100.5"},
                {vgcBATon, "6200.75"},
                {vgcFAPos, "-350"},
                {vgcBAPos, "4800"},
                {vgcFAMass, "2100.125"},
                {vgcBAMass, "1500"}},
               {}},
              {2,
               {{vgcName, "wagon"},
                {vgcQuantity, "3"},
                {vgcLength, "13844"},
                {vgcWidth, "2764"},
                {vgcHeight, "2500"},
                {vgcTonnage, "68000"},
                {vgcDWidth, "3800"},
                {vgcDHeight, "2200"},
                {vgcDPos, "5020"},
                {vgcRoof, "410"}},
               {}},
              {3,
               {{vgcName, "trailer"},
                {vgcQuantity, "1"},
                {vgcLength, "8200"},
                {vgcWidth, "2480"},
                {vgcHeight, "2700"},
                {vgcTonnage, "18000"},
                {vgcFATon, "9000"},
                {vgcBATon, "9500"},
                {vgcFAPos, "1200"},
                {vgcBAPos, "6900"},
                {vgcFAMass, "1800"},
                {vgcBAMass, "1900"}},
               {}},
              {4,
               {{vgcName, "semi"},
                {vgcQuantity, "1"},
                {vgcLength, "13600"},
                {vgcWidth, "2450"},
                {vgcHeight, "2700"},
                {vgcTonnage, "24000"},
                {vgcFATon, "11500"},
                {vgcBATon, "27000"},
                {vgcFAPos, "1000"},
                {vgcBAPos, "10500"},
                {vgcFAMass, "2500"},
                {vgcBAMass, "5000"}},
               {}}});
    typeRows(f, f.gridPal, f.pnlTaskPal, pgcName, -1,
             {{-1,
               {{pgcName, "euro"},
                {pgcQuantity, "7"},
                {pgcPanHeight, "144"},
                {pgcLength, "1200"},
                {pgcWidth, "800"},
                {pgcHeight, "1650"},
                {pgcTonnage, "1000.5"},
                {pgcPanMass, "25.5"},
                {pgcIndent, "15"},
                {pgcFragility, "2"},
                {pgcMaxPress, "800.25"}},
               {pgcBottom}},
              {-1,
               {{pgcName, "half"},
                {pgcQuantity, "0"},
                {pgcPanHeight, "0"},
                {pgcLength, "800"},
                {pgcWidth, "600"},
                {pgcHeight, "1000"},
                {pgcPanMass, "0"},
                {pgcIndent, "-20"}},
               {}},
              {-1, {{pgcName, "any"}}, {}}});
    typeRows(
        f, f.gridItm, f.pnlTaskItm, igcName, igcKind,
        {{-1,
          {{igcName, "carton"},
           {igcQuantity, "40"},
           {igcLength, "600"},
           {igcWidth, "400"},
           {igcHeight, "300"},
           {igcMass, "12.375"},
           {igcOrder, "2"},
           {igcPrice, "99.5"},
           {igcLevel, "3"},
           {igcFragility, "1"},
           {igcLPress, "50.5"},
           {igcWPress, "60"},
           {igcHPress, "70.25"}},
          {igcHFixed, igcFreeze}},
         {-1,
          {{igcName, "crate"},
           {igcQuantity, "6"},
           {igcLength, "1100"},
           {igcWidth, "700"},
           {igcHeight, "650"},
           {igcMass, "80"},
           {igcOrder, "1"},
           {igcLPress, "0"}},
          {igcLFixed, igcBottom}},
         {1,
          {{igcName, "drum"}, {igcQuantity, "4"}, {igcLength, "580"}, {igcHeight, "880"}, {igcMass, "210.5"}},
          {}},
         {2,
          {{igcName, "tare"},
           {igcQuantity, "2"},
           {igcLength, "1200"},
           {igcWidth, "1000"},
           {igcHeight, "1100"},
           {igcMass, "60"}},
          {}}});
    // The algorithm's numbers, each in its row.
    for (const auto& [row, text] : std::vector<std::pair<int, const char*>>{
             {afDoorArea, "150"}, {afOverfall, "40"}, {afChink, "25"}, {afBreak, "300"}, {afBlocks, "6"}})
        typeIn(f.gridAlg, 3, row, text);
    testsupport::clickCheckBox(*f.gridAlg, 2, afGroup);
    testsupport::clickCheckBox(*f.gridAlg, 2, afTare);

    const std::map<std::string, std::string> typed = shownCells(f);
    const std::vector<std::string> planned = plannedBoxes(f);
    EXPECT_FALSE(planned.empty());
    for (const char* name : {"task.kbx", "task.xml"}) {
        SCOPED_TRACE(name);
        dialogAnswers = {path(name)};
        f.actSaveAs->trigger();
        ASSERT_TRUE(alerts.calls.empty()) << alerts.calls.front().key;
        f.actNewTask->trigger();
        ASSERT_TRUE(alerts.calls.empty()) << alerts.calls.front().key;
        ASSERT_NE(shownCells(f), typed);
        ASSERT_EQ(f.OpenFile(path(name), 0), 0);
        const std::map<std::string, std::string> opened = shownCells(f);
        for (const auto& [at, text] : typed) {
            const auto found = opened.find(at);
            EXPECT_EQ(found != opened.end() ? found->second : "(no cell)", text) << at;
        }
        EXPECT_EQ(opened.size(), typed.size());
        EXPECT_EQ(plannedBoxes(f), planned);
    }
}

} // namespace
} // namespace mainform
