/*
 * Exercises sets of placed boxes and the list that holds such sets. The totals (mass, centre,
 * price, volume, item counts) are computed from nothing but the positions a set hands out, which a
 * small test set supplies from a vector. The list tests deal with dropping empty sets, resizing,
 * and copying so that entries shared in the source are shared in the copy. The last tests reach
 * the same objects through their named attributes and create them by type name.
 */
#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/boxes/CloneList.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/creator/KbxCreator.h"
#include "support/BoxFixtures.h"
#include "support/ChainText.h"
#include "support/FakePackAlg.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A packed set of several positions.
class ListSet : public virtual IPackedSet, public virtual tArrPtrList<IBoxPos3d> {
public:
    explicit ListSet(std::vector<Ptr<IBoxPos3d>> p = {}) : positions(std::move(p)) {}
    // Both coordinates are fixed at 0, so this set suits tests of totals and counts but not of
    // extents.
    int32_t nearCoord(const uint16_t&) const override { return 0; }
    int32_t farCoord(const uint16_t&) const override { return 0; }
    void setBottom(const Ptr<IPackedSet>&) override {}
    // The index isn't checked, so it must lie within the vector.
    Ptr<IBoxPos3d> at(int32_t i) const override { return positions[i]; }
    uint32_t size() const override { return static_cast<uint32_t>(positions.size()); }
    // The copy is a new set over the same position objects. It ignores the target and enters
    // itself in the map, so that a second reference to this set can find the same copy.
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = new ListSet(positions);
        recordClone(map, this, copy);
        return copy;
    }
    std::vector<Ptr<IBoxPos3d>> positions;
};

// The item has no size, so its centre of mass lies exactly at the given X and the weighted mean is
// easy to work out.
Ptr<IBoxPos3d> heavy(double mass, int32_t x, uint32_t level = 0, double price = 0.0) {
    Ptr<Item3dImpl> item = makeItem(0, 0, 0, mass);
    item->pack_level_value = level;
    item->price_value = price;
    return place(item, 0, x, 0, 0);
}

Ptr<IPackedSet> listSetOf(std::vector<Ptr<IBoxPos3d>> positions) {
    return Ptr<IPackedSet>(new ListSet(std::move(positions)));
}

TEST(OneBoxPackedSetTest, OneEntryEvenWithoutABox) {
    Ptr<OneBoxPackedSet> set(new OneBoxPackedSet);
    EXPECT_EQ(set->size(), 1u);
    int entries = 0;
    // Iteration agrees with size(): one step, which yields an empty pointer as long as no box is
    // set. Loops over such a set must check the entry.
    for (auto it = set->begin(); it != set->end(); ++it) {
        EXPECT_FALSE(*it);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(set->toString(), "set: size=1, pos=[0,0,0]-[0,0,0]");
    EXPECT_EQ(set->mass(), 0.0);

    const Ptr<BoxPos3dImpl> box = boxAt(0, 0, 0, 1200, 800, 1000);
    set->setPosition(box);
    EXPECT_EQ(set->toString(), "set: size=1, pos=[0,0,0]-[1200,800,1000]");
    // The index is ignored: even 7 and -3 return the one box.
    for (int32_t i : {0, 1, 7, -3})
        EXPECT_TRUE(sameObject(set->at(i), box));
    EXPECT_TRUE(sameObject(set->handle(), set));
    BoxPosList out;
    EXPECT_EQ(set->expand(out, 0), 1);
    EXPECT_EQ(out.front().get(), static_cast<IBoxPos*>(box.get()));
}

TEST(PackedSetTest, MassPriceVolumeAndCentre) {
    const Ptr<IPackedSet> set = listSetOf({heavy(10, 0, 2, 1.5), heavy(30, 1000, 5, 2.0), heavy(0, 400, 3)});
    EXPECT_EQ(set->mass(), 40.0);
    // (10 * 0 + 30 * 1000) / 40 = 750. The weightless box at 400 doesn't pull the centre, though
    // its level still takes part in the maximum.
    EXPECT_EQ(set->massCentre(), Point3d(750, 0, 0));
    EXPECT_EQ(set->maxPackLevel(PackAlgParam()), 5u);
    EXPECT_EQ(set->price(PackAlgParam()), 3.5);
    // Price counts unless its switch is turned off: with swPrice off the sum is 0, with nothing
    // off it is 1.5 + 2.0.
    EXPECT_EQ(set->price(algWithOff({swPrice})), 0.0);
    EXPECT_EQ(set->price(algWithOff({})), 3.5);
    // With a total mass of 0 there is nothing to divide by, and the result is the default point
    // instead of a mean of the places.
    EXPECT_EQ(listSetOf({heavy(0, 100), heavy(0, 300)})->massCentre(), Point3d());

    const Ptr<IPackedSet> boxes = listSetOf({boxAt(0, 0, 0, 10, 20, 30), boxAt(0, 0, 0, 1, 2, 3)});
    // 10 * 20 * 30 + 1 * 2 * 3 = 6006.
    EXPECT_EQ(boxes->volume(), 6006.0);

    const Ptr<IPackedSet> none = listSetOf({});
    EXPECT_EQ(none->mass(), 0.0);
    EXPECT_EQ(none->maxPackLevel(PackAlgParam()), 0u);
    EXPECT_EQ(none->massCentre(), Point3d());
    EXPECT_EQ(none->itemCount(), 0u);
}

TEST(PackedSetTest, CountsOneLevelAndContents) {
    const Ptr<Item3dImpl> piece = makeItem(100, 100, 100);
    Ptr<RowBlock> block(new RowBlock(piece, 12));
    const Ptr<IPackedSet> set = listSetOf({place(block, 0, 0, 0, 0), place(piece, 0, 0, 0, 0)});
    // The block counts by its 12 pieces and not as one item, and the loose piece makes 13. Since
    // it is the same item, the map below has a single entry.
    EXPECT_EQ(set->itemCount(), 13u);
    // One level: the block adds its component item.
    const ItemQMap own = set->itemQMap();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.begin()->second, 13u);

    const Ptr<IPackedSet> four = listSetOf({place(piece, 0, 0, 0, 0), place(piece, 0, 1, 0, 0),
                                            place(piece, 0, 2, 0, 0), place(piece, 0, 3, 0, 0)});
    ItemQMap map;
    // The last argument multiplies what is added: 4 positions times 3 give 12, and times 2 give 8
    // in the list.
    four->addContentsToItemQMap(map, 3);
    EXPECT_EQ(map[Ptr<IItem>(piece)], 12u);
    ItemQList list;
    four->addContentsToItemQList(list, 2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().second, 8u);
    ItemQMap unlimited;
    // An unlimited count absorbs whatever is added; plain addition would change the marker into an
    // ordinary number.
    unlimited[Ptr<IItem>(piece)] = countUnlimited;
    four->addContentsToItemQMap(unlimited, 3);
    EXPECT_EQ(unlimited[Ptr<IItem>(piece)], countUnlimited);
    EXPECT_EQ(four->itemQList().front().second, 4u);

    BoxPosList out;
    // The breakdown agrees with the count above: 12 pieces out of the block and the loose one.
    EXPECT_EQ(set->expand(out, 3), 13);
    EXPECT_EQ(out.size(), 13u);
}

TEST(PackedSetListTest, EmptySetsAreRemoved) {
    const Ptr<IPackedSet> three =
        listSetOf({boxAt(0, 0, 0, 1, 1, 1), boxAt(1, 0, 0, 1, 1, 1), boxAt(2, 0, 0, 1, 1, 1)});
    const Ptr<IPackedSet> zero = listSetOf({});
    const Ptr<IPackedSet> one(new OneBoxPackedSet);
    Ptr<PackedSetList> list(new PackedSetList);
    for (const auto& s : {three, Ptr<IPackedSet>(), zero, one})
        list->pushBack(s);
    // Both a missing set and a set of size 0 count as empty. The set without a box stays, because
    // its size is 1.
    EXPECT_EQ(list->removeEmpty(), 2u);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->front(), three);
    EXPECT_EQ(list->back(), one);

    // [empty, A, empty, B]: from the front the position moves to A, from the second empty to B.
    for (int from : {0, 2}) {
        list->clear();
        for (const auto& s : {Ptr<IPackedSet>(), three, zero, one})
            list->pushBack(s);
        auto position = list->begin();
        for (int i = 0; i < from; ++i)
            ++position;
        // The position passed in may itself be removed, so go on with the returned one. The sweep
        // covers the whole list: starting from index 2, the empty entry at the front goes as well,
        // and two sets remain either way.
        auto kept = list->removeEmptyFrom(position);
        EXPECT_EQ(list->size(), 2u);
        EXPECT_EQ(*kept, from == 0 ? three : one);
    }
    // A position of another list is handed back unmoved.
    Ptr<PackedSetList> other(new PackedSetList);
    other->pushBack(Ptr<IPackedSet>());
    other->pushBack(three);
    auto foreign = list->removeEmptyFrom(other->begin());
    EXPECT_TRUE(foreign == other->begin());

    // Growing appends empty entries and shrinking cuts from the back, so the two sets at the front
    // survive both calls.
    list->resize(4);
    list->resize(2);
    EXPECT_EQ(list->size(), 2u);
    list->resize(6);
    EXPECT_EQ(list->size(), 6u);
    EXPECT_FALSE(list->back());
}

TEST(PackedSetListTest, CopiesShareWhatTheSourceShares) {
    const Ptr<OneBoxPackedSet> shared(new OneBoxPackedSet(boxAt(5, 6, 7, 1, 2, 3)));
    Ptr<PackedSetList> list(new PackedSetList);
    list->pushBack(shared);
    list->pushBack(Ptr<IPackedSet>());
    list->pushBack(shared);
    // No map is passed in, yet the two equal entries come out as one new set. The empty entry
    // keeps its place between them.
    Ptr<PackedSetList> copy(cloneAs<PackedSetList>(list.get()));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 3u);
    const Ptr<IPackedSet> first = copy->front(), last = copy->back();
    EXPECT_TRUE(first);
    EXPECT_FALSE(sameObject(first, shared));
    EXPECT_EQ(first, last);
    EXPECT_FALSE(*std::next(copy->container().begin()));
    // The box is copied with its place: near corner (5, 6, 7) plus sides 1, 2, 3 gives (6, 8, 10).
    EXPECT_EQ(first->toString(), "set: size=1, pos=[5,6,7]-[6,8,10]");

    // The box goes through its own copy, not through the map.
    CloneMap map;
    Ptr<BoxPos3dImpl> box = boxAt(0, 0, 0, 1, 1, 1);
    Ptr<OneBoxPackedSet> holder(new OneBoxPackedSet(box));
    // The box is copied first, so the map already holds a copy that the holder could have picked
    // up.
    Ptr<BoxPos3dImpl> boxCopy(cloneAs<BoxPos3dImpl>(box.get(), &map));
    Ptr<OneBoxPackedSet> holderCopy(cloneAs<OneBoxPackedSet>(holder.get(), &map));
    ASSERT_TRUE(holderCopy && holderCopy->position);
    EXPECT_FALSE(sameObject(holderCopy->position, boxCopy));
    EXPECT_FALSE(sameObject(holderCopy->position, box));
    EXPECT_EQ(map[holder.get()], static_cast<Root*>(holderCopy.get()));

    // The list copy goes into a list target; a copy that is no packed set stays empty.
    std::list<Ptr<IPackedSet>> source = {Ptr<IPackedSet>(shared)}, target = {Ptr<IPackedSet>(), shared};
    CloneMap fake;
    Ptr<BoxImpl3d> notASet(new BoxImpl3d);
    // Claims that the shared set was already copied, but into an object of another kind. The
    // lookup finds it, the cast to a packed set fails, and the entry stays in the list as an empty
    // pointer.
    fake[shared.get()] = notASet.get();
    cloneList(source, target, &fake);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_FALSE(target.front());
}

TEST(PackedSetStorageTest, ElementAndListAttributes) {
    Ptr<OneBoxPackedSet> set(new OneBoxPackedSet);
    EXPECT_EQ(chainText(*set), std::vector<std::string>{"element:RootRef"});
    auto element = set->findStorageData("element");
    EXPECT_FALSE(element->getRootRef());
    const Ptr<BoxPos3dImpl> box = boxAt(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(element->setRootRef(Ptr<Root>(box)));
    EXPECT_TRUE(sameObject(set->position, box));
    // A flat position is refused, as the set holds 3D positions only. An empty reference, further
    // down, is accepted and takes the box out.
    EXPECT_FALSE(element->setRootRef(Ptr<Root>(new BoxPos2dImpl)));
    EXPECT_TRUE(element->setRootRef(Ptr<Root>(box)));
    EXPECT_TRUE(sameObject(set->position, box));
    EXPECT_TRUE(element->setRootRef(nullptr));
    EXPECT_FALSE(set->position);

    Ptr<PackedSetList> list(new PackedSetList);
    EXPECT_EQ(chainText(*list), std::vector<std::string>{"pset_list:Block"});
    auto block = list->findStorageData("pset_list");
    EXPECT_EQ(block->getULong(), 0u);
    // An empty list has no first element to step to, so callers must check the result before using
    // it.
    EXPECT_FALSE(block->elements());
    for (int i = 0; i < 3; ++i)
        list->pushBack(Ptr<IPackedSet>(new OneBoxPackedSet));
    const Ptr<IPackedSet> first = list->front();
    // Writing the count resizes the list: 1 keeps the first set, and 3 adds new entries behind it.
    EXPECT_TRUE(block->setULong(1));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front(), first);
    EXPECT_TRUE(block->setULong(3));
    EXPECT_EQ(list->size(), 3u);
    auto entry = block->elements();
    EXPECT_EQ(entry->typeCode(), dtRootRef);
    // Unlike the element of a single set, a list entry accepts an object that isn't a packed set.
    // The call reports success and the entry becomes empty, so the result alone doesn't tell
    // whether a set was stored.
    EXPECT_TRUE(entry->setRootRef(Ptr<Root>(box)));
    EXPECT_FALSE(list->front());
}

TEST(PackedSetStorageTest, CreatedByTypeName) {
    for (const char* name : {"OneBoxPackedSet", "PackedSetList"}) {
        Ptr<Root> made = createKbxObject(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
    }
    // The name "PlaneList" also leads to this list type. The object reports "PackedSetList" and
    // not the name it was created by.
    Ptr<Root> old = createKbxObject("PlaneList");
    ASSERT_TRUE(ptr_cast<PackedSetList>(old));
    EXPECT_EQ(old->typeId(), "PackedSetList");
}

} // namespace
