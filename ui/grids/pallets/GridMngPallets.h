#pragma once
// The manager of the pallets grid: one pallet type of the task per data row
// (the task's own pallets, shared), checked against the column table, summed in
// the panel caption, with the column switches that turn the pallet features of
// the algorithm on and off, and every change recorded for undo.

#include "engine/model/results/PalletVehicle.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/GridMng.h"

#include <cstdint>
#include <string>
#include <vector>

// A pallets row's object: the row's pallet, held while the row lives.
class PalObject : public GrdObject {
public:
    explicit PalObject(ZEFA::Ptr<ZEFA::KBX::PalletVehicle> pallet) : pallet(std::move(pallet)) {}
    ZEFA::Ptr<ZEFA::KBX::PalletVehicle> pallet;
};

class GridMngPallets : public GridMng {
public:
    GridMngPallets(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid);

    int lockMask() const override { return 4; }
    int32_t totalQuantity() const override { return totalQuantity_; }
    TAction* actionOfKind(int kind) const override;
    const ObjGridColDescr* columnDescr(int col) const override;
    void collectTexts(TextContainer& section) override;
    void applyTexts(TextContainer& section) override;
    void createRowObject(int row) override;
    void initRowControls(int row) override;
    std::string gridKey() const override { return "pal"; }
    std::string tableTitle() const override;
    std::string columnTitle(int col) const override;
    int rowMoved(int row, bool up, int target) override;
    void storeToTask() override;
    void loadFromTask() override;
    void importRows(const std::vector<ImportedRow>& rows) override;
    void validateRow(int realRow) override;
    void validateCell(int col, int realRow, bool flag) override;
    // Column 14 loses its boxes while its switch is off and gets them back, as
    // they were, when on.
    void cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) override;
    void beginCellEdit(int col, int row, TEditorType& editor) override;
    void endCellEdit(int col, int row) override;
    bool isAdvancedShown() const override;
    void setAdvancedShown(bool shown) override;
    bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                       int& basicCount) const override;
    void settingChanged(int32_t kind, int32_t value, bool flag) override;
    void setGroupCaptionRow(int span) override;
    void executeAction(TAction* action) override;
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyHint(int row, int col, std::string& anchor) override;
    void titleKeyHint(std::string& anchor) override;
    void titleAnchorClick(const std::string& anchor) override;
    void checkBoxToggled(int col, int row, bool checked) override;
    void canSort(int col, bool& allow) override;
    void sorted(int col) override;
    void deleteRow(int row, bool& allow, bool update) override;
    void insertRow(int row, bool& allow, bool update) override;
    void anchorClick(int row, int col, const std::string& anchor, bool& handled) override;
    int createRow(int row, bool update) override;
    void copyRow(int from, int to) override;

    virtual void storeSwitches();
    virtual void loadSwitches();
    void readCell(int col, int row);
    void writeCell(int col, int row, bool refresh);
    void readRowCells(int row);
    void writeRowCells(int row, bool refresh);
    // The caption updated, the task marked modified.
    void notifyChanged();
    PalObject* rowObject(int row) const;

    int32_t totalQuantity_ = 0;

protected:
    void refreshRowsNow() override;
    void updateCaptionNow() override;

private:
    void toggleAdvanced(TAction* action);

    // The row objects in their order before the sort the grid was allowed.
    std::vector<const TObject*> sortOrder_;
};
