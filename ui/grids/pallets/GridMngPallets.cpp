/*
 * Keeps the rows of the pallets grid and the task's pallets in step. Column 0 of a data row
 * carries a PalObject, and through its pallet readCell stores what a cell shows and writeCell
 * shows what the pallet holds. A finished edit runs through endCellEdit, which has the base handle
 * it, checks the cell and reports the change. Failed checks stay as bits in the row's object, and
 * the caption counts such rows apart from the sums. The last row is the entry row, which holds no
 * pallet of the list yet, so loops over the data stop before it.
 */
#include "ui/grids/pallets/GridMngPallets.h"

#include "framework/util/CLocale.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/ColumnTableTexts.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/lang/LangText.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/Panels.h"

#include <array>

namespace {

using ZEFA::KBX::PalletVehicle;

constexpr int palFirstAdvanced = pgcPanMass;
// One past the last column number; validateCell uses it as its exclusive upper bound.
constexpr int palColumnCount = 15;
// The column switches and the algorithm parameters they mirror.
constexpr std::array<std::pair<int, int32_t>, 4> palSwitches = {
    {{pgcTonnage, 1}, {pgcFragility, 15}, {pgcMaxPress, 18}, {pgcBottom, 20}}};
constexpr std::array<const char*, 6> palActionNames = {"actAdvPallet",    "actNewPallet",  "actDelPallet",
                                                       "actClearPallets", "actDefPallets", "actClonePallet"};

// Chooses between checkFloat and checkInt in validateCell. The same three columns must go through
// getFloat and setFloat in readCell and writeCell, so a new real-number column has to be added in
// all three places.
bool isPalFloatColumn(int col) {
    return col == pgcTonnage || col == pgcPanMass || col == pgcMaxPress;
}

// Indexing the map adds a blank descriptor for a column it lacks, so call this for columns of the
// table only; columnDescr is the lookup that tolerates others.
ObjGridColDescr& palDescr(int col) {
    return palGridColDescrs[static_cast<PalGridColumns>(col)];
}

} // namespace

GridMngPallets::GridMngPallets(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid)
    : TaskListGridMng(std::move(task), grid, "Pallets",
                      {.actionNames = palActionNames,
                       .firstAdvanced = palFirstAdvanced,
                       .reason = 3,
                       .titleAlarmHint = 23,
                       .unsortable = {1, pgcName, pgcPanMass},
                       .titleHint = 3,
                       .basicCount = 5,
                       .switches = {palSwitches.begin(), palSwitches.end()}}) {
    RefreshBatch batch(this);
    // The table has to be filled before anything looks a column up: on an empty map columnDescr
    // returns null.
    initPalGridColDescrs();
    setUpGrid(palColumnCount);
    initRowControls(grid->RowCount() - 1);
    // Inside the constructor this virtual call reaches this class's own override, which also puts
    // the switches into row 1.
    setGroupCaptionRow(5);
    loadFromTask();
}

const ObjGridColDescr* GridMngPallets::columnDescr(int col) const {
    auto found = palGridColDescrs.find(static_cast<PalGridColumns>(col));
    return found == palGridColDescrs.end() ? nullptr : &found->second;
}

void GridMngPallets::collectTexts(TextContainer& section) {
    collectTableTexts(palGridColDescrs, section);
}

void GridMngPallets::applyTexts(TextContainer& section) {
    RefreshBatch batch(this);
    assignTableTexts(palGridColDescrs, section);
    // The states are taken before the titles and rows are redone and put back afterwards, so the
    // order of these calls matters.
    std::map<int, bool> states = saveNodeStates();
    writeColumnTitles();
    refreshRows();
    restoreNodeStates(states);
    updateCaption();
}

ZEFA::Ptr<ZEFA::KBX::VehicleList> GridMngPallets::taskList() const {
    return task ? task->pallets() : nullptr;
}

// The row object holds the list's own element, not a copy, so what readCell sets is set in the
// task's pallet.
std::unique_ptr<TObject> GridMngPallets::rowObjectOf(const ZEFA::Ptr<ZEFA::KBX::IVehicle>& element) const {
    return std::make_unique<PalObject>(ZEFA::ptr_cast<PalletVehicle>(element));
}

ZEFA::Ptr<ZEFA::KBX::IVehicle> GridMngPallets::rowElement(int row) const {
    PalObject* object = rowObject(row);
    return object ? ZEFA::ptr_cast<ZEFA::KBX::IVehicle>(object->pallet) : nullptr;
}

// Null for a row without an object or with one of another type; readCell, writeCell and rowElement
// rely on that to pass over such rows.
PalObject* GridMngPallets::rowObject(int row) const {
    return dynamic_cast<PalObject*>(grid->Objects(0, row));
}

// A row that already has an object keeps it, and without a task none is made.
void GridMngPallets::createRowObject(int row) {
    if (!grid->Objects(0, row) && task)
        grid->setObjects(0, row, std::make_unique<PalObject>(task->newPallet()));
}

// A second call for the same row returns early, so it does not clear a box that is already ticked.
// The attached value mirrors the box as 0 or 1.
void GridMngPallets::initRowControls(int row) {
    if (grid->HasCheckBox(pgcBottom, row))
        return;
    grid->AddCheckBox(pgcBottom, row, false);
    grid->setAlignment(pgcBottom, row, TAlignment::taCenter);
    grid->setAttachedValue(pgcBottom, row, 0);
}

// Name and the columns left of it are never checked. The result goes into one bit per column: a
// failure in column 6 sets bit 6 (64), and a later pass clears that bit alone, leaving the alarms
// of other columns standing.
void GridMngPallets::validateCell(int col, int realRow, bool flag) {
    if (col <= pgcName || col >= palColumnCount)
        return;
    bool failed = false;
    if (isPalFloatColumn(col))
        palDescr(col).checkFloat(*grid, realRow, &failed);
    else
        palDescr(col).checkInt(*grid, realRow, &failed);
    if (auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, realRow))) {
        uint32_t bit = 1u << col;
        object->alarmBits = failed ? object->alarmBits | bit : object->alarmBits & ~bit;
    }
    refreshRows();
}

void GridMngPallets::cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) {
    if (row < grid->FixedRows())
        return;
    GridMng::cellColors(col, row, state, brush, font);
    // Bottom's box is matched to its column switch while the cell is painted, after the base has
    // chosen the colours.
    if (col == pgcBottom)
        syncCheckBox(col, row);
}

std::vector<int> GridMngPallets::checkBoxColumns() const {
    return {pgcBottom};
}

void GridMngPallets::beginCellEdit(int col, int row, TEditorType& editor) {
    GridMng::beginCellEdit(col, row, editor);
    const ObjGridColDescr* d = columnDescr(col);
    // Replaces whatever editor the base chose; a column without a descriptor gets none.
    editor = d ? d->cellEditor() : edNone;
}

void GridMngPallets::endCellEdit(int col, int row) {
    // The busy flag is held for the whole handling, so an edit end raised by the code below
    // returns here instead of running twice.
    if (busy || col < grid->FixedCols())
        return;
    BusyFlag flag(busy);
    RefreshBatch batch(this);
    // An edit in the entry row is handed over whole, and the check and notification below are not
    // run for it.
    if (row == grid->RowCount() - 1) {
        makeEditedEntryRow(col, row);
        return;
    }
    GridMng::endCellEdit(col, row);
    // A switch of the header row changes the task as a cell does.
    if (row >= grid->FixedRows())
        validateCell(col, row, true);
    notifyChanged();
}

void GridMngPallets::setGroupCaptionRow(int span) {
    GridMng::setGroupCaptionRow(span);
    for (const auto& [col, param] : palSwitches)
        grid->AddCheckBox(col, 1, true);
}

// In a data row the attached value follows the box. In row 1 the box is a switch, and the other
// grids are told its parameter: clearing Fragility's switch sends 15 with 0.
void GridMngPallets::checkBoxToggled(int col, int row, bool checked) {
    if (row >= grid->FixedRows())
        grid->setAttachedValue(col, row, checked ? 1 : 0);
    GridMng::checkBoxToggled(col, row, checked);
    // With a single fixed row, row 1 is already a data row and its box is no switch.
    if (grid->FixedRows() <= 1 || row != 1)
        return;
    for (const auto& [switchCol, param] : palSwitches)
        if (switchCol == col && mainForm())
            mainForm()->NotifyOtherGrids(this, param, checked ? 1 : 0, false);
}

void GridMngPallets::copyRow(int from, int to) {
    GridMng::copyRow(from, to);
    grid->setAttachedValue(pgcBottom, to, grid->AttachedValue(pgcBottom, from));
    // Comes last, once the target's cells and attached value are in place to be read.
    readRowCells(to);
}

void GridMngPallets::readCell(int col, int row) {
    PalObject* object = rowObject(row);
    if (!object || !object->pallet || col < pgcName || col > pgcBottom)
        return;
    PalletVehicle& pallet = *object->pallet;
    try {
        switch (col) {
        case pgcName:
            pallet.setName(grid->Cells(col, row));
            break;
        case pgcQuantity:
            // A quantity of -1, meaning no limit, becomes 4294967295 in the unsigned cast.
            pallet.setQuantity(static_cast<uint32_t>(palDescr(col).getInt(*grid, row)));
            break;
        case pgcPanHeight:
            pallet.setPanHeight(static_cast<uint32_t>(palDescr(col).getInt(*grid, row)));
            break;
        case pgcLength:
        case pgcWidth:
            // The column difference is the side's index: 0 for the length and 1 for the width,
            // which holds only while pgcWidth directly follows pgcLength.
            pallet.setPanSize(static_cast<uint16_t>(col - pgcLength),
                              static_cast<uint32_t>(palDescr(col).getInt(*grid, row)));
            break;
        case pgcHeight:
            pallet.setMaxHeight(static_cast<uint32_t>(palDescr(col).getInt(*grid, row)));
            break;
        case pgcTonnage:
            pallet.setTonnage(palDescr(col).getFloat(*grid, row));
            break;
        case pgcPanMass:
            pallet.setPanMass(palDescr(col).getFloat(*grid, row));
            break;
        case pgcIndent:
            // Passed on signed, unlike the sizes, because an indent may be negative.
            pallet.setPanBorder(palDescr(col).getInt(*grid, row));
            break;
        case pgcFragility:
            pallet.setFragility(static_cast<uint32_t>(palDescr(col).getInt(*grid, row)));
            break;
        case pgcMaxPress:
            pallet.setMaxPress(palDescr(col).getFloat(*grid, row));
            break;
        case pgcBottom:
            // A cell without a box counts as not ticked.
            pallet.setOnly4bottom(grid->HasCheckBox(col, row) && grid->GetCheckBoxState(col, row) ? 1 : 0);
            break;
        default:
            break;
        }
    } catch (const EAdvGridError&) {
        // No number: the pallet keeps its value.
    }
}

void GridMngPallets::writeCell(int col, int row, bool refresh) {
    PalObject* object = rowObject(row);
    if (!object || !object->pallet)
        return;
    const PalletVehicle& pallet = *object->pallet;
    auto setInt = [&](int64_t value) { palDescr(col).setInt(*grid, row, value); };
    switch (col) {
    case pgcName:
        grid->setCells(col, row, pallet.name());
        break;
    case pgcQuantity:
        setInt(countInCell(pallet.quantity()));
        break;
    case pgcPanHeight:
        setInt(pallet.panHeight());
        break;
    case pgcLength:
    case pgcWidth:
        setInt(pallet.panSize(static_cast<uint16_t>(col - pgcLength)));
        break;
    case pgcHeight:
        setInt(pallet.maxHeight());
        break;
    case pgcTonnage:
        palDescr(col).setFloat(*grid, row, pallet.tonnage());
        break;
    case pgcPanMass:
        palDescr(col).setFloat(*grid, row, pallet.panMass());
        break;
    case pgcIndent:
        setInt(pallet.panBorder());
        break;
    case pgcFragility:
        setInt(pallet.fragility());
        break;
    case pgcMaxPress:
        palDescr(col).setFloat(*grid, row, pallet.maxPress());
        break;
    case pgcBottom:
        if (grid->HasCheckBox(col, row))
            grid->SetCheckBoxState(col, row, pallet.only4bottom() != 0);
        // Set even when the cell has no box, so the value is still recorded while the switch hides
        // the boxes.
        grid->setAttachedValue(col, row, pallet.only4bottom() != 0 ? 1 : 0);
        break;
    default:
        // Leaves before the alarm bit is touched, as nothing was written.
        return;
    }
    // The cell now shows the pallet's own value, so an alarm about the text it replaced no longer
    // applies.
    object->alarmBits &= ~(1u << col);
    if (refresh)
        refreshRows();
}

void GridMngPallets::updateCaptionNow() {
    auto* panel = dynamic_cast<TAdvPanel*>(grid->parentWidget());
    if (!panel)
        return;
    int alarms = 0;
    int64_t total = 0;
    int rows = 0;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (!object)
            continue;
        if (object->alarmBits != 0) {
            ++alarms;
            // A row with an alarm adds neither to the total nor to the row count.
            continue;
        }
        int32_t quantity = 0;
        try {
            quantity = palDescr(pgcQuantity).getInt(*grid, r);
        } catch (const EAdvGridError&) {
            continue;
        }
        // One unlimited row makes the whole total unlimited, whatever follows: 5, -1, 7 gives -1
        // over 3 rows, while 5 and 7 alone give 12 over 2. The sum is 64 bits wide, so adding
        // 32-bit quantities does not overflow it.
        if (quantity == -1)
            total = -1;
        else if (total != -1)
            total += quantity;
        ++rows;
    }
    std::string totalText = total == -1 ? FormatHint(18) : std::to_string(total);
    std::string prefix = alarms > 0 ? "<a href=\"alarm\"><img src=\"idx:53\"/></a><img src=\"idx:3\"> "
                                    : "<img src=\"idx:3\"> ";
    panel->setCaptionText(prefix + FormatHint(8, totalText, rows));
    // The -1 is kept as it is, so callers of totalQuantity must treat it as no limit and not as a
    // number.
    totalQuantity_ = total;
}

std::string GridMngPallets::importFault(int col, std::string& text) const {
    return col == pgcBottom ? codeTextFault(text, 0, 1) : TaskListGridMng::importFault(col, text);
}
