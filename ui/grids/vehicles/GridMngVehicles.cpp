/*
 * Runs the table in which a task's vehicles are edited, with one VehObject per vehicle row (kept
 * in column 0) that holds the vehicle and a bit for each column whose check failed. writeCell
 * carries a vehicle's values into the cells and readCell carries them back, while validateCell
 * marks faults and updateCaptionNow sums the rows without marks. The Kind cell governs the rest of
 * its row: it decides which door, roof and axle columns apply, and reading it can replace the
 * vehicle object, so it has to be read before the cells that depend on it. The last grid row is
 * the entry row for a new vehicle and is left out of loops and checks. Import takes texts through
 * fault checks first, then into the cells, and king-pin positions travel in a column that the grid
 * itself does not show.
 */
#include "ui/grids/vehicles/GridMngVehicles.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/vehicles/FreightCar.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "framework/util/CLocale.h"
#include "ui/common/FoldedText.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/ColumnTableTexts.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/lang/LangText.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/LangFormat.h"
#include "ui/platform/Panels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using ZEFA::Ptr;
using ZEFA::KBX::IVehAxles;
using ZEFA::KBX::IVehicle;
using ZEFA::KBX::IVehRoof;
using ZEFA::KBX::VehSemiTrailer;

// Columns from here on are the advanced ones, which showAdvanced shows or hides.
constexpr int vehFirstAdvanced = vgcDWidth;
constexpr int vehColumnCount = 20;
// Stands for a text that names no kind. It lies outside the codes 0 to 4, so the kind tests below
// answer no for it, and readCell turns it into kind 0.
constexpr int32_t noKind = -100;
// The column switches and the algorithm parameters they mirror; the door switch has none.
constexpr std::array<std::pair<int, int32_t>, 3> vehSwitches = {
    {{vgcTonnage, 1}, {vgcRoof, 13}, {vgcFATon, 7}}};
constexpr std::array<const char*, 6> vehActionNames = {"actAdvVehicle",  "actNewVehicle",
                                                       "actDelVehicle",  "actClearVehicles",
                                                       "actDefVehicles", "actCloneVehicle"};

// Gives a reference into the shared table of descriptors, not a copy, so the captions that
// applyTexts assigns are seen here at once. The table must be filled by initVehGridColDescrs
// before the first use.
ObjGridColDescr& vehDescr(int col) {
    return vehGridColDescrs[static_cast<VehGridColumns>(col)];
}

// The column whose switch governs a column: the door and axle groups share their first column's box.
int switchColumn(int col) {
    if (col == vgcDHeight || col == vgcDPos)
        return vgcDWidth;
    if (col > vgcFATon && col <= vgcBAMass)
        return vgcFATon;
    return col;
}

// Rests on the order of VehGridColumns: the three door columns and the roof must stay side by
// side, as the axle columns must for isAxle.
bool isDoorOrRoof(int col) {
    return col >= vgcDWidth && col <= vgcRoof;
}

bool isAxle(int col) {
    return col >= vgcFATon && col <= vgcBAMass;
}

// The axles' load limits and empty loads: kilograms, real numbers as the tonnage is.
bool isAxleLoad(int col) {
    return isAxle(col) && col != vgcFAPos && col != vgcBAPos;
}

// The number columns that no rule of their own covers: the range check alone decides.
bool isNumberOnly(int col) {
    return col == vgcQuantity || col == vgcDWidth || col == vgcDHeight || col == vgcDPos || col == vgcFATon ||
           col == vgcBATon || col == vgcFAMass || col == vgcBAMass;
}

// The other cells of the row's rule a column takes part in: the axles within the length, the roof
// within half the width (the rise the car keeps, `IVehRoof::roofSize`).
std::vector<int> rulePartners(int col) {
    // The roof lists no partner, because its own check reads the width and puts the mark on the
    // roof cell alone. A changed width, on the other hand, can make or mend a roof's fault, so it
    // names the roof.
    switch (col) {
    case vgcLength:
        return {vgcFAPos, vgcBAPos};
    case vgcFAPos:
        return {vgcLength, vgcBAPos};
    case vgcBAPos:
        return {vgcLength, vgcFAPos};
    case vgcWidth:
        return {vgcRoof};
    default:
        return {};
    }
}

// Reads the number a text starts with: "3 abc" gives 3, and a text without one gives 0, which is
// also a kind's code. Where that matters, the caller must check the text's form first.
int32_t leadingCode(const std::string& text) {
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Why a roof cannot rise so on a car of this width: below 0, or above the half of the width that the
// car keeps; the hint and the bound's message parted by `between`. Empty when it can.
std::string roofFault(int64_t roof, int64_t width, const char* between) {
    // The half is a whole-number division: a width of 2451 allows a roof up to 1225, and 1226 is a
    // fault.
    if (roof >= 0 && roof <= width / 2)
        return {};
    // The message names the bound that was passed: 0 for a negative roof, else half the width.
    const bool below = roof < 0;
    return FormatHint(49) + between +
           vehDescr(vgcRoof).boundNamed(below, below ? 0 : static_cast<int32_t>(width / 2));
}

// The roof a vehicle stores, which a car cuts to half its width where it rises more (0 without a roof).
uint32_t storedRoof(const IVehicle& vehicle) {
    // The car's field is read ahead of the IVehRoof view, so that a rise above half the width
    // comes out as stored and can be marked in the table.
    if (const auto* car = dynamic_cast<const ZEFA::KBX::VehFreightCar*>(&vehicle))
        return car->roof_size;
    const auto* roof = dynamic_cast<const IVehRoof*>(&vehicle);
    return roof ? roof->roofSize() : 0;
}

// Whether the vehicle holds what its row's cells do not: a card text (information or brand), a
// picture, a database id, a name in another language than the one shown.
bool holdsBeyondCells(const IVehicle& vehicle) {
    // A king-pin position is not counted here, since cellText gives it out in the vgxAnchor
    // column.
    if (vehicle.dbId() != 0)
        return true;
    const auto* info = dynamic_cast<const ZEFA::KBX::IVehInfo*>(&vehicle);
    if (!info)
        return false;
    const auto any = [](const ZEFA::KBX::LanguageTexts& texts, auto test) {
        return std::any_of(texts.begin(), texts.end(), [&](const auto& entry) { return test(entry.second); });
    };
    const auto filled = [](const std::string& text) { return !text.empty(); };
    // A name equal to the one shown is in the Name cell already, so only a differing one counts as
    // text the cells lack.
    const std::string shown = vehicle.name();
    return !info->pict().empty() || !info->image().empty() || any(info->infos(), filled) ||
           any(info->brands(), filled) ||
           any(info->names(), [&](const std::string& name) { return name != shown; });
}

} // namespace

int32_t vehKindImage(int32_t kind) {
    switch (kind) {
    case 0:
        return 5;
    case 1:
        return 6;
    case 2:
        return 7;
    case 3:
        return 202;
    case 4:
        return 203;
    // A text that names no kind (noKind) ends here too.
    default:
        return 0;
    }
}

bool vehKindHasDoors(int32_t kind) {
    return kind == 2;
}

bool vehKindHasAxles(int32_t kind) {
    return kind == 1 || kind == 3 || kind == 4;
}

// Serves the notes of an import; whether a position is really written is decided in
// importBeyondColumns by the vehicle's type.
bool vehKindHasAnchor(int32_t kind) {
    return kind == 4;
}

// Kind 2 shows doors and roof but no axles, kinds 1, 3 and 4 show axles but no doors or roof, and
// kind 0 or noKind shows neither group. Columns outside both groups show for any kind.
bool vehKindShowsColumn(int32_t kind, int col) {
    if (isDoorOrRoof(col))
        return vehKindHasDoors(kind);
    return !isAxle(col) || vehKindHasAxles(kind);
}

GridMngVehicles::GridMngVehicles(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid)
    : TaskListGridMng(std::move(task), grid, "Vehicles",
                      {.actionNames = vehActionNames,
                       .firstAdvanced = vehFirstAdvanced,
                       .reason = 2,
                       .titleAlarmHint = 17,
                       .unsortable = {1, vgcName, vgcDWidth},
                       .titleHint = 2,
                       .basicCount = 6,
                       .switches = {vehSwitches.begin(), vehSwitches.end()}}) {
    RefreshBatch batch(this);
    // Must come before the grid is set up and loaded, since writing cells goes through these
    // descriptors.
    initVehGridColDescrs();
    setUpGrid(vehColumnCount);
    loadFromTask();
    setGroupCaptionRow(6);
    // newVehicleName raises the counter before using it, so numbering starts at 1.
    nameCounter = 0;
}

const ObjGridColDescr* GridMngVehicles::columnDescr(int col) const {
    // The king-pin column is no column of the shown table, so its descriptor is kept apart from
    // the others and has to be answered before the range test.
    if (col == vgxAnchor)
        return &vehAnchorColDescr();
    if (col < vgcName || col > vgcBAMass)
        return nullptr;
    // Looked up with find, so that a column without a descriptor gives null and adds nothing to
    // the table.
    auto found = vehGridColDescrs.find(static_cast<VehGridColumns>(col));
    return found == vehGridColDescrs.end() ? nullptr : &found->second;
}

void GridMngVehicles::collectTexts(TextContainer& section) {
    collectTableTexts(vehGridColDescrs, section);
}

void GridMngVehicles::applyTexts(TextContainer& section) {
    RefreshBatch batch(this);
    assignTableTexts(vehGridColDescrs, section);
    // Saved before the hidden columns are shown, so that what is restored at the end is the state
    // the user left.
    std::map<int, bool> states = saveNodeStates();
    bool hidden = !isAdvancedShown();
    // The titles are written with the advanced columns shown; they are hidden again at the end
    // when they were hidden before.
    if (hidden)
        showAdvanced(true);
    writeColumnTitles();
    // The Kind cells follow the language: each keeps its code beside its text.
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        // The cell's text is still in the former language and may not be recognised any more, so
        // the kind comes from the code stored beside it. A code outside 0 to 4 leaves the cell as
        // it is.
        int32_t kind = grid->AttachedValue(vgcKind, r);
        if (rowObject(r) && kind >= 0 && kind <= 4)
            grid->setCells(vgcKind, r, VehicleKindText(static_cast<int8_t>(kind), false));
    }
    refreshRows();
    restoreNodeStates(states);
    if (hidden)
        showAdvanced(false);
    updateCaption();
}

Ptr<ZEFA::KBX::VehicleList> GridMngVehicles::taskList() const {
    return task ? task->vehicles() : nullptr;
}

std::unique_ptr<TObject> GridMngVehicles::rowObjectOf(const Ptr<IVehicle>& element) const {
    return std::make_unique<VehObject>(element);
}

Ptr<IVehicle> GridMngVehicles::rowElement(int row) const {
    VehObject* object = rowObject(row);
    return object ? object->vehicle : nullptr;
}

void GridMngVehicles::importBeyondColumns(int row, const ImportedRow& values) {
    VehObject* object = rowObject(row);
    // The row's Kind must have been read by now: reading it is what turns the row's vehicle into a
    // semi-trailer. On another type of vehicle the value is dropped, and importRowsNotes reports
    // that.
    auto* semi = object ? dynamic_cast<VehSemiTrailer*>(object->vehicle.get()) : nullptr;
    const auto anchor = values.find(vgxAnchor);
    double place = 0; // a whole number within the column's bounds, as its check read it
    if (semi && anchor != values.end() && TAdvStringGrid::ReadNumber(anchor->second, true, place))
        semi->setAnchorPos(static_cast<int32_t>(place));
}

void GridMngVehicles::importCell(int col, int row, const std::string& text) {
    // A leading digit or sign tells a code from a kind's name. A name goes on to the second
    // branch, which the Kind column passes whatever the row's kind is.
    bool code = !text.empty() &&
                (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+');
    if (col == vgcKind && code)
        writeKind(row, leadingCode(text));          // the exchange form: the kind's code
    else if (vehKindShowsColumn(rowKind(row), col)) // the Kind cell, read first, greys the rest
        TaskListGridMng::importCell(col, row, text);
}

// Null when column 0 of the row holds no object or one of another type; callers test for it.
VehObject* GridMngVehicles::rowObject(int row) const {
    return dynamic_cast<VehObject*>(grid->Objects(0, row));
}

std::string GridMngVehicles::newVehicleName() {
    ++nameCounter;
    return formatLangText(otherTexts("vehicles")["new"].name, "vehicle%02d", static_cast<int>(nameCounter));
}

Ptr<IVehicle> GridMngVehicles::newDefaultVehicle() {
    // Kind 0 with no earlier vehicle to take over from; null without a task.
    return task ? task->newVehicle(0, newVehicleName(), nullptr) : nullptr;
}

void GridMngVehicles::createRowObject(int row) {
    // An object already there is kept, so a second call neither replaces the vehicle nor uses up a
    // number for a name.
    if (!grid->Objects(0, row) && task)
        grid->setObjects(0, row, std::make_unique<VehObject>(newDefaultVehicle()));
}

bool GridMngVehicles::ruleValue(int col, int row, int32_t& value) const {
    // An empty cell takes part in a row's rule as 0; false is left for a text that is no number,
    // and the caller then skips the rule.
    if (grid->Cells(col, row).empty()) {
        value = 0;
        return true;
    }
    try {
        value = vehDescr(col).getInt(*grid, row);
        return true;
    } catch (const EAdvGridError&) {
        return false;
    }
}

void GridMngVehicles::validateCell(int col, int realRow, bool flag) {
    // The entry row is no vehicle yet, so it is not checked. The bound on `col` also keeps the
    // shift for the alarm bit below within 32 bits.
    if (col < vgcName || col >= vehColumnCount || realRow < grid->FixedRows() ||
        realRow >= grid->RowCount() - 1)
        return;
    ObjGridColDescr& d = vehDescr(col);
    bool failed = false;
    // The range check, which a table taken from a file is refused by, then a rule of the row's own.
    auto rule = [&](bool broken, int hint) {
        d.checkInt(*grid, realRow, &failed);
        if (broken && !failed) {
            d.setCellComment(*grid, realRow, col, FormatHint(hint));
            failed = true;
        }
    };
    int32_t length = 0, faPos = 0, baPos = 0, width = 0, roof = 0;
    switch (col) {
    case vgcLength:
    case vgcFAPos:
    case vgcBAPos: {
        bool readable = ruleValue(vgcLength, realRow, length) && ruleValue(vgcFAPos, realRow, faPos) &&
                        ruleValue(vgcBAPos, realRow, baPos);
        // The front axle is measured from one end and the back axle from the other. With a length
        // of 12000 and a front position of 4000, a back position of 3000 is fine (9000 >= 4000),
        // while 9000 breaks the rule (3000 < 4000). The subtraction is made in 64 bits so that
        // extreme inputs cannot overflow.
        rule(readable && static_cast<int64_t>(length) - baPos < faPos, 48);
        break;
    }
    case vgcWidth:
    case vgcHeight:
        d.checkInt(*grid, realRow, &failed);
        break;
    case vgcRoof: {
        d.checkInt(*grid, realRow, &failed);
        // An empty width counts as 0 and then allows no rise above 0; a width or roof that is no
        // number leaves the matter to the range check.
        const std::string fault = ruleValue(vgcWidth, realRow, width) && ruleValue(vgcRoof, realRow, roof)
                                      ? roofFault(roof, width, "\n")
                                      : std::string();
        if (!failed && !fault.empty()) {
            d.setCellComment(*grid, realRow, col, fault);
            failed = true;
        }
        break;
    }
    case vgcTonnage:
        d.checkFloat(*grid, realRow, &failed);
        break;
    // No fault is raised for a text that names no kind; its cell just keeps the code it had.
    case vgcKind:
        // The code of a text that names a kind is kept beside it for a language switch.
        if (int32_t kind = VehicleKindFromText(grid->Cells(col, realRow)); kind != noKind)
            grid->setAttachedValue(col, realRow, kind);
        break;
    default:
        if (isAxleLoad(col))
            d.checkFloat(*grid, realRow, &failed);
        else if (isNumberOnly(col))
            d.checkInt(*grid, realRow, &failed);
        break;
    }
    if (auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, realRow))) {
        // One bit per column, so column 3 is the value 8. A check that passes clears its own bit
        // and leaves the marks of the other columns alone.
        uint32_t bit = 1u << col;
        object->alarmBits = failed ? object->alarmBits | bit : object->alarmBits & ~bit;
    }
    refreshRows();
}

void GridMngVehicles::beginCellEdit(int col, int row, TEditorType& editor) {
    GridMng::beginCellEdit(col, row, editor);
    // Tested after the base call, so that a column greyed by its switch or by the row's kind gets
    // no editor whatever the base chose.
    if (!isColumnEnabled(col, row)) {
        editor = edNone;
        return;
    }
    const ObjGridColDescr* d = columnDescr(col);
    editor = d ? d->cellEditor() : edNone;
    if (editor != edNone && isAxleLoad(col))
        editor = edFloat; // the loads keep their fractions
    if (col != vgcKind)
        return;
    editor = edComboList;
    // Without this the kinds would be added after entries left from an earlier list.
    grid->ClearComboString();
    for (int8_t kind = 0; kind <= 4; ++kind)
        grid->AddComboString(VehicleKindText(kind, false));
    // The handler stays with the grid after this call, so it captures a copy of the pointer and
    // not the local scope.
    TAdvStringGrid* target = grid;
    // A pick from the open list: the grid takes the focus, and the edit ends.
    grid->OnComboListChange = [target] { target->setFocus(); };
}

void GridMngVehicles::endCellEdit(int col, int row) {
    // Writing cells below can bring control back here; while `busy` is set such a nested call ends
    // at once.
    if (busy || col < grid->FixedCols())
        return;
    BusyFlag flag(busy);
    RefreshBatch batch(this);
    if (row == grid->RowCount() - 1) {
        // The typed text turns the entry row into a vehicle row first, and clearing the greyed
        // cells then works on that new row.
        makeEditedEntryRow(col, row);
        // A value typed where the new vehicle's kind greys is none of the vehicle's.
        clearHiddenByKind(row);
        return;
    }
    GridMng::endCellEdit(col, row);
    // A switch of the header row changes the task as a cell does.
    if (row >= grid->FixedRows()) {
        validateCellAndPartners(col, row);
        // The check above has already stored the new kind's code beside its text. Cells the new
        // kind does not have are emptied now, as when a kind with axles becomes kind 2.
        if (col == vgcKind) {
            clearHiddenByKind(row);
            grid->Repaint(); // the kind's columns grey or ungrey at once
        }
    }
    notifyChanged();
}

void GridMngVehicles::clearHiddenByKind(int row) {
    const int32_t kind = rowKind(row);
    for (int col = vgcDWidth; col <= vgcBAMass; ++col)
        if (!vehKindShowsColumn(kind, col) && !grid->Cells(col, row).empty()) {
            grid->setCells(col, row, "");
            // Emptying a cell can mend a fault on another one: with the back axle's position gone,
            // the overlap mark on the length has to go too.
            validateCellAndPartners(col, row);
        }
}

void GridMngVehicles::validateCellAndPartners(int col, int row) {
    validateCell(col, row, true);
    // Every cell of a rule the column takes part in is checked again, so that no mark outlives its
    // fault.
    for (int partner : rulePartners(col))
        validateCell(partner, row, true);
}

bool GridMngVehicles::isColumnEnabled(int col, int row) const {
    // Header cells and the entry row stay open, since neither belongs to a vehicle with a kind.
    if (row < grid->FixedRows() || col < grid->FixedCols() || row >= grid->RowCount() - 1)
        return true;
    // The state of a group's switch is kept at its first column, so the door height, for instance,
    // is asked about under the door width.
    if (!GridMng::isColumnEnabled(switchColumn(col), row))
        return false;
    return vehKindShowsColumn(rowKind(row), col);
}

std::string GridMngVehicles::cellText(int row, int col) const {
    if (col == vgxAnchor) {
        // The position comes from the vehicle itself, as no cell holds it. A row without a
        // semi-trailer, or the entry row, gives an empty text.
        const VehObject* object = row < grid->RowCount() - 1 ? rowObject(row) : nullptr;
        const auto* semi = object ? dynamic_cast<const VehSemiTrailer*>(object->vehicle.get()) : nullptr;
        return semi ? std::to_string(semi->anchorPos()) : std::string();
    }
    if (col != vgcKind || row < grid->FixedRows() || row >= grid->RowCount() - 1)
        return GridMng::cellText(row, col);
    // The kind leaves as its code, not its name, so that the text can be read back under another
    // language; setCellText is the way in.
    return std::to_string(rowKind(row));
}

bool GridMngVehicles::exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                                    int& basicCount) const {
    TaskListGridMng::exchangeRange(firstRow, endRow, firstCol, endCol, basicCount);
    // Moves the end past the shown columns so that the king-pin column is exchanged too; the
    // base's own answer is not used.
    endCol = vgxEnd;
    return true;
}

int GridMngVehicles::setCellText(int row, int col, const std::string& text, bool update) {
    if (col != vgcKind)
        return GridMng::setCellText(row, col, text, update);
    // A code outside 1 to 4 is taken as kind 0, so "7" and a text without a number both show the
    // name of kind 0.
    int32_t kind = leadingCode(text);
    int at = GridMng::setCellText(
        row, col, VehicleKindText(static_cast<int8_t>(kind >= 1 && kind <= 4 ? kind : 0), false), update);
    // The base gives back the row where the text went, which need not be the one asked for, so the
    // code goes beside the text at `at`.
    grid->setAttachedValue(col, at, kind >= 1 && kind <= 4 ? kind : 0);
    return at;
}

void GridMngVehicles::setGroupCaptionRow(int span) {
    GridMng::setGroupCaptionRow(span);
    grid->AddCheckBox(vgcTonnage, 1, true);
    // Row 1 carries one caption over the three door columns and one over the six axle columns. The
    // group's check box sits in its first column, the one switchColumn leads to.
    grid->MergeCells(vgcDWidth, 1, 3, 1);
    grid->AddCheckBox(vgcDWidth, 1, true);
    grid->AddCheckBox(vgcRoof, 1, true);
    grid->MergeCells(vgcFATon, 1, 6, 1);
    grid->AddCheckBox(vgcFATon, 1, true);
    for (int col : {int(vgcTonnage), int(vgcDWidth), int(vgcRoof), int(vgcFATon)})
        grid->setAlignment(col, 1, TAlignment::taCenter);
}

void GridMngVehicles::checkBoxToggled(int col, int row, bool checked) {
    GridMng::checkBoxToggled(col, row, checked);
    // With fewer than two header rows there is no switch row, and row 1 would be a vehicle.
    if (grid->FixedRows() < 2 || row != 1)
        return;
    grid->Repaint(); // the switch greys or ungreys its columns
    // Of the switches, the tonnage one alone is passed on to the other grids from here.
    if (col == vgcTonnage && mainForm())
        mainForm()->NotifyOtherGrids(this, 1, checked ? 1 : 0, false);
}

std::string GridMngVehicles::workbookUnheldPlace() const {
    // Stops at the first row whose vehicle holds more than its cells; an empty text means that no
    // row does.
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (const VehObject* object = rowObject(r);
            object && object->vehicle && holdsBeyondCells(*object->vehicle))
            return rowPlace(r);
    return {};
}

void GridMngVehicles::dragOver(QObject* source, bool& accept) {
    accept = false;
    if (!source || !mainForm())
        return;
    Ptr<ZEFA::Root> object = mainForm()->dragObject();
    // Anything that does not offer the IVehInfo view is refused while still being dragged.
    accept = object && dynamic_cast<ZEFA::KBX::IVehInfo*>(object.get()) != nullptr;
}

void GridMngVehicles::dragDrop(QObject* source) {
    if (source && mainForm())
        addFromDatabase(mainForm()->dragObject());
}

void GridMngVehicles::addFromDatabase(const Ptr<ZEFA::Root>& object) {
    // A cast of a null object gives null, so a drop with nothing to drop ends here.
    auto* info = dynamic_cast<ZEFA::KBX::IVehInfo*>(object.get());
    if (!info)
        return;
    Ptr<IVehicle> vehicle = info->vehicle();
    // The row gets a copy of its own, so that editing it leaves the dragged vehicle as it was.
    Ptr<IVehicle> copy = vehicle ? ZEFA::deepCopy(vehicle) : nullptr;
    if (!copy)
        return;
    RefreshBatch batch(this);
    // The new row goes in at the entry row's place, which pushes the entry row down and keeps it
    // last.
    int row = grid->RowCount() - 1;
    grid->InsertRows(row, 1);
    // The object has to be in place before the cells are written, since writeCell does nothing for
    // a row without one.
    grid->setObjects(0, row, std::make_unique<VehObject>(copy));
    writeRowCells(row, true);
    recordInsert(row, row);
    refreshRows();
    // Comes after the writing, because writeCell clears each written column's alarm bit; this
    // brings back the marks of values out of bounds.
    validateRow(row);
    notifyChanged();
}

void GridMngVehicles::copyRow(int from, int to) {
    // The copy starts as the whole vehicle, with what no cell shows (a king-pin, the card's texts and
    // pictures); the cells then give it what they hold.
    if (const VehObject* source = rowObject(from); source && source->vehicle)
        if (Ptr<IVehicle> copy = ZEFA::deepCopy(source->vehicle))
            grid->setObjects(0, to, std::make_unique<VehObject>(copy));
    GridMng::copyRow(from, to);
    // applyTexts rebuilds the Kind text from this code, so the copy needs the same code as its
    // source.
    grid->setAttachedValue(vgcKind, to, grid->AttachedValue(vgcKind, from));
    // The cells may hold edits the copied vehicle lacks, so they are read last and win over it.
    readRowCells(to);
}

std::function<void()> GridMngVehicles::keptBeyondCells(int row) {
    const VehObject* object = rowObject(row);
    // Copied now, since later edits change the row's vehicle in place or replace it. The result is
    // an empty function when there is no vehicle, so the caller must test it before a call.
    Ptr<IVehicle> kept = object && object->vehicle ? ZEFA::deepCopy(object->vehicle) : nullptr;
    if (!kept)
        return {};
    // The cells the row's kind hides, which a kind given by hand clears, as they were.
    std::map<int, std::string> hidden;
    for (int col = vgcDWidth; col <= vgcBAMass; ++col)
        if (!vehKindShowsColumn(rowKind(row), col))
            hidden[col] = grid->Cells(col, row);
    // The row is held by number, so the function must run while that number still means the same
    // vehicle.
    return [this, row, kept, hidden] {
        VehObject* now = rowObject(row);
        if (!now)
            return;
        // Copied once more, so that edits after this do not reach the kept vehicle and a second
        // run starts from the same state.
        now->vehicle = ZEFA::deepCopy(kept);
        for (const auto& [col, text] : hidden)
            if (grid->Cells(col, row) != text) {
                grid->setCells(col, row, text);
                validateCellAndPartners(col, row);
            }
    };
}

int32_t GridMngVehicles::rowKind(int row) const {
    // Goes by the text in the cell, not by the code beside it, so a kind just typed counts before
    // it has been checked.
    return VehicleKindFromText(grid->Cells(vgcKind, row));
}

int32_t GridMngVehicles::rowImage(int row) const {
    return kindImageIndex(row);
}

int32_t GridMngVehicles::kindImageIndex(int row) const {
    return vehKindImage(rowKind(row));
}

void GridMngVehicles::writeKind(int row, int32_t kind) {
    // Codes outside 1 to 4 become 0 in the text and in the stored code alike, so the two agree: 9
    // is shown and kept as kind 0.
    int32_t shown = kind >= 1 && kind <= 4 ? kind : 0;
    grid->setCells(vgcKind, row, VehicleKindText(static_cast<int8_t>(shown), false));
    grid->setAttachedValue(vgcKind, row, shown);
}

void GridMngVehicles::readCell(int col, int row) {
    VehObject* object = rowObject(row);
    if (!object || !object->vehicle || col < vgcName || col > vgcBAMass)
        return;
    IVehicle& vehicle = *object->vehicle;
    // The views are cast only for their columns.
    auto* axles = isAxle(col) ? dynamic_cast<IVehAxles*>(&vehicle) : nullptr;
    auto* roof = col == vgcRoof ? dynamic_cast<IVehRoof*>(&vehicle) : nullptr;
    const bool empty = grid->Cells(col, row).empty();
    ObjGridColDescr& d = vehDescr(col);
    // getInt and getFloat throw on a text that is no number, which skips the setter.
    try {
        switch (col) {
        case vgcName:
            vehicle.setName(grid->Cells(col, row));
            break;
        case vgcQuantity:
            vehicle.setQuantity(static_cast<uint32_t>(d.getInt(*grid, row)));
            break;
        case vgcKind: {
            int32_t kind = rowKind(row);
            // The former vehicle is handed over so that the new one can be made from it. When none
            // is made, the row keeps the vehicle it has.
            Ptr<IVehicle> made = task ? task->newVehicle(static_cast<int8_t>(kind == noKind ? 0 : kind),
                                                         grid->Cells(vgcName, row), object->vehicle)
                                      : nullptr;
            // From here `vehicle` still refers to the former object, which may be gone, so nothing
            // more may be done with it in this call.
            if (made)
                object->vehicle = made; // the rest of the row goes into the new vehicle
            break;
        }
        case vgcLength:
        case vgcWidth:
        case vgcHeight:
            // The size index is the column's distance from Length: 0 for length, 1 for width, 2
            // for height. The three columns must therefore stay in that order.
            vehicle.setSize(static_cast<uint16_t>(col - vgcLength),
                            static_cast<uint32_t>(d.getInt(*grid, row)));
            break;
        case vgcTonnage:
            vehicle.setTonnage(d.getFloat(*grid, row));
            break;
        case vgcDWidth:
            vehicle.setDoorWidth(static_cast<uint32_t>(d.getInt(*grid, row)));
            break;
        case vgcDHeight:
            vehicle.setDoorHeight(static_cast<uint32_t>(d.getInt(*grid, row)));
            break;
        case vgcDPos:
            vehicle.setDoorPosition(static_cast<uint32_t>(d.getInt(*grid, row)));
            break;
        case vgcRoof:
            if (roof) // a negative roof (flagged by its check) stores none
                roof->setRoofSize(empty ? 0u : static_cast<uint32_t>(std::max(0, d.getInt(*grid, row))));
            break;
        case vgcFATon:
        case vgcBATon:
            if (axles) {
                // An empty limit is stored as -1, meaning no limit, and writeCell shows -1 as an
                // empty cell again.
                double limit = empty ? -1.0 : d.getFloat(*grid, row);
                col == vgcFATon ? axles->setFrontAxleTon(limit) : axles->setBackAxleTon(limit);
            }
            break;
        case vgcFAPos:
        case vgcBAPos:
            if (axles) {
                int32_t length = 0, faPos = 0, baPos = 0;
                bool overlap = ruleValue(vgcLength, row, length) && ruleValue(vgcFAPos, row, faPos) &&
                               ruleValue(vgcBAPos, row, baPos) &&
                               static_cast<int64_t>(length) - baPos < faPos;
                // Positions that overlap are not stored: the vehicle gets 0, while the cell keeps
                // the typed text and its mark. With a length of 10000, a front position of 6000
                // and a back one of 5000 (5000 < 6000), both axles are stored as 0 when their
                // cells are read.
                int32_t pos = empty || overlap ? 0 : d.getInt(*grid, row);
                col == vgcFAPos ? axles->setFrontAxlePos(pos) : axles->setBackAxlePos(pos);
            }
            break;
        case vgcFAMass:
        case vgcBAMass:
            if (axles) {
                // Unlike the limit, an empty load is a plain 0 and is written back as a number.
                double mass = empty ? 0.0 : d.getFloat(*grid, row);
                col == vgcFAMass ? axles->setFrontAxleMas(mass) : axles->setBackAxleMas(mass);
            }
            break;
        default:
            break;
        }
    } catch (const EAdvGridError&) {
        // No number: the vehicle keeps its value.
    }
}

void GridMngVehicles::writeCell(int col, int row, bool refresh) {
    VehObject* object = rowObject(row);
    if (!object || !object->vehicle)
        return;
    const IVehicle& vehicle = *object->vehicle;
    // The views are cast only for their columns.
    auto* car = isDoorOrRoof(col) ? dynamic_cast<const ZEFA::KBX::FreightCar*>(&vehicle) : nullptr;
    auto* axles = isAxle(col) ? dynamic_cast<const IVehAxles*>(&vehicle) : nullptr;
    auto* roof = col == vgcRoof ? dynamic_cast<const IVehRoof*>(&vehicle) : nullptr;
    ObjGridColDescr& d = vehDescr(col);
    auto setInt = [&](int64_t value) { d.setInt(*grid, row, value); };
    switch (col) {
    case vgcName:
        grid->setCells(col, row, vehicle.name());
        break;
    case vgcQuantity:
        setInt(countInCell(vehicle.quantity()));
        break;
    case vgcKind:
        writeKind(row, vehicle.kind());
        break;
    case vgcLength:
    case vgcWidth:
    case vgcHeight:
        setInt(vehicle.size(static_cast<uint16_t>(col - vgcLength)));
        break;
    case vgcTonnage:
        d.setFloat(*grid, row, vehicle.tonnage());
        break;
    case vgcDWidth:
    case vgcDHeight:
    case vgcDPos:
        // A vehicle without this view leaves the cell and its alarm bit untouched; the roof and
        // axle cases do the same.
        if (!car)
            return;
        setInt(col == vgcDWidth    ? car->doorWidth()
               : col == vgcDHeight ? car->doorHeight()
                                   : car->doorPosition());
        break;
    case vgcRoof:
        if (!roof)
            return;
        // As stored: a rise above half the width, which the car cuts, shows with its check's mark.
        storedRoof(vehicle) == 0 ? grid->setCells(col, row, "") : setInt(storedRoof(vehicle));
        break;
    case vgcFATon:
    case vgcBATon: {
        if (!axles)
            return;
        double limit = col == vgcFATon ? axles->frontAxleTon() : axles->backAxleTon();
        limit == -1.0 ? grid->setCells(col, row, "") : d.setFloat(*grid, row, limit);
        break;
    }
    case vgcFAPos:
    case vgcBAPos:
        if (!axles)
            return;
        setInt(col == vgcFAPos ? axles->frontAxlePos() : axles->backAxlePos());
        break;
    case vgcFAMass:
    case vgcBAMass:
        if (!axles)
            return;
        d.setFloat(*grid, row, col == vgcFAMass ? axles->frontAxleMas() : axles->backAxleMas());
        break;
    default:
        return;
    }
    // What was just written replaces the text the mark was for. A value that is itself out of
    // bounds gets its mark back from validateCell, so a check has to follow.
    object->alarmBits &= ~(1u << col);
    if (refresh)
        refreshRows();
}

void GridMngVehicles::updateCaptionNow() {
    auto* panel = dynamic_cast<TAdvPanel*>(grid->parentWidget());
    if (!panel)
        return;
    bool alarms = false;
    double total = 0.0, volume = 0.0, mass = 0.0;
    int32_t types = 0;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (!object)
            continue;
        // A marked row adds nothing to the sums, but it makes the caption show the alarm link.
        if (object->alarmBits != 0) {
            alarms = true;
            continue;
        }
        // What a row adds before a cell that is no number stays added; the row is no type then.
        try {
            double quantity = vehDescr(vgcQuantity).getInt(*grid, r);
            // A quantity of -1 means no limit, and it makes all three totals unlimited. A total
            // that is -1 stays so, because later rows add to it only when it is not -1.
            if (quantity == -1) {
                total = volume = mass = -1;
            } else {
                if (total != -1)
                    total += quantity;
                // Multiplied as a double because the product passes 32 bits: 12000 x 2450 x 2700
                // is 79,380,000,000. An empty side counts as 0 and takes the row's volume with it.
                double sides = 1.0;
                for (int c = vgcLength; c <= vgcHeight; ++c)
                    sides *= grid->Cells(c, r).empty() ? 0 : vehDescr(c).getInt(*grid, r);
                if (volume != -1)
                    volume += quantity * sides;
                double tonnage = vehDescr(vgcTonnage).getFloat(*grid, r);
                // A negative tonnage makes the total mass alone unlimited. For example, 3 vehicles
                // of 20000 give 60000, and a following row with -1 turns that into -1, shown as
                // hint 18.
                if (tonnage < 0)
                    mass = -1;
                else if (mass != -1)
                    mass += quantity * tonnage;
            }
            ++types;
        } catch (const EAdvGridError&) {
        }
    }
    auto limited = [](double value, const std::string& text) { return value == -1 ? FormatHint(18) : text; };
    std::string totalText = limited(total, ZEFA::formatC("%.0f", total));
    std::string prefix =
        alarms ? "<a href=\"alarm\"><img src=\"idx:53\"/></a><img src=\"idx:2\"> " : "<img src=\"idx:2\"> ";
    panel->setCaptionText(prefix + FormatHint(5, totalText, types, limited(volume, FormatMetric(11, volume)),
                                              limited(mass, FormatMetric(16, mass))));
    // Keeps the same -1 for an unlimited total, so its readers must not treat the value as a plain
    // count.
    totalQuantity_ = total == -1 ? -1 : static_cast<int64_t>(total);
}

std::string GridMngVehicles::importFault(int col, std::string& text) const {
    // Loads may have fractions, so they are checked as real numbers, in line with the editor they
    // get.
    if (isAxleLoad(col))
        return vehDescr(col).numberTextFault(text, false);
    if (col != vgcKind)
        return TaskListGridMng::importFault(col, text);
    // An empty text means no fault. A valid code stays as it is, since importCell turns it into
    // the kind.
    if (codeTextFault(text, 0, 4).empty())
        return {};
    // A kind's name in any letter case, as the captions are read; the cell gets the kind's own text.
    const std::string folded = foldedLetterCase(text);
    for (int8_t kind = 0; kind <= 4; ++kind)
        if (foldedLetterCase(VehicleKindText(kind, false)) == folded) {
            // The text is changed in place, so that VehicleKindFromText recognises it later
            // whatever letter case the file used.
            text = VehicleKindText(kind, false);
            return {};
        }
    return "it is no kind of vehicle: neither a code from 0 to 4 nor a kind's name";
}

int32_t GridMngVehicles::importedKind(const ImportedRow& values) {
    const auto kind = values.find(vgcKind);
    // A row without a Kind value counts as kind 0. A name is expected to have passed importFault,
    // which has put it into the kind's own spelling.
    return kind == values.end()                        ? 0
           : codeTextFault(kind->second, 0, 4).empty() ? leadingCode(kind->second)
                                                       : VehicleKindFromText(kind->second);
}

std::string GridMngVehicles::importRowsFault(const std::vector<ImportedRow>& rows, size_t& row,
                                             int& col) const {
    // The width of a row the sheet gives none: a new row's.
    Ptr<IVehicle> made = task ? task->newVehicle(2, "", nullptr) : nullptr;
    const int64_t newWidth = made ? made->size(1) : 0;
    // `row` is the caller's variable: on a fault it stays at the faulty row, and without one it
    // ends at rows.size().
    for (row = 0; row < rows.size(); ++row) {
        const ImportedRow& values = rows[row];
        const auto roof = values.find(vgcRoof);
        const int32_t code = importedKind(values);
        if (roof == values.end() || !vehKindHasDoors(code))
            continue;
        const auto width = values.find(vgcWidth);
        // `across` keeps the new vehicle's width unless the row brings its own. With a width of
        // 2450 a roof of "1300" is refused, as it is above 1225.
        double rise = 0, across = static_cast<double>(newWidth);
        if (!TAdvStringGrid::ReadNumber(roof->second, true, rise) ||
            (width != values.end() && !TAdvStringGrid::ReadNumber(width->second, true, across)))
            continue; // each cell was read as its column's number
        if (std::string fault = roofFault(static_cast<int64_t>(rise), static_cast<int64_t>(across), " ");
            !fault.empty()) {
            col = vgcRoof;
            return "\"" + roof->second + "\" cannot be read as " + vehDescr(vgcRoof).caption + ": " + fault;
        }
    }
    return {};
}

std::vector<GridMng::ImportNote>
GridMngVehicles::importRowsNotes(const std::vector<ImportedRow>& rows) const {
    std::vector<ImportNote> notes;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The same kind rules decide in importCell which cells are dropped, so the notes name what
        // the row will really lose.
        const int32_t kind = importedKind(rows[r]);
        const auto note = [&](int col, const std::string& caption) {
            notes.push_back({r, col,
                             "a vehicle of the kind \"" + VehicleKindText(static_cast<int8_t>(kind), false) +
                                 "\" cannot keep " + caption + ": the row is read without it"});
        };
        // An empty value loses nothing and gets no note.
        for (const auto& [col, text] : rows[r])
            if (col >= vgcDWidth && col <= vgcBAMass && !text.empty() && !vehKindShowsColumn(kind, col))
                note(col, vehDescr(col).caption);
        // The king-pin column lies outside the range tested above, so it needs a test of its own.
        if (!vehKindHasAnchor(kind) && rows[r].count(vgxAnchor))
            note(vgxAnchor, vehAnchorColDescr().caption);
    }
    return notes;
}
