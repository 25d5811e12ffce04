/*
 * Turns the state of a plane into one number by measuring its contours and adding nine weighted
 * terms. qualify reads everything from the plane it is given and changes nothing, so the result
 * depends only on that plane and the weights. Volumes and height-depth products enter through
 * roots, which brings them to the scale of lengths.
 */
#include "engine/algorithms/qualificators/PlaneQualificator.h"

#include "engine/model/planes/IPlane.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <cmath>

namespace ZEFA::KBX {

const ZEFA::GEN::WeightGene<PlaneQualificator> PlaneQualificator::weightGenes[geneCount] = {
    ZEFA_WEIGHT_GENE(PlaneQualificator, volume),         ZEFA_WEIGHT_GENE(PlaneQualificator, rel_square),
    ZEFA_WEIGHT_GENE(PlaneQualificator, perimeter),      ZEFA_WEIGHT_GENE(PlaneQualificator, dir_length),
    ZEFA_WEIGHT_GENE(PlaneQualificator, min_depth),      ZEFA_WEIGHT_GENE(PlaneQualificator, max_depth),
    ZEFA_WEIGHT_GENE(PlaneQualificator, top_depth),      ZEFA_WEIGHT_GENE(PlaneQualificator, nobreak_length),
    ZEFA_WEIGHT_GENE(PlaneQualificator, reverse_length),
};

namespace {

// Square root of a height times a depth, the product formed in 32 bits; no depth found adds nothing.
double rootOfHeightTimesDepth(uint32_t height, int32_t depth) {
    // Must precede the cast below, which would turn a negative depth into a huge unsigned number.
    if (depth < 0)
        return 0.0;
    // For example, height 400 and depth 100 give the root of 40000, which is 200.
    return std::sqrt(static_cast<double>(height * static_cast<uint32_t>(depth)));
}

} // namespace

double PlaneQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* plane = ZEFA::fastCast<const IPlane>(object);
    if (!plane)
        return 0.0;
    const int16_t dir = static_cast<int16_t>(plane->direction());
    const Polyline2d& front = plane->currentContour();
    const Polyline2d& upper = plane->upperContour();
    const Polyline2d& start = plane->baseContour();
    const uint32_t n = static_cast<uint32_t>(front.size());
    const uint32_t h = plane->height();
    const uint32_t f = plane->freeHeight();

    const int32_t noBreak = polylineNoBreakLength(front, dir);
    const std::pair<int32_t, int32_t> depth = polylineDepthRange(front, dir, upper);
    // The contours swap roles here: depths run from the base contour to the front one, and only
    // the largest is used.
    const int32_t topDepth = polylineDepthRange(start, dir, front).second;

    double score = 0.0;
    score += volume * plane->meanFillRatio() * std::pow(plane->volume(), 1.0 / 3.0);
    // Area over height favours low, wide planes; a height of 0 drops the term instead of dividing
    // by it.
    score += h != 0 ? rel_square * plane->coveredArea() / static_cast<double>(h) : 0.0;
    score += perimeter * static_cast<double>(noBreak);
    score += dir_length * static_cast<double>(polylineDirLength(front, dir, false));
    score += min_depth * rootOfHeightTimesDepth(h + f, depth.first);
    score += max_depth * rootOfHeightTimesDepth(h + f, depth.second);
    score += top_depth * rootOfHeightTimesDepth(f, topDepth);
    // A front of n points has n - 1 segments, so 5 points divide by 4. The test also keeps n - 1
    // from being zero or wrapping around for an empty contour.
    score += n >= 2 ? nobreak_length * static_cast<double>(noBreak) / static_cast<double>(n - 1) : 0.0;
    score += reverse_length * static_cast<double>(polylineReverseLength(front, dir));
    return score;
}

ZEFA_STORAGE_DEFINE(PlaneQualificator)
ZEFA_CLONE_DEFINE(PlaneQualificator)

} // namespace ZEFA::KBX
