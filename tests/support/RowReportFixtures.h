#pragma once
// Loaded vehicles for the tests of the row reports: a pack manager whose sets lie in given parts of
// the load space, stacks of stub rows and the elements that hold them.

#include "engine/algorithms/rows/BlockRow.h"
#include "support/RowFixtures.h"
#include "support/StepReportFixtures.h"

#include <utility>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Holds its sets in order; each set lies in the part it was added with.
class PartedPackManager : public TestPackManager {
public:
    int32_t partOf(const Ptr<IPackedSet>& set) const override {
        for (const auto& [known, part] : parts)
            if (known == set.get())
                return part;
        return 0;
    }
    void addInPart(const Ptr<IPackedSet>& set, int32_t part) {
        addPackedSet(set);
        parts.emplace_back(set.get(), part);
    }

    std::vector<std::pair<const IPackedSet*, int32_t>> parts;
};

// An element of the vehicle holding the sets, each in its part, packed by the principle.
inline Ptr<PackResultElement> partedElement(const Ptr<IVehicle>& vehicle,
                                            const std::vector<std::pair<Ptr<IPackedSet>, int32_t>>& sets,
                                            int32_t principle = 0, uint32_t quantity = 1) {
    Ptr<PartedPackManager> manager(new PartedPackManager);
    manager->setVehicle(vehicle);
    manager->rows = true;
    manager->principle = principle;
    for (const auto& [set, part] : sets)
        manager->addInPart(set, part);
    Ptr<PackResultElement> element(new PackResultElement(vehicle, Ptr<IPackManager>(manager), quantity));
    element->initStorage();
    return element;
}

// A stub row of the item holding `boxes` boxes, standing on the bottom (a box or a row).
inline Ptr<StubRow> countedRow(const Ptr<ZEFA::Root>& bottom, const Ptr<IItem3d>& item, uint32_t boxes,
                               uint32_t quantity = 1) {
    Ptr<StubRow> row = stubRow(bottom, 0, 100, item);
    row->perUnit = boxes;
    row->basic_quantity = quantity;
    for (uint32_t i = 0; i < boxes * quantity; ++i)
        row->store().push_back(placed(item, static_cast<int32_t>(i) * 10, 0, 0));
    return row;
}

inline Ptr<IPackedSet> asSet(const Ptr<IRow>& row) {
    return ZEFA::ptr_cast<IPackedSet>(row);
}

} // namespace testsupport
