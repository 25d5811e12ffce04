#pragma once
// A column table's texts in and out of its grid's language section, entry by entry under each key.

#include "ui/lang/TextContainer.h"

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
