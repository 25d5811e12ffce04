// Undo and redo across reloads of the tables: every step acts on the rows it was recorded on, whatever
// refilled the tables in between (an import, its undo), an empty item group and a ticked box that its row
// hides stay through the reload of another table, and a chain of edits, rows, groups, kinds, sorts,
// imports and a save undone to its start gives the starting task field for field, redone to its end the
// end task, the tables' captions with them.
#include "ui/main/MainFormFixture.h"
#include "ui/main/MessageCapture.h"

#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <iterator>
#include <tuple>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::Item3dImpl;

class MainFormUndoTest : public MainFormTest {
protected:
    // The window over its task file "start.kbx": vehicles "Semi-trailer" (13620 long, no quantity
    // limit), "Lorry" (7200, 2) and "Van" (4200, 1); pallets "EUR" and "FIN"; items: the group "Set" of
    // 3 sets of "Box" (2 a set) and "Lid" (1 a set), then "Carton A" (40), "Carton B" (12) and "Tube"
    // (5, L-Fixed). "pallets.kbp" holds the pallets "Imp1" and "Imp2", "items.kbi" the items "Imported X" and
    // "Imported Y".
    TMainForm& opened() {
        TMainForm& f = make();
        setPallets(f, {{"Imp1", 1000}, {"Imp2", 1100}});
        setItems(f, {{"Imported X", 3, 0}, {"Imported Y", 4, 0}});
        f.LoadGrids();
        save(f, f.actSavePal, "pallets.kbp");
        save(f, f.actSaveItm, "items.kbi");

        const auto vehicles = f.objective->vehicles();
        vehicles->clear();
        for (const auto& [name, length, quantity] :
             {std::tuple{"Semi-trailer", 13620u, ~0u}, std::tuple{"Lorry", 7200u, 2u},
              std::tuple{"Van", 4200u, 1u}}) {
            Ptr<ZEFA::KBX::IVehicle> vehicle = f.objective->newVehicle(1, name, nullptr);
            vehicle->setSize(0, length);
            vehicle->setQuantity(quantity);
            vehicles->push_back(vehicle);
        }
        setPallets(f, {{"EUR", 1200}, {"FIN", 1200}});
        const uint32_t set = 1 | (2u << 16);
        setItems(f, {{"Set:Box", 6, set},
                     {"Set:Lid", 3, 1 | (1u << 16)},
                     {"Carton A", 40, 0},
                     {"Carton B", 12, 0},
                     {"Tube", 5, 0}});
        dynamic_cast<Item3dImpl*>(f.objective->items()->back().get())->dir_restrict_value[0] = 0;
        f.LoadGrids();
        f.StoreGrids(); // as the program saves it
        start = writeTask("start.kbx");
        startText = fileText(start);
        EXPECT_EQ(f.OpenFile(start, 0), 0);
        EXPECT_EQ(taskText(f), startText);
        return f;
    }

    struct ItemRow {
        const char* name;
        uint32_t quantity;
        uint32_t group;
    };
    static void setItems(TMainForm& f, const std::vector<ItemRow>& rows) {
        f.objective->items()->clear();
        uint32_t colour = 0x102030;
        for (const ItemRow& row : rows) {
            Ptr<Item3dImpl> item(new Item3dImpl(row.name, 600, 400, 300, row.quantity, colour += 0x111111));
            item->group_value = row.group;
            item->mass_value = 3;
            f.objective->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        }
    }
    static void setPallets(TMainForm& f, const std::vector<std::pair<const char*, uint32_t>>& pallets) {
        const auto list = f.objective->pallets();
        list->clear();
        for (const auto& [name, length] : pallets) {
            Ptr<ZEFA::KBX::PalletVehicle> pallet = f.objective->newPallet();
            pallet->setName(name);
            pallet->setPanSize(0, length);
            list->push_back(ZEFA::ptr_cast<ZEFA::KBX::IVehicle>(pallet));
        }
    }
    void save(TMainForm& f, TAction* action, const char* file) {
        dialogAnswers = {path(file)};
        action->trigger();
    }
    static std::string fileText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The task as the window would save it now.
    std::string taskText(TMainForm& f) {
        f.StoreGrids();
        const std::string file = path("now.kbx");
        EXPECT_EQ(f.objective->saveFile(file.c_str(), 0, nullptr, 1), 0);
        return fileText(file);
    }

    // The user's operations, through the grids' events as the window wires them.
    static void edit(TAdvStringGrid* grid, int col, int row, const std::string& text) {
        TEditorType editor = edNormal;
        grid->OnGetEditorType(col, row, editor);
        grid->setCells(col, row, text);
        grid->OnEditingDone();
    }
    static void sortBy(TAdvStringGrid* grid, int col) {
        bool sort = false;
        grid->OnCanSort(col, sort);
        ASSERT_TRUE(sort);
        grid->SortByColumn(col);
        grid->OnClickSort(col);
    }
    static void link(TAdvStringGrid* grid, int row, const char* anchor) {
        bool handled = false;
        grid->OnAnchorClick(row, 2, anchor, handled);
    }
    // A command of the main window on the selected row.
    static void command(TAdvStringGrid* grid, int row, const char* name) {
        grid->setSelectionRect({grid->FixedCols(), row, grid->FixedCols(), row});
        TAction* action = mainAction(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void import(TAction* action, const char* file) {
        dialogAnswers = {path(file)};
        action->trigger();
    }
    static int undoAll(TMainForm& f) {
        int steps = 0;
        for (; f.undoManager().canUndo() && steps < 100; ++steps)
            f.actEditUndo()->trigger();
        return steps;
    }
    static int redoAll(TMainForm& f) {
        int steps = 0;
        for (; f.undoManager().canRedo() && steps < 100; ++steps)
            f.actEditRedo()->trigger();
        return steps;
    }
    static std::vector<std::string> column(TAdvStringGrid* grid, int col) {
        std::vector<std::string> texts;
        for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
            texts.push_back(grid->Cells(col, r));
        return texts;
    }

    std::string start;
    std::string startText;
};

TEST_F(MainFormUndoTest, ASortUndoneAfterAnImportPutsBackTheRowsItWasRecordedOn) {
    TMainForm& f = opened();
    TAdvStringGrid* vehicles = f.gridVeh;
    edit(vehicles, vgcQuantity, 3, "5"); // the lorry
    sortBy(vehicles, vgcLength);
    ASSERT_EQ(column(vehicles, vgcName), (std::vector<std::string>{"Van", "Lorry", "Semi-trailer"}));
    import(f.actOpenPal, "pallets.kbp");
    ASSERT_EQ(column(f.gridPal, pgcName), (std::vector<std::string>{"Imp1", "Imp2"}));

    EXPECT_EQ(undoAll(f), 3);
    EXPECT_EQ(column(vehicles, vgcName), (std::vector<std::string>{"Semi-trailer", "Lorry", "Van"}));
    EXPECT_EQ(column(vehicles, vgcQuantity), (std::vector<std::string>{"", "2", "1"}));
    EXPECT_EQ(taskText(f), startText);
    EXPECT_EQ(redoAll(f), 3);
    EXPECT_EQ(column(vehicles, vgcName), (std::vector<std::string>{"Van", "Lorry", "Semi-trailer"}));
    EXPECT_EQ(column(vehicles, vgcQuantity), (std::vector<std::string>{"1", "5", ""}));
}

TEST_F(MainFormUndoTest, AnEmptyGroupStaysThroughAnotherTablesImportAndItsUndo) {
    TMainForm& f = opened();
    TAdvStringGrid* items = f.gridItm;
    const std::vector<std::string> names = column(items, igcName);
    command(items, 2, "actNewItmGroup1");
    const auto groupRow = [items] {
        for (int r = items->FixedRows(); r < items->RowCount() - 1; ++r)
            if (auto* group = dynamic_cast<GrpObject*>(items->Objects(0, r)); group && group->count == 0)
                return std::pair{r, group->kind};
        return std::pair{0, int16_t{-1}};
    };
    ASSERT_EQ(groupRow(), (std::pair{5, int16_t{1}})); // below "Set", above the plain rows
    const std::vector<std::string> withGroup = column(items, igcName);

    import(f.actOpenPal, "pallets.kbp");
    EXPECT_EQ(column(items, igcName), withGroup);
    EXPECT_EQ(groupRow(), (std::pair{5, int16_t{1}}));
    f.actEditUndo()->trigger();
    EXPECT_EQ(column(items, igcName), withGroup);
    EXPECT_EQ(groupRow(), (std::pair{5, int16_t{1}}));
    f.actEditUndo()->trigger(); // the group goes, and only the group
    EXPECT_EQ(column(items, igcName), names);
    EXPECT_EQ(items->Cells(igcQuantity, 5), "40");
    EXPECT_EQ(taskText(f), startText);

    EXPECT_EQ(redoAll(f), 2);
    EXPECT_EQ(column(items, igcName), withGroup);
    EXPECT_EQ(groupRow(), (std::pair{5, int16_t{1}}));
    EXPECT_EQ(column(f.gridPal, pgcName), (std::vector<std::string>{"Imp1", "Imp2"}));
}

// A box that its column's switch hides keeps its tick through the import of another table and the undo
// of that import, which refill the tables from the task, and comes back ticked when shown again; one that
// the row's kind hides is cleared with the kind and shows clear when a later kind shows it. Undone, the
// steps give the tick back.
TEST_F(MainFormUndoTest, ABoxItsRowHidesStaysTickedThroughAnotherTablesImportAndItsUndo) {
    const auto switchHFixed = [](TAdvStringGrid* grid, bool on) {
        grid->SetCheckBoxState(igcHFixed, 1, on);
        grid->OnCheckBoxClick(igcHFixed, 1, on);
    };
    for (const bool bySwitch : {false, true}) {
        SCOPED_TRACE(bySwitch ? "the H-Fixed switch" : "the kind");
        TMainForm& f = opened();
        TAdvStringGrid* items = f.gridItm;
        ASSERT_EQ(items->Cells(igcName, 7), "Tube");
        ASSERT_TRUE(items->GetCheckBoxState(igcLFixed, 7));
        const auto show = [&](bool shown) {
            if (bySwitch)
                switchHFixed(items, shown);
            else
                edit(items, igcKind, 7, ItemKindText(shown ? 0 : 1, false));
        };
        show(false);
        ASSERT_FALSE(items->HasCheckBox(igcLFixed, 7));
        import(f.actOpenPal, "pallets.kbp");
        show(true);
        EXPECT_EQ(items->GetCheckBoxState(igcLFixed, 7), bySwitch);
        f.actEditUndo()->trigger();
        EXPECT_FALSE(items->HasCheckBox(igcLFixed, 7));
        f.actEditUndo()->trigger(); // the import
        f.actEditUndo()->trigger();
        EXPECT_TRUE(items->GetCheckBoxState(igcLFixed, 7));
        EXPECT_EQ(taskText(f), startText);
    }
}

// A cell marked for a value the task does not take (a setting's number past 32 bits, a length past its
// bound, an item's quantity past its bound, a group's name with ":") keeps its text and its note through the
// import of another table, from a table's file, an items workbook or the settings file, and through the
// import's undo and redo; Save waits for it. The import of its own table replaces it.
TEST_F(MainFormUndoTest, AMarkedCellStaysThroughAnotherTablesImportAndSaveWaitsForIt) {
    const struct {
        const char* what;
        TAction* TMainForm::*action;
        const char* file;
        int8_t kind; // the table it replaces
    } imports[] = {{"vehicles", &TMainForm::actOpenVeh, "vehicles.kbv", 2},
                   {"pallets", &TMainForm::actOpenPal, "pallets.kbp", 3},
                   {"items", &TMainForm::actOpenItm, "items.kbi", 4},
                   {"items workbook", &TMainForm::actOpenItm, "items.xlsx", 4},
                   {"settings", &TMainForm::actOpenAlg, "settings.kba", 1}};
    for (const auto& import : imports) {
        SCOPED_TRACE(import.what);
        TMainForm& f = opened();
        save(f, f.actSaveVeh, "vehicles.kbv");
        save(f, f.actSaveAlg, "settings.kba");
        save(f, f.actSaveItm, "items.xlsx");
        struct Mark {
            TAdvStringGrid* grid;
            int col;
            int row;
            const char* text;
            int8_t kind;
            std::string note = {};
            std::string caption = {}; // the table's, with its alarm
        };
        Mark marks[] = {{f.gridAlg, 2, afChink, "2147483648", 1},
                        {f.gridVeh, vgcLength, 3, "9999999999", 2},
                        {f.gridPal, pgcLength, 2, "9999999999", 3},
                        {f.gridItm, igcQuantity, 5, "2000000", 4},
                        {f.gridItm, igcName, 2, "Set:Box", 4}};
        for (Mark& mark : marks) {
            edit(mark.grid, mark.col, mark.row, mark.text);
            mark.note = mark.grid->CellComment(mark.col, mark.row);
            ASSERT_FALSE(mark.note.empty()) << mark.text;
        }
        const auto captionOf = [](const Mark& mark) {
            return dynamic_cast<TAdvPanel*>(mark.grid->parentWidget())->CaptionText();
        };
        for (Mark& mark : marks)
            mark.caption = captionOf(mark);
        const auto stayed = [&](bool replaced) {
            for (const Mark& mark : marks) {
                SCOPED_TRACE(mark.text);
                const bool gone = replaced && mark.kind == import.kind;
                EXPECT_EQ(mark.grid->Cells(mark.col, mark.row) == mark.text, !gone);
                EXPECT_EQ(mark.grid->CellComment(mark.col, mark.row), gone ? "" : mark.note);
                if (!gone) {
                    EXPECT_EQ(captionOf(mark), mark.caption);
                }
            }
        };
        const auto saveWaits = [&] {
            MessageCapture messages;
            f.actSave->trigger();
            ASSERT_EQ(messages.texts().size(), 1u);
            EXPECT_NE(messages.texts()[0].find("incorrect input data"), std::string::npos);
            EXPECT_EQ(fileText(start), startText);
        };
        this->import(f.*import.action, import.file);
        stayed(true);
        saveWaits();
        f.actEditUndo()->trigger();
        stayed(false);
        f.actEditRedo()->trigger();
        stayed(true);
        saveWaits();
    }
}

TEST_F(MainFormUndoTest, AChainUndoneToItsStartGivesTheStartingTaskAndRedoneItsEnd) {
    TMainForm& f = opened();
    TAdvStringGrid* vehicles = f.gridVeh;
    TAdvStringGrid* pallets = f.gridPal;
    TAdvStringGrid* items = f.gridItm;
    const auto captions = [&f] {
        return std::vector<std::string>{f.pnlTaskVeh->CaptionText(), f.pnlTaskPal->CaptionText(),
                                        f.pnlTaskItm->CaptionText()};
    };
    const std::vector<std::string> startCaptions = captions();
    // Items: 2 "Set", 3 "Box", 4 "Lid", 5 "Carton A", 6 "Carton B", 7 "Tube".
    edit(vehicles, vgcQuantity, 3, "5");
    sortBy(vehicles, vgcLength);
    edit(items, igcQuantity, 6, "15");
    edit(items, igcKind, 7, ItemKindText(1, false)); // "Tube" a butt, its L-Fixed box hidden
    command(items, 2, "actNewItmGroup0");            // an empty group at 5
    import(f.actOpenPal, "pallets.kbp");
    link(items, 6, "up"); // "Carton A" joins the new group
    command(items, 8, "actNewItem");
    edit(items, igcName, 8, "Crate");
    command(items, 7, "actCloneItem"); // "Carton B (1)" at 7
    command(items, 8, "actDelItem");   // "Carton B"
    link(items, 9, "up");              // "Tube" above "Crate"
    edit(pallets, pgcLength, 2, "1300");
    f.actSave->trigger();
    ASSERT_TRUE(alerts.calls.empty());
    ASSERT_EQ(f.modified, 0);
    command(vehicles, 2, "actNewVehicle");
    command(vehicles, 3, "actDelVehicle");
    link(vehicles, 2, "down");
    command(items, 2, "actNewItmGroup1"); // an empty group at 7
    import(f.actOpenItm, "items.kbi");
    edit(items, igcQuantity, 2, "9");
    command(items, 2, "actNewItmGroup0");
    command(items, 2, "actNewItem"); // the group's member
    edit(items, igcName, 3, "Inner");
    sortBy(pallets, pgcLength);
    edit(vehicles, vgcLength, 4, "13000");
    command(items, 5, "actDelItem"); // "Imported Y"
    command(items, 4, "actCloneItem");
    ASSERT_EQ(column(items, igcName),
              (std::vector<std::string>{"group", "Inner", "Imported X (1)", "Imported X"}));
    const std::string endText = taskText(f);
    const std::vector<std::string> endCaptions = captions();

    EXPECT_EQ(undoAll(f), 26);
    EXPECT_EQ(taskText(f), startText);
    EXPECT_EQ(captions(), startCaptions);
    EXPECT_EQ(column(items, igcName),
              (std::vector<std::string>{"Set", "Box", "Lid", "Carton A", "Carton B", "Tube"}));
    EXPECT_EQ(redoAll(f), 26);
    EXPECT_EQ(taskText(f), endText);
    EXPECT_EQ(captions(), endCaptions);
}

} // namespace
} // namespace mainform
