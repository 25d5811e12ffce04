/*
 * Presents a 3D item standing on one face as a flat item: asked axes and faces are turned into the
 * item's own, and other questions are passed on, with fixed answers when there is no item. Results
 * that take work are kept in mutable members beside the raw address of the item they were worked
 * out for. The getters compare that address, and where it matters the upright code and options,
 * before reusing a result, so item_value and z_value may change without a reset call. Const
 * getters therefore write to the element, and concurrent calls on one element need outside
 * locking.
 */
#include "engine/model/planes/PlaneSet3dElement.h"

#include "engine/model/blocks/OneItemBlock3d.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/IBlock.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PalletItem.h"
#include "framework/genetic/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

// Takes the pair unchecked; whether the item may stand this way is only answered by isValid.
PlaneSet3dElement::PlaneSet3dElement(const ZEFA::Ptr<IItem3d>& item, uint16_t upright)
    : item_value(item), z_value(upright) {}

bool PlaneSet3dElement::isValid(const PackAlgParam& alg) const {
    if (!item_value || !item_value->isBottomFace(standingFace(), alg))
        return false;
    // One allowed quarter turn is enough, so the element can be valid while some of its turns are
    // forbidden.
    for (uint16_t turn = 0; turn < 4; ++turn)
        if (item_value->isCrankAllowed(Crank3d::orientationCode(z_value, turn), alg))
            return true;
    return false;
}

uint32_t PlaneSet3dElement::size(const uint16_t& axis) const {
    // With z_value 4 the item's axis 1 is upright, so element axes 0, 1 and 2 read item axes 2, 0
    // and 1. An axis above 2 gives 0 instead of wrapping round.
    return item_value && axis < 3 ? item_value->size(itemAxisOf(axis)) : 0;
}

std::string PlaneSet3dElement::name() const {
    const std::string itemName = item_value ? item_value->name() : std::string();
    // Item "A" with z_value 4 gives "{A|-1}".
    return "{" + itemName + "|" + (z_value < 3 ? '+' : '-') + std::to_string(z_value % 3) + "}";
}

double PlaneSet3dElement::mass() const {
    return item_value ? item_value->mass() : 0.0;
}

double PlaneSet3dElement::fillRatio() const {
    return item_value ? item_value->fillRatio() : 0.0;
}

double PlaneSet3dElement::price(const PackAlgParam& alg) const {
    return item_value ? item_value->price(alg) : 0.0;
}

uint16_t PlaneSet3dElement::dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const {
    return item_value ? item_value->dirRestrict(itemAxisOf(axis), alg) : 3;
}

uint32_t PlaneSet3dElement::order(const PackAlgParam& alg) const {
    return item_value ? item_value->order(alg) : noOrder;
}

uint32_t PlaneSet3dElement::group(const PackAlgParam& alg) const {
    return item_value ? item_value->group(alg) : 0;
}

Point3d PlaneSet3dElement::massCenter() const {
    if (!item_value)
        return Point3d();
    const Point3d p = item_value->massCenter();
    // The first two coordinates follow the element's axis order; the upright one is dropped to 0
    // because the element is flat.
    return Point3d(p[itemAxisOf(0)], p[itemAxisOf(1)], 0.0);
}

double PlaneSet3dElement::pressPerArea(const uint16_t&, const PackAlgParam& alg) const {
    if (!item_value)
        return -1.0;
    const uint16_t v = vertical();
    if (item_value->fragility(v, alg) != 0)
        return 0.0;
    // Faces are numbered in pairs per axis, so flipping the lowest bit gives the opposite face:
    // z_value 4 stands on face 3 and has face 2 on top.
    return item_value->pressPerArea(static_cast<uint16_t>(standingFace() ^ 1), alg);
}

int32_t PlaneSet3dElement::freezable(const PackAlgParam& alg) const {
    return item_value ? item_value->freezable(alg) : 0;
}

uint32_t PlaneSet3dElement::packLevel(const PackAlgParam& alg) const {
    return item_value ? item_value->packLevel(alg) : 0;
}

uint32_t PlaneSet3dElement::only4bottom(const PackAlgParam& alg) const {
    return item_value && item_value->only4bottom(alg) != 0 ? 1 : 0;
}

uint32_t PlaneSet3dElement::quantity() const {
    // The rule gives the item's own answer without working out the block's pieces again.
    const InUse rule = inUseRule();
    // A rule with an item has a need of at least 1, so this never divides by zero. Whole blocks
    // are counted: 17 pieces at 5 per block give 3.
    if (rule.item)
        return rule.item->quantity() / rule.need;
    return item_value ? item_value->quantity() : 0;
}

void PlaneSet3dElement::setQuantity(const uint32_t& n) {
    // The count lives in the item, so all elements that share the item see the change.
    if (item_value)
        item_value->setQuantity(n);
}

void PlaneSet3dElement::takeQuantity(const uint32_t& n) {
    if (item_value)
        item_value->takeQuantity(n);
}

uint32_t PlaneSet3dElement::color() const {
    return item_value ? item_value->color() : colorWhite;
}

uint32_t PlaneSet3dElement::pieceCount() const {
    return item_value ? item_value->pieceCount() : 0;
}

uint32_t PlaneSet3dElement::elementCount() const {
    return item_value ? item_value->elementCount() : 0;
}

uint32_t PlaneSet3dElement::baseItemCount() const {
    return item_value ? item_value->baseItemCount() : 0;
}

uint32_t PlaneSet3dElement::minSide() const {
    return item_value ? item_value->minSide() : 0;
}

void PlaneSet3dElement::addToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    if (item_value)
        item_value->addToItemQMap(map, factor);
}

void PlaneSet3dElement::addToItemQList(ItemQList& list, const uint32_t& factor) const {
    if (item_value)
        item_value->addToItemQList(list, factor);
}

bool PlaneSet3dElement::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    const auto* element = ZEFA::fastCast<const PlaneSet3dElement>(other.get());
    // The same item object is required, not merely an equal one; the upright codes are not
    // compared here.
    return element && element->item_value == item_value && IItem2d::isEquivalent(other, alg);
}

const std::vector<FloorRect>& PlaneSet3dElement::baseParts(uint16_t turn) const {
    turn &= 3;
    // A new item or upright code drops the marks of all four turns, those of the loads included.
    // The item is known by its address alone, so a change inside it does not start a new
    // calculation.
    if (partsItem_ != item_value.get() || partsUpright_ != z_value) {
        partsItem_ = item_value.get();
        partsUpright_ = z_value;
        partsKnown_ = 0;
    }
    if (!(partsKnown_ & (1u << turn))) {
        parts_[turn] = Footing::baseParts(*this, turn);
        partsKnown_ = static_cast<uint8_t>(partsKnown_ | (1u << turn));
    }
    return parts_[turn];
}

const std::vector<double>& PlaneSet3dElement::baseLoads(uint16_t turn) const {
    turn &= 3;
    // Called for its key check: it clears the load marks when the item or upright code has
    // changed, without which old loads would be returned below.
    baseParts(turn);
    if (!loads_)
        loads_ = std::make_unique<std::array<std::vector<double>, 4>>();
    std::vector<double>& loads = (*loads_)[turn];
    // The load marks sit four bits above those of the rectangles: turn 2 uses bit 6 here and bit 2
    // there.
    if (!(partsKnown_ & (16u << turn))) {
        loads.clear();
        Footing::baseParts(*this, turn, &loads);
        partsKnown_ = static_cast<uint8_t>(partsKnown_ | (16u << turn));
    }
    return loads;
}

const Footing::OwnStacking& PlaneSet3dElement::ownStacking(const PackAlgParam& opts) const {
    // The known flag is needed because an element without item, with code 0 and null options,
    // would match the empty record. Only one record is kept, so alternating between two option
    // objects works the answer out each time.
    if (!answers_.known || answers_.item != item_value.get() || answers_.upright != z_value ||
        answers_.opts != opts.get())
        answers_ = Answers{true, item_value.get(), opts.get(), z_value, Footing::ownStacking(*this, opts)};
    return answers_.own;
}

bool PlaneSet3dElement::stacksSoundly(const PackAlgParam& opts) const {
    return ownStacking(opts).sound;
}

bool PlaneSet3dElement::keepsOwnLimits(const PackAlgParam& opts) const {
    return ownStacking(opts).withinLimits;
}

PlaneSet3dElement::InUse PlaneSet3dElement::inUseRule() const {
    const IItem3d* item = item_value.get();
    if (item && item == ruleItem_)
        return rule_;
    rule_ = InUse();
    // A block of one item that reports no pieces or has no inner item keeps the empty rule, and
    // quantity() then asks the block itself.
    if (const auto* block = ZEFA::fastCast<const OneItemBlock3d>(item)) {
        const uint32_t pieces = block->piecesPerBlock();
        if (pieces != 0 && block->item_value)
            rule_ = InUse{block->item_value.get(), pieces};
    } else if (item && !blockOf(item)) {
        rule_ = InUse{item, 1};
    }
    ruleItem_ = item;
    return rule_;
}

const std::vector<ZEFA::Ptr<IItem>>& PlaneSet3dElement::itemParts() const {
    const IItem3d* item = item_value.get();
    if (item && item == itemPartsOf_)
        return itemParts_;
    itemParts_.clear();
    if (const auto* block = blockOf(item)) {
        ItemList parts;
        block->fillItemList(parts);
        itemParts_.assign(parts.begin(), parts.end());
    } else if (item) {
        itemParts_.emplace_back(item_value);
    }
    itemPartsOf_ = item;
    return itemParts_;
}

const PlaneSet3dElement::Stacked& PlaneSet3dElement::stackedItems() const {
    const IItem3d* item = item_value.get();
    if (item && item == stackedOf_)
        return stacked_;
    stacked_ = Stacked();
    if (item) {
        ItemQMap entries = item->itemQMap();
        std::vector<const PalletItem*> pallets;
        for (const auto& [entry, count] : entries)
            if (const PalletItem* pallet = entry ? entry->palletItem() : nullptr)
                pallets.push_back(pallet);
        // Pallets were gathered first so that the map does not grow while it is walked; pallets
        // that come in as load are listed but their own loads are not followed. Only the keys are
        // read afterwards, so the count 0 is a filler.
        for (const PalletItem* pallet : pallets)
            for (const LoadTop::Stack& stack : pallet->loadStacks())
                entries.emplace(stack.item, 0);
        for (const auto& [entry, count] : entries)
            stacked_.items.push_back(entry);
        stacked_.loads = !pallets.empty();
    }
    stackedOf_ = item;
    return stacked_;
}

bool PlaneSet3dElement::setItemRef(const ZEFA::Ptr<ZEFA::Root>& item) {
    if (!item) {
        item_value = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IItem3d>(item.get());
    // A refused object leaves the present item in place.
    if (!typed)
        return false;
    // No kept result is cleared here, since the getters notice the new address at their next call.
    item_value = typed;
    return true;
}

ZEFA_STORAGE_DEFINE(PlaneSet3dElement)
ZEFA_CLONE_DEFINE(PlaneSet3dElement)

} // namespace ZEFA::KBX
