#pragma once
// Scores a flat item before the 2D packing orders its list ("Item2dQualificator"): a weighted sum of
// the footprint per element, the solid footprint, the half perimeter and the difference of the sides.
// The four weights are its genome.

#include "framework/genetic/tWeightGenomable.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class Item2dQualificator : public virtual ZEFA::tIQualificator<double>,
                           public ZEFA::GEN::tWeightGenomable<Item2dQualificator>,
                           public virtual ZEFA::IStorage {
public:
    static constexpr uint32_t geneCount = 4;
    // The weights in gene order.
    static const ZEFA::GEN::WeightGene<Item2dQualificator> weightGenes[geneCount];

    std::string typeId() const override { return "Item2dQualificator"; }
    // 0.0 for an object that is not a flat item.
    double qualify(const ZEFA::tIQualified<double>* object) const override;

    // Bounds of its own: -100 and +100, steps of 5 for the first gene and 0.5 for the others.
    double geneMin(const uint32_t& index) const override { return -100.0; }
    double geneMax(const uint32_t& index) const override { return 100.0; }
    double geneStep(const uint32_t& index) const override { return index == 0 ? 5.0 : 0.5; }
    // Copies the weights only; a new copy has no logger links.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    double complexity = 10.0;
    double square = 5.0;
    double perimeter = -1.0;
    double lindelta = -1.0;

    ZEFA_STORAGE(Item2dQualificator, ZEFA::IStorage)
    ZEFA_ATTR(double, complexity, complexity)
    ZEFA_ATTR(double, square, square)
    ZEFA_ATTR(double, perimeter, perimeter)
    ZEFA_ATTR(double, lindelta, lindelta)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
