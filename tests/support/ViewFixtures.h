#pragma once
// Results and vehicles for tests of the 3D view: vans of given sides, elements loaded with packed sets
// of boxes, and results of several elements.

#include "engine/view3d/GLView.h"
#include "support/ResultFixtures.h"

#include <vector>

namespace testsupport {

inline ZEFA::Ptr<IVehicle> vanOfSides(uint32_t l, uint32_t w, uint32_t h) {
    ZEFA::Ptr<StubVehicle> v(new StubVehicle);
    v->sides = {l, w, h};
    return v;
}

// Sets of the given numbers of 500 mm boxes, each set one row along X at its own height.
inline ZEFA::Ptr<PackResultElement> elementWithSets(const ZEFA::Ptr<IVehicle>& vehicle,
                                                    const std::vector<int>& boxesPerSet) {
    std::vector<ZEFA::Ptr<IPackedSet>> sets;
    int32_t z = 0;
    for (int n : boxesPerSet) {
        std::vector<ZEFA::Ptr<IBoxPos3d>> positions;
        for (int i = 0; i < n; ++i)
            positions.push_back(placed(goods(500, 500, 500), i * 500, 0, z));
        sets.push_back(setOf(positions));
        z += 500;
    }
    return loadedElement(vehicle, sets);
}

inline ZEFA::Ptr<PackResult> resultOf(const std::vector<ZEFA::Ptr<PackResultElement>>& elements) {
    ZEFA::Ptr<PackResult> result(new PackResult);
    for (const ZEFA::Ptr<PackResultElement>& e : elements)
        result->push_back(e);
    return result;
}

} // namespace testsupport
