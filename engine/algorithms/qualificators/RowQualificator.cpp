/*
 * Turns a row's measures into one score that grows with volume and, under the default weights,
 * falls with width, breaks, chinks and overfall. qualify reads the weights as plain members, and
 * the gene table names those same members in a fixed order. Nothing is cached between calls, and
 * clone hands the weights to a target or a new object.
 */
#include "engine/algorithms/qualificators/RowQualificator.h"

#include "engine/algorithms/rows/IRow.h"
#include "framework/logging/BaseState.h"

#include <cmath>

namespace ZEFA::KBX {

const ZEFA::GEN::WeightGene<RowQualificator> RowQualificator::weightGenes[geneCount] = {
    ZEFA_WEIGHT_GENE(RowQualificator, volume),        ZEFA_WEIGHT_GENE(RowQualificator, width),
    ZEFA_WEIGHT_GENE(RowQualificator, break_size),    ZEFA_WEIGHT_GENE(RowQualificator, chink_size),
    ZEFA_WEIGHT_GENE(RowQualificator, overfall_size), ZEFA_WEIGHT_GENE(RowQualificator, complexity),
};

double RowQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* row = ZEFA::fastCast<const IRow>(object);
    if (!row)
        return 0.0;
    const ZEFA::Ptr<IBox> bottom = row->bottomBox();
    const uint32_t kinds = row->itemTypeCount();
    if (!bottom || kinds == 0)
        return 0.0;
    // Rows follow one another along the loading axis; codes of the far end point backwards.
    const uint16_t along = static_cast<uint16_t>(bottom->dir() & 1);
    const uint16_t across = static_cast<uint16_t>(1 - along);
    const uint16_t up = 2;

    const double v = row->volume();
    const double slab = static_cast<double>(bottom->size(across)) * static_cast<double>(row->stackWidth()) *
                        static_cast<double>(bottom->size(up));
    // A slab of zero size counts as full, which avoids dividing by zero. The share acts squared: a
    // half-filled slab keeps 0.25 of the sum.
    const double fill = slab == 0.0 ? 1.0 : v / slab;

    double sum = 0.0;
    // The cube root turns volume into a length, so 1000000 counts as 100, on the scale of the
    // other measures.
    sum += volume * std::pow(v, 1.0 / 3.0);
    sum += width * static_cast<double>(row->width());
    sum += break_size * static_cast<double>(row->breakSize());
    sum += chink_size * static_cast<double>(row->chinkSize());
    sum += overfall_size * static_cast<double>(row->overfallSize());
    // The division comes before the cast, so a whole-number length of 1000 with 3 kinds gives 333.
    sum += complexity * static_cast<double>(bottom->size(along) / kinds);
    return fill * fill * sum;
}

// Hand-written: copies all six weights, of which only the first is stored.
ZEFA::Root* RowQualificator::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<RowQualificator>(target);
    if (!copy)
        copy = new RowQualificator;
    if (copy != this) {
        copyWeightsTo(*copy);
        ZEFA::copyBaseState(*this, *copy);
    }
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(RowQualificator)

} // namespace ZEFA::KBX
