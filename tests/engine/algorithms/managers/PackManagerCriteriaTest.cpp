// The criteria strategies: open supports and their booking, the rebuilt chain of supports, the
// candidate orders of the minimal-height and maximal-area managers, their start and continuation of a
// loaded vehicle, and the copy.

#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "support/ManagerFixtures.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A plane whose top level, covered area and free area are given.
class RatedPlane : public PlaneImpl {
public:
    // The three ratings are fixed by the test and need no boxes, so tops and areas can be combined
    // that a real plane could hardly have.
    RatedPlane(int32_t t, double c, double f) : top(t), covered(c), free(f) {}
    int32_t topLevel() const override { return top; }
    double coveredArea() const override { return covered; }
    // Ignores the box it is asked about; the given free area is the answer for any space.
    double depthLeft(const Ptr<IBox>&) const override { return free; }

    int32_t top;
    double covered, free;
};

// Without a third argument the free area is 0, as on a plane that is full.
Ptr<IPlane> rated(int32_t top, double covered, double free = 0.0) {
    return Ptr<IPlane>(new RatedPlane(top, covered, free));
}

using Candidate = PackManagerCriteriaImpl::Candidate;

// Creates a manager of type M and runs setup on it. The expected outcome is a parameter, and the
// manager is returned even when setup refuses, so a test can look at the state left behind.
template <class M>
Ptr<M> criteriaOn(const Ptr<IVehicle>& vehicle, double factor = 1.0, uint16_t axis = 0,
                  bool expected = true) {
    Ptr<M> manager(new M);
    EXPECT_EQ(manager->setup(vehicle, factor, axis), expected);
    return manager;
}

// The order must come from the planes' creation and not from their addresses, since ties between
// supports are settled by map order and would otherwise change from run to run.
TEST(PackManagerCriteriaTest, SupportsAreOrderedByCreationWithTheFloorFirst) {
    std::vector<Ptr<IPlane>> planes;
    for (int i = 0; i < 20; ++i)
        planes.push_back(planeOn(nullptr));
    PackManagerCriteriaImpl::Supports supports;
    // Odd planes go in backwards, even ones forwards and the floor last, so the insertion order
    // cannot pass for the creation order.
    for (int i = 19; i >= 0; i -= 2)
        supports[planes[i]] = nullptr;
    for (int i = 0; i < 20; i += 2)
        supports[planes[i]] = nullptr;
    supports[nullptr] = nullptr;
    // The null key stands for the floor and sorts before every plane. The loop then steps on
    // before each comparison.
    auto it = supports.begin();
    EXPECT_FALSE(it->first);
    for (const Ptr<IPlane>& plane : planes)
        EXPECT_TRUE((++it)->first == plane);
}

// Walks through the life of a support. A key is what a plane can stand on, with null for the
// floor; its value is the last plane filled there, or null if there is none yet. nextArea puts a
// filled plane into the list and opens it as a support, while an empty one closes the support it
// stands on.
TEST(PackManagerCriteriaTest, SupportsOpenAndClose) {
    const Ptr<PackManagerLorryMinZ> manager = criteriaOn<PackManagerLorryMinZ>(van());
    ASSERT_EQ(manager->supports.size(), 1u);
    EXPECT_FALSE(manager->supports.begin()->first);
    EXPECT_FALSE(manager->supports.begin()->second);
    const Ptr<IPlane> a = asPlane(manager->currentArea());
    ASSERT_TRUE(a);
    // Nothing has been filled yet, so the first plane has neither a neighbour to border on nor a
    // plane below it.
    EXPECT_FALSE(a->borderPlane());
    EXPECT_FALSE(a->bottomPlane());
    // The current plane is not in the list until it has been filled and nextArea has run.
    EXPECT_EQ(manager->size(), 0u);

    // A filled plane is listed and becomes a support; the floor stays first for MinZ.
    putBox(a, 0, 0, 0);
    manager->nextArea();
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{a}));
    // The floor now remembers A as its last plane, and A itself is open with nothing on it.
    EXPECT_EQ(manager->supports, (PackManagerCriteriaImpl::Supports{{nullptr, a}, {a, nullptr}}));
    const Ptr<IPlane> f2 = asPlane(manager->currentArea());
    EXPECT_FALSE(f2->bottomPlane());
    EXPECT_TRUE(isSameObject(f2->borderPlane(), a));

    // An empty floor plane closes the floor and is not listed; the next plane stands on A.
    manager->nextArea();
    EXPECT_EQ(manager->size(), 1u);
    EXPECT_EQ(manager->supports, (PackManagerCriteriaImpl::Supports{{a, nullptr}}));
    const Ptr<IPlane> onA = asPlane(manager->currentArea());
    EXPECT_TRUE(isSameObject(onA->bottomPlane(), a));
    EXPECT_FALSE(onA->borderPlane());

    // The last support closes: nothing more to fill.
    manager->nextArea();
    EXPECT_TRUE(manager->supports.empty());
    EXPECT_FALSE(manager->currentArea());
    EXPECT_EQ(manager->size(), 1u);
    // Calling nextArea after the end changes nothing: there is still no current area.
    manager->nextArea();
    EXPECT_FALSE(manager->currentArea());
}

// A caller may list the current plane itself before moving on. nextArea must then not append it
// again, but still has to open it as a support next to the floor.
TEST(PackManagerCriteriaTest, PlaneAlreadyListedIsNotListedTwice) {
    const Ptr<PackManagerLorryMaxSq> manager = criteriaOn<PackManagerLorryMaxSq>(van());
    const Ptr<IPlane> a = asPlane(manager->currentArea());
    putBox(a, 0, 0, 0);
    manager->addPackedSet(Ptr<IPackedSet>(a));
    manager->nextArea();
    EXPECT_EQ(manager->size(), 1u);
    EXPECT_EQ(manager->supports.size(), 2u);
}

// The supports can be derived from the list alone: the latest plane on the floor, then the latest
// plane on that one, and so on up. Planes on a support that is no longer the latest drop out.
TEST(PackManagerCriteriaTest, RebuildKeepsTheChainOfLatestPlanes) {
    const Ptr<PackManagerLorryMinZ> manager(new PackManagerLorryMinZ);
    const Ptr<TestVan> truck = van();
    // A and C both lie on the floor, B stands on A. Once C follows A in the list, A leaves the
    // chain and takes B with it.
    const Ptr<PlaneImpl> a = planeOver(Ptr<IBox>(truck)), b = planeOn(a), c = planeOver(Ptr<IBox>(truck));
    const Ptr<PlaneImpl> d = planeOn(c);
    for (const Ptr<IPackedSet>& set : {Ptr<IPackedSet>(a), Ptr<IPackedSet>(b), Ptr<IPackedSet>(c)})
        manager->addPackedSet(set);
    EXPECT_TRUE(manager->rebuild());
    EXPECT_EQ(manager->supports, (PackManagerCriteriaImpl::Supports{{nullptr, c}, {c, nullptr}}));
    // A set that is no plane has no place in the chain and is passed over.
    manager->addPackedSet(oneBox(placed(goods(1, 1, 1), 0, 0, 0)));
    manager->addPackedSet(Ptr<IPackedSet>(d));
    EXPECT_TRUE(manager->initStorage());
    // D stands on C, so it becomes the last plane of C and the open top of the chain.
    EXPECT_EQ(manager->supports, (PackManagerCriteriaImpl::Supports{{nullptr, c}, {c, d}, {d, nullptr}}));
}

// One comparison with the answer of each manager. A candidate pairs a support with the last plane
// filled on it; a null support is the floor.
struct OrderCase {
    const char* what;
    Candidate candidate, best;
    bool minZ, maxSq;
};

// The area of a candidate is the free area of its previous plane, or without one the covered area
// of the support, and for the floor the vehicle's floor. MinZ compares the level first and then
// the area; MaxSq compares the area first and then the level.
TEST(PackManagerCriteriaTest, CandidateOrders) {
    // The van's floor is 13600 x 2450 = 33320000 mm².
    const Ptr<IPlane> low = rated(800, 1e6), high = rated(1200, 2e6), lowBig = rated(800, 2e6);
    // free2 covers nothing but leaves 2e6 free, as much as lowBig covers. That lets a free area
    // tie with a covered one.
    const Ptr<IPlane> high2 = rated(1200, 1.5e6), level = rated(800, 1e6), free2 = rated(800, 0.0, 2e6);
    // noneLeft is low and widely covered, but paired with a full previous plane its area is 0:
    // MaxSq rejects it, while MinZ takes it for its top of 100 against 800.
    const Ptr<IPlane> noneLeft = rated(100, 5e6, 0.0), nan = rated(800, std::nan(""));
    // huge exceeds the van's floor, 4e7 against 3.332e7, so it beats the floor for MaxSq in spite
    // of its top of 500. floorSized equals the floor in area and has top 0, yet loses for both:
    // the floor ranks below any top.
    const Ptr<IPlane> huge = rated(500, 4e7), floorSized = rated(0, 33320000.0);
    // Where all is equal MinZ answers true and MaxSq false. The two cases with free2 are the same
    // tie in both directions, and MinZ prefers the candidate each time. Comparisons with a NaN
    // area are false, so that area cannot win, and a lower level can still decide.
    const std::vector<OrderCase> cases = {
        {"floor as candidate", {nullptr, nullptr}, {low, nullptr}, true, true},
        {"floor as best", {low, nullptr}, {nullptr, nullptr}, false, false},
        {"floor against a larger support", {huge, nullptr}, {nullptr, nullptr}, false, true},
        {"lower top first, whatever the area", {low, nullptr}, {high, nullptr}, true, false},
        {"higher top last", {high, nullptr}, {low, nullptr}, false, true},
        {"larger area first, even higher", {high, nullptr}, {high2, nullptr}, true, true},
        {"equal level: free area of the previous plane", {low, free2}, {lowBig, nullptr}, true, false},
        {"equal level: covered area", {lowBig, nullptr}, {low, free2}, true, false},
        {"nothing left free loses, even lower", {noneLeft, low}, {level, nullptr}, true, false},
        {"equal area: lower first", {low, nullptr}, {rated(1200, 1e6), nullptr}, true, true},
        {"equal area: higher last", {rated(1200, 1e6), nullptr}, {low, nullptr}, false, false},
        {"floor level before any plane of equal area",
         {floorSized, nullptr},
         {nullptr, nullptr},
         false,
         false},
        {"full tie", {low, nullptr}, {level, nullptr}, true, false},
        {"undefined area", {nan, nullptr}, {level, nullptr}, false, false},
        {"undefined area, lower", {nan, nullptr}, {high, nullptr}, true, true},
    };
    const Ptr<PackManagerLorryMinZ> minZ(new PackManagerLorryMinZ);
    const Ptr<PackManagerLorryMaxSq> maxSq(new PackManagerLorryMaxSq);
    // The vehicle is set without a full setup, because the floor's area is taken from it while no
    // plane or support is needed here.
    minZ->setVehicle(van());
    maxSq->setVehicle(van());
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(minZ->isBetterCandidate(c.candidate, c.best), c.minZ);
        EXPECT_EQ(maxSq->isBetterCandidate(c.candidate, c.best), c.maxSq);
    }
}

// With the floor closed and two supports rated alike, the next plane goes on the later one for MinZ and
// on the first one for MaxSq.
template <class M> Ptr<IPlane> choiceOnATie(const Ptr<IPlane>& first, const Ptr<IPlane>& second) {
    const Ptr<M> manager = criteriaOn<M>(van());
    // Removes the floor that setup opened; as the lowest and largest support it would win before
    // the tie is reached.
    manager->supports.clear();
    manager->supports[first] = nullptr;
    manager->supports[second] = nullptr;
    // nextArea first deals with the current plane. This one is empty and stands on a plane outside
    // the map, so closing its support leaves both rated ones open.
    manager->currentPlane = planeOn(rated(0, 0.0));
    manager->nextArea();
    // The plane under the new current plane tells which support was chosen; null means that no
    // plane was built.
    return manager->currentPlane ? manager->currentPlane->bottomPlane() : nullptr;
}

TEST(PackManagerCriteriaTest, FullTiesGoToTheLaterForMinZAndTheFirstForMaxSq) {
    // Created in this order, so the map visits first before second. MinZ replaces its best on a
    // tie and ends with second; MaxSq wants a real improvement and stays with first.
    const Ptr<IPlane> first = rated(800, 1e6), second = rated(800, 1e6);
    EXPECT_TRUE(isSameObject(choiceOnATie<PackManagerLorryMinZ>(first, second), second));
    EXPECT_TRUE(isSameObject(choiceOnATie<PackManagerLorryMaxSq>(first, second), first));
}

TEST(PackManagerCriteriaTest, MaxSqFillsTheLargerFreeArea) {
    const Ptr<PackManagerLorryMaxSq> manager = criteriaOn<PackManagerLorryMaxSq>(van());
    const Ptr<IPlane> a = asPlane(manager->currentArea());
    putBox(a, 0, 0, 0);
    // Two candidates are open here: the floor with A as its previous plane, and A itself with
    // nothing on it yet.
    manager->nextArea();
    // The floor after A offers more than A's boxes cover.
    const Ptr<IPlane> next = asPlane(manager->currentArea());
    EXPECT_FALSE(next->bottomPlane());
    EXPECT_TRUE(isSameObject(next->borderPlane(), a));
}

TEST(PackManagerCriteriaTest, StartOnLoadedElementBuildsNoPlane) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> a = planeOver(Ptr<IBox>(truck));
    putBox(a, 0, 0, 0);
    const Ptr<PackManagerLorryMinZ> manager(new PackManagerLorryMinZ);
    // The qualified call runs the setup of the common base class and bypasses that of the concrete
    // manager. Supports are rebuilt from the loading, but no plane is started.
    EXPECT_TRUE(manager->PackManagerCriteriaImpl::setup(loadedWith(truck, {Ptr<IPackedSet>(a)}), 1.0, 0));
    EXPECT_FALSE(manager->currentPlane);
    EXPECT_EQ(manager->supports, (PackManagerCriteriaImpl::Supports{{nullptr, a}, {a, nullptr}}));
}

TEST(PackManagerCriteriaTest, ContinuesOnThePlanesOfALoadedVehicle) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> floor = planeOver(Ptr<IBox>(truck));
    // Factor 0.5 on a van of 13600 ends the load space at x = 6800. The box at 5800 is accepted in
    // this run.
    putBox(floor, 5800, 0, 0);
    const Ptr<PackResultElement> element = loadedWith(truck, {Ptr<IPackedSet>(floor)});

    // The loaded plane is taken over into the list, and filling goes on beside it with a new plane
    // on the floor, since the floor is the lowest support.
    const Ptr<PackManagerLorryMinZ> minZ = criteriaOn<PackManagerLorryMinZ>(element, 0.5, 0);
    EXPECT_EQ(setsIn(*minZ), (std::vector<Ptr<IPackedSet>>{floor}));
    const Ptr<IPlane> next = asPlane(minZ->currentArea());
    EXPECT_FALSE(next->bottomPlane());
    EXPECT_TRUE(isSameObject(next->borderPlane(), floor));
    EXPECT_EQ(minZ->supports.size(), 2u);

    // The planes must lie in the space of this run; a refused start keeps the last plane current.
    putBox(floor, 6000, 0, 0);
    const Ptr<PackManagerLorryMaxSq> refused = criteriaOn<PackManagerLorryMaxSq>(element, 0.5, 0, false);
    EXPECT_TRUE(isSameObject(refused->currentPlane, floor));
    // The refusal does not undo the takeover: the plane is still listed once.
    EXPECT_EQ(refused->size(), 1u);
    // Axis 5 does not exist, so the factor limits nothing and the whole length is available. The
    // same boxes fit and a plane is started.
    EXPECT_TRUE(criteriaOn<PackManagerLorryMaxSq>(element, 0.5, 5)->currentPlane);
}

TEST(PackManagerCriteriaTest, ContinuesOnRowsWithEachSetOnce) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> plane = planeOver(Ptr<IBox>(truck));
    putBox(plane, 0, 0, 0);
    const Ptr<StubRow> row = stubRow(Ptr<Root>(truck), 1000, 500);
    // The box is put straight into the row's store and lies behind the plane's box, from x = 1000
    // on.
    row->store().push_back(placed(goods(500, 2450, 1000), 1000, 0, 0));
    const Ptr<PackResultElement> element = loadedWith(truck, {Ptr<IPackedSet>(plane), Ptr<IPackedSet>(row)});
    const Ptr<PackManagerLorryMinZ> manager = criteriaOn<PackManagerLorryMinZ>(element);
    // The row is taken over along with the plane, in the order of the loading, and the plane must
    // not come in a second time.
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{plane, row}));
    // Setup succeeds on a loading with a row, but there is no area to fill, so callers must be
    // ready for null.
    EXPECT_FALSE(manager->currentArea());
}

// An element whose manager holds no sets starts like a bare vehicle: a plane on the floor over the
// full length, bordering on nothing.
TEST(PackManagerCriteriaTest, PlainStartOnAnEmptyLoading) {
    const Ptr<TestVan> truck = van();
    const Ptr<PackManagerLorryMaxSq> manager = criteriaOn<PackManagerLorryMaxSq>(loadedWith(truck, {}));
    const Ptr<IPlane> floor = asPlane(manager->currentArea());
    ASSERT_TRUE(floor);
    EXPECT_FALSE(floor->borderPlane());
    EXPECT_EQ(floor->box()->size(0), 13600u);
}

TEST(PackManagerCriteriaTest, CopyKeepsSharingAndState) {
    const Ptr<PackManagerLorryMaxSq> manager = criteriaOn<PackManagerLorryMaxSq>(van());
    const Ptr<IPlane> a = asPlane(manager->currentArea());
    putBox(a, 0, 0, 0);
    manager->nextArea();
    // Lists the current plane by hand, so that one object is reachable by two ways, the list and
    // currentPlane. The copy must not split it into two.
    manager->addPackedSet(Ptr<IPackedSet>(manager->currentPlane));

    CloneMap map;
    // The map ties the parts together: list, current plane, border links and supports must all
    // lead to the same copied planes.
    const Ptr<PackManagerLorryMaxSq> copy(cloneAs<PackManagerLorryMaxSq>(manager.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(map[manager.get()], copy.get());
    ASSERT_EQ(copy->size(), 2u);
    const Ptr<IPlane> copiedA = asPlane(copy->front());
    EXPECT_FALSE(isSameObject(copiedA, a));
    // The current plane is the last listed plane, one object in the copy; the supports refer to copies
    // in the source's order.
    EXPECT_TRUE(isSameObject(copy->currentPlane, copy->back()));
    EXPECT_TRUE(isSameObject(copy->currentPlane->borderPlane(), copiedA));
    // A comparison with copiedA as key as well as value; a copy that kept pointers to the source's
    // planes would fail here.
    EXPECT_EQ(copy->supports, (PackManagerCriteriaImpl::Supports{{nullptr, copiedA}, {copiedA, nullptr}}));

    // The source is a temporary that is gone after this statement, so the copy must stand on its
    // own. It also has to keep the concrete type.
    const Ptr<PackManagerLorryMinZ> fresh(
        cloneAs<PackManagerLorryMinZ>(criteriaOn<PackManagerLorryMinZ>(van()).get()));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->typeId(), "PackManagerLorryMinZ");

    // Dispose clears list, supports and current plane together; a support left behind would keep
    // its planes alive.
    manager->dispose();
    EXPECT_TRUE(manager->supports.empty());
    EXPECT_FALSE(manager->currentPlane);
    EXPECT_EQ(manager->size(), 0u);
}

} // namespace
