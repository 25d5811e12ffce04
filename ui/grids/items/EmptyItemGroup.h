#pragma once
// A group row of the items table without members. The task cannot hold one (a group lives only in its
// members' group codes), so whatever refills the table from a task keeps it beside the task and puts it
// back at its row.

#include <cstdint>
#include <string>
#include <vector>

struct EmptyItemGroup {
    int row = 0; // real row in the table
    int16_t number = 0;
    int16_t kind = 0;
    std::string name;
    uint32_t quantity = 1;
    // The name and sets cells as they stood (a name the group refused stays in its cell).
    std::string nameText;
    std::string quantityText;
};

using EmptyItemGroups = std::vector<EmptyItemGroup>;
