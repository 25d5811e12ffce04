/*
 * Shows a task's items as editable grid rows, grouped or plain, and carries changes both ways
 * between cells and items. The GrpObject or ItmObject in column 0 decides how a row's cells are
 * read, and the last row stands ready for new entries. Loading and importing set each group row
 * over its members, then the plain rows; writeCell fills cells, readCell takes them back, and
 * validateCell sets the alarm bits that row headers, group summaries and the caption report.
 * Storing reads all rows before it empties and refills the task's list. Inserts, deletes and moves
 * keep a member's group pointer, its group's count and the node's span in step.
 */
#include "ui/grids/items/GridMngItems.h"

#include "engine/model/items/GroupCode.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/TypedItem.h"
#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/GridUndoActions.h"
#include "ui/grids/items/ItemGroupImport.h"
#include "ui/grids/items/ItemGroupUndo.h"
#include "ui/grids/items/ItemTaskOrder.h"
#include "ui/grids/items/UnshownItemValues.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TextContainer.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/EditLinks.h"
#include "ui/platform/FieldNote.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/undo_redo/URManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

using ZEFA::Ptr;
using ZEFA::KBX::GroupCode;
using ZEFA::KBX::IItem;
using ZEFA::KBX::IItem3d;
using ZEFA::KBX::Item3dElem;
using ZEFA::KBX::Item3dImpl;
using ZEFA::KBX::Item3dUniv;
using ZEFA::KBX::PackAlgParam;

namespace {

// The grid's own column count. The exchange also asks for group columns (igx...) that have no cell
// here, so code that takes a column number tests it against this count or ColCount() before it
// touches a cell or a descriptor.
constexpr int itemColumns = 22;
constexpr int firstAdvanced = igcOrder;
// The last column gotoRowAlarm searches for an alarm bit.
constexpr int lastPictureColumn = igcBottom;
// The columns whose value the grid keeps as its check box.
constexpr int checkColumns[] = {igcHFixed, igcLFixed, igcFreeze};
// Column itemSwitches in row 1 and the algorithm parameter each mirrors, in storing order.
constexpr std::pair<int, int8_t> itemSwitches[] = {{igcOrder, 3},      {igcPrice, 4},   {igcLevel, 16},
                                                   {igcFragility, 15}, {igcFreeze, 12}, {igcLPress, 18},
                                                   {igcBottom, 20},    {igcHFixed, 21}};

// The anchor name "alarm" is matched literally in keyHint, titleKeyHint and anchorClick, so it
// must change in all of them together. The same link means two things by its column: in column 1
// it leads to the row's own faulty cell, in a group's summary cell to its first faulty member.
const std::string alarmLink = "<a href=\"alarm\"><img src=\"idx:53\"/></a>";

constexpr const char* unpartedKey = "pieces_not_in_sets";
constexpr const char* unpartedBuiltIn =
    "The row's pieces do not part into whole sets of the group, so the row stays where it was.";

// Formats the low 24 bits with six digits, so 255 becomes "#0000FF". The mask keeps anything above
// them out of the text; colourOfText reads the result back to the same number.
std::string colourText(uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
    return text;
}

// "%c%06X": any first character, then up to six hexadecimal digits; white when unreadable.
uint32_t colourOfText(const std::string& text) {
    // Reading starts at index 1, past the leading character, and stops at the first character that
    // is no hexadecimal digit. "#FF8000" gives 0xFF8000, "#12G" stops after two digits and gives
    // 0x12, and "#" or an empty text has no digit and gives white.
    uint32_t colour = 0;
    int digits = 0;
    for (size_t i = 1; i < text.size() && digits < 6; ++i, ++digits) {
        char c = text[i];
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (v < 0)
            break;
        colour = colour * 16 + static_cast<uint32_t>(v);
    }
    return digits == 0 ? 0xFFFFFF : colour;
}

// The sets a loaded group's members take: the fewest whole sets a member holds, cut to a number that
// divides every member's pieces, so that a rest of part sets keeps them all.
uint32_t loadedSets(const std::vector<Ptr<IItem>>& members) {
    const PackAlgParam noAlg;
    // Zero means that no member has given a number yet. With 12 pieces at 2 a set and 8 pieces at
    // 2 a set the members hold 6 and 4 sets; the fewest is 4, which divides 12 and 8, so the group
    // gets 4. One member of 10 pieces at 3 a set holds 3 whole sets, but gcd(3, 10) is 1, so the
    // group gets 1 set.
    uint32_t sets = 0;
    for (const Ptr<IItem>& member : members) {
        const uint32_t perSet = GroupCode::perSet(member->group(noAlg));
        const uint32_t memberSets = perSet == 0 ? 0 : member->quantity() / perSet;
        // A member with less than one whole set is passed over here, since its 0 would win over
        // every real number. If no member gives a number, sets stays 0 and the loop below turns it
        // into the common divisor of the quantities, because gcd(0, n) is n: 6 and 4 pieces give 2
        // sets.
        if (memberSets != 0 && (sets == 0 || memberSets < sets))
            sets = memberSets;
    }
    for (const Ptr<IItem>& member : members)
        sets = std::gcd(sets, member->quantity());
    return sets;
}

bool isCheckColumn(int col) {
    return std::find(std::begin(checkColumns), std::end(checkColumns), col) != std::end(checkColumns);
}

// The range test relies on the three press columns standing side by side in the column numbering.
// The answer picks checkFloat or checkInt in validateCell and decides whether an import takes
// fractions.
bool isFloatColumn(int col) {
    return col == igcMass || col == igcPrice || (col >= igcLPress && col <= igcHPress);
}

// The side (0 length, 1 width, 2 height) whose size an item of the kind packs along an axis, as the item
// type answers its sizes (a butt is as wide as its length, a bulk item a cube of its length).
uint16_t packedSide(int8_t kind, uint16_t axis) {
    // Asked once of an item type of each kind code whose sides' sizes are their numbers.
    using Sides = std::array<std::array<uint8_t, 3>, 256>;
    // Built once, on the first call. The probe's length, width and height are 0, 1 and 2, so the
    // size it answers for a side is the number of the side it took it from: a kind as wide as it
    // is long answers 0 for side 1, and table[code][1] becomes 0.
    static const Sides sides = [] {
        Sides table{};
        ZEFA::KBX::ItemType probe("", 0, 1, 2, 0.0);
        for (size_t code = 0; code < table.size(); ++code) {
            probe.setKind(static_cast<int8_t>(code));
            for (uint16_t side = 0; side < 3; ++side)
                table[code][side] = static_cast<uint8_t>(probe.size(side));
        }
        return table;
    }();
    // The cast to uint8_t keeps the index within the 256 entries for a negative code too: -100,
    // which stands for no known kind, reads entry 156. An axis above 2 is given back unchanged.
    return axis < 3 ? sides[static_cast<uint8_t>(kind)][axis] : axis;
}

// The bit of a side cell in `ItmObject::packedSides`.
uint8_t sideBit(int col) {
    // Length gives 1, width 2 and height 4. The column must be one of these three, as the shift is
    // counted from igcLength.
    return static_cast<uint8_t>(1u << (col - igcLength));
}

// The column whose switch governs a column.
int switchColumn(int col) {
    // These columns have no box of their own in row 1, because setGroupCaptionRow merges their
    // header cells into the one named here. Both places have to agree, or a column would look for
    // its switch in a cell without one.
    if (col == igcLFixed)
        return igcHFixed;
    if (col == igcWPress || col == igcHPress)
        return igcLPress;
    return col;
}

// Why a text cannot be a group's name, empty when it can: a member item is named "group:member", and a
// name is parted at its first ":".
std::string groupNameFault(const std::string& name) {
    if (name.find(':') == std::string::npos)
        return {};
    return "a group's name cannot hold \":\", which ends it in the names of the group's items "
           "(\"group:item\")";
}

std::string memberName(const std::string& name) {
    // Only the first ":" parts the name, so "G:a:b" gives "a:b". A name without one is the
    // member's text as a whole.
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// A member's item name: "group:member", the member's text alone where the group has no name (as such a
// name reads back), unless the text holds a ":" itself.
std::string memberItemName(const GrpObject* group, const std::string& text) {
    // In a group without a name "box" stays "box", but "a:b" becomes ":a:b". The empty group part
    // makes memberName give back "a:b"; stored bare, the name would read back as "b" in a group
    // called "a".
    if (!group || (group->name.empty() && text.find(':') == std::string::npos))
        return text;
    return group->name + ":" + text;
}

// Caps the product at 4294967295 where a plain cast would wrap: 3 pieces a set in 2,000,000,000
// sets is 6,000,000,000 and would otherwise come out as 1,705,032,704.
uint32_t saturated(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

// A cell's number for the sums: 0 when empty or unreadable.
double cellNumber(const TAdvStringGrid& grid, int col, int row) {
    // The exception ends here, so that one unreadable cell adds nothing to a sum and does not stop
    // the loops of groupSummaryNow and updateCaptionNow.
    try {
        return grid.Floats(col, row);
    } catch (const EAdvGridError&) {
        return 0;
    }
}

// A count of pieces summed in double precision (exact far beyond any table), as its digits.
std::string piecesText(double value) {
    return ZEFA::formatC("%.0f", value);
}

// Brackets loading, storing and importing: the grids locked and every group open meanwhile.
class BulkWork {
public:
    // The main form may be absent, in which case no grid is locked. The number LockGrids returns
    // is kept because UnlockGrids has to get the same one back.
    explicit BulkWork(GridMng& manager) : manager_(manager), services_(mainForm()) {
        locked_ = services_ ? services_->LockGrids(manager.lockMask()) : 0;
        states_ = manager.saveNodeStates();
    }
    // The nodes are folded back while the grids are still locked, and unlocking comes last. As
    // this is a destructor, both happen on an early return or an exception as well.
    ~BulkWork() {
        manager_.restoreNodeStates(states_);
        if (services_)
            services_->UnlockGrids(locked_, true);
    }
    // A copy would restore the nodes and unlock the grids a second time.
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

private:
    GridMng& manager_;
    IMainFormServices* services_;
    int locked_ = 0;
    std::map<int, bool> states_;
};

} // namespace

GridMngItems::GridMngItems(Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid)
    : GridMng(std::move(task), grid, "Items") {
    RefreshBatch batch(this);
    if (IMainFormServices* services = mainForm()) {
        services->undoManager().registerDescription(11, "Insert new group in %s", "");
        services->undoManager().registerDescription(12, "Delete/Clear group in row %d", "");
    }
    // The descriptors come first: header texts, column widths and the cell checks of everything
    // below look their column up in them.
    initItmGridColDescrs();
    // Two header rows and the entry row. Loops over the data run from FixedRows() to RowCount() -
    // 1 exclusive, so the last row is never taken for an item; code that adds or removes rows has
    // to keep that row last.
    grid->setRowCount(3);
    grid->setFixedRows(2);
    grid->setColCount(itemColumns);
    grid->setFixedCols(3);
    // Item and group names as the user typed them.
    grid->setPlainTextColumn(igcName);
    if (LangMulti* languages = uiLanguages())
        languages->currentLanguage().applyToGrid(*this).collectFromGrid(*this);
    grid->setColWidths(0, designWidth(20, grid->font()));
    grid->setColWidths(1, designWidth(60, grid->font()));
    grid->setColWidths(2, designWidth(50, grid->font()));
    for (int r = 0; r < grid->FixedRows(); ++r)
        grid->MergeCells(0, r, 3, 1);
    initRowControls(grid->RowCount() - 1);
    setAdvancedColumns(false);
    setGroupCaptionRow(7);
    // Loading comes last, since it needs the header row's check boxes from setGroupCaptionRow to
    // show the task's switches, and the rows in turn ask those switches which of their own boxes
    // they show.
    loadFromTask();
}

TAction* GridMngItems::mainAction(const char* actionName) const {
    // The leading :: names the free function. Without it the call would find this method again and
    // recurse without end.
    return ::mainAction(actionName);
}

TAction* GridMngItems::actionOfKind(int kind) const {
    static const char* const names[] = {"actAdvItem",    "actNewItem",  "actDelItem",
                                        "actClearItems", "actDefItems", "actCloneItem"};
    return kind >= 0 && kind < 6 ? mainAction(names[kind]) : nullptr;
}

const ObjGridColDescr* GridMngItems::columnDescr(int col) const {
    // The exchange's group columns borrow the descriptors of the group and member cells with the
    // same meaning, so bounds and captions are kept once. Other columns are their own key.
    static const std::map<int, ItmGridColumns> groupColumns = {{igxNumber, igcGIdent},
                                                               {igxName, igcGName},
                                                               {igxKind, igcGType},
                                                               {igxPerSet, igcIQuantity},
                                                               {igxSets, igcGQuantity}};
    auto mapped = groupColumns.find(col);
    int key = mapped != groupColumns.end() ? mapped->second : col;
    // Callers have to expect null: for a number outside 0 to 255, and for a column without a
    // descriptor.
    if (key < 0 || key > 255)
        return nullptr;
    auto found = itmGridColDescrs.find(static_cast<ItmGridColumns>(key));
    return found == itmGridColDescrs.end() ? nullptr : &found->second;
}

std::string GridMngItems::tableTitle() const {
    return FormatHint(4);
}

std::string GridMngItems::columnTitle(int col) const {
    // The exchange's group columns by their own captions ("G-Name"), not those of the descriptors
    // numbered as they are.
    const ObjGridColDescr* descriptor = columnDescr(col);
    return descriptor ? descriptor->caption : std::string();
}

GrpObject* GridMngItems::groupAt(int row) const {
    // A dynamic_cast of null is null, so a row without an object and a row of the other type both
    // answer null here and in itemAt. The grid owns the object; the pointer is good only until the
    // row's object is replaced or removed.
    return dynamic_cast<GrpObject*>(grid->Objects(0, row));
}

ItmObject* GridMngItems::itemAt(int row) const {
    return dynamic_cast<ItmObject*>(grid->Objects(0, row));
}

int GridMngItems::groupRowOf(int row) const {
    // Zero stands for "no group", which is unambiguous because row 0 is a header. The node found
    // above must carry the very object the member points to, so a member whose group pointer and
    // place disagree is not counted to the group it happens to stand under.
    ItmObject* object = itemAt(row);
    if (!object || !object->group)
        return 0;
    int node = nodeRowAbove(row);
    return node > 0 && groupAt(node) == object->group ? node : 0;
}

int8_t GridMngItems::kindCode(int row) const {
    // The cell's text is asked first. A text that names no kind gives -100, and then the code
    // attached to the cell answers, so a cell still holding another language's word keeps its
    // kind. An empty cell gets no such fallback.
    int8_t code = ItemKindFromText(grid->Cells(igcKind, row));
    if (code != -100 || grid->Cells(igcKind, row).empty())
        return code;
    return static_cast<int8_t>(grid->AttachedValue(igcKind, row));
}

int8_t GridMngItems::itemKindOf(int row) const {
    // An item needs a real kind, so an unknown one becomes 0 here. Code that decides which columns
    // or pictures a row shows asks kindCode instead, where -100 stays distinct from kind 0.
    const int8_t code = kindCode(row);
    return code == -100 ? 0 : code;
}

int32_t GridMngItems::bottomCode(int row) const {
    const std::string& text = grid->Cells(igcBottom, row);
    // An empty cell counts as code 0. Any other text is compared with the three words of the
    // current language, and a word that matches none of them falls back to the attached code.
    if (text.empty())
        return 0;
    for (int32_t code = 0; code < 3; ++code)
        if (text == Only4BottomText(code))
            return code;
    return grid->AttachedValue(igcBottom, row);
}

// Text and code are written together. applyTexts later rebuilds the text from the attached code
// alone, so a text set without its code would turn into another kind when the language changes.
void GridMngItems::writeKind(int row, int8_t code) {
    grid->setCells(igcKind, row, ItemKindText(code, false));
    grid->setAttachedValue(igcKind, row, code);
}

void GridMngItems::writeBottom(int row, int32_t code) {
    grid->setCells(igcBottom, row, Only4BottomText(code));
    grid->setAttachedValue(igcBottom, row, code);
}

// ---- layout, texts and itemSwitches ----

void GridMngItems::initRowControls(int row) {
    if (groupAt(row))
        return; // a group row holds no check box
    // Boxes already there are left alone, so the call may be repeated. The attached value starts
    // at 0 with the box, since it holds the row's tick as 1 or 0 also while the box itself is
    // hidden.
    for (int col : checkColumns)
        if (!grid->HasCheckBox(col, row)) {
            grid->AddCheckBox(col, row, false);
            grid->setAlignment(col, row, TAlignment::taCenter);
            grid->setAttachedValue(col, row, 0);
        }
}

void GridMngItems::setGroupCaptionRow(int span) {
    RefreshBatch batch(this);
    // The base call comes first and the merges last. Each switch is put into the leftmost cell of
    // its later merged block, which is the cell switchColumn names, and starts ticked until
    // loadSwitches shows the task's values.
    GridMng::setGroupCaptionRow(span);
    for (const auto& [col, parameter] : itemSwitches)
        if (!grid->HasCheckBox(col, 1))
            grid->AddCheckBox(col, 1, true);
    grid->MergeCells(igcHFixed, 1, 2, 1);
    grid->MergeCells(igcLPress, 1, 3, 1);
}

void GridMngItems::storeSwitches() {
    if (!task || !task->alg || grid->FixedRows() < 2)
        return;
    bool state = true;
    for (const auto& [col, parameter] : itemSwitches) {
        if (grid->HasCheckBox(col, 1))
            state = grid->GetCheckBoxState(col, 1);
        task->alg->setParam(parameter, state, 0);
    }
}

void GridMngItems::loadSwitches() {
    // Without an algorithm in the task the boxes keep the state they have. The test of the fixed
    // rows is needed because the switches live in row 1, which is a header only when there are
    // two.
    if (!task || !task->alg || grid->FixedRows() < 2)
        return;
    for (const auto& [col, parameter] : itemSwitches)
        grid->SetCheckBoxState(col, 1, task->alg->getParam(parameter, nullptr));
}

void GridMngItems::settingChanged(int32_t kind, int32_t value, bool flag) {
    if (grid->FixedRows() < 2)
        return;
    // A kind that matches none of the switches' parameters changes nothing. Where one matches, all
    // data rows are synced as well, because isColumnEnabled asks the header switch and a row's own
    // boxes come and go with it. Nothing is passed on to other grids here, so a change they
    // announce is not sent back.
    for (const auto& [col, parameter] : itemSwitches)
        if (parameter == kind) {
            grid->SetCheckBoxState(col, 1, value != 0);
            grid->Repaint();
            RefreshBatch batch(this);
            for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
                syncCheckBoxes(r);
        }
}

void GridMngItems::checkBoxToggled(int col, int row, bool checked) {
    RefreshBatch batch(this);
    // The base handles the box itself. What follows concerns only the switches in row 1, whose
    // state decides which boxes the rows below show.
    GridMng::checkBoxToggled(col, row, checked);
    if (grid->FixedRows() < 2 || row != 1) {
        return;
    }
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        syncCheckBoxes(r);
    // Only these switches are announced to the other grids. The codes are the parameter numbers
    // that itemSwitches pairs with the same columns, so both lists have to change together.
    static const std::pair<int, int32_t> announced[] = {{igcFragility, 15}, {igcLPress, 18}, {igcBottom, 20}};
    for (const auto& [column, code] : announced)
        if (column == col)
            if (IMainFormServices* services = mainForm())
                services->NotifyOtherGrids(this, code, checked ? 1 : 0, false);
}

bool GridMngItems::isAdvancedShown() const {
    // One column answers for all the advanced ones. That holds as long as they are hidden and
    // shown together, as setAdvancedColumns does.
    return !grid->IsHiddenColumn(firstAdvanced);
}

void GridMngItems::setAdvancedShown(bool shown) {
    // The action toggles and does not take a wanted state, so calling it when the columns already
    // stand as asked would turn them the wrong way. Going through the action keeps its check mark,
    // its button and the undo record in step; the columns are set directly only when there is no
    // action.
    if (isAdvancedShown() == shown)
        return;
    if (TAction* action = actionOfKind(0))
        executeAction(action);
    else
        setAdvancedColumns(shown);
}

void GridMngItems::setAdvancedColumns(bool shown) {
    for (int c = firstAdvanced; c < grid->ColCount(); ++c) {
        if (shown)
            grid->UnHideColumn(c);
        else
            grid->HideColumn(c);
    }
}

bool GridMngItems::showAdvancedForWork() {
    // The store keeps hidden columns' cells; nothing needs showing for the work itself.
    return !isAdvancedShown();
}

void GridMngItems::collectTexts(TextContainer& section) {
    for (const auto& [column, descriptor] : itmGridColDescrs)
        descriptor.collectTexts(section[descriptor.key]);
}

void GridMngItems::applyTexts(TextContainer& section) {
    RefreshBatch batch(this);
    // Descriptors are renewed before the headers are written from them. A section without an entry
    // for a descriptor leaves it the texts it has.
    for (auto& [column, descriptor] : itmGridColDescrs) {
        auto entry = section.find(descriptor.key);
        if (entry != section.end())
            descriptor.assignTexts(entry->second);
    }
    for (int col = igcName; col <= igcBottom && col < grid->ColCount(); ++col) {
        const ObjGridColDescr* descriptor = columnDescr(col);
        if (!descriptor)
            continue;
        grid->setCells(col, 0, descriptor->titleHtml());
        if (descriptor->width > 0)
            grid->setColWidths(col, designWidth(descriptor->width, grid->font()));
        std::string hint = descriptor->hintHtml(false);
        if (!hint.empty())
            grid->SetComment(col, 0, hint, clHintComment);
    }
    // The list cells take the new language's words for the codes they keep.
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        if (!itemAt(r))
            continue;
        if (!grid->Cells(igcKind, r).empty())
            writeKind(r, static_cast<int8_t>(grid->AttachedValue(igcKind, r)));
        if (!grid->Cells(igcBottom, r).empty())
            writeBottom(r, grid->AttachedValue(igcBottom, r));
    }
    refreshRows();
    updateCaption();
}

// ---- cells ----

void GridMngItems::readCell(int col, int row) {
    // Takes one cell into the row's object, the reverse of writeCell. The object in column 0
    // decides the meaning: the quantity cell is the number of sets in a group row, the pieces per
    // set in a member's row and the pieces in a plain row. A row without an object is passed over.
    GrdObject* object = dynamic_cast<GrdObject*>(grid->Objects(0, row));
    if (!object)
        return;
    if (GrpObject* group = dynamic_cast<GrpObject*>(object)) {
        try {
            // A name that the cell's check refuses stays out of the group and its items' names.
            if (col == igcName && groupNameFault(grid->Cells(col, row)).empty())
                group->name = grid->Cells(col, row);
            else if (col == igcQuantity)
                group->quantity =
                    static_cast<uint32_t>(std::max(itmGridColDescrs[igcGQuantity].getInt(*grid, row), 0));
        } catch (const EAdvGridError&) {
        }
        return;
    }
    auto* itemRow = dynamic_cast<ItmObject*>(object);
    if (!itemRow || !itemRow->item)
        return;
    IItem3d& item = *itemRow->item;
    // Only an Item3dImpl takes the values from length to bottom, as these go straight into its
    // fields. Other items get name, quantity, colour and kind through the interface, and the test
    // after the first switch ends the work for them.
    auto* plain = dynamic_cast<Item3dImpl*>(&item);
    auto* element = dynamic_cast<Item3dElem*>(&item);
    GrpObject* group = itemRow->group;
    try {
        switch (col) {
        case igcName:
            item.setName(memberItemName(group, grid->Cells(col, row)));
            return;
        case igcQuantity: {
            uint32_t quantity = 0;
            // A member's cell counts pieces per set: 3 in a group of 5 sets makes a quantity of
            // 15. The count is cut to maxPerSetCount, and a negative one to 0, before it goes into
            // the group code's 16-bit part beside the group's number and kind.
            if (group) {
                int32_t perSet = std::min(itmGridColDescrs[igcQuantity].getInt(*grid, row), maxPerSetCount);
                if (plain) {
                    plain->setGroupHigh(static_cast<uint16_t>(std::max(perSet, 0)));
                    plain->setGroupLow(static_cast<uint16_t>(group->number));
                    plain->setGroupMid(static_cast<uint16_t>(group->kind));
                }
                quantity = saturated(static_cast<uint64_t>(std::max(perSet, 0)) * group->quantity);
            } else {
                // A plain row clears the group code, so that an item moved out of a group does not
                // come back as a member at the next load.
                if (plain)
                    plain->group_value = 0;
                quantity =
                    static_cast<uint32_t>(std::max(itmGridColDescrs[igcQuantity].getInt(*grid, row), 0));
            }
            // An element also keeps its initial quantity, which has to follow the cell.
            item.setQuantity(quantity);
            if (element)
                element->initial_quantity = quantity;
            return;
        }
        case igcColor:
            item.setColor(colourOfText(grid->Cells(col, row)));
            return;
        case igcKind:
            item.setKind(itemKindOf(row));
            return;
        default:
            break;
        }
        // The columns up to kind were handled above. The rest is recognised by range, so the
        // numbering from igcLength to igcBottom must stay unbroken, and the three sizes must
        // follow the order of size_value.
        if (!plain || col < igcLength || col > igcBottom)
            return;
        const ItmGridColDescr& descriptor = itmGridColDescrs[static_cast<ItmGridColumns>(col)];
        auto checked = [&] { return grid->GetCheckBoxState(col, row); };
        switch (col) {
        case igcLength:
        case igcWidth:
        case igcHeight:
            // A cell showing another side's size leaves the item its own.
            if (!(itemRow->packedSides & sideBit(col)))
                plain->size_value[col - igcLength] = static_cast<uint32_t>(descriptor.getInt(*grid, row));
            break;
        case igcMass:
            plain->mass_value = descriptor.getFloat(*grid, row);
            break;
        case igcOrder:
            plain->order_value = static_cast<uint32_t>(descriptor.getInt(*grid, row));
            break;
        case igcPrice:
            plain->price_value = descriptor.getFloat(*grid, row);
            break;
        case igcHFixed:
        case igcLFixed:
        case igcFreeze:
            // A box the row's kind or the column's switch hides leaves the item what it holds.
            if (isColumnEnabled(col, row))
                UnshownItemValues::takeBox(*plain, col, checked());
            break;
        case igcLevel:
            plain->pack_level_value = static_cast<uint32_t>(descriptor.getInt(*grid, row));
            break;
        case igcFragility:
            UnshownItemValues::takeFragility(*plain, static_cast<uint32_t>(descriptor.getInt(*grid, row)));
            break;
        case igcLPress:
        case igcWPress:
        case igcHPress:
            UnshownItemValues::takePress(*plain, col, descriptor.getFloat(*grid, row));
            break;
        case igcBottom:
            plain->only4bottom_value = static_cast<uint32_t>(bottomCode(row));
            break;
        default:
            break;
        }
    } catch (const EAdvGridError&) {
        // The item keeps its value; the cell's check shows why.
    }
}

void GridMngItems::writeCell(int col, int row, bool refresh) {
    // Fills one cell from the row's object. A row has to have its object and, for the check
    // columns, its boxes from initRowControls before its cells are written.
    GrdObject* object = dynamic_cast<GrdObject*>(grid->Objects(0, row));
    if (!object)
        return;
    if (GrpObject* group = dynamic_cast<GrpObject*>(object)) {
        if (col == igcName)
            grid->setCells(col, row, group->name);
        else if (col == igcQuantity)
            itmGridColDescrs[igcGQuantity].setInt(*grid, row, group->quantity);
        return;
    }
    auto* itemRow = dynamic_cast<ItmObject*>(object);
    if (!itemRow || !itemRow->item)
        return;
    IItem3d& item = *itemRow->item;
    auto* plain = dynamic_cast<Item3dImpl*>(&item);
    const PackAlgParam noAlg;
    auto setInt = [&](int64_t value) {
        itmGridColDescrs[static_cast<ItmGridColumns>(col)].setInt(*grid, row, value);
    };
    auto setFloat = [&](double value) {
        itmGridColDescrs[static_cast<ItmGridColumns>(col)].setFloat(*grid, row, value);
    };
    auto setCheck = [&](bool on) {
        grid->SetCheckBoxState(col, row, on);
        grid->setAttachedValue(col, row, on ? 1 : 0);
    };
    switch (col) {
    case igcName:
        grid->setCells(col, row, itemRow->group ? memberName(item.name()) : item.name());
        break;
    case igcQuantity:
        // The same column takes two descriptors: a member shows the pieces per set kept in its
        // group code, a plain row the item's whole quantity.
        if (itemRow->group)
            itmGridColDescrs[igcIQuantity].setInt(*grid, row,
                                                  static_cast<int32_t>(GroupCode::perSet(item.group(noAlg))));
        else
            itmGridColDescrs[igcQuantity].setInt(*grid, row, item.quantity());
        break;
    case igcColor:
        grid->setCells(col, row, colourText(item.color()));
        grid->RemoveComment(col, row);
        break;
    case igcKind:
        writeKind(row, item.kind());
        break;
    case igcLength:
    case igcWidth:
    case igcHeight: {
        const auto axis = static_cast<uint16_t>(col - igcLength);
        // A side the kind packs as another's shows that size (a butt's width its diameter).
        const bool packed = packedSide(item.kind(), axis) != axis;
        // An Item3dImpl's own side shows the stored size. For a packed side, and for other items,
        // the item type is asked instead, so the cell shows what is really packed.
        setInt(!plain || packed ? item.size(axis) : plain->size_value[axis]);
        // The bit records that the cell shows another side's size. readCell tests it and leaves
        // the stored size alone; without the bit, the next reading would overwrite a width the
        // item still keeps for a later change of kind.
        itemRow->packedSides = static_cast<uint8_t>(packed ? itemRow->packedSides | sideBit(col)
                                                           : itemRow->packedSides & ~sideBit(col));
        break;
    }
    case igcMass:
        setFloat(item.mass());
        break;
    case igcOrder:
        setInt(countInCell(plain ? plain->order_value : item.order(noAlg)));
        break;
    case igcPrice:
        setFloat(item.price(noAlg));
        break;
    case igcHFixed:
        // The box is ticked when the item answers for a side with that side's own number: 2 here,
        // and 0 for the length box.
        setCheck(item.dirRestrict(2, noAlg) == 2);
        break;
    case igcLFixed:
        setCheck(item.dirRestrict(0, noAlg) == 0);
        break;
    case igcLevel:
        setInt(item.packLevel(noAlg));
        break;
    case igcFragility:
        setInt(item.fragility(0, noAlg));
        break;
    case igcLPress:
    case igcWPress:
    case igcHPress:
        setFloat(item.maxLoad(static_cast<uint16_t>((col - igcLPress) * 2), noAlg));
        break;
    case igcFreeze:
        setCheck(item.freezable(noAlg) != 0);
        break;
    case igcBottom:
        writeBottom(row, static_cast<int32_t>(item.only4bottom(noAlg)));
        break;
    default:
        return;
    }
    // Freshly written cells start without an alarm; a value outside its bounds shows again once
    // validateCell has run, as loadFromTask does for all rows at its end. The test keeps the shift
    // below 32, beyond which it would be undefined.
    if (col < 32)
        object->alarmBits &= ~(1u << col);
    if (refresh)
        refreshRows();
}

void GridMngItems::readRowCells(int row) {
    for (int col = igcName; col < grid->ColCount(); ++col)
        readCell(col, row);
}

void GridMngItems::writeRowCells(int row, bool refresh) {
    RefreshBatch batch(this);
    for (int col = igcName; col < grid->ColCount(); ++col)
        writeCell(col, row, refresh);
    // Synced after the whole row is written, because the kind cell decides which boxes the row
    // shows.
    syncCheckBoxes(row);
}

void GridMngItems::validateRow(int row) {
    RefreshBatch batch(this);
    for (int col = igcName; col < grid->ColCount(); ++col)
        validateCell(col, row, true);
}

void GridMngItems::validateCell(int col, int row, bool refresh) {
    GrdObject* object = dynamic_cast<GrdObject*>(grid->Objects(0, row));
    if (!object)
        return;
    // In a group row the colour column holds the merged summary, so it is checked as the group's
    // size. A refused name keeps its text in the cell with a note and an alarm, while readCell
    // leaves the group its former name.
    if (groupAt(row)) {
        if (col == igcQuantity) {
            bool failed = false;
            itmGridColDescrs[igcGQuantity].checkInt(*grid, row, &failed);
            object->alarmBits = failed ? object->alarmBits | (1u << col) : object->alarmBits & ~(1u << col);
        } else if (col == igcColor) {
            bool failed = false;
            itmGridColDescrs[igcGSize].checkInt(*grid, row, &failed);
            object->alarmBits = failed ? object->alarmBits | (1u << col) : object->alarmBits & ~(1u << col);
        } else if (col == igcName) {
            const std::string& name = grid->Cells(col, row);
            const std::string fault = groupNameFault(name);
            itmGridColDescrs[igcGName].setCellComment(*grid, row, col,
                                                      fault.empty() ? fault : FormatHint(0, name, fault));
            object->alarmBits =
                fault.empty() ? object->alarmBits & ~(1u << col) : object->alarmBits | (1u << col);
        }
        refreshRows();
        return;
    }
    if (col == igcKind || col == igcBottom) {
        // The cell keeps the code its text names, so that another language can rewrite it.
        const std::string& text = grid->Cells(col, row);
        // Each column tells an unknown text in its own way: a kind by the code -100, a bottom text
        // by turning its code back into words and comparing. An unknown text leaves the attached
        // code as it was, which is what kindCode and bottomCode fall back on.
        int32_t code = col == igcKind ? ItemKindFromText(text) : Only4BottomFromText(text);
        if (col == igcKind ? code != -100 || text.empty() : text.empty() || text == Only4BottomText(code))
            grid->setAttachedValue(col, row, code);
        if (col == igcKind)
            syncCheckBoxes(row);
    }
    // A length changed changes only the sides shown as packed.
    if (col == igcKind || (col == igcLength && itemAt(row) && itemAt(row)->packedSides != 0))
        showPackedSides(row);
    // These cells have no number bounds to check, so their alarm bits are not touched. Columns
    // past the grid's own end here too, before the descriptor lookups and shifts below.
    if (col <= igcName || col == igcKind || col == igcBottom || col >= itemColumns) {
        refreshRows();
        return;
    }
    bool failed = false;
    if (col == igcQuantity) {
        ItmObject* itemRow = itemAt(row);
        // The quantity's bounds depend on the row: pieces per set for a member, whole pieces for a
        // plain row.
        itmGridColDescrs[itemRow && itemRow->group ? igcIQuantity : igcQuantity].checkInt(*grid, row,
                                                                                          &failed);
    } else if (col == igcColor) {
        grid->RepaintCell(col, row); // the background follows the text
    } else if (!isCheckColumn(col)) {
        const ItmGridColDescr& descriptor = itmGridColDescrs[static_cast<ItmGridColumns>(col)];
        if (isFloatColumn(col))
            descriptor.checkFloat(*grid, row, &failed);
        else
            descriptor.checkInt(*grid, row, &failed);
    }
    // The bit is set or cleared in one go, so a cell that has become right loses its mark at the
    // same check. For colour and check columns failed stays false, which just clears the bit.
    object->alarmBits = failed ? object->alarmBits | (1u << col) : object->alarmBits & ~(1u << col);
    refreshRows();
}

void GridMngItems::showPackedSides(int row) {
    ItmObject* itemRow = itemAt(row);
    auto* plain = itemRow ? dynamic_cast<Item3dImpl*>(itemRow->item.get()) : nullptr;
    if (!plain)
        return;
    // Runs when the kind changes, or when the length changes under a packed side. With a length of
    // 800, a kind as wide as its length gets 800 in the width cell; the item's own width stays in
    // size_value and comes back when a kind with a free width is chosen.
    const int8_t kind = kindCode(row);
    for (const int col : {static_cast<int>(igcWidth), static_cast<int>(igcHeight)}) {
        const auto axis = static_cast<uint16_t>(col - igcLength);
        const int from = igcLength + packedSide(kind, axis);
        const bool shown = (itemRow->packedSides & sideBit(col)) != 0;
        if (from != col) {
            // The item takes the side's own size from the cell before the cell shows the packed one.
            if (!shown)
                readCell(col, row);
            // The bit may be set only after readCell has taken the side's own size, as readCell
            // skips a side whose bit is set. In the other order a size typed but not yet stored
            // would be lost.
            itemRow->packedSides |= sideBit(col);
            grid->setCells(col, row, grid->Cells(from, row));
        } else if (shown) {
            // The kind packs the side as its own again: the size the item kept, where it has one.
            itemRow->packedSides &= static_cast<uint8_t>(~sideBit(col));
            // An item that never had a size for this side holds 0. The cell then keeps the packed
            // size it showed, and since the bit is gone, the next reading takes that as the item's
            // own.
            if (plain->size_value[axis] != 0)
                itmGridColDescrs[static_cast<ItmGridColumns>(col)].setInt(*grid, row,
                                                                          plain->size_value[axis]);
        } else {
            continue;
        }
        // This ends without a loop: validateCell comes back here for the kind and length columns
        // only, and this loop passes width and height.
        validateCell(col, row, false);
    }
}

// ---- columns enabled, colours, editing ----

bool GridMngItems::isColumnEnabled(int col, int row) const {
    // Headers and the entry row count as enabled, so that switches can be clicked and a new item
    // can be started in any column.
    if (row < grid->FixedRows() || col < grid->FixedCols() || row >= grid->RowCount() - 1)
        return true;
    if (groupAt(row))
        return col >= igcName && col <= igcColor;
    // The column's switch is asked before the item: switched off, it disables the column for every
    // item row whatever its kind. A column whose governing header cell has no box is not held
    // back. The width press asks the length press's box, as the two share one header cell.
    int governing = switchColumn(col);
    if (grid->FixedRows() >= 2 && grid->HasCheckBox(governing, 1) && !grid->GetCheckBoxState(governing, 1))
        return false;
    // An element keeps its own name, quantity and colour over its type; a universal item its quantity.
    ItmObject* itemRow = itemAt(row);
    if (itemRow && itemRow->item && dynamic_cast<Item3dElem*>(itemRow->item.get()))
        return col <= igcColor;
    if (itemRow && itemRow->item && dynamic_cast<Item3dUniv*>(itemRow->item.get()))
        return col == igcQuantity;
    return kindKeepsColumn(kindCode(row), col);
}

std::vector<int> GridMngItems::checkBoxColumns() const {
    return {std::begin(checkColumns), std::end(checkColumns)};
}

bool GridMngItems::isCellEditable(int col, int row) const {
    // Narrower than isColumnEnabled, which counts a group's colour cell as enabled: that cell
    // holds the computed summary and takes no typing.
    if (groupAt(row))
        return col == igcName || col == igcQuantity;
    return isColumnEnabled(col, row);
}

void GridMngItems::syncCheckBoxes(int row) {
    if (row < grid->FixedRows() || row >= grid->RowCount() - 1 || (!itemAt(row) && !groupAt(row)))
        return;
    for (int col : checkColumns)
        syncCheckBox(col, row);
}

void GridMngItems::cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) {
    if (row < grid->FixedRows())
        return;
    GridMng::cellColors(col, row, state, brush, font);
    // Painting a check column also brings the row's boxes up to date, so a box the row should not
    // show goes even if no event has touched the row.
    if (isCheckColumn(col))
        syncCheckBoxes(row);
    // The text is red-green-blue while the brush wants blue-green-red, hence the swap: "#FF8000"
    // paints as 0x0080FF.
    if (col == igcColor && row < grid->RowCount() - 1 && itemAt(row) && isColumnEnabled(col, row))
        brush.Color = SwapRedBlue(colourOfText(grid->Cells(col, row)));
}

void GridMngItems::beginCellEdit(int col, int row, TEditorType& editor) {
    GridMng::beginCellEdit(col, row, editor);
    // Reset on each edit, or the callback of a former list cell would still run for a cell of
    // another type.
    grid->OnComboListChange = nullptr;
    auto closeOnPick = [] {
        if (IMainFormServices* services = mainForm())
            services->tcbAlgStyleDropUp();
    };
    // The order of the cases matters: a disabled column is ruled out first, then group rows, so
    // the cases below deal with enabled cells of item rows and the entry row.
    if (!isColumnEnabled(col, row)) {
        editor = edNone;
    } else if (groupAt(row)) {
        editor = col == igcName ? edNormal : col == igcQuantity ? edPositiveNumeric : edNone;
    } else if (col == igcKind) {
        editor = edComboList;
        grid->ClearComboString();
        grid->OnComboListChange = closeOnPick;
        // Kind 2 is not offered to a member. rowMoved keeps the same rule from the other side and
        // lets no row of kind 2 join a group.
        bool member = itemAt(row) && itemAt(row)->group;
        for (int8_t code = 0; code < 4; ++code)
            if (!(member && code == 2))
                grid->AddComboString(ItemKindText(code, false));
    } else if (col == igcBottom) {
        editor = edComboList;
        grid->ClearComboString();
        grid->OnComboListChange = closeOnPick;
        for (int32_t code = 0; code < 3; ++code)
            grid->AddComboString(Only4BottomText(code));
    } else if (col == igcColor) {
        editor = edCustom;
        IMainFormServices* services = mainForm();
        grid->EditLink = services ? services->elinkColor() : nullptr;
        if (services && services->selectorColor()) {
            TColor colour = SwapRedBlue(colourOfText(grid->Cells(col, row)));
            services->selectorColor()->setColor(colour);
            services->selectorColor()->setSelectedColor(colour);
        }
    } else if (col == igcPrice) {
        editor = edFloat; // prices keep their fractions
    } else {
        const ObjGridColDescr* descriptor = col < itemColumns ? columnDescr(col) : nullptr;
        editor = descriptor ? descriptor->cellEditor() : edNone;
    }
}

void GridMngItems::endCellEdit(int col, int row) {
    // The steps below change cells themselves, and the flag stops such a change from starting a
    // second run. The small Clear object resets it on every way out, the early returns included;
    // otherwise the first ignored entry would block all later edits.
    if (busy || col < grid->FixedCols())
        return;
    busy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy};
    RefreshBatch batch(this);
    // An entry in the last row makes it a real item row. An empty cell counts as no entry, and so
    // does white in the colour column; a cell with a box counts even when empty.
    if (row == grid->RowCount() - 1) {
        const std::string typed = grid->Cells(col, row);
        bool hasBox = grid->HasCheckBox(col, row);
        if ((typed.empty() && !hasBox) || (col == igcColor && typed == "#FFFFFF"))
            return;
        // The tick and the typed text are saved first, because writeRowCells fills the whole row
        // with the new item's values and would overwrite them.
        bool boxState = hasBox && grid->GetCheckBoxState(col, row);
        if (!task)
            return;
        grid->setObjects(0, row, std::make_unique<ItmObject>(task->newItem(), nullptr));
        grid->SplitCells(0, row);
        writeRowCells(row, true);
        // Two steps are recorded: the insertion with the new item's own values, then the change of
        // the one cell to what was typed. The snapshot is taken between them, so it holds the
        // value before the entry.
        recordInsert(row, row);
        TEditorType ignored = edNormal;
        GridMng::beginCellEdit(col, row, ignored);
        const std::string shown = cellSnapshot(*grid, col, row);
        if (hasBox) {
            grid->SetCheckBoxState(col, row, boxState);
            grid->setAttachedValue(col, row, boxState ? 1 : 0);
        } else {
            grid->setCells(col, row, typed);
            if (col == igcKind)
                grid->setAttachedValue(col, row, ItemKindFromText(typed));
            else if (col == igcBottom)
                grid->setAttachedValue(col, row, Only4BottomFromText(typed));
        }
        recordEntryValue(col, row, shown);
        // Only with a new last row below it does this row count as data for syncCheckBoxes and
        // isColumnEnabled, which leave out the last row. The checks that follow would otherwise
        // treat it as the entry row still.
        grid->setRowCount(grid->RowCount() + 1);
        initRowControls(grid->RowCount() - 1);
        // The typed text is checked and the task marked changed, so that nothing typed goes unnoticed.
        validateCell(col, row, true);
        syncCheckBoxes(row);
        refreshRows();
        notifyChanged();
        return;
    }
    GridMng::endCellEdit(col, row);
    // A switch of the header row changes the task as a cell does.
    if (row >= grid->FixedRows())
        applyCellRules(col, row);
    notifyChanged();
}

void GridMngItems::applyCellRules(int col, int row) {
    // The check comes before the item takes its new kind. It notes the code the text names and
    // lets showPackedSides save the sides' own sizes while the cells still show them.
    validateCell(col, row, true);
    if (grid->HasCheckBox(col, row))
        grid->setAttachedValue(col, row, grid->GetCheckBoxState(col, row) ? 1 : 0);
    if (col == igcKind)
        grid->setAttachedValue(col, row, ItemKindFromText(grid->Cells(col, row)));
    else if (col == igcBottom)
        grid->setAttachedValue(col, row, Only4BottomFromText(grid->Cells(col, row)));
    // What such a cell changes of its item does not wait for the table to be taken in, so that a tick
    // and a clear change the same whenever the task is run or saved between them.
    if (UnshownItemValues::showsInPart(col))
        readCell(col, row);
    if (col == igcKind)
        if (ItmObject* itemRow = itemAt(row))
            if (auto* plain = dynamic_cast<Item3dImpl*>(itemRow->item.get())) {
                // After takeKind the item is the authority for boxes the new kind hides: their
                // attached values are set from what it now holds, so a kind that shows such a box
                // again finds the state that fits the item.
                UnshownItemValues::takeKind(*plain, itemKindOf(row));
                // The state a hidden box keeps for a kind that shows it again is what the item now holds.
                for (const int box : checkColumns)
                    if (!kindKeepsColumn(plain->kind(), box))
                        grid->setAttachedValue(box, row, UnshownItemValues::ticksBox(*plain, box) ? 1 : 0);
            }
    if (groupAt(row)) {
        // The members' checks take the group's new number of sets.
        if (col == igcQuantity)
            readCell(col, row);
        updateGroupSummary(row);
        refreshRows();
    } else if (groupRowOf(row) > 0) {
        // A change in a member's cell also changes the sums in its group's row. A plain row has no
        // summary to renew.
        updateGroupSummary(row);
        refreshRows();
    }
    if (col == igcKind) {
        syncCheckBoxes(row);
        refreshRows();
    }
}

// ---- loading and storing ----

void GridMngItems::loadFromTask() {
    RefreshBatch batch(this);
    grid->ExpandAll();
    clearRows();
    // Cleared before the early return, so that a manager without a task keeps neither the notes
    // nor the item order of the task it showed before.
    setsTaken_.clear();
    filledFrom_.clear();
    if (!task || !task->items())
        return;
    Ptr<ZEFA::KBX::ItemList> items = task->items();
    // The switches come before the rows, because writeRowCells syncs each row's boxes and asks the
    // header for it.
    loadSwitches();
    BulkWork bulk(*this);
    const PackAlgParam noAlg;
    // The groups in the order of their first members, then the plain items.
    filledFrom_.assign(items->begin(), items->end());
    ShownItems shown = shownItems(filledFrom_);
    auto& groups = shown.groups;
    const std::vector<Ptr<IItem>>& plainItems = shown.plain;
    int row = grid->FixedRows();
    // All rows are inserted at once, one for each item and one for each group: 7 items in 2 groups
    // need 9. The row counter below walks through them in the same order.
    grid->InsertRows(row, static_cast<int>(items->size() + groups.size()));
    for (auto& [number, members] : groups) {
        auto owned = std::make_unique<GrpObject>(static_cast<int16_t>(number));
        // The raw pointer stays good after the object has moved into the grid, since the grid owns
        // it from then on. Every member's ItmObject keeps this pointer as its group.
        GrpObject* group = owned.get();
        group->name.clear();
        for (const Ptr<IItem>& member : members) {
            group->kind = static_cast<int16_t>(GroupCode::kind(member->group(noAlg)));
            std::string itemName = member->name();
            size_t colon = itemName.find(':');
            // The first member with a ":" in its name gives the group its name; the others' group
            // parts are not compared. Without any, the group stays nameless and memberItemName
            // leaves its items' names bare.
            if (group->name.empty() && colon != std::string::npos)
                group->name = itemName.substr(0, colon);
        }
        // The number of sets over all members first, so that every member's per-set count uses it.
        group->quantity = loadedSets(members);
        int groupRow = row++;
        grid->setObjects(0, groupRow, std::move(owned));
        for (const Ptr<IItem>& member : members) {
            // A note is kept where the table has to count differently from the item's code. A
            // member of 10 pieces coded at 3 a set, in a group that came out at 1 set, is taken as
            // 10 a set, so its pieces stay the same and only the division changes.
            const uint32_t perSet = GroupCode::perSet(member->group(noAlg));
            if (group->quantity > 0 && member->quantity() / group->quantity != perSet)
                setsTaken_.push_back(
                    {row, "\"" + member->name() + "\" holds " + std::to_string(member->quantity()) +
                              " pieces at " + std::to_string(perSet) + " a set, where its group makes " +
                              std::to_string(group->quantity) + " sets: the table takes " +
                              std::to_string(member->quantity() / group->quantity) + " a set."});
            initRowControls(row);
            grid->setObjects(0, row, std::make_unique<ItmObject>(ZEFA::ptr_cast<IItem3d>(member), group));
            grid->SetNodeLevel(row, 1);
            writeRowCells(row, false);
            ++group->count;
            ++row;
        }
        // The node is made once its members stand below it. Its span counts the group row too,
        // hence the added 1.
        grid->AddNode(groupRow, group->count + 1);
        mergeGroupRow(groupRow);
        updateGroupSummary(groupRow);
        writeRowCells(groupRow, false);
    }
    for (const Ptr<IItem>& item : plainItems) {
        initRowControls(row);
        grid->setObjects(0, row, std::make_unique<ItmObject>(ZEFA::ptr_cast<IItem3d>(item), nullptr));
        writeRowCells(row, false);
        ++row;
    }
    noteTaskPlaces();
    // Values outside their bounds show as alarms at once; nothing is changed.
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        validateRow(r);
    refreshRows();
    updateCaption();
}

void GridMngItems::storeToTask() {
    if (!task || !task->items())
        return;
    RefreshBatch batch(this);
    Ptr<ZEFA::KBX::ItemList> items = task->items();
    storeSwitches();
    BulkWork bulk(*this);
    std::vector<Ptr<IItem>> rows;
    // All rows are read before the list is touched. Rows without an item add nothing, so a group
    // lives on only in the codes of its members, and an empty one leaves no trace in the task.
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        readRowCells(r);
        if (ItmObject* itemRow = itemAt(r); itemRow && itemRow->item)
            rows.push_back(itemRow->item);
    }
    // The collected items stay held in rows and filledFrom_ while the list is empty. Their new
    // order is worked out from the order the task first gave and the order of the rows.
    items->clear();
    for (const Ptr<IItem>& item : storedOrder(filledFrom_, rows))
        items->push_back(item);
}

void GridMngItems::importRows(const std::vector<ImportedRow>& rows) {
    RefreshBatch batch(this);
    grid->ExpandAll();
    clearRows();
    if (!task || !task->items())
        return;
    loadSwitches();
    {
        BulkWork bulk(*this);
        // The groups first, each over its members, then the plain rows, as the grid keeps them; rows
        // whose groups do not agree (never passed by the exchange) come in as plain rows.
        ItemGroupImport read(rows);
        if (!read.fault.empty()) {
            read.groups.clear();
            read.plainRows.resize(rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                read.plainRows[i] = i;
        }
        int row = grid->FixedRows();
        grid->InsertRows(row, static_cast<int>(rows.size() + read.groups.size()));
        // Counts items only, not group rows, so a default colour depends on the item's place among
        // the items and is the same whether or not groups stand between them.
        int32_t position = 0;
        for (const ImportedGroup& imported : read.groups) {
            auto owned = std::make_unique<GrpObject>(imported.number);
            GrpObject* group = owned.get();
            group->name = imported.name;
            group->kind = imported.kind;
            group->quantity = imported.sets;
            const int groupRow = row++;
            grid->setObjects(0, groupRow, std::move(owned));
            for (size_t m = 0; m < imported.members.size(); ++m) {
                // A member's quantity cell holds its count per set.
                ImportedRow values = rows[imported.members[m]];
                // The exchange carries a member's whole quantity, the cell the count per set: 15
                // pieces in a group of 5 sets go into the cell as 3. cellText multiplies again on
                // the way out.
                values[igcQuantity] = std::to_string(imported.perSet[m]);
                importRow(row++, values, group, position++);
                ++group->count;
            }
            grid->AddNode(groupRow, group->count + 1);
            mergeGroupRow(groupRow);
            writeRowCells(groupRow, false);
        }
        for (size_t index : read.plainRows)
            importRow(row++, rows[index], nullptr, position++);
        // Checked only when all rows and nodes stand, since a summary reads its members' cells and
        // their alarm bits.
        for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
            syncCheckBoxes(r);
            validateRow(r);
            if (groupAt(r))
                updateGroupSummary(r);
        }
        refreshRows();
        updateCaption();
    }
    // Outside the block on purpose: the first BulkWork has folded the nodes back and released its
    // lock before storing takes its own.
    storeToTask();
}

void GridMngItems::importRow(int row, const ImportedRow& values, GrpObject* group, int32_t position) {
    initRowControls(row);
    grid->setObjects(0, row, std::make_unique<ItmObject>(task->newItem(), group));
    if (group)
        grid->SetNodeLevel(row, 1);
    // The new item's values fill the row first, so a column the import does not bring keeps a
    // sensible value. The default colour follows, and an imported colour then replaces it.
    writeRowCells(row, false);
    grid->setCells(igcColor, row, colourText(ZEFA::KBX::defaultItemColor(position)));
    grid->RemoveComment(igcColor, row);
    for (const auto& [col, text] : values) {
        // Columns past the grid's own, such as the group's, have no cell here; ItemGroupImport has
        // already used them.
        if (col < 0 || col >= grid->ColCount())
            continue;
        if (grid->HasCheckBox(col, row)) {
            bool on = std::atoi(text.c_str()) > 0;
            grid->SetCheckBoxState(col, row, on);
            grid->setAttachedValue(col, row, on ? 1 : 0);
        } else if (col == igcKind) {
            writeKind(row, static_cast<int8_t>(std::atoi(text.c_str())));
        } else if (col == igcBottom) {
            writeBottom(row, std::atoi(text.c_str()));
        } else {
            grid->setCells(col, row, text);
        }
    }
    // The cells now hold the imported values, and this takes them into the item. It is needed
    // because setCells alone changes no item.
    readRowCells(row);
}

std::string GridMngItems::importRowsFault(const std::vector<ImportedRow>& rows, size_t& row, int& col) const {
    // Runs the same grouping as importRows but leaves the grid alone, so a fault can be told
    // before the present rows are cleared. An empty text means the groups agree.
    ItemGroupImport read(rows);
    row = read.faultRow;
    col = read.faultCol;
    return read.fault;
}

std::vector<GridMng::ImportNote> GridMngItems::importRowsNotes(const std::vector<ImportedRow>& rows) const {
    std::vector<ImportNote> notes;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Without a kind a row is a new item's, a box, which keeps every turn.
        const auto kind = rows[r].find(igcKind);
        const int code = kind == rows[r].end() ? 0 : std::atoi(kind->second.c_str());
        // Only a "1" counts as a tick. One that the row's kind cannot keep gives a note and no
        // fault, so the import goes on without it.
        for (int col : checkColumns)
            if (const auto tick = rows[r].find(col);
                tick != rows[r].end() && tick->second == "1" && !kindKeepsColumn(code, col))
                notes.push_back({r, col,
                                 "an item of the kind \"" + ItemKindText(static_cast<int8_t>(code), false) +
                                     "\" cannot keep " +
                                     itmGridColDescrs.at(static_cast<ItmGridColumns>(col)).caption +
                                     ": the row is read without it"});
    }
    return notes;
}

bool GridMngItems::exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                                 int& basicCount) const {
    firstRow = grid->FixedRows();
    // Both ends are exclusive: the entry row is left out, and the columns run past the grid's last
    // one to take in the group columns that cellText answers.
    endRow = grid->RowCount() - 1;
    firstCol = igcName;
    endCol = igxEnd;
    basicCount = 7;
    return true;
}

std::string GridMngItems::cellText(int row, int col) const {
    if (row >= grid->FixedRows() && row < grid->RowCount() - 1) {
        // Kind and bottom leave as code numbers and not as the words on screen, so a file reads
        // back under any language.
        if (col == igcKind)
            return std::to_string(static_cast<int>(kindCode(row)));
        if (col == igcBottom)
            return std::to_string(bottomCode(row));
        ItmObject* itemRow = itemAt(row);
        if (itemRow && itemRow->group && (col == igcQuantity || (col >= igxNumber && col < igxEnd))) {
            int groupRow = groupRowOf(row);
            GrpObject* group = groupRow > 0 ? groupAt(groupRow) : nullptr;
            if (!group)
                return {};
            switch (col) {
            case igcQuantity: {
                int64_t perSet = 0;
                try {
                    // A member's row tells its whole quantity, 3 a set times 5 sets being 15,
                    // worked out in 64 bits. An unreadable count leaves perSet at 0. The count per
                    // set itself goes out through the default case, as the quantity cell's own
                    // text.
                    perSet = grid->Ints(igcQuantity, row);
                } catch (const EAdvGridError&) {
                }
                return std::to_string(perSet * static_cast<int64_t>(group->quantity));
            }
            case igxNumber:
                return std::to_string(group->number);
            case igxName:
                return group->name;
            case igxKind:
                return std::to_string(group->kind);
            case igxSets:
                return std::to_string(group->quantity);
            default:
                return GridMng::cellText(row, igcQuantity);
            }
        }
        // A 0 shows as an empty cell, and a row read without the cell takes a new item's 1: written.
        if (itemRow && (col == igcQuantity || col == igcMass) && grid->Cells(col, row).empty())
            return "0";
    }
    return GridMng::cellText(row, col);
}

std::function<void()> GridMngItems::keptBeyondCells(int row) {
    const ItmObject* itemRow = itemAt(row);
    const auto* plain = itemRow ? dynamic_cast<const Item3dImpl*>(itemRow->item.get()) : nullptr;
    if (!plain)
        return {};
    // The boxes' states too, those of boxes the row's kind hides among them.
    std::array<int32_t, std::size(checkColumns)> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = grid->AttachedValue(checkColumns[i], row);
    // The function keeps copies of the values and not the item, and looks the row's item up again
    // when it runs, as the row may have got a new object by then. It may be run only while this
    // manager lives and the row number still means the same row.
    return [this, row, kept = UnshownItemValues(*plain), boxes] {
        const ItmObject* now = itemAt(row);
        auto* item = now ? dynamic_cast<Item3dImpl*>(now->item.get()) : nullptr;
        if (!item)
            return;
        kept.putInto(*item);
        for (size_t i = 0; i < boxes.size(); ++i) {
            grid->setAttachedValue(checkColumns[i], row, boxes[i]);
            grid->SetCheckBoxState(checkColumns[i], row, boxes[i] == 1);
        }
    };
}

std::string GridMngItems::workbookUnheldPlace() const {
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        const ItmObject* itemRow = itemAt(r);
        const auto* plain = itemRow ? dynamic_cast<const Item3dImpl*>(itemRow->item.get()) : nullptr;
        // Column 0 stands for "nothing unshown", so the first row with a value its cells cannot
        // show ends the search. An empty result means there is no such place.
        if (const int col = plain ? UnshownItemValues::unshownColumn(*plain) : 0; col != 0)
            return cellPlace(r, col);
        // A box the column's switch takes away writes no tick.
        for (const int col : checkColumns)
            if (plain && !grid->HasCheckBox(col, r) && UnshownItemValues::ticksBox(*plain, col))
                return cellPlace(r, col);
    }
    return {};
}

// ---- rows and groups ----

int16_t GridMngItems::freeGroupNumber() const {
    // Gives the lowest number not in use: with groups 1, 2 and 4 it is 3. When all numbers are
    // taken it answers -1, which callers have to test before they make a group.
    std::set<int> used;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (GrpObject* group = groupAt(r))
            used.insert(group->number);
    // Only 12 bits of a number reach the items.
    for (int number = 1; number <= static_cast<int>(GroupCode::highestNumber); ++number)
        if (!used.count(number))
            return static_cast<int16_t>(number);
    return -1;
}

int GridMngItems::firstUngroupedRow() const {
    // Groups are inserted at this row, which keeps them above the plain rows. Hidden rows, such as
    // the members of a folded group, are skipped, and with no plain row the entry row is the
    // answer, so the result can always be inserted at.
    int last = grid->RowCount() - 1;
    for (int r = grid->FixedRows(); r < last; ++r) {
        if (grid->IsHiddenRow(r) || groupAt(r))
            continue;
        ItmObject* itemRow = itemAt(r);
        if (!itemRow || !itemRow->group)
            return r;
    }
    return last;
}

void GridMngItems::insertGroupRow(int at, std::unique_ptr<GrpObject> group) {
    grid->InsertRows(at, 1);
    // A span of 1 is a group without members: just its own row.
    grid->AddNode(at, 1);
    grid->setObjects(0, at, std::move(group));
    mergeGroupRow(at);
    updateGroupSummary(at);
    writeRowCells(at, true);
}

int GridMngItems::newGroup(int16_t kind, int16_t number) {
    RefreshBatch batch(this);
    int at = firstUngroupedRow();
    auto group = std::make_unique<GrpObject>(number);
    group->kind = kind;
    insertGroupRow(at, std::move(group));
    grid->setSelectionRect(TGridRect{igcName, at, igcName, at});
    refreshRows();
    return at;
}

EmptyItemGroups GridMngItems::emptyGroups() const {
    EmptyItemGroups groups;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (const GrpObject* group = groupAt(r); group && group->count == 0)
            groups.push_back({r, group->number, group->kind, group->name, group->quantity,
                              grid->Cells(igcName, r), grid->Cells(igcQuantity, r)});
    return groups;
}

RefusedCells GridMngItems::refusedCells() const {
    RefusedCells cells = GridMng::refusedCells();
    // The first part of a cell's key is its row. Cells of a group without members are dropped,
    // because storing writes items only and nothing of such a group reaches the task.
    std::erase_if(cells, [this](const auto& cell) {
        const GrpObject* group = groupAt(cell.first.first);
        return group && group->count == 0;
    });
    return cells;
}

void GridMngItems::putBackEmptyGroups(const EmptyItemGroups& groups) {
    if (groups.empty())
        return;
    RefreshBatch batch(this);
    // The groups come in rising row order, and each row was noted with the empty groups above it
    // in place. Putting them back from the top therefore makes the later row numbers right again.
    for (const EmptyItemGroup& kept : groups) {
        const int below = firstUngroupedRow();
        // The table may be shorter now, so the row is kept between the first data row and the
        // first plain one. If it would fall among another group's members and split them, the
        // group goes below all groups instead.
        int at = std::clamp(kept.row, grid->FixedRows(), below);
        if (ItmObject* member = itemAt(at); member && member->group)
            at = below;
        bool taken = false;
        for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
            if (GrpObject* other = groupAt(r); other && other->number == kept.number)
                taken = true;
        // A number now used by a loaded group is not taken twice; the group gets a free one, or is
        // left out when there is none.
        const int16_t number = taken ? freeGroupNumber() : kept.number;
        if (number < 0)
            continue;
        auto group = std::make_unique<GrpObject>(number);
        group->kind = kept.kind;
        group->name = kept.name;
        group->quantity = kept.quantity;
        insertGroupRow(at, std::move(group));
        // The texts go in after insertGroupRow, which writes the group's values into these cells.
        // A text the group had refused thus stands there again, and validateRow gives it back its
        // alarm.
        grid->setCells(igcName, at, kept.nameText);
        grid->setCells(igcQuantity, at, kept.quantityText);
        validateRow(at);
    }
    refreshRows();
    updateCaption();
}

void GridMngItems::mergeGroupRow(int row) {
    if (row < 0) {
        for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
            if (groupAt(r))
                mergeGroupRow(r);
        return;
    }
    // The merged cells from the colour column on make room for the summary text.
    if (groupAt(row))
        grid->MergeCells(igcColor, row, 6, 1);
}

int GridMngItems::rowOfGroup(const GrpObject* group) const {
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (group && grid->Objects(0, r) == group)
            return r;
    return 0;
}

void GridMngItems::setGroupSpan(int groupRow, GrpObject* group) {
    // Three members give a span of 4. The count has to be changed before this call.
    grid->SetNodeSpan(groupRow, group->count + 1);
}

void GridMngItems::updateGroupSummary(int row) {
    // Accepts the group row or any member's row and merely marks the group. The sums are made in
    // updateSummariesNow, so many marks of one group cost one summing.
    int groupRow = groupAt(row) ? row : groupRowOf(row);
    GrpObject* group = groupRow > 0 ? groupAt(groupRow) : nullptr;
    if (!group)
        return;
    dirtyGroups_.insert(group);
    updateSummaries();
}

void GridMngItems::updateSummariesNow() {
    std::set<const GrpObject*> dirty;
    // The marks are taken out first, so that one set during this pass is kept for the next. The
    // pointers are only compared with groups still in the grid and never followed, which makes a
    // mark left by a removed group harmless.
    dirty.swap(dirtyGroups_);
    if (dirty.empty())
        return;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1 && !dirty.empty(); ++r) {
        GrpObject* group = groupAt(r);
        if (group && dirty.erase(group))
            groupSummaryNow(r);
    }
    updateCaption();
}

double GridMngItems::packedVolume(int row) const {
    // Multiplies the cells of the sides that are really packed. With length 800 and height 1200, a
    // kind as wide as its length gives 800 x 800 x 1200 whatever the width cell says. An empty or
    // unreadable side makes the volume 0.
    const int8_t kind = kindCode(row);
    double volume = 1;
    for (uint16_t axis = 0; axis < 3; ++axis)
        volume *= cellNumber(*grid, igcLength + packedSide(kind, axis), row);
    return volume;
}

void GridMngItems::groupSummaryNow(int row) {
    GrpObject* group = groupAt(row);
    double pieces = 0, volume = 0, mass = 0;
    int rows = 0, alarms = 0;
    for (int r = row + 1; r <= row + group->count && r < grid->RowCount() - 1; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        // A row with an alarm is counted as such and left out of the sums, since its numbers may
        // be the faulty ones. The sums are for one set, as a member's cell holds pieces per set;
        // only the caption multiplies by the number of sets.
        if (object && object->alarmBits != 0) {
            ++alarms;
            continue;
        }
        double q = cellNumber(*grid, igcQuantity, r);
        pieces += q;
        ++rows;
        volume += q * packedVolume(r);
        mass += q * cellNumber(*grid, igcMass, r);
    }
    std::string text =
        FormatHint(9, piecesText(pieces), rows, FormatMetric(11, volume), FormatMetric(16, mass));
    grid->setCells(igcColor, row, (alarms > 0 ? alarmLink : std::string()) + text);
    bool failed = false;
    itmGridColDescrs[igcGSize].checkInt(*grid, row, &failed);
    const uint32_t was = group->alarmBits;
    group->alarmBits = failed ? group->alarmBits | (1u << igcColor) : group->alarmBits & ~(1u << igcColor);
    // The headers are renewed only when the mark has really changed, so that a summary does not
    // ask for a refresh each time it is made.
    if (group->alarmBits != was)
        refreshRows(); // the row's header shows the mark
}

int GridMngItems::addItemRow(int row, GrpObject* group, Ptr<IItem3d> item) {
    grid->InsertRows(row, 1);
    grid->setObjects(0, row, std::make_unique<ItmObject>(std::move(item), group));
    grid->SetNodeLevel(row, group ? 1 : 0);
    return row;
}

Ptr<IItem3d> GridMngItems::newRowItem(const GrpObject* group) {
    Ptr<IItem3d> item = task->newItem();
    if (group) {
        // A new member starts with one piece per set, so in a group of 5 sets it has 5 pieces.
        // Quantity and group code have to agree from the start, as writeRowCells shows the count
        // from the code.
        item->setQuantity(group->quantity);
        if (auto* plain = dynamic_cast<Item3dImpl*>(item.get()))
            plain->setGroupHigh(1);
    }
    return item;
}

int GridMngItems::createRow(int row, bool update) {
    RefreshBatch batch(this);
    if (!task)
        return 0;
    int made = 0;
    // The row asked at decides what is made: on a member a new member takes its place, on a group
    // row a new first member goes below it, and anywhere else a plain row is made. The result is
    // the row made, or 0 when nothing was.
    if (ItmObject* member = itemAt(row); member && groupRowOf(row) > 0) {
        int groupRow = groupRowOf(row);
        GrpObject* group = groupAt(groupRow);
        made = addItemRow(row, group, newRowItem(group));
        ++group->count;
        setGroupSpan(groupRow, group);
    } else if (grid->IsNode(row)) {
        // The group is opened before a row is put into it, and its count and span grow right
        // after, so the node covers the new row.
        grid->ExpandNode(row);
        GrpObject* group = groupAt(row);
        if (!group)
            return 0;
        made = addItemRow(row + 1, group, newRowItem(group));
        ++group->count;
        setGroupSpan(row, group);
        updateGroupSummary(row);
    } else {
        made = addItemRow(row, nullptr, task->newItem());
    }
    initRowControls(made);
    writeRowCells(made, update);
    return made;
}

void GridMngItems::insertRow(int row, bool& allow, bool update) {
    // The insertion is done here, so the caller is told not to do its own. The row asked at and
    // the row made are recorded separately because they differ on a group row, where the item goes
    // one row lower.
    allow = false;
    RefreshBatch batch(this);
    int made = createRow(row, update);
    if (made == 0)
        return;
    recordInsert(row, made);
    updateGroupSummary(made);
    if (update)
        refreshRows();
    notifyChanged();
}

void GridMngItems::attachRowObject(int row, std::unique_ptr<TObject> object) {
    auto* kept = dynamic_cast<ItmObject*>(object.get());
    if (kept) {
        putBackInTask(*kept);
        // The object's old group pointer may belong to a group that is gone, so it is set anew:
        // from the object now in the row, else from the node that spans the row, else to none. A
        // node at row 5 with a span of 4 covers rows 5 to 8: for row 8, 4 > 3 holds, for row 9, 4
        // > 4 does not.
        if (ItmObject* present = itemAt(row))
            kept->group = present->group;
        else if (int node = nodeRowAbove(row); node > 0 && node < row && grid->GetNodeSpan(node) > row - node)
            kept->group = groupAt(node);
        else
            kept->group = nullptr;
        grid->SetNodeLevel(row, kept->group ? 1 : 0);
    }
    GridMng::attachRowObject(row, std::move(object));
    mergeGroupRow(row);
}

void GridMngItems::putBackInTask(const ItmObject& row) {
    // A refill since the row's removal gave the table another task: the item goes back where it stood.
    const Ptr<IItem> item = row.item;
    // An item without a place never came from the task's list, and one already in the list must
    // not be entered twice.
    if (!item || row.taskPlace < 0 ||
        std::find(filledFrom_.begin(), filledFrom_.end(), item) != filledFrom_.end())
        return;
    // The place is cut to the list's length, as the list may have become shorter. Later items move
    // up by one, so the places are numbered again.
    filledFrom_.insert(filledFrom_.begin() + std::min<ptrdiff_t>(row.taskPlace, std::ssize(filledFrom_)),
                       item);
    noteTaskPlaces();
}

void GridMngItems::noteTaskPlaces() {
    // Items are matched by identity, not by name. A row whose item is not in the list keeps the
    // place it had, which is how a removed row's item can still find its way back.
    std::map<const IItem*, int32_t> places;
    for (size_t i = 0; i < filledFrom_.size(); ++i)
        places.emplace(filledFrom_[i].get(), static_cast<int32_t>(i));
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (ItmObject* itemRow = itemAt(r); itemRow && itemRow->item)
            if (const auto place = places.find(itemRow->item.get()); place != places.end())
                itemRow->taskPlace = place->second;
}

void GridMngItems::createRowObject(int row) {
    if (grid->Objects(0, row))
        return;
    if (grid->IsNode(row)) {
        auto group = std::make_unique<GrpObject>(freeGroupNumber());
        // The node's span is already there, so the members are counted from it: the span less the
        // group's own row, and not below 0.
        group->count = std::max(grid->GetNodeSpan(row) - 1, 0);
        grid->setObjects(0, row, std::move(group));
        mergeGroupRow(row);
        return;
    }
    if (!task)
        return;
    int node = nodeRowAbove(row);
    GrpObject* group = nullptr;
    if (node > 0 && node < row && grid->GetNodeSpan(node) > row - node)
        group = groupAt(node);
    grid->setObjects(0, row, std::make_unique<ItmObject>(newRowItem(group), group));
}

void GridMngItems::removeGroupMembers(int groupRow) {
    GrpObject* group = groupAt(groupRow);
    // The count is capped so that the entry row can never be removed. The objects are given up
    // before the rows go, while the row numbers still point to them.
    int count = std::min(group->count, grid->RowCount() - 1 - (groupRow + 1));
    for (int r = groupRow + 1; r <= groupRow + count; ++r)
        disposeRowObject(r);
    if (count > 0)
        grid->RemoveRows(groupRow + 1, count);
    group->count = 0;
    setGroupSpan(groupRow, group);
}

void GridMngItems::removeGroupRows(int groupRow, bool contracted, bool cleared) {
    // A recorded removal keeps the members' row objects; a replayed one gives them to the keeper the
    // replaying action set.
    std::optional<KeptRowObjects> keep;
    if (recording()) {
        auto action = std::make_unique<URActGrpDelete>(this, groupRow, contracted, cleared);
        URActGrpDelete* recorded = action.get();
        record(std::move(action));
        // The raw pointer may be used only if the manager really holds the action as its latest.
        // The keeper then lives to the end of this method, so the objects given up by
        // removeGroupMembers go to the action, which can put them back.
        if (mainForm()->undoManager().latest() == recorded) {
            recorded->description(); // fixed now, in the language of the moment
            keep.emplace(*this, recorded);
        }
    }
    removeGroupMembers(groupRow);
}

void GridMngItems::deleteRow(int row, bool& allow, bool update) {
    allow = false;
    if (row < grid->FixedRows() || row >= grid->RowCount() - 1)
        return;
    RefreshBatch batch(this);
    if (grid->IsNode(row)) {
        GrpObject* group = groupAt(row);
        if (!group)
            return;
        // The folded state is noted before the group is opened, because the undo action needs the
        // state the user saw.
        bool contracted = grid->GetNodeState(row);
        grid->ExpandNode(row);
        removeGroupRows(row, contracted, false);
        grid->RemoveRows(row, 1);
        if (update)
            refreshRows();
        notifyChanged();
        return;
    }
    int groupRow = groupRowOf(row);
    if (ItmObject* member = itemAt(row); member && member->group) {
        GrpObject* group = groupRow > 0 ? groupAt(groupRow) : nullptr;
        if (!group)
            return;
        // Worked out before the count is lowered; afterwards the same test would be true for the
        // member above.
        bool last = row == groupRow + group->count;
        --group->count;
        setGroupSpan(groupRow, group);
        // The second row number is one that still belongs to the group after the removal: the
        // group row when no member is left, the member above when the last one went, otherwise the
        // row itself, where the next member moves up.
        if (group->count == 0)
            recordDelete(row, groupRow, 0);
        else if (last)
            recordDelete(row, row - 1, 1);
        else
            recordDelete(row, row, 0);
        disposeRowObject(row);
        grid->RemoveRows(row, 1);
        updateGroupSummary(groupRow);
        refreshRows();
        notifyChanged();
        return;
    }
    recordDelete(row, row, 0);
    disposeRowObject(row);
    grid->RemoveRows(row, 1);
    refreshRows();
    notifyChanged();
}

void GridMngItems::clearGroup(int row) {
    GrpObject* group = groupAt(row);
    if (!grid->IsNode(row) || !group)
        return;
    // Like deleting the group, but its row stays with its name and number of sets, so the recorded
    // action is marked as a clearing.
    RefreshBatch batch(this);
    bool contracted = grid->GetNodeState(row);
    grid->ExpandNode(row);
    removeGroupRows(row, contracted, true);
    updateGroupSummary(row);
    refreshRows();
    notifyChanged();
}

// ---- moves and copies ----

int GridMngItems::selectedColumn() const {
    TGridRect selection = grid->Selection();
    // Zero means the selection starts in the headers or left of the name column. rowMoved then
    // selects the whole moved row and not a single cell.
    if (selection.Top < grid->FixedRows() || selection.Left < igcName)
        return 0;
    return selection.Left;
}

int GridMngItems::shownAbove(int row) const {
    // May end one above the first data row, so callers have to compare the result with
    // FixedRows().
    int above = row - 1;
    while (above >= grid->FixedRows() && grid->IsHiddenRow(above))
        --above;
    return above;
}

bool GridMngItems::carryPieces(int row, const GrpObject* from, const GrpObject* to) {
    int64_t count = 0;
    if (!grid->Cells(igcQuantity, row).empty()) {
        try {
            count = grid->Ints(igcQuantity, row);
        } catch (const EAdvGridError&) {
            // An unreadable count cannot be converted, so the row moves with its text as it is and
            // keeps its alarm.
            return true;
        }
    }
    // The total number of pieces is what has to survive a move. 3 a set from 4 sets are 12 pieces:
    // into a group of 6 sets they go as 2 a set, out of the group as 12. Into 5 sets they do not
    // part evenly, 2 x 5 being 10, so the move is refused. An empty cell counts as 0 and fits
    // everywhere.
    const int64_t pieces = from ? count * static_cast<int64_t>(from->quantity) : count;
    if (!to) {
        itmGridColDescrs[igcQuantity].setInt(*grid, row, pieces);
        return true;
    }
    const int64_t sets = to->quantity;
    const int64_t perSet = sets > 0 ? pieces / sets : 0;
    if (perSet * sets == pieces) {
        itmGridColDescrs[igcIQuantity].setInt(*grid, row, perSet);
        return true;
    }
    LangMulti* languages = uiLanguages();
    const std::string first = languages ? textWithDefault(languages->currentLanguage().others["alert"],
                                                          unpartedKey, unpartedBuiltIn)
                                        : std::string(unpartedBuiltIn);
    const std::string line = cellPlace(row, igcQuantity) + ": " + std::to_string(pieces) +
                             " pieces into the " + std::to_string(sets) + " sets of the group \"" +
                             ZEFA::controlsShown(grid->Cells(igcName, rowOfGroup(to))) + "\"";
    // The two texts are escaped one by one and the line break added after, as the note reads
    // markup and a name may hold a "<".
    FieldNote::showAt(grid->viewport(), toQString(ZEFA::htmlEscape(first) + "<br/>" + ZEFA::htmlEscape(line)),
                      grid->visualRect(grid->model()->index(row, igcQuantity)));
    return false;
}

int GridMngItems::rowMoved(int row, bool up, int target) {
    int fixed = grid->FixedRows();
    int last = grid->RowCount() - 1;
    // These rows stay where they are: headers, the entry row, group rows, the top row going up and
    // the last row going down. A member in the last row may still go down, since that takes it out
    // of its group.
    if (row < fixed || row >= last || (up && row == fixed) || grid->IsNode(row) ||
        (!up && row == last - 1 && !groupRowOf(row)))
        return row;
    RefreshBatch batch(this);
    int to = up ? row - 1 : row + 1;
    // Hidden rows are skipped: the neighbour is the next displayed row.
    if (up)
        to = shownAbove(row);
    // The states tell the cases apart: 0 is a plain row, 1 a folded group, 2 an open group row and
    // 3 a member.
    int t = rowNodeState(to);
    int s = rowNodeState(row);
    int selected = selectedColumn();
    IMainFormServices* services = mainForm();
    int locked = services ? services->LockGrids(lockMask()) : 0;
    int result = to;
    bool done = false;
    ItmObject* moving = itemAt(row);
    // Joining moves no row: the row already stands right below the group, and the node's span
    // grows over it. The pieces are converted first, so a refusal leaves group, count and level
    // untouched.
    auto join = [&](int groupRow) {
        GrpObject* group = groupAt(groupRow);
        if (!group || !moving || !carryPieces(row, nullptr, group))
            return false;
        moving->group = group;
        ++group->count;
        grid->SetNodeLevel(row, 1);
        setGroupSpan(groupRow, group);
        updateGroupSummary(groupRow);
        validateRow(row);
        result = row;
        return true;
    };
    // Two plain rows, or two neighbours in one group, just change places. No group is entered or
    // left, so counts and spans stay.
    if ((s == 0 && t == 0) || (s == 3 && t == 3)) {
        grid->MoveRow(row, to);
        result = to;
        done = true;
    } else if (up && s == 0 && (t == 3 || t == 2)) {
        if (kindCode(row) != 2)
            done = join(nodeRowAbove(to));
    } else if (up && s == 0 && t == 1) {
        if (kindCode(row) != 2) {
            // The contracted group above opens; the row, now below its last member, joins it.
            grid->ExpandNode(to);
            // Now that the group is open, the second call finds an open group row or a member
            // above and joins. It does the recording and selecting itself, which is why done stays
            // false here.
            result = rowMoved(row, up, 0);
        }
    } else if (!up && s == 3 && t == 0) {
        int groupRow = groupRowOf(row);
        GrpObject* group = groupAt(groupRow);
        // The last member leaves downwards without changing its row; the span shrinks away from
        // it. The count in the cell turns from pieces per set into whole pieces.
        if (group && moving && carryPieces(row, group, nullptr)) {
            --group->count;
            moving->group = nullptr;
            grid->SetNodeLevel(row, 0);
            setGroupSpan(groupRow, group);
            updateGroupSummary(groupRow);
            validateRow(row);
            result = row;
            done = true;
        }
    } else if (s == 3 && t == 2 && up && shownAbove(to) >= fixed && rowNodeState(shownAbove(to)) == 1) {
        // A contracted group ends right above the own group: opened, the move is tried again.
        grid->ExpandNode(shownAbove(to));
        result = rowMoved(row, up, 0);
    } else if (!up && s == 3 && t == 1) {
        grid->ExpandNode(to);
        result = rowMoved(row, up, 0);
    } else if (s == 3 && t == 2) {
        // Here the member changes groups by passing a group row. Going up, that is the row of its
        // own group and the target is the group above; going down, it is the target's row.
        int own = up ? to : groupRowOf(row);
        int other = up ? (to > fixed ? nodeRowAbove(to - 1) : 0) : to;
        // Only a group that ends right above the own group takes the member.
        if (up && other > 0 && other + grid->GetNodeSpan(other) != to)
            other = 0;
        GrpObject* ownGroup = own > 0 ? groupAt(own) : nullptr;
        GrpObject* otherGroup = other > 0 ? groupAt(other) : nullptr;
        if (moving && ownGroup && otherGroup && ownGroup != otherGroup &&
            carryPieces(row, ownGroup, otherGroup)) {
            --ownGroup->count;
            ++otherGroup->count;
            moving->group = otherGroup;
            // The member and the group row swap places. With group A in row 2, members in 3 and 4,
            // and group B in row 5, moving row 4 down leaves the member in row 5 and B in row 4,
            // so A is found at own and B at the member's old row.
            grid->MoveRow(row, to);
            // The group row that the member passed now stands on the member's old row.
            int ownRow = up ? row : own;
            int otherRow = up ? other : row;
            setGroupSpan(ownRow, ownGroup);
            setGroupSpan(otherRow, otherGroup);
            grid->SetNodeLevel(to, 1);
            validateRow(to);
            updateGroupSummary(ownRow);
            updateGroupSummary(otherRow);
            result = to;
            done = true;
        }
    }
    if (done) {
        GridMng::rowMoved(row, up, result);
        if (selected > 0)
            grid->setSelectionRect(TGridRect{selected, result, selected, result});
        else
            grid->setSelectionRect(TGridRect{igcName, result, grid->ColCount() - 1, result});
        notifyChanged();
        refreshRows();
    }
    // No return stands between locking and this point, so the lock is given back also when the
    // move was refused.
    if (services)
        services->UnlockGrids(locked, true);
    return result;
}

void GridMngItems::copyRow(int from, int to) {
    RefreshBatch batch(this);
    GridMng::copyRow(from, to);
    // The codes and ticks are copied apart from the base's copy, as later readings fall back on
    // them when a text is unknown or a box is hidden.
    for (int col : {static_cast<int>(igcKind), static_cast<int>(igcBottom)})
        grid->setAttachedValue(col, to, grid->AttachedValue(col, from));
    for (int col : checkColumns)
        grid->setAttachedValue(col, to, grid->AttachedValue(col, from));
    // The copy keeps what its cells cannot show, and the sides shown as packed stay so, with the sizes
    // the row keeps of them.
    ItmObject* source = itemAt(from);
    ItmObject* copy = itemAt(to);
    auto* own = source ? dynamic_cast<Item3dImpl*>(source->item.get()) : nullptr;
    auto* kept = copy ? dynamic_cast<Item3dImpl*>(copy->item.get()) : nullptr;
    if (own && kept) {
        UnshownItemValues(*own).putInto(*kept);
        copy->packedSides = source->packedSides;
        for (const int col : {static_cast<int>(igcWidth), static_cast<int>(igcHeight)})
            if (source->packedSides & sideBit(col))
                kept->size_value[col - igcLength] = own->size_value[col - igcLength];
    }
    // Read last: packedSides has to be copied before, or readCell would take the packed sizes in
    // the copied cells for the copy's own.
    readRowCells(to);
    updateGroupSummary(to);
}

void GridMngItems::keyDown(int& key, Qt::KeyboardModifiers shift) {
    // Only Shift with an arrow is handled, which works as a range test because Qt numbers the keys
    // Left, Up, Right and Down in a row. Other keys go on untouched; a handled one is set to 0
    // below, so that it does not move the cursor as well.
    if (!(shift & Qt::ShiftModifier) || key < Qt::Key_Left || key > Qt::Key_Down)
        return;
    int row = firstSelectedRow();
    switch (key) {
    case Qt::Key_Left:
        // Left folds an open group first and hides the advanced columns only when there is nothing
        // to fold. Right does the reverse.
        if (grid->IsNode(row) && !grid->GetNodeState(row))
            grid->ContractNode(row);
        else if (isAdvancedShown())
            setAdvancedShown(false);
        break;
    case Qt::Key_Up:
        rowMoved(row, true, 0);
        break;
    case Qt::Key_Right:
        if (grid->IsNode(row) && grid->GetNodeState(row))
            grid->ExpandNode(row);
        else if (!isAdvancedShown())
            setAdvancedShown(true);
        break;
    default:
        rowMoved(row, false, 0);
        break;
    }
    key = 0;
}

// ---- headers, links, summary, actions ----

int GridMngItems::rowPicture(int row) const {
    bool member = itemAt(row) && itemAt(row)->group;
    switch (kindCode(row)) {
    case 0:
        return member ? 52 : 31;
    case 1:
        return member ? 178 : 177;
    case 2:
        return 182;
    case 3:
        return member ? 185 : 183;
    default:
        return 0;
    }
}

void GridMngItems::refreshRowsNow() {
    int groups = 0, members = 0, plains = 0;
    int last = grid->RowCount() - 1;
    const std::string moveLinks =
        "<a href=\"down\"><img src=\"idx:50\"/></a> <a href=\"up\"><img src=\"idx:51\"/></a>";
    const std::string groupLinks = "<a href=\"add_in_group\"><img src=\"idx:37\"/></a> <a "
                                   "href=\"clear_group\"><img src=\"idx:39\"/></a>";
    auto numbered = [](int picture, int number) {
        return "<img src=\"idx:" + std::to_string(picture) + "\"/> <b>" + std::to_string(number) + "</b>";
    };
    // Each type of row has its own count, and the members' count starts again at every group. A
    // group with two members followed by two plain rows reads 1, 1, 2, 1, 2.
    for (int r = grid->FixedRows(); r < last; ++r) {
        // A former entry row still has its three header cells merged and must be split before it
        // gets a number and links.
        if (grid->IsMergedCell(0, r))
            grid->SplitCells(0, r);
        std::string number;
        std::string links = moveLinks;
        if (GrpObject* group = groupAt(r)) {
            number = numbered(group->kind == 2 ? 189 : group->kind == 1 ? 187 : 34, ++groups);
            // The anchor names in these links are the ones anchorClick and keyHint compare with,
            // so they have to be changed there too.
            links = groupLinks;
            members = 0;
        } else if (itemAt(r) && itemAt(r)->group) {
            number = numbered(rowPicture(r), ++members);
        } else {
            number = numbered(rowPicture(r), ++plains);
        }
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (object && object->alarmBits != 0)
            number += alarmLink;
        grid->setCells(0, r, "");
        grid->setCells(1, r, number);
        grid->setCells(2, r, links);
    }
    if (!grid->IsMergedCell(0, last))
        grid->MergeCells(0, last, 3, 1);
    grid->setCells(0, last, "<i><b>" + FormatHint(32) + "</b></i>");
}

void GridMngItems::updateCaptionNow() {
    auto* panel = dynamic_cast<TAdvPanel*>(grid->parentWidget());
    if (!panel)
        return;
    int alarms = 0, rows = 0, remaining = 0;
    double pieces = 0, volume = 0, mass = 0, multiplier = 1;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (!object)
            continue;
        if (GrpObject* group = dynamic_cast<GrpObject*>(object)) {
            // A group with an alarm counts as one faulty row and its number of sets is not used:
            // its members still add to the sums, but at their count for a single set.
            if (group->alarmBits != 0) {
                ++alarms;
                multiplier = 1;
                remaining = group->count;
                continue;
            }
            // Carries the group's sets to its members: 3 a set under a group of 5 sets adds 15
            // pieces.
            multiplier = cellNumber(*grid, igcQuantity, r);
            remaining = group->count;
            continue;
        }
        // Counts down the members of the last group. At 0 the rows are plain again and the
        // multiplier returns to 1. It has to come before the alarm test, since a faulty member
        // uses up a place in the group as well.
        if (remaining > 0)
            --remaining;
        else
            multiplier = 1;
        if (object->alarmBits != 0) {
            ++alarms;
            continue;
        }
        double q = cellNumber(*grid, igcQuantity, r) * multiplier;
        pieces += q;
        ++rows;
        volume += q * packedVolume(r);
        mass += q * cellNumber(*grid, igcMass, r);
    }
    std::string prefix = alarms > 0 ? alarmLink + "<img src=\"idx:1\"> " : "<img src=\"idx:1\"> ";
    panel->setCaptionText(
        prefix + FormatHint(6, piecesText(pieces), rows, FormatMetric(11, volume), FormatMetric(16, mass)));
    totalQuantity_ = static_cast<int64_t>(pieces);
}

void GridMngItems::keyHint(int row, int col, std::string& anchor) {
    // The parameter goes both ways: it comes in as the link's name and leaves as the hint's text.
    // A name unknown in column 2 stays as it is.
    if (anchor == "alarm") {
        anchor = col == 1 ? FormatHint(10) : col == igcColor ? FormatHint(11) : std::string();
        return;
    }
    if (col == 2) {
        static const std::map<std::string, int> hints = {
            {"up", 13}, {"down", 14}, {"add_in_group", 15}, {"clear_group", 16}};
        auto found = hints.find(anchor);
        if (found != hints.end())
            anchor = FormatHint(found->second);
        return;
    }
    GridMng::keyHint(row, col, anchor);
}

void GridMngItems::titleKeyHint(std::string& anchor) {
    if (anchor == "alarm")
        anchor = FormatHint(12);
    else
        GridMng::titleKeyHint(anchor);
}

void GridMngItems::gotoRowAlarm(int row) {
    auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, row));
    if (!object)
        return;
    int col = -1;
    // Goes to the leftmost cell with an alarm, the lowest bit that is set. If its column is among
    // the hidden advanced ones, these are shown first, as a hidden cell could not be scrolled to
    // or selected.
    for (int c = 0; c <= lastPictureColumn; ++c)
        if (object->alarmBits & (1u << c)) {
            col = c;
            break;
        }
    if (col < 0)
        return;
    if (grid->IsHiddenColumn(col))
        setAdvancedShown(true);
    grid->ScrollInView(col, row);
    grid->setSelectionRect(TGridRect{col, row, col, row});
}

void GridMngItems::anchorClick(int row, int col, const std::string& anchor, bool& handled) {
    handled = false;
    RefreshBatch batch(this);
    if (anchor == "up" || anchor == "down") {
        rowMoved(row, anchor == "up", 0);
    } else if (anchor == "add_in_group") {
        bool allow = true;
        // The link stands in the group row, so the new item becomes the group's first member one
        // row lower, and the selection goes back to the group's own name.
        insertRow(row, allow, true);
        grid->setSelectionRect(TGridRect{igcName, row, igcName, row});
    } else if (anchor == "clear_group") {
        clearGroup(row);
    } else if (anchor == "alarm" && col == 1) {
        gotoRowAlarm(row);
    } else if (anchor == "alarm" && col == igcColor) {
        GrpObject* group = groupAt(row);
        if (!group)
            return;
        grid->ExpandNode(row);
        for (int r = row + 1; r <= row + group->count && r < grid->RowCount() - 1; ++r) {
            auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
            if (object && object->alarmBits != 0) {
                bool ignored = false;
                // Ends after one step, because column 1 leads to gotoRowAlarm and not back to this
                // branch.
                anchorClick(r, 1, "alarm", ignored);
                return;
            }
        }
    }
}

void GridMngItems::titleAnchorClick(const std::string& anchor) {
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (!object || object->alarmBits == 0)
            continue;
        bool ignored = false;
        if (!grid->IsHiddenRow(r)) {
            grid->ScrollInView(1, r);
            anchorClick(r, 1, anchor, ignored);
            return;
        }
        ItmObject* itemRow = itemAt(r);
        // A faulty member in a folded group cannot be scrolled to. The click is passed to its
        // group's summary link instead, which opens the group and goes on to the member.
        int groupRow = itemRow ? rowOfGroup(itemRow->group) : 0;
        if (groupRow > 0) {
            anchorClick(groupRow, igcColor, anchor, ignored);
            return;
        }
    }
}

void GridMngItems::executeAction(TAction* action) {
    if (!action)
        return;
    RefreshBatch batch(this);
    const QString actionName = action->objectName();
    if (actionName == "actAdvItem") {
        bool show = !isAdvancedShown();
        setAdvancedColumns(show);
        action->setChecked(show);
        if (TSpeedButton* button = buttonOfAction(action))
            button->setChecked(show);
        // The merged summary cells span advanced columns too, so they are merged anew after these
        // were shown or hidden.
        mergeGroupRow(-1);
        if (action->isVisible())
            recordAdvancedToggle();
    } else if (actionName.startsWith("actNewItmGroup")) {
        // The action name's last character is the group's kind, so "actNewItmGroup1" makes kind 1.
        // digitValue answers -1 for anything but a digit, and the test below refuses that, as it
        // does a missing free number.
        int16_t kind = static_cast<int16_t>(actionName.back().digitValue());
        int16_t number = freeGroupNumber();
        if (number < 0 || kind < 0 || kind > 2)
            return;
        int row = newGroup(kind, number);
        // Recorded after the group stands, since the action needs the row it got.
        if (recording())
            record(std::make_unique<URActGrpInsert>(this, row, kind));
    } else if (actionName == "actNewItem") {
        bool allow = true;
        insertRow(firstSelectedRow(), allow, true);
    } else if (actionName == "actCloneItem") {
        int row = firstSelectedRow();
        if (row >= grid->FixedRows() && row < grid->RowCount() - 1 && !groupAt(row)) {
            cloneRow(row);
            notifyChanged();
        }
    } else if (actionName == "actDelItem") {
        bool allow = true;
        deleteRow(firstSelectedRow(), allow, true);
    } else if (actionName == "actClearItems") {
        // All groups are opened before the clearing is recorded, and the record is made before the
        // rows go, while there is still something to keep.
        grid->ExpandAll();
        recordClear();
        clearRows();
        notifyChanged();
    }
}

std::string GridMngItems::importEmptyFault(int col) const {
    // The group columns may be left empty, as plain rows have no group.
    return col >= igxNumber ? std::string() : GridMng::importEmptyFault(col);
}

bool GridMngItems::importsText(int col) const {
    return col == igxName || GridMng::importsText(col);
}

std::string GridMngItems::importFault(int col, std::string& text) const {
    // The group columns are settled first. They have no column in the grid, so the ColCount() test
    // further down would let them through unchecked.
    switch (col) {
    case igxNumber:
        return codeTextFault(text, 1, static_cast<int32_t>(GroupCode::highestNumber));
    case igxKind:
        return codeTextFault(text, 0, 2);
    case igxName:
        return groupNameFault(text);
    case igxPerSet:
        return itmGridColDescrs.at(igcIQuantity).numberTextFault(text, true);
    case igxSets:
        return itmGridColDescrs.at(igcGQuantity).numberTextFault(text, true);
    default:
        break;
    }
    if (col >= grid->ColCount())
        return {};
    // The three boxes are answered before the switch, which has no case for them: only the codes 0
    // and 1 pass.
    if (isCheckColumn(col))
        return codeTextFault(text, 0, 1);
    switch (col) {
    case igcQuantity:
        return itmGridColDescrs.at(igcQuantity).numberTextFault(text, true);
    case igcColor:
        // As the export writes it: "#", then one to six hexadecimal digits.
        if (text.size() >= 2 && text.size() <= 7 && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return {};
        return "it is no colour: \"#\" and one to six hexadecimal digits";
    case igcKind:
        return codeTextFault(text, 0, 3);
    case igcBottom:
        return codeTextFault(text, 0, 2);
    default:
        break;
    }
    // The numbers as the row reads them: some columns of whole-number editors hold real numbers.
    const ObjGridColDescr* descriptor = columnDescr(col);
    if (!descriptor || (descriptor->editor != edNumeric && descriptor->editor != edPositiveNumeric &&
                        descriptor->editor != edFloat))
        return {};
    // Float columns accept fractions and the others whole numbers only, so "12.5" is fine as a
    // mass and a fault as a length.
    return descriptor->numberTextFault(text, !isFloatColumn(col));
}
