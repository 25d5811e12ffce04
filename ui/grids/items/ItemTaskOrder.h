#pragma once
// The order of the task's items beside the items table's rows. The table shows the groups first, in the
// order of their first members, each over its members, then the plain items, all as the task lists them.
// Stored back, the rows keep the task's own order while they stand as shown (rows added since go after
// the row above them), so that a task whose groups' members alternate is saved as it was read, its items
// in their order; once the user moved a row, the rows' order is the task's.

#include "engine/model/items/IItem.h"

#include <cstdint>
#include <utility>
#include <vector>

struct ShownItems {
    // Each group's number and its members.
    std::vector<std::pair<uint16_t, std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>>> groups;
    std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>> plain;
};

// The items as the table shows them.
ShownItems shownItems(const std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>& items);
// The same, one list: the groups' members, then the plain items.
std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>> shownOrder(const std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>& items);
// The task's items from the table's rows (top to bottom), the task listing `task` before.
std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>> storedOrder(const std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>& task,
                                                     const std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>& rows);
