#pragma once
// The manager of the pallets grid: one pallet type of the task per data row
// (the task's own pallets, shared), checked against the column table, summed in
// the panel caption, with the column switches that turn the pallet features of
// the algorithm on and off, and every change recorded for undo.

#include "engine/model/results/PalletVehicle.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/TaskListGridMng.h"

#include <cstdint>
#include <string>
#include <vector>

// A pallets row's object: the row's pallet, held while the row lives.
class PalObject : public GrdObject {
public:
    explicit PalObject(ZEFA::Ptr<ZEFA::KBX::PalletVehicle> pallet) : pallet(std::move(pallet)) {}
    ZEFA::Ptr<ZEFA::KBX::PalletVehicle> pallet;
};

class GridMngPallets : public TaskListGridMng {
public:
    GridMngPallets(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid);

    int lockMask() const override { return 4; }
    int32_t totalQuantity() const override { return totalQuantity_; }
    const ObjGridColDescr* columnDescr(int col) const override;
    void collectTexts(TextContainer& section) override;
    void applyTexts(TextContainer& section) override;
    void createRowObject(int row) override;
    void initRowControls(int row) override;
    std::string gridKey() const override { return "pal"; }
    std::string tableTitle() const override;
    std::string columnTitle(int col) const override;
    void storeToTask() override;
    void loadFromTask() override;
    void importRows(const std::vector<ImportedRow>& rows) override;
    void validateCell(int col, int realRow, bool flag) override;
    // Column 14 loses its boxes while its switch is off and gets them back, as
    // they were, when on.
    void cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) override;
    void beginCellEdit(int col, int row, TEditorType& editor) override;
    void endCellEdit(int col, int row) override;
    bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                       int& basicCount) const override;
    void settingChanged(int32_t kind, int32_t value, bool flag) override;
    void setGroupCaptionRow(int span) override;
    void checkBoxToggled(int col, int row, bool checked) override;
    void copyRow(int from, int to) override;

    virtual void storeSwitches();
    virtual void loadSwitches();
    void readCell(int col, int row) override;
    void writeCell(int col, int row, bool refresh) override;
    PalObject* rowObject(int row) const;

    int32_t totalQuantity_ = 0;

protected:
    int32_t rowImage(int row) const override { return 3; }
    void updateCaptionNow() override;
};
