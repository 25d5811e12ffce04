// A task grid in its panel, as the grid framework lays it out: caption rows with the group caption and
// the column switches (one switched off, its column greyed), numbered rows, a contracted group, a
// failed check's comment and the new-entry row.
#include "support/ui/GridFixtures.h"
#include "ui/platform/TImageList.h"
#include "ui/screenshots/Screenshots.h"

#include <QPainter>
#include <QVBoxLayout>
#include <map>

namespace {

using testsupport::FakeMainForm;
using testsupport::TestGridMng;

// Small drawn pictures at the indexes the table's texts name (a stand-in for the program's list).
void addPictures(TImageList& list) {
    auto picture = [](QColor colour, bool marker) {
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour.darker(150), 1.5));
        if (marker) {
            painter.drawPolyline(QPolygonF({QPointF(4, 2), QPointF(4, 11), QPointF(13, 11)}));
        } else {
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 2, 2);
        }
        return image;
    };
    const std::map<int, QImage> pictures = {{5, picture(QColor(0x4a, 0x86, 0xc8), false)},
                                            {6, picture(QColor(0x8a, 0x8a, 0x8a), false)},
                                            {7, picture(QColor(0xd0, 0x9a, 0x3c), false)},
                                            {34, picture(QColor(0x5c, 0xa8, 0x5c), false)},
                                            {206, picture(QColor(0x60, 0x60, 0x60), true)}};
    for (int i = 0; i <= pictures.rbegin()->first; ++i) {
        auto found = pictures.find(i);
        list.Add(found == pictures.end() ? QImage() : found->second);
    }
}

// Holds the fake main window and the table for as long as the picture is taken.
class GridReview : public QWidget {
public:
    GridReview() {
        addPictures(pictures);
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
