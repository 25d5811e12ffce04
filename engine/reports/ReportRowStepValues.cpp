// The row-step report's values: the record's counters, then the row's counts, colours and names.
#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/items/TypedItem.h"
#include "engine/reports/ReportRowStep.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

namespace ZEFA::KBX {

namespace {

// The two labelled figures of a butt row block whose odd and even rows differ.
std::string rowStepPair(const std::string& odd, uint32_t first, const std::string& even, uint32_t second) {
    // With the default labels and the figures 4 and 3 the cell reads "1,3,5...-4" above
    // "2,4,6...-3".
    return "<nobr><small>" + odd + "</small>-" + steptext::decimal(static_cast<int32_t>(first)) +
           "</nobr><br/><nobr><small>" + even + "</small>-" +
           steptext::decimal(static_cast<int32_t>(second)) + "</nobr>";
}

// A reader of the record's row, answering nothing without one; a handle of its own keeps the row
// alive while it is read.
template <class F> VariableReader ofRow(F) {
    // The argument serves only to deduce F, and each read builds a fresh F. That works because the
    // lambdas passed in capture nothing; one with captures has no default constructor and would
    // not compile here.
    return variableReader<ReportRowStep>([](ReportRowStep& r) -> VariableValue {
        const ZEFA::Ptr<RowImpl> held = r.row;
        // This test is what lets widthValue, numberValue, structText and nameText use the row
        // without checking it again, so they should be reached through ofRow.
        if (!held)
            return {};
        return F{}(r, *held);
    });
}

// A simple row's count of layer part `part` (0 the bottom, 2 the top); 0 for another row.
int32_t simpleLayer(const RowImpl& row, size_t part) {
    // The cast gives null for another kind of row, which then counts as 0, and the default
    // template prints that as a dash. Index 1 is left to widthValue.
    const auto* simple = ZEFA::fastCast<const SimpleRow>(&row);
    return simple ? static_cast<int32_t>(simple->items_in_layer[part]) : 0;
}

} // namespace

// The table is built once, on the first call, and shared by all reports of this class, so a reader
// must take its data from the report passed to it and hold no state. Counters copied from the
// record use a plain read, values that need the row go through ofRow, and the pallet entries have
// a null reader.
const VariableTable& ReportRowStep::variableTable() const {
    using R = ReportRowStep;
    using K = VariableKind;
    const auto read = [](auto f) { return variableReader<R>(f); };
    static const ReportVariable variables[] = {
        {"step", K::formatted, read([](R& r) { return r.first_index + 1; }),
         "Step of packing of current vehicle."},
        {"index", K::formatted, ofRow([](R& r, RowImpl&) { return r.first_index + 1; }),
         "Index of current row in vehicle."},
        {"bottom", K::formatted, ofRow([](R&, RowImpl& row) { return simpleLayer(row, 0); }),
         "Number of boxes in bottom of row."},
        {"top", K::formatted, ofRow([](R&, RowImpl& row) { return simpleLayer(row, 2); }),
         "Number of boxes in top of row."},
        {"width", K::formatted, ofRow([](R& r, RowImpl&) { return r.widthValue(); }),
         "Number of boxes in one layer of row."},
        {"height", K::formatted, ofRow([](R&, RowImpl& row) { return int32_t(row.basic_height); }),
         "Number layers of row."},
        // A block of no rows (only a document can give one) has 0 boxes per row.
        {"roof", K::formatted, ofRow([](R&, RowImpl& row) {
             // The divisor is the number of rows in the block, so the figure is per row.
             const uint32_t bq = row.basicQuantity();
             // Whole-number division drops the remainder: 12 roof boxes over 4 rows give 3, and 7
             // over 2 give 3 as well.
             return bq == 0 ? 0 : int32_t(row.roofItemCount() / bq);
         }),
         "Nubmer of boxes undef roof of vehicle"},
        {"number", K::formatted, ofRow([](R& r, RowImpl&) { return r.numberValue(); }),
         "Number of boxes in whole row."},
        {"rmeter", K::formatted, read([](R& r) { return r.running_meter; }),
         "Running meter for current row."},
        {"name", K::text, ofRow([](R& r, RowImpl&) { return r.nameText(); }), "Name of item."},
        {"color", K::text, ofRow([](R&, RowImpl& row) {
             // A row without an item gives an empty colour, and the cell's bgcolor attribute is
             // then left empty.
             return row.item_value ? steptext::color(row.item_value->color()) : std::string();
         }),
         "Color of item."},
        {"amount", K::formatted, ofRow([](R&, RowImpl& row) { return int32_t(row.itemCount()); }),
         "Full amount of boxes in current block of rows."},
        {"rows", K::formatted, ofRow([](R&, RowImpl& row) { return int32_t(row.basicQuantity()); }),
         "Number of same rows in current block of rows."},
        {"index_beg", K::formatted, ofRow([](R& r, RowImpl&) { return r.first_index + 1; }),
         "Index of first row in current block of rows."},
        {"index_end", K::formatted,
         ofRow([](R& r, RowImpl& row) { return r.first_index + int32_t(row.basicQuantity()); }),
         "Index of last row in current block of rows."},
        {"span_ind", K::formatted, read([](R& r) { return r.index_span; }),
         "Rowspan value of index column for current row."},
        {"type_amount", K::formatted, read([](R& r) { return r.type_total; }),
         "Full amount of boxes of same type in several consistent rows."},
        {"span_typ", K::formatted, read([](R& r) { return r.type_span; }),
         "Rowspan value of same type column for current row."},
        {"pal_index_beg", K::formatted, nullptr, "Index of first pallet for carrent boxes of same type."},
        {"pal_index_end", K::formatted, nullptr, "Index of last pallet for carrent boxes of same type."},
        {"pal_index", K::formatted, nullptr, "Index of pallet for current boxes of same type."},
        {"pallets", K::formatted, nullptr, "Number of pallets for current boxes of same type."},
        {"pal_size", K::formatted, nullptr, "Number of boxes in one pallet for current type of item."},
        {"pal_last", K::formatted, nullptr, "Number of boxes in last pallet."},
        {"struct", K::formatted, ofRow([](R& r, RowImpl&) { return r.structText(); }),
         "Structure of one layer of row."},
        {"index_begin", K::formatted, ofRow([](R& r, RowImpl&) { return r.first_index + 1; }), nullptr},
        {"pack_principle", K::formatted, read([](R& r) { return r.pack_principle; }), nullptr},
        {"types_quant", K::formatted, read([](R& r) { return r.typesQuantText(); }), nullptr},
    };
    // No ready test is passed: the record's counters can be read with no row set, and ofRow deals
    // with a missing row for each variable that needs one.
    static const VariableTable table{variables};
    return table;
}

// The kind of row decides which figure stands for a layer, found by trying one cast after another.
// The result is a number except for a butt block with differing rows, where it is a piece of HTML.
VariableValue ReportRowStep::widthValue() const {
    if (const auto* butt = ZEFA::fastCast<const ButtRow>(row.get())) {
        // A block of one row has no even row, so the first figure is enough. With 5 and 4 boxes,
        // one row gives 5, while three rows give the labelled pair.
        if (butt->items_in_row0 == butt->items_in_row1 || butt->basicQuantity() == 1)
            return static_cast<int32_t>(butt->items_in_row0);
        return rowStepPair(odd_row, butt->items_in_row0, evn_row, butt->items_in_row1);
    }
    // This is the count for the whole layer; structText breaks the same layer down into its two
    // parts.
    if (const auto* block = ZEFA::fastCast<const BlockRow>(row.get()))
        return static_cast<int32_t>(block->items_in_layer.items());
    // Index 1 is the layer between the bottom part (0) and the top part (2), which have columns of
    // their own.
    if (const auto* simple = ZEFA::fastCast<const SimpleRow>(row.get()))
        return static_cast<int32_t>(simple->items_in_layer[1]);
    // A row of a kind not handled above shows 0.
    return 0;
}

// Boxes per row are given as one number when the rows are alike and as a labelled pair when a butt
// block alternates, by the same test that widthValue uses, so both cells switch to pairs together.
VariableValue ReportRowStep::numberValue() const {
    const uint32_t bq = row->basicQuantity();
    if (const auto* butt = ZEFA::fastCast<const ButtRow>(row.get())) {
        // A single average would fit neither kind of row. With 5 and 4 boxes in a layer,
        // basic_height 6 and three rows, the pair is 30 for the odd rows and 24 for the even ones.
        if (butt->items_in_row0 != butt->items_in_row1 && bq > 1)
            return rowStepPair(odd_row, butt->items_in_row0 * butt->basic_height, evn_row,
                               butt->items_in_row1 * butt->basic_height);
    }
    // The block's total is spread over its rows: 84 boxes in 3 rows give 28. A block of no rows
    // gives 0 instead of a division by zero.
    return bq == 0 ? 0 : static_cast<int32_t>(row->itemCount() / bq);
}

std::string ReportRowStep::structText() const {
    const auto* block = ZEFA::fastCast<const BlockRow>(row.get());
    // The text is of use just for a layer made of two parts; if either part holds no boxes, the
    // width alone describes the layer and the text stays empty.
    if (!block || block->items_in_layer.itemsA() == 0 || block->items_in_layer.itemsB() == 0)
        return std::string();
    const LayerOfBRow& layer = block->items_in_layer;
    // Each part is written as count by lines: count_a 3, lines_a 2, count_b 4 and lines_b 1 give
    // "3x2 + 4x1".
    return steptext::decimal(static_cast<int32_t>(layer.count_a)) + "x" +
           steptext::decimal(static_cast<int32_t>(layer.lines_a)) + " + " +
           steptext::decimal(static_cast<int32_t>(layer.count_b)) + "x" +
           steptext::decimal(static_cast<int32_t>(layer.lines_b));
}

// An ordinary item gives its escaped name, and a universal one a coloured list of what it stands
// for in this row. The variable is declared as text, and the result is already HTML, so names must
// be escaped here.
std::string ReportRowStep::nameText() const {
    const ZEFA::Ptr<IItem3d> item = row->item_value;
    if (!item)
        return std::string();
    if (!ZEFA::fastCast<const Item3dUniv>(item.get()))
        return htmlEscape(item->name());
    // A universal item lists the real items of its row; they are known only through the element.
    if (!element)
        return std::string();
    std::string text;
    // The row is handed over as a packed set, and the answer pairs each real item with its count.
    // Pairs without an item are skipped, as there is no name or colour to show.
    for (const auto& [real, count] : element->setItems(ZEFA::ptr_cast<IPackedSet>(row))) {
        if (!real)
            continue;
        text += "<font color='" + steptext::color(real->color()) + "'>" + htmlEscape(real->name()) +
                "</font><font color='black'> - " + steptext::decimal(static_cast<int32_t>(count)) +
                "</font><br/>";
    }
    return text;
}

// This reads type_items from the record and never touches the row, so it is registered with a
// plain read and works when no row is set. An empty list gives an empty string.
std::string ReportRowStep::typesQuantText() const {
    std::string text;
    bool first = true;
    for (const auto& [item, count] : type_items) {
        // The first entry opens with a rule and "=", later ones with a line break and "+", so
        // counts 5 and 3 read as "=5" and "+3".
        text += first ? "<hr/>=<font color='" : "<br/>+<font color='";
        // An entry without an item still shows its count, in colour 0, so that no part of the sum
        // is lost.
        text += (item ? steptext::color(item->color()) : steptext::color(0)) + "'>" +
                steptext::decimal(static_cast<int32_t>(count)) + "</font>";
        first = false;
    }
    return text;
}

} // namespace ZEFA::KBX
