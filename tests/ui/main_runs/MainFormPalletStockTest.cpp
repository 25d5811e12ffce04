// Pallet rows of limited stock through the main window's runs: Run, Select best and Run Add Pack never
// use more pallets of a row than its stock, the whole-plan audit finds the plan sound, and Restore Rest
// shows in the pallets table each row's stock less the pallets the page's plan used, counted here over
// the plan's vehicles.
#include "support/PlanScenarios.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/sol_frame/FrameSol.h"

#include <QPointer>
#include <map>
#include <sstream>
#include <vector>

namespace mainform {
namespace {

using testsupport::Ptr;
using testsupport::Solution;

class MainFormPalletStockTest : public MainFormTest {
protected:
    static constexpr uint32_t euroStock = 6;
    static constexpr uint32_t halfStock = 2;

    // A 7.5 t lorry and a 20' container, a few EUR and half pallets, and cartons for about half of them, to
    // be loaded on pallets only. Stacked: pallets low enough to stand two high in the container, the EUR
    // pallets only on the floor, the half ones bearing 150 kg on their tops.
    TMainForm& withTask(bool stacked) {
        TMainForm& f = make();
        ZEFA::KBX::Objective& o = *f.objective;
        o.vehicles()->push_back(testsupport::planLorry75(o, 1));
        o.vehicles()->push_back(testsupport::planContainer20(o, 1));
        const Ptr<testsupport::PalletVehicle> euro =
            testsupport::planPallet(o, "EUR", 1200, 800, euroStock, stacked ? 1100 : 1400);
        const Ptr<testsupport::PalletVehicle> half =
            testsupport::planPallet(o, "half", 800, 600, halfStock, stacked ? 1000 : 1200);
        if (stacked) {
            euro->setOnly4bottom(1);
            half->setMaxPress(150.0);
        }
        testsupport::addPlanGoods(o, {"Carton", 400, 300, 300, 120, 6.0});
        o.alg->setParam(6, true, 1);
        o.setSpeed(0);
        f.LoadGrids();
        alerts.defaultAnswer = answerYes;
        return f;
    }
    // The solution of the page, once its run has ended.
    Ptr<Solution> finished(TMainForm& f, int index) {
        QPointer<TFrameSol> frame = f.SolFrameOfPage(f.pagerMain_->widget(index));
        EXPECT_TRUE(testsupport::waitUntil([&] { return !frame || frame->State() == psFinished; }, 120000));
        return frame ? frame->solution : nullptr;
    }
    // The pallets of each row the plan's vehicles carry, by row name.
    static std::map<std::string, uint32_t> palletsCarried(const Solution& s) {
        std::map<std::string, uint32_t> carried;
        for (const Ptr<testsupport::PackResultElement>& e : s)
            if (e && !e->isPallet())
                for (const auto& [item, n] : e->placedItemQMap())
                    if (const auto* pallet = dynamic_cast<const testsupport::PalletItem*>(item.get()))
                        carried[pallet->palletType()->name()] += n * e->quantity();
        return carried;
    }
    // The stock the pallets table shows for the row of the name.
    static std::string shownStock(TMainForm& f, const std::string& name) {
        for (int row = f.gridPal->FixedRows(); row < f.gridPal->RowCount() - 1; ++row)
            if (f.gridPal->Cells(pgcName, row) == name)
                return f.gridPal->Cells(pgcQuantity, row);
        return "(no row)";
    }
    // Audits the page's plan, counts its pallets against the stocks and restores its rest into the tables.
    void expectStocksHeld(TMainForm& f, int page, const testsupport::PieceCounts& given) {
        const Ptr<Solution> plan = finished(f, page);
        ASSERT_TRUE(plan);
        testsupport::StockCounts stocks;
        const testsupport::PlanAudit audit = testsupport::auditPlan(*plan, given, stocks, false);
        std::string faults;
        for (const std::string& fault : audit.faults)
            faults += fault + "\n";
        EXPECT_EQ(faults, "");
        const std::map<std::string, uint32_t> carried = palletsCarried(*plan);
        // No loaded pallet stands higher than its row lets it, pan included.
        for (const Ptr<testsupport::PackResultElement>& e : *plan)
            if (e && e->isPallet() && e->packManager()) {
                const auto* type = dynamic_cast<const testsupport::PalletVehicle*>(e->vehicle_value.get());
                ASSERT_NE(type, nullptr);
                int64_t top = 0;
                for (const testsupport::JudgedBox& box : testsupport::judgedBoxes(*e->packManager()))
                    top = std::max(top, box.hi[2]);
                EXPECT_LE(top + type->panHeight(), type->maxHeight()) << e->name();
            }
        EXPECT_GT(carried.size(), 0u) << "the plan loads pallets";
        EXPECT_LE(carried.count("EUR") ? carried.at("EUR") : 0, euroStock);
        EXPECT_LE(carried.count("half") ? carried.at("half") : 0, halfStock);
        f.pagerMain_->setCurrentIndex(page);
        f.actRestoreRest->trigger();
        for (const auto& [name, stock] : {std::pair{"EUR", euroStock}, std::pair{"half", halfStock}}) {
            const uint32_t used = carried.count(name) ? carried.at(name) : 0;
            EXPECT_EQ(shownStock(f, name), std::to_string(stock - used)) << name;
        }
        f.undoManager().undo(1);
        EXPECT_EQ(shownStock(f, "EUR"), std::to_string(euroStock));
    }
    // The boxes of the page's plan and its figures, one line each.
    std::vector<std::string> planLines(TMainForm& f, int page) {
        std::vector<std::string> lines;
        const Ptr<Solution> plan = finished(f, page);
        if (!plan)
            return lines;
        for (const Ptr<testsupport::PackResultElement>& e : *plan) {
            if (!e || !e->packManager())
                continue;
            std::ostringstream head;
            head << e->name() << " x" << e->quantity() << " mass " << e->mass() << " items "
                 << e->itemCount();
            lines.push_back(head.str());
            for (const testsupport::JudgedBox& box : testsupport::judgedBoxes(*e->packManager())) {
                std::ostringstream line;
                line << "  " << box.item << " at " << box.lo[0] << " " << box.lo[1] << " " << box.lo[2]
                     << " to " << box.hi[0] << " " << box.hi[1] << " " << box.hi[2];
                lines.push_back(line.str());
            }
        }
        return lines;
    }
    // Run, then Select best from the tables, then Run Add Pack of the tables onto the first plan.

    void runEveryWay(bool stacked) {
        TMainForm& f = withTask(stacked);
        const testsupport::PieceCounts given = testsupport::taskPieces(f.objective->items());
        f.actRun->trigger();
        ASSERT_EQ(f.pagerMain_->count(), 2);
        {
            SCOPED_TRACE("Run");
            expectStocksHeld(f, 1, given);
        }
        f.pagerMain_->setCurrentIndex(0);
        f.actRunSelect->trigger();
        ASSERT_EQ(f.pagerMain_->count(), 3);
        {
            SCOPED_TRACE("Select best");
            expectStocksHeld(f, 2, given);
        }
        // Run Add Pack of the same tables onto the first plan: the stocks count for both together.
        const Ptr<Solution> first = finished(f, 1);
        ASSERT_TRUE(first);
        f.pagerMain_->setCurrentIndex(1);
        f.actRunAddPackUpdate();
        f.actRunAddPack->trigger();
        ASSERT_EQ(f.pagerMain_->count(), 4);
        {
            SCOPED_TRACE("Run Add Pack");
            testsupport::PieceCounts added = testsupport::auditPlan(*first, given, {}, false).loaded;
            for (const auto& [name, n] : given)
                added[name] += n;
            expectStocksHeld(f, 3, added);
        }
    }
};

TEST_F(MainFormPalletStockTest, RunSelectBestAndRunAddPackKeepToTheStocksAndTheRestShowsWhatIsLeft) {
    runEveryWay(false);
}

TEST_F(MainFormPalletStockTest, StackedPalletsKeepTheirHeightsFloorAndTopLoadsThroughEveryRun) {
    runEveryWay(true);
}

} // namespace
} // namespace mainform
