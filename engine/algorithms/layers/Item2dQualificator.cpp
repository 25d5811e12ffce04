/*
 * Scores a flat item as a weighted sum of up to four terms built from its two sides, element count
 * and fill ratio. A weight of zero skips its term, and the weights are exposed as genes through
 * the table below.
 */
#include "engine/algorithms/layers/Item2dQualificator.h"

#include "engine/model/items/IItem.h"

#include <cmath>

namespace ZEFA::KBX {

const ZEFA::GEN::WeightGene<Item2dQualificator> Item2dQualificator::weightGenes[geneCount] = {
    ZEFA_WEIGHT_GENE(Item2dQualificator, complexity),
    ZEFA_WEIGHT_GENE(Item2dQualificator, square),
    ZEFA_WEIGHT_GENE(Item2dQualificator, perimeter),
    ZEFA_WEIGHT_GENE(Item2dQualificator, lindelta),
};

double Item2dQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* item = ZEFA::fastCast<const IItem2d>(object);
    if (!item)
        return 0.0;
    // Each term asks the item afresh; products and sums of the sides are formed in 32 bits.
    double result = 0.0;
    // The root of the area per element: sides 400 and 100 with 4 elements and weight 1 add 200 / 4
    // = 50.
    if (complexity != 0.0) {
        const uint32_t l = item->size(0), w = item->size(1);
        const uint32_t n = item->elementCount();
        // An item without elements adds nothing here instead of dividing by zero.
        if (n != 0)
            result += std::sqrt(static_cast<double>(l * w)) * complexity / n;
    }
    // The same sides with fill ratio 0.5 and weight 2 add 0.5 * 2 * 200 = 200.
    if (square != 0.0) {
        const uint32_t l = item->size(0), w = item->size(1);
        result += item->fillRatio() * square * std::sqrt(static_cast<double>(l * w));
    }
    if (perimeter != 0.0) {
        const uint32_t l = item->size(0), w = item->size(1);
        result += static_cast<double>(l + w) * perimeter;
    }
    if (lindelta != 0.0) {
        const uint32_t l = item->size(0), w = item->size(1);
        // Both sides become doubles before the subtraction, since 100 - 400 would wrap around in
        // unsigned arithmetic. Equal sides add nothing.
        result += std::fabs(static_cast<double>(l) - static_cast<double>(w)) * lindelta;
    }
    return result;
}

// Hand-written: the weights only, without logger links or quality.
ZEFA::Root* Item2dQualificator::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<Item2dQualificator>(target);
    if (!copy)
        copy = new Item2dQualificator;
    copyWeightsTo(*copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Item2dQualificator)

} // namespace ZEFA::KBX
