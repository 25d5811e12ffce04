// The row-step report's values: the record's counters, then the row's counts, colours and names.
#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/items/TypedItem.h"
#include "engine/reports/ReportRowStep.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

#include <string_view>

namespace ZEFA::KBX {

using namespace std::string_view_literals;

namespace {

bool rowStepTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

// The two labelled figures of a butt row block whose odd and even rows differ.
std::string rowStepPair(const std::string& odd, uint32_t first, const std::string& even, uint32_t second) {
    return "<nobr><small>" + odd + "</small>-" + steptext::decimal(static_cast<int32_t>(first)) +
           "</nobr><br/><nobr><small>" + even + "</small>-" +
           steptext::decimal(static_cast<int32_t>(second)) + "</nobr>";
}

} // namespace

std::string ReportRowStep::value(const std::string& tag) {
    if (rowStepTagBegins(tag, "step"sv))
        return formatLong(tag, "step", first_index + 1);
    if (rowStepTagBegins(tag, "rmeter"sv))
        return formatLong(tag, "rmeter", running_meter);
    if (rowStepTagBegins(tag, "span_ind"sv))
        return formatLong(tag, "span_ind", index_span);
    if (rowStepTagBegins(tag, "pack_principle"sv))
        return formatLong(tag, "pack_principle", pack_principle);
    if (rowStepTagBegins(tag, "type_amount"sv))
        return formatLong(tag, "type_amount", type_total);
    if (rowStepTagBegins(tag, "span_typ"sv))
        return formatLong(tag, "span_typ", type_span);
    if (rowStepTagBegins(tag, "types_quant"sv))
        return typesQuantText();
    if (!row)
        return std::string();
    return rowValue(tag);
}

std::string ReportRowStep::rowValue(const std::string& tag) {
    // A handle of its own keeps the row alive while it is read.
    const ZEFA::Ptr<RowImpl> held = row;
    const uint32_t bq = held->basicQuantity();
    if (rowStepTagBegins(tag, "index_end"sv))
        return formatLong(tag, "index_end", first_index + static_cast<int32_t>(bq));
    if (rowStepTagBegins(tag, "index_begin"sv))
        return formatLong(tag, "index_begin", first_index + 1);
    if (rowStepTagBegins(tag, "index_beg"sv))
        return formatLong(tag, "index_beg", first_index + 1);
    if (rowStepTagBegins(tag, "index"sv))
        return formatLong(tag, "index", first_index + 1);
    const auto* simple = dynamic_cast<const SimpleRow*>(held.get());
    if (rowStepTagBegins(tag, "bottom"sv))
        return formatLong(tag, "bottom", simple ? static_cast<int32_t>(simple->items_in_layer[0]) : 0);
    if (rowStepTagBegins(tag, "width"sv))
        return widthText(tag);
    if (rowStepTagBegins(tag, "struct"sv))
        return structText();
    if (rowStepTagBegins(tag, "top"sv))
        return formatLong(tag, "top", simple ? static_cast<int32_t>(simple->items_in_layer[2]) : 0);
    if (rowStepTagBegins(tag, "height"sv))
        return formatLong(tag, "height", static_cast<int32_t>(held->basic_height));
    // A block of no rows (only a document can give one) has 0 boxes per row.
    if (rowStepTagBegins(tag, "roof"sv))
        return formatLong(tag, "roof", bq == 0 ? 0 : static_cast<int32_t>(held->roofItemCount() / bq));
    if (rowStepTagBegins(tag, "number"sv))
        return numberText(tag);
    if (tag == "color"sv)
        return held->item_value ? steptext::color(held->item_value->color()) : std::string();
    if (tag == "name"sv)
        return nameText();
    if (rowStepTagBegins(tag, "amount"sv))
        return formatLong(tag, "amount", static_cast<int32_t>(held->itemCount()));
    if (rowStepTagBegins(tag, "rows"sv))
        return formatLong(tag, "rows", static_cast<int32_t>(bq));
    return std::string();
}

std::string ReportRowStep::widthText(const std::string& tag) const {
    if (const auto* butt = dynamic_cast<const ButtRow*>(row.get())) {
        if (butt->items_in_row0 == butt->items_in_row1 || butt->basicQuantity() == 1)
            return formatLong(tag, "width", static_cast<int32_t>(butt->items_in_row0));
        return rowStepPair(odd_row, butt->items_in_row0, evn_row, butt->items_in_row1);
    }
    if (const auto* block = dynamic_cast<const BlockRow*>(row.get()))
        return formatLong(tag, "width", static_cast<int32_t>(block->items_in_layer.items()));
    if (const auto* simple = dynamic_cast<const SimpleRow*>(row.get()))
        return formatLong(tag, "width", static_cast<int32_t>(simple->items_in_layer[1]));
    return formatLong(tag, "width", 0);
}

std::string ReportRowStep::numberText(const std::string& tag) const {
    const uint32_t bq = row->basicQuantity();
    if (const auto* butt = dynamic_cast<const ButtRow*>(row.get())) {
        if (butt->items_in_row0 != butt->items_in_row1 && bq > 1)
            return rowStepPair(odd_row, butt->items_in_row0 * butt->basic_height, evn_row,
                               butt->items_in_row1 * butt->basic_height);
    }
    return formatLong(tag, "number", bq == 0 ? 0 : static_cast<int32_t>(row->itemCount() / bq));
}

std::string ReportRowStep::structText() const {
    const auto* block = dynamic_cast<const BlockRow*>(row.get());
    if (!block || block->items_in_layer.itemsA() == 0 || block->items_in_layer.itemsB() == 0)
        return std::string();
    const LayerOfBRow& layer = block->items_in_layer;
    return steptext::decimal(static_cast<int32_t>(layer.count_a)) + "x" +
           steptext::decimal(static_cast<int32_t>(layer.lines_a)) + " + " +
           steptext::decimal(static_cast<int32_t>(layer.count_b)) + "x" +
           steptext::decimal(static_cast<int32_t>(layer.lines_b));
}

std::string ReportRowStep::nameText() const {
    const ZEFA::Ptr<IItem3d> item = row->item_value;
    if (!item)
        return std::string();
    if (!dynamic_cast<const Item3dUniv*>(item.get()))
        return htmlEscape(item->name());
    // A universal item lists the real items of its row; they are known only through the element.
    if (!element)
        return std::string();
    std::string text;
    for (const auto& [real, count] : element->setItems(ZEFA::ptr_cast<IPackedSet>(row))) {
        if (!real)
            continue;
        text += "<font color='" + steptext::color(real->color()) + "'>" + htmlEscape(real->name()) +
                "</font><font color='black'> - " + steptext::decimal(static_cast<int32_t>(count)) +
                "</font><br/>";
    }
    return text;
}

std::string ReportRowStep::typesQuantText() const {
    std::string text;
    bool first = true;
    for (const auto& [item, count] : type_items) {
        text += first ? "<hr/>=<font color='" : "<br/>+<font color='";
        text += (item ? steptext::color(item->color()) : steptext::color(0)) + "'>" +
                steptext::decimal(static_cast<int32_t>(count)) + "</font>";
        first = false;
    }
    return text;
}

} // namespace ZEFA::KBX
