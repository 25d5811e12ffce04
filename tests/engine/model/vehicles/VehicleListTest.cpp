/*
 * Exercises VehicleList as a container that may hold null entries, pallet types and repeated
 * vehicles, and VehicleInfo, the record that wraps a vehicle and passes questions on to it. The
 * list tests cover removal, totals, appending, limits and cloning; the record tests cover
 * delegation, the answers without a vehicle and copies. Two conventions run through them: a
 * quantity of UINT32_MAX is unlimited, and -1 as a total or tonnage means no limit. A cloned list
 * reuses copies the CloneMap already knows, while a cloned record shares its category but copies
 * its vehicle.
 */
#include "engine/model/vehicles/VehicleList.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "support/LimitCombiner.h"
#include "support/VehicleFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

template <class K>
Ptr<K> sizedVehicle(uint32_t l, uint32_t w, uint32_t h, uint32_t quantity, double tonnage) {
    Ptr<K> v(new K);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    v->setQuantity(quantity);
    v->setTonnage(tonnage);
    return v;
}

// The default tonnage of -1 means no limit, which leaves the list's tonnage total open as well.
Ptr<IVehicle> listedBox(uint32_t l, uint32_t w, uint32_t h, uint32_t quantity, double tonnage = -1.0) {
    return sizedVehicle<VehContainer>(l, w, h, quantity, tonnage);
}

// A pallet type of fixed answers.
class PalletTypeStub : public StubVehicle {
public:
    explicit PalletTypeStub(uint32_t n) : n(n) {}
    bool isPallet() const override { return true; }
    uint32_t quantity() const override { return n; }
    double tonnage() const override { return 250.0; }
    uint32_t n;
};

// Copies the entries into a vector so that tests can index them; the Ptrs still point at the
// list's own vehicles.
std::vector<Ptr<IVehicle>> listEntries(const VehicleList& list) {
    return std::vector<Ptr<IVehicle>>(list.container().begin(), list.container().end());
}

// Casting to const void* gives the address of the complete object, so pointers to different bases
// of one vehicle compare equal. Two null Ptrs count as the same too.
template <class A, class B> bool sameVehicle(const Ptr<A>& a, const Ptr<B>& b) {
    return dynamic_cast<const void*>(a.get()) == dynamic_cast<const void*>(b.get());
}

TEST(VehicleListTest, RemovingUnavailableEntries) {
    Ptr<VehicleList> list(new VehicleList);
    const Ptr<IVehicle> unlimited = listedBox(1, 1, 1, UINT32_MAX);
    list->pushBack(listedBox(1, 1, 1, 0));
    list->pushBack(unlimited);
    list->pushBack(nullptr);
    EXPECT_EQ(list->removeEmpty(), 2u);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front(), unlimited);

    const Ptr<IVehicle> usable = listedBox(1, 1, 1, 2);
    list->clear();
    list->pushBack(listedBox(1, 1, 1, 0));
    list->pushBack(usable);
    // The first entry is removed, so the iterator passed in must not be used again; the returned
    // one stands at the next usable entry, or at end() when none is left.
    auto found = list->removeEmptyFrom(list->begin());
    EXPECT_EQ(*found, usable);
    EXPECT_EQ(list->size(), 1u);
    list->clear();
    EXPECT_TRUE(list->removeEmptyFrom(list->begin()) == list->end());
    EXPECT_EQ(list->removeEmpty(), 0u);
}

TEST(VehicleListTest, TotalsCountsAndHeights) {
    Ptr<VehicleList> list(new VehicleList);
    EXPECT_EQ(list->totalQuantity(), 0);
    EXPECT_EQ(list->totalVolume(), 0.0);
    EXPECT_EQ(list->totalTonnage(), 0.0);
    EXPECT_EQ(list->maxVehicleHeight(), 0u);
    EXPECT_FALSE(list->hasPallets());
    EXPECT_FALSE(list->onlyPallets());
    EXPECT_FALSE(list->hasAxleLimits());

    list->pushBack(nullptr);
    // A null entry alone does not make a list of pallets: at least one pallet must be there, and
    // nulls beside it are skipped, as the last block shows.
    EXPECT_FALSE(list->onlyPallets());
    list->pushBack(listedBox(10, 10, 10, 2, 1000.0));
    const Ptr<VehFreightCar> car = sizedVehicle<VehFreightCar>(12000, 3000, 2000, 1, 500.0);
    car->setRoofSize(600);
    list->pushBack(car);
    list->pushBack(Ptr<IVehicle>(new PalletTypeStub(4)));
    // 2 + 1 + 4 = 7 pieces. The counts go by entries and the quantities by pieces, with pallets
    // kept apart: two vehicle entries make 3 pieces, one pallet entry makes 4.
    EXPECT_EQ(list->totalQuantity(), 7);
    EXPECT_EQ(list->vehicleCount(), 2);
    EXPECT_EQ(list->vehicleQuantity(), 3);
    EXPECT_EQ(list->palletCount(), 1);
    EXPECT_EQ(list->palletQuantity(), 4);
    // The freight car gives 2000 + 600 with its roof. Pallet types do not take part, so a list of
    // them answers 0.
    EXPECT_EQ(list->maxVehicleHeight(), 2600u);
    EXPECT_TRUE(list->hasPallets());
    EXPECT_FALSE(list->onlyPallets());
    EXPECT_EQ(list->totalTonnage(), 2000.0 + 500.0 + 4 * 250.0);
    // Volumes are weighted by quantity: two boxes of 1000, the car once with its roof, and four
    // pallets of the stub's 13600 x 2450 x 2700.
    const double volumes = 2 * 1000.0 + double(car->volume()) + 4 * double(13600.0L * 2450 * 2700);
    EXPECT_DOUBLE_EQ(list->totalVolume(), volumes);

    // One unlimited entry makes the sums over it unlimited.
    list->pushBack(listedBox(10, 10, 10, UINT32_MAX, 50.0));
    EXPECT_EQ(list->totalQuantity(), -1);
    EXPECT_EQ(list->vehicleQuantity(), -1);
    EXPECT_EQ(list->palletQuantity(), 4);
    EXPECT_EQ(list->totalVolume(), -1.0);
    EXPECT_EQ(list->totalTonnage(), -1.0);

    // No tonnage limit: the tonnage total is open while the volume still sums.
    Ptr<VehicleList> open(new VehicleList);
    open->pushBack(listedBox(10, 10, 10, 3));
    EXPECT_EQ(open->totalTonnage(), -1.0);
    EXPECT_EQ(open->totalVolume(), 3000.0);

    Ptr<VehicleList> pallets(new VehicleList);
    pallets->pushBack(Ptr<IVehicle>(new PalletTypeStub(1)));
    pallets->pushBack(nullptr);
    EXPECT_TRUE(pallets->onlyPallets());
    EXPECT_EQ(pallets->maxVehicleHeight(), 0u);
}

TEST(VehicleListTest, AppendSharesAndEnds) {
    Ptr<VehicleList> list(new VehicleList);
    const Ptr<IVehicle> a = listedBox(1, 1, 1, 1);
    list->pushBack(a);
    list->pushBack(nullptr);
    Ptr<VehicleList> other(new VehicleList);
    other->pushBack(listedBox(2, 2, 2, 1));
    list->append(other);
    ASSERT_EQ(list->size(), 3u);
    // Appending copies the Ptr and not the vehicle, so both lists hold one object.
    EXPECT_EQ(list->back(), other->front());

    // Appending a list to itself takes the three entries it began with and stops at six. Null
    // entries are carried along.
    list->append(list);
    const auto all = listEntries(*list);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[3], a);
    EXPECT_FALSE(all[4]);
    list->append(nullptr);
    EXPECT_EQ(list->size(), 6u);
}

TEST(VehicleListTest, CombinationLimitsOverEveryVehicle) {
    Ptr<VehicleList> list(new VehicleList);
    list->pushBack(listedBox(13600, 2450, 2700, 1, 20000.0));
    list->pushBack(nullptr);
    list->pushBack(Ptr<IVehicle>(new VehicleInfo));
    list->pushBack(listedBox(12000, 2900, 2500, 1, 24000.0));
    const Ptr<LimitCombiner> limits(new LimitCombiner);
    list->constrainCombine(limits);
    // The limits are maxima taken side by side: the longest side comes from the first vehicle, but
    // its middle side is its height of 2700 and loses to the 2900 of the last one. The null entry
    // and the record without a vehicle add nothing.
    EXPECT_EQ(limits->longSide, 13600u);
    EXPECT_EQ(limits->middleSide, 2900u);
    EXPECT_EQ(limits->mass, 24000.0);
}

TEST(VehicleListTest, LanguageAndAxles) {
    Ptr<VehicleList> list(new VehicleList);
    const Ptr<VehContainer> container(new VehContainer);
    const Ptr<VehLorry> lorry = sizedVehicle<VehLorry>(10000, 2450, 2700, 1, -1.0);
    list->pushBack(container);
    list->pushBack(nullptr);
    list->pushBack(Ptr<IVehicle>(new Vehicle));
    list->pushBack(lorry);
    list->setLanguage("ru");
    EXPECT_EQ(container->language(), "ru");
    EXPECT_EQ(lorry->language(), "ru");
    EXPECT_FALSE(list->hasAxleLimits());
    // Both axle positions are still 0 and fit the length of 10000, so one tonnage is enough.
    lorry->setFrontAxleTon(8000.0);
    EXPECT_TRUE(list->hasAxleLimits());
}

TEST(VehicleListTest, CopiesShareOneCopyPerVehicle) {
    Ptr<VehicleList> list(new VehicleList);
    const Ptr<IVehicle> a = listedBox(1, 2, 3, 1), b = listedBox(4, 5, 6, 1);
    list->pushBack(a);
    list->pushBack(nullptr);
    list->pushBack(b);
    list->pushBack(a);

    CloneMap map;
    const Ptr<IVehicle> earlier = listedBox(7, 7, 7, 1);
    // b counts as copied already: cloning must put the mapped vehicle in its place instead of a
    // new copy of b.
    map[b.get()] = earlier.get();
    Ptr<VehicleList> target(new VehicleList);
    target->pushBack(listedBox(9, 9, 9, 1));
    target->pushBack(listedBox(9, 9, 9, 1));
    EXPECT_EQ(list->clone(&map, target.get()), static_cast<Root*>(target.get()));
    const auto copied = listEntries(*target);
    // The target keeps its two entries and the four copies follow, so index 2 is the copy of a, 4
    // the mapped vehicle and 5 the second a, which reuses the first copy.
    ASSERT_EQ(copied.size(), 6u);
    EXPECT_EQ(copied[0]->size(0), 9u);
    EXPECT_FALSE(sameVehicle(copied[2], a));
    EXPECT_EQ(copied[2]->size(2), 3u);
    EXPECT_FALSE(copied[3]);
    EXPECT_EQ(copied[4], earlier);
    EXPECT_EQ(copied[5], copied[2]);
    EXPECT_EQ(map[list.get()], static_cast<Root*>(target.get()));

    // Copied into itself, the list doubles once.
    EXPECT_EQ(list->clone(nullptr, list.get()), static_cast<Root*>(list.get()));
    EXPECT_EQ(list->size(), 8u);

    const Ptr<Vehicle> notAList(new Vehicle);
    Ptr<Root> fresh(list->clone(nullptr, notAList.get()));
    EXPECT_EQ(fresh->typeId(), "VehicleList");
    EXPECT_EQ(dynamic_cast<VehicleList*>(fresh.get())->size(), 8u);
}

TEST(VehicleListTest, RecordWithoutVehicleIsUnavailable) {
    Ptr<VehicleList> list(new VehicleList);
    const Ptr<VehicleInfo> empty(new VehicleInfo);
    list->pushBack(empty);
    list->pushBack(listedBox(10, 10, 10, 2, 100.0));
    // The empty record answers quantity 0 and adds nothing to the sums, though it still counts as
    // one of the two vehicle entries. That same quantity is why removeEmpty() takes it out.
    EXPECT_EQ(list->totalQuantity(), 2);
    EXPECT_EQ(list->totalVolume(), 2000.0);
    EXPECT_EQ(list->totalTonnage(), 200.0);
    EXPECT_EQ(list->vehicleCount(), 2);
    EXPECT_EQ(list->maxVehicleHeight(), 10u);
    const Ptr<LimitCombiner> limits(new LimitCombiner);
    list->constrainCombine(limits);
    EXPECT_EQ(limits->longSide, 10u);
    EXPECT_EQ(list->removeEmpty(), 1u);
    EXPECT_FALSE(sameVehicle(list->front(), empty));
}

TEST(VehicleRecordTest, PassesQuestionsToItsVehicle) {
    const Ptr<VehFreightCar> car = sizedVehicle<VehFreightCar>(12000, 2800, 2600, 3, 30000.0);
    car->setRoofSize(400);
    const Ptr<VehicleInfo> record(new VehicleInfo);
    record->vehicle_value = car;
    record->descr_value = "descr";
    record->image_value = "small";
    record->image_value_big = "big";
    EXPECT_EQ(record->size(1), 2800u);
    EXPECT_EQ(record->tonnage(), 30000.0);
    EXPECT_EQ(record->kind(), 2);
    EXPECT_EQ(record->loadingKind(), 2);
    EXPECT_EQ(record->doorWidth(), 2800u);
    EXPECT_TRUE(sameVehicle(record->vehicle(), car));
    // The record answers the height of the box without the arc; the rise of 400 is reached through
    // roof().
    EXPECT_EQ(record->fullHeight(), 2600u);
    EXPECT_EQ(record->roof()->roofSize(), 400u);
    EXPECT_EQ(record->loadMass(), 0.0);
    EXPECT_EQ(record->info(), "descr");
    EXPECT_EQ(record->pict(), "small");
    EXPECT_EQ(record->image(), "big");
    car->setName("wagon");
    EXPECT_EQ(record->names(), (LanguageTexts{{"", "wagon"}}));
    record->setLanguage("ru");
    // The record does not take over the language; its own texts lie under the empty one.
    EXPECT_EQ(record->language(), "");

    // Setters reach the vehicle, so a second record sees them.
    const Ptr<VehicleInfo> second(new VehicleInfo);
    second->vehicle_value = car;
    EXPECT_TRUE(record->setDoorWidth(1000));
    record->setQuantity(8);
    EXPECT_EQ(second->doorWidth(), 1000u);
    EXPECT_EQ(second->quantity(), 8u);
}

TEST(VehicleRecordTest, WithoutVehicleAnswersNeutrally) {
    const Ptr<VehicleInfo> record(new VehicleInfo);
    EXPECT_FALSE(record->vehicle());
    EXPECT_EQ(record->size(0), 0u);
    EXPECT_EQ(record->quantity(), 0u);
    EXPECT_EQ(record->name(), "");
    EXPECT_EQ(record->tonnage(), 0.0);
    EXPECT_EQ(record->kind(), -100);
    EXPECT_EQ(record->loadingKind(), 0);
    EXPECT_EQ(record->doorWidth(), 0u);
    EXPECT_EQ(record->volume(), 0.0L);
    // With no vehicle to pass the values to, the setters change nothing, and setDoorHeight says so
    // with false.
    EXPECT_FALSE(record->setDoorHeight(5));
    record->setQuantity(5);
    record->takeQuantity(1);
    record->setSize(0, 5);
    EXPECT_EQ(record->quantity(), 0u);
    EXPECT_FALSE(record->comparePositions(nullptr, nullptr, 0));
    EXPECT_TRUE(record->names().empty());
    // The record's own description still appears as one entry under the empty language, while
    // names() has no vehicle to ask and stays empty.
    EXPECT_EQ(record->infos(), (LanguageTexts{{"", ""}}));
    EXPECT_FALSE(record->roof());
}

TEST(VehicleRecordTest, CopyKeepsTheCategoryAndCopiesTheVehicle) {
    const Ptr<VehicleCategory> category(new VehicleCategory);
    category->name_value = "reefers";
    const Ptr<VehicleInfo> record(new VehicleInfo);
    record->vehicle_value = sizedVehicle<VehLorry>(13600, 2450, 2700, 1, 20000.0);
    record->category_value = category;
    record->brand_value = "brand";
    record->param_list = {"a", "b"};
    const Ptr<VehicleInfo> sibling(new VehicleInfo);
    sibling->category_value = category;

    CloneMap map;
    Ptr<VehicleInfo> copy(dynamic_cast<VehicleInfo*>(record->clone(&map, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->category_value, category);
    ASSERT_TRUE(copy->vehicle_value);
    EXPECT_FALSE(sameVehicle(copy->vehicle_value, record->vehicle_value));
    EXPECT_EQ(copy->vehicle_value->size(0), 13600u);
    EXPECT_EQ(copy->vehicle_value->kind(), 1);
    // The vehicle's copy is not entered in the map, unlike the record's own, so the map cannot
    // lead another record to it.
    EXPECT_EQ(map.count(record->vehicle_value.get()), 0u);
    EXPECT_EQ(copy->brand(), "brand");
    EXPECT_EQ(copy->param_list, (std::list<std::string>{"a", "b"}));

    // Into an existing record: texts, list, category and vehicle are replaced; the count stays.
    const Ptr<VehicleInfo> target(new VehicleInfo);
    // Three old entries against two new ones show that the list is replaced as a whole and not
    // overwritten from the front.
    target->param_list = {"x", "y", "z"};
    target->vehicle_value = Ptr<IVehicle>(new Vehicle);
    const int32_t refs = target->refCount();
    EXPECT_EQ(record->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->refCount(), refs);
    EXPECT_EQ(target->param_list.size(), 2u);
    EXPECT_EQ(target->vehicle_value->kind(), 1);
    EXPECT_EQ(map[record.get()], static_cast<Root*>(target.get()));

    Ptr<VehicleInfo> bare(dynamic_cast<VehicleInfo*>(sibling->clone(nullptr, nullptr)));
    EXPECT_FALSE(bare->vehicle_value);
    EXPECT_EQ(bare->category_value, category);
}

TEST(VehicleRecordTest, CategoryCopies) {
    const Ptr<VehicleCategory> category(new VehicleCategory);
    EXPECT_EQ(category->kind_value, 0);
    category->name_value = "n";
    category->descr_value = "d";
    // 65535 is the largest value of an unsigned 16-bit number, the UShort as which kind_value is
    // stored.
    category->kind_value = 65535;
    const Ptr<VehicleCategory> target(new VehicleCategory);
    EXPECT_EQ(category->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->name_value, "n");
    EXPECT_EQ(target->kind_value, 65535);
    // The temporary Ptr lives until the end of the full expression, so the target of the wrong
    // kind still exists while clone looks at it.
    Ptr<Root> fresh(category->clone(nullptr, Ptr<Vehicle>(new Vehicle).get()));
    ASSERT_TRUE(dynamic_cast<VehicleCategory*>(fresh.get()));
    EXPECT_EQ(dynamic_cast<VehicleCategory*>(fresh.get())->descr_value, "d");
    EXPECT_EQ(fresh->refCount(), 1);
}

} // namespace
