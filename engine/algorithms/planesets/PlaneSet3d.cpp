#include "engine/algorithms/planesets/PlaneSet3d.h"

#include "engine/model/items/IBlock.h"
#include "framework/genetic/BaseState.h"

#include <algorithm>
#include <cmath>

namespace ZEFA::KBX {

namespace {

// Parameter numbers: prices count; the height tolerance of plane sets.
constexpr int8_t priceSwitch = 4;
constexpr int8_t heightToleranceParam = 8;
// Two pressures closer than this are equal.
constexpr double pressEpsilon = 2.220446049250313e-16;

bool itemSerialBefore(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    return ItemSerialLess()(a, b);
}

} // namespace

uint32_t PlaneSet3d::Dump::purge() {
    const size_t before = elements.size();
    elements.erase(
        std::remove_if(elements.begin(), elements.end(),
                       [](const ZEFA::Ptr<PlaneSet3dElement>& e) { return !e || e->quantity() == 0; }),
        elements.end());
    return static_cast<uint32_t>(before - elements.size());
}

void PlaneSet3d::Dump::clear() {
    elements.clear();
    quantities.clear();
}

void PlaneSet3d::Dump::recordQuantities() {
    for (ItemQPair& pair : quantities)
        pair.second = pair.first ? pair.first->quantity() : 0;
}

void PlaneSet3d::distinctItems(std::vector<ZEFA::Ptr<IItem>>& out) const {
    out.clear();
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : elementList()) {
        if (!element || !element->item_value)
            continue;
        if (const auto* block = dynamic_cast<const IBlock*>(element->item_value.get())) {
            ItemList parts;
            block->fillItemList(parts);
            for (const ZEFA::Ptr<IItem>& part : parts)
                if (part)
                    out.push_back(part);
        } else {
            out.push_back(ZEFA::Ptr<IItem>(element->item_value));
        }
    }
    std::sort(out.begin(), out.end(), &itemSerialBefore);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

uint32_t PlaneSet3d::collectItems(ItemList& out) const {
    std::vector<ZEFA::Ptr<IItem>> items;
    distinctItems(items);
    out.insert(out.end(), items.begin(), items.end());
    return static_cast<uint32_t>(items.size());
}

void PlaneSet3d::countItems(ItemQMap& map, uint32_t factor) const {
    std::vector<ZEFA::Ptr<IItem>> items;
    distinctItems(items);
    for (const ZEFA::Ptr<IItem>& item : items)
        item->addToItemQMap(map, factor);
}

double PlaneSet3d::meanFillRatio() const {
    ItemQMap counts;
    countItems(counts, 1);
    double weighted = 0.0, total = 0.0;
    for (const auto& [item, n] : counts) {
        if (!item)
            continue;
        weighted += static_cast<double>(n) * item->fillRatio();
        total += static_cast<double>(n);
    }
    return total == 0.0 ? 0.0 : weighted / total;
}

bool PlaneSet3d::tryAdd(const ZEFA::Ptr<IItem3d>& item, uint16_t axis, const PackAlgParam& alg) {
    if (!item || axis > 2)
        return false;
    const uint32_t side = item->size(axis);
    if (alg) {
        uint32_t tolerance = 0;
        alg->getParam(heightToleranceParam, &tolerance);
        if (side > height_value || height_value - side > tolerance)
            return false;
    } else if (side != height_value) {
        return false;
    }
    if (item->packLevel(alg) != pack_level_value)
        return false;
    const uint16_t face = static_cast<uint16_t>(2 * axis);
    if (std::fabs(item->pressPerArea(face, alg) - press_value) > pressEpsilon &&
        std::fabs(item->pressPerArea(static_cast<uint16_t>(face + 1), alg) - press_value) > pressEpsilon)
        return false;
    if ((item->only4bottom(alg) != 0) != (only4bottom_value != 0))
        return false;

    const ZEFA::Ptr<PlaneSet3dElement> element = makeElement(item, axis, alg);
    if (!element || !element->isValid(alg))
        return false;
    int looked = 0;
    for (auto last = elementList().rbegin(); last != elementList().rend() && looked < 2; ++last, ++looked)
        if (element->isEquivalent(ZEFA::Ptr<IItem>(last->get()), alg))
            return false;
    ElementList::push_back(element);
    return true;
}

uint32_t PlaneSet3d::addShorter(const ZEFA::Ptr<ItemList>& items, const PackAlgParam& alg) {
    if (!items)
        return 0;
    uint32_t added = 0;
    for (const ZEFA::Ptr<IItem>& entry : *items) {
        const ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(entry);
        if (!item)
            continue;
        for (uint16_t axis = 0; axis < 3; ++axis)
            if (item->axisCanBeVertical(axis, alg) && item->size(axis) < height_value &&
                tryAdd(item, axis, alg))
                ++added;
    }
    return added;
}

double PlaneSet3d::price(const PackAlgParam& alg) const {
    if (alg && !alg->getParam(priceSwitch, nullptr))
        return 0.0;
    double sum = 0.0;
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : elementList())
        if (element)
            sum += element->price(alg);
    return sum;
}

double PlaneSet3d::volume() const {
    if (height_value == 0)
        return 0.0;
    double area = 0.0;
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : elementList())
        if (element)
            area += static_cast<double>(element->square());
    return static_cast<double>(height_value) * area;
}

void PlaneSet3d::dump(Dump& d) const {
    d.key = key();
    d.elements.assign(elementList().begin(), elementList().end());
    std::vector<ZEFA::Ptr<IItem>> items;
    distinctItems(items);
    d.quantities.clear();
    d.quantities.reserve(items.size());
    for (ZEFA::Ptr<IItem>& item : items) {
        const uint32_t quantity = item->quantity();
        d.quantities.emplace_back(std::move(item), quantity);
    }
}

PlaneSet3d::Dump PlaneSet3d::snapshot() const {
    Dump d;
    dump(d);
    return d;
}

void PlaneSet3d::restoreFrom(const Dump& d) {
    static_cast<PlaneSetKey&>(*this) = d.key;
    ElementList::assign(d.elements.begin(), d.elements.end());
    for (const ItemQPair& pair : d.quantities)
        if (pair.first)
            pair.first->setQuantity(pair.second);
}

uint32_t PlaneSet3d::purge() {
    return static_cast<uint32_t>(ElementList::remove_if(
        [](const ZEFA::Ptr<PlaneSet3dElement>& e) { return !e || e->quantity() == 0; }));
}

PlaneSet3d::Position PlaneSet3d::purgeFrom(Position position) {
    while (!position.empty() && position != end() && usedUp(*position))
        ++position;
    purge();
    return position;
}

// Hand-written: a new set is made with the key, and the key part is assigned whole.
ZEFA::Root* PlaneSet3d::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = dynamic_cast<PlaneSet3d*>(target);
    if (!copy)
        copy = new PlaneSet3d(key());
    ZEFA::recordClone(used, this, copy);
    if (copy == this)
        return copy;
    static_cast<PlaneSetKey&>(*copy) = key();
    ZEFA::copyBaseState(*this, *copy);
    copy->ElementList::clear();
    for (const ZEFA::Ptr<PlaneSet3dElement>& element : elementList())
        copy->ElementList::push_back(
            element ? ZEFA::Ptr<PlaneSet3dElement>(ZEFA::cloneAs<PlaneSet3dElement>(element.get(), used))
                    : nullptr);
    return copy;
}

ZEFA_STORAGE_DEFINE(PlaneSet3d)

} // namespace ZEFA::KBX
