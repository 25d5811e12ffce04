#pragma once
// A column table's built-in entries, and its texts in and out of its grid's language section, entry by
// entry under each key.

#include "ui/grids/ObjGridColDescr.h"
#include "ui/lang/TextContainer.h"

#include <cstddef>
#include <cstdint>

// One built-in entry, in the order of the descriptor's full constructor.
struct ColumnTableRow {
    int32_t column;
    int32_t image;
    const char* caption;
    int32_t width;
    int32_t minimum;
    int32_t maximum;
    const char* description;
    const char* minMessage;
    const char* maxMessage;
    uint8_t editor;
    int32_t emptyValue;
};

// Each row's descriptor assigned over the table's entry of its column (made when missing).
template <class Table, size_t N> void assignColumnTable(Table& table, const ColumnTableRow (&rows)[N]) {
    for (const ColumnTableRow& r : rows)
        table[static_cast<typename Table::key_type>(r.column)] =
            ObjGridColDescr(r.column, r.image, r.caption, r.width, r.minimum, r.maximum, r.description,
                            r.minMessage, r.maxMessage, r.editor, r.emptyValue);
}

// Each descriptor takes the texts of the section's entry of its key, where there is one.
template <class Table> void assignTableTexts(Table& table, const TextContainer& section) {
    for (auto& [column, descriptor] : table) {
        auto found = section.find(descriptor.key);
        if (found != section.end())
            descriptor.assignTexts(found->second);
    }
}

// Each descriptor's texts into the section's entry of its key (made when missing).
template <class Table> void collectTableTexts(const Table& table, TextContainer& section) {
    for (const auto& [column, descriptor] : table)
        descriptor.collectTexts(section[descriptor.key]);
}
