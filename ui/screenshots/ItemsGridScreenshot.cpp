// The items grid in its panel: two groups (the second contracted), plain rows of several kinds, a
// faulty cell with its alarm links, and the advanced columns shown.
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/platform/TImageList.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

using ZEFA::Ptr;
using ZEFA::KBX::Item3dImpl;

// Fills a task with seven items, lets the grid manager show them, then makes one cell faulty and
// contracts a group. The task, the pictures and the manager are members, so they last as long as
// the window. The fixed row numbers used at the end depend on the order in which the items are
// added.
class ItemsGridReview : public QWidget {
public:
    ItemsGridReview() {
        pictures.loadFolder(programImages());
        TImageList::setMainList(&pictures);
        // A static's initialiser runs once, so the set-up is not repeated when another window is
        // made.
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
        // Every item gets the same size and mass, so the rows differ only in name, quantity,
        // group, colour and kind.
        auto add = [&](const char* name, uint32_t quantity, uint32_t group, uint32_t colour, int kind = 0) {
            Ptr<Item3dImpl> item(new Item3dImpl(name, 1200, 800, 600, quantity, colour));
            item->group_value = group;
            item->mass_value = 25;
            item->kind_value = static_cast<uint16_t>(kind);
            task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
            return item;
        };
        // Items of one group share the low 16 bits, 1 for Set and 0x1002 for Kit, and carry a
        // number of their own from bit 16 up. The quantities divide evenly by it: 8 / 4 and 4 / 2
        // both give 2, as do 10 / 5 and 4 / 2 for Kit.
        add("Set:Frame", 8, 1 | (4u << 16), 0x6FA8DC);
        add("Set:Panel", 4, 1 | (2u << 16), 0xF6B26B);
        add("Kit:Cable", 10, 2 | (1u << 12) | (5u << 16), 0x93C47D);
        add("Kit:Drum", 4, 2 | (1u << 12) | (2u << 16), 0xE06666, 1);
        add("Carton", 40, 0, 0xFFD966);
        add("Pallet tare", 2, 0, 0xB4A7D6, 2);
        add("Sand", 1, 0, 0xCCCCCC, 3);
        grid = new TAdvStringGrid(panel);
        // The main window's item commands with their pictures.
        const std::pair<const char*, int> actions[] = {{"actAdvItem", 41},       {"actNewItem", 42},
                                                       {"actDelItem", 43},       {"actClearItems", 44},
                                                       {"actCloneItem", 201},    {"actNewItmGroup0", 34},
                                                       {"actNewItmGroup1", 187}, {"actNewItmGroup2", 189}};
        // The commands are added before the manager is made, so they are there from its start.
        for (const auto& [name, image] : actions)
            form.addAction(name, "Items", image);
        manager = std::make_unique<GridMngItems>(task, grid);
        // The grid passes the row first and cellColors takes the column first, hence the swap.
        grid->OnGetCellColor = [this](int row, int col, int state, TGridBrush& brush, TGridFont& font) {
            manager->cellColors(col, row, state, brush, font);
        };
        manager->setAdvancedShown(true);
        // A faulty length, and the second group contracted.
        grid->setCells(igcLength, 8, "0");
        manager->validateRow(8);
        manager->notifyChanged();
        // Contracted last, so the faulty row is written and checked while the rows are all open.
        grid->ContractNode(5);
    }
    // The manager goes first, while the grid and the picture list still exist. The main list is
    // then cleared, because it points at a member about to be destroyed.
    ~ItemsGridReview() override {
        manager.reset();
        TImageList::setMainList(nullptr);
    }

    TImageList pictures;
    testsupport::FakeMainForm form;
    Ptr<ZEFA::KBX::Objective> task;
    // The panel and the grid belong to their Qt parents, so they are deleted after the members.
    TAdvPanel* panel;
    TAdvStringGrid* grid;
    std::unique_ptr<GridMngItems> manager;
};

// The manager lays out after show(), when the panel has its real size.
std::unique_ptr<QWidget> makeItemsGrid(ScreenshotContext&) {
    auto window = std::make_unique<ItemsGridReview>();
    window->show();
    window->manager->layout();
    return window;
}

// The constant exists for its initialiser, which registers the picture at program start.
const bool itemsGridRegistered = registerScreenshot("items-grid", &makeItemsGrid);

} // namespace
