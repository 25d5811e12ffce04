#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/FakePackAlg.h"
#include "support/LimitCombiner.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class FixedPalletSettings : public IPalletPackSettings {
public:
    explicit FixedPalletSettings(uint32_t h) : height(h) {}
    uint32_t palletSize() const override { return height; }
    uint32_t height;
};

Ptr<IPalletPackSettings> settingsOf(uint32_t h) {
    return Ptr<IPalletPackSettings>(new FixedPalletSettings(h));
}

TEST(PalletVehicleTest, Defaults) {
    const Ptr<PalletVehicle> p(new PalletVehicle);
    EXPECT_EQ(p->size(0), 0u);
    EXPECT_EQ(p->size(1), 0u);
    EXPECT_EQ(p->quantity(), 0u);
    EXPECT_EQ(p->tonnage(), 0.0);
    EXPECT_EQ(p->maxPress(), -1.0);
    EXPECT_EQ(p->kind(), -100);
    EXPECT_EQ(p->loadingKind(), 3);
    EXPECT_TRUE(p->isPallet());
    EXPECT_EQ(p->loadMass(), 0.0);
    EXPECT_FALSE(p->packSettings());
    // No height limit.
    EXPECT_TRUE(p->contains(Point3l(0, 0, 100000)));
    EXPECT_EQ(p->size(2), UINT32_MAX);
    EXPECT_FALSE(p->setDoorWidth(5));
    EXPECT_EQ(p->doorWidth(), 0u);
}

TEST(PalletVehicleTest, LoadSpaceAboveThePan) {
    const Ptr<PalletVehicle> p = palletType(1200, 800, 150, 1800, 25.0);
    EXPECT_EQ(p->size(0), 1200u);
    EXPECT_EQ(p->size(1), 800u);
    EXPECT_EQ(p->size(2), 1650u);
    EXPECT_EQ(p->fullHeight(), 1800u);
    // Heights count from the top of the pan: the load space ends 1650 above it.
    EXPECT_TRUE(p->contains(Point3l(600, 400, 1650)));
    EXPECT_FALSE(p->contains(Point3l(600, 400, 1651)));
    EXPECT_FALSE(p->contains(Point3l(600, 400, 1800)));
    EXPECT_FALSE(p->contains(Point3l(600, 400, -1)));
    EXPECT_FALSE(p->contains(Point3l(1201, 400, 0)));
    EXPECT_EQ(p->massCenter(), Point3d(600, 400, -75));
    EXPECT_EQ(p->loadMass(), 25.0);
    EXPECT_EQ(static_cast<double>(p->panVolume()), 1200.0 * 800 * 150);

    // The pallet layer's limit lowers the height; a limit of 0 leaves it.
    struct Case {
        uint32_t maxHeight, limit, loadHeight;
    };
    for (const Case& c : {Case{1800, 1500, 1350}, Case{1800, 0, 1650}, Case{1800, 2400, 1650},
                          Case{0, 2400, 2250}, Case{150, 0, 0}, Case{100, 0, 0}, Case{1800, 120, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.maxHeight << " " << c.limit);
        p->setMaxHeight(c.maxHeight);
        p->setPackSettings(settingsOf(c.limit));
        EXPECT_EQ(p->size(2), c.loadHeight);
        EXPECT_TRUE(p->contains(Point3l(0, 0, static_cast<int32_t>(c.loadHeight))));
        EXPECT_FALSE(p->contains(Point3l(0, 0, static_cast<int32_t>(c.loadHeight) + 1)));
    }
    // No limit at all: a height that never limits.
    p->setMaxHeight(0);
    p->setPackSettings(nullptr);
    EXPECT_EQ(p->size(2), 0u - 150u);
    EXPECT_TRUE(p->contains(Point3l(0, 0, 1000000)));

    for (const auto& [border, length, width] : std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{
             {50, 1100, 700}, {-25, 1250, 850}, {600, 0, 0}}) {
        p->setPanBorder(border);
        EXPECT_EQ(p->size(0), length);
        EXPECT_EQ(p->size(1), width);
    }
}

TEST(PalletVehicleTest, QuantityAndLoadingOrder) {
    const Ptr<PalletVehicle> p = palletType(1200, 800, 150, 1800);
    p->setQuantity(3);
    p->takeQuantity(5);
    EXPECT_EQ(p->quantity(), 0u);
    p->setQuantity(4294967295u);
    p->takeQuantity(5);
    EXPECT_EQ(p->quantity(), 4294967295u);
    EXPECT_EQ(p->count(), 4294967295u);

    const Ptr<Item3dImpl> box = goods(400, 400, 400);
    const Ptr<IBoxPos3d> low(placed(box, 400, 0, 0)), high(placed(box, 200, 0, 400)),
        side(placed(box, 0, 400, 0));
    for (uint16_t axis : {0, 1, 2}) {
        EXPECT_TRUE(p->comparePositions(low, high, axis));
        EXPECT_FALSE(p->comparePositions(high, low, axis));
    }
    EXPECT_TRUE(p->comparePositions(side, low, 0));
    EXPECT_FALSE(p->comparePositions(side, low, 1));
    const Ptr<IBoxPos3d> twin(placed(box, 400, 0, 0));
    EXPECT_TRUE(p->comparePositions(low, twin, 0));
    EXPECT_TRUE(p->comparePositions(twin, low, 0));
}

TEST(PalletVehicleTest, CombineLimitsWidenToTheLoadSpace) {
    const Ptr<PalletVehicle> p = palletType(1200, 800, 150, 1800);
    p->setTonnage(1000.0);
    const Ptr<LimitCombiner> combiner(new LimitCombiner);
    p->constrainCombine(Ptr<IBlockCombiner>(combiner));
    EXPECT_EQ(combiner->longSide, 1650u);
    EXPECT_EQ(combiner->middleSide, 1200u);
    EXPECT_EQ(combiner->mass, 1000.0);

    p->setTonnage(-1.0);
    combiner->mass = 300.0;
    combiner->longSide = 2000;
    p->constrainCombine(Ptr<IBlockCombiner>(combiner));
    EXPECT_EQ(combiner->mass, 300.0);
    EXPECT_EQ(combiner->longSide, 2000u);
}

TEST(PalletVehicleTest, CopyKeepsTheTargetsPackSettings) {
    const Ptr<PalletVehicle> p = palletType(1200, 800, 150, 1800, 25.0);
    p->setPanBorder(10);
    p->setFragility(2);
    p->setOnly4bottom(1);
    p->setMaxPress(500.0);
    p->setDbId(17);
    p->setPackSettings(settingsOf(1000));
    const Ptr<PalletVehicle> fresh(cloneAs<PalletVehicle>(p.get()));
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->packSettings());
    EXPECT_EQ(fresh->size(2), 1650u);

    const Ptr<PalletVehicle> target(new PalletVehicle);
    const Ptr<IPalletPackSettings> own = settingsOf(1200);
    target->setPackSettings(own);
    CloneMap map;
    EXPECT_EQ(p->clone(&map, target.get()), target.get());
    EXPECT_EQ(map[p.get()], target.get());
    EXPECT_EQ(target->packSettings(), own);
    EXPECT_EQ(target->size(2), 1050u);
    for (const Ptr<PalletVehicle>& copy : {fresh, target}) {
        EXPECT_EQ(copy->name(), "pallet");
        EXPECT_EQ(copy->panSize(0), 1200u);
        EXPECT_EQ(copy->panHeight(), 150u);
        EXPECT_EQ(copy->panBorder(), 10);
        EXPECT_EQ(copy->panMass(), 25.0);
        EXPECT_EQ(copy->fragility(), 2u);
        EXPECT_EQ(copy->only4bottom(), 1u);
        EXPECT_EQ(copy->maxPress(), 500.0);
        EXPECT_EQ(copy->dbId(), 17u);
        EXPECT_EQ(copy->quantity(), 10u);
    }
}

TEST(PalletVehicleTest, MaxPalletHeightOfAVehicleList) {
    auto listOf = [](std::vector<uint32_t> heights, bool withVehicle) {
        Ptr<VehicleList> list(new VehicleList);
        if (withVehicle)
            list->push_back(Ptr<IVehicle>(new Vehicle("v", 1, 1, 5000, 1, 1.0)));
        list->push_back(nullptr);
        for (uint32_t h : heights)
            list->push_back(Ptr<IVehicle>(palletType(1200, 800, 150, h)));
        return list;
    };
    EXPECT_EQ(listOf({1800, 0}, false)->maxPalletHeight(), -1);
    EXPECT_EQ(listOf({0, 1800}, false)->maxPalletHeight(), -1);
    EXPECT_EQ(listOf({1800, 2000}, true)->maxPalletHeight(), 2000);
    EXPECT_EQ(listOf({2000, 1800}, false)->maxPalletHeight(), 2000);
    EXPECT_EQ(listOf({}, true)->maxPalletHeight(), 0);
}

// A pallet 1200 x 800 x 150 of 25 kg loaded 1200 high with 480 kg.
struct LoadedPallet {
    Ptr<PalletVehicle> type = palletType(1200, 800, 150, 1800, 25.0);
    Ptr<Item3dImpl> load = goods(1200, 800, 600, 240.0, 3);
    Ptr<Item3dImpl> other = goods(1200, 800, 600, 240.0, 7);
    Ptr<PackResultElement> element =
        loadedElement(type, {setOf({placed(load, 0, 0, 0), placed(other, 0, 0, 600)})}, 3);
    Ptr<PalletItem> pallet{new PalletItem(element)};
};

TEST(PalletItemTest, SizeMassAndCounts) {
    LoadedPallet f;
    const Ptr<PalletItem>& p = f.pallet;
    EXPECT_EQ(p->typeId(), "PalletItem");
    EXPECT_EQ(p->kind(), 101);
    EXPECT_FALSE(p->setKind(0));
    EXPECT_EQ(p->quantity(), 3u);
    EXPECT_TRUE(isSameObject(p->palletType(), f.type));
    EXPECT_EQ(p->size(0), 1200u);
    EXPECT_EQ(p->size(1), 800u);
    EXPECT_EQ(p->size(2), 1350u);
    EXPECT_DOUBLE_EQ(p->mass(), 505.0);
    EXPECT_EQ(p->order(PackAlgParam()), 70003u);
    EXPECT_EQ(p->pieceCount(), 2u);
    EXPECT_EQ(p->elementCount(), 2u);
    EXPECT_EQ(p->baseItemCount(), 2u);
    EXPECT_EQ(p->minSide(), 800u);
    EXPECT_EQ(p->name(), "pallet");
    EXPECT_EQ(p->color(), 0xDDDDDDu);
    EXPECT_EQ(p->dirRestrict(1, PackAlgParam()), 3);
    EXPECT_EQ(p->bottomMask(PackAlgParam()), 16);
    EXPECT_EQ(p->freezable(PackAlgParam()), -1);
    // Goods fill the box above the pan; with the pan the share would pass 1.0.
    EXPECT_DOUBLE_EQ(p->fillRatio(), 1.0);
    // The load's centre relative to the box centre: (600, 400, 600) - (600, 400, 675).
    EXPECT_EQ(p->massCenter(), Point3d(0, 0, (25.0 * -75.0 + 480.0 * 600.0) / 505.0 - 675.0));

    p->takeQuantity(5);
    EXPECT_EQ(p->quantity(), 0u);

    // Goods without an order count as none; orders above 10000 count only as the largest.
    f.load->order_value = noOrder;
    f.other->order_value = noOrder;
    EXPECT_EQ(p->order(PackAlgParam()), 0u);
    f.other->order_value = 20000;
    EXPECT_EQ(p->order(PackAlgParam()), 200000000u);

    // A half-empty pallet.
    const Ptr<PackResultElement> half =
        loadedElement(f.type, {oneBox(placed(goods(600, 800, 1200), 0, 0, 0))}, 1);
    EXPECT_DOUBLE_EQ(Ptr<PalletItem>(new PalletItem(half))->fillRatio(),
                     (600.0 * 800 * 1200 + 1200.0 * 800 * 150) / (1200.0 * 800 * 1350));
}

TEST(PalletItemTest, LoadsOnTopAndStacking) {
    LoadedPallet f;
    const Ptr<PalletItem>& p = f.pallet;
    EXPECT_EQ(p->maxLoad(5, PackAlgParam()), -1.0);
    EXPECT_EQ(p->pressPerArea(5, PackAlgParam()), -1.0);
    f.type->setMaxPress(1000.0);
    EXPECT_EQ(p->maxLoad(5, PackAlgParam()), 1000.0);
    EXPECT_DOUBLE_EQ(p->pressPerArea(5, PackAlgParam()), 1000.0 / (1200.0 * 800.0));
    for (uint16_t face : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(p->maxLoad(face, PackAlgParam()), 0.0);
        EXPECT_EQ(p->pressPerArea(face, PackAlgParam()), 0.0);
    }
    EXPECT_TRUE(p->isBottomFace(4, PackAlgParam()));
    EXPECT_FALSE(p->isBottomFace(5, PackAlgParam()));

    f.type->setFragility(3);
    f.type->setOnly4bottom(1);
    EXPECT_EQ(p->fragility(2, PackAlgParam()), 3u);
    EXPECT_EQ(p->fragility(0, PackAlgParam()), 1u);
    EXPECT_EQ(p->fragility(2, algWithOff({swFragility})), 0u);
    EXPECT_EQ(p->fragility(1, algWithOff({swFragility})), 1u);
    EXPECT_EQ(p->only4bottom(PackAlgParam()), 1u);
    EXPECT_EQ(p->only4bottom(algWithOff({swOnly4bottom})), 0u);
}

// A piece of the load that stands only on the floor (alone or in a pile) keeps its pallet on the floor
// too, whatever the pallet type says; a nested pallet passes it on.
TEST(PalletItemTest, AFloorOnlyPieceOfTheLoadKeepsThePalletOnTheFloor) {
    for (uint32_t rule : {1u, 2u}) {
        SCOPED_TRACE(rule);
        LoadedPallet f;
        EXPECT_EQ(f.pallet->only4bottom(PackAlgParam()), 0u);
        LoadedPallet g;
        g.other->only4bottom_value = rule;
        EXPECT_EQ(g.pallet->only4bottom(PackAlgParam()), 1u);
        EXPECT_EQ(g.pallet->only4bottom(algWithOff({swOnly4bottom})), 0u);
        const Ptr<PalletItem> outer(new PalletItem(
            loadedElement(palletType(1200, 800, 150, 1800), {oneBox(placed(g.pallet, 0, 0, 0))})));
        EXPECT_EQ(outer->only4bottom(PackAlgParam()), 1u);
    }
}

// What a loaded pallet's top carries follows its load as well as its type: a piece anywhere in the
// load that carries nothing leaves nothing on top, and a piece's load limit, less what the load
// already presses on it, lowers the pallet type's where it is the stricter.
TEST(PalletItemTest, ItsTopCarriesNoMoreThanItsLoadAllows) {
    const Ptr<PalletVehicle> type = palletType(1200, 800, 150, 1800, 25.0);
    const PackAlgParam all;

    // Lamps of fragility 1, lower than the stack of crates beside them.
    const Ptr<Item3dImpl> lamps = goods(600, 800, 300, 5.0);
    lamps->fragility_value[2] = 1;
    const Ptr<Item3dImpl> crate = goods(600, 800, 600, 40.0);
    const Ptr<PalletItem> fragile(
        new PalletItem(loadedElement(type, {setOf({placed(crate, 0, 0, 0), placed(lamps, 600, 0, 0)}),
                                            oneBox(placed(crate, 0, 0, 600))})));
    for (uint32_t own : {0u, 3u}) {
        type->setFragility(own);
        EXPECT_EQ(fragile->fragility(2, all), 1u) << own;
    }
    EXPECT_EQ(fragile->fragility(2, algWithOff({swFragility})), 0u);
    type->setFragility(0);

    // A crate whose top takes 1000 kg under one of 240 kg: 760 kg more over the pallet's 1200 x 800.
    const Ptr<Item3dImpl> strong = goods(1200, 800, 600, 240.0);
    strong->press_value[5] = 1000.0;
    const Ptr<Item3dImpl> plain = goods(1200, 800, 600, 240.0);
    // The load is read once per element: each change of the crates is a pallet loaded anew.
    const auto loaded = [&] {
        return Ptr<PalletItem>(new PalletItem(
            loadedElement(type, {setOf({placed(strong, 0, 0, 0), placed(plain, 0, 0, 600)})})));
    };
    const Ptr<PalletItem> limited = loaded();
    EXPECT_EQ(limited->fragility(2, all), 0u);
    for (const auto& [own, expected] : {std::pair{-1.0, 760.0}, {2000.0, 760.0}, {500.0, 500.0}}) {
        type->setMaxPress(own);
        EXPECT_NEAR(limited->maxLoad(5, all), expected, 1e-9) << own;
        EXPECT_NEAR(limited->pressPerArea(5, all), expected / (1200.0 * 800.0), 1e-15) << own;
        EXPECT_EQ(limited->maxLoad(5, algWithOff({swItemPress})), own) << own;
    }
    EXPECT_EQ(limited->maxLoad(4, all), 0.0);

    // The crate on top with a limit of 100 kg; a load pressing more than a limit leaves nothing.
    type->setMaxPress(-1.0);
    plain->press_value[5] = 100.0;
    EXPECT_NEAR(loaded()->maxLoad(5, all), 100.0, 1e-9);
    strong->press_value[5] = 200.0;
    EXPECT_EQ(loaded()->maxLoad(5, all), 0.0);
}

// A piece of the load presses its whole mass, with what presses on it, on what holds it, and what the
// top takes goes down the same way: a board 1200 x 800 of 240 kg held over 1200 x 500 by a crate that
// bears 1000 kg leaves the board's top 760 kg. A piece the top's load does not reach limits nothing.
TEST(PalletItemTest, ItsTopTakesWhatThePiecesThatHoldItLeave) {
    const Ptr<PalletVehicle> type = palletType(1200, 800, 150, 1800);
    const PackAlgParam all;
    const Ptr<Item3dImpl> crate = goods(1200, 500, 600, 10.0);
    crate->press_value[4] = crate->press_value[5] = 1000.0;
    const Ptr<PalletItem> boarded(new PalletItem(loadedElement(
        type, {setOf({placed(crate, 0, 0, 0)}), oneBox(placed(goods(1200, 800, 100, 240.0), 0, 0, 600))})));
    EXPECT_NEAR(boarded->maxLoad(5, all), 760.0, 1e-9);

    const Ptr<Item3dImpl> weak = goods(900, 800, 400, 5.0);
    weak->press_value[4] = weak->press_value[5] = 1.0;
    const Ptr<PalletItem> besidePost(new PalletItem(
        loadedElement(type, {setOf({placed(goods(300, 800, 1000), 0, 0, 0), placed(weak, 300, 0, 0)})})));
    EXPECT_EQ(besidePost->maxLoad(5, all), -1.0);
}

// The top carries only where the load reaches it, turned as the pallet stands: a post 1000 high at the
// near corner of a 1200 x 800 pallet beside cartons 400 high, the pallet placed at (1000, 2000, 50).
// Half round (code 1) the post lies at the far corner; a quarter turn lays the pallet's length along Y,
// its near end at the far side (code 14) or the near one (code 15). On its side it carries nothing.
TEST(PalletItemTest, ItsTopCarriesWhereItsLoadReachesIt) {
    const Ptr<PalletVehicle> type = palletType(1200, 800, 150, 1800);
    const Ptr<Item3dImpl> post = goods(300, 500, 1000);
    const Ptr<Item3dImpl> cartons = goods(900, 800, 400);
    const Ptr<PalletItem> pallet(
        new PalletItem(loadedElement(type, {setOf({placed(post, 0, 0, 0), placed(cartons, 300, 0, 0)})})));
    EXPECT_EQ(pallet->size(2), 1150u);
    struct Case {
        uint16_t code;
        std::vector<std::array<int32_t, 4>> faces;
    };
    const std::vector<Case> cases = {
        {0, {{1000, 2000, 1300, 2500}}},
        {1, {{1900, 2300, 2200, 2800}}},
        {14, {{1000, 2900, 1500, 3200}}},
        {15, {{1300, 2000, 1800, 2300}}},
        {2, {}},
        {8, {}},
    };
    for (const Case& c : cases) {
        std::vector<TopFace> out;
        pallet->addTopFaces(*placed(pallet, 1000, 2000, 50, c.code), out);
        std::vector<std::array<int32_t, 4>> faces;
        for (const TopFace& f : out)
            faces.push_back({f.lo[0], f.lo[1], f.hi[0], f.hi[1]});
        EXPECT_EQ(faces, c.faces) << c.code;
    }
    // A loaded pallet on the pallet: its own top, where its post reaches, is the top.
    const Ptr<PalletItem> onTop(new PalletItem(loadedElement(
        palletType(1200, 800, 150, 3000), {setOf({placed(cartons, 0, 0, 0), placed(pallet, 0, 0, 400)})})));
    std::vector<TopFace> out;
    onTop->addTopFaces(*placed(onTop, 0, 0, 0), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ((std::array<int32_t, 4>{out[0].lo[0], out[0].lo[1], out[0].hi[0], out[0].hi[1]}),
              (std::array<int32_t, 4>{0, 0, 300, 500}));
}

// Pallets that share one loaded pallet bring its faces once each, level by level, so a top stays as
// small as its load however deep pallets share pallets; a top of more faces than any load offers
// carries nothing.
TEST(PalletItemTest, ItsTopHoldsEachFaceOnceAndCarriesNothingPastTheBound) {
    const Ptr<PalletVehicle> type = palletType(1200, 800, 150, 0);
    Ptr<IItem3d> item(goods(600, 400, 400));
    Ptr<PalletItem> pallet;
    for (int level = 0; level < 6; ++level) {
        std::vector<Ptr<IBoxPos3d>> shared;
        for (int b = 0; b < 12; ++b)
            shared.push_back(Ptr<IBoxPos3d>(placed(item, 0, 0, 0)));
        pallet = Ptr<PalletItem>(new PalletItem(loadedElement(type, {setOf(shared)})));
        item = Ptr<IItem3d>(pallet);
    }
    std::vector<TopFace> out;
    pallet->addTopFaces(*placed(pallet, 0, 0, 0), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ((std::array<int32_t, 4>{out[0].lo[0], out[0].lo[1], out[0].hi[0], out[0].hi[1]}),
              (std::array<int32_t, 4>{0, 0, 600, 400}));
    EXPECT_EQ(pallet->fragility(2, PackAlgParam()), 0u);
    // Tiles of 10 x 10 side by side: at the bound the top carries on each, one more carries nothing.
    const Ptr<Item3dImpl> tile = goods(10, 10, 10);
    for (const size_t tiles : {LoadTop::maxFaces, LoadTop::maxFaces + 1}) {
        std::vector<Ptr<IBoxPos3d>> laid;
        for (size_t t = 0; t < tiles; ++t)
            laid.push_back(Ptr<IBoxPos3d>(
                placed(tile, static_cast<int32_t>(t % 100 * 10), static_cast<int32_t>(t / 100 * 10), 0)));
        const Ptr<PalletItem> tiled(new PalletItem(loadedElement(type, {setOf(laid)})));
        std::vector<TopFace> faces;
        tiled->addTopFaces(*placed(tiled, 0, 0, 0), faces);
        const bool within = tiles <= LoadTop::maxFaces;
        EXPECT_EQ(faces.size(), within ? tiles : 0u) << tiles;
        EXPECT_EQ(tiled->fragility(2, PackAlgParam()), within ? 0u : 1u) << tiles;
    }
}

TEST(PalletItemTest, EquivalenceAndContents) {
    LoadedPallet f;
    const Ptr<PalletItem> same(new PalletItem(f.element));
    LoadedPallet g;
    EXPECT_TRUE(f.pallet->isEquivalent(same, PackAlgParam()));
    EXPECT_FALSE(f.pallet->isEquivalent(g.pallet, PackAlgParam()));
    EXPECT_FALSE(f.pallet->isEquivalent(Ptr<IItem>(f.load), PackAlgParam()));

    ItemQMap own;
    f.pallet->addToItemQMap(own, 2);
    EXPECT_EQ(own.size(), 1u);
    EXPECT_EQ(own.at(Ptr<IItem>(f.pallet)), 2u);
    ItemQMap goodsMap;
    f.pallet->addContentsToItemQMap(goodsMap, 2);
    EXPECT_EQ(goodsMap.at(Ptr<IItem>(f.load)), 2u);
    EXPECT_EQ(goodsMap.at(Ptr<IItem>(f.other)), 2u);
    ItemQList goodsList;
    f.pallet->addContentsToItemQList(goodsList, 3);
    ASSERT_EQ(goodsList.size(), 2u);
    EXPECT_EQ(goodsList.front().second, 3u);
}

// What a loaded pallet keeps of its load (its settled load, its top) and a vehicle's axle loads are
// worked out once however many threads ask at once, as a report built on its worker asks them beside the
// page that shows the result: every thread reads the one kept value.
TEST(PalletItemTest, ThreadsAskingOneLoadedPalletAtOnceReadItsOneKeptLoad) {
    constexpr int threads = 4;
    const Ptr<Item3dImpl> carton = goods(100, 100, 100, 2.0);
    std::vector<Ptr<IPackedSet>> cartons;
    for (int32_t z = 0; z < 1000; z += 100)
        for (int32_t y = 0; y < 800; y += 100)
            for (int32_t x = 0; x < 1200; x += 100)
                cartons.push_back(oneBox(placed(carton, x, y, z)));
    const Ptr<AxleVehicle> truck(new AxleVehicle);
    truck->sides = {9000, 2450, 2700};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const Ptr<PackResultElement> pallet = loadedElement(palletType(1200, 800, 150, 0), cartons);
        const Ptr<PackResultElement> loaded = loadedElement(truck, cartons);
        std::vector<const void*> tops(threads), loads(threads);
        std::vector<double> fronts(threads);
        std::latch start(threads);
        std::vector<std::thread> asking;
        for (int t = 0; t < threads; ++t)
            asking.emplace_back([&, t] {
                start.arrive_and_wait();
                tops[t] = &pallet->loadTop();
                loads[t] = &pallet->settledLoad();
                fronts[t] = loaded->frontAxleLoad();
            });
        for (std::thread& t : asking)
            t.join();
        for (int t = 0; t < threads; ++t) {
            EXPECT_EQ(tops[t], &pallet->loadTop());
            EXPECT_EQ(loads[t], &pallet->settledLoad());
            EXPECT_EQ(fronts[t], loaded->frontAxleLoad());
        }
        EXPECT_EQ(pallet->settledLoad().mass, 1920.0);
        EXPECT_EQ(pallet->settledLoad().height, 1000);
        EXPECT_FALSE(pallet->loadTop().carriesNothing);
    }
}

TEST(PalletItemTest, WithoutElementOrPalletTypeAnswersNeutrally) {
    const Ptr<PalletItem> bare(new PalletItem);
    const Ptr<PalletItem> noType(
        new PalletItem(loadedElement(Ptr<IVehicle>(new Vehicle("v", 1200, 800, 1000, 1, -1.0)),
                                     {oneBox(placed(goods(10, 10, 10, 5.0), 0, 0, 0))})));
    for (const Ptr<PalletItem>& p : {bare, noType}) {
        EXPECT_FALSE(p->palletType());
        EXPECT_EQ(p->size(0), 0u);
        EXPECT_EQ(p->size(2), 0u);
        EXPECT_EQ(p->mass(), 0.0);
        EXPECT_EQ(p->fillRatio(), 0.0);
        EXPECT_EQ(p->minSide(), 0u);
        EXPECT_EQ(p->maxLoad(5, PackAlgParam()), 0.0);
        EXPECT_EQ(p->pressPerArea(5, PackAlgParam()), 0.0);
        EXPECT_EQ(p->fragility(2, PackAlgParam()), 1u);
        EXPECT_EQ(p->only4bottom(PackAlgParam()), 1u);
        EXPECT_EQ(p->massCenter()[0], p == bare ? 0.0 : 5.0);
    }
    EXPECT_EQ(bare->name(), "");
    EXPECT_EQ(bare->price(PackAlgParam()), 0.0);
    EXPECT_EQ(bare->order(PackAlgParam()), 0u);
    EXPECT_EQ(bare->pieceCount(), 0u);
    EXPECT_EQ(bare->baseItemCount(), 0u);
    ItemQMap goodsMap;
    bare->addContentsToItemQMap(goodsMap, 1);
    EXPECT_TRUE(goodsMap.empty());
    EXPECT_FALSE(bare->isEquivalent(Ptr<IItem>(new PalletItem), PackAlgParam()));
    EXPECT_EQ(noType->name(), "v");
}

TEST(PalletItemTest, CopyCarriesTheElementThroughTheMap) {
    LoadedPallet f;
    f.pallet->setQuality(0.5);
    CloneMap map;
    const Ptr<PalletItem> copy(cloneAs<PalletItem>(f.pallet.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->quantity(), 3u);
    EXPECT_EQ(copy->getQuality(), 0.5);
    ASSERT_TRUE(copy->element());
    EXPECT_NE(copy->element(), f.element);
    EXPECT_EQ(map[f.element.get()], copy->element().get());
    EXPECT_EQ(copy->size(2), 1350u);
    EXPECT_DOUBLE_EQ(copy->mass(), 505.0);

    // Into a loaded-pallet target; a second pallet of the same element shares the element copy.
    const Ptr<PalletItem> target(new PalletItem);
    EXPECT_EQ(Ptr<PalletItem>(new PalletItem(f.element))->clone(&map, target.get()), target.get());
    EXPECT_EQ(target->element(), copy->element());
}

} // namespace
