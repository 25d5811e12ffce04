// A task grid in its panel, as the grid framework lays it out: caption rows with the group caption and
// the column switches (one switched off, its column greyed), numbered rows, a contracted group, a
// failed check's comment and the new-entry row.
#include "support/ui/GridFixtures.h"
#include "ui/platform/TImageList.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

using testsupport::FakeMainForm;
using testsupport::TestGridMng;

// Holds the fake main window and the table for as long as the picture is taken.
class GridReview : public QWidget {
public:
    GridReview() {
        pictures.loadFolder(programImages());
        TImageList::setMainList(&pictures);
        resize(760, 330);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        mng = TestGridMng::make(10, 4);
        TAdvStringGrid& grid = *mng->grid;
        grid.OnGetCellColor = [this](int row, int col, int state, TGridBrush& brush, TGridFont& font) {
            mng->cellColors(col, row, state, brush, font);
        };
        mng->panel->setCaptionText("<b>Items</b> (items: 7, types: 6) <a href=\"alarm\">incorrect</a>");
        mng->fill(7);
        grid.setCells(TestGridMng::nameColumn, 4, "<img src=\"idx:34\"> <b>group</b>");
        grid.setCells(TestGridMng::quantityColumn, 4, "");
        grid.setCells(TestGridMng::massColumn, 4, "");
        mng->makeGroup(4, 2);
        grid.ContractNode(4);
        grid.setCells(TestGridMng::quantityColumn, 3, "5000");
        mng->validateCell(TestGridMng::quantityColumn, 3, true);
        grid.SetCheckBoxState(9, 1, false);
        grid.setCells(9, 0, "<b>Col9</b>");
        const int widths[] = {16, 26, 14, 110, 90, 80, 80, 66, 66, 66};
        for (int c = 0; c < 10; ++c)
            grid.setColWidths(c, widths[c]);
        layout->addWidget(mng->panel.get());
        grid.resize(700, 260);
    }

    ~GridReview() override { TImageList::setMainList(nullptr); }

    TImageList pictures;
    FakeMainForm form;
    std::unique_ptr<TestGridMng> mng;
};

} // namespace

QUOBEL_SCREENSHOT(GridMng) {
    auto window = std::make_unique<GridReview>();
    window->show();
    window->mng->layout();
    return window;
}
