#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "engine/model/items/Item3dImpl.h"
#include "support/ManagerFixtures.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Every placed box of the manager's sets, with the set it belongs to.
std::vector<Ptr<IBoxPos3d>> placedBoxes(const IPackManager& manager) {
    std::vector<Ptr<IBoxPos3d>> out;
    for (const Ptr<IPackedSet>& set : setsIn(manager)) {
        const auto* row = dynamic_cast<const IRow*>(set.get());
        if (!row)
            continue;
        for (uint32_t i = 0; i < row->size(); ++i)
            out.push_back(row->get(i));
    }
    return out;
}

bool overlapping(const IBoxPos3d& a, const IBoxPos3d& b) {
    for (uint16_t k = 0; k < 3; ++k)
        if (a.farCoord(k) <= b.nearCoord(k) || b.farCoord(k) <= a.nearCoord(k))
            return false;
    return true;
}

// Pieces of each item placed in the manager's rows.
std::map<const IItem*, uint32_t> packedPieces(const IPackManager& manager) {
    std::map<const IItem*, uint32_t> pieces;
    for (const Ptr<IPackedSet>& set : setsIn(manager)) {
        const auto* impl = dynamic_cast<const RowImpl*>(set.get());
        if (impl) {
            pieces[impl->item_value.get()] += impl->itemCount();
            continue;
        }
        if (const auto* multi = dynamic_cast<const MultiRow*>(set.get()))
            for (const Ptr<IRow>& member : multi->rows)
                if (const auto* m = dynamic_cast<const RowImpl*>(member.get()))
                    pieces[m->item_value.get()] += m->itemCount();
    }
    return pieces;
}

// Rows whose bottom is a row must find that row among the manager's sets (or inside a pair).
bool everyBottomPlaced(const IPackManager& manager) {
    std::vector<const Root*> known;
    for (const Ptr<IPackedSet>& set : setsIn(manager)) {
        known.push_back(set.get());
        if (const auto* multi = dynamic_cast<const MultiRow*>(set.get()))
            for (const Ptr<IRow>& member : multi->rows)
                known.push_back(member.get());
    }
    for (const Root* r : known) {
        const auto* impl = dynamic_cast<const RowImpl*>(r);
        if (impl && dynamic_cast<const IRow*>(impl->bottom_value.get()) &&
            std::find(known.begin(), known.end(), impl->bottom_value.get()) == known.end())
            return false;
    }
    return true;
}

struct CargoLine {
    uint32_t l, w, h, n;
    double mass;
};

Ptr<ItemList> cargoList(std::initializer_list<CargoLine> lines) {
    Ptr<ItemList> items(new ItemList);
    int k = 0;
    for (const CargoLine& c : lines) {
        Ptr<Item3dImpl> item(new Item3dImpl("c" + std::to_string(k++), c.l, c.w, c.h, c.n));
        item->mass_value = c.mass;
        items->push_back(item);
    }
    return items;
}

void expectSoundLoading(const IPackManager& manager, const IVehicle& vehicle, const ItemList& items,
                        const std::map<const IItem*, uint32_t>& before) {
    const std::vector<Ptr<IBoxPos3d>> boxes = placedBoxes(manager);
    ASSERT_FALSE(boxes.empty());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(vehicle.containsPos(boxes[i])) << "box " << i << " outside";
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlapping(*boxes[i], *boxes[j])) << "boxes " << i << " and " << j;
    }
    EXPECT_TRUE(everyBottomPlaced(manager));
    const std::map<const IItem*, uint32_t> packed = packedPieces(manager);
    for (const Ptr<IItem>& item : items)
        EXPECT_EQ(before.at(item.get()),
                  item->quantity() + (packed.count(item.get()) ? packed.at(item.get()) : 0))
            << item->name();
}

std::map<const IItem*, uint32_t> quantitiesOf(const ItemList& items) {
    std::map<const IItem*, uint32_t> q;
    for (const Ptr<IItem>& item : items)
        q[item.get()] = item->quantity();
    return q;
}

TEST(RowsPackingTest, LorryPackedRowByRow) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<ItemList> items = cargoList({{1200, 800, 1000, 20, 100.0},
                                           {600, 400, 500, 30, 10.0},
                                           {1000, 1000, 800, 6, 50.0},
                                           {500, 500, 500, 12, 5.0}});
    const std::map<const IItem*, uint32_t> before = quantitiesOf(*items);
    const Ptr<TestVan> lorry = van(13600, 2450, 2700);
    const Ptr<PackManagerLorry> manager(new PackManagerLorry);
    manager->setup(lorry, 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    expectSoundLoading(*manager, *lorry, *items, before);
    EXPECT_EQ(items->availableQuantity(), 0u);
}

TEST(RowsPackingTest, FreightCarWithArchedRoofPackedRowByRow) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<ItemList> items =
        cargoList({{1200, 800, 700, 60, 100.0}, {600, 400, 450, 80, 10.0}, {800, 600, 400, 40, 20.0}});
    const std::map<const IItem*, uint32_t> before = quantitiesOf(*items);
    const Ptr<VehFreightCar> car = freightCar(13800, 2760, 2700, 2000, 6000, 2300, 400);
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setup(car, 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    expectSoundLoading(*manager, *car, *items, before);
}

} // namespace
