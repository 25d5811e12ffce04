#include "engine/algorithms/layers/PackVol2dQualificator.h"

#include "engine/model/planes/IPackArea.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

using VolWeight = double PackVol2dQualificator::*;

// The weights in gene order, with their gene names.
const VolWeight volWeights[PackVol2dQualificator::geneCount] = {
    &PackVol2dQualificator::item_qval,      &PackVol2dQualificator::square,
    &PackVol2dQualificator::perimeter,      &PackVol2dQualificator::dir_length,
    &PackVol2dQualificator::min_depth,      &PackVol2dQualificator::max_depth,
    &PackVol2dQualificator::nobreak_length, &PackVol2dQualificator::reverse_length,
    &PackVol2dQualificator::mean_impasse_w, &PackVol2dQualificator::disp_impasse_w,
    &PackVol2dQualificator::mean_impasse_d, &PackVol2dQualificator::disp_impasse_d,
    &PackVol2dQualificator::mean_impasse_f, &PackVol2dQualificator::disp_impasse_f,
};
const char* const volWeightNames[PackVol2dQualificator::geneCount] = {
    "item_qval",      "square",         "perimeter",      "dir_length",     "min_depth",
    "max_depth",      "nobreak_length", "reverse_length", "mean_impasse_w", "disp_impasse_w",
    "mean_impasse_d", "disp_impasse_d", "mean_impasse_f", "disp_impasse_f",
};

// The default weights, taken once from a default object that lives for the rest of the run.
const ZEFA::GEN::Genom& defaultVolGenom() {
    struct Reference {
        ZEFA::Ptr<PackVol2dQualificator> object{new PackVol2dQualificator};
        ZEFA::Ptr<ZEFA::GEN::Genom> genom{object->getGenom()};
    };
    static const Reference reference;
    return *reference.genom;
}

// |default weight| of a gene; 0.0 past the last one.
double defaultMagnitude(uint32_t index) {
    return index < PackVol2dQualificator::geneCount ? std::fabs(defaultVolGenom()[index]) : 0.0;
}

} // namespace

double PackVol2dQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* area = dynamic_cast<const IPackArea2d*>(object);
    if (!area)
        return 0.0;
    const Polyline2d& lower = area->lowerContour();
    if (lower.size() < 2)
        return 0.0;
    LowerMeasures m = measureLower(lower, area->upperContour(), static_cast<int16_t>(area->direction()));
    m.surface = static_cast<double>(area->contourMeasure());
    return scoreMeasures(m);
}

double PackVol2dQualificator::scoreMeasures(const LowerMeasures& m) const {
    if (m.size < 2)
        return 0.0;
    // Counted segments: all but the end segments that run along the direction (for two points the one
    // segment is both ends).
    uint32_t counted = static_cast<uint32_t>(m.size) - 1;
    if (m.firstAxis == m.direction)
        --counted;
    if (m.lastAxis == m.direction)
        --counted;

    double result = 0.0;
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

ZEFA::Ptr<ZEFA::GEN::Genom> PackVol2dQualificator::getGenom() const {
    ZEFA::Ptr<ZEFA::GEN::Genom> genom(new ZEFA::GEN::Genom);
    genom->ZEFA::Vector::resize(geneCount);
    for (uint32_t i = 0; i < geneCount; ++i)
        (*genom)[i] = this->*volWeights[i];
    return genom;
}

bool PackVol2dQualificator::setGenom(const ZEFA::Ptr<ZEFA::GEN::Genom>& genom) {
    if (!genom || genom->size() < geneCount)
        return false;
    for (uint32_t i = 0; i < geneCount; ++i)
        this->*volWeights[i] = (*genom)[i];
    return true;
}

double PackVol2dQualificator::geneMin(const uint32_t& index) const {
    return -100.0 * defaultMagnitude(index);
}

double PackVol2dQualificator::geneMax(const uint32_t& index) const {
    return 100.0 * defaultMagnitude(index);
}

double PackVol2dQualificator::geneStep(const uint32_t& index) const {
    return 0.5 * defaultMagnitude(index);
}

std::string PackVol2dQualificator::geneName(const uint32_t& index) const {
    return index < geneCount ? typeId() + "::" + volWeightNames[index] : std::string("-");
}

ZEFA_STORAGE_DEFINE(PackVol2dQualificator)
ZEFA_CLONE_DEFINE(PackVol2dQualificator)

} // namespace ZEFA::KBX
