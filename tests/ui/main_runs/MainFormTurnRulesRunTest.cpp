// Turn rules that the items table cannot show (a height along x or y, a length across, a width up),
// opened from a task file into the window, hold through a run and a save: every piece of the plan lies
// as its rule says, by the extents of the plan's own boxes, and the saved file holds the rules as they
// were, with the fragility of each side and the freezing class, which the table shows one of.
#include "support/RuledItemsTask.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/results/IPackManager.h"
#include "ui/platform/TAction.h"
#include "ui/sol_frame/FrameSol.h"

#include <QTest>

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

} // namespace
} // namespace mainform
