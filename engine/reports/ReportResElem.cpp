// The element report's parts, its step lists and its items table.
#include "engine/reports/ReportResElem.h"

namespace ZEFA::KBX {

namespace {

// The element's goods in the order they first occur, as its counts count them: a loaded pallet is its
// load, a replaced universal item the element that replaced it.
ItemQList goodsOf(const PackResultElement& element) {
    ItemQList goods;
    const ZEFA::Ptr<IPackManager> sets = element.packManager();
    if (!sets)
        return goods;
    for (PackResultElement::SetPosition it = sets->begin(), stop = sets->end(); it != stop; ++it)
        for (const auto& [item, count] : element.setItems(*it))
            if (item)
                item->addContentsToItemQList(goods, count);
    return goods;
}

} // namespace

ReportResElem::ReportResElem() : step(new ReportResStep), item(new ReportTskItm) {
    report = "<%steps_inc%>\n<hr/>\n";
}

ReportResElem::~ReportResElem() {
    element = nullptr;
    result = nullptr;
    item = nullptr;
    step = nullptr;
}

std::string ReportResElem::stepList(bool descending) {
    // A handle of its own keeps the part alive for the whole list.
    const ZEFA::Ptr<ReportResStep> part = step;
    std::string text = part->header;
    int64_t count = 0;
    if (stepStyle.level == -1) {
        const ZEFA::Ptr<IPackManager> sets = element->packManager();
        count = sets ? sets->size() : 0;
    } else {
        count = static_cast<int64_t>(element->steps(stepStyle).size());
    }
    for (int64_t i = 0; i < count; ++i) {
        const int64_t n = descending ? count - 1 - i : i;
        part->setStep(result, element, static_cast<int32_t>(n), stepStyle);
        text += part->run();
    }
    text += part->footer;
    return text;
}

std::string ReportResElem::itemTable() {
    const ZEFA::Ptr<ReportTskItm> table = item;
    std::string text = table->header;
    int32_t row = 0;
    for (const auto& [entry, count] : goodsOf(*element)) {
        table->index = row++;
        table->item = ZEFA::ptr_cast<IItem3d>(entry);
        table->restItem = nullptr;
        table->quantity = static_cast<int32_t>(count);
        text += table->run();
    }
    text += table->footer;
    return text;
}

ZEFA_STORAGE_DEFINE(ReportResElem)

} // namespace ZEFA::KBX
