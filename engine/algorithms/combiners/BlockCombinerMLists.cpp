// The list operations of the multi combiner: the merge of new blocks into a list, the combining of a
// list with itself and with another list, and the iterations that grow blocks from a list.

#include "engine/algorithms/combiners/BlockCombinerM.h"

#include "engine/algorithms/combiners/EquivalentIndex.h"
#include "engine/model/items/IBlock.h"
#include "framework/logging/LogFunctions.h"

namespace ZEFA::KBX {

namespace {

// A null handle counts as 0 entries; the result is signed to suit the %d of the log messages.
int32_t listSize(const ZEFA::Ptr<ItemList>& list) {
    return list ? static_cast<int32_t>(list->size()) : 0;
}

} // namespace

// A null target gets a list only when there is something to merge, so an empty source leaves it
// null. The index is built anew over the whole target on each call; callers that merge repeatedly
// into one list keep their own index and use mergeIndexed.
uint32_t BlockCombinerM::mergeBlocks(ZEFA::Ptr<ItemList>& target, const ZEFA::Ptr<ItemList>& source) const {
    if (!source || source->empty())
        return 0;
    if (!target)
        target = new ItemList;
    EquivalentIndex index(*target);
    return mergeIndexed(*target, index, *source, options());
}

// `index` must cover exactly the entries of `target` on entry, and does so again on return. Source
// entries are compared with the entries the target held before the call, not with each other, so
// two equivalent ones in the source are both appended.
uint32_t BlockCombinerM::mergeIndexed(ItemList& target, EquivalentIndex& index, const ItemList& source,
                                      const PackAlgParam& alg) const {
    ItemList::Container added;
    uint32_t count = 0;
    for (const ZEFA::Ptr<IItem>& entry : source) {
        // An entry that is no 3D block is appended without a comparison and is left out of the
        // returned count.
        if (!ZEFA::fastCast<IBlock3d>(entry.get())) {
            added.push_back(entry);
            continue;
        }
        const EquivalentIndex::Position found = index.find(entry, alg);
        if (found == target.end()) {
            added.push_back(entry);
            // On a match the block of fewer base items wins: 6 in the target against 4 in the
            // source puts the new one in the same position, while 4 against 4 keeps the old one.
            ++count;
        } else if ((*found)->baseItemCount() > entry->baseItemCount()) {
            *found = entry;
        }
    }
    // Without this return `first` would be the end of `added`, and the loop below would never meet
    // the target's end.
    if (added.empty())
        return count;
    // Taken before the splice, which empties `added` but keeps its positions valid, now inside the
    // target. The loop then indexes just the appended tail.
    const EquivalentIndex::Position first = added.begin();
    target.splice(target.end(), added);
    for (EquivalentIndex::Position p = first; p != target.end(); ++p)
        index.add(p);
    return count;
}

ZEFA::Ptr<ItemList> BlockCombinerM::combineLists(const ZEFA::Ptr<ItemList>& lower,
                                                 const ZEFA::Ptr<ItemList>& upper) {
    ZEFA::Ptr<ItemList> result(new ItemList);
    // A stack of two parts holds at least two items, so a cap of 1 admits none. Leaving on empty
    // lists also keeps the division by `lowerSize` below defined.
    if (itemCap() == 1 || !lower || lower->empty() || !upper || upper->empty())
        return result;
    const uint32_t lowerSize = static_cast<uint32_t>(lower->size());
    const uint32_t upperSize = static_cast<uint32_t>(upper->size());
    const PackAlgParam alg = options();
    const bool withElements = itemCap() != 0;
    // The upper parts are read once and serve every lower entry. Element counts are asked for only
    // under an item cap, the one case in which combineParts compares them.
    std::vector<StackPart> uppers = StackPart::readAll(upper->begin(), upper->end(), alg, withElements);
    EquivalentIndex index(*result);
    uint32_t i = 0;
    for (const ZEFA::Ptr<IItem>& item : *lower) {
        startProc("KBX_CombineItemM2", 1.0 / lowerSize);
        ZEFA::logMessage(this, "BlockCombinerM", "COMB-M: Start iteration %d, sz1=%d, sz2=%d (time = %d)",
                         static_cast<int32_t>(i), static_cast<int32_t>(lowerSize),
                         static_cast<int32_t>(upperSize), elapsed());
        StackPart part(item, alg, withElements);
        const ZEFA::Ptr<ItemList> blocks = combineParts(part, uppers.begin(), uppers.end(), upperSize);
        // combineParts drops equivalents only among the blocks of one lower part; this merge drops
        // those that different lower parts give.
        mergeIndexed(*result, index, *blocks, alg);
        ZEFA::logMessage(this, "BlockCombinerM", "COMB-M: Finish iteration %d, res size=%d  (time = %d)",
                         static_cast<int32_t>(i), listSize(result), elapsed());
        finishProc();
        setProgress(static_cast<double>(i + 1) / lowerSize);
        ++i;
        // The blocks of a run's owner and those gathered here count together against the limits.
        // The test follows the merge, so a stop keeps what was already built.
        if (!mayContinue(baseCount() + static_cast<uint32_t>(result->size())))
            break;
    }
    ZEFA::logMessage(this, "KBX_CombineItemListM2_f",
                     "COMB-M: Finish 2-list-multi-combine. Start-size=(%d and %d), Result-size=%d.",
                     static_cast<int32_t>(lowerSize), static_cast<int32_t>(upperSize), listSize(result));
    return result;
}

// Each unordered pair is tried once, the earlier entry below: 4 entries give 3 + 2 + 1 = 6 pairs.
// The last entry meets an empty range and adds nothing.
ZEFA::Ptr<ItemList> BlockCombinerM::combineWithin(const ZEFA::Ptr<ItemList>& list) {
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (!list)
        return result;
    const uint32_t n = static_cast<uint32_t>(list->size());
    const PackAlgParam alg = options();
    std::vector<StackPart> parts = StackPart::readAll(list->begin(), list->end(), alg, itemCap() != 0);
    EquivalentIndex index(*result);
    uint32_t i = 0;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        startProc("KBX_CombineItemMI", 1.0 / n);
        ZEFA::logMessage(this, "BlockCombinerM", "COMB-M-ITER: Start iteration %d, sz=%d (time = %d)",
                         static_cast<int32_t>(i), static_cast<int32_t>(n - i), elapsed());
        const ZEFA::Ptr<ItemList> blocks = combineParts(*part, std::next(part), parts.end(), n - i - 1);
        mergeIndexed(*result, index, *blocks, alg);
        ZEFA::logMessage(this, "BlockCombinerM", "COMB-M-ITER: Finish iteration %d, sz=%d (time = %d)",
                         static_cast<int32_t>(i), listSize(result), elapsed());
        finishProc();
        setProgress(static_cast<double>(i + 1) / n);
        ++i;
        if (!mayContinue(baseCount() + static_cast<uint32_t>(result->size())))
            break;
    }
    return result;
}

// `frontier` holds the newest blocks and `result` the older ones. Each iteration pairs the
// frontier with itself, then stacks it on the older blocks, then stacks the input on it. The last
// two products wait in `second` and `third` and join the next iteration's frontier. From single
// items, the first iteration thus gives stacks of two, and its third part stacks of three.
ZEFA::Ptr<ItemList> BlockCombinerM::combine(const ZEFA::Ptr<ItemList>& list) {
    const ZEFA::Ptr<ItemList> input(list ? list : ZEFA::Ptr<ItemList>(new ItemList));
    const int32_t inputSize = listSize(input);
    ZEFA::logMessage(this, "BlockCombinerM", "COMB-M: start multi-combine items - %d.", inputSize);
    // Held for the whole call, so the nested combinings find a run active and share its clock and
    // candidate count instead of starting their own.
    Run run(*this, static_cast<uint32_t>(inputSize));
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (itemCap() == 1)
        return result;
    ZEFA::Ptr<ItemList> frontier(new ItemList(*input));
    ZEFA::Ptr<ItemList> second(new ItemList), third(new ItemList);
    uint32_t k = 0;
    double share = 1.0;
    while (!frontier->empty() && maxMultiIter() > k) {
        ++k;
        const int32_t iteration = static_cast<int32_t>(k);
        ZEFA::logMessage(this, "BlockCombinerM", "COMB-M: Start iteration %d, sz1=%d (time = %d)", iteration,
                         listSize(frontier), elapsed());
        // The number of iterations is not known beforehand, so each takes half of the progress
        // left, in three equal parts: the first moves through 1/6 and 1/3 to 1/2, the second ends
        // at 3/4.
        share *= 0.5;

        startProc("KBX_CombineItemM_1", share / 3);
        ZEFA::logMessage(this, "BlockCombinerM",
                         "COMB-M: Start FIRST PART of iteration %d, sz=%d (time = %d)", iteration,
                         listSize(frontier), elapsed());
        frontier = combineWithin(frontier);
        ZEFA::logMessage(this, "BlockCombinerM",
                         "COMB-M: Finish FIRST PART of iteration %d, sz=%d (time = %d)", iteration,
                         listSize(frontier), elapsed());
        finishProc();

        mergeBlocks(frontier, second);
        mergeBlocks(frontier, third);
        if (frontier->empty())
            break;
        // An owned run already has the result's size in its base count; adding it again would
        // count those blocks twice. In a run begun by another call the base is that owner's, so
        // the result is added.
        const uint32_t counted = run.owned() ? 0 : static_cast<uint32_t>(result->size());
        if (!mayContinue(baseCount() + counted)) {
            // The frontier is not yet in the result here; without this merge a stop would lose the
            // blocks just made.
            mergeBlocks(result, frontier);
            break;
        }
        setProgress(1 - 5 * share / 3);

        startProc("KBX_CombineItemM_2", share / 3);
        ZEFA::logMessage(this, "BlockCombinerM",
                         "COMB-M: Start SECOND PART of iteration %d, sz1=%d, sz2=%d (time = %d)", iteration,
                         listSize(result), listSize(frontier), elapsed());
        // Runs before the frontier joins the result. Otherwise the frontier would also be paired
        // with itself here, which the next iteration's first part does.
        second = combineLists(result, frontier);
        ZEFA::logMessage(this, "BlockCombinerM",
                         "COMB-M: Finish SECOND PART of iteration %d, sz=%d (time = %d)", iteration,
                         listSize(second), elapsed());
        finishProc();
        setProgress(1 - 4 * share / 3);

        startProc("KBX_CombineItemM_3", share / 3);
        ZEFA::logMessage(this, "BlockCombinerM",
                         "COMB-M: Start THIRD PART of iteration %d, sz1=%d, sz2=%d (time = %d)", iteration,
                         listSize(frontier), inputSize, elapsed());
        third = combineLists(frontier, input);
        ZEFA::logMessage(this, "BlockCombinerM",
                         "COMB-M: Finish THIRD PART of iteration %d, sz=%d (time = %d)", iteration,
                         listSize(third), elapsed());
        finishProc();

        mergeBlocks(result, frontier);
        setProgress(1 - share);
        ZEFA::logMessage(this, "KBX_CombineItemListUM_i",
                         "COMB-M: Finish %d iteration of multi-combine. Result-size=%d.", iteration,
                         listSize(result));
        // Nested combinings of the next iteration add their own blocks to this count when they
        // test the limits.
        if (run.owned())
            setBaseCount(static_cast<uint32_t>(result->size()));
    }
    setProgress(1.0);
    ZEFA::logMessage(this, "KBX_CombineItemListM_f",
                     "COMB-M: Finish multi-combine. Start-size=%d, Result-size=%d.", inputSize,
                     listSize(result));
    if (run.owned())
        endRun();
    return result;
}

} // namespace ZEFA::KBX
