// The questions before a run, by command: each comes when its setting will be ignored and only then, a
// No keeps the task as it was and a Yes opens the run's page.
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "engine/algorithms/facade/AlgParam.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/sol_frame/FrameSol.h"

#include <functional>
#include <string>
#include <utility>

namespace mainform {
namespace {

using testsupport::ItemType;
using testsupport::Ptr;

// Answers No to one key and Yes to every other.
class OneNo : public testsupport::RecordingAlerts {
public:
    // The base call records the question and its own answer is dropped, so only refused decides
    // what comes back, whatever buttons are offered.
    int Execute(const std::string& key, const std::string& text, int buttons,
                const std::string& details) override {
        RecordingAlerts::Execute(key, text, buttons, details);
        return key == refused ? answerNo : answerYes;
    }
    // Looks through the calls recorded since calls was last cleared, so a test clears them before
    // the command it wants to judge.
    bool asked(const std::string& key) const {
        for (const Call& call : calls)
            if (call.key == key)
                return true;
        return false;
    }
    // The one key to answer No; once cleared, a named question gets Yes.
    std::string refused;
};

using Setup = std::function<void(ZEFA::KBX::Objective&)>;

// Returns the list's own element, so changes reach the task. The index must be below the item
// count, as nothing here checks it.
testsupport::IItem& item(ZEFA::KBX::Objective& o, size_t index) {
    auto it = o.items()->begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return **it;
}

// The cast to a reference throws std::bad_cast for an item of another kind, so a setup cannot go
// on with a null pointer.
ItemType& type(ZEFA::KBX::Objective& o, size_t index) {
    return dynamic_cast<ItemType&>(item(o, index));
}

void orders(ZEFA::KBX::Objective& o, uint32_t a, uint32_t b) {
    type(o, 0).order_value = a;
    type(o, 1).order_value = b;
}

// ASSERT_TRUE needs a void function and on failure leaves only this one: the test is marked failed
// but the rest of the setup still runs.
void rows(ZEFA::KBX::Objective& o) {
    ASSERT_TRUE(dynamic_cast<ZEFA::KBX::AlgParam&>(*o.alg).setPackPrinciple(256));
}

// Each call appends one more pallet, so a setup may call it twice to put an available pallet
// beside an idle one.
void pallet(ZEFA::KBX::Objective& o, uint32_t quantity, uint32_t maxHeight) {
    Ptr<testsupport::PalletVehicle> p = o.newPallet();
    p->setMaxHeight(maxHeight);
    p->setQuantity(quantity);
    o.pallets()->push_back(ZEFA::ptr_cast<testsupport::IVehicle>(p));
}

// A setup states only what differs from the task that withCase builds, and is run before the
// tables are loaded.
struct Case {
    const char* key;
    bool applies;
    Setup setup;
};

// Each check where it applies and beside it where it does not: rows at quantity 0 count for nothing.
const std::vector<Case>& cases() {
    using O = ZEFA::KBX::Objective;
    // Built once and shared by the tests; the setups capture nothing and work only on the
    // objective they are given.
    static const std::vector<Case> table = {
        {"run_order_vs_axles", true, [](O& o) { o.alg->setParam(3, true, 0), orders(o, 1, 2); }},
        {"run_order_vs_axles", false, [](O& o) { o.alg->setParam(3, true, 0), orders(o, 1, 1); }},
        {"run_order_vs_axles", false,
         [](O& o) { o.alg->setParam(3, true, 0), orders(o, 1, 2), item(o, 1).setQuantity(0); }},
        {"run_compact_vs_axles", true, [](O& o) { o.alg->setParam(5, true, 0); }},
        {"run_compact_vs_axles", false,
         [](O& o) { o.alg->setParam(5, true, 0), o.alg->setParam(7, false, 0); }},
        {"run_rows_vs_axles", true, rows},
        {"run_rows_vs_axles", false, [](O& o) { rows(o), o.alg->setParam(7, false, 0); }},
        {"run_rows_vs_pallets", true, [](O& o) { rows(o), o.alg->setParam(6, true, 2), pallet(o, 5, 1800); }},
        {"run_rows_vs_pallets", false,
         [](O& o) { rows(o), o.alg->setParam(6, true, 2), pallet(o, 0, 1800); }},
        {"run_rows_vs_price", true,
         [](O& o) { rows(o), o.alg->setParam(4, true, 0), type(o, 0).price_value = 9; }},
        {"run_rows_vs_price", false,
         [](O& o) {
             // The price sits on the first item alone, so taking that item to quantity 0 leaves no
             // priced piece to ask about.
             rows(o), o.alg->setParam(4, true, 0), type(o, 0).price_value = 9, item(o, 0).setQuantity(0);
         }},
        {"run_order_vs_group", true,
         [](O& o) {
             o.alg->setParam(3, true, 0), o.alg->setParam(2, true, 0), orders(o, 1, 2);
             // Both items get the same value, 6 * 65536 + 1 = 393217, so they share a group while
             // their orders are 1 and 2.
             type(o, 0).group_value = type(o, 1).group_value = 1 | (6u << 16);
         }},
        {"run_order_vs_group", false,
         [](O& o) {
             // The group is shared as above but the orders are equal, so no order is at odds with
             // it.
             o.alg->setParam(3, true, 0), o.alg->setParam(2, true, 0), orders(o, 1, 1);
             type(o, 0).group_value = type(o, 1).group_value = 1 | (6u << 16);
         }},
        {"run_pallet_inf_size", true,
         [](O& o) { o.alg->setParam(6, true, 2), pallet(o, 5, 0), o.vehicles()->front()->setQuantity(0); }},
        {"run_pallet_inf_size", false, [](O& o) { o.alg->setParam(6, true, 2), pallet(o, 5, 0); }},
        {"run_pallet_inf_size", false,
         [](O& o) {
             // The pallet with height 0 has quantity 0 and does not count; the one that does has a
             // height of 1800.
             o.alg->setParam(6, true, 2), pallet(o, 5, 1800), pallet(o, 0, 0);
             // The first vehicle is idle here as in the case that applies, so the missing question
             // is down to the pallets.
             o.vehicles()->front()->setQuantity(0);
         }},
        {"run_pallets_only_unfit", true,
         [](O& o) {
             o.alg->setParam(6, true, 1), pallet(o, 5, 1800);
             testsupport::addGoods(o, {{"Sofa", 2100, 900, 800, 1, 0, 60.0}});
         }},
        {"run_pallets_only_unfit", false,
         [](O& o) {
             o.alg->setParam(6, true, 1), pallet(o, 5, 1800);
             // The same sofa as above with quantity 0 instead of 1: a piece that is not to be
             // loaded cannot fail to fit.
             testsupport::addGoods(o, {{"Sofa", 2100, 900, 800, 0, 0, 60.0}});
         }},
    };
    return table;
}

class MainFormRunQuestionsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Comes after the base set-up so that these alerts are the ones in force when a command
        // asks.
        setProgramAlerts(&keyed);
    }
    // The lorry with axle limits and two kinds of boxes, then the case's settings.
    TMainForm& withCase(const Case& c) {
        TMainForm& f = make();
        f.objective->vehicles()->push_back(testsupport::axleLorry());
        testsupport::addGoods(*f.objective,
                              {{"Box A", 800, 600, 500, 3, 0, 20.0}, {"Box B", 800, 600, 500, 3, 0, 20.0}});
        // A known start for the settings that the cases switch: with 7 on, turning 5 on is enough
        // for run_compact_vs_axles, and its counterpart turns 7 off again. They must be set before
        // the setup, which overrides them.
        f.objective->alg->setParam(3, false, 0);
        f.objective->alg->setParam(5, false, 3);
        f.objective->alg->setParam(7, true, 0);
        c.setup(*f.objective);
        // Last, so that the tables show the goods, pallets and settings the setup has just
        // changed.
        f.LoadGrids();
        return f;
    }
    static std::vector<std::pair<std::string, uint32_t>> quantities(TMainForm& f) {
        std::vector<std::pair<std::string, uint32_t>> rows;
        for (const auto& item : *f.objective->items())
            rows.emplace_back(item->name(), item->quantity());
        return rows;
    }
    // The command asks the case's question when and only when it applies; No stops with the task as it
    // was, Yes opens a page.
    void expectAsked(TMainForm& f, const Case& c, TAction* command, const std::string& name) {
        SCOPED_TRACE(name + " " + c.key + (c.applies ? " applies" : " does not apply"));
        // Counted afresh for each command, because result pages of earlier commands stay open in
        // the same window.
        const int pages = f.pagerMain_->count();
        const auto before = quantities(f);
        const int modified = f.modified;
        keyed.calls.clear();
        keyed.refused = c.key;
        command->trigger();
        EXPECT_EQ(keyed.asked(c.key), c.applies);
        // The checks below rest on a refusal; here no question was refused, and the command has
        // gone on with Yes to the others.
        if (!c.applies)
            return;
        EXPECT_EQ(f.pagerMain_->count(), pages);
        EXPECT_EQ(quantities(f), before);
        EXPECT_EQ(f.modified, modified);
        // With no key refused, the same command now gets past its questions and must add exactly
        // one page.
        keyed.refused.clear();
        command->trigger();
        EXPECT_EQ(f.pagerMain_->count(), pages + 1);
        waitFinished(f);
    }
    // Waits on the current page's run; a page without a solution frame is passed over without a
    // failure.
    void waitFinished(TMainForm& f) {
        TFrameSol* frame = f.SolFrameOfPage();
        if (frame) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 60000));
        }
    }
    OneNo keyed;
};

TEST_F(MainFormRunQuestionsTest, RunSelectBestAndRunAndRecommendAskWhatApplies) {
    for (const Case& c : cases()) {
        TMainForm& f = withCase(c);
        for (auto [command, name] : {std::pair{f.actRun, "Run"}, std::pair{f.actRunSelect, "Select best"},
                                     std::pair{f.actRunAndRec, "Run and recommend"}}) {
            // An accepted run leaves its result page current, so each command starts again from
            // the task page.
            f.pagerMain_->setCurrentIndex(0);
            expectAsked(f, c, command, name);
        }
    }
}

TEST_F(MainFormRunQuestionsTest, RunAddPackAsksWhatApplies) {
    for (const Case& c : cases()) {
        TMainForm& f = withCase(c);
        // A case that does not apply leaves its key in refused, which could stop the first run of
        // the next case.
        keyed.refused.clear();
        f.actRun->trigger();
        ASSERT_EQ(f.pagerMain_->count(), 2) << c.key;
        waitFinished(f);
        // Refreshes the command's enabled state now that a finished result page is current.
        f.actRunAddPackUpdate();
        ASSERT_TRUE(f.actRunAddPack->isEnabled()) << c.key;
        // The add loads its orders after the plan's, which are the run's too: each case of orders then
        // packs with the axle control off.
        Case added = c;
        // All three run_order_vs_axles cases expect the question here, even those with orders 1
        // and 1 or an item at quantity 0; other keys keep their flag. The change is made on a
        // copy, as the table is shared.
        added.applies = c.applies || std::string(c.key) == "run_order_vs_axles";
        expectAsked(f, added, f.actRunAddPack, "Run Add Pack");
    }
}

// On the service the question comes before the connection: a No asks for none.
TEST_F(MainFormRunQuestionsTest, OnServerTheQuestionComesBeforeTheConnection) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.key) + (c.applies ? " applies" : " does not apply"));
        TMainForm& f = withCase(c);
        int dialogs = 0;
        // The comma counts the dialog and then returns 2, which cancels the connection, so no run
        // starts on a service.
        f.showSoapForm = [&] { return ++dialogs, 2; };
        f.actServer_->setChecked(true);
        keyed.calls.clear();
        keyed.refused = c.key;
        f.actRun->trigger();
        EXPECT_EQ(keyed.asked(c.key), c.applies);
        // A refused question ends the command before the dialog, hence 0; otherwise the command
        // reaches it once.
        EXPECT_EQ(dialogs, c.applies ? 0 : 1);
        // Refused or cancelled, both ways leave the task page alone.
        EXPECT_EQ(f.pagerMain_->count(), 1);
    }
}

} // namespace
} // namespace mainform
