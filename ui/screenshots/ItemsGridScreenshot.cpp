// The items grid in its panel: two groups (the second contracted), plain rows of several kinds, a
// faulty cell with its alarm links, and the advanced columns shown.
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/platform/TImageList.h"
#include "ui/screenshots/Screenshots.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

using ZEFA::Ptr;
using ZEFA::KBX::Item3dImpl;

// Drawn stand-ins for the program's pictures: arrows for the move links, a warning mark for the alarm,
// coloured tiles for the rest.
QImage itemsPicture(int index) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (index == 50 || index == 51) {
        painter.setBrush(QColor(0x4a, 0x86, 0xc8));
        painter.setPen(Qt::NoPen);
        QPolygonF arrow = index == 51 ? QPolygonF({QPointF(8, 3), QPointF(13, 11), QPointF(3, 11)})
                                      : QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 13)});
        painter.drawPolygon(arrow);
    } else if (index == 53) {
        painter.setBrush(QColor(0xe0, 0x40, 0x30));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14), QPointF(1, 14)}));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(QPointF(8, 6), QPointF(8, 10));
    } else if (index == 37 || index == 39) {
        painter.setPen(QPen(index == 37 ? QColor(0x3c, 0x9a, 0x3c) : QColor(0xb0, 0x40, 0x40), 2.5));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        if (index == 37)
            painter.drawLine(QPointF(8, 3), QPointF(8, 13));
    } else {
        QColor colour = QColor::fromHsv((index * 47) % 360, 110, 210);
        painter.setPen(QPen(colour.darker(150), 1));
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 2, 2);
    }
    return image;
}

class ItemsGridReview : public QWidget {
public:
    ItemsGridReview() {
        for (int i = 0; i <= 210; ++i)
            pictures.Add(i == 0 ? QImage() : itemsPicture(i));
        TImageList::setMainList(&pictures);
        static const bool factory = [] {
            ZEFA::initZEFA();
            return true;
        }();
        (void)factory;
        resize(1240, 420);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        panel = new TAdvPanel(this);
        layout->addWidget(panel);
        task = new ZEFA::KBX::Objective;
        auto add = [&](const char* name, uint32_t quantity, uint32_t group, uint32_t colour, int kind = 0) {
            Ptr<Item3dImpl> item(new Item3dImpl(name, 1200, 800, 600, quantity, colour));
            item->group_value = group;
            item->mass_value = 25;
            item->kind_value = static_cast<uint16_t>(kind);
            task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
            return item;
        };
        add("Set:Frame", 8, 1 | (4u << 16), 0x6FA8DC);
        add("Set:Panel", 4, 1 | (2u << 16), 0xF6B26B);
        add("Kit:Cable", 10, 2 | (1u << 12) | (5u << 16), 0x93C47D);
        add("Kit:Drum", 4, 2 | (1u << 12) | (2u << 16), 0xE06666, 1);
        add("Carton", 40, 0, 0xFFD966);
        add("Pallet tare", 2, 0, 0xB4A7D6, 2);
        add("Sand", 1, 0, 0xCCCCCC, 3);
        grid = new TAdvStringGrid(panel);
        for (const char* name : {"actAdvItem", "actNewItem", "actDelItem", "actClearItems", "actCloneItem",
                                 "actNewItmGroup0", "actNewItmGroup1", "actNewItmGroup2"})
            form.addAction(name, "Items", 30);
        manager = std::make_unique<GridMngItems>(task, grid);
        grid->OnGetCellColor = [this](int row, int col, int state, TGridBrush& brush, TGridFont& font) {
            manager->cellColors(col, row, state, brush, font);
        };
        manager->setAdvancedShown(true);
        const int widths[] = {18, 58, 44, 96, 60, 62, 50, 56, 56, 56, 50,
                              48, 48, 40, 40, 40, 44, 50, 50, 50, 44, 46};
        for (int c = 0; c < 22; ++c)
            grid->setColWidths(c, widths[c]);
        // A faulty length, and the second group contracted.
        grid->setCells(igcLength, 8, "0");
        manager->validateRow(8);
        manager->notifyChanged();
        grid->ContractNode(5);
    }
    ~ItemsGridReview() override {
        manager.reset();
        TImageList::setMainList(nullptr);
    }

    TImageList pictures;
    testsupport::FakeMainForm form;
    Ptr<ZEFA::KBX::Objective> task;
    TAdvPanel* panel;
    TAdvStringGrid* grid;
    std::unique_ptr<GridMngItems> manager;
};

std::unique_ptr<QWidget> makeItemsGrid(ScreenshotContext&) {
    auto window = std::make_unique<ItemsGridReview>();
    window->show();
    window->manager->layout();
    return window;
}

const bool itemsGridRegistered = registerScreenshot("items-grid", &makeItemsGrid);

} // namespace
