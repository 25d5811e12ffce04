/*
 * Runs two combiners one after the other over a list: first the uniform blocks, then multi blocks
 * made from the entries and those uniform blocks together. The second stage works on a private
 * list, filled and sorted between the stages, while the result list gathers what both produce.
 * With max_iter 0 the call goes straight to the uniform combiner, and the second stage is also
 * skipped when the limits are reached after the first.
 */
#include "engine/algorithms/combiners/BlockCombinerUM.h"

#include "framework/logging/LogFunctions.h"

namespace ZEFA::KBX {

BlockCombinerUM& BlockCombinerUM::setMaxIter(const uint32_t& n) {
    max_iter = n;
    return *this;
}

ZEFA::Ptr<ItemList> BlockCombinerUM::combineItem(const ZEFA::Ptr<IItem>&, ItemPosition, ItemPosition,
                                                 const uint32_t&) {
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (itemCap() == 1)
        return result;
    ZEFA::logError(this, "BlockCombinerUM_item_cobmine", "Wrong function call.");
    return result;
}

ZEFA::Ptr<ItemList> BlockCombinerUM::combine(const ZEFA::Ptr<ItemList>& list) {
    // The counts are printed as signed numbers, so the default max_iter shows as -1.
    ZEFA::logMessage(
        this, "BlockCombinerUM",
        "COMBINE: max_iter=%d, max_multi_iter=%d, max_multi_warp=%d, max_q=%d, max_e=%d, max_t=%d.",
        static_cast<int32_t>(max_iter), static_cast<int32_t>(max_multi_iter),
        static_cast<int32_t>(max_multi_warp), max_quantity, static_cast<int32_t>(max_enumeration),
        static_cast<int32_t>(max_time));
    // Handed over before a Run is opened here, so the uniform combiner opens the only one at this
    // level.
    if (maxIter() == 0)
        return BlockCombinerU::combine(list);
    const uint32_t entries = list ? static_cast<uint32_t>(list->size()) : 0;
    Run run(*this, entries);
    ZEFA::Ptr<ItemList> result(new ItemList);
    if (itemCap() == 1)
        return result;
    // A copy, because blocks are inserted and the order changes below; the caller's list keeps its
    // entries and their order.
    const ZEFA::Ptr<ItemList> working(list ? new ItemList(*list) : new ItemList);

    startProc("KBX_CombineItemUM_UNI", 0.25);
    ZEFA::logMessage(this, "BlockCombinerUM", "COMB-UM: Start UNI (time = %d)", elapsed());
    result = BlockCombinerU::combine(working);
    finishProc();
    setProgress(0.25);

    uint32_t counted = static_cast<uint32_t>(result->size());
    if (run.owned()) {
        // Once the uniform blocks are in the base count they must not be added again, hence the
        // zero. With 40 blocks an owned run asks about 40 + 0; otherwise the 40 are added to the
        // base already there.
        setBaseCount(counted);
        counted = 0;
    }
    if (mayContinue(baseCount() + counted)) {
        // The blocks are inserted but also stay in result, which the multi blocks are merged into
        // afterwards.
        working->insert(working->end(), result->begin(), result->end());
        sortByVolume(*working);
        startProc("KBX_CombineItemUM_MULTI", 0.5);
        ZEFA::logMessage(this, "BlockCombinerUM", "COMB-UM: Start MULTI (time = %d)", elapsed());
        const ZEFA::Ptr<ItemList> multi = BlockCombinerM::combine(working);
        finishProc();
        setProgress(0.75);
        mergeBlocks(result, multi);
        if (run.owned())
            setBaseCount(static_cast<uint32_t>(result->size()));
    }
    setProgress(1.0);
    ZEFA::logMessage(this, "KBX_CombineItemListUM_f",
                     "COMB-UM: Finish uni-multi-combine. Start-size=%d, Result-size=%d.",
                     static_cast<int32_t>(entries), static_cast<int32_t>(result->size()));
    return result;
}

// Hand-written: as the multi-block combiner's copy, but without logger links or quality.
ZEFA::Root* BlockCombinerUM::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<BlockCombinerUM>(target);
    const bool fresh = !copy;
    if (fresh)
        copy = new BlockCombinerUM;
    copySettingsInto(*copy, fresh);
    copy->max_iter = max_iter;
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(BlockCombinerUM)

} // namespace ZEFA::KBX
