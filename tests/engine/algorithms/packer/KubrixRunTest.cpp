// The driver's pack runs: the start of a run, the vehicle loop, the add-packing into an earlier result
// and the packing of a whole task, with the 3D algorithm of the tests.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/AlgorithmCreators.h"
#include "support/FixedClock.h"
#include "support/PackerFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Runs CarryDriver on small hand-made lists and checks what it leaves behind. The fixture gives
// each test a fresh driver, log, item list, vehicle list and result; the helpers fill them before
// a call to startPack, packVehicles, addPackElements or pack. The driver takes pieces and stock
// from the very objects the tests hold, so those pointers show afterwards what is left. The log
// collects messages, the progress share of each process and the progress values, and many
// expectations compare these lines word for word.
class KubrixRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
    void SetUp() override {
        driver = new CarryDriver;
        log = new ProcLogger;
        driver->attached = log;
        items = new ItemList;
        vehicles = new VehicleList;
        result = new PackResult;
    }
    Ptr<Item3dImpl> addItem(const std::string& name, uint32_t quantity) {
        const Ptr<Item3dImpl> item = plainItem(name, 100, 100, 100, quantity);
        items->push_back(item);
        return item;
    }
    Ptr<StockVehicle> addVehicle(const std::string& name, uint32_t stock) {
        const Ptr<StockVehicle> vehicle = stockVehicle(name, stock);
        vehicles->push_back(vehicle);
        return vehicle;
    }
    // Builds one entry of an earlier result: quantity is the number of equally loaded vehicles,
    // planes the number of sets in each. The packed piece belongs to an item of its own that is
    // not in items, so it changes no quantity a test checks.
    Ptr<PackResultElement> addElement(uint32_t quantity, bool addPack, uint32_t planes = 1) {
        std::vector<Ptr<IPackedSet>> sets;
        const Ptr<Item3dImpl> old = plainItem("old", 100, 100, 100);
        for (uint32_t i = 0; i < planes; ++i)
            sets.push_back(setOf({placed(Ptr<IItem3d>(old.get()), 0, 0, static_cast<int32_t>(i * 100))}));
        const Ptr<PackResultElement> element = loadedElement(stockVehicle("old", 0), sets, quantity);
        element->addpack_value = addPack;
        result->push_back(element);
        return element;
    }
    std::vector<std::string> parts(const std::string& process) const {
        // The closing bar belongs to the pattern: a search for PCK would otherwise also catch the
        // lines of PCK-V.
        return log->with("start|" + process + "|");
    }

    Ptr<CarryDriver> driver;
    Ptr<ProcLogger> log;
    Ptr<ItemList> items;
    Ptr<VehicleList> vehicles;
    Ptr<PackResult> result;
};

TEST_F(KubrixRunTest, StartCopiesTheListAndAppendsTheBlocks) {
    const Ptr<BlockMaker> combiner(new BlockMaker);
    combiner->blocks = 3;
    driver->block_combiner = combiner;
    const Ptr<Item3dImpl> a = addItem("a", 4);
    const Ptr<Item3dImpl> b = addItem("b", 6);
    // A block already in the list counts in neither number but is copied.
    const Ptr<TestBlock> given(new TestBlock({{Ptr<IItem>(a), 2}}, 1));
    items->push_back(Ptr<IItem>(given));
    const Ptr<ItemList> run = driver->startPack(items, nullptr, nullptr);
    // Three entries are copied and three blocks follow them, 3 + 3 = 6. The blocks go into the
    // returned list only; the caller's list stays at 3.
    ASSERT_EQ(run->size(), 6u);
    EXPECT_EQ(entries(*run)[0], static_cast<const IItem*>(a.get()));
    EXPECT_EQ(entries(*run)[2], static_cast<const IItem*>(given.get()));
    EXPECT_EQ(items->size(), 3u);
    EXPECT_EQ(combiner->context, static_cast<IKubrix*>(driver.get()));
    EXPECT_EQ(combiner->resets, 1);
    // Pieces are summed over the plain items, 4 + 6 = 10. The combiner's message below counts list
    // entries instead, so there the given block is one of the 3 items.
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_start"),
              (std::vector<std::string>{"PCK: start pack 10 items of 2 types."}));
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_cmbine"),
              (std::vector<std::string>{"PCK: block combined, 3 items => 3 blocks."}));
}

TEST_F(KubrixRunTest, BlockStaffCapsTheCombinerUnlessAConstrainerWentLower) {
    const Ptr<BlockMaker> combiner(new BlockMaker);
    driver->block_combiner = combiner;
    addItem("a", 4);
    struct Case {
        uint32_t staff;
        uint32_t algorithmCap;
        uint32_t cap;
    };
    // The smaller of the two non-zero values remains, and 0 stands for no cap. With staff 5, an
    // algorithm cap of 3 stays, while 8 comes down to 5 and 0 becomes 5. With staff 0 the 8 is
    // left alone.
    for (const Case c : {Case{5, 3, 3}, Case{5, 0, 5}, Case{5, 8, 5}, Case{0, 8, 8}}) {
        const Ptr<NoBlockFiller> rows(new NoBlockFiller);
        driver->rows_alg3d = rows;
        driver->alg_kind = 1;
        driver->block_staff = c.staff;
        // The row filler's constraint sets the cap to 1; set it again to the case's value after it.
        struct Capper : ICombineConstrainer {
            uint32_t cap;
            void constrainCombine(const Ptr<IBlockCombiner>& k) override { k->setItemCap(cap); }
        };
        driver->alg_kind = 0;
        const Ptr<Capper> capper(new Capper);
        capper->cap = c.algorithmCap;
        driver->startPack(items, capper.get(), nullptr);
        EXPECT_EQ(combiner->cap, c.cap) << c.staff << " " << c.algorithmCap;
    }
}

TEST_F(KubrixRunTest, RowAlgorithmLetsTheCombinerMakeNoBlock) {
    addItem("a", 40);
    addItem("b", 30);
    // Uniform blocks only.
    ptr_cast<BlockCombinerUM>(driver->block_combiner)->setMaxIter(0);
    const Ptr<ItemList> combined = driver->startPack(items, nullptr, nullptr);
    ASSERT_GT(combined->size(), 2u);

    driver->rows_alg3d = new NoBlockFiller;
    driver->alg_kind = 1;
    log->lines.clear();
    const Ptr<ItemList> plain = driver->startPack(items, nullptr, nullptr);
    EXPECT_EQ(plain->size(), 2u);
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_cmbine"),
              (std::vector<std::string>{"PCK: block combined, 2 items => 0 blocks."}));

    // Without a combiner nothing is combined.
    driver->block_combiner = nullptr;
    EXPECT_EQ(driver->startPack(items, nullptr, nullptr)->size(), 2u);
}

TEST_F(KubrixRunTest, NothingAvailableMeansNoVehicleIsTried) {
    addItem("a", 0);
    addVehicle("van", 3);
    // An item with quantity 0 is in the list but offers nothing to pack, so van gets neither a
    // pack attempt nor a log line in spite of its stock of 3.
    EXPECT_FALSE(driver->packVehicles(result, vehicles, items, nullptr));
    EXPECT_EQ(driver->filler->packs, 0);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_TRUE(result->empty());
}

TEST_F(KubrixRunTest, VehicleLoopRepeatsLoadsAndSkipsEmptyStocks) {
    const Ptr<Item3dImpl> a = addItem("a", 25);
    driver->filler->planesPerPack = 1;
    addVehicle("none", 0);
    const Ptr<StockVehicle> van = addVehicle("van", StockVehicle::unlimited);
    const Ptr<StockVehicle> spare = addVehicle("spare", 1);
    EXPECT_TRUE(driver->packVehicles(result, vehicles, items, nullptr));
    // 10 pieces a vehicle: one pack and one repetition, then the last 5 pieces.
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ(result->front()->quantity(), 2u);
    EXPECT_EQ(result->back()->quantity(), 1u);
    EXPECT_EQ(driver->filler->packs, 2);
    EXPECT_EQ(a->quantity(), 0u);
    EXPECT_EQ(van->stock, StockVehicle::unlimited);
    EXPECT_EQ(spare->stock, 1u);
    EXPECT_EQ(textsOf(*log, "M", "pck_v_start"),
              (std::vector<std::string>{"~~~: start packing 25 items to vehicle 'van'.",
                                        "~~~: start packing 5 items to vehicle 'van'."}));
    EXPECT_EQ(textsOf(*log, "M", "pck_v_finish"),
              (std::vector<std::string>{"~~~: vehicle van packed 2 times by 10 items, 5 items remainds.",
                                        "~~~: vehicle van packed 1 times by 5 items, 0 items remainds."}));
    // The part is halved for each pack attempt, not for each vehicle loaded: the repeated load
    // shares the 0.5 of the first attempt, and the last 5 pieces get 0.25.
    EXPECT_EQ(parts("PCK-V"), (std::vector<std::string>{"start|PCK-V|0.5", "start|PCK-V|0.25"}));
}

TEST_F(KubrixRunTest, VehicleLoopStopsAtTheStock) {
    const Ptr<Item3dImpl> a = addItem("a", 45);
    driver->filler->planesPerPack = 1;
    const Ptr<StockVehicle> van = addVehicle("van", 3);
    // 45 pieces would fill van four times at 10 each, but the stock of 3 ends the repetition. 3 *
    // 10 = 30 pieces leave and 15 stay, and the call still gives true because something was
    // packed.
    EXPECT_TRUE(driver->packVehicles(result, vehicles, items, nullptr));
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(result->front()->quantity(), 3u);
    EXPECT_EQ(van->stock, 0u);
    EXPECT_EQ(a->quantity(), 15u);
}

TEST_F(KubrixRunTest, EmptyPackIsDroppedAndStillHalvesTheNextPart) {
    addItem("a", 5);
    driver->refused = {"bad"};
    addVehicle("bad", 2);
    addVehicle("van", 1);
    addVehicle("never", 1);
    // The vehicle bad is started once, although its stock is 2, and yields nothing. Its 0.5 of the
    // progress is spent, so van gets 0.25, takes all 5 pieces and thereby ends the loop.
    EXPECT_TRUE(driver->packVehicles(result, vehicles, items, nullptr));
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(result->front()->vehicle()->name(), "van");
    EXPECT_EQ(parts("PCK-V"), (std::vector<std::string>{"start|PCK-V|0.5", "start|PCK-V|0.25"}));
    // The vehicle that was never needed is never logged.
    for (const std::string& line : textsOf(*log, "M", "pck_v_start"))
        EXPECT_EQ(line.find("never"), std::string::npos);
}

TEST_F(KubrixRunTest, FortyPassesKeepHalvingThePart) {
    for (int i = 0; i < 40; ++i)
        addItem("i" + std::to_string(i), 1);
    driver->filler->planesPerPack = 1;
    addVehicle("van", StockVehicle::unlimited);
    // Each item type has a single piece, so no load can be repeated: 40 passes give 40 elements,
    // each pass with half the progress of the one before.
    driver->packVehicles(result, vehicles, items, nullptr);
    const std::vector<std::string> seen = parts("PCK-V");
    ASSERT_EQ(seen.size(), 40u);
    char expected[64];
    // The last part is 2 to the power of -40, finer than 1 divided by a 32-bit integer can
    // express. The format has to match the log's, since the lines are compared as text.
    std::snprintf(expected, sizeof expected, "start|PCK-V|%.12g", std::ldexp(1.0, -40));
    EXPECT_EQ(seen.back(), expected);
    EXPECT_EQ(result->size(), 40u);
}

TEST_F(KubrixRunTest, DeadlineInASecondVehicleKeepsTheFirstAndPutsThePiecesBack) {
    const Ptr<Item3dImpl> a = addItem("a", 30);
    driver->filler->planesPerPack = 1;
    driver->filler->failOnPack = 2;
    addVehicle("first", 1);
    const Ptr<StockVehicle> second = addVehicle("second", 1);
    // The first vehicle takes 10 of the 30 pieces and its element is complete. The second pack
    // throws, and its pieces must be back before the exception reaches the caller, hence 20 left
    // and the stock still at 1. Otherwise pieces would be missing from both the items and the
    // result.
    EXPECT_THROW(driver->packVehicles(result, vehicles, items, nullptr), DeadLineException);
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(a->quantity(), 20u);
    EXPECT_EQ(second->stock, 1u);
}

TEST_F(KubrixRunTest, AddPackingSkipsElementsWithoutTheFlagAndDropsUsedUpOnes) {
    addItem("a", 6);
    addElement(2, false);
    addElement(2, false);
    EXPECT_FALSE(driver->addPackElements(result, items, nullptr));
    EXPECT_EQ(driver->filler->packs, 0);
    EXPECT_TRUE(parts("ADD-V").empty());
    EXPECT_EQ(result->size(), 2u);

    const Ptr<PackResultElement> used = addElement(0, true);
    // Quantity 0 stands for no vehicle, so the flagged element leaves the list without a pack
    // attempt and 3 entries become 2. The result is false all the same, as no piece was packed.
    EXPECT_FALSE(driver->addPackElements(result, items, nullptr));
    EXPECT_EQ(result->size(), 2u);
    EXPECT_EQ(driver->filler->packs, 0);
}

TEST_F(KubrixRunTest, AddPackingRepeatsTheAddedPlanes) {
    const Ptr<Item3dImpl> a = addItem("a", 6);
    driver->filler->planesPerPack = 1;
    driver->filler->perPlane = 3;
    const Ptr<PackResultElement> e = addElement(4, true, 2);
    // One plane takes 3 pieces, so the 6 pieces allow it 6 / 3 = 2 times. The element of 4
    // vehicles is therefore split: a new one in front with 2 vehicles and 2 + 1 = 3 planes, and
    // the old one with the other 2 vehicles.
    EXPECT_TRUE(driver->addPackElements(result, items, nullptr));
    ASSERT_EQ(result->size(), 2u);
    const Ptr<PackResultElement> r = result->front();
    EXPECT_EQ(result->back(), e);
    EXPECT_EQ(r->quantity(), 2u);
    EXPECT_EQ(e->quantity(), 2u);
    EXPECT_EQ(r->packManager()->size(), 3u);
    EXPECT_EQ(r->vehicle()->name(), "old");
    EXPECT_EQ(a->quantity(), 0u);
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_addpacked"),
              (std::vector<std::string>{
                  "PACK: 1 planes was addpacked to 2 planes, result was 2 (from 5) time duplicating."}));
    // e was tried once more with nothing left; that try added nothing.
    EXPECT_EQ(driver->filler->packs, 2);
    EXPECT_EQ(parts("ADD-V"), (std::vector<std::string>{"start|ADD-V|0.5", "start|ADD-V|0.25"}));
}

TEST_F(KubrixRunTest, FruitlessAttemptsChangeNothingAndHalveTheParts) {
    const Ptr<Item3dImpl> a = addItem("a", 0);
    for (int i = 0; i < 3; ++i)
        addElement(1, true);
    const std::vector<const PackResultElement*> before{
        result->front().get(), std::next(result->begin())->get(), result->back().get()};
    // Unlike packVehicles, add-packing starts its attempts even when the item has no pieces. Each
    // of the three fails, keeps its quantity and uses up half of the remaining progress.
    EXPECT_FALSE(driver->addPackElements(result, items, nullptr));
    ASSERT_EQ(result->size(), 3u);
    EXPECT_EQ(result->front().get(), before[0]);
    EXPECT_EQ(result->back().get(), before[2]);
    for (const auto& e : *result)
        EXPECT_EQ(e->quantity(), 1u);
    EXPECT_EQ(parts("ADD-V"),
              (std::vector<std::string>{"start|ADD-V|0.5", "start|ADD-V|0.25", "start|ADD-V|0.125"}));
    // After n attempts the progress is 1 - 1/2^n, so it grows with each attempt without reaching
    // 1, however many elements the result holds.
    EXPECT_EQ(log->with("progress|"),
              (std::vector<std::string>{"progress|0.500000", "progress|0.750000", "progress|0.875000"}));
}

TEST_F(KubrixRunTest, DeadlineInAnAddPackPutsThePiecesBack) {
    const Ptr<Item3dImpl> a = addItem("a", 6);
    driver->filler->planesPerPack = 1;
    driver->filler->failOnPack = 1;
    addElement(2, true);
    EXPECT_THROW(driver->addPackElements(result, items, nullptr), DeadLineException);
    EXPECT_EQ(a->quantity(), 6u);
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(result->front()->quantity(), 2u);
}

TEST_F(KubrixRunTest, TaskPackRunsTheFourStagesAndReturnsItsPreparedData) {
    // With the clock standing still, the start and the end of the run read the same time, which
    // makes the expected work time exactly 0.
    FixedClock clock(2000);
    driver->block_combiner = new BlockMaker;
    const Ptr<Item3dImpl> a = addItem("a", 25);
    driver->filler->planesPerPack = 1;
    addVehicle("van", StockVehicle::unlimited);
    const Ptr<Root> prepared = driver->pack(result, items, vehicles, nullptr);
    ASSERT_TRUE(ptr_cast<KubrixImpl::PreprocImpl>(prepared));
    EXPECT_EQ(driver->starts, 1);
    EXPECT_EQ(driver->filler->prepares, 1);
    EXPECT_EQ(result->size(), 2u);
    EXPECT_EQ(a->quantity(), 0u);
    EXPECT_EQ(driver->filler->heightLimit, 2700u);
    // The four stages share the whole progress, 0.2 + 0.1 + 0.2 + 0.5 = 1. The PCK-V parts are not
    // in that sum; they divide the packing stage among the vehicle attempts.
    EXPECT_EQ(log->with("start|"),
              (std::vector<std::string>{"start|CMB|0.2", "start|PLN-Q|0.1", "start|ADD|0.2", "start|PCK|0.5",
                                        "start|PCK-V|0.5", "start|PCK-V|0.25"}));
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_duplicatind"),
              (std::vector<std::string>{"PACK: - start addpacking res=0, itm=1, veh=-1.",
                                        "PACK: - end addpacking and start packing res=0, itm=1, veh=-1.",
                                        "PCK: - end packing res=2, itm=1, veh=-1."}));
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_finish"), (std::vector<std::string>{"PCK: end pack."}));
    EXPECT_EQ(result->workTime(), 0.0);

    // The prepared data handed back skips combining and preparing; the progress jumps to 0.3.
    a->setQuantity(10);
    log->lines.clear();
    // The data handed back stands for the stages CMB and PLN-Q, whose 0.2 + 0.1 = 0.3 is reported
    // at once. The same object is returned, so a caller can pass it on from run to run.
    EXPECT_EQ(driver->pack(result, items, vehicles, prepared), prepared);
    EXPECT_EQ(driver->starts, 1);
    EXPECT_EQ(driver->filler->prepares, 1);
    EXPECT_EQ(log->with("progress|").front(), "progress|0.300000");
    EXPECT_TRUE(log->with("start|CMB").empty());

    // Prepared data of another kind is ignored.
    a->setQuantity(10);
    EXPECT_NE(driver->pack(result, items, vehicles, Ptr<Root>(new ItemList)), prepared);
    EXPECT_EQ(driver->starts, 2);
}

TEST_F(KubrixRunTest, TaskPackReturnsEmptyExactlyWhenNothingIsLeft) {
    addItem("a", 0);
    addVehicle("van", 2);
    // The filler is prepared once although no piece is available: the run ends after the
    // preparation and before the add-packing, with an empty pointer and no finish message.
    EXPECT_FALSE(driver->pack(result, items, vehicles, nullptr));
    EXPECT_TRUE(log->with("start|ADD").empty());
    EXPECT_TRUE(textsOf(*log, "M", "KubrixImpl_finish").empty());
    EXPECT_EQ(driver->filler->prepares, 1);
}

TEST_F(KubrixRunTest, TaskPackWithoutVehiclesStillAddPacks) {
    driver->block_combiner = new BlockMaker;
    const Ptr<Item3dImpl> a = addItem("a", 6);
    driver->filler->planesPerPack = 1;
    driver->filler->perPlane = 3;
    addElement(2, true);
    EXPECT_TRUE(driver->pack(result, items, nullptr, nullptr));
    EXPECT_EQ(a->quantity(), 0u);
    // Both vehicles of the element took a plane more; the used-up element is gone.
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(result->front()->quantity(), 2u);
    EXPECT_EQ(textsOf(*log, "M", "KubrixImpl_duplicatind").front(),
              "PACK: - start addpacking res=1, itm=1, veh=0.");
    // This pattern has no closing bar, so it would find PCK-V lines too. The single hit shows that
    // the packing stage was started but tried no vehicle.
    EXPECT_EQ(log->with("start|PCK"), (std::vector<std::string>{"start|PCK|0.5"}));
}

TEST_F(KubrixRunTest, SizeLimitAndGapSizesForTheParts) {
    const Ptr<BlockMaker> combiner(new BlockMaker);
    driver->block_combiner = combiner;
    const Ptr<Item3dImpl> a = plainItem("a", 301, 400, 500, 1);
    items->push_back(a);
    driver->filler->params[8] = {true, 20};
    struct Case {
        uint32_t chink;
        uint32_t warp;
        int32_t gap;
    };
    // The gap is the larger of chink_size and half the smallest edge in whole numbers: 301 / 2 =
    // 150 wins over 40, 0 and 100, while 200 wins over 150. The warp is the filler's parameter 8,
    // here 20, but 0 when chink_size is 0.
    for (const Case c : {Case{40, 20, 150}, Case{0, 0, 150}, Case{100, 20, 150}, Case{200, 20, 200}}) {
        driver->chink_size = c.chink;
        driver->break_size = 30;
        // With quantity 0 the run ends early, yet both limits have been passed on by then. The
        // edges of an item without pieces still count for the gap.
        a->setQuantity(0);
        driver->pack(result, items, vehicles, nullptr);
        EXPECT_EQ(combiner->warp, c.warp) << c.chink;
        EXPECT_EQ(driver->filler->areaLimits, std::make_pair(c.gap, 30)) << c.chink;
    }
}

} // namespace
