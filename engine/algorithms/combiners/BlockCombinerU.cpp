/*
 * Builds blocks that repeat one item nx by ny by nz times, and does so for a list entry by entry.
 * For a single item, nested stages choose the counts along X, Y and Z; the innermost hands each
 * triple that fits to a screening step, and the blocks that pass gather in a Search object the
 * stages share. Cylinders leave this path early for the row search. The stages cut off counts that
 * exceed the longest side or the greatest mass, and ask mayContinue whether to go on.
 */
#include "engine/algorithms/combiners/BlockCombinerU.h"

#include "engine/algorithms/combiners/EquivalentIndex.h"
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dU.h"
#include "framework/logging/BaseState.h"
#include "framework/logging/LogFunctions.h"

#include <cmath>
#include <limits>

namespace ZEFA::KBX {

namespace {

// A mass as the start line prints it: truncated toward zero, within 32 bits.
int32_t wholeKilograms(double mass) {
    // The tests are negated so that NaN fails them: it ends here and gives the smallest value.
    // Both bounds must be tested before the cast, since converting a double outside the range of
    // int32_t is undefined.
    if (!(mass > -2147483648.0))
        return std::numeric_limits<int32_t>::min();
    if (!(mass < 2147483647.0))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(mass));
}

} // namespace

struct BlockCombinerU::Search {
    Search(IItem3d* it, uint32_t count, bool owner, PackAlgParam options)
        : item(it), n(count), owns(owner), alg(std::move(options)), result(new ItemList), index(*result) {}

    IItem3d* item;
    uint32_t n;
    bool owns;
    PackAlgParam alg;
    // Must stay declared before index: members are built in declaration order, and index takes a
    // reference to this list.
    ZEFA::Ptr<ItemList> result;
    EquivalentIndex index;
};

ZEFA::Ptr<ItemList> BlockCombinerU::combine(const ZEFA::Ptr<ItemList>& list) {
    const uint32_t entries = list ? static_cast<uint32_t>(list->size()) : 0;
    ZEFA::logMessage(this, "BlockCombinerU",
                     "COMB-U: start items-%d, time=%d, quant=%d, enum=%d, sz=%d/%d-%d, m=%d-%d.",
                     static_cast<int32_t>(entries), static_cast<int32_t>(max_time), max_quantity,
                     static_cast<int32_t>(max_enumeration), static_cast<int32_t>(maxLongSide()),
                     static_cast<int32_t>(maxMiddleSide()), static_cast<int32_t>(minLongSide()),
                     wholeKilograms(maxMass()), wholeKilograms(minMass()));
    Run run(*this, entries);
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (itemCap() == 1)
        return result;
    const ItemList::Container noRange;
    const ItemList::Container& input = list ? *list : noRange;
    uint32_t k = 0;
    for (const ZEFA::Ptr<IItem>& entry : input) {
        ++k;
        startProc("UNI-I", 1.0 / entries);
        // The qualified name bypasses virtual dispatch. BlockCombinerUM overrides combineItem to
        // return an empty list, and its uniform stage runs through this loop, so a virtual call
        // would yield no blocks there. The positions and the count are ignored by the callee.
        ZEFA::Ptr<ItemList> blocks = BlockCombinerU::combineItem(entry, noRange.begin(), noRange.end(), 1);
        // Blocks are moved over without a search for equivalents; duplicates are dropped only
        // within the search of one entry.
        result->splice(result->end(), *blocks);
        finishProc();
        setProgress(static_cast<double>(k) / entries);
        if (run.owned())
            setBaseCount(static_cast<uint32_t>(result->size()));
        // An owned run has just stored the total as its base count; otherwise the blocks gathered
        // here still have to be added. With a base of 100 and 30 blocks here, a run that is not
        // owned counts 130.
        const uint32_t counted =
            run.owned() ? baseCount() : baseCount() + static_cast<uint32_t>(result->size());
        if (!mayContinue(counted))
            break;
    }
    ZEFA::logMessage(this, "KBX_CombineItemList_f",
                     "COMB-U: Finish uni-combine. Start-size=%d, Result-size=%d.",
                     static_cast<int32_t>(entries), static_cast<int32_t>(result->size()));
    if (run.owned())
        endRun();
    ZEFA::logMessage(this, "BlockCombinerU", "COMB-U: finish uni-combine items - %d.",
                     static_cast<int32_t>(entries + result->size()));
    return result;
}

ZEFA::Ptr<ItemList> BlockCombinerU::combineItem(const ZEFA::Ptr<IItem>& item, ItemPosition, ItemPosition,
                                                const uint32_t&) {
    ZEFA::Ptr<ItemList> empty(new ItemList);
    // A list may hold empty entries: they make nothing.
    if (!item)
        return empty;
    ZEFA::logMessage(this, "BlockCombinerU", "COMB-UI: start for items=%s.", item->name().c_str());
    if (itemCap() == 1)
        return empty;
    auto* item3d = ZEFA::fastCast<IItem3d>(item.get());
    // Cylinders branch off before the Run below is opened, because combineButtRows opens its own.
    if (item3d && item3d->kind() == kindCylinder)
        return combineButtRows(item3d);
    Run run(*this, 1);
    if (!item3d || item->quantity() == 0)
        return empty;
    if (ZEFA::fastCast<Block3dUni>(item.get()) || ZEFA::fastCast<Block3dButt>(item.get())) {
        ZEFA::logWarning(this, "KBX_BlockCombinerU_uni", "Can't create blocks from unified item %s.",
                         item->name().c_str());
        return empty;
    }
    // The most items one block may hold: the quantity, cut to the cap unless the cap is 0, which
    // means no cap. Quantity 50 with cap 12 gives 12.
    uint32_t n = item->quantity();
    if (itemCap() != 0 && itemCap() < n)
        n = itemCap();
    Search search(item3d, n, run.owned(), options());
    stageX(search);
    setProgress(1.0);
    return search.result;
}

void BlockCombinerU::stageX(Search& search) {
    const uint64_t length = search.item->size(0);
    const double mass = search.item->mass();
    // Length and mass grow with nx, so the first count that is too long or too heavy ends the
    // loop. A longest side of 0, or a greatest mass not above 0, sets no limit.
    for (uint64_t nx = 1; nx <= search.n; ++nx) {
        if ((maxLongSide() != 0 && length * nx > maxLongSide()) || (maxMass() > 0.0 && mass * nx > maxMass()))
            break;
        startProc("UNI-x", 1.0 / search.n);
        ZEFA::logMessage(this, "BlockCombinerU",
                         "COMB-Ux: %d (from 1 to %d), %d blocks created, %d time left.",
                         static_cast<int32_t>(nx), static_cast<int32_t>(search.n),
                         static_cast<int32_t>(search.result->size()), elapsed());
        stageY(search, static_cast<uint32_t>(nx));
        if (!mayContinue(baseCount() + static_cast<uint32_t>(search.result->size())))
            return;
        setProgress(1.0);
        finishProc();
    }
}

bool BlockCombinerU::stageY(Search& search, uint32_t nx) {
    const uint64_t width = search.item->size(1);
    const double mass = search.item->mass();
    // Keeps nx * ny within n, so the division in stageZ gives at least one layer. With n = 12 and
    // nx = 5 there are 2 rows, and ny = 2 leaves 12 / 10 = 1 layer.
    const uint32_t rows = search.n / nx;
    for (uint64_t ny = 1; ny <= rows; ++ny) {
        if ((maxLongSide() != 0 && width * ny > maxLongSide()) ||
            (maxMass() > 0.0 && mass * nx * ny > maxMass()))
            break;
        startProc("UNI-y", 1.0 / rows);
        stageZ(search, nx, static_cast<uint32_t>(ny), firstLayerCount(minMass(), mass * nx * ny));
        if (!mayContinue(baseCount() + static_cast<uint32_t>(search.result->size())))
            return true;
        setProgress(1.0);
        finishProc();
    }
    return false;
}

bool BlockCombinerU::stageZ(Search& search, uint32_t nx, uint32_t ny, uint32_t firstZ) {
    const uint64_t length = search.item->size(0), width = search.item->size(1), height = search.item->size(2);
    const double mass = search.item->mass();
    const uint32_t layers = search.n / (nx * ny);
    for (uint64_t nz = firstZ; nz <= layers; ++nz) {
        if ((maxLongSide() != 0 && height * nz > maxLongSide()) ||
            (maxMass() > 0.0 && mass * nx * ny * static_cast<double>(nz) > maxMass()))
            break;
        // One item in each direction is the item itself, not a block.
        if (nx == 1 && ny == 1 && nz == 1)
            continue;
        // A refused size skips this nz alone; unlike the limits above, it is not taken to rule out
        // taller stacks.
        if (!blockSizeAllowed(saturatedSide(length * nx), saturatedSide(width * ny),
                              saturatedSide(height * nz)))
            continue;
        startProc("UNI-z", 1.0 / layers);
        if (uniformCandidate(search, nx, ny, static_cast<uint32_t>(nz)))
            return true;
        setProgress(1.0);
        finishProc();
    }
    return false;
}

bool BlockCombinerU::uniformCandidate(Search& search, uint32_t nx, uint32_t ny, uint32_t nz) {
    const ZEFA::Ptr<Block3dU> made(new Block3dU(ZEFA::Ptr<IItem3d>(search.item), nx, ny, nz));
    const ZEFA::Ptr<IItem> block(made);
    // Counted before the screening, so refused candidates count as well.
    countCandidate();
    if (made->quantity() == 0)
        return false;
    if (!made->hasAllowedCrank(search.alg))
        return false;
    // The lookup comes before the append, so of several equivalent blocks the first one built
    // stays. For a cube, 1 x 1 x 2 is built before 2 x 1 x 1, which then meets it here with the
    // same sides and contents.
    if (search.index.find(block, search.alg) != search.result->end())
        return false;
    search.index.append(block);
    if (search.owns)
        setBaseCount(static_cast<uint32_t>(search.result->size()));
    return !mayContinue(baseCount() + static_cast<uint32_t>(search.result->size()));
}

// Hand-written: also copies the limits found for a run, which are not stored, and ends the copy's run.
ZEFA::Root* BlockCombinerU::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<BlockCombinerU>(target);
    const bool fresh = !copy;
    if (fresh)
        copy = new BlockCombinerU;
    copyLimitsInto(*copy, fresh);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(BlockCombinerU)

} // namespace ZEFA::KBX
