#pragma once
// The order of the task's items beside the items table's rows. The table shows the groups first, in the
// order of their first members, each over its members, then the plain items, all as the task lists them.
// Stored back, the rows keep the order of the task the table was filled from while they stand as it
// showed them (rows added since go after the row above them in their group or among the plain items, so
// that the task shows them where they stand; a move undone stands so again), so that a task whose
// groups' members alternate is saved as it was read; while a row stands moved, the rows' order is the
// task's.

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
// The task's items from the table's rows (top to bottom), the table filled from a task listing `task`.
std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>> storedOrder(const std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>& task,
                                                     const std::vector<ZEFA::Ptr<ZEFA::KBX::IItem>>& rows);
