// The resume grid (one row per loaded vehicle scheme and the two summary rows) and the table grid (each
// element's placed boxes with their corners), with their picture rules.
#include "ui/sol_frame/SolGrids.h"

#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/ItemList.h"
#include "framework/util/Escape.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TImageList.h"
#include "ui/sol_frame/FrameSol.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace ZEFA::KBX;
using ZEFA::htmlEscape;
using ZEFA::Ptr;

// Fills the two result grids and chooses the pictures of their rows. The resume gets a header, two
// summary rows and one row per element; the totals are gathered while the element rows are
// written, so the row of all vehicles comes last. The table first counts its rows, then writes
// each element followed by its steps. Both skip null elements, escape names because cells hold
// HTML, and close the grid update on every way out.
int vehicleImageIndex(const IVehicle* vehicle) {
    if (!vehicle)
        return 0;
    // Loading kind 3 has a picture of its own, which goes before the one for the vehicle's kind.
    if (vehicle->loadingKind() == 3)
        return 3;
    return vehKindImage(vehicle->kind());
}

// The block types are tested before kind(), so a block shows a block picture whatever kind it
// reports. Null and unlisted kinds give 0.
int itemImageIndex(const IItem* item) {
    if (!item)
        return 0;
    if (dynamic_cast<const Block3dMulti*>(item))
        return 91;
    if (dynamic_cast<const Block3dUni*>(item) || dynamic_cast<const Block3dButt*>(item))
        return 92;
    switch (item->kind()) {
    case 0:
        return 31;
    case 1:
        return 177;
    case 2:
        return 182;
    case 3:
        return 183;
    case 101:
        return 100;
    case 102:
        return 186;
    default:
        return 0;
    }
}

// Rounds to two decimals, so 66.666 becomes "66.67". snprintf cuts a text longer than 63
// characters instead of writing past the buffer, and the decimal sign follows the C locale.
std::string realText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The amounts are stored along the item's own axes, and the crank tells which of these lies along
// each axis of the vehicle. If item axes 1, 0, 2 lie along X, Y, Z, the amounts {4, 2, 3} come out
// as {2, 4, 3}.
std::array<uint32_t, 3> countsAlongAxes(const uint32_t (&amount)[3], uint16_t crank) {
    return {amount[Crank3d::itemAxis(crank, 0)], amount[Crank3d::itemAxis(crank, 1)],
            amount[Crank3d::itemAxis(crank, 2)]};
}

namespace {

// Light red and light green of the axle loads.
constexpr TColor overloadedColor = 0x9999FF;
// Red is the lowest byte and blue the highest, which is why 0x9999FF above is a light red.
constexpr TColor withinLimitColor = 0x99FF99;
// The element rows of the table.
constexpr TColor elementRowColor = 0xECE9D8;

std::string whole(long long value) {
    return std::to_string(value);
}

// The caption goes into the HTML unescaped; callers here pass running numbers.
std::string picture(int index, const std::string& caption) {
    return "<img src=\"idx:" + std::to_string(index) + "\"/> <b>" + caption + "</b>";
}

// A grid's header: its caption and its note, which the frame's help page shows as the column's text.
struct GridHeader {
    const char* caption;
    const char* comment;
};

// Entry col - 1 belongs to column col, for columns 1 to 10. Column 0 carries the row's picture and
// name and has no entry.
const GridHeader resumeHeaders[] = {
    {"<b>Quantity</b>", "Quantity of vehicle packing by this scheme"},
    {"<img src=\"idx:78\"> <b>Filled</b>", "Filled part of volume of vehicles or items in percent"},
    {"<img src=\"idx:79\"> <b>Empty</b>", "Rest part of volume of vehicles or items in percent"},
    {"<img src=\"idx:80\"> <b>Items</b>", "Number of packed items"},
    {"<img src=\"idx:81\"> <b>Types</b>", "Number of types of packed items"},
    {"<img src=\"idx:32\"> <b>Mass</b>", "Summ mass of packed items in kilograms"},
    {"<img src=\"idx:55\"> <b>Price</b>", "Summ price of packed items"},
    {"<img src=\"idx:140\"> <b>FA-Press</b>", "Pressure on front axle of vehicle"},
    {"<img src=\"idx:141\"> <b>BA-Press</b>", "Pressure on back axle of vehicle"},
    {"<img src=\"idx:165\"> <b>R-Meter</b>", "Running meters of packed items"},
};

// The table's columns from the third on: the name, the near and far corners, the counts of a block.
const GridHeader tableHeaders[] = {
    {"<b>Name</b>", "Name of vehicle or of placed item"},
    {"<img src=\"idx:82\"/> <b>min-x</b>",
     "Start along the length (X) of placed item or vehicle in millimetres"},
    {"<img src=\"idx:83\"/> <b>min-y</b>",
     "Start along the width (Y) of placed item or vehicle in millimetres"},
    {"<img src=\"idx:84\"/> <b>min-z</b>",
     "Start along the height (Z) of placed item or vehicle in millimetres"},
    {"<img src=\"idx:85\"/> <b>max-x</b>",
     "End along the length (X) of placed item or vehicle in millimetres"},
    {"<img src=\"idx:86\"/> <b>max-y</b>",
     "End along the width (Y) of placed item or vehicle in millimetres"},
    {"<img src=\"idx:87\"/> <b>max-z</b>",
     "End along the height (Z) of placed item or vehicle in millimetres"},
    {"<img src=\"idx:88\"/> <b>num-x</b>", "Number of items along the length (X) of placed block"},
    {"<img src=\"idx:89\"/> <b>num-y</b>", "Number of items along the width (Y) of placed block"},
    {"<img src=\"idx:90\"/> <b>num-z</b>", "Number of items along the height (Z) of placed block"},
};

// The notes of the summary's rows of all items and of all vehicles, which the frame's help page shows.
const char* const allItemsNote =
    "All items of task: packed part of their volume, their number, types, mass and price";
const char* const allVehiclesNote =
    "All loaded vehicles together: their number, filled part of their volume and the items packed in them";

// A state that does not apply empties the cell. Otherwise the load is shown, coloured when it is
// overloaded or within the limit and left uncoloured for any other state.
void axleCell(TAdvStringGrid& grid, int col, int row, uint8_t state, double load) {
    if (state == PackResultElement::axleNotApplicable) {
        grid.setCells(col, row, "");
        return;
    }
    grid.setCells(col, row, realText(load));
    if (state == PackResultElement::axleOverloaded)
        grid.setColors(col, row, overloadedColor);
    else if (state == PackResultElement::axleWithinLimit)
        grid.setColors(col, row, withinLimitColor);
}

} // namespace

void TFrameSol::fillResume() {
    TAdvStringGrid& grid = *gridSolResume;
    grid.BeginUpdate();
    destroyResumeObjects();
    grid.GridImages = TImageList::mainList();
    grid.setColCount(11);
    // The header and two summary rows come on top of the elements, so four elements make seven
    // rows. Without a solution there are two rows.
    grid.setRowCount(solution ? static_cast<int>(solution->size()) + 3 : 2);
    for (int col = 1; col <= 10; ++col) {
        grid.setCells(col, 0, resumeHeaders[col - 1].caption);
        grid.SetComment(col, 0, resumeHeaders[col - 1].comment, headerNoteColor);
    }
    // The headers are already written, so a grid without a result still shows its columns.
    if (!solution || !solution->rest || !solution->rest->items()) {
        grid.EndUpdate();
        return;
    }

    ItemQMap packed = solution->carriedItemQMap(), rest;
    solution->rest->items()->addContentsToItemQMap(rest, 1);
    ItemQMap all = packed;
    // The total is what was packed plus what was left: 30 packed and 10 left of one item give 40.
    // An item found only among the rest joins the total here too.
    for (const auto& [item, count] : rest)
        all[item] += count;
    const ItemQMapSums p = sumsOf(packed), a = sumsOf(all);

    grid.setCells(0, 1, "<img src=\"idx:1\"/> <b>All Items</b>");
    grid.SetComment(0, 1, allItemsNote, headerNoteColor);
    // Guards the division when the items have no volume. With 30 of 40 volume units packed the
    // cells read 75.00 and 25.00.
    if (a.volume != 0.0) {
        grid.setCells(2, 1, realText(100.0 * p.volume / a.volume));
        grid.setCells(3, 1, realText((1.0 - p.volume / a.volume) * 100.0));
    }
    grid.setCells(4, 1, whole(static_cast<long long>(a.count)));
    grid.setCells(5, 1, whole(static_cast<long long>(a.types)));
    grid.setCells(6, 1, realText(a.mass));
    // The cast drops any fraction instead of rounding it.
    grid.setCells(7, 1, whole(static_cast<long long>(a.price)));
    for (int col = 8; col <= 10; ++col)
        grid.setCells(col, 1, "");

    long long counted = 0, items = 0;
    double price = 0.0, mass = 0.0;
    const bool allPallets = solution->allPallets();
    const PackAlgParam noOptions;
    // Rows 1 and 2 are the summaries; row 2 waits until the loop has gathered its totals.
    int row = 3;
    for (const Ptr<PackResultElement>& element : *solution) {
        if (!element)
            continue;
        grid.setCells(0, row,
                      "<img src=\"idx:" + std::to_string(vehicleImageIndex(element.get())) +
                          "\"/> <b>-</b> " + htmlEscape(element->name()));
        // The object passes to the grid and ties the row to its element, which the row number
        // alone cannot do once null elements are skipped.
        grid.setObjects(0, row, std::make_unique<PREObject>(element));
        const double v = element->volumeQuality();
        const long long q = element->quantity();
        // Items and types of the goods, as the summary rows count them: a loaded pallet is its load.
        const ItemQMapSums goods = sumsOf(element->itemQMap());
        const auto n = static_cast<long long>(goods.count);
        grid.setCells(1, row, whole(q));
        grid.setCells(2, row, realText(v * 100.0));
        grid.setCells(3, row, realText((1.0 - v) * 100.0));
        grid.setCells(4, row, whole(n));
        grid.setCells(5, row, whole(static_cast<long long>(goods.types)));
        grid.setCells(6, row, realText(element->mass()));
        // Any fraction is dropped before the price enters the total, so the sum agrees with the
        // figures shown: 99.9 at a quantity of 3 adds 297.
        const long long elementPrice = static_cast<long long>(element->price(noOptions));
        grid.setCells(7, row, whole(elementPrice));
        axleCell(grid, 8, row, element->frontAxleStatus(), element->frontAxleLoad());
        axleCell(grid, 9, row, element->backAxleStatus(), element->backAxleLoad());
        grid.setCells(10, row, whole(element->runningLength()));
        // The pallets that travel in vehicles are counted there, their price too.
        const Ptr<IVehicle> vehicle = element->vehicle();
        // Pallets add to the totals only if the whole result is pallets; otherwise their goods
        // would count twice, once on the pallet and once in the vehicle that carries it. Elements
        // without a vehicle are counted. A vehicle with 50 items and a quantity of 2 adds 2
        // vehicles and 100 items.
        if ((allPallets || !vehicle || !vehicle->isPallet()) && q != 0) {
            counted += q;
            items += n * q;
            mass += element->mass() * q;
            price += static_cast<double>(elementPrice) * q;
        }
        ++row;
    }

    // The vehicles together: their load over their capacity, as the summary gives it.
    const double filled = solution->volumeQuality(false);
    grid.setCells(0, 2, "<img src=\"idx:2\"/> <b>All Vehicles</b>");
    grid.SetComment(0, 2, allVehiclesNote, headerNoteColor);
    grid.setCells(1, 2, whole(counted));
    grid.setCells(2, 2, realText(filled * 100.0));
    grid.setCells(3, 2, realText((1.0 - filled) * 100.0));
    grid.setCells(4, 2, whole(items));
    // Types are taken from the packed items as a whole, because adding up the rows would count a
    // type again for each vehicle that carries it.
    grid.setCells(5, 2, whole(static_cast<long long>(p.types)));
    if (mass >= 0.0)
        grid.setCells(6, 2, realText(mass));
    grid.setCells(7, 2, whole(static_cast<long long>(price)));
    grid.setCells(10, 2, whole(solution->runningLength()));
    grid.EndUpdate();
}

// Works on columns 2 to 11 without setting the column count, so the grid must already have at
// least 12 columns.
void TFrameSol::fillTable() {
    TAdvStringGrid& grid = *gridSolTable;
    grid.BeginUpdate();
    // A caption the language gave a column stays over a refill; an empty header takes the built-in one.
    std::vector<std::pair<std::string, std::string>> headers;
    // The headers are saved before the loop further down blanks row 0.
    for (int col = 2; col <= 11; ++col) {
        const std::string caption = grid.Cells(col, 0);
        // The caption alone decides for the pair: if it is empty, the note is replaced by the
        // built-in one as well.
        headers.emplace_back(caption.empty() ? tableHeaders[col - 2].caption : caption,
                             caption.empty() ? tableHeaders[col - 2].comment : grid.CellComment(col, 0));
    }
    grid.setRowCount(1);
    for (int col = 0; col < grid.ColCount(); ++col) {
        grid.setCells(col, 0, "");
        grid.RemoveComment(col, 0);
    }
    grid.setColWidths(0, designWidth(20, grid.font()));
    grid.setColWidths(1, designWidth(40, grid.font()));
    grid.MergeCells(0, 0, 2, 1);
    for (int col = 2; col <= 11; ++col) {
        grid.setCells(col, 0, headers[col - 2].first);
        grid.SetComment(col, 0, headers[col - 2].second, headerNoteColor);
    }
    grid.setColWidths(1, designWidth(40, grid.font()));
    if (!solution) {
        grid.setRowCount(2);
        grid.EndUpdate();
        return;
    }
    // A negative level lists the elements alone.
    static const BoxPosList noSteps;
    // Returns a reference, so the empty list is static and outlives the call. Counting and filling
    // both go through this function, which keeps the rows written equal to the rows reserved.
    auto stepsOf = [this](const PackResultElement& element) -> const BoxPosList& {
        return stepStyle.level < 0 ? noSteps : element.steps(stepStyle);
    };
    // Starts with the header, then adds one row per element and one per step: two elements with 3
    // and 5 steps need 1 + 4 + 6 = 11 rows.
    int rows = 1;
    for (const Ptr<PackResultElement>& element : *solution)
        if (element)
            rows += static_cast<int>(stepsOf(*element).size()) + 1;
    grid.setRowCount(rows);

    int row = 1, e = 0;
    for (const Ptr<PackResultElement>& element : *solution) {
        if (!element)
            continue;
        // Only elements present are numbered, so a null one leaves no gap.
        ++e;
        const BoxPosList& steps = stepsOf(*element);
        // The node's span includes the element's own row: 3 steps make a node of 4 rows.
        grid.AddNode(row, static_cast<int32_t>(steps.size()) + 1);
        grid.setCells(1, row, picture(vehicleImageIndex(element.get()), std::to_string(e)));
        grid.setCells(2, row, htmlEscape(element->name()));
        for (int axis = 0; axis < 3; ++axis) {
            grid.setCells(3 + axis, row, "0");
            // The near corner is written as 0, so the far corner equals the element's size.
            grid.setCells(6 + axis, row, whole(element->size(static_cast<uint16_t>(axis))));
            grid.setCells(9 + axis, row, "");
        }
        for (int col = 2; col <= 11; ++col)
            grid.setColors(col, row, elementRowColor);
        ++row;
        int k = 0;
        for (const Ptr<IBoxPos>& step : steps) {
            ++k;
            // A step that is no IBoxPos3d still takes its row, with an empty name and no corners
            // written, so the rows below stay where the count put them.
            const auto* box = dynamic_cast<const IBoxPos3d*>(step.get());
            const Ptr<IItem> item = box ? box->item() : Ptr<IItem>();
            grid.setCells(1, row, picture(itemImageIndex(item.get()), std::to_string(k)));
            grid.setCells(2, row, item ? htmlEscape(item->name()) : std::string());
            if (box) {
                const Point3l near = box->pos(), far = box->farCorner();
                for (int axis = 0; axis < 3; ++axis) {
                    grid.setCells(3 + axis, row, whole(near[axis]));
                    grid.setCells(6 + axis, row, whole(far[axis]));
                }
            }
            const bool item3d = dynamic_cast<const IItem3d*>(item.get()) != nullptr;
            // A Block3dMulti and anything that is not a 3D item get no counts, a Block3dUni gets
            // its own, and any other 3D item counts as 1 along each axis.
            if (!item3d || dynamic_cast<const Block3dMulti*>(item.get())) {
                for (int col = 9; col <= 11; ++col)
                    grid.setCells(col, row, "");
            } else if (const auto* block = dynamic_cast<const Block3dUni*>(item.get()); block && box) {
                // The crank of the placed block is used, so the counts follow the same vehicle
                // axes as the corners in this row.
                const auto counts = countsAlongAxes(block->amount_value, box->crank());
                for (int axis = 0; axis < 3; ++axis)
                    grid.setCells(9 + axis, row, whole(counts[axis]));
            } else {
                for (int col = 9; col <= 11; ++col)
                    grid.setCells(col, row, "1");
            }
            ++row;
        }
    }
    grid.EndUpdate();
}

// Only the name column gives a hint, the full text of its cell; elsewhere the hint stays as it was
// passed in.
void TFrameSol::gridSolTableGridHint(TAdvStringGrid* grid, int row, int col, std::string& hint) {
    if (col == 2 && grid)
        hint = grid->Cells(2, row);
}
