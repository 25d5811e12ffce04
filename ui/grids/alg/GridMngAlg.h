#pragma once
// The manager of the algorithm-settings grid: 25 fixed setting rows under four nodes (speed, style,
// features, rule numbers), whose choices it writes into the task's algorithm and reads back; a speed
// change is recorded for undo (its undo and redo are changes of the task too), and the panel caption
// sums the settings. Rows are the `AlgFeatures` numbers; the row's entry of `algFeatureTable` gives
// its title and hint.

#include "ui/grids/GridMng.h"
#include "ui/undo_redo/URAction.h"

#include <cstdint>
#include <optional>
#include <string>

class GridMngAlg : public GridMng {
public:
    GridMngAlg(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid);

    int lockMask() const override { return 1; }
    uint8_t modifiedReason() const override { return 1; }
    const ObjGridColDescr* columnDescr(int key) const override;
    void collectTexts(TextContainer& section) override;
    void applyTexts(TextContainer& section) override;
    std::string gridKey() const override { return "alg"; }
    std::string tableTitle() const override;
    // A value cell by its setting's caption.
    std::string cellTitle(int col, int row) const override;
    // Resets the task's algorithm (made when missing) to its defaults and reloads.
    void clearRows() override;
    void storeToTask() override;
    void loadFromTask() override;
    void beginCellEdit(int col, int row, TEditorType& editor) override;
    // The value cells of the lists and numbers (the switches are check boxes and radio buttons).
    bool isCellEditable(int col, int row) const override;
    void endCellEdit(int col, int row) override;
    // A value written back by undo renews its group's summary; a number cell is marked with its note
    // while it holds a value its setting does not take.
    void validateCell(int col, int row, bool flag) override;
    // The first number row whose cell its setting does not take; -1 when none.
    int firstIncorrectRow() const override;
    // The number cells that their settings do not take.
    RefusedCells refusedCells() const override;
    void contextHelp(QPoint point) override;
    // The arrows fold and unfold the selected node and never move the cursor.
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void radioClick(int col, int row) override;
    // A click on the hint of a speed row chooses it; on the hint of a check-box row it toggles the box.
    void canClickCell(int row, int col, bool& allow) override;
    void layout() override;
    int createRow(int row, bool update) override { return 0; }

    // The current language's text of pallet choice 0 (no pallets), 1 (pallets only) or 2 (both);
    // empty for other numbers.
    static std::string palletChoiceText(int choice);
    // Shows a level (0 to 3); another chooses none (4): no radio, no caption.
    void setSpeed(int8_t level);
    // A level the task takes (chosen, undone or redone): shown, in the caption too, and the task marked.
    void speedChanged(int8_t level);
    void setStyle(int32_t value);
    void updateFeaturesSummary();
    void updateExtraSummary();
    // A value cell of rows 19 and 21 to 24: 0 when empty, none when it holds no 32-bit integer.
    std::optional<int32_t> numberCell(int row) const;
    // The value of such a cell that its setting takes (a length, 0 to 2^31 - 1); none for any other text.
    std::optional<uint32_t> settingNumber(int row) const;

    int8_t speedLevel = 4;
    int32_t styleValue = 0;

protected:
    void updateCaptionNow() override;

private:
    // Gives a number cell its note while its setting does not take what it holds, and takes it away after.
    void markNumberCell(int row);
    // Whether a number cell counts its rule as on in the summaries: a number that is no zero, also one
    // its setting does not take.
    bool numberCellOn(int row) const;
};

// A speed level chosen with the radios.
class URActEditAlgSpeed : public URAction {
public:
    URActEditAlgSpeed(GridMngAlg* manager, int8_t oldLevel, int8_t newLevel)
        : oldLevel(oldLevel), newLevel(newLevel), manager(manager) {}
    void undo() override { manager->speedChanged(oldLevel); }
    void redo() override { manager->speedChanged(newLevel); }
    int32_t kind() const override { return 21; }
    int32_t imageIndex() const override { return 94; }
    // The captions of both levels' rows; a level without a row (4, none chosen) as an empty text.
    std::string description() const override;

    int8_t oldLevel;
    int8_t newLevel;
    GridMngAlg* manager;
};
