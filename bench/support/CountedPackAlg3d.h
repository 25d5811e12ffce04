#pragma once
// The plane-set algorithm counting its packs, for benchmarks that report the 3D packings per task.

#include "engine/algorithms/planesets/PackAlg3d.h"

#include <cstdint>

namespace benchsupport {

class CountedPackAlg3d : public ZEFA::KBX::PackAlg3d {
public:
    int32_t pack(const ZEFA::Ptr<ZEFA::KBX::ItemList>& items,
                 const ZEFA::Ptr<ZEFA::KBX::IPackManager>& manager,
                 const ZEFA::Ptr<ZEFA::Root>& prepared) override {
        ++packs;
        return PackAlg3d::pack(items, manager, prepared);
    }
    int64_t packs = 0;
};

} // namespace benchsupport
