/*
 * Holds the limits of a block combiner and decides, while blocks are being made, whether the work
 * may go on. beginRun opens a run and starts its clock, mayContinue is asked with the current
 * count as the run proceeds, and endRun clears the run's state but leaves the limits. Count limits
 * are tested first, then time, then memory, each cheaper to pass than the next to repeat. The free
 * functions at the end order items by volume and turn masses and sizes into counts that can't
 * overflow.
 */
#include "engine/algorithms/combiners/BlockCombinerImpl.h"

#include "engine/algorithms/combiners/PackerSwitches.h"

#include "framework/logging/LogFunctions.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/MemoryBudget.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZEFA::KBX {

BlockCombinerImpl::BlockCombinerImpl() {
    BlockCombinerImpl::initStorage();
}

bool BlockCombinerImpl::initStorage() {
    BlockCombinerImpl::resetLimits();
    return true;
}

BlockCombinerImpl& BlockCombinerImpl::setMaxTime(const uint32_t& seconds) {
    max_time = seconds;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMaxQuantity(const int32_t& n) {
    // The sign chooses the meaning in mayContinue: a positive number caps the total, a negative
    // one caps the count per starting entry, and 0 sets no cap.
    max_quantity = n;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMaxEnumeration(const uint32_t& n) {
    max_enumeration = n;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMaxLongSide(const uint32_t& side) {
    maxLong = side;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMaxMiddleSide(const uint32_t& side) {
    maxMiddle = side;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMinLongSide(const uint32_t& side) {
    minLong = side;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMaxMass(const double& mass) {
    heaviest = mass;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setMinMass(const double& mass) {
    lightest = mass;
    return *this;
}

IBlockCombiner& BlockCombinerImpl::setItemCap(const uint32_t& n) {
    cap = n;
    return *this;
}

// Clears the limits on sides, masses and the item cap; max_time, max_quantity and max_enumeration
// keep their values.
void BlockCombinerImpl::resetLimits() {
    maxLong = maxMiddle = minLong = 0;
    heaviest = lightest = 0.0;
    cap = 0;
}

// A non-zero startItems marks a run in progress, and a second start is then refused without
// touching it. A run begun with 0 entries leaves no such mark.
bool BlockCombinerImpl::beginRun(uint32_t entries) {
    if (startItems != 0)
        return false;
    startItems = entries;
    base = 0;
    enumerated = 0;
    // The first test of a run reads the memory.
    sinceMemoryRead = memoryReadInterval - 1;
    memoryStopped = false;
    started = ZEFA::calendarMillis();
    if (context)
        switches = PackAlgParam(new PackerSwitches(*context));
    return true;
}

void BlockCombinerImpl::endRun() {
    switches = nullptr;
    startItems = 0;
    base = 0;
    enumerated = 0;
    started = 0;
    sinceMemoryRead = 0;
    memoryStopped = false;
}

// With max_quantity = -3 and 10 starting entries, a count of 39 gives 39 / 10 = 3 and goes on,
// while 40 gives 4 and stops. The limit is negated as an unsigned number, so even the lowest
// int32_t doesn't overflow.
bool BlockCombinerImpl::mayContinue(uint32_t count) const {
    if (max_enumeration != 0 && enumerated >= max_enumeration)
        return false;
    if (max_quantity > 0 && count > static_cast<uint32_t>(max_quantity))
        return false;
    // A run of no entries keeps the per-entry limit.
    if (max_quantity < 0 && startItems != 0 && count / startItems > 0u - static_cast<uint32_t>(max_quantity))
        return false;
    return withinTime() && withinMemory();
}

bool BlockCombinerImpl::withinTime() const {
    if (started == 0 || (max_time == 0 && deadline == 0))
        return true;
    // One reading of the clock, in milliseconds, for both time limits.
    const int64_t now = ZEFA::calendarMillis();
    if (max_time != 0 && now >= started + int64_t{max_time} * 1000)
        return false;
    // Under a deadline the combinings of a plan keep to the first half of its time, the second being the
    // packing's, and each takes at most half of what is left of that half, so the later combinings (a
    // vehicle's pallets) get time too and the plan is packed whole before the deadline.
    if (deadline != 0) {
        // For a plan begun at 0 with a deadline of 100 s, half is 50 s: a combining begun at 10 s
        // may run until 30 s, and one begun then until 40 s. One begun after half gets its own
        // start as the limit and stops at once.
        const int64_t planStart = startTime != 0 ? startTime : started;
        const int64_t half = planStart + std::max<int64_t>(deadline - planStart, 0) / 2;
        const int64_t limit = started + std::max<int64_t>(half - started, 0) / 2;
        if (now >= limit)
            return false;
    }
    return true;
}

bool BlockCombinerImpl::withinMemory() const {
    // Once the limit is hit the answer stays no until the run's state is reset, even if memory is
    // freed, and the warning is logged once per run.
    if (memoryStopped)
        return false;
    // Reading the memory on each call would be costly, so only every memoryReadInterval-th call
    // does it.
    if (++sinceMemoryRead < memoryReadInterval)
        return true;
    sinceMemoryRead = 0;
    // Half the budget: packing the blocks made takes memory too.
    const uint64_t budget = ZEFA::memoryBudgetBytes();
    const uint64_t used = ZEFA::residentMemoryBytes();
    // A budget of 0 means there is no limit.
    if (budget == 0 || used < budget / 2)
        return true;
    memoryStopped = true;
    constexpr uint64_t mb = 1024 * 1024;
    ZEFA::logWarning(const_cast<BlockCombinerImpl*>(this), "KBX_BlockCombiner_memory",
                     "COMBINE: stopped at %llu MB of memory, half the budget of %llu MB; the blocks made so "
                     "far are packed.",
                     static_cast<unsigned long long>(used / mb),
                     static_cast<unsigned long long>(budget / mb));
    return false;
}

// Whole seconds since beginRun, with the rest dropped: 2999 ms gives 2. It has a meaning only
// during a run, as endRun sets started to 0.
int32_t BlockCombinerImpl::elapsed() const {
    return static_cast<int32_t>((ZEFA::calendarMillis() - started) / 1000);
}

void BlockCombinerImpl::copyLimitsInto(BlockCombinerImpl& copy, bool fresh) const {
    copy.max_time = max_time;
    copy.max_quantity = max_quantity;
    copy.max_enumeration = max_enumeration;
    copy.maxLong = maxLong;
    copy.maxMiddle = maxMiddle;
    copy.minLong = minLong;
    copy.heaviest = heaviest;
    copy.lightest = lightest;
    copy.cap = cap;
    // The copy takes the limits but not the run: its counters and clock are cleared, so it can
    // begin its own.
    copy.endRun();
    if (fresh)
        copy.context = context;
}

namespace {

// A null item counts as volume 0 and so sorts behind every item with a positive volume.
long double volumeOf(const ZEFA::Ptr<IItem>& item) {
    return item ? item->volume() : 0.0L;
}

} // namespace

bool volumeGreater(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    return volumeOf(a) > volumeOf(b);
}

// Largest first, with equal volumes kept in their old order. Each volume is computed once and
// stored beside its item, not again at every comparison, and the list is written only after the
// sort is done.
void sortByVolume(ItemList& list) {
    std::vector<std::pair<long double, ZEFA::Ptr<IItem>>> sorted;
    sorted.reserve(list.size());
    ZEFA::StopTicker stops;
    for (const ZEFA::Ptr<IItem>& item : list) {
        stops.tick();
        sorted.emplace_back(volumeOf(item), item);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& first, const auto& second) { return first.first > second.first; });
    auto out = list.begin();
    for (auto& entry : sorted)
        *out++ = std::move(entry.second);
}

// The smallest number of layers whose mass exceeds minMass: 100 with layers of 30 gives 3 + 1 = 4,
// and 90 also gives 4, since three layers only equal it. Without a positive minimum or layer mass
// the answer is 1.
uint32_t firstLayerCount(double minMass, double layerMass) {
    if (!(minMass > 0.0) || !(layerMass > 0.0))
        return 1;
    const double layers = std::trunc(minMass / layerMass) + 1.0;
    // Written as a negated comparison so that infinity and NaN also end up here, before a cast
    // that would be undefined for them.
    if (!(layers < static_cast<double>(std::numeric_limits<uint32_t>::max())))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(layers);
}

// Larger values stick at the top of uint32_t instead of wrapping round to a small side.
uint32_t saturatedSide(uint64_t value) {
    return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                        : static_cast<uint32_t>(value);
}

ZEFA_STORAGE_DEFINE(BlockCombinerImpl)

} // namespace ZEFA::KBX
