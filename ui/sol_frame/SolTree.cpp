// The box-list tree (the elements, their steps and each step's items) and the two rest grids.
#include "engine/model/items/ItemList.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/sol_frame/SolGrids.h"

#include <cstdio>

using namespace ZEFA::KBX;
using ZEFA::htmlEscape;
using ZEFA::Ptr;

// Whether an item colour (0xRRGGBB) is drawn plainly on the background: white, or within a squared
// distance below 400 of it.
bool closeToBackground(uint32_t colour, const QColor& background) {
    if (colour == 0xFFFFFF)
        return true;
    const int dr = static_cast<int>((colour >> 16) & 0xFF) - background.red();
    const int dg = static_cast<int>((colour >> 8) & 0xFF) - background.green();
    const int db = static_cast<int>(colour & 0xFF) - background.blue();
    // With a white background, 0xF5F5F5 differs by 10 in each channel and sums to 300, which is
    // close; 0xF0F0F0 differs by 15 and sums to 675, which is not.
    return dr * dr + dg * dg + db * db < 400;
}

namespace {

std::string hexColour(uint32_t colour) {
    char text[16];
    // The mask drops a possible top byte, so the text keeps six digits: 0xFF becomes "#0000FF".
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}

// The node has no parent yet; the caller owns it until it is put into the tree.
QTreeWidgetItem* newNode(const std::string& caption) {
    auto* node = new QTreeWidgetItem;
    node->setText(0, toQString(caption));
    return node;
}

// A step of one box: the item's picture, the step's number and its name, coloured unless close to
// the background.
std::string boxStepCaption(const IItem* item, int number, const QColor& background) {
    // The caption is markup, so a name such as "A<B" has to be escaped before it goes in. A
    // missing item still gives a numbered line, with an empty name.
    const std::string name = item ? htmlEscape(item->name()) : std::string();
    const std::string start =
        "<img src=\"idx:" + std::to_string(itemImageIndex(item)) + "\"/> " + std::to_string(number) + ":";
    if (!item || closeToBackground(item->color(), background))
        return start + "<b>" + name + "</b>";
    return start + "<font color=\"" + hexColour(item->color()) + "\"><b>" + name + "</b></font>";
}

std::string itemCaption(const ItemQPair& entry, const QColor& background) {
    const IItem* item = entry.first.get();
    const std::string name = item ? htmlEscape(item->name()) : std::string();
    const std::string count = std::to_string(entry.second);
    if (!item || closeToBackground(item->color(), background))
        return "<b>" + count + " - <i>" + name + "</i></b>";
    return "<b>" + count + " - <font color=\"" + hexColour(item->color()) + "\"><i>" + name +
           "</i></font></b>";
}

// Adds one step below the element, with its items as children. With skipEmpty, items of quantity 0
// are left out.
void addStep(QTreeWidgetItem* elementNode, const std::string& caption, int index, const ItemQList& items,
             const QColor& background, bool skipEmpty) {
    QTreeWidgetItem* step = newNode(caption);
    // The stored index counts from 0, one less than the number shown in the caption.
    step->setData(0, Qt::UserRole, index);
    QList<QTreeWidgetItem*> children;
    for (const ItemQPair& entry : items)
        if (!skipEmpty || entry.second != 0)
            children.push_back(newNode(itemCaption(entry, background)));
    step->addChildren(children);
    // Inserting at the front turns the order round: after steps 1, 2 and 3 the element lists 3, 2,
    // 1, the latest step on top.
    elementNode->insertChild(0, step);
}

void writeHeader(TAdvStringGrid& grid, int col, const ObjGridColDescr& descr) {
    grid.setCells(col, 0,
                  descr.image != 0
                      ? "<img src=\"idx:" + std::to_string(descr.image) + "\"/> <b>" + descr.caption + "</b>"
                      : "<b>" + descr.caption + "</b>");
    // A description without a width leaves the column as wide as it was.
    if (descr.width > 0)
        grid.setColWidths(col, designWidth(descr.width, grid.font()));
    if (!descr.description.empty())
        grid.SetComment(col, 0, descr.description, clHintComment);
}

} // namespace

// Rebuilds the tree from the solution. The nodes are first built apart from the widget and then
// added together, with painting switched off meanwhile.
void TFrameSol::fillBoxTree() {
    treeSolBoxList->setUpdatesEnabled(false);
    // The blocker lasts to the end of the function, so neither clearing and filling nor the
    // selection made by SyncBoxListSelection emits the tree's signals.
    const QSignalBlocker quiet(treeSolBoxList);
    treeSolBoxList->clear();
    std::string all;
    {
        const TextContainer& vehicles = otherTexts("vehicles");
        if (auto found = vehicles.find("all"); found != vehicles.end())
            all = found->second.name;
    }
    QList<QTreeWidgetItem*> top;
    // The first row stands for the whole solution and carries no index in its user data, unlike
    // the element rows below it.
    top.push_back(newNode("<img src=\"idx:2\"/> <b>" + all + "</b>"));
    if (solution) {
        const QColor background = treeSolBoxList->palette().color(QPalette::Base);
        int index = -1;
        for (const Ptr<PackResultElement>& element : *solution) {
            // Raised before the null check, so the stored index remains the position in the
            // solution: with the second of three elements null, the rows carry 0 and 2.
            ++index;
            if (!element)
                continue;
            QTreeWidgetItem* node =
                newNode("<img src=\"idx:" + std::to_string(vehicleImageIndex(element.get())) + "\"/> <b>" +
                        htmlEscape(element->name()) + "</b> [" + std::to_string(element->quantity()) + "]");
            node->setData(0, Qt::UserRole, index);
            // The node joins the list before its steps are read, so an element without a pack
            // manager still appears, just without children.
            top.push_back(node);
            int counter = 0;
            // Level -1 takes the steps from the pack manager's sets; other levels ask the element
            // for the steps of the chosen style.
            if (stepStyle.level == -1) {
                const Ptr<IPackManager> manager = element->packManager();
                if (!manager)
                    continue;
                for (PackResultElement::SetPosition it = manager->begin(), stop = manager->end(); it != stop;
                     ++it) {
                    const Ptr<IPackedSet> set = *it;
                    // A null set does not raise the counter, so the numbers shown have no gaps.
                    if (!set)
                        continue;
                    std::string caption;
                    // A set of one box is named after its item. A larger set has no single item to
                    // name, so it is described by its near and far coordinate along axis 2.
                    if (set->size() == 1) {
                        const Ptr<IBoxPos3d> box = set->front();
                        caption = boxStepCaption(box ? box->item().get() : nullptr, counter + 1, background);
                    } else {
                        caption = "<img src=\"idx:150\"/> " + std::to_string(counter + 1) + ":<b>" +
                                  FormatHint(33, set->nearCoord(2), set->farCoord(2)) + "</b>";
                    }
                    addStep(node, caption, counter, element->setItems(set), background, false);
                    ++counter;
                }
            } else {
                for (const Ptr<IBoxPos>& step : element->steps(stepStyle)) {
                    // A step that is not an IBoxPos3d gives no item; it is still listed, with its
                    // number and an empty name.
                    const auto* box = dynamic_cast<const IBoxPos3d*>(step.get());
                    const Ptr<IItem> item = box ? box->item() : Ptr<IItem>();
                    addStep(node, boxStepCaption(item.get(), counter + 1, background), counter,
                            element->stepItems(stepStyle, static_cast<uint32_t>(counter)), background, true);
                    // The counter is also the step number handed to stepItems, so it has to
                    // advance for each step, even one without an item.
                    ++counter;
                }
            }
        }
    }
    // From here the tree widget owns the nodes.
    treeSolBoxList->addTopLevelItems(top);
    treeSolBoxList->setUpdatesEnabled(true);
    // Comes after the nodes are in the tree, since a selection needs them there.
    SyncBoxListSelection();
}

// Writes the headers of both rest grids and then lists the vehicles and items that the solution
// left over. The column descriptions are filled in first if nothing has done so yet.
void TFrameSol::fillRest() {
    if (vehGridColDescrs.empty())
        initVehGridColDescrs();
    if (itmGridColDescrs.empty())
        initItmGridColDescrs();
    gridRestVeh->BeginUpdate();
    gridRestItm->BeginUpdate();
    gridRestVeh->setColCount(8);
    // Column 0 holds the picture and row number, so the texts start at 1. Grid columns 1 to 7 take
    // descriptions 3 to 9.
    for (int col = 1; col <= 7; ++col)
        writeHeader(*gridRestVeh, col, vehGridColDescr(col + 2));
    gridRestItm->setColCount(9);
    // The same shift of two: grid columns 1 to 8 take descriptions 3 to 10.
    for (int col = 1; col <= 8; ++col)
        writeHeader(*gridRestItm, col, itmGridColDescr(static_cast<ItmGridColumns>(col + 2)));

    if (solution && solution->rest) {
        if (const Ptr<VehicleList> vehicles = solution->rest->vehicles()) {
            // The rows are chosen before the grid is sized, because pallets and vehicles of
            // quantity 0 are left out and the row count has to match what is listed.
            std::vector<IVehicle*> listed;
            for (const Ptr<IVehicle>& vehicle : *vehicles)
                if (vehicle && !vehicle->isPallet() && vehicle->quantity() != 0)
                    listed.push_back(vehicle.get());
            // One row for the header plus one per vehicle; an empty list still asks for two rows.
            gridRestVeh->setRowCount(listed.empty() ? 2 : static_cast<int>(listed.size()) + 1);
            int row = 0;
            for (IVehicle* vehicle : listed) {
                ++row;
                gridRestVeh->setCells(0, row,
                                      "<img src=\"idx:" + std::to_string(vehicleImageIndex(vehicle)) +
                                          "\"/> <b>" + std::to_string(row) + "</b>");
                gridRestVeh->setCells(1, row, htmlEscape(vehicle->name()));
                // Read as a signed number, a quantity with all 32 bits set is -1, and its cell
                // stays empty instead of showing 4294967295.
                const int32_t quantity = static_cast<int32_t>(vehicle->quantity());
                gridRestVeh->setCells(2, row, quantity == -1 ? std::string() : std::to_string(quantity));
                gridRestVeh->setCells(3, row, VehicleKindText(vehicle->kind(), false));
                // The three sizes go into columns 4, 5 and 6, in axis order.
                for (uint16_t axis = 0; axis < 3; ++axis)
                    gridRestVeh->setCells(4 + axis, row, std::to_string(vehicle->size(axis)));
                // A tonnage of exactly -1 gives an empty cell; other values are written with two
                // decimals.
                gridRestVeh->setCells(
                    7, row, vehicle->tonnage() == -1.0 ? std::string() : realText(vehicle->tonnage()));
            }
        }
        if (const Ptr<ItemList> items = solution->rest->items()) {
            std::vector<IItem*> listed;
            for (const Ptr<IItem>& item : *items)
                if (item && item->quantity() != 0)
                    listed.push_back(item.get());
            gridRestItm->setRowCount(listed.empty() ? 2 : static_cast<int>(listed.size()) + 1);
            int row = 0;
            for (IItem* item : listed) {
                ++row;
                gridRestItm->setCells(0, row,
                                      "<img src=\"idx:" + std::to_string(itemImageIndex(item)) + "\"/> <b>" +
                                          std::to_string(row) + "</b>");
                gridRestItm->setCells(1, row, htmlEscape(item->name()));
                gridRestItm->setCells(2, row, std::to_string(item->quantity()));
                gridRestItm->setCells(3, row, hexColour(item->color()));
                // The cell's text keeps the item's red-green-blue order, while the grid's colour
                // takes red and blue exchanged: 0xFF8000 is written as "#FF8000" and painted from
                // 0x0080FF.
                gridRestItm->setColors(3, row, SwapRedBlue(item->color()));
                gridRestItm->setCells(4, row, ItemKindText(item->kind(), false));
                // Sizes fill columns 5 to 7, which leaves column 8 for the mass.
                for (uint16_t axis = 0; axis < 3; ++axis)
                    gridRestItm->setCells(5 + axis, row, std::to_string(item->size(axis)));
                gridRestItm->setCells(8, row, realText(item->mass()));
            }
        }
    }
    gridRestVeh->EndUpdate();
    gridRestItm->EndUpdate();
}
