/*
 * Rates a pack area by a weighted sum of measures taken from its contours and surface. An area is
 * first reduced to plain measures, and the sum then works on those alone. The packing step can
 * thus score a trial that was never made into an area by the same formula.
 */
#include "engine/algorithms/layers/PackVol2dQualificator.h"

#include "engine/model/planes/IPackArea.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <cmath>

namespace ZEFA::KBX {

// The position in this table is the gene's index, so reordering the lines would apply the values
// of an existing genome to other weights.
const ZEFA::GEN::WeightGene<PackVol2dQualificator> PackVol2dQualificator::weightGenes[geneCount] = {
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, item_qval),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, square),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, perimeter),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, dir_length),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, min_depth),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, max_depth),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, nobreak_length),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, reverse_length),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, mean_impasse_w),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, disp_impasse_w),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, mean_impasse_d),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, disp_impasse_d),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, mean_impasse_f),
    ZEFA_WEIGHT_GENE(PackVol2dQualificator, disp_impasse_f),
};

double PackVol2dQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* area = ZEFA::fastCast<const IPackArea2d>(object);
    if (!area)
        return 0.0;
    const Polyline2d& lower = area->lowerContour();
    if (lower.size() < 2)
        return 0.0;
    LowerMeasures m = measureLower(lower, area->upperContour(), static_cast<int16_t>(area->direction()));
    // The surface is filled in separately, as the measuring call gets only the contours and the
    // direction; without it the surface term would not reflect the area.
    m.surface = static_cast<double>(area->contourMeasure());
    return scoreMeasures(m);
}

double PackVol2dQualificator::scoreMeasures(const LowerMeasures& m) const {
    if (m.size < 2)
        return 0.0;
    // Counted segments: all but the end segments that run along the direction (for two points the one
    // segment is both ends).
    uint32_t counted = static_cast<uint32_t>(m.size) - 1;
    // Example: 5 points make 4 segments; if the first and the last both run along the direction, 2
    // are counted.
    if (m.firstAxis == m.direction)
        --counted;
    if (m.lastAxis == m.direction)
        --counted;

    double result = 0.0;
    // The root turns the surface into a length, comparable with the other lengths: 400 counts as
    // 20 times the weight. A surface of zero or less adds nothing.
    if (m.surface > 0.0)
        result += square * std::sqrt(m.surface);
    result += perimeter * m.noBreak;
    result += dir_length * m.dirLength;
    result += min_depth * m.depth.first;
    result += max_depth * m.depth.second;
    // No counted segment: no mean length, no term.
    if (counted != 0)
        result += nobreak_length * m.noBreak / counted;
    result += reverse_length * m.reverse;
    result += mean_impasse_w * m.impasses.meanWidth;
    result += disp_impasse_w * m.impasses.widthDispersion;
    result += mean_impasse_d * m.impasses.meanDepth;
    result += disp_impasse_d * m.impasses.depthDispersion;
    result += mean_impasse_f * m.impasses.meanForm;
    result += disp_impasse_f * m.impasses.formDispersion;
    return result;
}

ZEFA_STORAGE_DEFINE(PackVol2dQualificator)
ZEFA_CLONE_DEFINE(PackVol2dQualificator)

} // namespace ZEFA::KBX
