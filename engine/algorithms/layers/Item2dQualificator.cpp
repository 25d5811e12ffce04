#include "engine/algorithms/layers/Item2dQualificator.h"

#include "engine/model/items/IItem.h"

#include <cmath>

namespace ZEFA::KBX {

double Item2dQualificator::qualify(const ZEFA::tIQualified<double>* object) const {
    const auto* item = dynamic_cast<const IItem2d*>(object);
    if (!item)
        return 0.0;
    // Each term asks the item afresh; products and sums of the sides are formed in 32 bits.
    double result = 0.0;
    if (complexity != 0.0) {
        const uint32_t l = item->size(0), w = item->size(1);
        const uint32_t n = item->elementCount();
        if (n != 0)
            result += std::sqrt(static_cast<double>(l * w)) * complexity / n;
    }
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
        result += std::fabs(static_cast<double>(l) - static_cast<double>(w)) * lindelta;
    }
    return result;
}

ZEFA::Ptr<ZEFA::GEN::Genom> Item2dQualificator::getGenom() const {
    ZEFA::Ptr<ZEFA::GEN::Genom> genom(new ZEFA::GEN::Genom);
    genom->ZEFA::Vector::resize(geneCount);
    (*genom)[0] = complexity;
    (*genom)[1] = square;
    (*genom)[2] = perimeter;
    (*genom)[3] = lindelta;
    return genom;
}

bool Item2dQualificator::setGenom(const ZEFA::Ptr<ZEFA::GEN::Genom>& genom) {
    if (!genom || genom->size() < geneCount)
        return false;
    complexity = (*genom)[0];
    square = (*genom)[1];
    perimeter = (*genom)[2];
    lindelta = (*genom)[3];
    return true;
}

std::string Item2dQualificator::geneName(const uint32_t& index) const {
    static const char* const names[geneCount] = {"complexity", "square", "perimeter", "lindelta"};
    return index < geneCount ? typeId() + "::" + names[index] : std::string("-");
}

// Hand-written: the weights only, without logger links or quality.
ZEFA::Root* Item2dQualificator::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<Item2dQualificator*>(target);
    if (!copy)
        copy = new Item2dQualificator;
    copy->complexity = complexity;
    copy->square = square;
    copy->perimeter = perimeter;
    copy->lindelta = lindelta;
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Item2dQualificator)

} // namespace ZEFA::KBX
