#pragma once
// Scores a flat pack area from its contours ("PackVol2dQualificator"): a weighted sum of the root of
// the free surface, the contour's lengths, the depths towards the upper contour, the backward steps and
// the dead ends of the lower contour. The fourteen weights are its genome; "item_qval" is kept and tuned
// but scores nothing.

#include "engine/model/geometry/Contour.h"
#include "framework/genetic/tWeightGenomable.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class PackVol2dQualificator : public virtual ZEFA::tIQualificator<double>,
                              public ZEFA::GEN::tWeightGenomable<PackVol2dQualificator>,
                              public virtual ZEFA::IStorage {
public:
    static constexpr uint32_t geneCount = 14;
    // The weights in gene order.
    static const ZEFA::GEN::WeightGene<PackVol2dQualificator> weightGenes[geneCount];

    std::string typeId() const override { return "PackVol2dQualificator"; }
    // 0.0 for an object that is not a pack area and for a lower contour of fewer than two points.
    double qualify(const ZEFA::tIQualified<double>* object) const override;
    // The score qualify gives an area whose lower contour has these measures; 0.0 for fewer than two
    // points.
    double scoreMeasures(const LowerMeasures& m) const;

    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    double item_qval = 10.0;
    double square = -1000.0;
    double perimeter = -100.0;
    double dir_length = -100.0;
    double min_depth = 10.0;
    double max_depth = -10.0;
    double nobreak_length = 1000.0;
    double reverse_length = -100000.0;
    double mean_impasse_w = 100.0;
    double disp_impasse_w = -10.0;
    double mean_impasse_d = -10.0;
    double disp_impasse_d = -1.0;
    double mean_impasse_f = -1000.0;
    double disp_impasse_f = -1.0;

    ZEFA_STORAGE(PackVol2dQualificator, ZEFA::IStorage)
    ZEFA_ATTR(double, item_qval, item_qval)
    ZEFA_ATTR(double, square, square)
    ZEFA_ATTR(double, perimeter, perimeter)
    ZEFA_ATTR(double, dir_length, dir_length)
    ZEFA_ATTR(double, min_depth, min_depth)
    ZEFA_ATTR(double, max_depth, max_depth)
    ZEFA_ATTR(double, nobreak_length, nobreak_length)
    ZEFA_ATTR(double, reverse_length, reverse_length)
    ZEFA_ATTR(double, mean_impasse_w, mean_impasse_w)
    ZEFA_ATTR(double, disp_impasse_w, disp_impasse_w)
    ZEFA_ATTR(double, mean_impasse_d, mean_impasse_d)
    ZEFA_ATTR(double, disp_impasse_d, disp_impasse_d)
    ZEFA_ATTR(double, mean_impasse_f, mean_impasse_f)
    ZEFA_ATTR(double, disp_impasse_f, disp_impasse_f)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
