#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/planes/Footing.h"
#include "support/FlatItemList.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

// A layer over a slot that the layer below closed as a chink: its floor is [0, 1200] x [0, 1000], the
// boxes below carry [0, 400] and [550, 1000] across. Items 1200 long cannot turn there. Strips of 200
// would fill it, one of them over [400, 600] on a quarter of its base; blocks of two strips of 125
// would too, one box of the block over [250, 500] on a fifth of its base.
TEST(PackAlg2dFootingTest, NoBoxRestsOnLessThanHalfItsBase) {
    struct Case {
        const char* what;
        uint32_t width;
        uint32_t boxes;
        uint32_t quantity;
        int32_t placed;
    };
    const Case cases[] = {
        {"strips", 200, 1, 5, 4},
        {"blocks of two strips", 125, 2, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<PlaneImpl> below = slottedLayer();
        const Ptr<PlaneImpl> layer(new PlaneImpl(Ptr<IPlane>(below), -1.0, nullptr));
        // A block takes its quantity from its boxes.
        Ptr<IItem3d> item(cargo(1200, c.width, 500, 0.0, c.quantity * c.boxes).get());
        if (c.boxes > 1)
            item = Ptr<IItem3d>(new Block3dU(item, 1, c.boxes, 1));
        const Ptr<FlatItemList> list(new FlatItemList);
        list->push_back(Ptr<IItem2d>(standing(item).get()));
        const Ptr<PackAlg2d> alg(new PackAlg2d);

        EXPECT_EQ(alg->pack(list, Ptr<IPackArea2d>(layer.get()), false), c.placed);
        const Footing footing(*below, nullptr);
        for (const Ptr<IBoxPos3d>& placed : *layer)
            for (const Ptr<IBoxPos>& box : placed->leaves()) {
                const RingPoint lo{box->nearCoord(0), box->nearCoord(1)};
                const RingPoint hi{box->farCoord(0), box->farCoord(1)};
                EXPECT_TRUE(footing.carries(lo, hi)) << "[" << lo.y << ", " << hi.y << "]";
                EXPECT_EQ(box->nearCoord(2), 500);
            }
    }
}

// A layer over a glass pane of fragility 1 ([0, 1200] x [0, 500]) and a plain box beside it: the 2D step
// lays nothing over the pane, unless its own fragility switch is off.
TEST(PackAlg2dFootingTest, NothingIsLaidOnAnItemThatCarriesNothing) {
    for (const bool useFragility : {true, false}) {
        SCOPED_TRACE(useFragility ? "fragility on" : "fragility off");
        const Ptr<PlaneImpl> below = floorPlane(spaceBox(0, 0, 0, 6000, 1000, 2600));
        const Ptr<Item3dImpl> glass = cargo(1200, 500, 500);
        for (uint32_t& f : glass->fragility_value)
            f = 1;
        placeOn(below, 0, standing(glass));
        placeOn(below, 4, standing(cargo(1200, 500, 500)), 2);
        const Ptr<PlaneImpl> layer(new PlaneImpl(Ptr<IPlane>(below), -1.0, nullptr));
        const Ptr<FlatItemList> list(new FlatItemList);
        list->push_back(Ptr<IItem2d>(standing(cargo(1200, 500, 400, 0.0, 2)).get()));
        const Ptr<PackAlg2d> alg(new PackAlg2d);
        alg->use_fragility = useFragility;

        EXPECT_EQ(alg->pack(list, Ptr<IPackArea2d>(layer.get()), false), useFragility ? 1 : 2);
        for (const Ptr<IBoxPos3d>& placed : *layer)
            EXPECT_TRUE(!useFragility || placed->nearCoord(1) >= 500) << placed->nearCoord(1);
    }
}
