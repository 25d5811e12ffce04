/*
 * Shows the settings of a task's packing algorithm, one per grid row, and moves them between the
 * task and the cells. Loading reads the numbered parameters into radio buttons, check boxes, lists
 * and number cells, and storing takes the same way back. The chosen speed and style live in
 * speedLevel and styleValue; the other settings have no copy beside their cells, so the cells are
 * what gets stored. The group rows and the panel caption are derived from those cells and are
 * refreshed after them. A number cell with an unusable text is marked and left out of storing.
 */
#include "ui/grids/alg/GridMngAlg.h"

#include "framework/util/CLocale.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/ColumnTableTexts.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/lang/LangText.h"
#include "ui/lang/TextContainer.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/Panels.h"
#include "ui/undo_redo/URManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr int algValueCol = 2;
constexpr int algHintCol = 3;
// The rule numbers' rows and their parameters.
constexpr std::array<std::pair<int, int8_t>, 4> algExtraParams = {
    {{afOverfall, 8}, {afChink, 9}, {afBreak, 10}, {afBlocks, 14}}};
constexpr const char* algCompactTexts[3] = {"X", "Y", "Z"};
// The largest value the number settings take: they are signed 32-bit lengths and counts.
constexpr int32_t algNumberLimit = std::numeric_limits<int32_t>::max();
constexpr const char* algNumberRefusedKey = "alg_number_refused";
constexpr const char* algNumberRefusedText = "%s takes a whole number from 0 to %d.";

// A key without a table entry gives an empty caption.
std::string algCaptionOf(int key) {
    auto found = algFeatureTable.find(static_cast<AlgFeatures>(key));
    return found == algFeatureTable.end() ? std::string() : found->second.caption;
}

bool isSpeedRow(int row) {
    return row >= afFast && row <= afFull;
}

bool isStyleRow(int row) {
    return row >= afPlanes && row <= afRowsAll;
}

// The style value a style row chooses: plane sets 0 to 3, rows 256 to 258.
int32_t styleOfRow(int row) {
    // The second byte is the kind and the low byte the variant, as setStyle takes them apart:
    // afPlanesSqr gives 9 - 6 = 3, afRowsAll gives 256 + 12 - 10 = 258.
    return row < afRows ? row - afPlanes : 256 + row - afRows;
}

// The rows of the number settings, top to bottom.
constexpr std::array<int, 5> algNumberRows = {afDoorArea, afOverfall, afChink, afBreak, afBlocks};

bool isNumberRow(int row) {
    return std::ranges::find(algNumberRows, row) != algNumberRows.end();
}

// The note of a number cell whose text its setting does not take: the setting and the values it takes.
std::string numberRefusal(int row) {
    const std::string& format =
        textWithDefault(otherTexts("alert"), algNumberRefusedKey, algNumberRefusedText);
    return formatLangText(format, algNumberRefusedText, algCaptionOf(row).c_str(), algNumberLimit);
}

// Locks the grid's painting and expands its nodes for the duration; restores both.
class AlgLoadFrame {
public:
    explicit AlgLoadFrame(GridMng& manager) : manager_(manager), batch_(&manager) {
        if (IMainFormServices* services = mainForm())
            locked_ = services->LockGrids(manager.lockMask());
        states_ = manager.saveNodeStates();
    }
    // The body runs before the members are destroyed, so the nodes are restored and the grids
    // unlocked while the refresh batch is still open.
    ~AlgLoadFrame() {
        manager_.restoreNodeStates(states_);
        if (IMainFormServices* services = mainForm())
            services->UnlockGrids(locked_, true);
    }
    // A copy would restore the nodes and unlock the grids a second time.
    AlgLoadFrame(const AlgLoadFrame&) = delete;
    AlgLoadFrame& operator=(const AlgLoadFrame&) = delete;

private:
    GridMng& manager_;
    GridMng::RefreshBatch batch_;
    int locked_ = 0;
    std::map<int, bool> states_;
};

} // namespace

GridMngAlg::GridMngAlg(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid)
    : GridMng(std::move(task), grid, "AlgSettings") {
    RefreshBatch batch(this);
    if (IMainFormServices* services = mainForm())
        services->undoManager().registerDescription(21, "Edit speed \"%s\"->\"%s\"", "");
    // The table has to be filled before the language texts are applied and before any caption is
    // read from it.
    initAlgFeatureTexts();
    // Without a heading row the grid's row numbers equal the AlgFeatures keys, which the code here
    // relies on throughout.
    grid->setFixedRows(0);
    grid->setColCount(4);
    grid->setFixedCols(2);
    grid->setColWidths(0, designWidth(20, grid->font()));
    grid->setColWidths(1, designWidth(110, grid->font()));
    grid->setColWidths(algHintCol, designWidth(70, grid->font()));
    grid->setRowCount(ALG_FEATURE_COUNT);
    // The rows must exist by now, because applyTexts passes over keys at or beyond the row count.
    uiLanguage().applyToGrid(*this).collectFromGrid(*this);
    for (int r = afFast; r <= afFull; ++r)
        grid->AddRadioButton(algValueCol, r, false);
    // The span counts the group row itself: rows 0 to 4 make 5. A setting added to a group needs a
    // larger span here and new limits in the row range checks.
    grid->AddNode(afSpeed, 5);
    for (int r : {afGroup, afTypify, afTare})
        grid->AddCheckBox(algValueCol, r, false);
    // This text stands for no chosen direction; storeToTask and the features summary recognise it
    // by comparison.
    grid->setCells(algValueCol, afCompact, FormatHint(22));
    grid->setCells(algValueCol, afPallet, palletChoiceText(1));
    grid->AddNode(afFeatures, 7);
    for (int r = afPlanes; r <= afRowsAll; ++r)
        grid->AddRadioButton(algValueCol, r, false);
    grid->AddNode(afStyle, 8);
    for (int r = afOverfall; r <= afBlocks; ++r)
        grid->setCells(algValueCol, r, "0");
    grid->AddNode(afRules, 5);
    for (int r = 0; r < grid->RowCount(); ++r)
        grid->setAlignment(algValueCol, r, TAlignment::taCenter);
    for (int r : {afSpeed, afStyle, afFeatures, afRules})
        grid->ContractNode(r);
    updateCaption();
}

// The pointer leads into the shared table and is null for a key that has no row.
const ObjGridColDescr* GridMngAlg::columnDescr(int key) const {
    auto found = algFeatureTable.find(static_cast<AlgFeatures>(key));
    return found == algFeatureTable.end() ? nullptr : &found->second;
}

void GridMngAlg::collectTexts(TextContainer& section) {
    GridMng::collectTexts(section);
    collectTableTexts(algFeatureTable, section);
}

void GridMngAlg::applyTexts(TextContainer& section) {
    GridMng::applyTexts(section);
    RefreshBatch batch(this);
    // The table gets its texts first, since the titles and hints written below are built from its
    // descriptors.
    assignTableTexts(algFeatureTable, section);
    std::map<int, bool> states = saveNodeStates();
    for (const auto& [key, descriptor] : algFeatureTable) {
        if (key < 0 || key >= grid->RowCount())
            continue;
        grid->setCells(1, key, descriptor.titleHtml());
        grid->setCells(algHintCol, key, descriptor.hintHtml(true));
    }
    restoreNodeStates(states);
    updateCaption();
}

std::string GridMngAlg::tableTitle() const {
    return FormatHint(1);
}

std::string GridMngAlg::cellTitle(int, int row) const {
    return algCaptionOf(row);
}

// The rows are the settings themselves, so clearing removes none: the algorithm is reset and the
// cells are read again. Without a task the load leaves the cells as they are.
void GridMngAlg::clearRows() {
    if (task)
        task->resetAlgorithm();
    loadFromTask();
}

// Turns the grid's exception for a text that is no number into an empty result, so that callers
// can refuse the cell instead of failing.
std::optional<int32_t> GridMngAlg::numberCell(int row) const {
    try {
        return grid->Ints(algValueCol, row);
    } catch (const EAdvGridError&) {
        return std::nullopt;
    }
}

// Tells for the summaries whether a setting is in use, even if its text is refused. A negative
// number counts as on, and an unreadable text counts if it holds a digit from 1 to 9.
bool GridMngAlg::numberCellOn(int row) const {
    if (const std::optional<int32_t> value = numberCell(row))
        return *value != 0;
    const std::string& text = grid->Cells(algValueCol, row);
    return text.find_first_of("123456789") != std::string::npos;
}

// Adds the range to numberCell: negative values are refused, so the conversion to unsigned cannot
// wrap.
std::optional<uint32_t> GridMngAlg::settingNumber(int row) const {
    const std::optional<int32_t> value = numberCell(row);
    if (!value || *value < 0)
        return std::nullopt;
    return static_cast<uint32_t>(*value);
}

void GridMngAlg::storeToTask() {
    AlgLoadFrame frame(*this);
    if (!task)
        return;
    // The speed belongs to the task, not to the algorithm object, so it is stored even when there
    // is no algorithm.
    task->setSpeed(speedLevel);
    ZEFA::Ptr<ZEFA::KBX::IKubrix> alg = task->alg;
    if (!alg)
        return;
    auto box = [&](int row) { return grid->GetCheckBoxState(algValueCol, row); };
    // Zero switches the parameter off and any other number switches it on with that value: "0"
    // stores off and 0, "120" stores on and 120.
    auto number = [&](int8_t index, int row) {
        // A cell its setting does not take is marked, and Save waits for it: the parameter stays.
        if (std::optional<uint32_t> value = settingNumber(row))
            alg->setParam(index, *value != 0, *value);
    };
    alg->setParam(11, true, static_cast<uint32_t>(styleValue));
    alg->setParam(2, box(afGroup), 0);
    alg->setParam(22, box(afTypify), 0);
    const std::string& compact = grid->Cells(algValueCol, afCompact);
    if (compact == FormatHint(22))
        alg->setParam(5, false, 0);
    // The index of the matching text is the stored direction, so "Y" stores 1.
    for (uint32_t d = 0; d < 3; ++d)
        if (compact == algCompactTexts[d])
            alg->setParam(5, true, d);
    const std::string& pallet = grid->Cells(algValueCol, afPallet);
    // The cell holds text alone, so the choice is found by comparing with palletChoiceText, which
    // also wrote it. Choice 0 switches the parameter off, choice 2 stores on with 2, and a text
    // that matches none leaves the parameter unchanged.
    for (int choice = 0; choice < 3; ++choice)
        if (pallet == palletChoiceText(choice)) {
            alg->setParam(6, choice != 0, static_cast<uint32_t>(choice));
            break;
        }
    alg->setParam(19, box(afTare), 0);
    number(17, afDoorArea);
    for (const auto& [row, index] : algExtraParams)
        number(index, row);
}

void GridMngAlg::loadFromTask() {
    AlgLoadFrame frame(*this);
    if (!task)
        return;
    setSpeed(task->speed());
    if (ZEFA::Ptr<ZEFA::KBX::IKubrix> alg = task->alg) {
        // The value starts at 0, so a parameter that getParam does not fill in is shown as 0. The
        // on flag is asked for by the check boxes alone.
        auto read = [&](int8_t index, bool* on = nullptr) {
            uint32_t value = 0;
            bool result = alg->getParam(index, &value);
            if (on)
                *on = result;
            return value;
        };
        auto box = [&](int row, int8_t index) {
            bool on = false;
            read(index, &on);
            grid->SetCheckBoxState(algValueCol, row, on);
        };
        setStyle(static_cast<int32_t>(read(11)));
        box(afGroup, 2);
        box(afTypify, 22);
        uint32_t compact = read(5);
        grid->setCells(algValueCol, afCompact, compact < 3 ? algCompactTexts[compact] : FormatHint(22));
        box(afTare, 19);
        grid->setCells(algValueCol, afDoorArea, std::to_string(read(17)));
        for (const auto& [row, index] : algExtraParams)
            grid->setCells(algValueCol, row, std::to_string(read(index)));
        grid->setCells(algValueCol, afPallet, palletChoiceText(static_cast<int>(read(6))));
    }
    // Marks are set anew after loading, so a refusal of the previous text does not stay on a cell
    // that now holds a stored number.
    for (int row : algNumberRows)
        markNumberCell(row);
    // The summaries count what the cells show, so they follow the cells, and the caption comes
    // last because it quotes the features summary.
    updateFeaturesSummary();
    updateExtraSummary();
    updateCaption();
}

void GridMngAlg::beginCellEdit(int col, int row, TEditorType& editor) {
    GridMng::beginCellEdit(col, row, editor);
    // No editor is the default after the base class has run; just the two list rows and the number
    // rows get one below.
    editor = edNone;
    if (col != algValueCol)
        return;
    auto list = [&](std::initializer_list<std::string> items) {
        editor = edComboList;
        grid->ClearComboString();
        for (const std::string& item : items)
            grid->AddComboString(item);
        grid->OnComboListChange = [] {
            if (IMainFormServices* services = mainForm())
                services->tcbAlgStyleDropUp();
        };
    };
    if (row == afCompact)
        list({FormatHint(22), algCompactTexts[0], algCompactTexts[1], algCompactTexts[2]});
    else if (row == afPallet)
        list({palletChoiceText(0), palletChoiceText(1), palletChoiceText(2)});
    else if (isNumberRow(row))
        editor = edPositiveNumeric;
}

// Must name the same rows as beginCellEdit gives an editor to. Radio buttons and check boxes
// change by clicks, not by editing.
bool GridMngAlg::isCellEditable(int col, int row) const {
    return col == algValueCol && (row == afCompact || row == afPallet || isNumberRow(row));
}

void GridMngAlg::endCellEdit(int col, int row) {
    // Ending an edit can lead back here, and the flag stops such a nested call.
    if (busy)
        return;
    busy = true;
    // Clears the flag on every way out, including the early return below and an exception. The
    // batch is declared later and so ends first, while the flag is still set.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy};
    RefreshBatch batch(this);
    GridMng::endCellEdit(col, row);
    if (col != algValueCol)
        return;
    // The mark and the summaries are brought up to date before the change is announced.
    validateCell(col, row, true);
    notifyChanged();
}

void GridMngAlg::validateCell(int col, int row, bool flag) {
    if (col != algValueCol)
        return;
    if (isNumberRow(row))
        markNumberCell(row);
    // Rows 13 to 19 feed the features summary and rows 20 to 24 the rules summary. The door area
    // is both a number row and a feature, so it passes through both checks.
    if (row >= afFeatures && row <= afDoorArea)
        updateFeaturesSummary();
    else if (row >= afRules && row <= afBlocks)
        updateExtraSummary();
}

// A number that is taken gets an empty note, which replaces an earlier refusal.
void GridMngAlg::markNumberCell(int row) {
    if (const ObjGridColDescr* descriptor = columnDescr(row))
        descriptor->setCellComment(*grid, row, algValueCol,
                                   settingNumber(row) ? std::string() : numberRefusal(row));
}

// The number rows are listed top to bottom, so the result is the uppermost refused one, or -1 if
// all are taken.
int GridMngAlg::firstIncorrectRow() const {
    for (int row : algNumberRows)
        if (!settingNumber(row))
            return row;
    return -1;
}

// Keeps the refused texts as typed, by row and column, since storeToTask does not pass them to the
// algorithm.
RefusedCells GridMngAlg::refusedCells() const {
    RefusedCells cells;
    for (int row : algNumberRows)
        if (!settingNumber(row))
            cells[{row, algValueCol}] = grid->Cells(algValueCol, row);
    return cells;
}

void GridMngAlg::contextHelp(QPoint point) {
    IMainFormServices* services = mainForm();
    if (!services)
        return;
    std::string element;
    QModelIndex index = grid->indexAt(point);
    // Closed nodes make the displayed row differ from the real one, so the index is converted
    // before the lookup. A point outside the rows leaves the element empty and asks for help on
    // the table as a whole.
    if (index.isValid())
        if (const ObjGridColDescr* descriptor = columnDescr(grid->RealRowIndex(index.row())))
            element = descriptor->key;
    services->ShowHelpTopic("tables", gridKey(), element);
}

void GridMngAlg::keyDown(int& key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return;
    int row = firstSelectedRow();
    int state = rowNodeState(row);
    // State 2 is an open node, which Left closes; state 1 is a closed one, which Right opens.
    if (key == Qt::Key_Left && state == 2)
        grid->ContractNode(row);
    else if (key == Qt::Key_Right && state == 1)
        grid->ExpandNode(row);
    // Both arrow keys are used up here even when the row is no node.
    key = 0;
}

void GridMngAlg::radioClick(int col, int row) {
    if (col != algValueCol)
        return;
    if (isSpeedRow(row)) {
        // Rows 1 to 4 stand for levels 0 to 3. Choosing the current level again ends here, without
        // an undo step or a change notice.
        auto level = static_cast<int8_t>(row - 1);
        if (level == speedLevel)
            return;
        RefreshBatch batch(this);
        // The action has to be made before speedChanged, while speedLevel still holds the old
        // level.
        record(std::make_unique<URActEditAlgSpeed>(this, speedLevel, level));
        speedChanged(level);
    } else if (isStyleRow(row)) {
        int32_t value = styleOfRow(row);
        if (value == styleValue)
            return;
        RefreshBatch batch(this);
        setStyle(value);
        notifyChanged();
    }
}

// A click on a speed or check box row's hint works like one on its value cell. The arguments come
// as row and column here, the reverse of radioClick.
void GridMngAlg::canClickCell(int row, int col, bool& allow) {
    if (col != algHintCol)
        return;
    if (isSpeedRow(row))
        radioClick(algValueCol, row);
    else if (grid->HasCheckBox(algValueCol, row)) {
        bool checked = !grid->GetCheckBoxState(algValueCol, row);
        grid->SetCheckBoxState(algValueCol, row, checked);
        checkBoxToggled(algValueCol, row, checked);
    }
}

// The hint column gets what the other three leave, less 25: a width of 500 with columns of 20, 110
// and 70 gives 275.
void GridMngAlg::layout() {
    int rest = grid->width() - grid->ColWidths(0) - grid->ColWidths(1) - grid->ColWidths(algValueCol) - 25;
    grid->setColWidths(algHintCol, rest);
}

std::string GridMngAlg::palletChoiceText(int choice) {
    static const char* const defaults[3] = {"boxes", "pallets", "both"};
    // The choices' descriptions, which the help of the table shows.
    static const char* const descriptions[3] = {
        "Pack items in vehicle as boxes only, without pallets.",
        "Pack items in vehicle only on pallets.",
        "Pack items in vehicle on pallets and as boxes.",
    };
    if (choice < 0 || choice > 2)
        return {};
    // Missing texts are filled in with the built-in ones at first use, while texts the language
    // already has stay. The name is what the cell shows and is compared by.
    TextElement& element = uiLanguage().tables["alg"]["pal" + std::to_string(choice)];
    if (element.name.empty())
        element.name = defaults[choice];
    if (element.desc.empty())
        element.desc = descriptions[choice];
    return element.name;
}

void GridMngAlg::setSpeed(int8_t level) {
    RefreshBatch batch(this);
    // A level outside the presets chooses none, so that a write-back applies none.
    if (level < 0 || level > 3) {
        speedLevel = 4;
        grid->setCells(algValueCol, afSpeed, "");
    }
    // Every preset button is set, so the old choice is cleared too. Level 2 marks row 3, writes
    // "slow" into the group row and keeps 2 as speedLevel.
    for (int r = afFast; r <= afFull; ++r) {
        bool chosen = r == level + 1;
        grid->SetRadioButtonState(algValueCol, r, chosen);
        if (chosen) {
            grid->setCells(algValueCol, afSpeed, algCaptionOf(r));
            speedLevel = static_cast<int8_t>(r - 1);
        }
    }
}

// Applies and announces a level without recording it; radioClick makes the undo action itself.
void GridMngAlg::speedChanged(int8_t level) {
    RefreshBatch batch(this);
    setSpeed(level);
    notifyChanged();
}

void GridMngAlg::setStyle(int32_t value) {
    RefreshBatch batch(this);
    // Planes and rows form one choice, so the buttons of both groups are cleared first.
    for (int r = afPlanes; r <= afRowsAll; ++r)
        grid->SetRadioButtonState(algValueCol, r, false);
    // The value is kept as given, so one that matches no button is still stored back unchanged.
    styleValue = value;
    // For 258 the kind is 1 and the variant 2, which marks row 10 + 2 = 12. A variant out of range
    // shows its kind but marks no button.
    int32_t kind = (value >> 8) & 0xFF;
    int32_t variant = value & 0xFF;
    if (kind == 0) {
        grid->setCells(algValueCol, afStyle, algCaptionOf(afPlanes));
        if (variant <= 3)
            grid->SetRadioButtonState(algValueCol, afPlanes + variant, true);
    } else if (kind == 1) {
        grid->setCells(algValueCol, afStyle, algCaptionOf(afRows));
        if (variant <= 2)
            grid->SetRadioButtonState(algValueCol, afRows + variant, true);
    }
}

// The total of 6 is three check boxes, two lists and the door area. With Group ticked, pallets set
// to both and the rest off, the cell reads "2 / 6".
void GridMngAlg::updateFeaturesSummary() {
    int count = 0;
    for (int r : {afGroup, afTypify, afTare})
        count += grid->GetCheckBoxState(algValueCol, r) ? 1 : 0;
    count += grid->Cells(algValueCol, afCompact) != FormatHint(22) ? 1 : 0;
    count += grid->Cells(algValueCol, afPallet) != palletChoiceText(0) ? 1 : 0;
    count += numberCellOn(afDoorArea) ? 1 : 0;
    grid->setCells(algValueCol, afFeatures, ZEFA::formatC("%d / %d", count, 6));
}

void GridMngAlg::updateExtraSummary() {
    int count = 0;
    for (const auto& [row, index] : algExtraParams)
        count += numberCellOn(row) ? 1 : 0;
    // The 4 is the length of algExtraParams and has to change with it.
    grid->setCells(algValueCol, afRules, ZEFA::formatC("%d / %d", count, 4));
}

// The caption quotes the speed and features cells, so these must be written first. A grid whose
// parent is no TAdvPanel has no caption to set.
void GridMngAlg::updateCaptionNow() {
    auto* panel = dynamic_cast<TAdvPanel*>(grid->parentWidget());
    if (!panel)
        return;
    panel->setCaptionText("<img src=\"idx:4\"> " + FormatHint(7, grid->Cells(algValueCol, afSpeed),
                                                              grid->Cells(algValueCol, afFeatures)));
}

std::string URActEditAlgSpeed::description() const {
    // The text is built once and then kept, so later calls return the same wording.
    if (!keptDescription().empty())
        return keptDescription();
    // Level 0 belongs to row 1. The value 4, which means that no preset was chosen, gives an empty
    // name between the quotes.
    auto caption = [](int8_t level) {
        return level >= 0 && level <= 3 ? algCaptionOf(level + 1) : std::string();
    };
    return keepDescription(formatLangText(descriptionFormat(), "Edit speed \"%s\"->\"%s\"",
                                          caption(oldLevel).c_str(), caption(newLevel).c_str()));
}
