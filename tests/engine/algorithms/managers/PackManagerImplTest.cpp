// The base manager: defaults, load spaces under fill limits, the start that takes over an earlier
// loading, free mass, removal of empty sets, text, copy and reset.

#include "engine/algorithms/managers/PackManagerImpl.h"
#include "support/ManagerFixtures.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The base manager alone: it hands out no areas.
class BareManager : public PackManagerImpl {
public:
    // No area to offer, so what the tests see comes from the base class alone.
    Ptr<IPackArea3d> currentArea() override { return nullptr; }
    void nextArea() override {}
    Root* clone(CloneMap* map, Root* target) const override {
        // A null target or one of another type gives null here, and a new manager is made instead.
        // The base class then fills the object it is given.
        auto* copy = dynamic_cast<BareManager*>(target);
        return PackManagerImpl::clone(map, copy ? copy : new BareManager);
    }
};

// Setup must succeed here; a test that needs another start calls setup itself.
Ptr<BareManager> bareOn(const Ptr<IVehicle>& vehicle, double factor, uint16_t axis) {
    Ptr<BareManager> manager(new BareManager);
    EXPECT_TRUE(manager->setup(vehicle, factor, axis));
    return manager;
}

struct SpaceCase {
    double factor;
    uint16_t axis;
    std::vector<int64_t> expected; // x, y, z, length, width, height, direction
};

std::vector<int64_t> spaceText(const Ptr<IBox>& box) {
    // No load space becomes an empty list, which the cases can state as {} and which no real box
    // can produce.
    if (!box)
        return {};
    const Point3l p = box->pos();
    return {p[0], p[1], p[2], box->size(0), box->size(1), box->size(2), box->dir()};
}

// These answers hold before setup, so callers can ask a manager without a vehicle and get neutral
// values, not a failure.
TEST(PackManagerImplTest, NewManagerAnswersNeutrally) {
    const Ptr<BareManager> manager(new BareManager);
    EXPECT_EQ(manager->typeId(), "PackManagerImpl");
    EXPECT_EQ(manager->stage(), 0);
    EXPECT_EQ(manager->doorArea(), 0u);
    EXPECT_EQ(manager->usedLength(), 0);
    for (uint16_t axis : {0, 1, 2}) {
        EXPECT_EQ(manager->maxCoord(axis), 0);
        EXPECT_EQ(manager->minCoord(axis), 0);
    }
    EXPECT_FALSE(manager->hasRows());
    EXPECT_EQ(manager->removeEmpty(), 0u);
    EXPECT_EQ(manager->packPrinciple(), 0);
    // Axis 3 lies beyond the three real axes 0 to 2 and so stands for no limited axis.
    EXPECT_EQ(manager->axis, 3);
    EXPECT_EQ(manager->factor, 1.0);
    EXPECT_FALSE(manager->vehicle());
    EXPECT_FALSE(manager->loadSpace());
    // -1 means that no mass limit is known; 0 would mean that nothing more may be loaded.
    EXPECT_EQ(manager->freeMass(), -1.0);
    EXPECT_EQ(manager->toString(), "mng: 3|1, mod:[1:1:1], veh: []");
    EXPECT_TRUE(manager->rebuild());
}

TEST(PackManagerImplTest, LoadSpaceUnderFillLimits) {
    // Along axes 0 and 1 a factor up to 1 keeps the front part. A negative one keeps the far end:
    // -0.25 leaves 3400 from 10200 on. Between 1 and 2 the fraction is kept in the middle: 1.333
    // gives 13600 * 0.333 = 4528, starting at (13600 - 4528) / 2 = 4536. Height is simply scaled,
    // so 1.5 gives 4050, and 0 or less leaves no space. Axes 3 and 7 limit nothing.
    const std::vector<SpaceCase> cases = {
        {1.0, 0, {0, 0, 0, 13600, 2450, 2700, 0}},
        {0.5, 0, {0, 0, 0, 6800, 2450, 2700, 0}},
        {1.5, 0, {3400, 0, 0, 6800, 2450, 2700, 0}},
        {2.0, 0, {0, 0, 0, 13600, 2450, 2700, 0}},
        {-0.25, 0, {10200, 0, 0, 3400, 2450, 2700, 0x8000}},
        {0.333, 0, {0, 0, 0, 4528, 2450, 2700, 0}},
        {1.333, 0, {4536, 0, 0, 4528, 2450, 2700, 0}},
        {0.8, 1, {0, 0, 0, 13600, 1960, 2700, 0}},
        {-0.5, 1, {0, 1225, 0, 13600, 1225, 2700, 0}},
        {0.5, 2, {0, 0, 0, 13600, 2450, 1350, 0}},
        {1.5, 2, {0, 0, 0, 13600, 2450, 4050, 0}},
        {0.0, 2, {}},
        {-1.0, 2, {}},
        {0.5, 3, {0, 0, 0, 13600, 2450, 2700, 0}},
        {0.5, 7, {0, 0, 0, 13600, 2450, 2700, 0}},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " on axis " << c.axis);
        const Ptr<BareManager> manager = bareOn(van(), c.factor, c.axis);
        const Ptr<IBox> space = manager->loadSpace();
        EXPECT_EQ(spaceText(space), c.expected);
        // The cases without a load space have no box to ask.
        if (space) {
            EXPECT_EQ(space->freezable(), -1);
            EXPECT_TRUE(isSameObject(space->vehicle(), manager->vehicle()));
        }
    }
    // Products are truncated toward zero, and a finished stage has no load space.
    const Ptr<BareManager> odd = bareOn(van(13601), 0.5, 0);
    // 13601 * 0.5 = 6800.5 becomes 6800; rounding up would let the space exceed the limit.
    EXPECT_EQ(odd->loadSpace()->size(0), 6800u);
    // There is a single stage, so one step on ends the run and the load space is gone.
    odd->nextStage();
    EXPECT_FALSE(odd->loadSpace());
    // The per-axis mod scales the limits too.
    const Ptr<BareManager> modded = bareOn(van(), 0.5, 0);
    // The factor limits the length and mod the width, independently: 13600 * 0.5 = 6800 and 2450 *
    // 0.5 = 1225.
    modded->mod[1] = 0.5;
    EXPECT_EQ(spaceText(modded->loadSpace()), (std::vector<int64_t>{0, 0, 0, 6800, 1225, 2700, 0}));
}

TEST(PackManagerImplTest, PalletLoadsAcross) {
    const Ptr<TestVan> pallet = van(1200, 800, 1500);
    pallet->pallet = true;
    // For a pallet the direction is 1, the width, where a van has 0.
    EXPECT_EQ(bareOn(pallet, 1.0, 0)->loadSpace()->dir(), 1);
    // The far half of the width: 400 from y = 400 on. The bit 0x8000 is set here on axis 1, but
    // not for the van with -0.5 on axis 1: it marks a negative factor along the loading direction,
    // not on just any axis.
    EXPECT_EQ(spaceText(bareOn(pallet, -0.5, 1)->loadSpace()),
              (std::vector<int64_t>{0, 400, 0, 1200, 400, 1500, 0x8001}));
}

TEST(PackManagerImplTest, StartTakesOverThePlanesOfALoadedVehicle) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> a = planeOver(Ptr<IBox>(truck)), b = planeOn(a);
    putBox(a, 0, 0, 0);
    const Ptr<StubRow> row = stubRow(Ptr<Root>(), 0, 100);
    // The loading mixes planes with a row and an empty entry; the base manager is expected to pick
    // out the two planes and pass over the rest.
    const Ptr<PackResultElement> element =
        loadedWith(truck, {Ptr<IPackedSet>(a), Ptr<IPackedSet>(row), nullptr, Ptr<IPackedSet>(b)});

    const Ptr<BareManager> manager(new BareManager);
    // A set listed before setup stays, and the planes taken over go behind it.
    const Ptr<IPackedSet> earlier = oneBox(placed(goods(10, 10, 10), 0, 0, 0));
    manager->addPackedSet(earlier);
    EXPECT_TRUE(manager->setup(element, 0.5, 0));
    // The manager packs the vehicle behind the element; the planes are the same objects, appended.
    EXPECT_TRUE(isSameObject(manager->vehicle(), truck));
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{earlier, a, b}));
    // A plane over a region takes this run's load space; one on another plane has none of its own.
    ASSERT_TRUE(a->box());
    // The plane came from the loading with the whole truck as its box; setup with 0.5 replaces
    // that by 13600 * 0.5 = 6800. This changes the plane inside the element too, since it is the
    // same object.
    EXPECT_EQ(a->box()->size(0), 6800u);
    EXPECT_TRUE(isSameObject(b->box(), a->box()));

    // An element without a manager only gives its vehicle.
    const Ptr<BareManager> plain(new BareManager);
    EXPECT_TRUE(plain->setup(Ptr<IVehicle>(new PackResultElement(truck, nullptr, 1)), 1.0, 0));
    EXPECT_EQ(plain->size(), 0u);
    EXPECT_TRUE(isSameObject(plain->vehicle(), truck));
}

// Factor 0 on the height leaves no load space. Setup still succeeds, and the plane keeps the truck
// as its box, since a null box would leave it without a region.
TEST(PackManagerImplTest, TakenOverPlanesKeepTheirRegionWhenThereIsNoLoadSpace) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> a = planeOver(Ptr<IBox>(truck));
    putBox(a, 0, 0, 0);
    const Ptr<BareManager> manager = bareOn(loadedWith(truck, {Ptr<IPackedSet>(a)}), 0.0, 2);
    EXPECT_EQ(manager->size(), 1u);
    EXPECT_TRUE(isSameObject(a->box(), truck));
}

TEST(PackManagerImplTest, FreeMassAfterTheSetsInOrder) {
    struct MassCase {
        double tonnage;
        std::vector<double> masses;
        double expected;
    };
    // Masses are taken off in turn: 20000 - 8000 - 7000 = 5000. An overload of 1000 gives 0 and
    // not -1000, because a negative value means no limit; a tonnage of -1 stays -1 whatever is
    // loaded.
    const std::vector<MassCase> cases = {
        {20000.0, {8000.0, 7000.0}, 5000.0},
        {20000.0, {15000.0, 6000.0}, 0.0},
        {20000.0, {}, 20000.0},
        {-1.0, {8000.0, 70000.0}, -1.0},
    };
    for (const MassCase& c : cases) {
        const Ptr<BareManager> manager = bareOn(van(13600, 2450, 2700, c.tonnage), 1.0, 0);
        for (double m : c.masses) {
            manager->addPackedSet(oneBox(placed(goods(100, 100, 100, m), 0, 0, 0)));
            // An empty entry after each set has to be skipped without a change to the sum.
            manager->addPackedSet(nullptr);
        }
        EXPECT_EQ(manager->freeMass(), c.expected) << c.tonnage;
    }
}

TEST(PackManagerImplTest, NewAreaStandsOnTheGivenPlaneWithTheFreeMass) {
    const Ptr<BareManager> manager = bareOn(van(13600, 2450, 2700, 1000.0), 1.0, 0);
    manager->addPackedSet(oneBox(placed(goods(100, 100, 100, 400.0), 0, 0, 0)));
    const Ptr<PlaneImpl> below = planeOver(manager->loadSpace());
    // The limit of 1000 less the 400 already loaded goes to the new area as its free mass of 600.
    const Ptr<IPlane> area = asPlane(manager->newArea(Ptr<IPackArea3d>(below)));
    ASSERT_TRUE(area);
    EXPECT_TRUE(isSameObject(area->bottomPlane(), below));
    EXPECT_FALSE(area->borderPlane());
    EXPECT_EQ(area->freeMass(), 600.0);
    // newArea just builds the plane; it does not enter it into the list, so that is left to the
    // caller.
    EXPECT_EQ(manager->size(), 1u);
    // Without a plane below, the area lies on the floor of the load space.
    EXPECT_FALSE(asPlane(manager->newArea(nullptr))->bottomPlane());
}

TEST(PackManagerImplTest, RemovingEmptySets) {
    const Ptr<TestVan> truck = van();
    // Builds a plane with the given number of boxes, 1000 apart along x; with 0 the plane exists
    // but counts as empty.
    auto filled = [&](int boxes) {
        const Ptr<PlaneImpl> plane = planeOver(Ptr<IBox>(truck));
        for (int i = 0; i < boxes; ++i)
            putBox(plane, 1000 * i, 0, 0);
        return Ptr<IPackedSet>(plane);
    };
    const Ptr<IPackedSet> three = filled(3), one = filled(1), empty = filled(0);
    const Ptr<BareManager> manager(new BareManager);
    for (const Ptr<IPackedSet>& set : {three, Ptr<IPackedSet>(), empty, one, Ptr<IPackedSet>()})
        manager->addPackedSet(set);
    // Three go: two null entries and the plane without boxes. The order of the others is kept.
    EXPECT_EQ(manager->removeEmpty(), 3u);
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{three, one}));

    // From a position: the first set that stays at or after it, or the end.
    const Ptr<BareManager> again(new BareManager);
    for (const Ptr<IPackedSet>& set : {three, empty, one, Ptr<IPackedSet>(), empty})
        again->addPackedSet(set);
    auto at = again->begin();
    ++at;
    // The search starts at the second entry, removes the empty plane there and answers with the
    // set that moved up. The old position is gone, so a loop has to go on from the returned one.
    EXPECT_EQ(*again->removeEmptyFrom(at), one);
    EXPECT_EQ(again->size(), 2u);
    // Now the empty plane is the last entry, so nothing stays at or after the position and the end
    // is returned.
    again->addPackedSet(empty);
    auto last = again->begin();
    ++last;
    ++last;
    EXPECT_TRUE(again->removeEmptyFrom(last) == again->end());
    EXPECT_EQ(setsIn(*again), (std::vector<Ptr<IPackedSet>>{three, one}));
}

TEST(PackManagerImplTest, RowsAndPrinciple) {
    const Ptr<BareManager> manager(new BareManager);
    // The null entry comes first, so hasRows has to get past it before it can find the row.
    manager->addPackedSet(nullptr);
    manager->addPackedSet(oneBox(placed(goods(1, 1, 1), 0, 0, 0)));
    EXPECT_FALSE(manager->hasRows());
    manager->addPackedSet(Ptr<IPackedSet>(stubRow(Ptr<Root>(), 0, 100)));
    EXPECT_TRUE(manager->hasRows());
    // 259 does not fit into a byte, where it would turn into 3, so the full value has to survive.
    manager->setPackPrinciple(259);
    EXPECT_EQ(manager->packPrinciple(), 259);
}

TEST(PackManagerImplTest, Text) {
    // Axis and factor come first, then the three mods and the vehicle's sizes. Whole factors are
    // printed without decimals.
    EXPECT_EQ(bareOn(van(), 1.0, 0)->toString(), "mng: 0|1, mod:[1:1:1], veh: [13600:2450:2700]");
    EXPECT_EQ(bareOn(van(6000, 2400, 2400), 0.5, 2)->toString(),
              "mng: 2|0.5, mod:[1:1:1], veh: [6000:2400:2400]");
}

TEST(PackManagerImplTest, CopyAndReset) {
    const Ptr<BareManager> first = bareOn(van(), 0.5, 2);
    first->nextStage();
    first->setPackPrinciple(7);
    // A mod that differs from its default, to show that the copy does not take it over.
    first->mod[0] = 2.0;
    const Ptr<IPackedSet> shared = oneBox(placed(goods(10, 10, 10), 0, 0, 0));
    first->addPackedSet(shared);
    // An empty entry keeps its place in the copy, so positions in both lists still correspond.
    first->addPackedSet(nullptr);
    const Ptr<BareManager> second = bareOn(van(), 1.0, 0);
    second->addPackedSet(shared);

    // One map for both managers: the second clone finds the set already copied and reuses it. With
    // two maps each copy would get its own.
    CloneMap map;
    const Ptr<BareManager> copy(cloneAs<BareManager>(first.get(), &map));
    const Ptr<BareManager> copy2(cloneAs<BareManager>(second.get(), &map));
    ASSERT_TRUE(copy && copy2);
    EXPECT_EQ(map[first.get()], copy.get());
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_FALSE(copy->front() == shared);
    EXPECT_FALSE(copy->back());
    // A set shared by two managers copied in one deep copy stays shared.
    EXPECT_EQ(copy->front(), copy2->front());
    ASSERT_TRUE(copy->vehicle());
    // The vehicle is copied as well, so a change to the source's vehicle does not reach the copy.
    EXPECT_FALSE(isSameObject(copy->vehicle(), first->vehicle()));
    EXPECT_EQ(copy->vehicle()->size(0), 13600u);
    EXPECT_EQ(copy->factor, 0.5);
    EXPECT_EQ(copy->axis, 2);
    EXPECT_EQ(copy->stage_counter, 1);
    EXPECT_EQ(copy->packPrinciple(), 7);
    // mod is back at 1 although the source has 2, while stage, factor, axis and principle are
    // carried over.
    EXPECT_EQ(copy->mod[0], 1.0);
    // Another kind of target is handed back untouched.
    const Ptr<PackedSetList> other(new PackedSetList);
    // The qualified call avoids BareManager's own clone, which would replace the unsuitable target
    // by a new manager.
    EXPECT_EQ(first->PackManagerImpl::clone(nullptr, other.get()), other.get());
    EXPECT_EQ(other->size(), 0u);

    // Dispose lets go of the sets and the vehicle but is no full reset: stage, factor, axis and
    // principle stay as they were, so the stage is still 1 afterwards.
    first->dispose();
    EXPECT_EQ(first->size(), 0u);
    EXPECT_FALSE(first->vehicle());
    EXPECT_EQ(first->stage_counter, 1);
    EXPECT_EQ(first->factor, 0.5);
    EXPECT_EQ(first->axis, 2);
    EXPECT_EQ(first->packPrinciple(), 7);
}

} // namespace
