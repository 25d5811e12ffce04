/*
 * Checks an item type from two sides: the stored fields, which the tests write directly, and the
 * answers computed from them, many of which also take the packing parameters. An answer can differ
 * from its field because of the kind, an unset marker such as -1 or a property switched off. Later
 * tests cover the repair after a read, the comparison of types, the copies and the stored chain.
 * Each test builds its own types, so their order does not matter.
 */
#include "engine/model/items/ItemType.h"
#include "support/ChainText.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::algWithOff;

using namespace testsupport;

namespace {

Ptr<ItemType> makeType(uint32_t l, uint32_t w, uint32_t h, int8_t kind = kindBox) {
    Ptr<ItemType> t(new ItemType("t", l, w, h, 1.0));
    t->setKind(kind);
    return t;
}

TEST(ItemTypeTest, DefaultsAnswerAsUnset) {
    Ptr<ItemType> t(new ItemType);
    EXPECT_EQ(t->kind(), 0);
    EXPECT_EQ(t->name(), "");
    EXPECT_EQ(t->bottomMask(none), 63);
    EXPECT_EQ(t->order(none), noOrder);
    EXPECT_EQ(t->group(none), 0u);
    for (uint16_t f = 0; f < 6; ++f)
        EXPECT_EQ(t->pressPerArea(f, none), -1.0);
    for (uint16_t a = 0; a < 3; ++a)
        EXPECT_EQ(t->dirRestrict(a, none), 3);
    EXPECT_EQ(t->fillRatio(), 1.0);
    EXPECT_EQ(t->freezable(none), 0);
    EXPECT_EQ(t->freezable(), -1); // the box's freezing class
}

TEST(ItemTypeTest, SidesFollowTheKind) {
    Ptr<ItemType> cyl = makeType(400, 0, 900, kindCylinder);
    EXPECT_EQ(cyl->size(0), 400u);
    EXPECT_EQ(cyl->size(1), 400u);
    EXPECT_EQ(cyl->size(2), 900u);
    // A cylinder's base counts as the square around its lid, 400 x 400 = 160000, not as the disc.
    EXPECT_EQ(cyl->square(), 160000.0L);
    Ptr<ItemType> bulk = makeType(250, 0, 0, kindBulk);
    for (uint16_t a = 0; a < 3; ++a)
        EXPECT_EQ(bulk->size(a), 250u);
    EXPECT_EQ(makeType(300, 200, 500)->minSide(), 200u);
    // A negative kind keeps its two's complement.
    Ptr<ItemType> unknown = makeType(1, 1, 1, kindUnknown);
    // In 16 unsigned bits -100 is 65536 - 100 = 65436, and kind() turns it back into the signed
    // number.
    EXPECT_EQ(unknown->kind_value, 65436);
    EXPECT_EQ(unknown->kind(), -100);
}

TEST(ItemTypeTest, LoadsAndPressures) {
    Ptr<ItemType> t = makeType(1000, 500, 200);
    t->press_value[4] = 120.0;
    EXPECT_EQ(t->maxLoad(4, none), 120.0);
    // Face 4 is 1000 x 500, so 120 kg over 500000 mm² is 0.00024. An unset limit must skip the
    // division, or -1 would turn into a tiny negative pressure.
    EXPECT_EQ(t->pressPerArea(4, none), 120.0 / 500000.0);
    // Faces run from 0 to 5; a number past them answers as unset.
    EXPECT_EQ(t->pressPerArea(7, none), -1.0);
    // A stored -5 is not passed on as it stands, so callers can test for the one marker, -1.0.
    for (double stored : {-1.0, -5.0}) {
        t->press_value[4] = stored;
        EXPECT_EQ(t->maxLoad(4, none), -1.0);
        EXPECT_EQ(t->pressPerArea(4, none), -1.0);
    }
    // The interface's own load is the face area times the pressure.
    t->press_value[0] = 50.0;
    EXPECT_DOUBLE_EQ(t->IItemType::maxLoad(0, none), 50.0);
}

// A cylinder's faces are as wide as its diameter whether its width field holds the diameter or nothing (as
// a task file leaves it): a diameter of 400 and a height of 900 give its lids 400 x 400 and its sides
// 400 x 900, each face bearing 60 kg.
TEST(ItemTypeTest, ACylinderSpreadsItsLoadsOverItsFacesWhateverItsWidthField) {
    // Faces 0 to 3 are the sides, 4 and 5 the lids. Taking a stored width of 0 literally would
    // leave the lids no area to divide by.
    const double faceArea[6] = {400.0 * 900, 400.0 * 900, 400.0 * 900, 400.0 * 900, 400.0 * 400, 400.0 * 400};
    for (const uint32_t width : {0u, 400u}) {
        Ptr<ItemType> cyl = makeType(400, width, 900, kindCylinder);
        for (double& load : cyl->press_value)
            load = 60.0;
        for (uint16_t f = 0; f < 6; ++f) {
            EXPECT_DOUBLE_EQ(cyl->pressPerArea(f, none), 60.0 / faceArea[f])
                << "width " << width << " face " << f;
            EXPECT_DOUBLE_EQ(cyl->IItemType::maxLoad(f, none), 60.0) << "width " << width << " face " << f;
        }
    }
}

TEST(ItemTypeTest, SwitchedOffPropertiesAnswerAsUnset) {
    Ptr<ItemType> t = makeType(1000, 500, 200);
    t->press_value[4] = 120.0;
    t->price_value = 7.5;
    t->order_value = 3;
    t->group_value = 0x10001;
    t->freezable_value = 2;
    t->fragility_value[2] = 4;
    t->pack_level_value = 2;
    t->only4bottom_value = 1;
    t->dir_restrict_value[2] = 2;
    const PackAlgParam allOn = algWithOff({});
    const PackAlgParam allOff = algWithOff({swGroup, swOrder, swPrice, swFreezable, swFragility, swPackLevel,
                                            swItemPress, swOnly4bottom, swDirRestrict});
    for (const PackAlgParam& alg : {none, allOn}) {
        EXPECT_EQ(t->maxLoad(4, alg), 120.0);
        EXPECT_EQ(t->price(alg), 7.5);
        EXPECT_EQ(t->order(alg), 3u);
        EXPECT_EQ(t->group(alg), 0x10001u);
        EXPECT_EQ(t->freezable(alg), 2);
        EXPECT_EQ(t->fragility(2, alg), 4u);
        EXPECT_EQ(t->packLevel(alg), 2u);
        EXPECT_EQ(t->only4bottom(alg), 1u);
        EXPECT_EQ(t->dirRestrict(2, alg), 2);
    }
    // The neutral answer depends on the property: -1 for the limits and the freezing class, 3 for
    // a direction, 0 for the others.
    EXPECT_EQ(t->maxLoad(4, allOff), -1.0);
    EXPECT_EQ(t->pressPerArea(4, allOff), -1.0);
    EXPECT_EQ(t->price(allOff), 0.0);
    EXPECT_EQ(t->order(allOff), 0u);
    EXPECT_EQ(t->group(allOff), 0u);
    EXPECT_EQ(t->freezable(allOff), -1);
    EXPECT_EQ(t->fragility(2, allOff), 0u);
    EXPECT_EQ(t->packLevel(allOff), 0u);
    EXPECT_EQ(t->only4bottom(allOff), 0u);
    EXPECT_EQ(t->dirRestrict(2, allOff), 3);
}

TEST(ItemTypeTest, TaresHaveNoOrderAndNoGroup) {
    Ptr<ItemType> t = makeType(10, 10, 10, kindTare);
    t->order_value = 5;
    t->group_value = 1;
    EXPECT_EQ(t->order(none), noOrder);
    EXPECT_EQ(t->group(none), 0u);
    // A tare ignores the shift as well, so its stored 5 stays although order() does not show it.
    t->addOrder(3);
    EXPECT_EQ(t->order_value, 5u);
    Ptr<ItemType> box = makeType(10, 10, 10);
    // The sum wraps in 32 bits: 4294967294 + 3 = 4294967297, and less 4294967296 that leaves 1.
    box->order_value = 4294967294u;
    box->addOrder(3);
    EXPECT_EQ(box->order_value, 1u);
}

// initStorage returns false in the two rows where it clears the group. 65536 is 0x10000 and 1 is
// 0x00001, each with one 16-bit half empty; 0x30005 has both filled and stays. A missing width or
// height is no reason to fail.
TEST(ItemTypeTest, AfterReadRepairs) {
    struct Case {
        uint32_t l, w, h;
        int8_t kind;
        uint32_t group;
        bool ok;
        int8_t kindAfter;
        uint32_t groupAfter;
    };
    // The kind stays as stored: a box, tare or bulk item without a width was made round.
    const Case cases[] = {
        {400, 0, 900, kindBox, 0, true, kindBox, 0},
        {400, 0, 900, kindTare, 0, true, kindTare, 0},
        {400, 0, 900, kindBulk, 0, true, kindBulk, 0},
        {400, 0, 900, kindCylinder, 0, true, kindCylinder, 0},
        {400, 0, 0, kindBox, 0, true, kindBox, 0},
        {400, 300, 200, kindBox, 65536, false, kindBox, 0},
        {400, 300, 200, kindTare, 1, false, kindTare, 0},
        {400, 300, 200, kindBox, 0x30005, true, kindBox, 0x30005},
    };
    for (const Case& c : cases) {
        Ptr<ItemType> t = makeType(c.l, c.w, c.h, c.kind);
        t->group_value = c.group;
        EXPECT_EQ(t->initStorage(), c.ok);
        EXPECT_EQ(t->kind(), c.kindAfter);
        EXPECT_EQ(t->group_value, c.groupAfter);
    }
}

TEST(ItemTypeTest, SameTypeIgnoresNameAndMassOnly) {
    Ptr<ItemType> a = makeType(600, 400, 200);
    Ptr<ItemType> b(new ItemType(*a));
    b->setName("other");
    b->mass_value = 99.0;
    // The comparison leaves only4bottom out too, so this change does not tell the two types apart
    // either.
    b->only4bottom_value = 1;
    EXPECT_TRUE(a->isSameType(b));
    EXPECT_FALSE(a->isSameType(nullptr));
    // Each change is made on a fresh copy of a, so one difference cannot hide that another field
    // is not compared.
    auto differs = [&](auto change) {
        Ptr<ItemType> c(new ItemType(*a));
        change(*c);
        return !a->isSameType(c);
    };
    EXPECT_TRUE(differs([](ItemType& t) { t.price_value = 1.0; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.order_value = 1; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.group_value = 0x10001; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.size_value[2] = 201; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.press_value[3] = 10.0; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.bottom_value = 15; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.fragility_value[0] = 1; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.freezable_value = 1; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.pack_level_value = 1; }));
    EXPECT_TRUE(differs([](ItemType& t) { t.dir_restrict_value[1] = 1; }));
}

TEST(ItemTypeTest, CopyFromAnswersMasksTheBottomCloneKeepsIt) {
    Ptr<ItemType> a = makeType(600, 400, 200);
    a->attached = nullptr;
    // The cast picks the constructor that takes the interface and fills the fields from its
    // answers. The stored mask 255 is answered as its six face bits, 255 & 63 = 63, and the copy
    // stores that; the types still compare as the same.
    Ptr<ItemType> copy(new ItemType(static_cast<const IItemType&>(*a)));
    EXPECT_EQ(copy->bottom_value, 63);
    EXPECT_TRUE(a->isSameType(copy));
    CloneMap map;
    Ptr<ItemType> target(new ItemType);
    // clone carries the stored 255 over unmasked. It returns the target it was given and enters it
    // in the map under the source's address.
    EXPECT_EQ(a->clone(&map, target.get()), target.get());
    EXPECT_EQ(target->bottom_value, 255);
    EXPECT_EQ(target->name(), "t");
    EXPECT_EQ(map[a.get()], target.get());
    // A cylinder's copy stores its diameter as a width; its loads mean the same, so it is the same type.
    Ptr<ItemType> cyl = makeType(400, 0, 900, kindCylinder);
    cyl->press_value[0] = 10.0;
    Ptr<ItemType> cylCopy(new ItemType(static_cast<const IItemType&>(*cyl)));
    EXPECT_EQ(cylCopy->size_value[1], 400u);
    EXPECT_TRUE(cyl->isSameType(cylCopy));
}

TEST(ItemTypeTest, GroupFieldSetters) {
    Ptr<ItemType> t(new ItemType);
    // The low field has 12 bits and the middle one 4, and their setters drop what does not fit:
    // 0x1234 leaves 0x234 and 0x12 leaves 2. The high field starts at bit 16, which gives 0x72234.
    t->setGroupLow(0x1234);
    t->setGroupMid(0x12);
    t->setGroupHigh(7);
    EXPECT_EQ(t->group_value, 0x00072234u);
    t->setGroupLow(5);
    EXPECT_EQ(t->group_value, 0x00072005u);
}

TEST(ItemTypeTest, StoredChain) {
    Ptr<ItemType> t(new ItemType);
    // Names, kinds of value and their order are compared in full, so a stored field that is added,
    // renamed or moved must be changed here too.
    const std::vector<std::string> expected = {
        "kind_value:UShort",      "name_value:String",      "size_value:Block",  "mass_value:Real",
        "press_value:Block",      "bottom_value:UShort",    "price_value:Real",  "dir_restrict_value:Block",
        "fragility_value:Block",  "order_value:ULong",      "group_value:ULong", "freezable_value:Long",
        "pack_level_value:ULong", "only4bottom_value:ULong"};
    EXPECT_EQ(testsupport::chainText(*t), expected);
    auto press = t->findStorageData("press_value");
    ASSERT_TRUE(press);
    EXPECT_EQ(press->getULong(), 6u);
    int n = 0;
    for (auto e = press->elements(); e; e = e->next(), ++n)
        EXPECT_EQ(e->getReal(), -1.0);
    EXPECT_EQ(n, 6);
    // A block's number is its count of elements, and setting it works as a check: three sides are
    // accepted, two are refused.
    EXPECT_TRUE(t->findStorageData("size_value")->setULong(3));
    EXPECT_FALSE(t->findStorageData("size_value")->setULong(2));
    EXPECT_FALSE(t->findStorageData("quantity_value"));
    EXPECT_EQ(t->findStorageData("order_value")->getULong(), noOrder);
}

} // namespace
