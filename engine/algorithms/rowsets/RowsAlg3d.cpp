/*
 * Runs the packing loop and keeps the settings it works with. For each load space of the manager,
 * pack() has buildRows() make a chain of rows, and commitRow() hands the chain over row by row
 * before the manager moves to its next stage. The overfall, chink and break sizes are members that
 * pack() widens for some steps, so AllowanceGuard puts them back before the row is checked or
 * committed. The use flags are reached by number through getParam() and setParam().
 */
#include "engine/algorithms/rowsets/RowsAlg3d.h"

#include "engine/algorithms/qualificators/RowQualificator.h"
#include "engine/algorithms/rowsets/RoofSnapshot.h"
#include "engine/model/interfaces/IBlockCombiner.h"
#include "framework/logging/BaseState.h"

#include <memory>

namespace ZEFA::KBX {

namespace {

// Shares one number range with the sw constants in the switches below; it is the one parameter
// there with a size behind it instead of a flag.
constexpr int8_t tolerance = 8;

// Sets the three allowances back to what they were when it was made, however the step ends.
class AllowanceGuard {
public:
    explicit AllowanceGuard(RowsAlg3d& alg)
        : alg_(alg), overfall_(alg.overfall), chink_(alg.chink_size), break_(alg.break_size) {}
    ~AllowanceGuard() {
        alg_.overfall = overfall_;
        alg_.chink_size = chink_;
        alg_.break_size = break_;
    }
    // A copy would write the saved sizes back a second time, at the end of its own life.
    AllowanceGuard(const AllowanceGuard&) = delete;
    AllowanceGuard& operator=(const AllowanceGuard&) = delete;

private:
    RowsAlg3d& alg_;
    uint32_t overfall_, chink_, break_;
};

} // namespace

RowsAlg3d::RowsAlg3d() : row_qualificator(new RowQualificator) {
    entries.emplace_back("row_qualificator", true);
}

// Writes to value for the tolerance alone; for the other numbers the caller's variable stays as it
// was.
bool RowsAlg3d::getParam(int8_t index, uint32_t* value) const {
    switch (index) {
    case 1:
        return use_tonnage;
    case swPrice:
        return use_price;
    case tolerance:
        if (value)
            *value = overfall;
        return overfall != 0;
    case swFreezable:
        return use_freezable;
    case 13:
        return use_roof;
    case swFragility:
        return use_fragility;
    case swPackLevel:
        return use_pack_level;
    case swItemPress:
        return use_item_press;
    case swOnly4bottom:
        return use_only4bottom;
    case swDirRestrict:
        return use_dir_restrict;
    default:
        return false;
    }
}

void RowsAlg3d::setParam(int8_t index, bool on, uint32_t value) {
    switch (index) {
    case 1:
        use_tonnage = on;
        break;
    case swPrice:
        use_price = on;
        break;
    case tolerance:
        // Off is stored as 0, and getParam() reads 0 as off, so switching it on with value 0
        // leaves it off.
        overfall = on ? value : 0;
        break;
    case swFreezable:
        use_freezable = on;
        break;
    case 13:
        use_roof = on;
        break;
    case swFragility:
        use_fragility = on;
        break;
    case swPackLevel:
        use_pack_level = on;
        break;
    case swItemPress:
        use_item_press = on;
        break;
    case swOnly4bottom:
        use_only4bottom = on;
        break;
    case swDirRestrict:
        use_dir_restrict = on;
        break;
    default:
        break;
    }
}

void RowsAlg3d::setAreaLimits(const int32_t& chinkSize, const int32_t& breakSize) {
    // Both sizes must be zero or more: the cast would turn -1 into 4294967295.
    chink_size = static_cast<uint32_t>(chinkSize);
    break_size = static_cast<uint32_t>(breakSize);
}

void RowsAlg3d::constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) {
    if (combiner)
        combiner->setItemCap(1);
}

bool RowsAlg3d::setRowQualificatorRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        // Without a qualificator rate() adds nothing, and candidates keep the quality they have.
        row_qualificator = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<Qualificator>(value.get());
    // A refused object leaves the present qualificator in place.
    if (!typed)
        return false;
    row_qualificator = typed;
    return true;
}

// Hand-written: also copies the overfall, chink and break sizes, which are not stored.
ZEFA::Root* RowsAlg3d::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<RowsAlg3d>(target);
    if (!copy)
        copy = new RowsAlg3d;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // With itself as the target there is nothing to copy, and the qualificator must not be swapped
    // for its own clone.
    if (copy != this) {
        copy->row_style = row_style;
        copy->max_rlevel = max_rlevel;
        copy->overfall = overfall;
        copy->chink_size = chink_size;
        copy->break_size = break_size;
        copy->row_qualificator =
            row_qualificator ? ZEFA::cloneAs<Qualificator>(row_qualificator.get(), used) : nullptr;
        // A new use flag has to be added to this list by hand as well as to the storage list in
        // the class.
        copy->use_tonnage = use_tonnage;
        copy->use_price = use_price;
        copy->use_roof = use_roof;
        copy->use_fragility = use_fragility;
        copy->use_pack_level = use_pack_level;
        copy->use_freezable = use_freezable;
        copy->use_item_press = use_item_press;
        copy->use_only4bottom = use_only4bottom;
        copy->use_dir_restrict = use_dir_restrict;
        ZEFA::copyBaseState(*this, *copy);
    }
    ZEFA::recordClone(used, this, copy);
    return copy;
}

void RowsAlg3d::dispose() {
    if (row_qualificator) {
        row_qualificator->dispose();
        row_qualificator = nullptr;
    }
}

void RowsAlg3d::rate(IRow& candidate) const {
    // The rating is added to the quality already there, so rating a candidate twice counts it
    // twice.
    if (row_qualificator)
        candidate.addQuality(row_qualificator->qualify(&candidate));
}

int32_t RowsAlg3d::pack(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IPackManager>& manager,
                        const ZEFA::Ptr<ZEFA::Root>&) {
    if (!items || !manager)
        return 0;
    items->sortForRows();
    setProgress(0.1);
    if (items->empty())
        return 0;
    // Read once for the whole run and passed to buildRows() by reference, so what one step takes
    // from it is gone for the next.
    double freeMass = manager->freeMass();
    ZEFA::Ptr<IRow> previous = ZEFA::ptr_cast<IRow>(manager->lastLaid());
    const bool keepsClear = manager->ownPieces() != nullptr;
    ZEFA::Ptr<IBox> space = manager->loadSpace();
    uint32_t step = 0;
    double done = 0.0;
    while (space && items->availableQuantity() > 0) {
        ++step;
        const double share = 1.0 / (step + 1.0);
        startProc("ROWS3D_STEP", share);
        ZEFA::Ptr<MultiRow> row;
        // A row not laid gives its pieces back and leaves the roofs under it as they stood.
        const ItemQList before = keepsClear ? itemQListOf(*items) : ItemQList();
        // Has to be taken before buildRows(), which may lift the roofs under a new row. Just the
        // first step can need it, as previous is cleared after that.
        const std::unique_ptr<RoofSnapshot> roofs(keepsClear && previous ? new RoofSnapshot(previous)
                                                                         : nullptr);
        {
            const AllowanceGuard guard(*this);
            if (manager->stage() == 3) {
                // Each size is multiplied by four for this step: 10 becomes 40. The guard brings
                // back 10 afterwards; without it a second step at stage 3 would begin at 40 and
                // reach 160.
                overfall <<= 2;
                chink_size <<= 2;
                break_size <<= 2;
            }
            row = buildRows(items, space, freeMass, previous);
        }
        // A continued loading's pieces standing on their own end the rows that would meet them.
        if (keepsClear && row && !manager->clearOfOwnPieces(*row)) {
            copyItemsFrom(*items, before);
            if (roofs)
                roofs->restore();
            // Closes the step opened by startProc() on this way out too. The break then ends the
            // packing, and the rows committed in earlier steps stay.
            finishProc();
            break;
        }
        // The row may be null here; commitRow() ignores it and the manager still moves on, so a
        // space that takes no row is passed over. While items are left, the loop ends when the
        // manager has no further load space.
        commitRow(manager, ZEFA::Ptr<IRow>(row.get()));
        finishProc();
        done += share;
        setProgress(done);
        manager->nextStage();
        space = manager->loadSpace();
        previous = nullptr;
    }
    // Counts what the manager holds, including sets it had before this call.
    return static_cast<int32_t>(manager->size());
}

void RowsAlg3d::commitRow(const ZEFA::Ptr<IPackManager>& manager, const ZEFA::Ptr<IRow>& row) {
    if (!row || !manager)
        return;
    auto* multi = ZEFA::fastCast<MultiRow>(row.get());
    if (multi && !ZEFA::fastCast<FlackyRow>(multi)) {
        // Nested multi-rows are opened in order: a chain of A and (B, C) reaches the manager as A,
        // B, C. A FlackyRow is not opened and goes over as one set.
        for (const ZEFA::Ptr<IRow>& member : multi->rows)
            commitRow(manager, member);
        return;
    }
    if (!row->isEmpty())
        manager->addPackedSet(ZEFA::Ptr<IPackedSet>(row.get()));
}

ZEFA_STORAGE_DEFINE(RowsAlg3d)

} // namespace ZEFA::KBX
