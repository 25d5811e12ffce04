/*
 * Builds small packing results by hand and checks what PackResult reports about them: fill
 * qualities, totals, numbering, validity, takeover and copying. The helpers at the top make
 * elements with a chosen fill and collect them, so the expected numbers follow from a box size and
 * a quantity. Null entries, elements without a vehicle and repeated elements are mixed in on
 * purpose, because the methods have to step over them or keep them in place. Many checks compare
 * handles instead of contents, since numbering, lookup and copying depend on which object an
 * element or vehicle is.
 */
#include "engine/model/creator/KbxCreator.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "support/FakePackAlg.h"
#include "support/FixedClock.h"
#include "support/LimitCombiner.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A 10 x 10 x 10 vehicle holding one box 10 x 10 x h: volume quality h / 10.
Ptr<PackResultElement> filledTo(uint32_t h, uint32_t quantity, const Ptr<IVehicle>& vehicle = nullptr) {
    // Without a vehicle argument each call makes a new one, so two such elements never share a
    // vehicle object. The box weighs h, which is h / 100 of this vehicle's tonnage. With a larger
    // vehicle passed in, the quality is no longer h / 10.
    const Ptr<IVehicle> v = vehicle ? vehicle : Ptr<IVehicle>(new Vehicle("v", 10, 10, 10, 5, 100.0));
    return loadedElement(v, {oneBox(placed(goods(10, 10, h, static_cast<double>(h)), 0, 0, 0))}, quantity);
}

// Order, null entries and repeated elements are kept as given, so positions in the list are
// positions in the result.
Ptr<PackResult> resultOf(std::vector<Ptr<PackResultElement>> elements) {
    Ptr<PackResult> result(new PackResult);
    for (const Ptr<PackResultElement>& e : elements)
        result->push_back(e);
    return result;
}

// A pallet 10 x 10 loaded 10 high with a box 10 x w: volume quality w / 10.
Ptr<PackResultElement> palletFilledTo(uint32_t w, uint32_t quantity) {
    return loadedElement(palletType(10, 10, 0, 10), {oneBox(placed(goods(10, w, 10, 1.0), 0, 0, 0))},
                         quantity);
}

TEST(PackResultTest, QualitiesAreTheLoadOverWhatAllVehiclesOffer) {
    const Ptr<PackResult> result = resultOf({filledTo(8, 3), filledTo(4, 1)});
    // Quantities weigh the elements: (800 * 3 + 400) / 4000 = 0.7, where the plain mean of 0.8 and
    // 0.4 would be 0.6.
    EXPECT_DOUBLE_EQ(result->volumeQuality(), 0.7);
    // With true the element filled to 0.4 drops out and the 0.8 of the other one remains.
    EXPECT_DOUBLE_EQ(result->volumeQuality(true), 0.8);
    EXPECT_DOUBLE_EQ(result->packedQuality(), 0.7);
    EXPECT_DOUBLE_EQ(result->roofQuality(), 0.7);
    // Masses 8 and 4 of a tonnage of 100.
    EXPECT_DOUBLE_EQ(result->massQuality(), (0.08 * 3 + 0.04) / 4);
    EXPECT_DOUBLE_EQ(result->quality().volumeQuality, 0.7);
    // The count is 1 although the result has two elements and four vehicles.
    EXPECT_EQ(result->quality().count, 1);
    EXPECT_EQ(result->quality().leftoverCount, 0);

    // Pallet elements join the averages only when there is nothing else; empty entries never do.
    const Ptr<PackResult> mixed = resultOf({filledTo(8, 1), nullptr, palletFilledTo(2, 5)});
    // Were the five pallets counted as well, this would be (800 + 5 * 200) / 6000 = 0.3.
    EXPECT_DOUBLE_EQ(mixed->volumeQuality(), 0.8);
    EXPECT_DOUBLE_EQ(resultOf({palletFilledTo(8, 1), palletFilledTo(2, 1)})->volumeQuality(), 0.5);
    // With no vehicle there is no volume to divide by, and the quality is defined as 0.0.
    EXPECT_EQ(resultOf({})->volumeQuality(), 0.0);
    EXPECT_EQ(resultOf({nullptr})->volumeQuality(true), 0.0);

    // A small vehicle well filled beside a large one little filled: 900 + 600 of 1000 + 3000 by
    // volume (not the mean 0.55 of 0.9 and 0.2), 9 + 6 of 100 + 400 kg by mass.
    const Ptr<IVehicle> large(new Vehicle("large", 30, 10, 10, 5, 400.0));
    const Ptr<PackResult> sizes = resultOf({filledTo(9, 1), filledTo(6, 1, large)});
    EXPECT_DOUBLE_EQ(sizes->volumeQuality(), 1500.0 / 4000.0);
    EXPECT_DOUBLE_EQ(sizes->packedQuality(), 1500.0 / 4000.0);
    EXPECT_DOUBLE_EQ(sizes->roofQuality(), 1500.0 / 4000.0);
    EXPECT_DOUBLE_EQ(sizes->massQuality(), 15.0 / 500.0);
    // Quantity multiplies both the load and the space offered: 2 * 900 + 600 of 2 * 1000 + 3000.
    EXPECT_DOUBLE_EQ(resultOf({filledTo(9, 2), filledTo(6, 1, large)})->volumeQuality(), 2400.0 / 5000.0);

    // A vehicle without a tonnage offers none: the mass of the others over their tonnage, 1.0 alone.
    const Ptr<IVehicle> free(new Vehicle("free", 10, 10, 10, 5, -1.0));
    // The 4 kg in the vehicle without a tonnage leave the load as well; keeping them would give 12
    // / 100.
    EXPECT_DOUBLE_EQ(resultOf({filledTo(8, 1), filledTo(4, 1, free)})->massQuality(), 8.0 / 100.0);
    EXPECT_EQ(resultOf({filledTo(4, 1, free)})->massQuality(), 1.0);
    // An empty result gives 0.0, unlike the 1.0 of a result whose vehicles have no mass limit.
    EXPECT_EQ(resultOf({})->massQuality(), 0.0);
}

TEST(PackResultTest, TotalsOverVehiclesAndPallets) {
    const Ptr<PackResult> result = resultOf({filledTo(8, 3), palletFilledTo(5, 2), nullptr, filledTo(4, 1)});
    // Three vehicles and one more; the two pallets are left out here and have totals of their own
    // further down.
    EXPECT_EQ(result->itemsQuantity(), 4u);
    EXPECT_DOUBLE_EQ(result->packedVolume(), 800.0 * 3 + 400.0);
    EXPECT_DOUBLE_EQ(result->grossVolume(), 800.0 * 3 + 400.0);
    EXPECT_DOUBLE_EQ(result->packedMass(), 8.0 * 3 + 4.0);
    EXPECT_DOUBLE_EQ(result->vehicleVolume(), 4000.0);
    EXPECT_DOUBLE_EQ(result->vehicleTonnage(), 400.0);
    EXPECT_DOUBLE_EQ(result->freeVolume(), 200.0 * 3 + 600.0);
    EXPECT_DOUBLE_EQ(result->freeMass(), 92.0 * 3 + 96.0);
    // Four vehicles at 10 each. The box is as long as its vehicle, so this figure does not tell
    // the loaded length from the vehicle length.
    EXPECT_EQ(result->runningLength(), 40);
    // Each pallet carries 10 x 5 x 10 = 500, and there are two of them.
    EXPECT_DOUBLE_EQ(result->palletPackedVolume(), 1000.0);
    EXPECT_DOUBLE_EQ(result->palletMass(), 2.0);
    EXPECT_DOUBLE_EQ(result->palletVolume(), 2000.0);
    EXPECT_DOUBLE_EQ(result->palletTonnage(), 0.0);
    EXPECT_FALSE(result->allPallets());
    EXPECT_TRUE(resultOf({palletFilledTo(1, 1), nullptr})->allPallets());
    // Null entries are ignored beside a pallet, but a result with nothing else in it does not
    // count as all pallets.
    EXPECT_FALSE(resultOf({nullptr})->allPallets());

    // Unlimited vehicles, or no limit on mass, make the capacity totals -1.0.
    const Ptr<Vehicle> unlimited(new Vehicle("u", 10, 10, 10, 4294967295u, 100.0));
    const Ptr<PackResult> endless = resultOf({filledTo(8, 1), filledTo(8, 1, unlimited)});
    EXPECT_EQ(endless->freeVolume(), -1.0);
    EXPECT_EQ(endless->freeMass(), -1.0);
    EXPECT_DOUBLE_EQ(endless->vehicleVolume(), 2000.0);
    EXPECT_EQ(resultOf({filledTo(8, 4294967295u)})->vehicleVolume(), -1.0);
    const Ptr<Vehicle> noLimit(new Vehicle("n", 10, 10, 10, 1, -1.0));
    EXPECT_EQ(resultOf({filledTo(8, 1, noLimit)})->freeMass(), -1.0);
    EXPECT_EQ(resultOf({filledTo(8, 1, noLimit)})->vehicleTonnage(), -1.0);
}

TEST(PackResultTest, ElementsAreNumberedPerVehicleObject) {
    const Ptr<Vehicle> a(new Vehicle("a", 10, 10, 10, 5, 100.0));
    // The name and sizes repeat those of the first vehicle on purpose: numbering must go by the
    // object, so this one starts again at 1.
    const Ptr<Vehicle> b(new Vehicle("a", 10, 10, 10, 5, 100.0));
    const Ptr<PackResultElement> first = filledTo(1, 1, a), second = filledTo(1, 1, b),
                                 third = filledTo(1, 1, a);
    const Ptr<PackResultElement> none(new PackResultElement);
    const Ptr<PackResult> result = resultOf({first, nullptr, second, none, third});
    // Indexes and names are read only after this call. The third element is the second one on its
    // vehicle, so it gets 2, written with two digits in its name.
    result->numberElements();
    EXPECT_EQ(first->index(), 1u);
    EXPECT_EQ(second->index(), 1u);
    EXPECT_EQ(third->index(), 2u);
    EXPECT_EQ(none->index(), 1u);
    EXPECT_EQ(third->name(), "a:02");

    EXPECT_EQ(result->indexOf(third), 4u);
    // Null is reported as not found, which is the size 5, even though a null entry sits at
    // position 1.
    EXPECT_EQ(result->indexOf(nullptr), 5u);
    EXPECT_EQ(result->indexOf(filledTo(1, 1)), 5u);
    EXPECT_EQ(result->element(2), second);
    // A position past the end yields a null element instead of failing.
    EXPECT_FALSE(result->element(5));
}

TEST(PackResultTest, TakeOverMovesTheElements) {
    const Ptr<PackResultElement> a = filledTo(1, 1), b = filledTo(2, 1);
    const Ptr<PackResult> result = resultOf({filledTo(3, 1)});
    const Ptr<PackResult> other = resultOf({a, b});
    other->work_time = 12.0;
    // The element held before is dropped, not kept in front, so the size is 2 and not 3. The work
    // time travels with the elements and the source is left empty at 0.0.
    result->takeOver(other);
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ(result->element(0), a);
    EXPECT_EQ(result->element(1), b);
    EXPECT_EQ(result->workTime(), 12.0);
    EXPECT_TRUE(other->empty());
    EXPECT_EQ(other->workTime(), 0.0);

    // From itself or from nothing: nothing is lost.
    result->takeOver(result);
    result->takeOver(nullptr);
    EXPECT_EQ(result->size(), 2u);
    EXPECT_EQ(result->workTime(), 12.0);
}

TEST(PackResultTest, WorkTimeInWholeSecondsFromTheClock) {
    FixedClock clock(1000042);
    // The object is created by its class name, so this also covers the creator knowing PackResult.
    // The cast is asserted because the handle is used right after.
    Ptr<Root> made = createKbxObject("PackResult");
    const Ptr<PackResult> result = ptr_cast<PackResult>(made);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->workTime(), 0.0);
    EXPECT_TRUE(result->empty());
    // The argument is a start time, not a duration: the clock stands at 1000042, so 42 seconds are
    // stored.
    result->setWorkTime(1000000);
    EXPECT_EQ(result->workTime(), 42.0);
}

TEST(PackResultTest, FlagsChecksAndHeights) {
    const Ptr<PackResultElement> a = filledTo(1, 1), b = filledTo(2, 1);
    // Both flags are set explicitly so that the outcome does not rest on their default value.
    a->addpack_value = false;
    b->addpack_value = false;
    EXPECT_FALSE(resultOf({a, nullptr, b})->anyAddPack());
    b->addpack_value = true;
    EXPECT_TRUE(resultOf({a, nullptr, b})->anyAddPack());

    EXPECT_TRUE(resultOf({})->isValid(PackAlgParam()));
    EXPECT_TRUE(resultOf({a, nullptr, b})->isValid(PackAlgParam()));
    // The boxes are 5 high and the second starts at 4, so they share the layer from 4 to 5. One
    // invalid element is enough to fail the whole result.
    const Ptr<PackResultElement> broken =
        loadedElement(Ptr<IVehicle>(new Vehicle("v", 10, 10, 10, 1, -1.0)),
                      {oneBox(placed(goods(10, 10, 5), 0, 0, 0)), oneBox(placed(goods(10, 10, 5), 0, 0, 4))});
    EXPECT_FALSE(resultOf({broken, a})->isValid(PackAlgParam()));

    // A roofed vehicle counts with its roof, whatever the order; pallets and empty entries do not count.
    const Ptr<VehLorry> lorry(new VehLorry);
    lorry->setSize(0, 6000);
    lorry->setSize(1, 2400);
    lorry->setSize(2, 2400);
    // The body is 2200 high, lower than the lorry's 2400, so this vehicle can only win when its
    // roof is included.
    const Ptr<VehFreightCar> roofed(new VehFreightCar);
    roofed->setSize(0, 6000);
    roofed->setSize(1, 2800);
    roofed->setSize(2, 2200);
    roofed->setRoofSize(400);
    const uint32_t roofedHeight = roofed->fullHeight();
    // The checks below would prove nothing about the roof if the full height did not exceed the
    // lorry's.
    ASSERT_GT(roofedHeight, 2400u);
    const Ptr<PackResultElement> low = filledTo(1, 1, lorry), high = filledTo(1, 1, roofed);
    // At 9000 this pallet would be the highest of all if pallets were counted.
    const Ptr<PackResultElement> pallet = loadedElement(palletType(10, 10, 0, 9000), {});
    EXPECT_EQ(resultOf({low, high, pallet})->maxVehicleHeight(), roofedHeight);
    EXPECT_EQ(resultOf({pallet, nullptr, high, low})->maxVehicleHeight(), roofedHeight);
    EXPECT_EQ(resultOf({pallet})->maxVehicleHeight(), 0u);
}

// The check reaches the loaded pallets that the vehicles carry, and weighs: a carried pallet's boxes on one
// another, or a load above its pallet's or vehicle's tonnage while the algorithm weighs, fail it.
TEST(PackResultTest, TheCheckReachesCarriedPalletsAndWeighsTheLoads) {
    // A pallet of the tonnage holding two boxes of 30 kg, the second at the height.
    const auto pallet = [](double tonnage, int32_t secondAt) {
        const Ptr<PalletVehicle> type = palletType(10, 10, 1, 0);
        type->setTonnage(tonnage);
        // At height 5 the second box rests on the first; at 4 it cuts into it. Together they weigh
        // 60 kg, which is within a tonnage of 100 and above one of 50.
        return loadedElement(type, {oneBox(placed(goods(10, 10, 5, 30.0), 0, 0, 0)),
                                    oneBox(placed(goods(10, 10, 5, 30.0), 0, 0, secondAt))});
    };
    const auto carrying = [](const Ptr<PackResultElement>& loaded, double tonnage) {
        const Ptr<IItem3d> item(new PalletItem(loaded));
        return resultOf({loadedElement(Ptr<IVehicle>(new Vehicle("v", 10, 10, 20, 1, tonnage)),
                                       {oneBox(placed(item, 0, 0, 0))})});
    };
    // The text is printed when a row fails, to tell which case it was.
    struct Case {
        const char* what;
        Ptr<PackResult> result;
        PackAlgParam alg;
        bool valid;
    };
    // Each failing row breaks a single rule, so one missing check cannot hide behind another. The
    // last row has both loads too heavy but no overlap, and passes only because swTonnage is off.
    const std::vector<Case> cases = {
        {"within", carrying(pallet(100.0, 5), 100.0), PackAlgParam(), true},
        {"the pallet's boxes on one another", carrying(pallet(100.0, 4), 100.0), PackAlgParam(), false},
        {"the pallet over its tonnage", carrying(pallet(50.0, 5), 100.0), PackAlgParam(), false},
        {"the vehicle over its tonnage", carrying(pallet(100.0, 5), 50.0), PackAlgParam(), false},
        {"both over, weighing switched off", carrying(pallet(50.0, 5), 50.0), algWithOff({swTonnage}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result->isValid(c.alg), c.valid) << c.what;
}

TEST(PackResultTest, CombineLimitsFromEveryVehicle) {
    const Ptr<PackResult> result =
        resultOf({filledTo(1, 1, Ptr<IVehicle>(new Vehicle("a", 3000, 1000, 500, 1, 700.0))), nullptr,
                  Ptr<PackResultElement>(new PackResultElement),
                  filledTo(1, 1, Ptr<IVehicle>(new Vehicle("b", 2000, 1500, 500, 1, 900.0)))});
    const Ptr<LimitCombiner> combiner(new LimitCombiner);
    result->constrainCombine(Ptr<IBlockCombiner>(combiner));
    // Each limit is the largest over the vehicles on its own: 3000 comes from the first vehicle,
    // 1500 and 900 from the second. The null entry and the element without a vehicle add nothing.
    EXPECT_EQ(combiner->longSide, 3000u);
    EXPECT_EQ(combiner->middleSide, 1500u);
    EXPECT_EQ(combiner->mass, 900.0);
}

TEST(PackResultTest, CopyHasNewElementsCopiedOnce) {
    const Ptr<PackResultElement> shared = filledTo(4, 2);
    const Ptr<PackResult> result = resultOf({shared, nullptr, shared, filledTo(8, 1)});
    result->work_time = 7.0;
    // The map remembers which copy belongs to which original, so the element listed twice becomes
    // one copy listed twice. It must outlive the first copy here because it is used again below.
    CloneMap map;
    const Ptr<PackResult> copy(cloneAs<PackResult>(result.get(), &map));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 4u);
    EXPECT_EQ(copy->workTime(), 7.0);
    EXPECT_FALSE(copy->element(1));
    ASSERT_TRUE(copy->element(0));
    EXPECT_NE(copy->element(0), shared);
    EXPECT_EQ(copy->element(0), copy->element(2));
    EXPECT_EQ(copy->element(0)->quantity(), 2u);
    EXPECT_DOUBLE_EQ(copy->volumeQuality(), result->volumeQuality());

    // Copying again through the same map yields the same element copies.
    const Ptr<PackResult> again(cloneAs<PackResult>(result.get(), nullptr, new PackResult));
    // This copy was made without the map, so nothing ties it to the first one and its elements are
    // new.
    EXPECT_NE(again->element(0), copy->element(0));
    const Ptr<PackResult> sameMap(new PackResult);
    result->clone(&map, sameMap.get());
    EXPECT_EQ(sameMap->element(0), copy->element(0));
}

// A lorry carrying 2 loaded pallets of one kind (each 3 goods) and one loose box.
struct PalletLoad {
    // Members are initialized in the order they are declared, and each initializer uses earlier
    // ones: goods, pallet element, pallet item, truck, result. Reordering them would read handles
    // that are not yet set.
    Ptr<Item3dImpl> goods3 = goods(400, 400, 400, 20.0);
    Ptr<Item3dImpl> loose = goods(500, 500, 500, 30.0);
    Ptr<PackResultElement> pallet = loadedElement(
        palletType(1200, 800, 150, 1800, 25.0),
        {setOf({placed(goods3, 0, 0, 0), placed(goods3, 400, 0, 0), placed(goods3, 800, 0, 0)})}, 2);
    Ptr<PalletItem> loaded{new PalletItem(pallet)};
    // The same pallet item is placed twice, which is what makes the quantity of 2. A tonnage of
    // -1.0 leaves the mass unlimited.
    Ptr<PackResultElement> truck =
        loadedElement(Ptr<IVehicle>(new Vehicle("truck", 6000, 2400, 2400, 1, -1.0)),
                      {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(loaded, 1200, 0, 0)),
                       oneBox(placed(loose, 2400, 0, 0))});
    // The pallet element comes first and the truck second; the deep copy test relies on these
    // positions.
    Ptr<PackResult> result = resultOf({pallet, truck});
};

TEST(PackResultTest, ItemsCarriedWithPalletsResolved) {
    PalletLoad load;
    // Placed items: the loaded pallet counts as one item.
    const ItemQList placedList = load.result->vehicleItemQList();
    ASSERT_EQ(placedList.size(), 2u);
    EXPECT_TRUE(isSameObject(placedList.front().first, load.loaded));
    EXPECT_EQ(placedList.front().second, 2u);
    EXPECT_EQ(load.result->vehiclePlacedItemQMap().at(Ptr<IItem>(load.loaded)), 2u);
    // Goods: each loaded pallet brings its three pieces.
    const ItemQMap goodsMap = load.result->vehicleItemQMap();
    // Two pallets with three pieces each. The pallet element in the result is not counted a second
    // time beside the truck, which would give 12.
    EXPECT_EQ(goodsMap.at(Ptr<IItem>(load.goods3)), 6u);
    EXPECT_EQ(goodsMap.at(Ptr<IItem>(load.loose)), 1u);
    ItemQMap onPallets;
    // Only goods lying on pallets are added, so the loose box must not appear in the map.
    load.result->addPalletItems(onPallets, 1);
    EXPECT_EQ(onPallets.at(Ptr<IItem>(load.goods3)), 6u);
    EXPECT_EQ(onPallets.size(), 1u);
    // The truck's load: two pallets of 25 + 60 kg and the loose box.
    EXPECT_DOUBLE_EQ(load.result->packedMass(), 2 * 85.0 + 30.0);
}

TEST(PackResultTest, DeepCopyKeepsThePalletsAndTheirGoods) {
    PalletLoad load;
    CloneMap map;
    const Ptr<PackResult> copy(cloneAs<PackResult>(load.result.get(), &map));
    ASSERT_TRUE(copy);
    const Ptr<PackResultElement> truck = copy->element(1);
    ASSERT_TRUE(truck);
    // The first two sets of the truck each hold one placing of the same pallet item, so their
    // copies must again be one object.
    const Ptr<IItem> first = truck->packedSet(0)->front()->item();
    const Ptr<IItem> second = truck->packedSet(1)->front()->item();
    ASSERT_TRUE(ptr_cast<PalletItem>(first));
    EXPECT_FALSE(isSameObject(first, load.loaded));
    EXPECT_EQ(first, second);
    // The pallet element is copied once, shared by the result and the loaded pallet.
    EXPECT_EQ(ptr_cast<PalletItem>(first)->element(), copy->element(0));
    EXPECT_EQ(ptr_cast<PalletItem>(first)->quantity(), 2u);
    EXPECT_DOUBLE_EQ(copy->packedMass(), load.result->packedMass());
    const ItemQMap goodsMap = copy->vehicleItemQMap();
    EXPECT_EQ(goodsMap.size(), 2u);
    for (const auto& [item, count] : goodsMap)
        EXPECT_FALSE(isSameObject(item, load.goods3) || isSameObject(item, load.loose));
}

} // namespace
