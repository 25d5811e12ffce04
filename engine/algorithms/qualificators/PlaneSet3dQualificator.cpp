/*
 * Scores a plane set in two stages, so that the costly one can be reused. measure walks the
 * elements once for sums, means and spreads and, on request, for statistics per item; score then
 * combines those numbers with the weights and the quantities the items have at that moment.
 * qualify runs both in a row, while a holder of kept Measures can call score alone as quantities
 * change. Areas and volumes are reduced by square and cube roots before weighting, so that they
 * compare with heights and perimeters.
 */
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"

#include "engine/algorithms/qualificators/IPlaneSet3d.h"
#include "engine/model/items/IBlock.h"

#include <cmath>
#include <vector>

namespace ZEFA::KBX {

// A gene's position is its row here, so reordering the rows would make an existing genome set
// other weights.
const ZEFA::GEN::WeightGene<PlaneSet3dQualificator> PlaneSet3dQualificator::weightGenes[geneCount] = {
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, height),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, pure_volume),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, pure_square),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, pure_perimeter),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, full_volume),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, full_square),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, full_perimeter),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, mean_volume),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, mean_square),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, mean_perimeter),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, mean_lindelta),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, mean_sqrdelta),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, disp_volume),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, disp_square),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, disp_perimeter),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, disp_lindelta),
    ZEFA_WEIGHT_GENE(PlaneSet3dQualificator, disp_sqrdelta),
};

namespace {

// The largest face area of a box minus the smallest; 0 for a flat box.
double sqrDelta(const IBox& box) {
    if (box.dim() < 3)
        return 0.0;
    const uint32_t s0 = box.size(0), s1 = box.size(1), s2 = box.size(2);
    // Both start from the first face, so `least` never exceeds `most` and the unsigned difference
    // cannot wrap. A box of 2 x 3 x 4 has faces 6, 8 and 12: `most` climbs to 12, `least` stays 6,
    // and the result is 6.
    uint32_t most = s0 * s1, least = most;
    for (const uint32_t face : {s0 * s2, s1 * s2}) {
        if (face > most)
            most = face;
        else if (face < least)
            least = face;
    }
    return static_cast<double>(most - least);
}

// Volume, footprint area, footprint perimeter, footprint side difference and face area difference.
struct ElementMeasures {
    double volume;
    double square;
    double perimeter;
    double linDelta;
    double sqrDelta;
};

// Reads the item without a null test, so callers must pass only elements that have one, as measure
// does. The values are listed in the order of the struct's fields.
ElementMeasures measuresOf(const PlaneSet3dElement& element) {
    const uint32_t a = element.size(0), b = element.size(1);
    return ElementMeasures{static_cast<double>(element.item_value->volume()),
                           static_cast<double>(element.square()), static_cast<double>(2u * (a + b)),
                           static_cast<double>(a > b ? a - b : b - a), sqrDelta(*element.item_value)};
}

// Mean and population spread of one measure over the elements; the spread from the deviations, so that
// equal values spread by exactly 0.
struct MeanAndSpread {
    double mean = 0.0;
    double spread = 0.0;
};

// The member pointer picks the measure, so one routine serves all five. It divides by n, not n -
// 1: values 2 and 4 have mean 3, squared deviations adding up to 2, variance 1 and spread 1. One
// element therefore has spread 0, and no elements give 0 for both.
MeanAndSpread meanAndSpread(const std::vector<ElementMeasures>& all, double ElementMeasures::*measure) {
    MeanAndSpread result;
    if (all.empty())
        return result;
    const double n = static_cast<double>(all.size());
    double sum = 0.0;
    for (const ElementMeasures& m : all)
        sum += m.*measure;
    result.mean = sum / n;
    double squares = 0.0;
    for (const ElementMeasures& m : all) {
        const double d = m.*measure - result.mean;
        squares += d * d;
    }
    const double variance = squares / n;
    result.spread = variance > 0.0 ? std::sqrt(variance) : 0.0;
    return result;
}

// Needs x to be zero or more: std::pow with a fractional exponent gives NaN for a negative base.
double cubeRoot(double x) {
    return std::pow(x, 1.0 / 3.0);
}

} // namespace

void PlaneSet3dQualificator::addElementStatistic(ItemStatistics& statistics,
                                                 const PlaneSet3dElement& element) {
    const ZEFA::Ptr<IItem> item(element.item_value);
    // The lookup creates the record even when the item is a block. This branch then leaves the
    // block's own record unfilled, and score passes over records whose count is 0.
    ItemStatistic& own = statistics[item];
    if (blockOf(item.get())) {
        addBlockStatistic(statistics, element);
        return;
    }
    const uint32_t a = element.size(0), b = element.size(1);
    own.count += 1;
    own.volume += static_cast<double>(element.item_value->volume());
    own.square += static_cast<double>(element.square());
    own.perimeter += static_cast<double>(2u * (a + b));
}

void PlaneSet3dQualificator::addBlockStatistic(ItemStatistics& statistics, const PlaneSet3dElement& element) {
    const auto* block = blockOf(element.item_value.get());
    const uint32_t units = block ? block->elementaryCount() : 0;
    // Covers both an item that is not a block and a block without units, and keeps n from being a
    // zero divisor below.
    if (units == 0)
        return;
    const uint32_t a = element.size(0), b = element.size(1);
    const double volume = static_cast<double>(element.item_value->volume());
    const double square = static_cast<double>(element.square());
    const uint32_t perimeter = 2u * (a + b);
    const double n = static_cast<double>(units);
    // Each part gets the share k / n of the block. In a block of 4 units with volume 800 and
    // footprint 100, a part with k = 3 gains count 3, volume 600 and square 75.
    for (const auto& [part, k] : block->itemQMap()) {
        ItemStatistic& record = statistics[part];
        record.count += k;
        record.volume += volume * k / n;
        record.square += square * k / n;
        record.perimeter += static_cast<double>(perimeter * k) / n;
    }
}

// Elements that are null or have no item are left out of both passes, so the sums and the
// statistics per item cover the same elements.
PlaneSet3dQualificator::Measures PlaneSet3dQualificator::measure(const IPlaneSet3d& set, bool perItem) {
    Measures m;
    m.height = static_cast<double>(set.layerHeight());
    std::vector<ElementMeasures> measures;
    measures.reserve(set.elementList().size());
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : set.elementList())
        if (element && element->item_value)
            measures.push_back(measuresOf(*element));

    m.perItem = perItem;
    if (perItem) {
        ItemStatistics statistics;
        for (const ZEFA::Ptr<PlaneSet3dElement>& element : set.elementList())
            if (element && element->item_value)
                addElementStatistic(statistics, *element);
        // The copy keeps the map's order of items, so score adds its terms in the same order each
        // time; floating-point sums can change with the order.
        m.statistics.assign(statistics.begin(), statistics.end());
        m.fill = set.meanFillRatio();
    }
    for (const ElementMeasures& e : measures) {
        m.full[0] += e.volume;
        m.full[1] += e.square;
        m.full[2] += e.perimeter;
    }
    // This order fixes what the indexes of `mean` and `spread` stand for: 0 volume, 1 footprint
    // area, 2 perimeter, 3 side difference, 4 face area difference. score reads them by number, so
    // both places must change together.
    double ElementMeasures::*const kinds[5] = {&ElementMeasures::volume, &ElementMeasures::square,
                                               &ElementMeasures::perimeter, &ElementMeasures::linDelta,
                                               &ElementMeasures::sqrDelta};
    for (int k = 0; k < 5; ++k) {
        const MeanAndSpread ms = meanAndSpread(measures, kinds[k]);
        m.mean[k] = ms.mean;
        m.spread[k] = ms.spread;
    }
    return m;
}

double PlaneSet3dQualificator::score(const Measures& m) const {
    double score = height * m.height;
    // With all three pure weights at 0 the block could add nothing, and the measures may then lack
    // these statistics.
    if (usesItemStatistics()) {
        double pv = 0.0, ps = 0.0, pp = 0.0;
        for (const auto& [item, record] : m.statistics) {
            // Skips the unfilled records of blocks, whose count would be a zero divisor below.
            if (record.count == 0 || !item)
                continue;
            // The quantity is read at scoring time, which is why the measures hold the items and
            // not their quantities.
            const double q = static_cast<double>(item->quantity());
            const double count = static_cast<double>(record.count);
            // Volume per unit times the quantity: a record of 3 units with volume 600 and 10 units
            // left adds 2000.
            pv += q * record.volume / count;
            ps += q * record.square / count;
            pp += q * record.perimeter / count;
        }
        // The root is taken of the total over all items, not item by item, and the perimeter sum
        // below is a length already. The fill ratio scales these three terms only.
        score += m.fill * pure_volume * cubeRoot(pv);
        score += m.fill * pure_square * std::sqrt(ps);
        score += m.fill * pure_perimeter * pp;
    }
    score += full_volume * cubeRoot(m.full[0]);
    if (m.full[1] > 0.0)
        score += full_square * std::sqrt(m.full[1]);
    score += full_perimeter * m.full[2];
    score += mean_volume * cubeRoot(m.mean[0]);
    score += mean_square * std::sqrt(m.mean[1]);
    score += mean_perimeter * m.mean[2];
    score += mean_lindelta * m.mean[3];
    // The mean of index 4 is an area and takes a square root, unlike index 3, which is a side
    // length.
    score += mean_sqrdelta * std::sqrt(m.mean[4]);
    // A spread has the unit of its measure, so the spreads take the same roots as the means above.
    score += disp_volume * cubeRoot(m.spread[0]);
    score += disp_square * std::sqrt(m.spread[1]);
    score += disp_perimeter * m.spread[2];
    score += disp_lindelta * m.spread[3];
    score += disp_sqrdelta * std::sqrt(m.spread[4]);
    return score;
}

double PlaneSet3dQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* set = ZEFA::fastCast<const IPlaneSet3d>(object);
    if (!set)
        return 0.0;
    // Asks for the statistics only when a pure weight will read them. PlaneSetCache always asks
    // for them, so its kept measures serve scorers with any weights.
    return score(measure(*set, usesItemStatistics()));
}

// Hand-written: the weights only, without logger links or quality.
ZEFA::Root* PlaneSet3dQualificator::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // A null target or one of another class gives no match here, and a new object is made instead.
    auto* copy = ZEFA::fastCast<PlaneSet3dQualificator>(target);
    if (!copy)
        copy = new PlaneSet3dQualificator;
    // Cloning onto itself has nothing to copy, yet the pair is still recorded in the map below.
    if (copy != this)
        copyWeightsTo(*copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(PlaneSet3dQualificator)

} // namespace ZEFA::KBX
