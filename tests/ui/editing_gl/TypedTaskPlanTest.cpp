// Tasks typed into the main window with real keys and clicks, each exercising rules (axles with and
// without limits and beyond the body, a semi-trailer, a roof, pallets with stock, turns restricted,
// fragility and load limits, floor-only pieces, round pieces, a group of whole sets, orders on and off,
// the speed, principle and pallet use changed): the window's run is sound by the whole-plan audit, the
// plan of its saved file is the window's place by place, the reopened file shows every typed value, and
// undo and redo of the typing pass back through every step.
#include "support/PlanScenarios.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/editing_gl/TypedTask.h"
#include "ui/main/MainFormFixture.h"

#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "engine/view3d/HeadlessGLSurface.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/undo_redo/URManager.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mainform {
namespace {

using Cells = std::map<std::string, std::string>;

// A typed task: the rows of each table, the item groups first (a group of whole sets: its name, its
// sets and its members), the algorithm rows clicked (check boxes and radio buttons), the lists chosen
// and the header switches clicked off.
struct TypedGroup {
    // Picks the action that makes the group: typeGroup appends the digit to "actNewItmGroup", so 2
    // triggers "actNewItmGroup2".
    int kind; // 0 whole sets, 1 no vehicle holds every member, 2 one member a vehicle
    const char* name;
    const char* sets;
    // Listed top to bottom as the table ends up showing them. typeGroup types a member's cells and
    // nothing else, so a member keeps kindSteps at -1 and boxes empty; a box listed here would be
    // expected as ticked without having been clicked.
    std::vector<TypedRow> members;
};
// A list of an item row opened and the entry `steps` below its first taken, which shows `shown`.
struct TypedChoice {
    // Counts from 0 over the task's plain items, leaving out the group rows above them: in a task
    // with a group, item 1 is still the second entry of `items`.
    int item;
    int col;
    int steps;
    // The text the cell must show once the list is closed, and again after the saved file is
    // reopened.
    const char* shown;
};
// The tasks below fill this by position, so the order of the fields matters. The two fields with
// default values may be left off; a task that needs algNumbers has to spell out palletsOnly before
// it.
struct TypedTask {
    std::vector<TypedRow> vehicles;
    std::vector<TypedRow> pallets;
    std::vector<TypedGroup> groups;
    std::vector<TypedRow> items;
    std::vector<TypedChoice> choices;
    // Rows of gridAlg, clicked in column 2 in the order given.
    std::vector<int> algClicks;
    // The steps start from the entry the list shows at that moment, while TypedChoice counts from
    // the first entry. A 1 here therefore means the entry after the current setting.
    std::vector<std::pair<int, int>> algChoices; // row, steps down the list
    // A pointer to the window's grid member and a column. The tasks are written before a window
    // exists, so the grid is looked up with f.*grid when the task is typed. The switch is clicked
    // in header row 1 and must be on beforehand, as the click flips it.
    std::vector<std::pair<TAdvStringGrid * TMainForm::*, int>> switchesOff;
    // Compared as a whole set with what Run asked: a question missing and a question too many both
    // fail, while the order and repeats of a question do not count.
    std::set<std::string> questions; // the questions Run asks, each answered Yes
    // Handed to both audits, the one of the window's plan and the one of the saved file's plan.
    bool palletsOnly = false;
    std::vector<std::pair<int, const char*>> algNumbers{}; // row, text
};

// Where each typed value stands: the table, column and row, and the text or box it holds.
struct TypedValue {
    TAdvStringGrid* grid;
    int col;
    // The row where the value stands when the typing is over, which for a group's member is not
    // the row it was typed in.
    int row;
    // The texts "[x]" and "[ ]" are reserved for boxes: shownValue reads the check box for them
    // and the cell's text for anything else. An empty text expects a blank cell.
    std::string text; // "[x]" a box clicked on
};

// Drives one typed task through the window and keeps two records on the way. `steps` holds the
// tables after each change, for undo and redo to be matched against; `values` holds what each
// typed cell must show, checked after the typing and again after reopening. The test framework
// builds a new fixture for each test, so both start empty.
class TypedTaskPlanTest : public MainFormTest {
protected:
    // The thread's off-screen context is made first and kept, as the step pictures keep it: the display
    // driver then stays loaded to the end, where the leak check tells its own allocations by its name.
    TMainForm& shown() {
        ZEFA::KBX::HeadlessGLContext::kept();
        return withAdvancedColumns(shownActive(make()));
    }
    // The tables as undo and redo keep them: of the algorithm's settings only the speed.
    static Cells undoableCells(TMainForm& f) {
        Cells cells = taskCells(f);
        // Drops the settings from row afStyle down, since undo leaves them alone and they would
        // make tables differ that undo counts as equal. The rows above afStyle, the speed, stay.
        for (int row = afStyle; row < f.gridAlg->RowCount(); ++row)
            for (int col = 2; col < f.gridAlg->ColCount(); ++col)
                cells.erase("gridAlg (" + std::to_string(col) + ", " + std::to_string(row) + ")");
        return cells;
    }
    // Records the tables after a typing step that changed them.
    void step(TMainForm& f) {
        Cells now = undoableCells(f);
        // Neighbouring steps therefore differ, which the search in expectUndoRedoSteps relies on.
        // A click on a setting that undoableCells drops leaves no step.
        if (steps.empty() || steps.back() != now)
            steps.push_back(std::move(now));
    }
    void typeRowOf(TMainForm& f, TAdvStringGrid* grid, int nameCol, int kindCol, const TypedRow& row) {
        // Read before typing, while the new-entry row is still the last one. Once the row is
        // filled a new-entry row follows it, and the same expression would name that one.
        const int at = grid->RowCount() - 1;
        typeRow(grid, nameCol, kindCol, row, [&] { step(f); });
        noteValues(grid, at, row);
    }
    void noteValues(TAdvStringGrid* grid, int row, const TypedRow& typed) {
        // The first cell must be the name: typeRow types it into nameCol without looking at its
        // column number, while here the column given is the one checked.
        for (const auto& [col, text] : typed.cells)
            values.push_back({grid, col, row, text});
        // A click flips the box, so "[x]" holds for boxes that a new row shows unticked.
        for (int col : typed.boxes)
            values.push_back({grid, col, row, "[x]"});
    }
    // A new group of whole sets, its name and sets typed, each member added with the group row's "+"
    // and typed in its row.
    void typeGroup(TMainForm& f, const TypedGroup& group) {
        // Rows noted in `values` are fixed numbers, and a new group goes in at the top of the
        // table. Groups are therefore typed before plain items, and a task has at most one: a
        // second would push down the rows noted for the first.
        TAdvStringGrid* grid = f.gridItm;
        mainAction(("actNewItmGroup" + std::to_string(group.kind)).c_str())->trigger();
        step(f);
        // The new group's row is the first one below the header rows.
        const int row = grid->FixedRows();
        typeIn(grid, igcName, row, group.name);
        step(f);
        typeIn(grid, igcQuantity, row, group.sets);
        step(f);
        values.push_back({grid, igcName, row, group.name});
        values.push_back({grid, igcQuantity, row, group.sets});
        // Each "+" puts its new member first in the group: the members are typed last to first.
        const int members = static_cast<int>(group.members.size());
        // With the members Box and Lid, i = 1 types Lid into row + 1. The next "+" puts a new row
        // there, Lid moves down to row + 2, and i = 0 types Box into row + 1. The table then reads
        // Box, Lid, as the task lists them.
        for (int i = members - 1; i >= 0; --i) {
            // The click below needs a point inside the viewport, so the group's row is scrolled
            // into view first and the pending events are handled before its rectangle is taken.
            grid->ScrollInView(2, row);
            QApplication::processEvents();
            // The model is asked by displayed row, which DisplRowIndex gives for the grid's own
            // row number. The rectangle is in viewport coordinates, the ones mouseClick on the
            // viewport expects.
            const QRect links = grid->visualRect(grid->model()->index(grid->DisplRowIndex(row), 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(links.left() + 8, links.center().y()));
            QApplication::processEvents();
            step(f);
            const TypedRow& typed = group.members[static_cast<size_t>(i)];
            // Typed straight into row + 1 and not through typeRow, which writes to the table's
            // last row.
            for (const auto& [col, text] : typed.cells) {
                typeIn(grid, col, row + 1, text);
                step(f);
            }
            // Notes the final place and not the row just typed in: of two members, the one with i
            // = 1 ends at row + 2 after the other is put above it.
            noteValues(grid, row + 1 + i, typed);
        }
    }
    void typeTask(TMainForm& f, const TypedTask& task) {
        // Records the untouched tables as the first step, the state that undo has to come back to
        // at its end.
        step(f);
        expandTable(f, f.pnlTaskVeh);
        for (const TypedRow& row : task.vehicles)
            typeRowOf(f, f.gridVeh, vgcName, vgcKind, row);
        expandTable(f, f.pnlTaskPal);
        // Pallets have no kind column, hence the -1. Their rows must keep kindSteps at -1 too, or
        // typeRow would look for a kind list.
        for (const TypedRow& row : task.pallets)
            typeRowOf(f, f.gridPal, pgcName, -1, row);
        expandTable(f, f.pnlTaskItm);
        for (const TypedGroup& group : task.groups)
            typeGroup(f, group);
        // Taken after the groups and before the items: the new-entry row at this moment is the row
        // the first plain item will fill. Choices are counted from it, so item 1 stands at
        // firstItem + 1 however many group rows are above.
        const int firstItem = f.gridItm->RowCount() - 1;
        for (const TypedRow& row : task.items)
            typeRowOf(f, f.gridItm, igcName, igcKind, row);
        for (const TypedChoice& choice : task.choices) {
            chooseInList(f.gridItm, choice.col, firstItem + choice.item, choice.steps);
            step(f);
            values.push_back({f.gridItm, choice.col, firstItem + choice.item, choice.shown});
        }
        // Switched off after the rows are typed, so a column such as igcOrder takes its values
        // while its switch is still on. Those values stay in `values` and must still be shown with
        // the switch off.
        for (const auto& [grid, col] : task.switchesOff) {
            testsupport::clickCheckBox(*(f.*grid), col, 1);
            step(f);
            values.push_back({f.*grid, col, 1, "[ ]"});
        }
        TAdvStringGrid* alg = f.gridAlg;
        expandTable(f, f.pnlTaskAlg);
        // A click flips a node, so only the sections whose state is set are clicked and the others
        // stay as they are. This comes before the settings, whose rows are clicked by their place
        // on the screen.
        for (int node : {afSpeed, afStyle, afFeatures, afRules})
            if (alg->GetNodeState(node))
                testsupport::clickNode(*alg, node);
        for (int row : task.algClicks) {
            testsupport::clickCheckBox(*alg, 2, row);
            step(f);
        }
        for (const auto& [row, down] : task.algChoices) {
            // Unlike chooseInList above, this does not go to the top of the list first, so the
            // result depends on the setting shown before it.
            chooseSetting(alg, row, down);
            step(f);
        }
        for (const auto& [row, text] : task.algNumbers) {
            typeIn(alg, 2, row, text);
            values.push_back({alg, 2, row, text});
        }
    }
    // What the typed value's cell shows now.
    static std::string shownValue(const TypedValue& v) {
        // A value about a box whose cell has none comes back as "(no box)", so the check fails and
        // says why instead of comparing with the cell's text.
        if (v.text == "[x]" || v.text == "[ ]")
            return v.grid->HasCheckBox(v.col, v.row)
                       ? (v.grid->GetCheckBoxState(v.col, v.row) ? "[x]" : "[ ]")
                       : "(no box)";
        return v.grid->Cells(v.col, v.row);
    }
    void expectTypedValues() const {
        // A mismatch does not end the loop, so one run reports each value that differs. The grids
        // are the window's own and outlive New and Open, which lets the same list be checked again
        // after reopening.
        for (const TypedValue& v : values)
            EXPECT_EQ(shownValue(v), v.text)
                << v.grid->objectName().toStdString() << " column " << v.col << " row " << v.row;
    }
    // Runs the tables' task to its page's end, each question answered Yes; the solution of the page.
    ZEFA::Ptr<ZEFA::KBX::Solution> run(TMainForm& f, const std::set<std::string>& questions) {
        // Counted before the run: the page it adds goes to the end, so the old count is the new
        // page's index.
        const int pages = f.pagerMain_->count();
        // Set before the trigger, because Run asks its questions while the action is carried out.
        // It stays set afterwards, and expectTaskHolds changes it before New.
        alerts.defaultAnswer = answerYes;
        f.actRun->trigger();
        std::set<std::string> asked;
        // The calls are not cleared before the run, so an alert left over from the typing would be
        // counted as a question and fail the comparison.
        for (const auto& call : alerts.calls)
            asked.insert(call.key);
        EXPECT_EQ(asked, questions);
        alerts.calls.clear();
        EXPECT_EQ(f.pagerMain_->count(), pages + 1);
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(pages));
        if (!frame)
            return nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 600000));
        // Alerts that came up during the planning are dropped here, because expectFilePlans takes
        // an alert in the list as a sign that saving failed.
        alerts.calls.clear();
        return frame->solution;
    }
    // The pallet stocks the run began with, as typed, of the solution's working rows.
    static testsupport::StockCounts typedStocks(const ZEFA::KBX::Solution& s, const TypedTask& task) {
        // The audit needs the stock for each pallet type, keyed by the solution's own pallet
        // objects, while the task knows the pallets by name. The two are matched by name, so
        // pallet names within a task must differ. "Euro" typed with "3" gives 3 for the object
        // named Euro; "Half" with a blank quantity gets no entry.
        testsupport::StockCounts stocks;
        const auto pallets = s.rest ? s.rest->pallets() : nullptr;
        // Without a rest or its pallets the loop runs over an empty container. The conditional
        // yields a temporary, which the range-for keeps alive to its end.
        for (const auto& p : pallets ? pallets->container() : ZEFA::KBX::VehicleList::Container())
            for (const TypedRow& row : task.pallets)
                if (const auto* type = dynamic_cast<const ZEFA::KBX::PalletVehicle*>(p.get());
                    type && type->name() == row.cells.front().second)
                    for (const auto& [col, text] : row.cells)
                        if (col == pgcQuantity && *text) // a blank stock is unlimited
                            stocks[type] = static_cast<uint32_t>(std::stoul(text));
        return stocks;
    }
    static std::string faultsOf(const testsupport::PlanAudit& audit) {
        // One fault a line, so comparing the text with "" prints the faults themselves when an
        // audit fails.
        std::string text;
        for (const std::string& fault : audit.faults)
            text += fault + "\n";
        return text;
    }
    // Undo to the first step and redo to the last: undo passes through every step recorded, last to
    // first (a row typed below the last one is inserted, then given its value: two steps of undo), and
    // redo passes back through the same tables. Of the algorithm's settings only the speed is undone.
    void expectUndoRedoSteps(TMainForm& f) {
        const auto walk = [&f](TAction* action, const std::function<bool()>& can) {
            // The walk begins with the tables as they are now and adds a state only when it
            // differs from the last, so an undo that leaves these cells unchanged adds nothing.
            // The bound of 500 ends the walk if the action never runs out.
            std::vector<Cells> passed{undoableCells(f)};
            for (int n = 0; can() && n < 500; ++n) {
                action->trigger();
                if (Cells now = undoableCells(f); now != passed.back())
                    passed.push_back(std::move(now));
            }
            return passed;
        };
        const std::vector<Cells> undone = walk(f.actEditUndo(), [&f] { return f.undoManager().canUndo(); });
        // The search goes forward from the last match, so the steps must be met in order, with
        // other states allowed between them. For steps A, B, C and undone states C, X, B, A, the
        // matches are at 0, 2 and 3 and X is passed over.
        auto next = undone.begin();
        for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
            next = std::find(next, undone.end(), *s);
            ASSERT_NE(next, undone.end()) << "undo passes by step " << steps.rend() - s - 1;
        }
        // Undo must stop exactly at the tables before typing and go no further back.
        EXPECT_EQ(undone.back(), steps.front());
        const std::vector<Cells> redone = walk(f.actEditRedo(), [&f] { return f.undoManager().canRedo(); });
        // Stricter than the search above: redo has to show the same states as undo in reverse, the
        // ones in between included. It also leaves the window with the typed task, which the
        // caller then saves again.
        EXPECT_EQ(redone, std::vector<Cells>(undone.rbegin(), undone.rend()));
    }
    // Save As to the file, read and planned by a fresh objective as a file is: sound, and placed as
    // the window placed it.
    void expectFilePlans(TMainForm& f, const std::string& file, const TypedTask& task,
                         const std::vector<std::string>& placed) {
        // The answer must be in place before the action is triggered, as the save dialog takes its
        // file name from here.
        dialogAnswers = {file};
        f.actSaveAs->trigger();
        // The key after << is read only when the check fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(alerts.calls.empty()) << alerts.calls.front().key;
        ZEFA::Ptr<ZEFA::KBX::Objective> read(new ZEFA::KBX::Objective);
        // Read into an objective of its own, so nothing the window holds can stand in for a value
        // the file lacks.
        ASSERT_EQ(read->loadFile(file.c_str(), ZEFA::KBX::dataWhole), ZEFA::KBX::streamOk);
        ZEFA::Ptr<ZEFA::KBX::Solution> filed;
        EXPECT_EQ(faultsOf(testsupport::planAudited(*read, task.palletsOnly, &filed)), "");
        // Compared line by line and in order: vehicles, boxes and coordinates must agree, and so
        // must the sequence in which they are listed.
        EXPECT_EQ(placedBoxes(*filed), placed);
    }
    // The whole check of a typed task: (a) the window's run audited, (b) the saved file planned as the
    // window planned, (c) the reopened file showing every typed value, (d) undo and redo of the typing.
    void expectTaskHolds(const TypedTask& task) {
        TMainForm& f = shown();
        typeTask(f, task);
        // Checked before the run, so that a value the table did not take shows up here and not as
        // an odd plan later.
        expectTypedValues();
        const ZEFA::Ptr<ZEFA::KBX::Solution> plan = run(f, task.questions);
        // run gives null when the new page has no solution frame; the steps below all need the
        // plan, so the check ends here.
        ASSERT_TRUE(plan);
        EXPECT_EQ(faultsOf(testsupport::auditWithFleet(*plan, testsupport::taskPieces(f.objective->items()),
                                                       typedStocks(*plan, task), *f.objective->tsk, nullptr,
                                                       task.palletsOnly)),
                  "");
        const std::vector<std::string> placed = placedBoxes(*plan);
        // Two empty plans would compare as equal, so the comparisons with `placed` count only when
        // something was placed.
        EXPECT_FALSE(placed.empty());

        const std::string file = path("typed.kbx");
        // Saved before undo and redo touch the tables, so this file holds what the typing alone
        // produced. It is the file opened again at the end.
        expectFilePlans(f, file, task, placed);
        // The task that redo ends with is the one typed.
        expectUndoRedoSteps(f);
        // A second file name keeps typed.kbx as it was saved from the typing.
        expectFilePlans(f, path("redone.kbx"), task, placed);

        alerts.defaultAnswer = answerNo; // New leaves the task unsaved
        // Clears the tables first, so the values checked at the end can only have come from the
        // file. The question New may ask is then removed, leaving the list to what Open reports.
        f.actNewTask->trigger();
        alerts.calls.clear();
        dialogAnswers = {file};
        f.actOpen->trigger();
        EXPECT_TRUE(alerts.calls.empty());
        expectTypedValues();
    }

    std::vector<Cells> steps;
    std::vector<TypedValue> values;
};

// Vehicle kinds from the list's top: container, lorry, freight car, trailer, semi-trailer; item kinds:
// box, round piece.

TEST_F(TypedTaskPlanTest, ALorryWithOddAxlesAndASemiTrailerCarryPalletsOfStockAndRuledItemsInOrder) {
    // The lorry's vgcFATon is cleared while its vgcBATon is 5200.5, so one vehicle has an axle
    // with a limit and one without, and both its axle positions are negative. Barrel, a round
    // piece, is typed without a width. Orders 1 and 2 together with axle limits bring the one
    // question expected.
    expectTaskHolds({{{1,
                       {{vgcName, "Odd lorry"},
                        {vgcQuantity, "1"},
                        {vgcLength, "7300"},
                        {vgcWidth, "2450"},
                        {vgcHeight, "2600"},
                        {vgcTonnage, "9000"},
                        {vgcFATon, ""},
                        {vgcBATon, "5200.5"},
                        {vgcFAPos, "-400"},
                        {vgcBAPos, "-250"},
                        {vgcFAMass, "2100"},
                        {vgcBAMass, "1500"}},
                       {}},
                      {4,
                       {{vgcName, "Semi"},
                        {vgcQuantity, "1"},
                        {vgcLength, "13620"},
                        {vgcWidth, "2480"},
                        {vgcHeight, "2750"},
                        {vgcTonnage, "25000"},
                        {vgcFATon, "12000"},
                        {vgcBATon, "18000"},
                        {vgcFAPos, "1000"},
                        {vgcBAPos, "3000"},
                        {vgcFAMass, "2500"},
                        {vgcBAMass, "5000"}},
                       {}}},
                     {{-1,
                       {{pgcName, "Euro"},
                        {pgcQuantity, "3"},
                        {pgcPanHeight, "144"},
                        {pgcLength, "1200"},
                        {pgcWidth, "800"},
                        {pgcHeight, "1600"},
                        {pgcTonnage, "900"},
                        {pgcPanMass, "25"}},
                       {}}},
                     {},
                     {{-1,
                       {{igcName, "Crate"},
                        {igcQuantity, "6"},
                        {igcLength, "1100"},
                        {igcWidth, "700"},
                        {igcHeight, "650"},
                        {igcMass, "80.25"},
                        {igcOrder, "1"}},
                       {igcHFixed}},
                      {-1,
                       {{igcName, "Carton"},
                        {igcQuantity, "30"},
                        {igcLength, "600"},
                        {igcWidth, "400"},
                        {igcHeight, "300"},
                        {igcMass, "12.5"},
                        {igcOrder, "2"},
                        {igcFragility, "1"},
                        {igcLPress, "50"},
                        {igcWPress, "60"},
                        {igcHPress, "70"}},
                       {igcLFixed}},
                      {1,
                       {{igcName, "Barrel"},
                        {igcQuantity, "4"},
                        {igcLength, "580"},
                        {igcHeight, "880"},
                        {igcMass, "210"},
                        {igcOrder, "2"}},
                       {}}},
                     {{0, igcBottom, 1, "item"}},
                     {afSlow, afPlanesBot},
                     {{afPallet, 1}},
                     {},
                     {"run_order_vs_axles"}});
}

TEST_F(TypedTaskPlanTest, AFreightCarWithARoofTakesAGroupOfWholeSetsAndRoundPiecesWithOrdersOff) {
    // The orders 3 and 1 are typed and then switched off in the header, so they must still be
    // shown. The empty set of questions means Run must ask nothing. Box and Lid are typed without
    // sizes and keep those a new member row has. palletsOnly is written out as false just to reach
    // the three typed numbers behind it.
    expectTaskHolds({{{2,
                       {{vgcName, "Car"},
                        {vgcQuantity, "2"},
                        {vgcLength, "13844"},
                        {vgcWidth, "2764"},
                        {vgcHeight, "2500"},
                        {vgcTonnage, "68000"},
                        {vgcDWidth, "3800"},
                        {vgcDHeight, "2200"},
                        {vgcDPos, "5020"},
                        {vgcRoof, "410"}},
                       {}}},
                     {},
                     {{0,
                       "Set",
                       "3",
                       {{-1, {{igcName, "Box"}, {igcQuantity, "2"}, {igcMass, "5"}}, {}},
                        {-1, {{igcName, "Lid"}, {igcQuantity, "1"}, {igcMass, "1.5"}}, {}}}}},
                     {{1,
                       {{igcName, "Butt"},
                        {igcQuantity, "12"},
                        {igcLength, "600"},
                        {igcHeight, "900"},
                        {igcMass, "150"},
                        {igcOrder, "3"}},
                       {}},
                      {-1,
                       {{igcName, "Heavy"},
                        {igcQuantity, "5"},
                        {igcLength, "1200"},
                        {igcWidth, "1000"},
                        {igcHeight, "900"},
                        {igcMass, "400"},
                        {igcOrder, "1"}},
                       {}}},
                     {{1, igcBottom, 1, "item"}},
                     {afNorm, afPlanesSqr},
                     {{afCompact, 1}},
                     {{&TMainForm::gridItm, igcOrder}},
                     {},
                     false,
                     {{afDoorArea, "1500"}, {afChink, "30"}, {afOverfall, "50"}}});
}

TEST_F(TypedTaskPlanTest, ATrailerPackedByRowsWithPalletsAndPricesIsAskedEachQuestionThatApplies) {
    // The blank pallet quantity leaves Half without an entry in the typed stocks, so the audit
    // takes it as unlimited. The item orders are switched off, and no question about orders is in
    // the set; the four listed must come up in one run.
    expectTaskHolds(
        {{{3,
           {{vgcName, "Trailer"},
            {vgcQuantity, "1"},
            {vgcLength, "9000"},
            {vgcWidth, "2450"},
            {vgcHeight, "2650"},
            {vgcTonnage, "16000"},
            {vgcFATon, "8000"},
            {vgcBATon, "10000"},
            {vgcFAPos, "1500"},
            {vgcBAPos, "7000"},
            {vgcFAMass, "1700"},
            {vgcBAMass, "2000"}},
           {}}},
         {{-1,
           {{pgcName, "Half"},
            {pgcQuantity, ""},
            {pgcPanHeight, "100"},
            {pgcLength, "800"},
            {pgcWidth, "600"},
            {pgcHeight, "1000"},
            {pgcTonnage, "500"}},
           {}}},
         {},
         {{-1,
           {{igcName, "Priced"},
            {igcQuantity, "10"},
            {igcLength, "400"},
            {igcWidth, "300"},
            {igcHeight, "250"},
            {igcMass, "8"},
            {igcPrice, "12.75"}},
           {}},
          {-1,
           {{igcName, "Fragile"},
            {igcQuantity, "8"},
            {igcLength, "500"},
            {igcWidth, "500"},
            {igcHeight, "400"},
            {igcMass, "3"},
            {igcFragility, "2"},
            {igcHPress, "20"}},
           {}}},
         {},
         {afFull, afRowsAll},
         {},
         {{&TMainForm::gridItm, igcOrder}},
         {"run_compact_vs_axles", "run_rows_vs_axles", "run_rows_vs_pallets", "run_rows_vs_price"}});
}

TEST_F(TypedTaskPlanTest, PalletsWithoutVehiclesOneWithoutAHeightLimitAreLoadedAfterTheQuestion) {
    // With no vehicles the pallets themselves are loaded. The blank pgcHeight is typed as a
    // cleared cell and brings the question run_pallet_inf_size.
    TypedTask task{
        {},
        {{-1,
          {{pgcName, "Open"},
           {pgcQuantity, "3"},
           {pgcPanHeight, "150"},
           {pgcLength, "1200"},
           {pgcWidth, "1000"},
           {pgcHeight, ""},
           {pgcTonnage, "1200"},
           {pgcPanMass, "30"}},
          {}}},
        {},
        {{-1,
          {{igcName, "Sack"},
           {igcQuantity, "24"},
           {igcLength, "600"},
           {igcWidth, "400"},
           {igcHeight, "200"},
           {igcMass, "25"}},
          {}},
         {1,
          {{igcName, "Drum"}, {igcQuantity, "4"}, {igcLength, "500"}, {igcHeight, "800"}, {igcMass, "90"}},
          {}}},
        {},
        {},
        {{afPallet, 1}},
        {},
        {"run_pallet_inf_size"}};
    // Set by name because the braces above stop at the questions. Both audits must get it, or they
    // would judge the plan by other terms than the run.
    task.palletsOnly = true;
    expectTaskHolds(task);
}

TEST_F(TypedTaskPlanTest, AGroupOfMixedOrdersAndAPieceNoPalletTakesBringTheirQuestionsOnPalletsOnly) {
    // Two conditions each bring a question: Part A has order 1 and Part B order 2 within one
    // group, and Long, at 2500, is longer than the pallet's 1200 by 800.
    expectTaskHolds({{{0,
                       {{vgcName, "Box car"},
                        {vgcQuantity, "1"},
                        {vgcLength, "5898"},
                        {vgcWidth, "2352"},
                        {vgcHeight, "2393"},
                        {vgcTonnage, "21000"}},
                       {}}},
                     {{-1,
                       {{pgcName, "Euro"},
                        {pgcQuantity, "5"},
                        {pgcPanHeight, "144"},
                        {pgcLength, "1200"},
                        {pgcWidth, "800"},
                        {pgcHeight, "1400"},
                        {pgcTonnage, "1000"},
                        {pgcPanMass, "25"}},
                       {}}},
                     {{0,
                       "Kit",
                       "2",
                       {{-1,
                         {{igcName, "Part A"},
                          {igcQuantity, "3"},
                          {igcLength, "400"},
                          {igcWidth, "300"},
                          {igcHeight, "200"},
                          {igcMass, "4"},
                          {igcOrder, "1"}},
                         {}},
                        {-1,
                         {{igcName, "Part B"},
                          {igcQuantity, "1"},
                          {igcLength, "600"},
                          {igcWidth, "400"},
                          {igcHeight, "100"},
                          {igcMass, "2"},
                          {igcOrder, "2"}},
                         {}}}}},
                     {{-1,
                       {{igcName, "Long"},
                        {igcQuantity, "2"},
                        {igcLength, "2500"},
                        {igcWidth, "300"},
                        {igcHeight, "300"},
                        {igcMass, "40"},
                        {igcOrder, "1"}},
                       {}}},
                     {},
                     {},
                     {},
                     {},
                     {"run_order_vs_group", "run_pallets_only_unfit"}});
}

TEST_F(TypedTaskPlanTest, AnAcidAndALyeOfAGroupApartTravelInVehiclesOfTheirOwn) {
    // Group kind 2 allows one member a vehicle, so Acid and Lye need two of the three vans. Lye is
    // typed first and Acid is then put above it, which is why their values are noted by final row.
    expectTaskHolds({{{1,
                       {{vgcName, "Van"},
                        {vgcQuantity, "3"},
                        {vgcLength, "4200"},
                        {vgcWidth, "2000"},
                        {vgcHeight, "2000"},
                        {vgcTonnage, "3500"}},
                       {}}},
                     {},
                     {{2,
                       "Apart",
                       "1",
                       {{-1,
                         {{igcName, "Acid"},
                          {igcQuantity, "6"},
                          {igcLength, "400"},
                          {igcWidth, "400"},
                          {igcHeight, "500"},
                          {igcMass, "30"}},
                         {}},
                        {-1,
                         {{igcName, "Lye"},
                          {igcQuantity, "4"},
                          {igcLength, "400"},
                          {igcWidth, "400"},
                          {igcHeight, "500"},
                          {igcMass, "30"}},
                         {}}}}},
                     {{-1,
                       {{igcName, "Crate"},
                        {igcQuantity, "5"},
                        {igcLength, "800"},
                        {igcWidth, "600"},
                        {igcHeight, "500"},
                        {igcMass, "50"}},
                       {}}},
                     {},
                     {afNorm},
                     {},
                     {},
                     {}});
}

TEST_F(TypedTaskPlanTest, FragilePalletsLevelsFrozenPiecesAndBulkInTareKeepTheirRules) {
    // Tote and Grain take the entries 2 and 3 below the top of the kind list, past box and round
    // piece. Grain is typed with a length but no width or height. The pallet's pgcBottom and
    // Frozen's igcFreeze are ticked by clicks, and Run must ask nothing.
    expectTaskHolds(
        {{{0,
           {{vgcName, "Reefer"},
            {vgcQuantity, "2"},
            {vgcLength, "12032"},
            {vgcWidth, "2352"},
            {vgcHeight, "2393"},
            {vgcTonnage, "26000"}},
           {}}},
         {{-1,
           {{pgcName, "Weak"},
            {pgcQuantity, "6"},
            {pgcPanHeight, "120"},
            {pgcLength, "1200"},
            {pgcWidth, "1000"},
            {pgcHeight, "1200"},
            {pgcTonnage, "800"},
            {pgcPanMass, "20"},
            {pgcIndent, "10"},
            {pgcFragility, "1"},
            {pgcMaxPress, "500"}},
           {pgcBottom}}},
         {},
         {{-1,
           {{igcName, "Frozen"},
            {igcQuantity, "20"},
            {igcLength, "500"},
            {igcWidth, "400"},
            {igcHeight, "300"},
            {igcMass, "15"},
            {igcLevel, "2"}},
           {igcFreeze}},
          {-1,
           {{igcName, "Chilled"},
            {igcQuantity, "16"},
            {igcLength, "600"},
            {igcWidth, "400"},
            {igcHeight, "250"},
            {igcMass, "9.5"},
            {igcLevel, "1"}},
           {}},
          {2,
           {{igcName, "Tote"},
            {igcQuantity, "3"},
            {igcLength, "1000"},
            {igcWidth, "800"},
            {igcHeight, "700"},
            {igcMass, "35"}},
           {}},
          {3, {{igcName, "Grain"}, {igcQuantity, "4"}, {igcLength, "300"}, {igcMass, "0.25"}}, {}}},
         {},
         {afTare},
         {{afPallet, 1}},
         {},
         {}});
}

TEST_F(TypedTaskPlanTest, MachinesOnASemiTrailerKeepItsKingPinAndAxlesWithinTheirLimits) {
    // The pieces weigh 4 x 2500 + 10 x 220 = 12200: about half the tonnage of 24000, yet more than
    // the 9000 typed as vgcFATon. The total alone would fit, so where the pieces stand along the
    // trailer matters.
    expectTaskHolds({{{4,
                       {{vgcName, "Semi"},
                        {vgcQuantity, "1"},
                        {vgcLength, "13600"},
                        {vgcWidth, "2450"},
                        {vgcHeight, "2700"},
                        {vgcTonnage, "24000"},
                        {vgcFATon, "9000"},
                        {vgcBATon, "16000"},
                        {vgcFAPos, "1200"},
                        {vgcBAPos, "2800"},
                        {vgcFAMass, "3000"},
                        {vgcBAMass, "4500"}},
                       {}}},
                     {},
                     {},
                     {{-1,
                       {{igcName, "Press"},
                        {igcQuantity, "4"},
                        {igcLength, "1800"},
                        {igcWidth, "1200"},
                        {igcHeight, "1600"},
                        {igcMass, "2500"}},
                       {igcHFixed}},
                      {-1,
                       {{igcName, "Drum"},
                        {igcQuantity, "10"},
                        {igcLength, "600"},
                        {igcWidth, "600"},
                        {igcHeight, "900"},
                        {igcMass, "220"}},
                       {}}},
                     {{0, igcBottom, 1, "item"}},
                     {afSlow},
                     {},
                     {{&TMainForm::gridItm, igcOrder}},
                     {"run_compact_vs_axles"}});
}

} // namespace
} // namespace mainform
