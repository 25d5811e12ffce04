#include "engine/model/interfaces/IListVehicle.h"

namespace ZEFA::KBX {

void IListVehicle::constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) {
    // An edited file can leave empty entries: they are skipped.
    for (auto position = begin(), stop = end(); position != stop; ++position)
        if (const ZEFA::Ptr<IVehicle>& vehicle = *position)
            vehicle->constrainCombine(combiner);
}

} // namespace ZEFA::KBX
