// Real numbers of the tables through the task's files: what a cell shows reads back equal, so masses,
// prices, tonnages and axle loads stay exact across every reload of the tables, Save, Open, Save As and the
// import of each table in each format (the items .txt with every digit).
#include "ui/main/MainFormFixture.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/TempDir.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <iterator>
#include <tuple>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::Objective;

constexpr double heavyMass = 1234.5678;
constexpr double heavyPrice = 1234567;
constexpr double dearPrice = 2500000.5;
constexpr double tonnage = 24000.25;
constexpr double axleLimit = 11500.5;
constexpr double axleMass = 3250.75;

class TableNumbersTest : public MainFormTest {
protected:
    // Two items, a lorry and a pallet holding the numbers; the window's tables show them.
    TMainForm& withNumbers() {
        TMainForm& f = make();
        for (const auto& [name, mass, price] :
             {std::tuple{"Heavy", heavyMass, heavyPrice}, std::tuple{"Dear", 2.0, dearPrice}}) {
            Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
            auto* type = dynamic_cast<ZEFA::KBX::ItemType*>(item.get());
            type->name_value = name;
            type->size_value[0] = type->size_value[1] = type->size_value[2] = 100;
            type->mass_value = mass;
            type->price_value = price;
            item->setQuantity(2);
            f.objective->items()->push_back(item);
        }
        Ptr<ZEFA::KBX::IVehicle> lorry = f.objective->newVehicle(1, "Lorry", nullptr);
        for (uint16_t axis = 0; axis < 3; ++axis)
            lorry->setSize(axis, 2400);
        lorry->setQuantity(1);
        lorry->setTonnage(tonnage);
        auto& axles = dynamic_cast<ZEFA::KBX::IVehAxles&>(*lorry);
        axles.setFrontAxleTon(axleLimit);
        axles.setBackAxleMas(axleMass);
        f.objective->vehicles()->push_back(lorry);
        Ptr<ZEFA::KBX::PalletVehicle> pallet = f.objective->newPallet();
        pallet->setName("Euro");
        pallet->setTonnage(tonnage);
        f.objective->pallets()->push_back(pallet);
        f.LoadGrids();
        return f;
    }
    // The numbers of a task, each exactly as given.
    static void expectExact(Objective& task) {
        ASSERT_EQ(task.items()->size(), 2u);
        auto type = [&](size_t at) {
            return dynamic_cast<const ZEFA::KBX::ItemType*>(std::next(task.items()->begin(), at)->get());
        };
        EXPECT_EQ(type(0)->mass_value, heavyMass);
        EXPECT_EQ(type(0)->price_value, heavyPrice);
        EXPECT_EQ(type(1)->price_value, dearPrice);
        ASSERT_EQ(task.vehicles()->size(), 1u);
        EXPECT_EQ(task.vehicles()->front()->tonnage(), tonnage);
        const auto& axles = dynamic_cast<const ZEFA::KBX::IVehAxles&>(*task.vehicles()->front());
        EXPECT_EQ(axles.frontAxleTon(), axleLimit);
        EXPECT_EQ(axles.backAxleMas(), axleMass);
        ASSERT_EQ(task.pallets()->size(), 1u);
        EXPECT_EQ(task.pallets()->front()->tonnage(), tonnage);
    }
    // The task as the window's tables hold it.
    static void expectTablesExact(TMainForm& f) {
        f.StoreGrids();
        expectExact(*f.objective);
    }
};

TEST_F(TableNumbersTest, CellsShowRealsAsShortAsTheyAreExact) {
    TMainForm& f = withNumbers();
    const int first = f.gridItm->FixedRows();
    EXPECT_EQ(f.gridItm->Cells(igcMass, first), "1234.5678");
    EXPECT_EQ(f.gridItm->Cells(igcPrice, first), "1234567");
    EXPECT_EQ(f.gridItm->Cells(igcPrice, first + 1), "2500000.5");
    EXPECT_EQ(f.gridVeh->Cells(vgcTonnage, f.gridVeh->FixedRows()), "24000.25");
    EXPECT_EQ(f.gridVeh->Cells(vgcFATon, f.gridVeh->FixedRows()), "11500.5");
    EXPECT_EQ(f.gridVeh->Cells(vgcBAMass, f.gridVeh->FixedRows()), "3250.75");
    EXPECT_EQ(f.gridPal->Cells(pgcTonnage, f.gridPal->FixedRows()), "24000.25");
    // The tables are read back and shown again.
    f.StoreGrids();
    f.LoadGrids();
    expectTablesExact(f);
}

TEST_F(TableNumbersTest, SaveOpenAndSaveAsKeepEveryDigit) {
    TMainForm& f = withNumbers();
    dialogAnswers = {path("task.kbx")};
    f.actSaveAs->trigger();
    ASSERT_EQ(f.OpenFile(path("task.kbx"), 0), 0);
    expectTablesExact(f);
    dialogAnswers = {path("again.kbx")};
    f.actSaveAs->trigger();
    ASSERT_TRUE(alerts.calls.empty());
    Ptr<Objective> again(new Objective);
    ASSERT_EQ(again->loadFile(path("again.kbx").c_str(), 0), 0);
    expectExact(*again);
}

// An import of one table rebuilds every table from its cells: none of them loses a digit.
TEST_F(TableNumbersTest, EachTablesImportKeepsEveryTablesNumbers) {
    struct Format {
        TAction* TMainForm::*save;
        TAction* TMainForm::*open;
        const char* file;
    };
    const Format formats[] = {
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, "items.kbi"},
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, "items.xml"},
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, "items.txt"},
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, "items.xls"},
        {&TMainForm::actSaveVeh, &TMainForm::actOpenVeh, "vehicles.kbv"},
        {&TMainForm::actSaveVeh, &TMainForm::actOpenVeh, "vehicles.xls"},
        {&TMainForm::actSavePal, &TMainForm::actOpenPal, "pallets.kbp"},
        {&TMainForm::actSavePal, &TMainForm::actOpenPal, "pallets.xls"},
    };
    TMainForm& f = withNumbers();
    for (const Format& format : formats) {
        SCOPED_TRACE(format.file);
        dialogAnswers = {path(format.file)};
        (f.*format.save)->trigger();
        dialogAnswers = {path(format.file)};
        (f.*format.open)->trigger();
        EXPECT_TRUE(alerts.calls.empty());
        expectTablesExact(f);
    }
    // The items .txt writes each real in all its digits.
    const std::string text = testsupport::TempDir::read(path("items.txt"));
    for (const char* number : {"\t1234.5678\t", "\t1234567\t", "\t2500000.5\t"})
        EXPECT_NE(text.find(number), std::string::npos) << number << " in\n" << text;
}

} // namespace
} // namespace mainform
