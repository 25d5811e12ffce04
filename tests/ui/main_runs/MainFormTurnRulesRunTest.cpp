// Turn rules that the items table cannot show (a height along x or y, a length across, a width up),
// opened from a task file into the window, hold through a run and a save: every piece of the plan lies
// as its rule says, by the extents of the plan's own boxes, and the saved file holds the rules as they
// were, with the fragility of each side and the freezing class, which the table shows one of. So do the
// rules and classes of boxes that a row's kind hides.
#include "support/PlanScenarios.h"
#include "support/RuledItemsTask.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/results/IPackManager.h"
#include "ui/platform/TAction.h"
#include "ui/sol_frame/FrameSol.h"

#include <QTest>
#include <QToolBar>
#include <array>
#include <filesystem>
#include <tuple>

namespace mainform {
namespace {

using testsupport::Ptr;
using testsupport::RuledItem;
using testsupport::ruledItems;

class MainFormTurnRulesRunTest : public MainFormTest {
protected:
    TMainForm& shown() {
        TMainForm& f = make();
        f.resize(1280, 1000);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        alerts.defaultAnswer = answerYes;
        return f;
    }
};

TEST_F(MainFormTurnRulesRunTest, RulesTheTableCannotShowHoldThroughARunAndASave) {
    TMainForm& f = shown();
    const std::string file = path("ruled.kbx");
    testsupport::writeRuledTask(file);
    dialogAnswers = {file};
    f.actOpen->trigger();
    ASSERT_EQ(f.fileName, file);

    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(1));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 120000));
    ASSERT_TRUE(frame->solution);
    // Each piece by its own box: the side its rule holds lies along the rule's axis.
    std::map<std::string, int> placed, astray;
    for (const Ptr<ZEFA::KBX::PackResultElement>& element : *frame->solution) {
        const Ptr<ZEFA::KBX::IPackManager> manager = element ? element->packManager() : nullptr;
        if (!manager)
            continue;
        for (auto set = manager->begin(); set != manager->end(); ++set)
            for (const Ptr<ZEFA::KBX::IBoxPos3d>& position : **set)
                for (const Ptr<ZEFA::KBX::IBoxPos>& piece : position->leaves())
                    for (const RuledItem& r : ruledItems)
                        if (piece->item() && piece->item()->name() == r.name) {
                            ++placed[r.name];
                            if (piece->farCoord(r.heldAxis) - piece->nearCoord(r.heldAxis) !=
                                static_cast<int32_t>(r.heldSide))
                                ++astray[r.name];
                        }
    }
    for (const RuledItem& r : ruledItems) {
        EXPECT_EQ(placed[r.name], 10) << r.name;
        EXPECT_EQ(astray[r.name], 0) << r.name;
    }

    f.pagerMain_->setCurrentIndex(0);
    f.actSave->trigger();
    Ptr<ZEFA::KBX::Objective> saved(new ZEFA::KBX::Objective);
    ASSERT_EQ(saved->loadFile(file.c_str(), 0), 0);
    testsupport::expectRuledItemsAsWritten(*saved);
}

// The solid pieces of a plan, each as its item's name and its box's corners, in one order.
using Placement = std::tuple<std::string, std::array<int32_t, 3>, std::array<int32_t, 3>>;

std::vector<Placement> placements(ZEFA::KBX::Solution& plan) {
    std::vector<Placement> pieces;
    for (const Ptr<ZEFA::KBX::PackResultElement>& element : plan) {
        const Ptr<ZEFA::KBX::IPackManager> manager = element ? element->packManager() : nullptr;
        if (!manager)
            continue;
        for (auto set = manager->begin(); set != manager->end(); ++set)
            for (const Ptr<ZEFA::KBX::IBoxPos3d>& position : **set)
                for (const Ptr<ZEFA::KBX::IBoxPos>& piece : position->leaves()) {
                    Placement placed{piece->item() ? piece->item()->name() : "", {}, {}};
                    for (uint16_t axis = 0; axis < 3; ++axis) {
                        std::get<1>(placed)[axis] = piece->nearCoord(axis);
                        std::get<2>(placed)[axis] = piece->farCoord(axis);
                    }
                    pieces.push_back(placed);
                }
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

std::map<std::string, int> piecesByName(const std::vector<Placement>& pieces) {
    std::map<std::string, int> counts;
    for (const Placement& piece : pieces)
        ++counts[std::get<0>(piece)];
    return counts;
}

// What a task file's item holds that the items table shows only in part or hides by the row's kind.
using HeldValues = std::tuple<std::string, int8_t, testsupport::Turns, std::array<uint32_t, 3>, int32_t>;

std::vector<HeldValues> heldValues(ZEFA::KBX::Objective& task) {
    std::vector<HeldValues> values;
    for (const Ptr<ZEFA::KBX::IItem>& item : *task.items()) {
        const auto& type = dynamic_cast<const ZEFA::KBX::Item3dImpl&>(*item);
        values.emplace_back(type.name_value, type.kind(), testsupport::turnsOf(type),
                            testsupport::fragilityOf(type), type.freezable_value);
    }
    return values;
}

// Task files whose rules and class sit in boxes that their rows' kinds hide (a roll's length held along
// the vehicle, a bulk item's length and height held, a tare of freezing class 2), opened with Ctrl+O,
// run from the tool bar and saved with Ctrl+S: the plan is the one the file gives, and the saved file
// holds what the opened one did.
TEST_F(MainFormTurnRulesRunTest, RulesAndAClassInBoxesTheKindHidesHoldThroughARunAndASave) {
    const std::filesystem::path data =
        std::filesystem::path(__FILE__).parent_path() / "../../engine/task/data";
    for (const char* name : {"round-length-rule.kbx", "bulk-tare-hidden.kbx"}) {
        SCOPED_TRACE(name);
        const std::string file = path(name);
        std::filesystem::copy_file(data / name, file, std::filesystem::copy_options::overwrite_existing);
        Ptr<ZEFA::KBX::Objective> given(new ZEFA::KBX::Objective);
        ASSERT_EQ(given->loadFile(file.c_str(), 0), 0);
        const Ptr<ZEFA::KBX::Solution> filePlan = testsupport::newPlan(*given);
        testsupport::runPlan(*filePlan);
        const std::vector<Placement> planned = placements(*filePlan);
        ASSERT_FALSE(planned.empty());

        TMainForm& f = shown();
        dialogAnswers = {file};
        QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(f.fileName, file);
        QTest::mouseClick(f.tbarMain->widgetForAction(f.actRun), Qt::LeftButton);
        ASSERT_EQ(f.pagerMain_->count(), 2);
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(1));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 120000));
        ASSERT_TRUE(frame->solution);
        const std::vector<Placement> run = placements(*frame->solution);
        EXPECT_EQ(piecesByName(run), piecesByName(planned));
        EXPECT_TRUE(run == planned) << "the window's plan places the pieces otherwise";
        EXPECT_EQ(piecesByName(run).count("Roll"), 0u); // neither turn its rule allows fits the lorry

        f.pagerMain_->setCurrentIndex(0);
        std::filesystem::remove(file); // written again by the save
        f.activateWindow();            // the run's progress took it
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        Ptr<ZEFA::KBX::Objective> saved(new ZEFA::KBX::Objective);
        ASSERT_EQ(saved->loadFile(file.c_str(), 0), 0);
        EXPECT_EQ(heldValues(*saved), heldValues(*given));
        form.reset();
    }
}

} // namespace
} // namespace mainform
