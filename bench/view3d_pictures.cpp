// Time per off-screen picture: report pictures at 500 x 500, quality 75, of a loaded 40-foot container
// of 2,000 placed boxes (probe, final pass with its glyph lists, read-back and JPEG), and the picture of
// a lone vehicle, which shows the fixed costs of a call.
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/view3d/ViewPicture.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

Ptr<IVehicle> pictureContainer() {
    Ptr<Vehicle> v(new Vehicle);
    v->setSize(0, 12032);
    v->setSize(1, 2352);
    v->setSize(2, 2393);
    return v;
}

// One element: a grid of 300 x 290 x 295 boxes, every tenth a block of two halves, one set per box.
Ptr<PackResult> loadedContainer(int count) {
    Ptr<IItem3d> item(new Item3dImpl("box", 300, 290, 295, 1, 0xFF80A0C0));
    Ptr<IItem3d> half(new Item3dImpl("half", 150, 290, 295, 1, 0xFFC0A080));
    Ptr<IItem3d> block(new Block3dUni(half, 2, 1, 1));
    Ptr<PackManagerStub> manager(new PackManagerStub);
    for (int i = 0; i < count; ++i) {
        const int x = i / 64, y = (i / 8) % 8, z = i % 8;
        Ptr<IBoxPos3d> pos(
            new BoxPos3dImpl(i % 10 == 9 ? block : item, 0, Point3l(x * 300, y * 290, z * 295)));
        manager->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(pos)));
    }
    Ptr<PackResultElement> element(new PackResultElement(pictureContainer(), Ptr<IPackManager>(manager), 1));
    element->initStorage();
    Ptr<PackResult> result(new PackResult);
    result->push_back(element);
    return result;
}

void BM_ReportPictureOfAContainer(benchmark::State& state) {
    Ptr<GLView> view(new GLView(loadedContainer(2000)));
    view->applyDescription("view=iso2 vehicle=0");
    KBXPict picture;
    for (auto _ : state) {
        const std::string error = renderViewToJpeg(view, 500, 500, &picture, 75);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["bytes"] = picture.size;
}
BENCHMARK(BM_ReportPictureOfAContainer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_PictureOfALoneVehicle(benchmark::State& state) {
    Ptr<GLView> view(new GLView(Ptr<PackResult>(), pictureContainer()));
    KBXPict picture;
    for (auto _ : state) {
        const std::string error = renderViewToJpeg(view, 500, 500, &picture, 75);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_PictureOfALoneVehicle)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
