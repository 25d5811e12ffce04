#include "engine/model/boxes/BoxPos2dImpl.h"
#include "support/FakePackAlg.h"
#include "support/PlaneFixtures.h"
#include "support/VehicleFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A freight car 2800 wide whose walls are 2600 high, under an arch rising 350 above them.
class ArchedCar : public StubVehicle, public IVehRoof {
public:
    ArchedCar() { sides = {12000, 2800, 2600}; }
    Ptr<IVehicle> vehicle() const override { return Ptr<IVehicle>(const_cast<ArchedCar*>(this)); }
    uint32_t roofSize() const override { return rise; }
    void setRoofSize(const uint32_t& s) override { rise = s; }
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = new ArchedCar;
        copy->rise = rise;
        recordClone(map, this, copy);
        return copy;
    }
    uint32_t rise = 350;
};

Ptr<PlaneImpl> carFloor(const Ptr<ArchedCar>& car, uint16_t code = 0) {
    return floorPlane(spaceBox(0, 0, 0, 12000, 2800, 2600, code, Ptr<IVehicle>(car)));
}

// The band [y0, y1] that the copy's contours were clamped to.
std::pair<int32_t, int32_t> bandOf(const IPackArea3d& area) {
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (const Point2l& p : area.lowerContour()) {
        if (p[0] != 0)
            continue;
        if (p[1] != 0 && p[1] != 2800) {
            lo = std::min(lo, p[1]);
            hi = std::max(hi, p[1]);
        }
    }
    return {lo, hi};
}

TEST(PlaneRoofTest, BandsUnderTheArch) {
    const Ptr<ArchedCar> car(new ArchedCar);
    const Ptr<PlaneImpl> plane = carFloor(car);
    struct Case {
        uint32_t height;
        int32_t y0, y1;
    };
    for (const Case& c :
         {Case{2601, 4, 2796}, Case{2800, 470, 2330}, Case{2900, 859, 1941}, Case{2949, 1325, 1475}}) {
        const Ptr<IPackArea3d> band = plane->areaForHeight(c.height, nullptr);
        ASSERT_TRUE(band) << c.height;
        EXPECT_NE(band.get(), static_cast<IPackArea3d*>(plane.get()));
        EXPECT_EQ(bandOf(*band), std::make_pair(c.y0, c.y1)) << c.height;
        EXPECT_EQ(band->contourMeasure(), 12000.0L * (c.y1 - c.y0)) << c.height;
        // The old start contour guides the placements of the band.
        EXPECT_EQ(pointsOf(band->auxContour()), pointsOf(plane->lowerContour()));
    }
    EXPECT_EQ(plane->areaForHeight(2600, nullptr).get(), static_cast<IPackArea3d*>(plane.get()));
    EXPECT_FALSE(plane->areaForHeight(2950, nullptr));
    EXPECT_FALSE(plane->areaForHeight(2951, nullptr));
}

TEST(PlaneRoofTest, TheBandIsACopy) {
    const Ptr<ArchedCar> car(new ArchedCar);
    const Ptr<PlaneImpl> plane = carFloor(car);
    const XYs before = pointsOf(plane->lowerContour());
    const Ptr<PlaneImpl> band = ptr_cast<PlaneImpl>(plane->areaForHeight(2800, nullptr));
    ASSERT_TRUE(band);
    EXPECT_EQ(
        pointsOf(band->lowerContour()),
        (XYs{
            {0, 0}, {12000, 0}, {12000, 470}, {0, 470}, {0, 2330}, {12000, 2330}, {12000, 2800}, {0, 2800}}));
    ASSERT_TRUE(placeOn(band, 3, standing(cargo(1000, 800, 2800))));
    EXPECT_EQ(band->ElementList::back()->pos(), Point3l(0, 470, 0));
    EXPECT_EQ(pointsOf(plane->lowerContour()), before);
    EXPECT_TRUE(plane->ElementList::empty());

    // Filled across the width: the start contour alone is clamped, and the base contour follows it.
    const Ptr<PlaneImpl> across = carFloor(car, 1);
    const Ptr<PlaneImpl> acrossBand = ptr_cast<PlaneImpl>(across->areaForHeight(2800, nullptr));
    ASSERT_TRUE(acrossBand);
    EXPECT_EQ(pointsOf(acrossBand->lowerContour()), (XYs{{12000, 0}, {12000, 470}, {0, 470}, {0, 0}}));
    EXPECT_EQ(pointsOf(acrossBand->upperContour()),
              (XYs{{0, 2800}, {0, 2330}, {12000, 2330}, {12000, 2800}}));
    EXPECT_EQ(pointsOf(acrossBand->baseContour()), pointsOf(acrossBand->lowerContour()));
    EXPECT_TRUE(acrossBand->auxContour().empty());
}

// A band stands on the planes under its plane: a fragile item's column counts the boxes of it placed
// below, in the band as on the whole plane, and the plane that takes what was placed in the band stands
// where it stood, under the column that counts them.
TEST(PlaneRoofTest, TheBandCountsTheColumnBelow) {
    const Ptr<ArchedCar> car(new ArchedCar);
    const Ptr<Item3dImpl> item = cargo(1000, 800, 1200);
    // Two layers across the width: a box of the item beside a plain one.
    const auto layer = [&](const Ptr<PlaneImpl>& plane) {
        EXPECT_TRUE(placeOn(plane, 0, standing(item)));
        EXPECT_TRUE(placeOn(plane, 4, standing(cargo(1000, 2000, 1200)), 2));
        return plane;
    };
    const Ptr<PlaneImpl> first = layer(carFloor(car));
    const Ptr<PlaneImpl> second = layer(Ptr<PlaneImpl>(new PlaneImpl(Ptr<IPlane>(first), -1.0, nullptr)));
    const Ptr<PlaneImpl> third(new PlaneImpl(Ptr<IPlane>(second), -1.0, nullptr));
    // A layer 300 high on the third plane reaches above the wall top.
    const Ptr<PlaneImpl> band = ptr_cast<PlaneImpl>(third->areaForHeight(300, nullptr));
    ASSERT_TRUE(band);
    ASSERT_NE(band.get(), third.get());
    const Ptr<IItem2d> another(standing(item).get());
    for (const auto& [fragility, accepted] : {std::pair{2u, false}, std::pair{3u, true}}) {
        item->fragility_value[2] = fragility;
        EXPECT_EQ(band->accepts(another, nullptr), accepted) << fragility;
    }

    ASSERT_TRUE(placeOn(band, 3, standing(cargo(1000, 800, 300))));
    ZEFA::Ptr<ZEFA::Root> state;
    band->saveState(state);
    third->restoreState(state);
    EXPECT_EQ(third->ElementList::size(), 1u);
    const Ptr<PlaneImpl> fourth(new PlaneImpl(Ptr<IPlane>(third), -1.0, nullptr));
    EXPECT_EQ(fourth->stackCount(item), 2);
}

// A layer across the width cut to the arch's band frees the start beyond the band on the side it fills
// towards; the plane that continues it, as laid or read back, still finds the boxes laid there before,
// and the floor beyond them free.
TEST(PlaneRoofTest, AContinuedBandKeepsWhatLiesBeyondIt) {
    const Ptr<ArchedCar> car(new ArchedCar);
    struct Case {
        uint16_t code;
        // Where the first box goes and the band's box goes, by corner and side flags.
        uint32_t firstCorner;
        int16_t firstFlags;
        uint32_t bandCorner;
        int16_t bandFlags;
        // The stretch across the width the first box takes beyond the band, and the free floor beyond it.
        int32_t takenY, freeY;
    };
    for (const Case& c : {Case{1, 1, 0, 2, 0, 2330, 2500}, Case{0x8001, 0, 2, 3, 2, 300, 0}}) {
        const Ptr<IBox> space = spaceBox(0, 0, 0, 12000, 2800, 2600, c.code, Ptr<IVehicle>(car));
        // A box 6000 x 2500 at the start, then a layer 2800 high continuing it: band [470, 2330].
        const Ptr<PlaneImpl> first = floorPlane(space);
        ASSERT_TRUE(placeOn(first, c.firstCorner, standing(cargo(6000, 2500, 1000)), c.firstFlags));
        const Ptr<PlaneImpl> second(new PlaneImpl(space, -1.0, Ptr<IPlane>(first)));
        const Ptr<PlaneImpl> band = ptr_cast<PlaneImpl>(second->areaForHeight(2800, nullptr));
        ASSERT_TRUE(band);
        const Ptr<BoxPos3dImpl> tall =
            placeOn(band, c.bandCorner, standing(cargo(1000, 800, 2800)), c.bandFlags);
        ASSERT_TRUE(tall);
        ASSERT_EQ(tall->pos()[0], 6000);
        ZEFA::Ptr<ZEFA::Root> state;
        band->saveState(state);
        second->restoreState(state);

        // Continued as laid, and as a plan read back rebuilds the layer.
        for (const bool readBack : {false, true}) {
            if (readBack) {
                ASSERT_TRUE(second->refresh());
            }
            const Ptr<PlaneImpl> third(new PlaneImpl(space, -1.0, Ptr<IPlane>(second)));
            const auto holds = [&](int32_t x, int32_t y, uint32_t l, uint32_t w) {
                const Ptr<IItem2d> probe(standing(cargo(l, w, 10)).get());
                return third->contains(Ptr<IBoxPos2d>(new BoxPos2dImpl(probe, 0, Point2l(x, y))));
            };
            EXPECT_FALSE(holds(0, c.takenY, 1000, 170)) << c.code << " " << readBack;
            EXPECT_TRUE(holds(0, c.freeY, 1000, 300)) << c.code << " " << readBack;
            EXPECT_FALSE(holds(6000, tall->pos()[1], 1000, 800)) << c.code << " " << readBack;
        }
    }
}

TEST(PlaneRoofTest, WhereTheArchDoesNotCount) {
    const Ptr<ArchedCar> car(new ArchedCar);
    const Ptr<PlaneImpl> plane = carFloor(car);
    // The roof switch off: the plain answer for every height.
    const PackAlgParam roofOff(new FakePackAlg({13}));
    EXPECT_FALSE(plane->areaForHeight(2601, roofOff));
    EXPECT_EQ(plane->areaForHeight(2000, roofOff).get(), static_cast<IPackArea3d*>(plane.get()));
    EXPECT_TRUE(plane->areaForHeight(2601, PackAlgParam(new FakePackAlg)));

    car->rise = 0;
    EXPECT_FALSE(plane->areaForHeight(2601, nullptr));
    EXPECT_EQ(plane->areaForHeight(2600, nullptr).get(), static_cast<IPackArea3d*>(plane.get()));
    const Ptr<PlaneImpl> van =
        floorPlane(spaceBox(0, 0, 0, 12000, 2800, 2600, 0, Ptr<IVehicle>(new StubVehicle)));
    EXPECT_FALSE(van->areaForHeight(2601, nullptr));

    // A load space whose top is not the wall top, and a car too narrow for an arch.
    car->rise = 350;
    const Ptr<PlaneImpl> tall = floorPlane(spaceBox(0, 0, 0, 12000, 2800, 3000, 0, Ptr<IVehicle>(car)));
    EXPECT_EQ(tall->areaForHeight(2700, nullptr).get(), static_cast<IPackArea3d*>(tall.get()));
    const Ptr<ArchedCar> narrow(new ArchedCar);
    narrow->sides[1] = 1;
    const Ptr<PlaneImpl> slit = floorPlane(spaceBox(0, 0, 0, 12000, 1, 2600, 0, Ptr<IVehicle>(narrow)));
    EXPECT_FALSE(slit->areaForHeight(2601, nullptr));
    EXPECT_EQ(slit->areaForHeight(2600, nullptr).get(), static_cast<IPackArea3d*>(slit.get()));
}

} // namespace
