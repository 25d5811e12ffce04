// The row records of a loaded vehicle: stacks of rows and runs of one item.
#include "engine/reports/Row4Report.h"

#include "engine/algorithms/rows/MultiRow.h"
#include "engine/model/results/IPackManager.h"

namespace ZEFA::KBX {

namespace {

// Adds to what the map already holds, so an item found in several rows of a run ends as one entry
// with the summed count.
void addRowItems(ItemQMap& into, const ZEFA::Ptr<PackResultElement>& element, const ZEFA::Ptr<RowImpl>& row) {
    for (const auto& [item, count] : element->setItems(ZEFA::ptr_cast<IPackedSet>(row)))
        into[item] += count;
}

} // namespace

void buildRowRecords(Row4ReportList& records, const ZEFA::Ptr<PackResultElement>& element, int32_t part) {
    if (!element)
        return;
    const ZEFA::Ptr<IPackManager> manager = element->packManager();
    if (!manager)
        return;
    // Both pointers live through the whole loop, so a stack or a run may continue from one set of
    // the manager to the next.
    Row4Report* base = nullptr;
    Row4Report* runStart = nullptr;
    for (auto it = manager->begin(), stop = manager->end(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> set = *it;
        // Skipped sets leave both pointers as they are, so the rows before and after them can
        // still merge.
        if (part != -1 && manager->partOf(set) != part)
            continue;
        addRowRecords(records, element, ZEFA::ptr_cast<IRow>(set), base, runStart);
    }
}

void addRowRecords(Row4ReportList& records, const ZEFA::Ptr<PackResultElement>& element,
                   const ZEFA::Ptr<IRow>& row, Row4Report*& base, Row4Report*& runStart) {
    if (!row)
        return;
    if (const ZEFA::Ptr<MultiRow> multi = ZEFA::ptr_cast<MultiRow>(row)) {
        // The pointers are passed on by reference, so stacks and runs also continue across the
        // members of a composite row.
        for (const ZEFA::Ptr<IRow>& member : multi->rows)
            addRowRecords(records, element, member, base, runStart);
        return;
    }
    const ZEFA::Ptr<RowImpl> plain = ZEFA::ptr_cast<RowImpl>(row);
    if (!plain)
        return;
    Row4Report& record = records.emplace_back();
    record.row = plain;
    record.element = element;

    const int32_t meter = plain->reach();
    // A stacked row shares its base's index cell: a base with two rows on it ends with span 3, the
    // two with 0. Without a base before it, a stacked row becomes a base itself.
    if (plain->bottomRowImpl() && base) {
        record.index_span = 0;
        record.first_index = base->first_index;
        record.running_meter = meter;
        base->running_meter = meter;
        ++base->index_span;
    } else {
        // Only the previous base's quantity moves the index on: a base at 0 with basicQuantity 3
        // puts the next at 3.
        record.first_index = base ? base->first_index + static_cast<int32_t>(base->row->basicQuantity()) : 0;
        record.running_meter = meter;
        record.index_span = 1;
        base = &record;
    }

    // Runs are independent of stacks and may cross bases. Three successive rows of one item with
    // 10, 10 and 5 boxes give the first record span 3 and total 25, and the others 0 and 0.
    if (runStart && runStart->row->item_value == plain->item_value) {
        record.type_span = 0;
        runStart->type_total += static_cast<int32_t>(plain->itemCount());
        addRowItems(runStart->type_items, element, plain);
        record.type_total = 0;
        record.type_items.clear();
        ++runStart->type_span;
    } else {
        record.type_span = 1;
        record.type_total = static_cast<int32_t>(plain->itemCount());
        record.type_items.clear();
        addRowItems(record.type_items, element, plain);
        runStart = &record;
    }
}

} // namespace ZEFA::KBX
