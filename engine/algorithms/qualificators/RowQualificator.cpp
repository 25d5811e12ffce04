#include "engine/algorithms/qualificators/RowQualificator.h"

#include "engine/algorithms/qualificators/WeightGenes.h"
#include "engine/algorithms/rows/IRow.h"
#include "framework/logging/BaseState.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

constexpr double RowQualificator::*rowWeights[RowQualificator::geneCount] = {
    &RowQualificator::volume,     &RowQualificator::width,         &RowQualificator::break_size,
    &RowQualificator::chink_size, &RowQualificator::overfall_size, &RowQualificator::complexity,
};

} // namespace

double RowQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* row = dynamic_cast<const IRow*>(object);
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
    const double fill = slab == 0.0 ? 1.0 : v / slab;

    double sum = 0.0;
    sum += volume * std::pow(v, 1.0 / 3.0);
    sum += width * static_cast<double>(row->width());
    sum += break_size * static_cast<double>(row->breakSize());
    sum += chink_size * static_cast<double>(row->chinkSize());
    sum += overfall_size * static_cast<double>(row->overfallSize());
    sum += complexity * static_cast<double>(bottom->size(along) / kinds);
    return fill * fill * sum;
}

ZEFA::Ptr<ZEFA::GEN::Genom> RowQualificator::getGenom() const {
    return genomOfWeights(*this, rowWeights);
}

bool RowQualificator::setGenom(const ZEFA::Ptr<ZEFA::GEN::Genom>& genom) {
    return weightsFromGenom(*this, rowWeights, genom);
}

double RowQualificator::geneMin(const uint32_t& index) const {
    return defaultGeneBound<RowQualificator>(index, -100.0);
}

double RowQualificator::geneMax(const uint32_t& index) const {
    return defaultGeneBound<RowQualificator>(index, 100.0);
}

double RowQualificator::geneStep(const uint32_t& index) const {
    return defaultGeneBound<RowQualificator>(index, 0.5);
}

std::string RowQualificator::geneName(const uint32_t& index) const {
    static const char* const names[geneCount] = {"volume",     "width",         "break_size",
                                                 "chink_size", "overfall_size", "complexity"};
    return index < geneCount ? typeId() + "::" + names[index] : std::string("-");
}

// Hand-written: copies all six weights, of which only the first is stored.
ZEFA::Root* RowQualificator::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<RowQualificator*>(target);
    if (!copy)
        copy = new RowQualificator;
    if (copy != this) {
        copyWeights(*this, *copy, rowWeights);
        ZEFA::copyBaseState(*this, *copy);
    }
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(RowQualificator)

} // namespace ZEFA::KBX
