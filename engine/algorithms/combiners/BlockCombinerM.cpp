#include "engine/algorithms/combiners/BlockCombinerM.h"

#include "engine/algorithms/combiners/EquivalentIndex.h"
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dUni.h"
#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

namespace {

// Per axis: the item looks the same turned over about it (centred mass, both end faces alike).
std::array<bool, 3> turnSymmetry(const IItem3d& item, const PackAlgParam& alg) {
    const Point3d centre = item.massCenter();
    std::array<bool, 3> symmetric;
    for (uint16_t axis = 0; axis < 3; ++axis) {
        const uint16_t low = static_cast<uint16_t>(2 * axis), high = static_cast<uint16_t>(2 * axis + 1);
        symmetric[axis] = centre[axis] == 0.0 &&
                          item.isBottomFace(low, alg) == item.isBottomFace(high, alg) &&
                          item.pressPerArea(low, alg) == item.pressPerArea(high, alg);
    }
    return symmetric;
}

// The one item both blocks repeat, when both are blocks of that kind made of the very same item.
template <class Block> const IItem3d* sharedBlockItem(const IItem3d* a, const IItem3d* b) {
    const auto* first = dynamic_cast<const Block*>(a);
    const auto* second = dynamic_cast<const Block*>(b);
    if (!first || !second || !first->item_value || first->item_value != second->item_value)
        return nullptr;
    return first->item_value.get();
}

} // namespace

BlockCombinerM& BlockCombinerM::setMaxMultiIter(const uint32_t& n) {
    max_multi_iter = n;
    return *this;
}

IBlockCombiner& BlockCombinerM::setMaxMultiWarp(const uint32_t& warp) {
    max_multi_warp = warp;
    return *this;
}

ZEFA::Ptr<ItemList> BlockCombinerM::combineItem(const ZEFA::Ptr<IItem>& item, ItemPosition first,
                                                ItemPosition last, const uint32_t& count) {
    Run run(*this, count);
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (itemCap() == 1)
        return result;
    const ZEFA::Ptr<IItem3d> lower(dynamic_cast<IItem3d*>(item.get()));
    if (!lower)
        return result;
    const PackAlgParam alg = options();
    EquivalentIndex index(*result);
    const std::array<bool, 3> lowerSymmetric = turnSymmetry(*lower, alg);
    const double share = count ? 1.0 / count : 1.0;
    for (; first != last; ++first) {
        const ZEFA::Ptr<IItem>& other = *first;
        startProc("KBX_CombineItemM_iter", share);
        const ZEFA::Ptr<IItem3d> upper(dynamic_cast<IItem3d*>(other.get()));
        bool skip = !upper || other.get() == item.get();
        if (!skip && itemCap() != 0 &&
            static_cast<uint64_t>(item->elementCount()) + other->elementCount() > itemCap())
            skip = true;
        if (!skip) {
            const double mass = item->mass() + other->mass();
            skip = (maxMass() > 0.0 && mass > maxMass()) || (minMass() > 0.0 && mass < minMass()) ||
                   item->order(alg) != other->order(alg);
        }
        if (skip) {
            setProgress(1.0);
            finishProc();
            continue;
        }
        ZEFA::Ptr<ItemList> pairs(new ItemList);
        stackPair(lower, lowerSymmetric, upper, *pairs, alg);
        mergeIndexed(*result, index, *pairs, alg);
        if (run.owned())
            setBaseCount(static_cast<uint32_t>(result->size()));
        if (!mayContinue(run.owned() ? baseCount() : baseCount() + static_cast<uint32_t>(result->size())))
            break;
        setProgress(1.0);
        finishProc();
    }
    setProgress(1.0);
    return result;
}

void BlockCombinerM::stackPair(const ZEFA::Ptr<IItem3d>& lower, const std::array<bool, 3>& lowerSymmetric,
                               const ZEFA::Ptr<IItem3d>& upper, ItemList& pairs, const PackAlgParam& alg) {
    const IItem3d* sameUni = sharedBlockItem<Block3dUni>(lower.get(), upper.get());
    const bool sameButt = sharedBlockItem<Block3dButt>(lower.get(), upper.get()) != nullptr;
    const std::array<bool, 3> upperSymmetric = turnSymmetry(*upper, alg);
    const auto enumerationReached = [this] {
        return max_enumeration != 0 && enumerationCount() >= max_enumeration;
    };
    for (uint16_t sa = 0; sa < 6; ++sa) {
        const uint16_t ka = sa % 3;
        for (uint16_t sb = 0; sb < 6; ++sb) {
            const uint16_t kb = sb % 3;
            if (sameUni && sameUni->size(ka) == sameUni->size(kb))
                continue;
            if (sameButt && (ka == kb || (ka < 2 && kb < 2)))
                continue;
            if ((sa >= 3 && lowerSymmetric[ka]) || (sb >= 3 && upperSymmetric[kb]))
                continue;
            const uint32_t h = saturatedSide(static_cast<uint64_t>(lower->size(ka)) + upper->size(kb));
            if (!blockSizeAllowed(h, lower->size((ka + 1) % 3), lower->size((ka + 2) % 3)) ||
                !blockSizeAllowed(h, upper->size((kb + 1) % 3), upper->size((kb + 2) % 3)))
                continue;
            const bool halfTurns = (lowerSymmetric[(ka + 1) % 3] && lowerSymmetric[(ka + 2) % 3]) ||
                                   (upperSymmetric[(kb + 1) % 3] && upperSymmetric[(kb + 2) % 3]);
            const uint16_t turns = halfTurns ? 2 : 4;
            bool reached = false;
            // Turning about the vertical keeps the faces that touch: one answer for every turn.
            int redundant = -1;
            for (uint16_t r = 0; r < turns && !reached; ++r) {
                const uint16_t lowerCode = orientationCode(sa, 0), upperCode = orientationCode(sb, r);
                if (!footprintFits(lower->size(itemAxis(lowerCode, 0)), lower->size(itemAxis(lowerCode, 1)),
                                   upper->size(itemAxis(upperCode, 0)), upper->size(itemAxis(upperCode, 1))))
                    continue;
                if (redundant < 0)
                    redundant = isRedundantStack(lower, lowerCode, upper, upperCode) ? 1 : 0;
                if (redundant)
                    continue;
                const ZEFA::Ptr<Block3dM> made(new Block3dM(lower, lowerCode, upper, upperCode));
                const ZEFA::Ptr<IItem> block(made);
                countCandidate();
                if (enumerationReached()) {
                    reached = true;
                    continue;
                }
                if (made->quantity() == 0 || !made->hasAllowedCrank(alg))
                    continue;
                if (findEquivalentItem(block, pairs.begin(), pairs.end(), alg) == pairs.end())
                    pairs.push_back(block);
            }
            if (reached || enumerationReached())
                break;
        }
    }
}

bool BlockCombinerM::footprintFits(uint32_t lowerX, uint32_t lowerY, uint32_t upperX, uint32_t upperY) const {
    if (max_multi_warp == 0)
        return lowerX == upperX && lowerY == upperY;
    const uint64_t w = max_multi_warp;
    return lowerX <= upperX + w && upperX <= lowerX + w && lowerY <= upperY + w && upperY <= lowerY + w;
}

bool BlockCombinerM::isRedundantStack(const ZEFA::Ptr<IItem3d>& lower, uint16_t lowerCode,
                                      const ZEFA::Ptr<IItem3d>& upper, uint16_t upperCode) const {
    const PackAlgParam alg = options();
    if (lower->packLevel(alg) != upper->packLevel(alg) || lower->freezable(alg) != upper->freezable(alg))
        return false;
    const uint32_t lowerFragility = lower->fragility(0, alg), upperFragility = upper->fragility(0, alg);
    if (lowerFragility > 0 && upperFragility > 0 && lowerFragility != upperFragility)
        return false;
    const ZEFA::Ptr<IItem3d> top = facePart(lower, topFace(lowerCode));
    const ZEFA::Ptr<IItem3d> bottom = facePart(upper, bottomFace(upperCode));
    if (!top || !bottom)
        return false;
    if (top == bottom)
        return true;
    const auto* topUni = dynamic_cast<const Block3dUni*>(top.get());
    const auto* bottomUni = dynamic_cast<const Block3dUni*>(bottom.get());
    if (topUni && topUni->item_value == bottom)
        return true;
    if (bottomUni && bottomUni->item_value == top)
        return true;
    return topUni && bottomUni && topUni->item_value && topUni->item_value == bottomUni->item_value;
}

ZEFA::Ptr<IItem3d> BlockCombinerM::facePart(const ZEFA::Ptr<IItem3d>& item, uint16_t face) {
    if (const auto* uni = dynamic_cast<const Block3dUni*>(item.get())) {
        const uint16_t k = face / 2;
        if (uni->item_value && uni->amount_value[(k + 1) % 3] == 1 && uni->amount_value[(k + 2) % 3] == 1)
            return facePart(uni->item_value, face);
        return item;
    }
    if (const auto* multi = dynamic_cast<const Block3dMulti*>(item.get())) {
        if (face == 0)
            return facePart(multi->item_value1, bottomFace(multi->crank_value1));
        if (face == 1)
            return facePart(multi->item_value2, topFace(multi->crank_value2));
    }
    return item;
}

void BlockCombinerM::copySettingsInto(BlockCombinerM& copy, bool fresh) const {
    copyLimitsInto(copy, fresh);
    copy.max_multi_iter = max_multi_iter;
    copy.max_multi_warp = max_multi_warp;
}

// Hand-written: also copies the limits found for a run, which are not stored, and ends the copy's run.
ZEFA::Root* BlockCombinerM::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<BlockCombinerM*>(target);
    const bool fresh = !copy;
    if (fresh)
        copy = new BlockCombinerM;
    copySettingsInto(*copy, fresh);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(BlockCombinerM)

} // namespace ZEFA::KBX
