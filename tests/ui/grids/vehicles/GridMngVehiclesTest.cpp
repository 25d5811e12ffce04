// The vehicles grid over a real grid and a task's vehicles: showing and storing by kind, the checks of
// axles and roof, the new-entry row, kinds as codes, column switches, drops, clones and undone kinds
// that keep what no cell shows, sorting with its undo, a language switch and the editor path.
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/vehicles/FreightCar.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/vehicles/VehGridColumns.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;
using ZEFA::Ptr;
using ZEFA::KBX::IVehAxles;
using ZEFA::KBX::IVehicle;
using ZEFA::KBX::Objective;

// The quantity that means no limit: its cell is blank and a blank cell stores as this value again.
constexpr uint32_t unlimited = 0xFFFFFFFFu;

// Members are destroyed in reverse order of declaration, so the manager goes first, while the
// task, grid, panel and form it works with still exist. Keep mng last.
class GridMngVehiclesTest : public testing::Test {
protected:
    GridMngVehiclesTest() {
        for (const char* name : {"actAdvVehicle", "actNewVehicle", "actDelVehicle", "actClearVehicles",
                                 "actDefVehicles", "actCloneVehicle"})
            form.addAction(name, "Vehicles", 41);
        // The task and the fixture share this algorithm object, so a test can read back from alg
        // the parameters that a store wrote.
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        // Vehicles start on grid row 2, below two header rows, so vehicle(i) stands on row i + 2:
        // box on 2, truck on 3, car on 4. The tests' literal row numbers rest on this order.
        add(0, "box", 6000, 2400, 2400);
        Ptr<IVehicle> lorry = add(1, "truck", 8000, 2400, 2600);
        axles(lorry)->setFrontAxlePos(1000);
        axles(lorry)->setBackAxlePos(2000);
        // A load of -1 means no limit and shows as a blank cell, in contrast to the 9000 of the
        // back axle.
        axles(lorry)->setFrontAxleTon(-1.0);
        axles(lorry)->setBackAxleTon(9000.0);
        Ptr<IVehicle> car = add(2, "car", 12000, 2800, 2700);
        car->setDoorWidth(0); // the car's own width
        car->setDoorHeight(2000);
        make();
    }
    // Must run after the vehicles are added, since the tests expect rows for them without a load
    // of their own. The handlers capture this and look up mng at each call, so they follow the
    // manager the fixture holds at that time.
    void make() {
        mng = std::make_unique<GridMngVehicles>(task, grid);
        grid->OnGetEditorType = [this](int col, int row, TEditorType& editor) {
            mng->beginCellEdit(col, row, editor);
        };
        // The grid's signal names no cell, so the position comes from the form.
        grid->OnEditingDone = [this] { mng->endCellEdit(form.editCol, form.editRow); };
    }
    // Quantity 2 for each vehicle makes the expected totals easy to follow: three vehicles give 6,
    // and one left out gives 4. The vehicle enters the task alone; once the manager exists, a test
    // calls loadFromTask to see it in the grid.
    Ptr<IVehicle> add(int8_t kind, const char* name, uint32_t length, uint32_t width, uint32_t height) {
        Ptr<IVehicle> vehicle = task->newVehicle(kind, name, nullptr);
        vehicle->setSize(0, length);
        vehicle->setSize(1, width);
        vehicle->setSize(2, height);
        vehicle->setQuantity(2);
        vehicle->setTonnage(10000.0);
        task->vehicles()->push_back(vehicle);
        return vehicle;
    }
    // Null for a kind without axles, such as the box, so call it on vehicles that have them. The
    // pointer is borrowed from the vehicle.
    static IVehAxles* axles(const Ptr<IVehicle>& vehicle) { return dynamic_cast<IVehAxles*>(vehicle.get()); }
    // Types a text as a user would. beginCellEdit has to come before the text changes, while the
    // old text is still in the cell, and endCellEdit after it, when the new one can be checked and
    // recorded. A bare setCells skips both.
    void edit(int col, int row, const std::string& text) {
        TEditorType editor = edNormal;
        mng->beginCellEdit(col, row, editor);
        grid->setCells(col, row, text);
        mng->endCellEdit(col, row);
    }
    // Looks the vehicle up in the task at the time of the call. A store replaces the objects, so a
    // pointer fetched before it is no longer the task's vehicle. The index is not checked and must
    // be below the number of vehicles.
    Ptr<IVehicle> vehicle(int index) {
        auto it = task->vehicles()->container().begin();
        std::advance(it, index);
        return *it;
    }
    // The names in grid order, which after a move or a sort can differ from the task's until the
    // next store.
    std::vector<std::string> names() {
        std::vector<std::string> texts;
        // Starts below the two header rows and stops before the last row, which is the new-entry
        // row.
        for (int r = 2; r < grid->RowCount() - 1; ++r)
            texts.push_back(grid->Cells(vgcName, r));
        return texts;
    }
    // Bit n of alarmBits is the mark of column n, which fits the grid's 20 columns. The row must
    // have an object, so ask about vehicle rows and not the new-entry row.
    bool marked(int col, int row) { return (mng->rowObject(row)->alarmBits & (1u << col)) != 0; }

    FakeMainForm form;
    TAdvPanel panel;
    // Made with the panel as its parent and not deleted by the fixture.
    TAdvStringGrid* grid = new TAdvStringGrid(&panel);
    Ptr<Objective> task{new Objective};
    Ptr<FakeKubrix> alg{new FakeKubrix};
    std::unique_ptr<GridMngVehicles> mng;
};

TEST_F(GridMngVehiclesTest, RowsShowTheTasksVehiclesByKind) {
    // Two header rows, three vehicles and the new-entry row.
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->ColCount(), 20);
    EXPECT_EQ(names(), (std::vector<std::string>{"box", "truck", "car"}));
    EXPECT_EQ(mng->rowObject(3)->vehicle, vehicle(1));
    // The door width is one of the advanced columns, which stay hidden until they are asked for.
    EXPECT_TRUE(grid->IsHiddenColumn(vgcDWidth));
    // The column switches are check boxes in row 1, the second header row.
    for (int col : {vgcTonnage, vgcDWidth, vgcRoof, vgcFATon})
        EXPECT_TRUE(grid->GetCheckBoxState(col, 1)) << col;
    EXPECT_EQ(grid->Cells(vgcKind, 3), "Lorry");
    // A search that may match at position 0 alone tests the start of the text: the kind's picture,
    // then the vehicle's number, which is the grid row less one.
    EXPECT_EQ(grid->Cells(1, 4).rfind("<img src=\"idx:7\"/> <b>3</b>", 0), 0u);
    EXPECT_EQ(grid->Cells(vgcDWidth, 4), "2800"); // door width 0: the car's own width
    EXPECT_EQ(grid->Cells(vgcRoof, 4), "");       // no roof
    EXPECT_EQ(grid->Cells(vgcFATon, 3), "");      // no limit
    EXPECT_EQ(grid->Cells(vgcBATon, 3), "9000");
    EXPECT_EQ(grid->Cells(vgcFAPos, 2), ""); // a container has no axles
    // Whether a cell is enabled depends on the row's kind as well as on the column: axles for the
    // lorry but not the container, door for the car but not the lorry.
    EXPECT_FALSE(mng->isColumnEnabled(vgcFAMass, 2));
    EXPECT_TRUE(mng->isColumnEnabled(vgcFAMass, 3));
    EXPECT_FALSE(mng->isColumnEnabled(vgcDPos, 3));
    EXPECT_TRUE(mng->isColumnEnabled(vgcDPos, 4));
    EXPECT_TRUE(mng->isValid());
    EXPECT_EQ(mng->totalQuantity(), 6);
    EXPECT_NE(panel.CaptionText().find("(vehicles 6, types: 3"), std::string::npos);
}

// The cells are set directly, without edit(), so the bad texts reach the store as they stand and
// the store itself has to bring them into range.
TEST_F(GridMngVehiclesTest, StoringTakesEachCellAsItsColumnSays) {
    vehicle(0)->setQuantity(unlimited);
    mng->loadFromTask();
    EXPECT_EQ(grid->Cells(vgcQuantity, 2), "");
    // One vehicle without a limit is enough to make the total quantity, volume and mass unlimited.
    EXPECT_NE(panel.CaptionText().find("(vehicles no limit, types: 3, volume: no limit, mass: no limit)"),
              std::string::npos);
    // A blank length stores as the least size, 1; a width of 100000001 is cut to 100000000; a
    // blank tonnage becomes -1, no limit.
    grid->setCells(vgcLength, 2, "");
    grid->setCells(vgcWidth, 2, "100000001");
    grid->setCells(vgcTonnage, 2, "");
    // The row then has no kind, so the door and axle columns are off and the image index is 0, yet
    // the store falls back to kind 0 and keeps the name.
    grid->setCells(vgcKind, 4, "Spaceship"); // names no kind
    grid->setCells(vgcFAPos, 3, "7000");     // 8000 - 2000 < 7000: the axles overlap
    EXPECT_EQ(mng->kindImageIndex(4), 0);
    EXPECT_FALSE(mng->isColumnEnabled(vgcDWidth, 4));
    EXPECT_FALSE(mng->isColumnEnabled(vgcFATon, 4));
    // Held across the store, to show below that the task then has another object in its place.
    Ptr<IVehicle> lorry = vehicle(1);
    mng->storeToTask();
    EXPECT_EQ(vehicle(0)->quantity(), unlimited);
    EXPECT_EQ(vehicle(0)->size(0), 1u);
    EXPECT_EQ(vehicle(0)->size(1), 100000000u);
    EXPECT_EQ(vehicle(0)->tonnage(), -1.0);
    EXPECT_EQ(vehicle(2)->kind(), 0);
    EXPECT_EQ(vehicle(2)->name(), "car");
    // Overlapping positions are both dropped to 0, not just the one that was typed, while the back
    // axle's load limit is kept.
    EXPECT_EQ(axles(vehicle(1))->frontAxlePos(), 0);
    EXPECT_EQ(axles(vehicle(1))->backAxlePos(), 0);
    EXPECT_EQ(axles(vehicle(1))->backAxleTon(), 9000.0);
    EXPECT_NE(vehicle(1), lorry); // every store makes the row's vehicle anew
    EXPECT_EQ(vehicle(1)->kind(), 1);
    EXPECT_EQ(vehicle(1)->size(0), 8000u);
}

// The car holds door width 0 but reports its own width, 2800. The cell shows the reported value,
// so the store writes 2800 as a plain number; the height of 2000 passes through unchanged.
TEST_F(GridMngVehiclesTest, AFreightCarKeepsItsEffectiveDoorThroughAStore) {
    Ptr<IVehicle> before = vehicle(2);
    mng->storeToTask();
    EXPECT_NE(vehicle(2), before);
    EXPECT_EQ(vehicle(2)->doorWidth(), 2800u);
    EXPECT_EQ(vehicle(2)->doorHeight(), 2000u);
    EXPECT_EQ(vehicle(2)->size(0), 12000u);
}

// Typing in the last row turns it into a vehicle filled with defaults, and a fresh new-entry row
// appears below. The typed text then counts as an edit of the new vehicle.
TEST_F(GridMngVehiclesTest, TheNewEntryRowMakesAVehicleCheckedAndMarked) {
    // Taken before the edit; the new vehicle keeps this row index, because the new-entry row moves
    // down by one.
    int row = grid->RowCount() - 1;
    edit(vgcName, row, "Van");
    EXPECT_EQ(grid->RowCount(), 7);
    ASSERT_NE(mng->rowObject(row), nullptr);
    Ptr<IVehicle> made = mng->rowObject(row)->vehicle;
    // The object still has its generated name while the cell shows the typed one. The store
    // carries the cell's name over.
    EXPECT_EQ(made->name(), "vehicle01");
    EXPECT_EQ(grid->Cells(vgcName, row), "Van");
    // The row shows the default vehicle.
    EXPECT_EQ(grid->Cells(vgcQuantity, row), std::to_string(made->quantity()));
    EXPECT_EQ(grid->Cells(vgcLength, row), std::to_string(made->size(0)));
    EXPECT_EQ(grid->Cells(vgcTonnage, row), "");
    EXPECT_EQ(grid->Cells(vgcKind, row), "Container");
    // The new row, then the typed name as an edit of it.
    ASSERT_EQ(form.undo.actions().size(), 2u);
    // Action kind 5 is the added row and kind 1 the cell edit, so a single undo takes back the
    // typed text first.
    EXPECT_EQ(form.undo.actions().front()->kind(), 5);
    EXPECT_EQ(form.undo.latest()->kind(), 1);
    EXPECT_EQ(form.modified, 2);
    mng->storeToTask();
    EXPECT_EQ(vehicle(3)->name(), "Van");

    // A text that is no number still makes a vehicle, with its cell marked. The name counter has
    // moved on to 02 although the first vehicle was renamed.
    int next = grid->RowCount() - 1;
    edit(vgcLength, next, "abc"); // checked as any edit
    EXPECT_TRUE(marked(vgcLength, next));
    EXPECT_EQ(mng->rowObject(next)->vehicle->name(), "vehicle02");
}

// The axles overlap when front plus back exceeds the length. For 8000, front 5000 with back 2000
// gives 7000 and fits; back 4000 then gives 9000 and marks all three cells. Typing the same length
// again does not clear them, but front 3000 brings the sum to 7000.
TEST_F(GridMngVehiclesTest, AxleAndRoofRulesMarkTheirCells) {
    edit(vgcFAPos, 3, "5000");
    edit(vgcBAPos, 3, "4000");
    edit(vgcLength, 3, "8000");
    for (int col : {vgcLength, vgcFAPos, vgcBAPos}) {
        EXPECT_TRUE(marked(col, 3)) << col;
        EXPECT_EQ(grid->CellComment(col, 3), "Incorrect positions of axles.");
    }
    edit(vgcFAPos, 3, "3000");
    // The rule holds again: none of its cells keeps a mark, whichever of them was mended.
    for (int col : {vgcLength, vgcFAPos, vgcBAPos}) {
        EXPECT_FALSE(marked(col, 3)) << col;
        EXPECT_EQ(grid->CellComment(col, 3), "") << col;
    }
    EXPECT_TRUE(mng->isValid());
    edit(vgcLength, 2, "0");
    EXPECT_EQ(grid->CellComment(vgcLength, 2), "Min length of vehicle is 1.");

    // The roof rises at most half the car's width (2800), as the car keeps it; the height (2700) does not
    // bound it.
    const std::pair<const char*, const char*> roofs[] = {
        {"-5", "Incorrect size of vehicle roof.\nMin position for size of roof is 0."},
        {"1401", "Incorrect size of vehicle roof.\nMax position for size of roof is 1400."}};
    // 1401 is one above the limit of 1400, and the 1400 typed afterwards is the largest roof
    // accepted.
    for (const auto& [roof, comment] : roofs) {
        edit(vgcRoof, 4, roof);
        EXPECT_TRUE(marked(vgcRoof, 4)) << roof;
        EXPECT_EQ(grid->CellComment(vgcRoof, 4), comment) << roof;
    }
    edit(vgcRoof, 4, "1400");
    EXPECT_FALSE(marked(vgcRoof, 4));
    edit(vgcHeight, 4, "2000");
    EXPECT_FALSE(marked(vgcRoof, 4));
    // A narrower car marks the roof it no longer keeps, and a wider one takes the mark away.
    edit(vgcWidth, 4, "2760");
    // Half of 2760 is 1380, below the 1400 in the roof cell. The mark goes to the roof, not to the
    // width that was edited.
    EXPECT_EQ(grid->CellComment(vgcRoof, 4),
              "Incorrect size of vehicle roof.\nMax position for size of roof is 1380.");
    EXPECT_FALSE(marked(vgcWidth, 4));
    // Half of 2801 is still at least 1400, so the roof fits again.
    edit(vgcWidth, 4, "2801");
    EXPECT_FALSE(marked(vgcRoof, 4));
}

// A car that stores a roof above half its width (read from a file or a database) shows what it stores,
// marked, not the cut rise, so the next save does not write that without a word.
TEST_F(GridMngVehiclesTest, AStoredRoofTheCarCutsShowsAsStoredAndMarked) {
    auto* roof = dynamic_cast<ZEFA::KBX::IVehRoof*>(vehicle(2).get());
    ASSERT_NE(roof, nullptr);
    roof->setRoofSize(2000); // width 2800
    // The getter already cuts the roof to half the width, so a grid that relied on it would show
    // 1400 and hide the stored 2000.
    ASSERT_EQ(roof->roofSize(), 1400u);
    mng->loadFromTask();
    EXPECT_EQ(grid->Cells(vgcRoof, 4), "2000");
    EXPECT_TRUE(marked(vgcRoof, 4));
    EXPECT_EQ(grid->CellComment(vgcRoof, 4),
              "Incorrect size of vehicle roof.\nMax position for size of roof is 1400.");
}

TEST_F(GridMngVehiclesTest, AnEditUndoneOrRedoneLeavesTheRowAsTheSameEditByHand) {
    // Counts marks among the three cells of the axle rule: 3 when it is broken and 0 when it
    // holds. One or two would mean that the cells had come apart.
    auto axleMarks = [&] {
        int count = 0;
        for (int col : {vgcLength, vgcFAPos, vgcBAPos})
            count += marked(col, 3) ? 1 : 0;
        return count;
    };
    edit(vgcLength, 3, "500"); // shorter than the lorry's axles at 1000 and 2000
    EXPECT_EQ(axleMarks(), 3);
    EXPECT_FALSE(mng->isValid());
    EXPECT_NE(panel.CaptionText().find("(vehicles 4, types: 2"),
              std::string::npos); // a marked row counts not
    // Reset so that the check after the undo sees the flag set by the undo and not by the edit.
    form.modified = 0;

    // The undo must check the rule again for the whole row: restoring the length alone also has to
    // clear the marks and comments of the two axle cells.
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(vgcLength, 3), "8000");
    EXPECT_EQ(axleMarks(), 0);
    EXPECT_EQ(grid->CellComment(vgcFAPos, 3), "");
    EXPECT_TRUE(mng->isValid());
    EXPECT_EQ(grid->Cells(1, 3).find("alarm"), std::string::npos);
    EXPECT_NE(panel.CaptionText().find("(vehicles 6, types: 3"), std::string::npos);
    EXPECT_EQ(form.modified, 2);

    form.undo.redo(1);
    EXPECT_EQ(axleMarks(), 3);
    EXPECT_FALSE(mng->isValid());
    // Mended by hand through an axle, then that edit undone: the fault and all its marks come back.
    edit(vgcBAPos, 3, "0");
    // With length 500 and the back axle at 0, the front axle at 1000 is still too far along;
    // setting it to 0 mends the row.
    edit(vgcFAPos, 3, "0");
    EXPECT_EQ(axleMarks(), 0);
    form.undo.undo(1);
    EXPECT_EQ(axleMarks(), 3);
    // Puts back the back axle and then the length of 8000, where 1000 + 2000 fits.
    form.undo.undo(2);
    EXPECT_EQ(axleMarks(), 0);
    EXPECT_TRUE(mng->isValid());
    // The length and the two axle edits. Undone actions stay in the list until something new is
    // recorded, so a replay that recorded itself would change this count.
    EXPECT_EQ(form.undo.actions().size(), 3u); // replaying recorded nothing

    // A marked row deleted goes with its marks; undone, it comes back marked, and the caption follows.
    form.undo.redo(1);
    // The redo brings back the first edit, length 500, so the row is at fault when it is deleted.
    ASSERT_EQ(axleMarks(), 3);
    mng->removeRowAsked(3);
    EXPECT_TRUE(mng->isValid());
    // Two sound vehicles remain, at 2 each.
    EXPECT_NE(panel.CaptionText().find("(vehicles 4, types: 2"), std::string::npos);
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(vgcName, 3), "truck");
    EXPECT_EQ(axleMarks(), 3);
    EXPECT_FALSE(mng->isValid());
    EXPECT_NE(panel.CaptionText().find("idx:53"), std::string::npos);
}

// The grid answers to the text in the kind cell, while the task's vehicle keeps its old kind until
// a store builds a new one.
TEST_F(GridMngVehiclesTest, AKindChangeGreysAtOnceAndStoresANewKind) {
    edit(vgcKind, 3, "Container");
    EXPECT_FALSE(mng->isColumnEnabled(vgcFATon, 3));
    EXPECT_EQ(mng->kindImageIndex(3), 5);
    EXPECT_EQ(vehicle(1)->kind(), 1); // until the store
    mng->storeToTask();
    EXPECT_EQ(vehicle(1)->kind(), 0);
    EXPECT_EQ(vehicle(1)->name(), "truck");
}

// A kind given by hand keeps the cells the new kind shows and clears those it hides, so no greyed value
// marks the row or comes back with a later kind; undo gives them back with their marks, redo clears them.
TEST_F(GridMngVehiclesTest, AKindChangeClearsWhatTheNewKindHides) {
    // Every clearable group is given a value, so that a cell left uncleared shows up below.
    axles(vehicle(1))->setFrontAxleMas(3000.0);
    auto* roof = dynamic_cast<ZEFA::KBX::IVehRoof*>(vehicle(2).get());
    roof->setRoofSize(1000);
    vehicle(2)->setDoorWidth(1200);
    mng->loadFromTask();
    // Joins a range of cells with a bar after each, so blank cells still count: six cleared axle
    // cells read as six bars.
    auto cells = [&](int row, int first, int last) {
        std::string texts;
        for (int col = first; col <= last; ++col)
            texts += grid->Cells(col, row) + "|";
        return texts;
    };
    edit(vgcKind, 3, "Trailer"); // shows the axles as the lorry did
    // The leading blank is the front axle's missing load limit, not a cleared cell.
    EXPECT_EQ(cells(3, vgcFATon, vgcBAMass), "|9000|1000|2000|3000|0|");
    edit(vgcKind, 3, "Container");
    EXPECT_EQ(cells(3, vgcFATon, vgcBAMass), "||||||");
    // Had the axles stayed at 1000 and 2000, their sum of 3000 would exceed 2500 and mark cells
    // the container does not use.
    edit(vgcLength, 3, "2500"); // the axles it held would overlap
    edit(vgcKind, 4, "Lorry");
    EXPECT_EQ(cells(4, vgcDWidth, vgcRoof), "||||");
    // Half of 1500 is 750, below the roof of 1000 that the row held as a freight car.
    edit(vgcWidth, 4, "1500"); // the roof it held would rise above half the width
    EXPECT_TRUE(mng->isValid());
    // This store makes vehicles of the new kinds. After the kinds are changed back, old values
    // could return only if the cells or the manager had kept them.
    mng->storeToTask();
    edit(vgcKind, 3, "Lorry");
    edit(vgcKind, 4, "FreightCar");
    mng->storeToTask();
    // The cleared cells store as an axle's neutral values: position 0, load -1 for no limit, and
    // mass 0.
    EXPECT_EQ(axles(vehicle(1))->frontAxlePos(), 0);
    EXPECT_EQ(axles(vehicle(1))->backAxleTon(), -1.0);
    EXPECT_EQ(axles(vehicle(1))->frontAxleMas(), 0.0);
    EXPECT_EQ(vehicle(2)->doorWidth(), 1500u); // the whole end
    EXPECT_EQ(dynamic_cast<ZEFA::KBX::IVehRoof*>(vehicle(2).get())->roofSize(), 0u);
}

TEST_F(GridMngVehiclesTest, AnUndoneKindChangeGivesBackWhatItCleared) {
    edit(vgcFAPos, 3, "7000"); // 8000 - 2000 < 7000: marked
    edit(vgcKind, 3, "Container");
    EXPECT_EQ(grid->Cells(vgcFAPos, 3), "");
    // The fault went with the cleared axle cells, so the container is valid although the lorry was
    // not.
    EXPECT_TRUE(mng->isValid());
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(vgcKind, 3), "Lorry");
    EXPECT_EQ(grid->Cells(vgcFAPos, 3), "7000");
    EXPECT_EQ(grid->Cells(vgcBATon, 3), "9000");
    // The undo restores the texts of the cleared cells and checks the row again, so the overlap of
    // 7000 + 2000 over 8000 is marked as before.
    EXPECT_TRUE(marked(vgcFAPos, 3));
    EXPECT_TRUE(marked(vgcLength, 3));
    form.undo.redo(1);
    EXPECT_EQ(grid->Cells(vgcFAPos, 3), "");
    EXPECT_EQ(grid->Cells(vgcBATon, 3), "");
    EXPECT_TRUE(mng->isValid());
}

TEST_F(GridMngVehiclesTest, TextsThatAreNoNumberAreFlaggedAndKeepTheValue) {
    mng->setAdvancedShown(true);
    // A whole number, a size, a load and a mass, each on a row whose kind has that column: the car
    // for the door, the lorry for the axles.
    for (auto [col, row] : {std::pair{vgcQuantity, 2}, {vgcDWidth, 4}, {vgcFATon, 3}, {vgcBAMass, 3}}) {
        edit(col, row, "abc");
        EXPECT_TRUE(marked(col, row)) << col;
        EXPECT_NE(grid->CellComment(col, row).find("abc"), std::string::npos) << col;
    }
    mng->storeToTask();
    // The store ignores the unreadable text and keeps what the vehicle had: the door of 2800 and
    // the front axle's missing limit.
    EXPECT_EQ(vehicle(2)->doorWidth(), 2800u);
    EXPECT_EQ(axles(vehicle(1))->frontAxleTon(), -1.0);

    // A number beyond the column's bounds is marked with the column's limit, as its text says.
    for (auto [col, row, text, message] :
         {std::tuple{vgcQuantity, 2, "2000000", "Max quantity of vehicles is 1000000."},
          {vgcDWidth, 4, "100000001", "Max width of door is 100000000."},
          {vgcFATon, 3, "-1", "Min press-restriction for axle is 0."}}) {
        // The message names the bound that was crossed. A typed -1 is below the minimum even
        // though -1 is how the vehicle holds no limit; a blank cell is the way to enter that.
        edit(col, row, text);
        EXPECT_TRUE(marked(col, row)) << col;
        EXPECT_EQ(grid->CellComment(col, row), message) << col;
    }
    EXPECT_FALSE(mng->isValid());
}

TEST_F(GridMngVehiclesTest, ImportAndExchangeCarryKindsAsCodes) {
    // cellText and setCellText take the row first, while the grid's Cells and setCells take the
    // column first.
    EXPECT_EQ(mng->cellText(3, vgcKind), "1");
    grid->setCells(vgcKind, 2, "Spaceship");
    // A text that names no kind goes out as the code -100.
    EXPECT_EQ(mng->cellText(2, vgcKind), "-100");
    mng->setCellText(2, vgcKind, "2", true);
    EXPECT_EQ(grid->Cells(vgcKind, 2), "FreightCar");
    // A code without a kind comes in as Container, and the import below treats it the same way.
    mng->setCellText(2, vgcKind, "12", true);
    EXPECT_EQ(grid->Cells(vgcKind, 2), "Container");

    mng->executeAction(mng->actionOfKind(3)); // clearing marks the task
    // The two header rows and the new-entry row are left.
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(form.modified, 2);
    // Five equal rows, of which the last gets an unknown kind code.
    std::vector<GridMng::ImportedRow> rows(5, {{vgcName, "imported"}, {vgcKind, "1"}, {vgcLength, "7000"}});
    rows[4][vgcKind] = "12";
    mng->importRows(rows);
    EXPECT_EQ(grid->RowCount(), 8);
    // The imported rows are in the task at once, without a store by the test.
    ASSERT_EQ(task->vehicles()->size(), 5u);
    EXPECT_EQ(vehicle(0)->kind(), 1);
    EXPECT_EQ(vehicle(0)->size(0), 7000u);
    EXPECT_EQ(grid->Cells(vgcKind, 6), "Container");
    EXPECT_EQ(vehicle(4)->kind(), 0);
}

TEST_F(GridMngVehiclesTest, TheSwitchesGreyColumnsAndReachTheFeatures) {
    // Plays a click on the box: the state changes first, then the manager is told.
    grid->SetCheckBoxState(vgcFATon, 1, false);
    mng->checkBoxToggled(vgcFATon, 1, false);
    // The one box in the front axle's load column governs all six axle columns.
    for (int col = vgcFATon; col <= vgcBAMass; ++col)
        EXPECT_FALSE(mng->isColumnEnabled(col, 3)) << col;
    EXPECT_TRUE(form.notices.empty()); // the axle box tells nobody
    grid->SetCheckBoxState(vgcRoof, 1, false);
    mng->checkBoxToggled(vgcRoof, 1, false);
    EXPECT_TRUE(form.notices.empty());
    grid->SetCheckBoxState(vgcTonnage, 1, false);
    mng->checkBoxToggled(vgcTonnage, 1, false);
    // Of the three switches, the tonnage box alone sends a notice: setting 1, now 0.
    EXPECT_EQ(form.notices, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
    EXPECT_EQ(form.modified, 2); // a switch changes the task as a cell does
    EXPECT_EQ(form.undo.actions().size(), 3u);
    mng->storeToTask();
    // After the store, parameter 7 follows the axle box, 13 the roof box and 1 the tonnage box.
    EXPECT_FALSE(alg->getParam(7, nullptr));
    EXPECT_FALSE(alg->getParam(13, nullptr));
    EXPECT_FALSE(alg->getParam(1, nullptr));
    // The other direction: a setting changed elsewhere ticks the box and enables its columns
    // again.
    mng->settingChanged(7, 1, false);
    EXPECT_TRUE(grid->GetCheckBoxState(vgcFATon, 1));
    EXPECT_TRUE(mng->isColumnEnabled(vgcBAMass, 3));
}

TEST_F(GridMngVehiclesTest, DropsAddACheckedCopyOfADatabaseVehicle) {
    QObject source;
    bool accept = true;
    // An object that is no vehicle: dragOver must turn accept from true to false, and a drop that
    // comes anyway must add nothing.
    form.dragged = Ptr<ZEFA::Root>(new ZEFA::Root);
    mng->dragOver(&source, accept);
    EXPECT_FALSE(accept);
    mng->dragDrop(&source);
    EXPECT_EQ(grid->RowCount(), 6);

    Ptr<IVehicle> dragged = task->newVehicle(2, "wagon", nullptr);
    dynamic_cast<ZEFA::KBX::IVehRoof*>(dragged.get())->setRoofSize(1000);
    dragged->setSize(1, 2400);
    // A length of 0 shows that a dropped vehicle is checked like a typed one: it is added, with
    // its length marked.
    dragged->setSize(0, 0); // no length
    form.dragged = dragged;
    mng->dragOver(&source, accept);
    EXPECT_TRUE(accept);
    // Without a source the drag is refused, though the form still holds a vehicle that was
    // accepted a moment before.
    mng->dragOver(nullptr, accept);
    EXPECT_FALSE(accept);
    mng->dragDrop(&source);
    ASSERT_EQ(grid->RowCount(), 7);
    // The new vehicle takes row 5, where the new-entry row was.
    VehObject* object = mng->rowObject(5);
    ASSERT_NE(object, nullptr);
    // The row holds a copy, so editing it leaves the dragged vehicle alone.
    EXPECT_NE(object->vehicle, dragged);
    EXPECT_EQ(object->vehicle->name(), "wagon");
    EXPECT_EQ(grid->Cells(vgcRoof, 5), "1000");
    EXPECT_TRUE(marked(vgcLength, 5));
    // Recorded as an added row, so the drop can be undone in one step.
    EXPECT_EQ(form.undo.latest()->kind(), 5);
    EXPECT_EQ(form.modified, 2);
}

// A clone is the whole vehicle under its numbered name: a database semi-trailer's king-pin, card text,
// picture and names in other languages come along, also when the clone is undone and redone.
TEST_F(GridMngVehiclesTest, ACloneKeepsWhatTheRowsCellsDoNotShow) {
    Ptr<IVehicle> semi = add(4, "semi", 13600, 2480, 2700);
    auto* anchored = dynamic_cast<ZEFA::KBX::VehSemiTrailer*>(semi.get());
    auto* card = dynamic_cast<ZEFA::KBX::IVehInfo*>(semi.get());
    ASSERT_TRUE(anchored && card);
    anchored->setAnchorPos(1250);
    axles(semi)->setBackAxlePos(4300);
    card->setInfo("Three-axle curtain-sider");
    card->setImage("semi_trailer");
    // The name set while the language is "de" is kept beside the main one, so the row still shows
    // "semi" and the clone must bring both.
    card->setLanguage("de");
    semi->setName("Sattelauflieger");
    card->setLanguage("");
    semi->setDbId(17);
    mng->loadFromTask();
    // The last vehicle row, just above the new-entry row.
    const int row = grid->RowCount() - 2;
    grid->setSelectionRect(TGridRect{vgcName, row, vgcName, row});
    // Stores first, so that the clone is examined as it reaches the task and not as the grid holds
    // it. It is at index 3 because a clone goes in above its original, which moves to 4.
    auto cloneOf = [&] {
        mng->storeToTask();
        EXPECT_EQ(task->vehicles()->size(), 5u);
        return vehicle(3);
    };
    mng->executeAction(mng->actionOfKind(5));
    // The first pass checks the clone as made. The undo and redo at its end set up the second
    // pass, which puts the restored clone to the same checks.
    for (const char* step : {"cloned", "undone and redone"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(names(), (std::vector<std::string>{"box", "truck", "car", "semi (1)", "semi"}));
        Ptr<IVehicle> clone = cloneOf();
        auto* cloneAnchored = dynamic_cast<ZEFA::KBX::VehSemiTrailer*>(clone.get());
        auto* cloneCard = dynamic_cast<ZEFA::KBX::IVehInfo*>(clone.get());
        ASSERT_TRUE(cloneAnchored && cloneCard);
        EXPECT_EQ(cloneAnchored->anchorPos(), 1250);
        // A semi-trailer reports its king-pin as the front axle position.
        EXPECT_EQ(axles(clone)->frontAxlePos(), 1250);
        EXPECT_EQ(axles(clone)->backAxlePos(), 4300);
        EXPECT_EQ(cloneCard->info(), "Three-axle curtain-sider");
        EXPECT_EQ(cloneCard->image(), "semi_trailer");
        EXPECT_EQ(cloneCard->names().at("de"), "Sattelauflieger");
        EXPECT_EQ(clone->dbId(), 17u);
        EXPECT_NE(clone, vehicle(4));
        EXPECT_EQ(vehicle(4)->name(), "semi");
        form.undo.undo(1);
        form.undo.redo(1);
    }
}

// An undone kind change gives the row back what its cells do not show, though a store between made
// the row's vehicle of the other kind: a semi-trailer's king-pin comes back.
TEST_F(GridMngVehiclesTest, AnUndoneKindChangeGivesBackTheKingPin) {
    Ptr<IVehicle> semi = add(4, "semi", 13600, 2480, 2700);
    dynamic_cast<ZEFA::KBX::VehSemiTrailer*>(semi.get())->setAnchorPos(1250);
    dynamic_cast<ZEFA::KBX::IVehInfo*>(semi.get())->setInfo("Curtain-sider");
    mng->loadFromTask();
    const int row = grid->RowCount() - 2;
    edit(vgcKind, row, "Container");
    // From here the task holds a container with no king-pin, so the undo below has to bring the
    // old data from what it recorded itself.
    mng->storeToTask();
    ASSERT_EQ(vehicle(3)->kind(), 0);
    form.undo.undo(1);
    mng->storeToTask();
    auto* back = dynamic_cast<ZEFA::KBX::VehSemiTrailer*>(vehicle(3).get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->anchorPos(), 1250);
    EXPECT_EQ(dynamic_cast<ZEFA::KBX::IVehInfo*>(back)->info(), "Curtain-sider");
    // The visible cells must come back along with the hidden values.
    EXPECT_EQ(back->size(0), 13600u);
    // Redone and undone again, the same.
    form.undo.redo(1);
    mng->storeToTask();
    EXPECT_EQ(vehicle(3)->kind(), 0);
    form.undo.undo(1);
    mng->storeToTask();
    back = dynamic_cast<ZEFA::KBX::VehSemiTrailer*>(vehicle(3).get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->anchorPos(), 1250);
}

TEST_F(GridMngVehiclesTest, HintsAndKeysOfTheRowHeaders) {
    // The anchor goes in as the name of the link and comes back as the hint to show, blank when
    // there is none.
    std::string anchor = "alarm";
    mng->keyHint(3, 1, anchor);
    EXPECT_EQ(anchor, FormatHint(10));
    anchor = "alarm";
    mng->keyHint(3, 4, anchor);
    EXPECT_EQ(anchor, "");
    anchor = "alarm";
    mng->titleKeyHint(anchor);
    EXPECT_EQ(anchor, "Some vehicles are incorrect");

    grid->setSelectionRect({vgcName, 2, vgcName, 2});
    int key = Qt::Key_Up;
    // A key set to 0 has been used up. The first row cannot move further up, so the key is taken
    // but nothing is recorded.
    mng->keyDown(key, Qt::ShiftModifier);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form.undo.actions().empty());
    key = Qt::Key_Down;
    mng->keyDown(key, Qt::ShiftModifier);
    // The selected row changes places with the one below it.
    EXPECT_EQ(names(), (std::vector<std::string>{"truck", "box", "car"}));
    EXPECT_FALSE(mng->isAdvancedShown()); // shown only for the move

    edit(vgcDPos, 4, "abc"); // a fault in an advanced column only
    // The advanced columns must be shown before the faulty cell can be selected, as its column is
    // hidden at first.
    mng->titleAnchorClick("alarm");
    EXPECT_TRUE(mng->isAdvancedShown());
    EXPECT_EQ(grid->Selection().Left, vgcDPos);
}

TEST_F(GridMngVehiclesTest, SortsAreRefusedOrRecordedSoUndoFindsItsRows) {
    // The number column, the names and a hidden column do not sort. The flag starts as true, so
    // each refusal has to be written by canSort.
    for (int col : {1, int(vgcName), int(vgcDWidth)}) {
        bool allow = true;
        mng->canSort(col, allow);
        EXPECT_FALSE(allow) << col;
    }
    // An edit made before the sort, on row 2, which holds the box only as long as the order is the
    // first one.
    edit(vgcHeight, 2, "2100");
    bool allow = false;
    mng->canSort(vgcLength, allow);
    ASSERT_TRUE(allow);
    // Descending by length: 12000, 8000, 6000.
    grid->SortByColumn(vgcLength, false);
    mng->sorted(vgcLength);
    EXPECT_EQ(names(), (std::vector<std::string>{"car", "truck", "box"}));
    EXPECT_EQ(form.undo.latest()->description(), "Sort Vehicles by Length");
    edit(vgcName, 2, "renamed");
    // Actions know their cells by row, so the sort has to be undone before the height edit: on the
    // sorted grid, row 2 is the car.
    form.undo.undo(2); // the rename, then the sort
    EXPECT_EQ(names(), (std::vector<std::string>{"box", "truck", "car"}));
    form.undo.undo(1);
    EXPECT_EQ(grid->Cells(vgcHeight, 2), "2400");
    EXPECT_EQ(grid->Cells(vgcHeight, 4), "2700");
    // Replays the height edit, the sort and the rename in that order. The box ends on row 4 with
    // its height of 2100, and the rename reaches the car on row 2.
    form.undo.redo(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"renamed", "truck", "box"}));
    EXPECT_EQ(grid->Cells(vgcHeight, 4), "2100");
}

// Loading runs the same check, 7000 + 2000 against 8000, but only marks the cells. The position is
// set to 0 by a store, not by a load.
TEST_F(GridMngVehiclesTest, ALoadedOverlappingLorryShowsItsAlarmUnchanged) {
    axles(vehicle(1))->setFrontAxlePos(7000);
    mng->loadFromTask();
    EXPECT_TRUE(marked(vgcFAPos, 3));
    EXPECT_FALSE(mng->isValid());
    EXPECT_EQ(axles(vehicle(1))->frontAxlePos(), 7000);
    EXPECT_NE(panel.CaptionText().find("href=\"alarm\""), std::string::npos);
}

TEST_F(GridMngVehiclesTest, ALorrySurvivesALanguageSwitch) {
    // A reference into the shared texts, so the change is seen by everything that reads them until
    // it is put back below.
    TextElement& lorry = otherTexts("vehicles")[textKey(1)];
    std::string english = lorry.name;
    lorry.name = "Lastwagen";
    TextContainer section;
    section["Kind"] = TextElement("Art", "Fahrzeugart", 2);
    // The kind cell holds a translated word, so the switch has to rewrite it; otherwise the next
    // store would find no kind of that name and fall back to a container.
    mng->applyTexts(section);
    EXPECT_EQ(grid->Cells(vgcKind, 3), "Lastwagen");
    EXPECT_EQ(vehGridColDescrs[vgcKind].caption, "Art");
    EXPECT_FALSE(mng->isAdvancedShown());
    mng->storeToTask();
    EXPECT_EQ(vehicle(1)->kind(), 1);
    // Puts the shared texts and column descriptions back for the tests that follow. The checks
    // above are EXPECTs, which do not leave the test early, so this is reached even when one
    // fails.
    lorry.name = english;
    initVehGridColDescrs();
}

TEST_F(GridMngVehiclesTest, ANameFormatOfTheWrongShapeFallsBack) {
    TextElement& format = otherTexts("vehicles")["new"];
    std::string before = format.name;
    // The format must take exactly one number; with other placeholders, formatting the counter
    // would read arguments that were not passed.
    for (const char* text : {"%s%s", "car %d of %d", ""}) {
        format.name = text;
        // Reset so that each bad format is asked for the first name.
        mng->nameCounter = 0;
        EXPECT_EQ(mng->newVehicleName(), "vehicle01") << text;
    }
    format.name = "Wagen %03d";
    // The counter went to 1 in the last pass, so this name gets 2, padded to three digits by the
    // format.
    EXPECT_EQ(mng->newVehicleName(), "Wagen 002");
    format.name = before;
}

TEST_F(GridMngVehiclesTest, EditsGoThroughTheEditorsAndUndo) {
    QStyleOptionViewItem option;
    // The model takes the row first, unlike Cells.
    auto index = grid->model()->index(3, vgcLength);
    std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(grid->viewport(), option, index));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    line->setText("100");
    // Writes the editor's text through the delegate, the way the view does, instead of the edit()
    // helper.
    grid->itemDelegate()->setModelData(line, grid->model(), index);
    // The text must be in the model before this call, which checks the cell and records the edit
    // at the form's position.
    grid->OnEditingDone();
    EXPECT_EQ(grid->Cells(vgcLength, 3), "100");
    EXPECT_EQ(grid->CellComment(vgcFAPos, 3), "Incorrect positions of axles.");
    // The model and Cells must agree, also after undo and redo, or the view would paint an old
    // value.
    EXPECT_EQ(grid->model()->data(index).toString(), "100");
    form.undo.undo(1);
    EXPECT_EQ(grid->model()->data(index).toString(), "8000");
    EXPECT_EQ(grid->CellComment(vgcLength, 3), "");
    form.undo.redo(1);
    EXPECT_EQ(grid->Cells(vgcLength, 3), "100");
    EXPECT_EQ(grid->CellComment(vgcLength, 3), "Incorrect positions of axles.");

    std::unique_ptr<QWidget> kinds(
        grid->itemDelegate()->createEditor(grid->viewport(), option, grid->model()->index(3, vgcKind)));
    // Opening the kind cell fills the drop-down list with the five kinds.
    EXPECT_EQ(grid->ComboItems().size(), 5u);
    std::unique_ptr<QWidget> none(
        grid->itemDelegate()->createEditor(grid->viewport(), option, grid->model()->index(2, vgcFATon)));
    EXPECT_EQ(none, nullptr); // a container's axles are not edited
}

} // namespace
