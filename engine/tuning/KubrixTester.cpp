/*
 * Makes random packing tests and scores a packer on them by filled volume and time. newTest draws
 * a vehicle and adds items until their volume reaches the vehicle's. runTest packs that test and
 * passes the result to testQuality; a missing part or a passed deadline scores 0. Packing works on
 * the test's own vehicle and list, so runTest notes their quantities first and puts them back
 * afterwards, which lets the same test be run again.
 */
#include "engine/tuning/KubrixTester.h"

#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/tuning/KubrixTest.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/Random.h"

#include <cmath>
#include <cstdio>

namespace ZEFA::KBX {

namespace {

uint32_t drawTesterNumber() {
    return static_cast<uint32_t>(ZEFA::randomNext());
}

// One side: `fine` of the two-draw rows is 10 or 5, `range` 100, 150 or 200 by axis.
uint32_t drawTesterSide(double share, uint32_t range) {
    if (share < 0.5) {
        // The step added at the end keeps the side above zero. With range 100, step 10 gives
        // multiples of 10 from 10 to 1040, and step 5 gives multiples of 5 from 5 to 540.
        const uint32_t step = share < 0.25 ? 10 : 5;
        const uint32_t coarse = drawTesterNumber() % range;
        const uint32_t fine = drawTesterNumber() % 5;
        return step * coarse + 10 * fine + step;
    }
    return drawTesterNumber() % (range * 10) + 1;
}

} // namespace

ZEFA::Ptr<ZEFA::GEN::IGenTest> KubrixTester::newTest() {
    ZEFA::Ptr<KubrixTest> test(new KubrixTest);
    // Heights run from 1500 to 2500 in steps of 50, widths from 2000 to 4000 and lengths from 9000
    // to 11000 in steps of 100.
    const uint32_t height = 1500 + 50 * (drawTesterNumber() % 21);
    const uint32_t width = 2000 + 100 * (drawTesterNumber() % 21);
    const uint32_t length = 9000 + 100 * (drawTesterNumber() % 21);
    ZEFA::Ptr<Vehicle> vehicle(new Vehicle("veh", length, width, height, 1, -1.0));
    ZEFA::Ptr<ItemList> items(new ItemList);
    test->veh = vehicle;
    test->ilist = items;
    // The item that reaches the vehicle's volume is kept whole, so the list may hold more than
    // fits.
    for (int n = 0; vehicle->volume() > items->totalVolume(); ++n) {
        ZEFA::Ptr<Item3dImpl> item(new Item3dImpl);
        // One share serves all three sides, so an item is either stepped on every side or free on
        // every side.
        const double share = drawTesterNumber() / 32767.0;
        static const uint32_t ranges[3] = {100, 150, 200};
        for (uint16_t axis = 0; axis < 3; ++axis)
            item->size_value[axis] = drawTesterSide(share, ranges[axis]);
        // The upper bound is 10 to 100 in tens: a draw of 37 gives 80, and the quantity is then 1
        // to 80.
        const uint32_t most = 10 * (drawTesterNumber() % 10) + 10;
        item->setQuantity(drawTesterNumber() % most + 1);
        char name[16];
        std::snprintf(name, sizeof name, "i%02d", n);
        item->setName(name);
        items->push_back(ZEFA::Ptr<IItem>(item.get()));
    }
    return ZEFA::Ptr<ZEFA::GEN::IGenTest>(test.get());
}

double KubrixTester::testQuality(double volume, double time) {
    // Written as a negation so that a NaN time scores 0 as well.
    if (!(time >= 0.0))
        return 0.0;
    // Adding 10 keeps the logarithm at 1 or more. A volume of 1 scores 10000 at time 0 and 5000 at
    // time 90; a volume of 0 still scores 81 at time 0.
    return std::pow(7.0 * volume + 3.0, 4.0) / std::log10(time + 10.0);
}

double KubrixTester::runTest(const ZEFA::Ptr<ZEFA::GEN::IGenTest>& test,
                             const ZEFA::Ptr<ZEFA::GEN::IGenomable>& genomable, const char*) {
    auto* testCase = ZEFA::fastCast<KubrixTest>(test.get());
    const ZEFA::Ptr<IKubrix> packer(ZEFA::fastCast<IKubrix>(genomable.get()));
    // Tests read from a file may lack either part.
    if (!testCase || !packer || !testCase->veh || !testCase->ilist) {
        ZEFA::logWarning(this, "GEN_test_invalid", "test can't be run, quality of test = 0");
        return 0.0;
    }
    const ZEFA::Ptr<IVehicle> vehicle = testCase->veh;
    const ZEFA::Ptr<ItemList> items = testCase->ilist;
    const ItemQList snapshot = itemQListOf(*items);
    const uint32_t vehicleQuantity = vehicle->quantity();
    const double startVolume = items->totalVolume();
    // A deadline exception skips finishSubProc, so the depth is noted here for the handler to put
    // back.
    const unsigned depth = procDepth();

    double quality = 0.0;
    double volume = 0.0;
    double time = 0.0;
    uint32_t packed = 0;
    try {
        startSubProc(packer.get(), "KBX_GEN_ALG", 1.0);
        ZEFA::Ptr<PackResult> result(new PackResult);
        ZEFA::Ptr<VehicleList> vehicles(new VehicleList);
        vehicles->push_back(vehicle);
        packer->pack(result, items, ZEFA::Ptr<IListVehicle>(vehicles.get()), nullptr);
        finishSubProc(packer.get());
        volume = result->volumeQuality(false);
        time = result->work_time;
        packed = result->itemsQuantity();
        quality = testQuality(volume, time);
    } catch (const ZEFA::DeadLineException& passed) {
        // The elapsed time is kept for the log line only; the score is 0 however much was packed.
        time = passed.elapsed;
        setProcDepth(depth);
        ZEFA::logWarning(this, "GEN_test_deadline", "dead line was arrived, qulity of test = 0");
        quality = 0.0;
        volume = 0.0;
        packed = 0;
    }
    // An empty list has nothing left to compare.
    const double rest = startVolume > 0.0 ? items->totalVolume() / startVolume : 0.0;
    // The quantities go back only after the rest is worked out, since that needs the list as
    // packing left it.
    copyItemsFrom(*items, snapshot);
    vehicle->setQuantity(vehicleQuantity);
    // The first two counts describe the restored list, the third what was packed.
    ZEFA::logMessage(this, "KBX_Optimization_alg",
                     "KBX: qual res: (%d/%d itm) => (%d itm, %.2f vol, %.2f rst, %.3f tim, %.3f res).",
                     static_cast<int>(items->availableQuantity()), static_cast<int>(items->countItems(false)),
                     static_cast<int>(packed), volume, rest, time, quality);
    return quality;
}

} // namespace ZEFA::KBX
