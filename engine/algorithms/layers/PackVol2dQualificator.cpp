#include "engine/algorithms/layers/PackVol2dQualificator.h"

#include "engine/model/planes/IPackArea.h"
#include "framework/logging/BaseState.h"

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

// Whether the segment from p to q runs along axis d (a segment with equal X runs along axis 1).
template <class P> bool runsAlong(const P& p, const P& q, uint16_t d) {
    return (p[0] == q[0] ? 1 : 0) == d;
}

// The score of contours held as point lists or as plain coordinates; the free surface is asked only of
// a lower contour of two points or more.
template <class C, class Surface>
double volScore(const PackVol2dQualificator& w, const C& lower, const C& upper, uint16_t d,
                const Surface& surfaceOf) {
    if (lower.size() < 2)
        return 0.0;
    const double surface = surfaceOf();

    const int32_t noBreak = polylineNoBreakLength(lower, static_cast<int16_t>(d));
    // Counted segments: all but the end segments that run along d (for two points the one segment is
    // both ends).
    uint32_t counted = static_cast<uint32_t>(lower.size()) - 1;
    if (runsAlong(lower.front(), *std::next(lower.begin()), d))
        --counted;
    if (runsAlong(*std::prev(lower.end(), 2), lower.back(), d))
        --counted;
    const auto [minDepth, maxDepth] = polylineDepthRange(lower, static_cast<int16_t>(d), upper);
    const ImpasseStats impasses = polylineImpasseStats(lower);
    const int32_t dirLength = polylineDirLength(lower, static_cast<int16_t>(d), true);
    const int32_t reverse = polylineReverseLength(lower, static_cast<int16_t>(d));

    double result = 0.0;
    if (surface > 0.0)
        result += w.square * std::sqrt(surface);
    result += w.perimeter * noBreak;
    result += w.dir_length * dirLength;
    result += w.min_depth * minDepth;
    result += w.max_depth * maxDepth;
    // No counted segment: no mean length, no term.
    if (counted != 0)
        result += w.nobreak_length * noBreak / counted;
    result += w.reverse_length * reverse;
    result += w.mean_impasse_w * impasses.meanWidth;
    result += w.disp_impasse_w * impasses.widthDispersion;
    result += w.mean_impasse_d * impasses.meanDepth;
    result += w.disp_impasse_d * impasses.depthDispersion;
    result += w.mean_impasse_f * impasses.meanForm;
    result += w.disp_impasse_f * impasses.formDispersion;
    return result;
}

} // namespace

double PackVol2dQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* area = dynamic_cast<const IPackArea2d*>(object);
    if (!area)
        return 0.0;
    return volScore(*this, area->lowerContour(), area->upperContour(), area->direction(),
                    [area] { return static_cast<double>(area->contourMeasure()); });
}

double PackVol2dQualificator::scoreContours(const FlatContour& lower, const FlatContour& upper,
                                            uint16_t direction, double surface) const {
    return volScore(*this, lower, upper, direction, [surface] { return surface; });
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

ZEFA::Root* PackVol2dQualificator::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<PackVol2dQualificator*>(target);
    if (!copy)
        copy = new PackVol2dQualificator;
    if (copy != this) {
        for (const VolWeight weight : volWeights)
            copy->*weight = this->*weight;
        ZEFA::copyBaseState(*this, *copy);
    }
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(PackVol2dQualificator)

} // namespace ZEFA::KBX
