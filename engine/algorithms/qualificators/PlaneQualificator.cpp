#include "engine/algorithms/qualificators/PlaneQualificator.h"

#include "engine/algorithms/qualificators/WeightGenes.h"
#include "engine/model/planes/IPlane.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

constexpr double PlaneQualificator::*planeWeights[PlaneQualificator::geneCount] = {
    &PlaneQualificator::volume,     &PlaneQualificator::rel_square,     &PlaneQualificator::perimeter,
    &PlaneQualificator::dir_length, &PlaneQualificator::min_depth,      &PlaneQualificator::max_depth,
    &PlaneQualificator::top_depth,  &PlaneQualificator::nobreak_length, &PlaneQualificator::reverse_length,
};

// Square root of a height times a depth, the product formed in 32 bits; no depth found adds nothing.
double rootOfHeightTimesDepth(uint32_t height, int32_t depth) {
    if (depth < 0)
        return 0.0;
    return std::sqrt(static_cast<double>(height * static_cast<uint32_t>(depth)));
}

} // namespace

double PlaneQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* plane = dynamic_cast<const IPlane*>(object);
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
    const int32_t topDepth = polylineDepthRange(start, dir, front).second;

    double score = 0.0;
    score += volume * plane->meanFillRatio() * std::pow(plane->volume(), 1.0 / 3.0);
    score += h != 0 ? rel_square * plane->coveredArea() / static_cast<double>(h) : 0.0;
    score += perimeter * static_cast<double>(noBreak);
    score += dir_length * static_cast<double>(polylineDirLength(front, dir, false));
    score += min_depth * rootOfHeightTimesDepth(h + f, depth.first);
    score += max_depth * rootOfHeightTimesDepth(h + f, depth.second);
    score += top_depth * rootOfHeightTimesDepth(f, topDepth);
    score += n >= 2 ? nobreak_length * static_cast<double>(noBreak) / static_cast<double>(n - 1) : 0.0;
    score += reverse_length * static_cast<double>(polylineReverseLength(front, dir));
    return score;
}

ZEFA::Ptr<ZEFA::GEN::Genom> PlaneQualificator::getGenom() const {
    return genomOfWeights(*this, planeWeights);
}

bool PlaneQualificator::setGenom(const ZEFA::Ptr<ZEFA::GEN::Genom>& genom) {
    return weightsFromGenom(*this, planeWeights, genom);
}

double PlaneQualificator::geneMin(const uint32_t& index) const {
    return defaultGeneBound<PlaneQualificator>(index, -100.0);
}

double PlaneQualificator::geneMax(const uint32_t& index) const {
    return defaultGeneBound<PlaneQualificator>(index, 100.0);
}

double PlaneQualificator::geneStep(const uint32_t& index) const {
    return defaultGeneBound<PlaneQualificator>(index, 0.5);
}

std::string PlaneQualificator::geneName(const uint32_t& index) const {
    static const char* const names[geneCount] = {"volume",     "rel_square",     "perimeter",
                                                 "dir_length", "min_depth",      "max_depth",
                                                 "top_depth",  "nobreak_length", "reverse_length"};
    return index < geneCount ? typeId() + "::" + names[index] : std::string("-");
}

ZEFA_STORAGE_DEFINE(PlaneQualificator)
ZEFA_CLONE_DEFINE(PlaneQualificator)

} // namespace ZEFA::KBX
