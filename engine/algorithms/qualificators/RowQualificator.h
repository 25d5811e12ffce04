#pragma once
// Scores a row of boxes ("RowQualificator"): a weighted sum of its volume, width, break, chink and
// overfall sizes and its length per kind of item, times the square of the share of its slab it fills.
// The six weights are its genome; only the first is stored.

#include "framework/genetic/tWeightGenomable.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class RowQualificator : public virtual ZEFA::tIQualificator<double>,
                        public ZEFA::GEN::tWeightGenomable<RowQualificator>,
                        public virtual ZEFA::IStorage {
public:
    static constexpr uint32_t geneCount = 6;
    // The weights in gene order.
    static const ZEFA::GEN::WeightGene<RowQualificator> weightGenes[geneCount];

    std::string typeId() const override { return "RowQualificator"; }
    // 0.0 for an object that is not a row, for a row without a box under it and for a row that counts
    // no kind of item.
    double qualify(const ZEFA::tIQualified<double>* object) const override;

    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    double volume = 10000.0;
    double width = -10.0;
    double break_size = -10.0;
    double chink_size = -10.0;
    double overfall_size = -10.0;
    double complexity = 10.0;

    ZEFA_STORAGE(RowQualificator, ZEFA::IStorage)
    ZEFA_ATTR(double, volume, volume)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
