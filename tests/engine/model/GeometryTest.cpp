/*
 * Pins down the geometry of the model: how the 24 orientation codes turn an item, how points
 * compute and compare, and how boxes answer for their sides, corners, roof and vehicle. The
 * orientation tests hold the codes against one table and against rules that the table itself must
 * obey. The box tests use a small vehicle with a roof, which boxes refer to and which is copied
 * through a clone map along with them. Each test builds its own objects, so only the constant
 * table is shared.
 */
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/geometry/Crank3d.h"
#include "support/ChainText.h"
#include "support/RecordingLogger.h"
#include "support/VehicleFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// A vehicle with a roof, enough for boxes to refer to.
class RoofVehicle : public testsupport::StubVehicle, public IVehRoof {
public:
    // The method is const but the pointer it returns is not, so the cast drops const to hand out
    // this same vehicle rather than a copy.
    Ptr<IVehicle> vehicle() const override { return Ptr<IVehicle>(const_cast<RoofVehicle*>(this)); }
    uint32_t roofSize() const override { return roof; }
    void setRoofSize(const uint32_t& s) override { roof = s; }
    // The target is ignored: a new vehicle is made each time, with the roof taken over by the copy
    // constructor. Recording it in the map ties the original to its copy for later clones that use
    // the same map.
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = new RoofVehicle(*this);
        recordClone(map, this, copy);
        return copy;
    }
    uint32_t roof = 300;
};

// One row of the orientation table: item axis along X, Y, Z with its sign, and the bottom face.
struct CrankRow {
    int x, sx, y, sy, z, sz, bottom;
};
// The rows come in blocks of four that share one assignment of axes, so code / 4 picks the
// assignment and the rows of a block differ only in signs. The bottom face is twice the item axis
// along Z, plus one when its sign is negative: code 4 has item axis 1 along Z with sign -1, which
// gives 2 * 1 + 1 = 3.
const CrankRow crankTable[24] = {
    {0, 1, 1, 1, 2, 1, 4},  {0, -1, 1, -1, 2, 1, 4},  {0, 1, 1, -1, 2, -1, 5}, {0, -1, 1, 1, 2, -1, 5},
    {0, 1, 2, 1, 1, -1, 3}, {0, -1, 2, -1, 1, -1, 3}, {0, 1, 2, -1, 1, 1, 2},  {0, -1, 2, 1, 1, 1, 2},
    {1, 1, 2, 1, 0, 1, 0},  {1, -1, 2, -1, 0, 1, 0},  {1, 1, 2, -1, 0, -1, 1}, {1, -1, 2, 1, 0, -1, 1},
    {1, 1, 0, 1, 2, -1, 5}, {1, -1, 0, -1, 2, -1, 5}, {1, 1, 0, -1, 2, 1, 4},  {1, -1, 0, 1, 2, 1, 4},
    {2, 1, 0, 1, 1, 1, 2},  {2, -1, 0, -1, 1, 1, 2},  {2, 1, 0, -1, 1, -1, 3}, {2, -1, 0, 1, 1, -1, 3},
    {2, 1, 1, 1, 0, -1, 1}, {2, -1, 1, -1, 0, -1, 1}, {2, 1, 1, -1, 0, 1, 0},  {2, -1, 1, 1, 0, 1, 0},
};

TEST(Crank3dTest, EveryCodeMatchesTheTableAndIsAProperRotation) {
    // The code indexes crankTable directly, so the table needs a row for every value below
    // codeCount.
    for (uint16_t c = 0; c < Crank3d::codeCount; ++c) {
        const CrankRow& r = crankTable[c];
        SCOPED_TRACE(c);
        EXPECT_EQ(Crank3d::itemAxis(c, 0), r.x);
        EXPECT_EQ(Crank3d::itemAxis(c, 1), r.y);
        EXPECT_EQ(Crank3d::itemAxis(c, 2), r.z);
        EXPECT_EQ(Crank3d::sense(c, 0), r.sx);
        EXPECT_EQ(Crank3d::sense(c, 1), r.sy);
        EXPECT_EQ(Crank3d::sense(c, 2), r.sz);
        EXPECT_EQ(Crank3d::bottomFace(c), r.bottom);
        // Opposite faces differ only in the lowest bit, so bottom 4 has top 5 and bottom 3 has top
        // 2.
        EXPECT_EQ(Crank3d::topFace(c), r.bottom ^ 1);
        // Rows of the turning matrix: world axis w takes item axis itemAxis(c, w) with its sense.
        int m[3][3] = {};
        for (uint16_t w = 0; w < 3; ++w) {
            m[w][Crank3d::itemAxis(c, w)] = Crank3d::sense(c, w);
            // worldAxis must undo itemAxis for the same code, otherwise sides looked up in one
            // direction would not match those looked up in the other.
            EXPECT_EQ(Crank3d::worldAxis(c, Crank3d::itemAxis(c, w)), w);
        }
        // A determinant of 1 means a real turn, while -1 would mean a mirrored item that no
        // handling can produce. Code 4 has the rows (1,0,0), (0,0,1), (0,-1,0), so the determinant
        // is 1 * (0 * 0 - 1 * -1) = 1.
        const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        EXPECT_EQ(det, 1);
    }
}

TEST(Crank3dTest, TurnedSidesDependOnlyOnTheAssignment) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    // Three different sides make any swapped axis show up in the comparison.
    box->size_value[0] = 600;
    box->size_value[1] = 400;
    box->size_value[2] = 200;
    const std::array<std::array<uint32_t, 3>, 6> expected = {{{600, 400, 200},
                                                              {600, 200, 400},
                                                              {400, 200, 600},
                                                              {400, 600, 200},
                                                              {200, 600, 400},
                                                              {200, 400, 600}}};
    // Code 9 falls in block 9 / 4 = 2, whose item axes 1, 2, 0 give the sides 400, 200, 600.
    for (uint16_t c = 0; c < 24; ++c)
        for (uint16_t w = 0; w < 3; ++w)
            EXPECT_EQ(Crank3d::sideAlong(*box, c, w), expected[c / 4][w]) << "code " << c << " axis " << w;
    // Code 2 keeps the sides of code 0 but stands the item on its top.
    EXPECT_EQ(Crank3d::bottomFace(0), 4);
    EXPECT_EQ(Crank3d::bottomFace(2), 5);
}

TEST(PointTest, KeysShiftsAndComparisons) {
    EXPECT_EQ(Point3l(1, 2, 3).key64(), (uint64_t(1) << 40) | (uint64_t(2) << 20) | 3u);
    // A negative z is widened with its sign, so -1 fills all 64 bits and not just the lowest 20.
    EXPECT_EQ(Point3l(0, 0, -1).key64(), ~uint64_t(0));
    const Point3l p = Point3l(1, 2, 3).shifted(1, -5);
    EXPECT_EQ(p, Point3l(1, -3, 3));
    // The comparisons hold only if they hold on every axis. (2,1,3) is therefore not >= (1,2,3),
    // because its y is smaller, although an order by first difference would say it is. Two points
    // can thus fail both >= and <=.
    EXPECT_TRUE(Point3l(2, 2, 3) >= Point3l(1, 2, 3));
    EXPECT_FALSE(Point3l(2, 1, 3) >= Point3l(1, 2, 3));
    EXPECT_TRUE(Point3l(1, 2, 3) <= Point3l(1, 2, 3));
    EXPECT_EQ(Point3l(1, 2, 3) + Point3l(10, 20, 30), Point3l(11, 22, 33));
    Point3d d(Point3l(1, -2, 4));
    // The sum is (1.5, -1.5, 4.5), which doubles to (3, -3, 9).
    d += Point3d(0.5, 0.5, 0.5);
    EXPECT_EQ(d * 2.0, Point3d(3.0, -3.0, 9.0));
}

TEST(PointTest, DivisionAndPartialCopies) {
    // Integer division drops the fraction towards zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(Point3l(7, -7, 8) / 2, Point3l(3, -3, 4));
    Point3l p(9, -9, 10);
    p /= 4;
    EXPECT_EQ(p, Point3l(2, -2, 2));
    // Each amount is truncated towards zero on its own.
    EXPECT_EQ(Point3l(100, 200, 300).shiftedInPlane(0, 1, 612.9, -1060.9), Point3l(712, -860, 300));
    EXPECT_EQ(Point3l(1, 2, 3).withCoordinate(1, -1225), Point3l(1, -1225, 3));
}

TEST(PointTest, CloneCopiesLoggersOnlyIntoATarget) {
    Ptr<Point3l> p(new Point3l(4, 5, 6));
    p->attached = Ptr<ILogger>(new testsupport::RecordingLogger);
    Ptr<Point3l> target(new Point3l);
    CloneMap map;
    // With a target the clone is written into that object, which is also what is returned and
    // recorded in the map. Without one a new point is made, and both arguments may be null.
    EXPECT_EQ(p->clone(&map, target.get()), target.get());
    EXPECT_EQ(*target, *p);
    EXPECT_EQ(target->attached, p->attached);
    EXPECT_EQ(map[p.get()], target.get());
    Ptr<Root> fresh(p->clone(nullptr, nullptr));
    auto* copy = dynamic_cast<Point3l*>(fresh.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, *p);
    EXPECT_FALSE(copy->attached);
}

TEST(BoxTest, SidesCornersAndContainment) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->pos_value = Point3l(1, 2, 3);
    box->size_value[0] = 10;
    box->size_value[1] = 20;
    box->size_value[2] = 30;
    // Each bit of the corner number selects the far end on one axis. 5 is binary 101, so x and z
    // are at the far end and y stays: (1 + 10, 2, 3 + 30).
    EXPECT_EQ(box->corner(5), Point3l(11, 2, 33));
    EXPECT_EQ(box->corner(7), Point3l(11, 22, 33));
    // Both ends of each side belong to the box, so its nearest and farthest corners count as
    // inside.
    EXPECT_TRUE(box->contains(Point3l(11, 22, 33)));
    EXPECT_TRUE(box->contains(Point3l(1, 2, 3)));
    EXPECT_FALSE(box->contains(Point3l(12, 2, 3)));
    EXPECT_FALSE(box->contains(Point3l(1, 1, 3)));
    EXPECT_EQ(box->minSide(), 10u);
    box->size_value[0] = 1200;
    box->size_value[1] = 800;
    box->size_value[2] = 800;
    EXPECT_EQ(box->minSide(), 800u);
    EXPECT_EQ(box->volume(), 768000000.0L);
    EXPECT_EQ(box->freezable(), -1);

    Ptr<BoxImpl2d> flat(new BoxImpl2d);
    flat->pos_value = Point2l(7, 8);
    flat->size_value[0] = 7;
    flat->size_value[1] = 5;
    EXPECT_EQ(flat->typeId(), "BoxImpl2d");
    EXPECT_EQ(box->typeId(), "BoxImpl3d");
    EXPECT_EQ(flat->pos(), Point3l(7, 8, 0));
    // A flat box has no third side to take part in the minimum, and its position above has z = 0.
    EXPECT_EQ(flat->minSide(), 5u);
}

TEST(BoxTest, OwnRoofOrTheVehiclesRoof) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    EXPECT_FALSE(box->roof());
    EXPECT_EQ(box->roofSize(), 0u);
    Ptr<RoofVehicle> van(new RoofVehicle);
    box->vehicle_value = van;
    // Without a roof size of its own, the box hands out its vehicle's roof. A size other than 0
    // makes the box its own roof, and setting 0 falls back to the vehicle's 300.
    EXPECT_EQ(box->roof().get(), static_cast<IVehRoof*>(van.get()));
    EXPECT_EQ(box->roofSize(), 300u);
    box->setRoofSize(250);
    EXPECT_EQ(box->roof().get(), static_cast<IVehRoof*>(box.get()));
    EXPECT_EQ(box->roofSize(), 250u);
    box->setRoofSize(0);
    EXPECT_EQ(box->roofSize(), 300u);
}

TEST(BoxTest, ClonesShareOneVehicleCopyPerMap) {
    Ptr<RoofVehicle> van(new RoofVehicle);
    Ptr<BoxImpl3d> a(new BoxImpl3d), b(new BoxImpl3d);
    a->vehicle_value = van;
    b->vehicle_value = van;
    a->freezable_value = 4;
    a->dir_value = 0x8001;
    a->setRoofSize(120);
    CloneMap map;
    Ptr<BoxImpl3d> ca(cloneAs<BoxImpl3d>(a.get(), &map));
    Ptr<BoxImpl3d> cb(cloneAs<BoxImpl3d>(b.get(), &map));
    ASSERT_TRUE(ca && cb);
    EXPECT_TRUE(ca->vehicle_value);
    EXPECT_NE(ca->vehicle_value, a->vehicle_value);
    // Both boxes were cloned with the same map, so their copies refer to one copied vehicle, just
    // as the originals shared one.
    EXPECT_EQ(ca->vehicle_value, cb->vehicle_value);
    EXPECT_EQ(ca->freezable_value, 4);
    EXPECT_EQ(ca->dir_value, 0x8001);
    EXPECT_EQ(ca->roof_size, 120u);
    EXPECT_EQ(map[a.get()], ca.get());
}

TEST(BoxTest, StoredChainAndVehicleReference) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    // The order of the entries is checked too. The roof size is not among them.
    const std::vector<std::string> expected = {"pos_value:Block", "size_value:Block", "dir_value:UShort",
                                               "vehicle_value:RootRef", "freezable_value:Long"};
    EXPECT_EQ(testsupport::chainText(*box), expected);
    auto node = box->findStorageData("pos_value");
    ASSERT_TRUE(node);
    // A block entry reports its number of elements, 3 here and 2 for the flat box, and refuses to
    // have that number changed.
    EXPECT_EQ(node->getULong(), 3u);
    EXPECT_FALSE(node->setULong(2));
    Ptr<BoxImpl2d> flat(new BoxImpl2d);
    EXPECT_EQ(flat->findStorageData("size_value")->getULong(), 2u);

    auto ref = box->findStorageData("vehicle_value");
    Ptr<RoofVehicle> van(new RoofVehicle);
    EXPECT_TRUE(ref->setRootRef(Ptr<Root>(van)));
    EXPECT_EQ(box->vehicle().get(), static_cast<IVehicle*>(van.get()));
    // A box is not a vehicle, so the reference refuses it and keeps the van. Null is accepted and
    // clears the reference.
    EXPECT_FALSE(ref->setRootRef(Ptr<Root>(new BoxImpl3d)));
    EXPECT_EQ(box->vehicle().get(), static_cast<IVehicle*>(van.get()));
    EXPECT_TRUE(ref->setRootRef(nullptr));
    EXPECT_FALSE(box->vehicle());
}

} // namespace
