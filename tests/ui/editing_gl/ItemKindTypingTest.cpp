// A kind chosen for an items row with real keys clears what the boxes that kind hides held (a tick, a
// turn rule the table cannot show, a freezing class), so that the row holds what its kind shows and a
// later kind shows those boxes clear. Saved after every step, the file holds what the table showed; undo
// gives back what the row held; a task saved and opened again between two kinds ends as one that was not.
#include "support/RuledItemsTask.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/KindChoice.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/main/MainFormFixture.h"

#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/platform/TAdvStringGrid.h"

#include <array>

namespace mainform {
namespace {

using testsupport::key;
using testsupport::Turns;

// H-Fixed, L-Fixed and Freeze of a row: -1 no box, 0 clear, 1 ticked.
using Boxes = std::array<int, 3>;

// The rows of the task file, in this order.
enum : int { crate, drum, board };
struct GivenRow {
    const char* name;
    int8_t kind;
    Turns turns;
    int32_t freezable;
};
constexpr GivenRow givenRows[] = {
    {"Crate", 0, {0, 3, 2}, 2}, // x / a / z, freezing class 2
    {"Drum", 1, {0, 3, 2}, 0},  // a butt of x / a / z
    {"Board", 0, {1, 3, 3}, 0}, // its length across
};

class ItemKindTypingTest : public MainFormTest {
protected:
    TMainForm& opened() {
        TMainForm& f = shownActive(make());
        alerts.defaultAnswer = answerYes;
        file = path("kinds.kbx");
        ZEFA::Ptr<ZEFA::KBX::Objective> task(new ZEFA::KBX::Objective);
        task->newTask();
        task->alg = task->createDefaultAlgorithm();
        for (const GivenRow& r : givenRows) {
            ZEFA::Ptr<ZEFA::KBX::Item3dImpl> item(new ZEFA::KBX::Item3dImpl(r.name, 2000, 300, 500, 4));
            item->setKind(r.kind);
            std::copy(r.turns.begin(), r.turns.end(), item->dir_restrict_value);
            item->freezable_value = r.freezable;
            task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        }
        EXPECT_EQ(task->saveFile(file.c_str(), 0, nullptr, 1), 0);
        EXPECT_EQ(f.OpenFile(file, 0), 0);
        for (const int r : {crate, drum, board})
            EXPECT_EQ(f.gridItm->Cells(igcName, rowOf(f, r)), givenRows[r].name);
        return f;
    }
    static int rowOf(TMainForm& f, int given) { return f.gridItm->FixedRows() + given; }
    static Boxes boxes(TMainForm& f, int given) {
        Boxes shown{};
        int at = 0;
        for (const int col : {igcHFixed, igcLFixed, igcFreeze}) {
            const int row = rowOf(f, given);
            shown[at++] = f.gridItm->HasCheckBox(col, row) ? f.gridItm->GetCheckBoxState(col, row) : -1;
        }
        return shown;
    }
    // Saved with Ctrl+S: the rules and class the file holds for the row's item.
    std::pair<Turns, int32_t> saved(TMainForm& f, int given) {
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(f.modified, 0);
        ZEFA::Ptr<ZEFA::KBX::Objective> read(new ZEFA::KBX::Objective);
        EXPECT_EQ(read->loadFile(file.c_str(), 0), 0);
        const ZEFA::KBX::Item3dImpl& item = testsupport::ruledItemOf(*read, givenRows[given].name);
        return {testsupport::turnsOf(item), item.freezable_value};
    }

    std::string file;
};

struct Step {
    const char* what;
    int given;
    int8_t kind; // -1: Ctrl+Z
    Boxes shown;
    Turns turns;
    int32_t freezable;
};

TEST_F(ItemKindTypingTest, AKindClearsWhatTheBoxesItHidesHeldAndUndoGivesItBack) {
    TMainForm& f = opened();
    const Step steps[] = {
        {"the crate made a tare", crate, 2, {1, 1, -1}, {0, 3, 2}, 0},
        {"the crate a box again", crate, 0, {1, 1, 0}, {0, 3, 2}, 0},
        {"the drum made bulk", drum, 3, {-1, -1, 0}, {3, 3, 3}, 0},
        {"the drum a butt again", drum, 1, {0, -1, 0}, {3, 3, 3}, 0},
        {"the board made a butt", board, 1, {0, -1, 0}, {3, 3, 3}, 0},
        {"the butt board undone", board, -1, {0, 0, 0}, {1, 3, 3}, 0},
        {"the butt drum undone", drum, -1, {-1, -1, 0}, {3, 3, 3}, 0},
        {"the bulk drum undone", drum, -1, {1, -1, 0}, {0, 3, 2}, 0},
        {"the crate box undone", crate, -1, {1, 1, -1}, {0, 3, 2}, 0},
        {"the tare crate undone", crate, -1, {1, 1, 1}, {0, 3, 2}, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.kind >= 0)
            chooseKind(f.gridItm, rowOf(f, s.given), s.kind);
        else
            key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(boxes(f, s.given), s.shown);
        EXPECT_EQ(saved(f, s.given), std::make_pair(s.turns, s.freezable));
    }
}

// The two kinds of a row chosen with the task saved and opened again between them: the rows end as
// they do without it. A butt opened again has no width of its own: the task file holds its diameter.
TEST_F(ItemKindTypingTest, ATaskSavedAndOpenedAgainBetweenTwoKindsEndsTheSame) {
    const struct {
        int given;
        int8_t first, second;
    } sequences[] = {{crate, 2, 0}, {drum, 3, 1}};
    for (const auto& sequence : sequences) {
        std::pair<Turns, int32_t> ends[2];
        Boxes shown[2];
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(std::string(givenRows[sequence.given].name) + (reopened ? ", reopened" : ""));
            TMainForm& f = opened();
            const int row = rowOf(f, sequence.given);
            chooseKind(f.gridItm, row, sequence.first);
            saved(f, sequence.given);
            if (reopened) {
                ASSERT_EQ(f.OpenFile(file, 0), 0);
            }
            chooseKind(f.gridItm, row, sequence.second);
            shown[reopened] = boxes(f, sequence.given);
            ends[reopened] = saved(f, sequence.given);
            form.reset();
        }
        EXPECT_EQ(shown[1], shown[0]) << givenRows[sequence.given].name;
        EXPECT_EQ(ends[1], ends[0]) << givenRows[sequence.given].name;
    }

    TMainForm& f = opened();
    const int row = rowOf(f, board);
    chooseKind(f.gridItm, row, 1);
    saved(f, board);
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    chooseKind(f.gridItm, row, 0);
    EXPECT_EQ(f.gridItm->Cells(igcWidth, row), "2000");
}

} // namespace
} // namespace mainform
