#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/planes/Footing.h"
#include "engine/model/planes/PlacementTrials.h"
#include "support/FakePackAlg.h"
#include "support/PlaneFixtures.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A plane on the slotted layer with a first box over [0, 1200] x [0, 350]: its next corner (0, 350)
// lies beside the slot.
Ptr<PlaneImpl> footedPlane() {
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(slottedLayer()), -1.0, nullptr));
    placeOn(upper, 0, standing(cargo(1200, 350, 500)));
    return upper;
}

Ptr<Item3dImpl> fragileCargo(uint32_t l, uint32_t w, uint32_t h, uint32_t fragility) {
    Ptr<Item3dImpl> item = cargo(l, w, h);
    item->name_value = "glass";
    for (uint32_t& f : item->fragility_value)
        f = fragility;
    return item;
}

// A layer on the floor of a 6000 x 1000 load space: a box over [0, 1200] x [0, 500] of an item of the
// given fragility, a plain one over [0, 1200] x [500, 1000], both 500 high.
Ptr<PlaneImpl> layerBesideGlass(uint32_t fragility) {
    const Ptr<PlaneImpl> layer = floorPlane(spaceBox(0, 0, 0, 6000, 1000, 2600));
    placeOn(layer, 0, standing(fragileCargo(1200, 500, 500, fragility)));
    placeOn(layer, 4, standing(cargo(1200, 500, 500)), 2);
    return layer;
}

// A 1200 x 800 pallet loaded with one box of the item at its corner.
Ptr<IItem3d> palletOf(const Ptr<IItem3d>& load) {
    return Ptr<IItem3d>(
        new PalletItem(loadedElement(palletType(1200, 800, 150, 1800), {oneBox(placed(load, 0, 0, 0))})));
}

} // namespace

// An item of fragility 1 carries nothing: no part of a base may rest on its top, however much of it
// rests elsewhere; fragility above 1 limits only its own kind, and with the fragility switch off in the
// options of the layer's search the top carries like any other.
TEST(PlaneFootingTest, NothingRestsOnTheTopOfAnItemThatCarriesNothing) {
    struct Case {
        const char* what;
        uint32_t fragility;
        PackAlgParam opts;
        uint32_t width;
        bool placed;
    };
    const Case cases[] = {
        {"wholly beside the glass", 1, nullptr, 500, true},
        {"a tenth over the glass", 1, nullptr, 550, false},
        {"a tenth over a box of fragility 2", 2, nullptr, 550, true},
        {"a tenth over the glass, fragility switched off", 1, algWithOff({swFragility}), 550, true},
        {"a tenth over the glass, other switches off", 1, algWithOff({swPrice}), 550, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layerBesideGlass(c.fragility)), -1.0, nullptr));
        const Ptr<IItem2d> element(standing(cargo(1200, c.width, 500)).get());
        upper->holdAcceptance(true, c.opts);
        // The lower contour runs (0, 0), (0, 1000): the far corner lays the base against y = 1000.
        EXPECT_EQ(static_cast<bool>(upper->createSubArea(1, element, 2, 0)), c.placed);
        const PlacementTrials trials(*upper);
        EXPECT_EQ(trials.place(1, PlacementTrials::itemOf(*element), 2, 0), c.placed);
        upper->holdAcceptance(false, nullptr);
    }
    const Footing below(*layerBesideGlass(1), nullptr);
    EXPECT_TRUE(below.carries({0, 500}, {1200, 1000}));
    EXPECT_FALSE(below.carries({0, 450}, {1200, 1000}));
    EXPECT_FALSE(below.carries({0, 0}, {1, 1}));
}

// A block stood one way may put its own boxes on glass: a stack of two panes, or a carton on a pane.
// Turned so that they stand side by side, the same block is sound.
TEST(PlaneFootingTest, ABlockMayNotStandItsOwnBoxesOnWhatCarriesNothing) {
    const Ptr<IItem3d> glass(fragileCargo(1200, 800, 1000, 1));
    const Ptr<IItem3d> paint(fragileCargo(1200, 800, 1000, 2));
    const Ptr<IItem3d> carton(cargo(1200, 800, 400));
    const Ptr<IItem3d> twoPanes(new Block3dU(glass, 1, 1, 2));
    const Ptr<IItem3d> threeDrums(new Block3dU(paint, 1, 1, 3));
    const Ptr<IItem3d> twoDrums(new Block3dU(paint, 1, 1, 2));
    // The block's axis 0 is its stacking axis; under code 0 a part's side 2 lies along it.
    const Ptr<IItem3d> cartonOnGlass(new Block3dM(glass, 0, carton, 0));
    const Ptr<IItem3d> glassOnCarton(new Block3dM(carton, 0, glass, 0));
    const Ptr<IItem3d> cartonOnPanes(new Block3dM(twoPanes, 0, carton, 0));
    struct Case {
        const char* what;
        Ptr<IItem3d> item;
        uint16_t upright;
        PackAlgParam opts;
        bool sound;
    };
    const Case cases[] = {
        {"one pane", glass, 2, nullptr, true},
        {"two panes stacked", twoPanes, 2, nullptr, false},
        {"two panes side by side", twoPanes, 0, nullptr, true},
        {"two panes stacked, fragility switched off", twoPanes, 2, algWithOff({swFragility}), true},
        {"two drums of fragility 2 stacked", twoDrums, 2, nullptr, true},
        {"three drums of fragility 2 stacked", threeDrums, 2, nullptr, false},
        {"a carton on a pane", cartonOnGlass, 0, nullptr, false},
        {"a pane on a carton", glassOnCarton, 0, nullptr, true},
        {"a carton on a pane, lying", cartonOnGlass, 1, nullptr, true},
        {"a carton on stacked panes", cartonOnPanes, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneSet3dElement> element = standing(c.item, c.upright);
        EXPECT_EQ(element->stacksSoundly(c.opts), c.sound);
        const Ptr<PlaneImpl> floor = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
        EXPECT_EQ(floor->accepts(Ptr<IItem2d>(element.get()), c.opts), c.sound);
    }
    // A block keeps its answers by the switches they read: one algorithm whose fragility switch goes
    // off and on again is answered as it stands each time.
    const Ptr<FakePackAlg> alg(new FakePackAlg);
    const PackAlgParam opts(alg.get());
    EXPECT_FALSE(standing(twoPanes, 2)->stacksSoundly(opts));
    alg->setParam(swFragility, false, 0);
    EXPECT_TRUE(standing(twoPanes, 2)->stacksSoundly(opts));
    alg->setParam(swFragility, true, 0);
    EXPECT_FALSE(standing(twoPanes, 2)->stacksSoundly(opts));
}

TEST(PlaneFootingTest, HalfTheBaseRestsOnTheBoxesBelow) {
    struct Case {
        const char* what;
        uint32_t width;
        uint32_t boxes;
        uint32_t corner;
        int16_t flags;
        bool placed;
    };
    // The plane's lower contour after the first box: (0, 0), (1200, 0), (1200, 350), (0, 350), (0, 1000).
    // Over [350, 650] the boxes below carry [350, 400] and [550, 650].
    const Case cases[] = {
        {"40 % over the closed slot", 250, 1, 3, 0, false},
        {"the same from the other end of the edge", 250, 1, 2, 1, false},
        {"exactly half", 300, 1, 3, 0, true},
        {"wholly on the far box", 250, 1, 4, 2, true},
        {"a block carried on half its base, its first box on a third", 150, 2, 3, 0, false},
        {"that block wholly on the far box", 150, 2, 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneImpl> plane = footedPlane();
        Ptr<IItem3d> item(cargo(1200, c.width, 500).get());
        if (c.boxes > 1)
            item = Ptr<IItem3d>(new Block3dU(item, 1, c.boxes, 1));
        const Ptr<PlaneSet3dElement> element = standing(item);
        const Ptr<IPackArea2d> branch =
            plane->createSubArea(c.corner, Ptr<IItem2d>(element.get()), c.flags, 0);
        EXPECT_EQ(static_cast<bool>(branch), c.placed);
        EXPECT_EQ(static_cast<bool>(plane->placeItem(c.corner, Ptr<IItem2d>(element.get()), c.flags, 0)),
                  c.placed);
    }

    // A plane on the floor has no such rule: the same box at the same corner is placed.
    const Ptr<PlaneImpl> floor = floorPlane(spaceBox(0, 0, 0, 6000, 1000, 2600));
    ASSERT_TRUE(placeOn(floor, 0, standing(cargo(1200, 350, 500))));
    EXPECT_TRUE(floor->createSubArea(3, Ptr<IItem2d>(standing(cargo(1200, 250, 500)).get()), 0, 0));
}

TEST(PlaneFootingTest, TrialsAnswerAsTheBranches) {
    const Ptr<PlaneImpl> plane = footedPlane();
    const PlacementTrials trials(*plane);
    const PlacementTrials roomOnly(*plane, false);
    ASSERT_TRUE(trials.active());
    ASSERT_TRUE(trials.footed());
    EXPECT_FALSE(roomOnly.footed());
    std::vector<Ptr<PlaneSet3dElement>> elements;
    for (const uint32_t width : {200u, 250u, 300u, 650u})
        elements.push_back(standing(cargo(1200, width, 500)));
    // Blocks of two and of three boxes across the slot's edges.
    elements.push_back(standing(Ptr<IItem3d>(new Block3dU(cargo(1200, 150, 500), 1, 2, 1))));
    elements.push_back(standing(Ptr<IItem3d>(new Block3dU(cargo(400, 100, 500), 3, 3, 1))));
    const uint32_t points =
        static_cast<uint32_t>(plane->lowerContour().size() + plane->upperContour().size());
    int refusedForFooting = 0;
    for (const Ptr<PlaneSet3dElement>& element : elements) {
        const PlacementTrials::Item item = PlacementTrials::itemOf(*element);
        for (uint32_t corner = 0; corner < points; ++corner)
            for (int16_t flags = 0; flags < 4; ++flags)
                for (uint16_t turn = 0; turn < 4; ++turn) {
                    const bool branch = static_cast<bool>(
                        plane->createSubArea(corner, Ptr<IItem2d>(element.get()), flags, turn));
                    EXPECT_EQ(trials.place(corner, item, flags, turn), branch)
                        << element->name() << ", corner " << corner << ", flags " << flags << ", turn "
                        << turn;
                    if (!branch && roomOnly.place(corner, item, flags, turn))
                        ++refusedForFooting;
                }
    }
    EXPECT_GT(refusedForFooting, 0);
}

// Trials an area gets again are those of its state: its contours and the footing under the options of
// the hold; an area back in a state it had gets that state's trials, answering as new ones.
TEST(PlaneFootingTest, KeptTrialsAreThoseOfTheAreasState) {
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layerBesideGlass(1)), -1.0, nullptr));
    const Ptr<PlaneSet3dElement> wide = standing(cargo(1200, 550, 500));
    const Ptr<PlaneSet3dElement> narrow = standing(cargo(600, 300, 500));
    const auto sameAsNew = [&](const PlacementTrials& kept) {
        const PlacementTrials made(*upper);
        const uint32_t points =
            static_cast<uint32_t>(upper->lowerContour().size() + upper->upperContour().size());
        int differ = 0;
        for (const Ptr<PlaneSet3dElement>& element : {wide, narrow}) {
            const PlacementTrials::Item item = PlacementTrials::itemOf(*element);
            for (uint32_t corner = 0; corner < points; ++corner)
                for (int16_t flags = 0; flags < 4; ++flags)
                    for (uint16_t turn = 0; turn < 2; ++turn)
                        differ +=
                            kept.place(corner, item, flags, turn) != made.place(corner, item, flags, turn);
        }
        return differ == 0;
    };
    const PlacementTrials::Item overGlass = PlacementTrials::itemOf(*wide);
    PlacementTrialsCache cache;
    ZEFA::Ptr<ZEFA::Root> start;
    upper->saveState(start);

    upper->holdAcceptance(true, nullptr);
    const PlacementTrials* first = &cache.trialsFor(*upper);
    // A tenth of the base over the glass, at the far corner of the lower contour (0, 0), (0, 1000).
    EXPECT_FALSE(first->place(1, overGlass, 2, 0));
    EXPECT_EQ(&cache.trialsFor(*upper), first);
    upper->holdAcceptance(false, nullptr);

    // The same contours under the fragility switch off: another footing.
    upper->holdAcceptance(true, algWithOff({swFragility}));
    const PlacementTrials& unswitched = cache.trialsFor(*upper);
    EXPECT_NE(&unswitched, first);
    EXPECT_TRUE(unswitched.place(1, overGlass, 2, 0));
    EXPECT_TRUE(sameAsNew(unswitched));
    upper->holdAcceptance(false, nullptr);

    // A box placed: other contours; the first state restored gets its trials again.
    ASSERT_TRUE(placeOn(upper, 1, standing(cargo(1200, 400, 500)), 2));
    upper->holdAcceptance(true, nullptr);
    EXPECT_TRUE(sameAsNew(cache.trialsFor(*upper)));
    upper->holdAcceptance(false, nullptr);
    upper->restoreState(start);
    upper->holdAcceptance(true, nullptr);
    EXPECT_EQ(&cache.trialsFor(*upper), first);
    EXPECT_TRUE(sameAsNew(*first));
    upper->holdAcceptance(false, nullptr);

    // Another area in the same state has trials of its own.
    const Ptr<PlaneImpl> twin(new PlaneImpl(Ptr<IPlane>(layerBesideGlass(1)), -1.0, nullptr));
    EXPECT_NE(&cache.trialsFor(*twin), first);
}

// A loaded pallet in the layer below carries only where its load reaches its top: a post 1000 high
// over [0, 300] x [0, 500] beside cartons 400 high.
TEST(PlaneFootingTest, ALoadedPalletCarriesOnItsLoadsHighestPieces) {
    const Ptr<PalletItem> pallet(new PalletItem(loadedElement(
        palletType(1200, 800, 150, 1800),
        {setOf({placed(goods(300, 500, 1000), 0, 0, 0), placed(goods(900, 800, 400), 300, 0, 0)})})));
    const Ptr<PlaneImpl> layer = floorPlane(spaceBox(0, 0, 0, 6000, 1000, 2600));
    ASSERT_TRUE(placeOn(layer, 0, standing(Ptr<IItem3d>(pallet))));
    const Footing below(*layer, PackAlgParam());
    EXPECT_EQ(below.carriedArea({0, 0}, {1200, 800}), 300.0L * 500);
    EXPECT_TRUE(below.carries({0, 0}, {600, 500}));
    EXPECT_FALSE(below.carries({0, 0}, {601, 500}));
    EXPECT_FALSE(below.carries({300, 0}, {1200, 800}));
    // A plane on the layer places a box half on the post, not one over the cartons.
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layer), -1.0, nullptr));
    EXPECT_TRUE(upper->createSubArea(0, Ptr<IItem2d>(standing(cargo(600, 500, 300)).get()), 0, 0));
    EXPECT_FALSE(upper->createSubArea(0, Ptr<IItem2d>(standing(cargo(800, 500, 300)).get()), 0, 0));
}

// Loaded pallets stacked in a block stand on their loads as a pallet on a layer does: not on a pallet
// whose load reaches its top over less than half its pan, on one loaded in full; and a box of a load
// counts the boxes of its kind the block stacks over it, those of a block in a load too: a pallet
// holding a paint of fragility 2 bears one such pallet, not two, nor a pallet of two paints. A pallet
// bears what the block stacks on it, wherever the rest of the block stands.
TEST(PlaneFootingTest, PalletsStackedInABlockStandOnTheirLoads) {
    const Ptr<IItem3d> part = palletOf(goods(700, 600, 400));
    const Ptr<IItem3d> half = palletOf(goods(800, 600, 400));
    const Ptr<IItem3d> full = palletOf(goods(1200, 800, 400));
    const Ptr<IItem3d> pane = fragileCargo(1200, 800, 400, 2);
    const Ptr<IItem3d> paint = palletOf(pane);
    const Ptr<IItem3d> twoPaints = palletOf(Ptr<IItem3d>(new Block3dU(pane, 1, 1, 2)));
    // Pallets side by side (a block turned so that its parts lie along X), a pair of pallets whose loads
    // bear 60 kg each under a pair of 100 and 10 kg, 60 kg on average, or of 50 and 10 kg.
    const auto besideOn = [](double heavy) {
        const Ptr<Item3dImpl> bearing = goods(1200, 800, 400);
        for (double& limit : bearing->press_value)
            limit = 60.0;
        const auto pair = [](const Ptr<IItem3d>& a, const Ptr<IItem3d>& b) {
            return Ptr<IItem3d>(new Block3dM(a, 8, b, 8));
        };
        return Ptr<IItem3d>(new Block3dM(
            pair(palletOf(bearing), palletOf(bearing)), 0,
            pair(palletOf(goods(1200, 800, 400, heavy)), palletOf(goods(1200, 800, 400, 10.0))), 0));
    };
    struct Case {
        const char* what;
        Ptr<IItem3d> item;
        uint16_t upright;
        bool sound;
    };
    const Case cases[] = {
        {"on a load over 44 % of the pan", Ptr<IItem3d>(new Block3dU(part, 1, 1, 2)), 2, false},
        {"on a load over half the pan", Ptr<IItem3d>(new Block3dU(half, 1, 1, 2)), 2, true},
        {"side by side", Ptr<IItem3d>(new Block3dU(part, 2, 1, 1)), 2, true},
        {"on a full load", Ptr<IItem3d>(new Block3dU(full, 1, 1, 3)), 2, true},
        {"a carton on a load over 44 % of the pan",
         Ptr<IItem3d>(new Block3dM(part, 0, cargo(1200, 800, 300), 0)), 0, false},
        {"a pallet on a full load", Ptr<IItem3d>(new Block3dM(full, 0, part, 0)), 0, true},
        {"one paint over a paint", Ptr<IItem3d>(new Block3dU(paint, 1, 1, 2)), 2, true},
        {"two paints over a paint", Ptr<IItem3d>(new Block3dU(paint, 1, 1, 3)), 2, false},
        {"a pallet of two paints over a paint", Ptr<IItem3d>(new Block3dM(paint, 0, twoPaints, 0)), 0, false},
        {"a paint over a pallet of two", Ptr<IItem3d>(new Block3dM(twoPaints, 0, paint, 0)), 0, false},
        {"100 kg on a pallet bearing 60", besideOn(100.0), 0, false},
        {"50 kg on a pallet bearing 60", besideOn(50.0), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneSet3dElement> element = standing(c.item, c.upright);
        EXPECT_EQ(element->stacksSoundly(PackAlgParam()), c.sound);
        const Ptr<PlaneImpl> floor = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
        EXPECT_EQ(floor->accepts(Ptr<IItem2d>(element.get()), PackAlgParam()), c.sound);
    }
}

// A layer over a loaded pallet counts the pallet's load in its kinds' stacks: over a pallet holding a
// paint of fragility 2 it takes one more layer of paint (a paint, a pallet of one), not two (two paints
// stacked, a pallet of two); fragility switched off, any.
TEST(PlaneFootingTest, ALayerOverALoadedPalletCountsItsLoadInTheStacks) {
    const Ptr<IItem3d> paint = fragileCargo(1200, 800, 400, 2);
    const Ptr<IItem3d> twoPaints(new Block3dU(paint, 1, 1, 2));
    struct Case {
        const char* what;
        Ptr<IItem3d> item;
        PackAlgParam opts;
        bool accepted;
    };
    const Case cases[] = {
        {"a paint", paint, nullptr, true},
        {"two paints stacked", twoPaints, nullptr, false},
        {"a pallet of a paint", palletOf(paint), nullptr, true},
        {"a pallet of two paints", palletOf(twoPaints), nullptr, false},
        {"a pallet of two paints, fragility switched off", palletOf(twoPaints), algWithOff({swFragility}),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneImpl> layer = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
        ASSERT_TRUE(placeOn(layer, 0, standing(palletOf(paint))));
        const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layer), -1.0, nullptr));
        EXPECT_EQ(upper->accepts(Ptr<IItem2d>(standing(c.item).get()), c.opts), c.accepted);
    }
}

TEST(PlaneFootingTest, CarriedAreaOfABase) {
    const Footing none;
    EXPECT_FALSE(none.active());
    EXPECT_TRUE(none.carries({0, 0}, {100, 100}));

    const Footing below(*slottedLayer(), PackAlgParam());
    ASSERT_TRUE(below.active());
    // [0, 1200] x [350, 600]: 50 over each box.
    EXPECT_EQ(below.carriedArea({0, 350}, {1200, 600}), 1200.0L * 100);
    EXPECT_FALSE(below.carries({0, 350}, {1200, 600}));
    EXPECT_TRUE(below.carries({0, 350}, {1200, 650}));
    // Past the boxes' far end nothing carries.
    EXPECT_EQ(below.carriedArea({1200, 0}, {2000, 400}), 0.0L);
    // A base without area stands.
    EXPECT_TRUE(below.carries({500, 450}, {500, 500}));
}

namespace {

// An item 500 high whose top bears `bears` kg (-1.0 no limit).
Ptr<Item3dImpl> bearing(uint32_t l, uint32_t w, double mass, double bears) {
    Ptr<Item3dImpl> item = cargo(l, w, 500, mass);
    item->press_value[4] = item->press_value[5] = bears;
    return item;
}

// A layer of the items at the points given, each standing upright; what a plane on it stands on.
Footing layerTops(const std::vector<std::pair<Ptr<IItem3d>, Point3l>>& boxes) {
    const Ptr<PlaneImpl> layer = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    for (const auto& [item, at] : boxes)
        layer->push_back(Ptr<BoxPos3dImpl>(new BoxPos3dImpl(item, 0, at)));
    return Footing(*layer, PackAlgParam());
}

bool carriesElement(const Footing& below, const Ptr<PlaneSet3dElement>& element, const RingPoint& at) {
    const RingPoint hi{at.x + static_cast<int32_t>(element->size(0)),
                       at.y + static_cast<int32_t>(element->size(1))};
    return below.carries(at, hi, element->baseParts(0), element.get(), 0, element->mass());
}

} // namespace

// A base counts every top under it, in whatever order the layer holds them: one 4000 long that starts
// far before the base, one after it, one beside; and a top 4000 long that carries nothing refuses a base
// over its far end, which the top beside it carries in full.
TEST(PlaneFootingTest, ABaseFindsEveryTopUnderItHoweverLongTheTops) {
    const Ptr<Item3dImpl> plain = cargo(500, 500, 500);
    const Footing below = layerTops({{plain, Point3l(4500, 0, 0)},
                                     {Ptr<IItem3d>(cargo(4000, 500, 500)), Point3l(0, 0, 0)},
                                     {plain, Point3l(4000, 500, 0)}});
    // 200 x 500 of the long top, 100 x 500 of the one after it, 500 x 500 of the one beside.
    EXPECT_EQ(below.carriedArea({3800, 0}, {4600, 1000}), 400000.0L);
    EXPECT_TRUE(below.carries({3800, 0}, {4600, 1000}));
    EXPECT_FALSE(below.carries({3800, 0}, {4600, 1010}));
    EXPECT_EQ(below.carriedArea({3000, 0}, {3100, 500}), 50000.0L);
    EXPECT_EQ(below.carriedArea({5000, 0}, {5500, 500}), 0.0L);

    const Footing glass = layerTops(
        {{plain, Point3l(4000, 0, 0)}, {Ptr<IItem3d>(fragileCargo(4000, 500, 500, 1)), Point3l(0, 0, 0)}});
    EXPECT_FALSE(glass.carries({3900, 0}, {4100, 200}));
    EXPECT_TRUE(glass.carries({4000, 0}, {4200, 200}));
}

// A box presses its whole mass on the tops that hold it, shared by the part of its base over each; the
// part over the slot between two boxes presses on nothing. Nor does one top's limit stand for the
// layer's: each top the box rests on keeps its own.
TEST(PlaneFootingTest, ABoxPressesItsWholeMassOnTheTopsThatHoldIt) {
    struct Case {
        const char* what;
        double first, second;
        uint32_t width;
        double mass;
        bool placed;
    };
    // The boxes below bear over [0, 400] and [550, 1000].
    const Case cases[] = {
        {"18 kg over both boxes of 10 kg", 10.0, 10.0, 1000, 18.0, true},
        {"20 kg over both: 10.6 kg on the far box", 10.0, 10.0, 1000, 20.0, false},
        {"20 kg over both, the first box without a limit", -1.0, 10.0, 1000, 20.0, false},
        {"20 kg over both, neither limited", -1.0, -1.0, 1000, 20.0, true},
        {"10 kg wholly on the first box of 10 kg", 10.0, -1.0, 400, 10.0, true},
        {"11 kg wholly on the first box of 10 kg", 10.0, -1.0, 400, 11.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneImpl> layer =
            slottedLayer(bearing(1200, 400, 5.0, c.first), bearing(1200, 450, 5.0, c.second));
        const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layer), -1.0, nullptr));
        const Ptr<IItem2d> element(standing(cargo(1200, c.width, 500, c.mass)).get());
        const bool branch = static_cast<bool>(upper->createSubArea(0, element, 0, 0));
        EXPECT_EQ(upper->accepts(element, PackAlgParam()) && branch, c.placed);
        EXPECT_EQ(PlacementTrials(*upper).place(0, PlacementTrials::itemOf(*element), 0, 0), branch);
    }

    // The forwarder's table top of 40 kg on four chairs that bear 8 kg, two wholly under it and two with
    // 300 of their 500: 12.5 kg on each of the front chairs.
    const Ptr<Item3dImpl> chair = bearing(500, 500, 8.0, 8.0);
    const Footing chairs = layerTops({{chair, Point3l(0, 0, 0)},
                                      {chair, Point3l(1100, 0, 0)},
                                      {chair, Point3l(0, 600, 0)},
                                      {chair, Point3l(1100, 600, 0)}});
    EXPECT_FALSE(carriesElement(chairs, standing(cargo(1600, 900, 150, 40.0)), {0, 0}));
    EXPECT_TRUE(carriesElement(chairs, standing(cargo(1600, 900, 150, 25.0)), {0, 0}));
    // Its sack of 25 kg over two cartons that bear 10 kg, 30 % of its base over each.
    const Ptr<Item3dImpl> carton = bearing(300, 400, 12.0, 10.0);
    const Footing cartons = layerTops({{carton, Point3l(0, 0, 0)}, {carton, Point3l(300, 0, 0)}});
    EXPECT_FALSE(carriesElement(cartons, standing(cargo(800, 500, 200, 25.0)), {0, 0}));
    EXPECT_TRUE(carriesElement(cartons, standing(cargo(800, 500, 200, 16.0)), {0, 0}));
}

// A layer may hold boxes shorter than its highest (the overfall allowance): what stands on the layer
// stands at its highest top, so a shorter box's top holds none of it. A box 500 high over [0, 1200] x
// [0, 400] bearing 10 kg beside one 300 high over [0, 1200] x [400, 1000]: a base rests only on the part
// over the first, and presses its whole mass there.
TEST(PlaneFootingTest, AShorterBoxOfTheLayerHoldsNothing) {
    const auto layer = [] {
        const Ptr<PlaneImpl> made = floorPlane(spaceBox(0, 0, 0, 6000, 1000, 2600));
        placeOn(made, 0, standing(bearing(1200, 400, 5.0, 10.0)));
        placeOn(made, 4, standing(cargo(1200, 600, 300, 5.0)), 2);
        return made;
    };
    const Footing below(*layer(), PackAlgParam());
    struct Case {
        const char* what;
        int32_t y0, y1;
        bool carried;
    };
    const Case cases[] = {
        {"wholly over the high box", 0, 400, true},
        {"wholly over the shorter box", 400, 1000, false},
        {"half over each", 200, 600, true},
        {"less than half over the high box", 250, 650, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long double over = std::max<int32_t>(0, std::min(c.y1, 400) - c.y0) * 1200.0L;
        EXPECT_EQ(below.carriedArea({0, c.y0}, {1200, c.y1}), over);
        EXPECT_EQ(below.carries({0, c.y0}, {1200, c.y1}), c.carried);
    }
    // 18 kg over both boxes: half its base on the high box, which takes all 18 of its 10 kg.
    EXPECT_FALSE(carriesElement(below, standing(cargo(1200, 800, 200, 18.0)), {0, 0}));
    EXPECT_TRUE(carriesElement(below, standing(cargo(1200, 800, 200, 10.0)), {0, 0}));

    // A plane on the layer places a box beside one over the high box only where half its base is over
    // that box too, and its trials answer the same.
    for (const uint32_t width : {200u, 300u, 600u}) {
        SCOPED_TRACE(width);
        const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layer()), -1.0, nullptr));
        ASSERT_TRUE(placeOn(upper, 0, standing(cargo(1200, 300, 200))));
        const Ptr<PlaneSet3dElement> element = standing(cargo(1200, width, 200));
        // Over [300, 300 + width]: 100 of its width over the high box.
        const bool branch = static_cast<bool>(upper->createSubArea(3, Ptr<IItem2d>(element.get()), 0, 0));
        EXPECT_EQ(branch, 2 * 100 >= width);
        EXPECT_EQ(PlacementTrials(*upper).place(3, PlacementTrials::itemOf(*element), 0, 0), branch);
    }
}

// A block presses through the boxes at its bottom, each with what the block stands on it: a heavy box
// beside light ones presses its own mass on the tops under it, however light the block is on average.
// Its own boxes are kept within their limits too.
TEST(PlaneFootingTest, ABlockPressesThroughEachOfItsBoxes) {
    // Four pieces 300 x 410 that bear 12 kg, side by side along X.
    const Ptr<Item3dImpl> piece = bearing(300, 410, 27.0, 12.0);
    const Footing below = layerTops({{piece, Point3l(0, 0, 0)},
                                     {piece, Point3l(300, 0, 0)},
                                     {piece, Point3l(600, 0, 0)},
                                     {piece, Point3l(900, 0, 0)}});
    // A light part 840 long beside a part 300 long, side by side along the block's axis 0 (X).
    const auto block = [](double heavy) {
        return standing(
            Ptr<IItem3d>(new Block3dM(cargo(410, 300, 840, 12.0), 0, cargo(410, 300, 300, heavy), 0)));
    };
    EXPECT_EQ(block(27.0)->size(0), 1140u);
    EXPECT_FALSE(carriesElement(below, block(27.0), {0, 0}));
    EXPECT_TRUE(carriesElement(below, block(12.0), {0, 0}));

    // Stacked along its axis 0 standing upright: 10 kg on a carton that bears 5 kg.
    const Ptr<Item3dImpl> weak = bearing(400, 300, 2.0, 5.0);
    const Ptr<PlaneImpl> floor = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    for (const double upper : {5.0, 10.0}) {
        const Ptr<PlaneSet3dElement> stack =
            standing(Ptr<IItem3d>(new Block3dM(weak, 0, cargo(400, 300, 500, upper), 0)), 0);
        EXPECT_EQ(floor->accepts(Ptr<IItem2d>(stack.get()), PackAlgParam()), upper <= 5.0) << upper;
        EXPECT_EQ(stack->keepsOwnLimits(algWithOff({swItemPress})), true) << upper;
    }
}

// A round item standing upright carries over its lid, one lying on its side nowhere: its round side
// touches what stands on it along a line. On a layer 1150 high of a cable reel 1150 x 600 lying (its axis
// across), a paint bucket of 300 upright as high and a pallet (a pan of 150) loaded with a reel 1000 x 600
// beside a bucket of the reel's height: a carton 600 x 400 stands on neither reel; a desk-leg box 200 x 200
// over a quarter of the bucket's square and a quarter beside it has half its base over the square, 37.9 %
// over the lid (15,171.5 mm² by the circle's parts); within the lid it stands.
TEST(PlaneFootingTest, ARoundItemCarriesOverItsLidAndNotOnItsSide) {
    const auto round = [](uint32_t diameter, uint32_t height) {
        const Ptr<Item3dImpl> item = cargo(diameter, 0, height);
        item->kind_value = kindCylinder;
        return item;
    };
    const Ptr<Item3dImpl> reel = round(1000, 600);
    const Ptr<PalletItem> pallet(new PalletItem(
        loadedElement(palletType(1400, 800, 150, 1800),
                      {setOf({placed(reel, 0, 0, 0, 4), placed(round(300, 1000), 1000, 0, 0)})})));
    const Ptr<PlaneImpl> layer = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    // Code 4 lays the reel's axis along Y.
    layer->push_back(placed(round(1150, 600), 0, 0, 0, 4));
    layer->push_back(placed(round(300, 1150), 2000, 0, 0));
    layer->push_back(placed(pallet, 3000, 0, 0));
    const Footing below(*layer, PackAlgParam());
    EXPECT_EQ(below.carriedArea({100, 0}, {700, 400}), 0.0L);
    EXPECT_FALSE(below.carries({100, 0}, {700, 400}));
    EXPECT_NEAR(static_cast<double>(below.carriedArea({2100, 200}, {2300, 400})), 15171.4587, 1e-3);
    EXPECT_FALSE(below.carries({2100, 200}, {2300, 400}));
    EXPECT_TRUE(below.carries({2050, 50}, {2250, 250}));
    EXPECT_FALSE(below.carries({3100, 0}, {3700, 400}));
    EXPECT_NEAR(static_cast<double>(below.carriedArea({3000, 0}, {4400, 800})), 70685.8347, 1e-3);
    EXPECT_TRUE(below.carries({4050, 50}, {4250, 250}));
    // A plane on the layer places no carton on the reel.
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(layer), -1.0, nullptr));
    EXPECT_FALSE(upper->createSubArea(0, Ptr<IItem2d>(standing(cargo(600, 400, 300)).get()), 0, 0));
}

// A round item's lid takes the load its item's top bears, standing alone or at the top of a loaded
// pallet's load: a drum of 600 stored as wide as its diameter whose top bears 40 kg holds a box 600 x 600
// of 39 kg over its lid, not one of 45 kg.
TEST(PlaneFootingTest, ARoundLidTakesTheLoadOfItsTop) {
    const Ptr<Item3dImpl> drum = cargo(600, 600, 900, 50.0);
    drum->kind_value = kindCylinder;
    drum->press_value[4] = drum->press_value[5] = 40.0;
    const Ptr<PalletItem> pallet(
        new PalletItem(loadedElement(palletType(1200, 800, 150, 1800), {oneBox(placed(drum, 0, 0, 0))})));
    for (const bool onPallet : {false, true}) {
        SCOPED_TRACE(onPallet ? "on a loaded pallet" : "standing alone");
        const Footing below =
            layerTops({{onPallet ? Ptr<IItem3d>(pallet) : Ptr<IItem3d>(drum), Point3l(0, 0, 0)}});
        EXPECT_TRUE(carriesElement(below, standing(cargo(600, 600, 300, 39.0)), {0, 0}));
        EXPECT_FALSE(carriesElement(below, standing(cargo(600, 600, 300, 45.0)), {0, 0}));
    }
}
