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
    int64_t totalQuantity() const override { return totalQuantity_; }
    const ObjGridColDescr* columnDescr(int col) const override;
    void collectTexts(TextContainer& section) override;
    void applyTexts(TextContainer& section) override;
    void createRowObject(int row) override;
    void initRowControls(int row) override;
    std::string gridKey() const override { return "pal"; }
    void validateCell(int col, int realRow, bool flag) override;
    // Column 14 loses its boxes while its switch is off and gets them back, as
    // they were, when on.
    void cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) override;
    std::vector<int> checkBoxColumns() const override;
    void beginCellEdit(int col, int row, TEditorType& editor) override;
    void endCellEdit(int col, int row) override;
    void setGroupCaptionRow(int span) override;
    void checkBoxToggled(int col, int row, bool checked) override;
    void copyRow(int from, int to) override;
    // The Bottom box reads 1 or 0.
    std::string importFault(int col, std::string& text) const override;

    void readCell(int col, int row) override;
    void writeCell(int col, int row, bool refresh) override;
    PalObject* rowObject(int row) const;

    int64_t totalQuantity_ = 0;

protected:
    int32_t rowImage(int row) const override { return 3; }
    ZEFA::Ptr<ZEFA::KBX::VehicleList> taskList() const override;
    std::unique_ptr<TObject> rowObjectOf(const ZEFA::Ptr<ZEFA::KBX::IVehicle>& element) const override;
    ZEFA::Ptr<ZEFA::KBX::IVehicle> rowElement(int row) const override;
    void updateCaptionNow() override;
};
