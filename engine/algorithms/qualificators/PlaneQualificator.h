#pragma once
// Scores a filled loading plane ("PlaneQualificator"): a weighted sum of what it holds, its covered floor
// against its height, and the shape of its front contour with the depths left before the upper contour
// and above the layer. The nine weights are its genome and its stored values.

#include "framework/genetic/tWeightGenomable.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class PlaneQualificator : public virtual ZEFA::tIQualificator<double>,
                          public ZEFA::GEN::tWeightGenomable<PlaneQualificator>,
                          public virtual ZEFA::IStorage {
public:
    static constexpr uint32_t geneCount = 9;
    // The weights in gene order.
    static const ZEFA::GEN::WeightGene<PlaneQualificator> weightGenes[geneCount];

    std::string typeId() const override { return "PlaneQualificator"; }
    // 0.0 for an object that is not a plane. A depth that finds no crossing segment adds nothing, nor
    // does the no-break term of a front contour of fewer than two points.
    double qualify(const ZEFA::tIQualified<double>* object) const override;

    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    double volume = 10000.0;
    double rel_square = 100.0;
    double perimeter = -10.0;
    double dir_length = -10.0;
    double min_depth = 100.0;
    double max_depth = -100.0;
    double top_depth = -1.0;
    double nobreak_length = -10.0;
    double reverse_length = -10000.0;

    ZEFA_STORAGE(PlaneQualificator, ZEFA::IStorage)
    ZEFA_ATTR(double, volume, volume)
    ZEFA_ATTR(double, rel_square, rel_square)
    ZEFA_ATTR(double, perimeter, perimeter)
    ZEFA_ATTR(double, dir_length, dir_length)
    ZEFA_ATTR(double, min_depth, min_depth)
    ZEFA_ATTR(double, max_depth, max_depth)
    ZEFA_ATTR(double, top_depth, top_depth)
    ZEFA_ATTR(double, nobreak_length, nobreak_length)
    ZEFA_ATTR(double, reverse_length, reverse_length)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
