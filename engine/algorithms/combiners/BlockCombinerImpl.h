#pragma once
// What every block combiner shares: the stored limits (blocks, candidates and seconds of a run), the
// side, mass and item-cap limits the packer sets before each combining, the run with its clock and
// counts, the packer whose options the item questions take, and the tests the searches make.

#include "engine/model/interfaces/IBlockCombiner.h"
#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/items/ItemList.h"
#include "framework/storage/StorageBindings.h"

#include <algorithm>

namespace ZEFA::KBX {

class BlockCombinerImpl : public virtual IBlockCombiner, public virtual ZEFA::IStorage {
public:
    BlockCombinerImpl();
    // Combiners are copied through clone only.
    BlockCombinerImpl(const BlockCombinerImpl&) = delete;
    BlockCombinerImpl& operator=(const BlockCombinerImpl&) = delete;

    std::string typeId() const override { return "BlockCombinerImpl"; }
    // Clears the limits that are not stored.
    bool initStorage() override;
    // Forgets the packer.
    void dispose() override {
        context = nullptr;
        switches = nullptr;
    }

    // Seconds a run may last; 0 no limit.
    uint32_t maxTime() const { return max_time; }
    BlockCombinerImpl& setMaxTime(const uint32_t& seconds);

    int32_t maxQuantity() const override { return max_quantity; }
    IBlockCombiner& setMaxQuantity(const int32_t& n) override;
    uint32_t maxEnumeration() const override { return max_enumeration; }
    IBlockCombiner& setMaxEnumeration(const uint32_t& n) override;
    uint32_t maxLongSide() const override { return maxLong; }
    IBlockCombiner& setMaxLongSide(const uint32_t& side) override;
    uint32_t maxMiddleSide() const override { return maxMiddle; }
    IBlockCombiner& setMaxMiddleSide(const uint32_t& side) override;
    uint32_t minLongSide() const override { return minLong; }
    IBlockCombiner& setMinLongSide(const uint32_t& side) override;
    double maxMass() const override { return heaviest; }
    IBlockCombiner& setMaxMass(const double& mass) override;
    double minMass() const override { return lightest; }
    IBlockCombiner& setMinMass(const double& mass) override;
    uint32_t itemCap() const override { return cap; }
    IBlockCombiner& setItemCap(const uint32_t& n) override;
    void resetLimits() override;
    void setContext(IKubrix* packer) override { context = packer; }

    // A run owned by the call that holds it: begun on construction when no run is active, ended when
    // the owner leaves, by return or by exception.
    class Run {
    public:
        Run(BlockCombinerImpl& combiner, uint32_t entries)
            : owner(combiner), owns(combiner.beginRun(entries)) {}
        ~Run() {
            if (owns)
                owner.endRun();
        }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        bool owned() const { return owns; }

    private:
        BlockCombinerImpl& owner;
        bool owns;
    };

    // Starts a run of `entries` input entries when none is active; true when this call owns it.
    bool beginRun(uint32_t entries);
    void endRun();
    // The continue test after `count` blocks: candidates, blocks and seconds within the limits, under a
    // deadline less than half the time from the run's start to the middle of the plan's time gone (from
    // `startTime` to the deadline), and the process within half its memory budget, the rest being the
    // packing's (read every `memoryReadInterval` tests; a run that passed it stops, with a warning, and
    // keeps the blocks made).
    bool mayContinue(uint32_t count) const;
    static constexpr uint32_t memoryReadInterval = 256;
    // The size test of a planned block's three sides, asked for every stand the searches try.
    bool blockSizeAllowed(uint32_t a, uint32_t b, uint32_t c) const {
        const uint32_t longest = std::max(std::max(a, b), c);
        const uint32_t middle = std::max(std::min(a, b), std::min(std::max(a, b), c));
        return (maxLong == 0 || longest <= maxLong) && (maxMiddle == 0 || middle <= maxMiddle) &&
               (minLong == 0 || longest >= minLong);
    }
    // True while a field of a run is set.
    bool runActive() const { return started != 0 || startItems != 0 || base != 0 || enumerated != 0; }
    uint32_t baseCount() const { return base; }
    uint32_t enumerationCount() const { return enumerated; }

    int32_t max_quantity = 0;
    uint32_t max_enumeration = 0;
    uint32_t max_time = 0;

    ZEFA_STORAGE(BlockCombinerImpl, ZEFA::IStorage)
    ZEFA_ATTR(int32_t, max_quantity, max_quantity)
    ZEFA_ATTR(uint32_t, max_enumeration, max_enumeration)
    ZEFA_ATTR(uint32_t, max_time, max_time)
    ZEFA_STORAGE_END

protected:
    // The packer as the item questions take it; empty without one. During a run its switches are read
    // once (PackerSwitches).
    PackAlgParam options() const { return switches ? switches : PackAlgParam(context); }
    // Whole seconds since the run began.
    int32_t elapsed() const;
    // A candidate block was built.
    void countCandidate() { ++enumerated; }
    void setBaseCount(uint32_t n) { base = n; }
    // Puts the nine limits into `copy`, which gets no active run; a new copy also takes the packer.
    void copyLimitsInto(BlockCombinerImpl& copy, bool fresh) const;

    IKubrix* context = nullptr;

private:
    uint32_t maxLong = 0;
    uint32_t maxMiddle = 0;
    uint32_t minLong = 0;
    double heaviest = 0.0;
    double lightest = 0.0;
    uint32_t cap = 0;
    // The packer's switches as the run reads them; empty outside a run or without a packer.
    PackAlgParam switches;
    // The run: calendar start, input entries (0 no run), blocks of the owner, candidates built.
    int64_t started = 0;
    uint32_t startItems = 0;
    uint32_t base = 0;
    uint32_t enumerated = 0;
    // The run's watch of the memory budget: continue tests since the last reading, and the stop.
    mutable uint32_t sinceMemoryRead = 0;
    mutable bool memoryStopped = false;

    bool withinTime() const;
    bool withinMemory() const;
};

// The first position of [first, last) that `item` is equivalent to under the options; empty entries
// are skipped; `last` when there is none.
template <class Position>
Position findEquivalentItem(const ZEFA::Ptr<IItem>& item, Position first, Position last,
                            const PackAlgParam& alg) {
    for (; first != last; ++first)
        if (*first && item->isEquivalent(*first, alg))
            return first;
    return last;
}

// Larger item-type volume first; an empty handle counts as no volume.
bool volumeGreater(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b);
// Sorts the list as `volumeGreater` does (stably), each volume worked out once.
void sortByVolume(ItemList& list);

// Whole layers from which a block exceeds `minMass`, when each layer weighs `layerMass`: 1 when the
// minimum or the layer mass is 0 or less.
uint32_t firstLayerCount(double minMass, double layerMass);

// A product of sides or counts that stops at the largest 32-bit value.
uint32_t saturatedSide(uint64_t value);

} // namespace ZEFA::KBX
