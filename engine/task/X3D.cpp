/*
 * Builds the plan as an XML tree under the root made by the constructor and hands it to the base
 * document once it is complete. `writePlan` first numbers the task's items and the result's
 * pallets, then writes one scheme per loaded vehicle, whose blocks refer to those numbers. That
 * order matters, because a scheme only looks numbers up. Within a scheme, blocks get numbers of
 * their own, and the packed sets written after them find their blocks by corner position.
 */
#include "engine/task/X3D.h"

#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/blocks/CrankText.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/vehicles/FreightCar.h"
#include "engine/task/AdapterNodes.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/Solution.h"
#include "framework/util/TimeUtils.h"

#include <cmath>
#include <map>

namespace ZEFA::KBX {

using namespace kbxnodes;

namespace {

// Day before month, on a 24-hour clock; used for both the creation and the confirmation time.
const char* const planTimeFormat = "%d/%m/%Y-%H:%M:%S";
// Blocks are listed at expansion depth 1 in the loading order of direction 0.
const StepStyle planSteps{1, 0};

using BlockNumbers = std::map<uint64_t, uint32_t>;

// Items are keyed by `self()`, the same pointer that `writePlanItem` stores, because interface
// pointers to one object need not be equal.
const ZEFA::Root* identityOf(const ZEFA::Ptr<IItem>& item) {
    return item ? item->self() : nullptr;
}

// An item that was never numbered gives 0, which no listed item has, as numbering starts at 1.
uint32_t numberOf(X3D::ItemNumbers& numbers, const ZEFA::Root* item) {
    return numbers[item];
}

// Returns the new element so that the caller can attach the item's id to it.
xmlNode* addCount(xmlNode* block, uint32_t count) {
    return addWhole(block, "i", static_cast<int32_t>(count));
}

// The row distance of a butt block: the square root of D² − s², cut; 0 when the
// shift exceeds D.
int32_t rowDistance(uint32_t side, uint32_t shift) {
    // Widened to 64 bits before squaring, since a side of 70000 squared no longer fits 32 bits.
    // With D = 100 and s = 50 the radicand is 7500, whose root 86.6 is cut to 86.
    const int64_t radicand = static_cast<int64_t>(side) * side - static_cast<int64_t>(shift) * shift;
    if (radicand <= 0)
        return 0;
    return static_cast<int32_t>(std::sqrt(static_cast<long double>(radicand)));
}

} // namespace

// Mode 2 opens for writing and creates the tree with its root; any other value opens for reading
// and leaves `plan` null.
X3D::X3D(const std::string& fileName, int mode, const std::string& version, const std::string& encoding)
    : XML(fileName, mode == 2 ? std::ios_base::out : std::ios_base::in, std::string(), version, encoding,
          mode == 2 ? "kbx" : "zefa") {
    if (this->mode == Mode::writing) {
        plan = xmlNewDoc(ZEFA::xmlnodes::xc("1.0"));
        xmlNode* root = xmlNewDocNode(plan, nullptr, ZEFA::xmlnodes::xc("kbx"), nullptr);
        xmlDocSetRootElement(plan, root);
        if (!version.empty())
            setAttribute(root, "version", version);
    }
    kbxAdapter = new XMLAdapterKBX;
    adapter = kbxAdapter;
}

X3D::~X3D() {
    adapter = nullptr;
    kbxAdapter = nullptr;
    // The document is closed while the tree still exists; the tree belongs to this object and is
    // freed last.
    close();
    if (plan)
        xmlFreeDoc(plan);
}

StreamResult X3D::readPlan(const int8_t& kind, Objective* objective) {
    return streamBadData;
}

ItemQList X3D::itemsOfKind(const ItemQList& list, const int8_t& kind) {
    // The namespace must be spelled out: the plain name would find this member and call itself
    // without end.
    return ZEFA::KBX::itemsOfKind(list, kind);
}

// The number is used up only when an element is written, so a missing item or parent leaves no gap
// in the numbering.
xmlNode* X3D::writePlanItem(xmlNode* parent, const ZEFA::Ptr<IItem3d>& item, ItemNumbers& numbers,
                            uint32_t& next) {
    if (!item || !parent)
        return nullptr;
    xmlNode* element = addChild(parent, "item");
    kbxAdapter->addText(addChild(element, "name"), item->name());
    kbxAdapter->addColor(addChild(element, "color"), static_cast<int32_t>(item->color()));
    setAttribute(element, "kind", XMLAdapterKBX::itemKindName(item->kind()));
    // A cylinder has its first size written three times: a diameter of 600 gives diam, length and
    // width of 600 each.
    if (item->kind() == 1) {
        for (const char* name : {"diam", "length", "width"})
            addWhole(element, name, static_cast<int32_t>(item->size(0)));
    } else {
        addWhole(element, "length", static_cast<int32_t>(item->size(0)));
        addWhole(element, "width", static_cast<int32_t>(item->size(1)));
    }
    addWhole(element, "height", static_cast<int32_t>(item->size(2)));
    addChild(element, "mass", formatC("%.2f", item->mass()));
    setAttribute(element, "id", formatC("%d", static_cast<int>(next)));
    numbers[item->self()] = next;
    ++next;
    return element;
}

StreamResult X3D::writePlan(const int8_t& kind, Objective* objective, const ZEFA::Ptr<Solution>& solution) {
    // A refused plan must not replace a file: the document is marked, so closing
    // saves nothing.
    if (kind != dataPlan || !solution) {
        markWriteFailed();
        return streamBadData;
    }
    // The tree exists only in writing mode, so a document opened for reading ends here with
    // `streamCantOpen`.
    xmlNode* root = plan ? xmlDocGetRootElement(plan) : nullptr;
    if (!root || !writing()) {
        markWriteFailed();
        return streamCantOpen;
    }
    // The adapter is given the addresses of this document's converters for the time of writing;
    // they are taken back below once the last scheme is done.
    kbxAdapter->setConverters(&toCp1251, &toUtf8);
    xmlNode* result = addChild(root, "result");
    // Without a task the times and the item list are left out, but the schemes are still written.
    const ZEFA::Ptr<ITask> task = solution->rest;
    if (task) {
        addChild(result, "create_time",
                 formatTime(static_cast<int32_t>(task->createTime().seconds), planTimeFormat));
        addChild(result, "confirm_time",
                 formatTime(static_cast<int32_t>(task->confirmTime().seconds), planTimeFormat));
    }
    // A stored result may say any time: cut toward zero and held at the 32-bit bounds, as the reports do.
    addWhole(result, "duration", ReportInfo::saturated(solution->workTime()).value_or(0));
    xmlNode* planNode = addChild(result, "plan");
    ItemNumbers items;
    uint32_t next = 1;
    if (task && task->items()) {
        xmlNode* itemsNode = addChild(planNode, "items");
        for (const ZEFA::Ptr<IItem>& item : task->items()->container())
            if (auto item3d = ZEFA::ptr_cast<IItem3d>(item))
                writePlanItem(itemsNode, item3d, items, next);
        // Pallets come from the result, not from the task's items, and continue the same
        // numbering: after 12 items the first pallet gets 13. Pairs with a count of zero are
        // passed over.
        for (const ItemQPair& pair : itemsOfKind(solution->vehicleItemQList(), kindPallet))
            if (pair.first && pair.second != 0)
                if (auto item3d = ZEFA::ptr_cast<IItem3d>(pair.first))
                    writePlanItem(itemsNode, item3d, items, next);
    }
    for (const ZEFA::Ptr<PackResultElement>& element : static_cast<const PackResult&>(*solution))
        if (element)
            writeScheme(addChild(planNode, "scheme"), *element, items);
    kbxAdapter->setConverters(nullptr, nullptr);
    writeNodes(result);
    return streamOk;
}

void X3D::writeScheme(xmlNode* scheme, const PackResultElement& element, ItemNumbers& items) {
    addWhole(scheme, "index", static_cast<int32_t>(element.index_value));
    addWhole(scheme, "quantity", static_cast<int32_t>(element.quantity()));
    const ZEFA::Ptr<IVehicle> vehicle = element.vehicle();
    kbxAdapter->writeVehicle(ZEFA::ptr_cast<ZEFA::IStorage>(vehicle), scheme, nullptr);
    // Null for any vehicle but a freight car; the blocks then keep the direction "+x".
    const auto* wagon = ZEFA::fastCast<const FreightCar>(vehicle.get());

    xmlNode* blocks = addChild(scheme, "blocks");
    BlockNumbers numbers;
    // `b` numbers the written blocks from 1, while `n` is the step's index from 0 and also counts
    // steps without a 3D position. If the second of three steps is skipped, the blocks get 1 and 2
    // but their indexes are 0 and 2. `stepItems` needs the index.
    uint32_t b = 1;
    uint32_t n = 0;
    for (const ZEFA::Ptr<IBoxPos>& step : element.steps(planSteps)) {
        const auto p = ZEFA::ptr_cast<IBoxPos3d>(step);
        if (!p) {
            ++n;
            continue;
        }
        xmlNode* block = addChild(blocks, "block");
        const Point3l corner = p->corner(0);
        addWhole(block, "x", corner[0]);
        addWhole(block, "y", corner[1]);
        addWhole(block, "z", corner[2]);
        addChild(block, "c", crankToText(p->crank()));
        const ZEFA::Ptr<IItem> item = p->item();
        const auto* uni = ZEFA::fastCast<const Block3dUni>(item.get());
        const auto* butt = ZEFA::fastCast<const Block3dButt>(item.get());
        if (uni) {
            addWhole(block, "l", static_cast<int32_t>(uni->amount_value[0]));
            addWhole(block, "w", static_cast<int32_t>(uni->amount_value[1]));
            addWhole(block, "h", static_cast<int32_t>(uni->amount_value[2]));
        }
        if (butt) {
            addWhole(block, "l", static_cast<int32_t>(butt->size_value));
            // Rows of equal length are written as a whole number, unequal ones as their mean: rows
            // of 5 and 4 give "4.5".
            if (butt->row0_value == butt->row1_value)
                addWhole(block, "w", static_cast<int32_t>(butt->row0_value));
            else
                addChild(block, "w",
                         formatC("%.1f", (double(butt->row0_value) + double(butt->row1_value)) * 0.5));
            addWhole(block, "h", static_cast<int32_t>(butt->height_value));
            // Without a base item the side counts as 0, and the row distance comes out as 0.
            const auto base = ZEFA::ptr_cast<IItem3d>(butt->storedItem());
            setAttribute(block, "shift", formatC("%d", static_cast<int>(butt->shift_value)));
            setAttribute(
                block, "rdist",
                formatC("%d", static_cast<int>(rowDistance(base ? base->size(0) : 0, butt->shift_value))));
        }
        const char* dir = "+x";
        if (wagon) {
            const int16_t side = wagon->doorSide(p);
            // A negative door side gives "+x", a positive one "-x" and zero "-y".
            dir = side < 0 ? "+x" : side > 0 ? "-x" : "-y";
        }
        addChild(block, "dir", dir);
        const auto uniItem = uni ? ZEFA::ptr_cast<IItem3d>(uni->storedItem()) : nullptr;
        const uint32_t product = uni ? uni->amount_value[0] * uni->amount_value[1] * uni->amount_value[2] : 0;
        // A uniform block of pallets is counted by its grid, so 3 by 2 by 4 gives a single entry
        // of 24 under the pallet's number.
        if (uniItem && uniItem->kind() == kindPallet) {
            setAttribute(addCount(block, product), "id",
                         formatC("%d", static_cast<int>(numberOf(items, uniItem->self()))));
        } else if (uniItem && uniItem->kind() == kindFilledTare) {
            // Filled tares are counted the same way, but the id is that of the tare inside the
            // item, not of the filled item itself.
            xmlNode* count = addCount(block, product);
            if (const auto* tare = ZEFA::fastCast<const TareItem>(uniItem.get()))
                setAttribute(
                    count, "id",
                    formatC("%d", static_cast<int>(numberOf(items, tare->tare_value ? tare->tare_value->self()
                                                                                    : nullptr))));
        } else {
            // Other blocks get one count per item they contain. The step style must be the one
            // used for the loop, or `n` would point at a different step.
            for (const ItemQPair& pair : element.stepItems(planSteps, n))
                setAttribute(addCount(block, pair.second), "id",
                             formatC("%d", static_cast<int>(numberOf(items, identityOf(pair.first)))));
        }
        setAttribute(block, "id", formatC("%d", static_cast<int>(b)));
        // Remembers the block by its corner for the sets below; if two blocks share a corner, the
        // later number stays.
        numbers[corner.key64()] = b;
        ++b;
        ++n;
    }

    xmlNode* objects = addChild(scheme, "objects");
    const ZEFA::Ptr<IPackManager> sets = element.packManager();
    // The "objects" element is already there, so a scheme without packed sets keeps it empty.
    if (!sets)
        return;
    const auto stop = sets->end();
    for (auto it = sets->begin(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> set = *it;
        if (!set)
            continue;
        xmlNode* object = addChild(objects, "object");
        BoxPosList positions;
        // Expanded to depth 1 like the steps above, so that the corners can match those of the
        // blocks.
        set->expand(positions, 1);
        for (const ZEFA::Ptr<IBoxPos>& position : positions) {
            const auto p = ZEFA::ptr_cast<IBoxPos3d>(position);
            // A position that matches no written block gets 0, which is never a block's number.
            const uint32_t number = p ? numbers[p->corner(0).key64()] : 0;
            setAttribute(addChild(object, "b"), "id", formatC("%d", static_cast<int>(number)));
        }
    }
}

} // namespace ZEFA::KBX
