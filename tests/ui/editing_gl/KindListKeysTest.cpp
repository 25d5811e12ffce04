// The Kind lists of the vehicles and items tables worked with real keys: the cell clicked, F2, the arrow
// keys step through the list and take no entry, Return takes the one reached, Escape leaves the cell
// and the task as they were.
#include "support/ui/UserInput.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/items/Item3dImpl.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QSplitter>

namespace mainform {
namespace {

using testsupport::key;

class KindListKeysTest : public MainFormTest {
protected:
    // A freight car and a box, each its table's one row, the tables shown.
    TMainForm& opened() {
        TMainForm& f = shownActive(make());
        f.objective->vehicles()->push_back(f.objective->newVehicle(2, "wagon", nullptr));
        ZEFA::Ptr<ZEFA::KBX::Item3dImpl> box(new ZEFA::KBX::Item3dImpl("crate", 600, 400, 300, 2));
        f.objective->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(box));
        f.LoadGrids();
        for (TAdvPanel* panel : {f.pnlTaskVeh, f.pnlTaskItm})
            panel->setCollapsed(false);
        QApplication::processEvents();
        return f;
    }
};

TEST_F(KindListKeysTest, TheArrowsStepThroughTheListAndOnlyReturnTakesTheEntry) {
    struct Table {
        const char* name;
        TAdvStringGrid* TMainForm::*grid;
        int col;
        std::string (*text)(int8_t kind);
        int8_t given; // the row's kind; two steps down the list is the next but one
    };
    const Table tables[] = {
        {"vehicles", &TMainForm::gridVeh, vgcKind, [](int8_t k) { return VehicleKindText(k, false); }, 2},
        {"items", &TMainForm::gridItm, igcKind, [](int8_t k) { return ItemKindText(k, false); }, 0},
    };
    for (const Table& t : tables)
        for (const bool taken : {true, false}) {
            SCOPED_TRACE(std::string(t.name) + (taken ? ", Return" : ", Escape"));
            TMainForm& f = opened();
            TAdvStringGrid* grid = f.*t.grid;
            const int row = grid->FixedRows();
            ASSERT_EQ(grid->Cells(t.col, row), t.text(t.given));
            testsupport::clickCell(*grid, t.col, row);
            key(Qt::Key_F2);
            auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
            ASSERT_NE(list, nullptr);
            for (int8_t step = 1; step <= 2; ++step) {
                key(Qt::Key_Down);
                ASSERT_TRUE(grid->Editing()) << "after Down " << int(step);
                EXPECT_EQ(list->currentText().toStdString(), t.text(static_cast<int8_t>(t.given + step)));
                EXPECT_EQ(grid->Cells(t.col, row), t.text(t.given));
            }
            key(taken ? Qt::Key_Return : Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(grid->Editing());
            const auto kind = static_cast<int8_t>(taken ? t.given + 2 : t.given);
            EXPECT_EQ(grid->Cells(t.col, row), t.text(kind));
            EXPECT_EQ(f.modified != 0, taken);
            form.reset();
        }
}

} // namespace
} // namespace mainform
