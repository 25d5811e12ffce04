// The driver around one vehicle: the pack manager it makes, the pack of one vehicle, the repetition of
// a load and the prepared data.
#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/packer/ItemQMapRepeats.h"
#include "support/AlgorithmCreators.h"
#include "support/FixedClock.h"
#include "support/PackerFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Takes the driver through the work on one vehicle: choosing a manager by name, making and
// attaching it, packing into a new element, and repeating that load on further vehicles.
// CarryDriver works with a filler in place of a real packing algorithm; its fields steer how much
// is packed and its counters show which calls reached it. Each test gets a new driver and logger,
// so counters and log start empty, while the creators are registered once for the suite because
// managers are looked up by name.
class KubrixVehicleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
    void SetUp() override {
        driver = new CarryDriver;
        log = new ProcLogger;
        driver->attached = log;
    }

    Ptr<CarryDriver> driver;
    Ptr<ProcLogger> log;
};

// A driver that names the manager itself.
class NamingDriver : public KubrixImpl {
public:
    std::string managerName(const uint8_t&) const override { return name; }
    std::string name;
};

TEST_F(KubrixVehicleTest, ManagerNameFollowsLoadingKindAndStyle) {
    const Ptr<KubrixImpl> plain(new KubrixImpl);
    struct Case {
        uint8_t kind;
        uint8_t algKind;
        uint8_t style;
        const char* name;
    };
    // For kind 1 the style counts only with algorithm kind 0: style 2 gives MinZ, 3 gives MaxSq,
    // the others the plain lorry. Kind 2 stays a wagon despite style 3, kind 3 gives MinZ even
    // with style 0, and kinds 0 and 4 give an empty name.
    for (const Case c : {Case{1, 0, 2, "PackManagerLorryMinZ"}, Case{1, 0, 3, "PackManagerLorryMaxSq"},
                         Case{1, 0, 0, "PackManagerLorry"}, Case{1, 0, 1, "PackManagerLorry"},
                         Case{1, 0, 5, "PackManagerLorry"}, Case{1, 1, 3, "PackManagerLorry"},
                         Case{1, 7, 3, "PackManagerLorry"}, Case{2, 0, 3, "PackManagerWagon"},
                         Case{3, 1, 0, "PackManagerLorryMinZ"}, Case{0, 0, 3, ""}, Case{4, 0, 2, ""}}) {
        plain->alg_kind = c.algKind;
        plain->pack_alg3d->setStyle(c.style);
        EXPECT_EQ(plain->managerName(c.kind), c.name)
            << int(c.kind) << " " << int(c.algKind) << " " << int(c.style);
    }
    // A stored kind 7 packs by plane sets with the plain lorry.
    plain->alg_kind = 7;
    // Style 3 would give MaxSq with algorithm kind 0. Here it is ignored, although currentAlg3d()
    // returns the same plane-set algorithm that holds the style.
    plain->pack_alg3d->setStyle(3);
    EXPECT_EQ(plain->currentAlg3d(), plain->pack_alg3d);
    EXPECT_EQ(plain->managerName(1), "PackManagerLorry");
    // Without a plane-set algorithm the plain lorry.
    plain->alg_kind = 0;
    plain->pack_alg3d = nullptr;
    EXPECT_EQ(plain->managerName(1), "PackManagerLorry");
}

TEST_F(KubrixVehicleTest, ManagersAreMadeByNameWithFallbacks) {
    const Ptr<NamingDriver> naming(new NamingDriver);
    const Ptr<RecordingLogger> warnings(new RecordingLogger);
    naming->attached = warnings;
    const Ptr<IVehicle> vehicle(stockVehicle("van", 1));

    naming->name = "PackManagerLorryMinZ";
    EXPECT_EQ(naming->createManager(vehicle)->typeId(), "PackManagerLorryMinZ");
    // An empty name and "-" count as no choice: the manager is MaxSq and nothing is logged, unlike
    // the unknown names below, which fall back to the plain lorry with a warning.
    for (const char* name : {"", "-"}) {
        naming->name = name;
        EXPECT_TRUE(ptr_cast<PackManagerLorryMaxSq>(naming->createManager(vehicle))) << name;
    }
    EXPECT_TRUE(warnings->lines.empty());

    // A name the registry does not know, and one it makes as another kind of object.
    for (const char* name : {"NoSuchManager", "PackAlg3d"}) {
        naming->name = name;
        const Ptr<IPackManager> made = naming->createManager(vehicle);
        EXPECT_EQ(made->typeId(), "PackManagerLorry") << name;
        EXPECT_EQ(textsOf(*warnings, "W", "KubrixImpl_ManagerError").back(),
                  std::string("Can't create manager whit name \"") + name +
                      "\", use default manager instead this.");
    }
    EXPECT_EQ(warnings->count("W", "KubrixImpl_ManagerError"), 2u);
}

TEST_F(KubrixVehicleTest, ManagerGetsPrincipleDoorAreaAndTheWholeVehicle) {
    const Ptr<IVehicle> vehicle(stockVehicle("van", 1));
    driver->filler->styleByte = 5;
    auto first = ptr_cast<CarryManager>(driver->createManager(vehicle));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->principle, 5);
    EXPECT_EQ(first->door, 1000u);
    EXPECT_EQ(first->lastFactor, 1.0);
    EXPECT_EQ(first->lastAxis, 0);
    EXPECT_EQ(first->vehicle(), vehicle);
    driver->door_area = 700;
    EXPECT_EQ(ptr_cast<CarryManager>(driver->createManager(vehicle))->door, 700u);

    driver->refused = {"van"};
    // A refused attach makes createManager return null rather than a manager without a vehicle, so
    // callers have to check.
    EXPECT_FALSE(driver->createManager(vehicle));
    EXPECT_FALSE(driver->attachVehicle(nullptr, Ptr<IPackManager>(first)));
    EXPECT_FALSE(driver->KubrixImpl::attachVehicle(vehicle, nullptr));
}

TEST_F(KubrixVehicleTest, OneVehicleIsPackedIntoANewElement) {
    const Ptr<ItemList> items(new ItemList);
    const Ptr<Item3dImpl> a = plainItem("a", 100, 100, 100, 25);
    items->push_back(a);
    driver->filler->planesPerPack = 2;
    const Ptr<StockVehicle> vehicle = stockVehicle("van", 3);
    const Ptr<PackResultElement> element = driver->packVehicle(items, vehicle, nullptr);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->vehicle(), Ptr<IVehicle>(vehicle));
    EXPECT_EQ(element->quantity(), 1u);
    EXPECT_EQ(element->packManager()->size(), 2u);
    EXPECT_EQ(a->quantity(), 5u);
    // Packing a vehicle does not use up its stock; repeatElement() is the step that lowers it.
    EXPECT_EQ(vehicle->stock, 3u);
    EXPECT_EQ(textsOf(*log, "M", ""),
              (std::vector<std::string>{"Start pack van by 25 items",
                                        "End pack van, packed: 20 items, remainds: 5 items"}));
    EXPECT_EQ(driver->filler->selfPrepares, 1);
}

TEST_F(KubrixVehicleTest, EmptyListsPreparedDataAndRefusedVehicles) {
    const Ptr<ItemList> items(new ItemList);
    const Ptr<StockVehicle> vehicle = stockVehicle("van", 1);
    // No piece: both lines with 0, and the algorithm is still called.
    driver->packVehicle(items, vehicle, Ptr<Root>(new ItemList));
    EXPECT_EQ(driver->filler->packs, 1);
    // An ItemList is not a run's prepared data, so it is dropped and the algorithm gets null.
    EXPECT_FALSE(driver->filler->lastPrepared);
    EXPECT_EQ(textsOf(*log, "M", ""),
              (std::vector<std::string>{"Start pack van by 0 items",
                                        "End pack van, packed: 0 items, remainds: 0 items"}));

    // A run's prepared data reaches the algorithm.
    const Ptr<KubrixImpl::PreprocImpl> run(new KubrixImpl::PreprocImpl);
    run->prepared = new ItemList;
    driver->packVehicle(items, vehicle, Ptr<Root>(run.get()));
    EXPECT_EQ(driver->filler->lastPrepared, run->prepared);

    // No manager: an element without manager and vehicle, quantity 0, no end line.
    log->lines.clear();
    driver->refused = {"van"};
    const Ptr<PackResultElement> none = driver->packVehicle(items, vehicle, nullptr);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->packManager());
    EXPECT_FALSE(none->vehicle());
    EXPECT_EQ(none->quantity(), 0u);
    EXPECT_EQ(textsOf(*log, "M", ""), (std::vector<std::string>{"Start pack van by 0 items"}));
    // Still 2, from the two packs above: without a manager the algorithm is not called.
    EXPECT_EQ(driver->filler->packs, 2);
}

TEST_F(KubrixVehicleTest, EndLineCountsThePiecesInsideBlocks) {
    const Ptr<Item3dImpl> a = plainItem("a", 100, 100, 100, 12);
    // Two blocks of three a are 6 pieces; counting entries would give 2 in the end line.
    const Ptr<TestBlock> block(new TestBlock({{Ptr<IItem>(a), 3}}, 2));
    const Ptr<ItemList> items(new ItemList);
    items->push_back(Ptr<IItem>(block));
    driver->filler->anyEntry = true;
    driver->packVehicle(items, stockVehicle("van", 1), nullptr);
    EXPECT_EQ(textsOf(*log, "M", "").back(), "End pack van, packed: 6 items, remainds: 0 items");
}

TEST_F(KubrixVehicleTest, PassedDeadlineStopsAtTheAttachStep) {
    // The clock stands still past the deadline, so the throw does not hang on how fast the test
    // runs.
    FixedClock clock(5000);
    driver->startTime = 4000000;
    driver->deadline = 4500000;
    const Ptr<ItemList> items(new ItemList);
    items->push_back(plainItem("a", 100, 100, 100, 4));
    EXPECT_THROW(driver->packVehicle(items, stockVehicle("van", 1), nullptr), DeadLineException);
    EXPECT_EQ(driver->filler->packs, 0);
    EXPECT_EQ(items->front()->quantity(), 4u);
}

TEST_F(KubrixVehicleTest, LoadsRepeatAsOftenAsVehiclesAndItemsAllow) {
    const Ptr<Item3dImpl> a = plainItem("a", 100, 100, 100);
    const Ptr<IItem3d> a3(a.get());
    const Ptr<PackResultElement> element = loadedElement(
        stockVehicle("van", 1),
        {setOf({placed(a3, 0, 0, 0), placed(a3, 100, 0, 0), placed(a3, 200, 0, 0), placed(a3, 300, 0, 0)})});
    struct Case {
        uint32_t stock;
        uint32_t count;
        uint32_t stockAfter;
    };
    // Each load takes 4 of the 10 pieces, so the items allow 2 repeats; the third case stops at 1
    // because of the stock. An unlimited stock stays unlimited instead of being counted down.
    for (const Case c :
         {Case{5, 2, 3}, Case{StockVehicle::unlimited, 2, StockVehicle::unlimited}, Case{1, 1, 0}}) {
        // The item and the element are shared by the cases and changed by repeatElement(), so both
        // are set back first.
        a->setQuantity(10);
        element->setQuantity(1);
        const Ptr<StockVehicle> vehicle = stockVehicle("van", c.stock);
        // repeatCount() only calculates. Were it to take pieces or vehicles, repeatElement() after
        // it would find less.
        EXPECT_EQ(driver->repeatCount(element, vehicle, 0), c.count);
        EXPECT_EQ(driver->repeatElement(element, vehicle, 0), c.count);
        EXPECT_EQ(a->quantity(), 10 - 4 * c.count);
        EXPECT_EQ(vehicle->stock, c.stockAfter);
        EXPECT_EQ(element->quantity(), 1 + c.count);
    }
    // Skipping every packed set repeats nothing.
    a->setQuantity(10);
    const Ptr<StockVehicle> vehicle = stockVehicle("van", 5);
    // The load has one packed set, so skipping 1 leaves none, and an empty load gives 0 repeats
    // and not an endless number.
    EXPECT_EQ(driver->repeatCount(element, vehicle, 1), 0u);
    EXPECT_EQ(driver->repeatElement(element, vehicle, 1), 0u);
    EXPECT_EQ(a->quantity(), 10u);
    EXPECT_EQ(vehicle->stock, 5u);
}

TEST_F(KubrixVehicleTest, LoadOfBlocksTakesTheBlocksItems) {
    const Ptr<Item3dImpl> a = plainItem("a", 100, 100, 100, 9);
    const Ptr<Item3dImpl> b = plainItem("b", 100, 100, 100, 5);
    const Ptr<TestBlock> block(new TestBlock({{Ptr<IItem>(a), 4}, {Ptr<IItem>(b), 1}}, 1));
    const Ptr<PackResultElement> element =
        loadedElement(stockVehicle("van", 1), {setOf({placed(Ptr<IItem3d>(block.get()), 0, 0, 0)})});
    const Ptr<StockVehicle> vehicle = stockVehicle("van", StockVehicle::unlimited);
    // The block is resolved into its goods: a allows 9 / 4 = 2 loads, b allows 5 / 1 = 5, and the
    // smaller counts. Two loads take 8 a and 2 b; the block's own quantity of 1 sets no limit.
    EXPECT_EQ(driver->repeatElement(element, vehicle, 0), 2u);
    EXPECT_EQ(a->quantity(), 1u);
    EXPECT_EQ(b->quantity(), 3u);
}

TEST_F(KubrixVehicleTest, ItemQMapRepeatsAndTakes) {
    EXPECT_EQ(itemQMapRepeats(ItemQMap()), 0u);
    const Ptr<IItem> x(plainItem("x", 1, 1, 1, 7)), y(plainItem("y", 1, 1, 1, 10));
    // A count of 0 pieces cannot be divided by, so a map with nothing but such entries has to give
    // 0 repeats.
    ItemQMap zeros{{x, 0}, {y, 0}};
    EXPECT_EQ(itemQMapRepeats(zeros), 0u);
    takeItemQMap(zeros, 5);
    EXPECT_EQ(x->quantity(), 7u);
    ItemQMap map{{x, 2}, {y, 3}};
    // x allows 7 / 2 = 3 and y allows 10 / 3 = 3. The caller may take fewer than that: two loads
    // leave 7 - 4 = 3 and 10 - 6 = 4.
    EXPECT_EQ(itemQMapRepeats(map), 3u);
    takeItemQMap(map, 0);
    EXPECT_EQ(x->quantity(), 7u);
    takeItemQMap(map, 2);
    EXPECT_EQ(x->quantity(), 3u);
    EXPECT_EQ(y->quantity(), 4u);
}

TEST_F(KubrixVehicleTest, RestorePreparedOnlyTakesARunsPreparedData) {
    // Null and an object of another type are accepted and ignored without a refresh, so callers
    // need not test what they hold.
    driver->restorePrepared(nullptr);
    driver->restorePrepared(Ptr<Root>(new ItemList));
    EXPECT_EQ(driver->filler->refreshes, 0);
    const Ptr<KubrixImpl::PreprocImpl> run(new KubrixImpl::PreprocImpl);
    run->prepared = new ItemList;
    driver->restorePrepared(Ptr<Root>(run.get()));
    EXPECT_EQ(driver->filler->refreshes, 1);
    EXPECT_EQ(driver->filler->lastRefreshed, run->prepared);
}

} // namespace
