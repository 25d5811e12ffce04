#include "engine/algorithms/combiners/BlockCombinerM.h"

#include "engine/algorithms/combiners/EquivalentIndex.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/items/ShapeAnswers.h"
#include "framework/logging/BaseState.h"

#include <vector>

namespace ZEFA::KBX {

namespace {

// The progress process of one upper part.
const std::string pairProcess = "KBX_CombineItemM_iter";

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
    if (itemCap() == 1)
        return ZEFA::Ptr<ItemList>(new ItemList);
    const PackAlgParam alg = options();
    const bool withElements = itemCap() != 0;
    StackPart lower(item, alg, withElements);
    std::vector<StackPart> range = StackPart::readAll(first, last, alg, withElements);
    return combineParts(lower, range.begin(), range.end(), count);
}

ZEFA::Ptr<ItemList> BlockCombinerM::combineParts(StackPart& lower, PartPosition first, PartPosition last,
                                                 uint32_t count) {
    Run run(*this, count);
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (itemCap() == 1 || !lower.is3d())
        return result;
    const PackAlgParam alg = options();
    EquivalentIndex index(*result);
    const double share = count ? 1.0 / count : 1.0;
    const ZEFA::Ptr<ItemList> pairs(new ItemList);
    for (; first != last; ++first) {
        StackPart& upper = *first;
        startProc(pairProcess, share);
        bool skip = !upper.is3d() || upper.entry() == lower.entry();
        if (!skip && itemCap() != 0 && static_cast<uint64_t>(lower.elements()) + upper.elements() > itemCap())
            skip = true;
        if (!skip) {
            const double mass = lower.mass() + upper.mass();
            skip = (maxMass() > 0.0 && mass > maxMass()) || (minMass() > 0.0 && mass < minMass()) ||
                   lower.order() != upper.order();
        }
        if (skip) {
            setProgress(1.0);
            finishProc();
            continue;
        }
        stackPair(lower, upper, *pairs, alg);
        if (!pairs->empty()) {
            mergeIndexed(*result, index, *pairs, alg);
            pairs->clear();
        }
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

void BlockCombinerM::stackPair(StackPart& lower, StackPart& upper, ItemList& pairs, const PackAlgParam& alg) {
    // The upright sides whose horizontal sides agree in some turn; most pairs have none and build
    // nothing. Two sides agree with two others in some order exactly when the shorter ones agree and
    // the longer ones agree.
    bool mayFit[3][3];
    bool anyFit = false;
    for (uint16_t ka = 0; ka < 3; ++ka)
        for (uint16_t kb = 0; kb < 3; ++kb) {
            mayFit[ka][kb] = footprintFits(lower.shorterAcross(ka), lower.longerAcross(ka),
                                           upper.shorterAcross(kb), upper.longerAcross(kb));
            anyFit = anyFit || mayFit[ka][kb];
        }
    if (!anyFit)
        return;
    // Two uniform (or two butt) blocks of the very same item leave out the stands that give nothing new.
    const IItem3d* sameUni = lower.uniformItem() == upper.uniformItem() ? lower.uniformItem() : nullptr;
    const bool sameButt = lower.buttItem() && lower.buttItem() == upper.buttItem();
    // A block's contents are its two parts' whatever their turns: its quantity is the pair's, read at the
    // first block; a block of no whole piece is counted but not built.
    int64_t quantity = -1;
    // Every block of the pair holds the same parts, so their contents agree and the shapes alone decide
    // the equivalence; each kept block's answers are asked once.
    std::vector<ShapeAnswers> kept;
    const auto equivalentKept = [&](const Block3dM& block) {
        if (kept.empty())
            return false;
        const ShapeAnswers shape(block, alg);
        for (const ShapeAnswers& other : kept)
            if (equivalentShapes(shape, other))
                return true;
        return false;
    };
    const auto enumerationReached = [this] {
        return max_enumeration != 0 && enumerationCount() >= max_enumeration;
    };
    for (uint16_t sa = 0; sa < 6; ++sa) {
        const uint16_t ka = sa % 3;
        for (uint16_t sb = 0; sb < 6; ++sb) {
            const uint16_t kb = sb % 3;
            if (sameUni && lower.uniformSide(ka) == lower.uniformSide(kb))
                continue;
            if (sameButt && (ka == kb || (ka < 2 && kb < 2)))
                continue;
            if ((sa >= 3 && lower.symmetric(ka)) || (sb >= 3 && upper.symmetric(kb)))
                continue;
            const uint32_t h = saturatedSide(static_cast<uint64_t>(lower.side(ka)) + upper.side(kb));
            if (!blockSizeAllowed(h, lower.side((ka + 1) % 3), lower.side((ka + 2) % 3)) ||
                !blockSizeAllowed(h, upper.side((kb + 1) % 3), upper.side((kb + 2) % 3)))
                continue;
            const bool halfTurns = (lower.symmetric((ka + 1) % 3) && lower.symmetric((ka + 2) % 3)) ||
                                   (upper.symmetric((kb + 1) % 3) && upper.symmetric((kb + 2) % 3));
            // No turn at all when the horizontal sides never agree.
            const uint16_t turns = !mayFit[ka][kb] ? 0 : halfTurns ? 2 : 4;
            bool reached = false;
            // Turning about the vertical keeps the faces that touch: one answer for every turn.
            int redundant = -1;
            for (uint16_t r = 0; r < turns && !reached; ++r) {
                const uint16_t lowerCode = orientationCode(sa, 0), upperCode = orientationCode(sb, r);
                if (!footprintFits(lower.side(itemAxis(lowerCode, 0)), lower.side(itemAxis(lowerCode, 1)),
                                   upper.side(itemAxis(upperCode, 0)), upper.side(itemAxis(upperCode, 1))))
                    continue;
                if (redundant < 0)
                    redundant = StackPart::redundantStack(lower, lowerCode, upper, upperCode) ? 1 : 0;
                if (redundant)
                    continue;
                countCandidate();
                if (enumerationReached()) {
                    reached = true;
                    continue;
                }
                if (quantity < 0)
                    quantity = Block3dMulti::stackQuantity(*lower.part(), *upper.part());
                if (quantity == 0)
                    continue;
                const ZEFA::Ptr<Block3dM> made(
                    new Block3dM(lower.part(), lowerCode, upper.part(), upperCode));
                if (!made->hasAllowedCrank(alg) || equivalentKept(*made))
                    continue;
                pairs.push_back(ZEFA::Ptr<IItem>(made));
                kept.emplace_back(*made, alg);
            }
            if (reached || enumerationReached())
                break;
        }
    }
}

bool BlockCombinerM::isRedundantStack(const ZEFA::Ptr<IItem3d>& lower, uint16_t lowerCode,
                                      const ZEFA::Ptr<IItem3d>& upper, uint16_t upperCode) const {
    const PackAlgParam alg = options();
    StackPart a(ZEFA::Ptr<IItem>(lower.get()), alg, false);
    StackPart b(ZEFA::Ptr<IItem>(upper.get()), alg, false);
    return StackPart::redundantStack(a, lowerCode, b, upperCode);
}

ZEFA::Ptr<IItem3d> BlockCombinerM::facePart(const ZEFA::Ptr<IItem3d>& item, uint16_t face) {
    if (const auto* uni = ZEFA::fastCast<const Block3dUni>(item.get())) {
        const uint16_t k = face / 2;
        if (uni->item_value && uni->amount_value[(k + 1) % 3] == 1 && uni->amount_value[(k + 2) % 3] == 1)
            return facePart(uni->item_value, face);
        return item;
    }
    if (const auto* multi = ZEFA::fastCast<const Block3dMulti>(item.get())) {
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
    auto* copy = ZEFA::fastCast<BlockCombinerM>(target);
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
