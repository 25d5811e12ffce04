#pragma once
// The manager of the vehicles grid: one vehicle type of the task per data row (the task's own vehicles,
// shared until a store replaces them by kind), checked against the column table and the axle and roof
// rules, summed in the panel caption, with the column switches that turn the tonnage, roof and axle
// features of the algorithm on and off, drops from the vehicle database, and every change recorded.

#include "engine/model/interfaces/IVehicle.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/TaskListGridMng.h"

#include <cstdint>
#include <string>
#include <vector>

// A vehicles row's object: the row's vehicle, held while the row lives.
class VehObject : public GrdObject {
public:
    explicit VehObject(ZEFA::Ptr<ZEFA::KBX::IVehicle> vehicle) : vehicle(std::move(vehicle)) {}
    ZEFA::Ptr<ZEFA::KBX::IVehicle> vehicle;
};

// The kinds of the grid (0 container, 1 lorry, 2 freight car, 3 trailer, 4 semi-trailer): the picture
// of a kind code (0 for another code), whether its door and roof or its axle columns apply, and whether
// it rests on an anchor.
int32_t vehKindImage(int32_t kind);
bool vehKindHasDoors(int32_t kind);
bool vehKindHasAxles(int32_t kind);
bool vehKindHasAnchor(int32_t kind);
// Whether a row of the kind shows the column: the door and roof a freight car's, the axles a lorry's,
// a trailer's and a semi-trailer's.
bool vehKindShowsColumn(int32_t kind, int col);

class GridMngVehicles : public TaskListGridMng {
public:
    GridMngVehicles(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid);

    int lockMask() const override { return 2; }
    int64_t totalQuantity() const override { return totalQuantity_; }
    const ObjGridColDescr* columnDescr(int col) const override;
    void collectTexts(TextContainer& section) override;
    void applyTexts(TextContainer& section) override;
    void createRowObject(int row) override;
    std::string gridKey() const override { return "veh"; }
    void validateCell(int col, int realRow, bool flag) override;
    void beginCellEdit(int col, int row, TEditorType& editor) override;
    void endCellEdit(int col, int row) override;
    bool isColumnEnabled(int col, int row) const override;
    bool isCellEditable(int col, int row) const override { return isColumnEnabled(col, row); }
    // The Kind column travels as its kind code, a semi-trailer's anchor beside the columns.
    std::string cellText(int row, int col) const override;
    int setCellText(int row, int col, const std::string& text, bool update) override;
    // The Kind column reads a kind's code or its text, in any letter case.
    std::string importFault(int col, std::string& text) const override;
    // A freight car's roof rises from 0 to half its width, the rise the car keeps.
    std::string importRowsFault(const std::vector<ImportedRow>& rows, size_t& row, int& col) const override;
    // A door, roof or axle value on a row whose kind greys the column, and an anchor on a row of a kind
    // other than a semi-trailer: the row is read without them.
    std::vector<ImportNote> importRowsNotes(const std::vector<ImportedRow>& rows) const override;
    // The grid's columns, then a semi-trailer's anchor.
    bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                       int& basicCount) const override;
    void setGroupCaptionRow(int span) override;
    void checkBoxToggled(int col, int row, bool checked) override;
    void dragDrop(QObject* source) override;
    void addFromDatabase(const ZEFA::Ptr<ZEFA::Root>& object) override;
    void dragOver(QObject* source, bool& accept) override;
    void copyRow(int from, int to) override;
    // The row's vehicle as it is, put back as the row's object: the cells the undo restored are read
    // into it, and it keeps what no cell shows (a king-pin a store of another kind dropped); and the
    // cells its kind hides as they are, which a kind given by hand clears.
    std::function<void()> keptBeyondCells(int row) override;
    // The first row whose vehicle has a card text, a picture, a database id or a name in another
    // language that differs from the one shown, none of which a workbook holds.
    std::string workbookUnheldPlace() const override;
    virtual std::string newVehicleName();

    // The row's kind code read from its Kind cell; -100 for a text that names no kind.
    int32_t rowKind(int row) const;
    int32_t kindImageIndex(int row) const;
    void readCell(int col, int row) override;
    void writeCell(int col, int row, bool refresh) override;
    VehObject* rowObject(int row) const;

    int64_t totalQuantity_ = 0;
    int32_t nameCounter = 0;

protected:
    int32_t rowImage(int row) const override;
    ZEFA::Ptr<ZEFA::KBX::VehicleList> taskList() const override;
    std::unique_ptr<TObject> rowObjectOf(const ZEFA::Ptr<ZEFA::KBX::IVehicle>& element) const override;
    ZEFA::Ptr<ZEFA::KBX::IVehicle> rowElement(int row) const override;
    // A Kind cell imported as a code shows the kind's text; a cell its kind greys stays empty.
    void importCell(int col, int row, const std::string& text) override;
    // A semi-trailer takes its anchor.
    void importBeyondColumns(int row, const ImportedRow& values) override;
    void updateCaptionNow() override;

private:
    // The kind code an imported row gives (a code or a kind's name), 0 without one.
    static int32_t importedKind(const ImportedRow& values);
    ZEFA::Ptr<ZEFA::KBX::IVehicle> newDefaultVehicle();
    // The Kind cell's text of a code, the code kept as the cell's attached value.
    void writeKind(int row, int32_t kind);
    // A kind given by hand: the cells it hides are emptied, so no greyed value marks the row or comes
    // back with a later kind.
    void clearHiddenByKind(int row);
    // A cell checked, and every other cell of a rule it takes part in.
    void validateCellAndPartners(int col, int row);
    // A whole number of a row's cell for the axle and roof rules: empty 0; false when it is no number.
    bool ruleValue(int col, int row, int32_t& value) const;
};
