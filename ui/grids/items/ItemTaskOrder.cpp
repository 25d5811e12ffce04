/*
 * Converts between the order of a task's items and the order of the table's rows. `shownItems`
 * sorts items into groups and plain ones, and `shownOrder` flattens that into the table's
 * sequence. `storedOrder` goes the other way and uses `shownOrder` twice as its test: first
 * whether the surviving task rows still stand as shown, then whether the order it has put together
 * would show exactly the given rows.
 */
#include "ui/grids/items/ItemTaskOrder.h"

#include "engine/model/interfaces/IPackAlg.h"
#include "engine/model/items/GroupCode.h"

#include <map>
#include <set>

using ZEFA::Ptr;
using ZEFA::KBX::GroupCode;
using ZEFA::KBX::IItem;

ShownItems shownItems(const std::vector<Ptr<IItem>>& items) {
    ShownItems shown;
    const ZEFA::KBX::PackAlgParam noAlg;
    std::map<uint16_t, size_t> at;
    for (const Ptr<IItem>& item : items) {
        // A null item counts as plain.
        const uint32_t value = item ? item->group(noAlg) : 0;
        if (value == 0) {
            shown.plain.push_back(item);
            continue;
        }
        // Groups are told apart by the number within the code, not by the whole code.
        const auto [found, fresh] = at.emplace(GroupCode::number(value), shown.groups.size());
        if (fresh)
            shown.groups.emplace_back(GroupCode::number(value), std::vector<Ptr<IItem>>());
        shown.groups[found->second].second.push_back(item);
    }
    return shown;
}

// A task of a1, p, b1, a2 with p plain gives a1, a2, b1, p.
std::vector<Ptr<IItem>> shownOrder(const std::vector<Ptr<IItem>>& items) {
    const ShownItems shown = shownItems(items);
    std::vector<Ptr<IItem>> order;
    for (const auto& group : shown.groups)
        order.insert(order.end(), group.second.begin(), group.second.end());
    order.insert(order.end(), shown.plain.begin(), shown.plain.end());
    return order;
}

std::vector<Ptr<IItem>> storedOrder(const std::vector<Ptr<IItem>>& task,
                                    const std::vector<Ptr<IItem>>& rows) {
    std::set<const IItem*> inRows;
    for (const Ptr<IItem>& item : rows)
        inRows.insert(item.get());
    std::set<const IItem*> inTask;
    std::vector<Ptr<IItem>> kept;
    // Drops items whose rows are gone and repeats; the set is filled only by items that are kept,
    // so `inTask` and `kept` hold the same ones.
    for (const Ptr<IItem>& item : task)
        if (inRows.count(item.get()) && inTask.insert(item.get()).second)
            kept.push_back(item);
    std::vector<Ptr<IItem>> standing;
    for (const Ptr<IItem>& item : rows)
        if (inTask.count(item.get()))
            standing.push_back(item);
    // A mismatch means a row was moved. For a task a1, b1, a2 the rows a1, a2, b1 match and the
    // alternating order survives; b1, a1, a2 do not.
    if (shownOrder(kept) != standing)
        return rows;
    // Rows added since go after the nearest task row above them that shows in the same place (the same
    // group, or the plain items), else before the first task row there, else after the task's row above
    // them; those above every such row first.
    const ZEFA::KBX::PackAlgParam noAlg;
    // Plain items get -1, which no unsigned group number can equal.
    const auto place = [&](const IItem* item) {
        const uint32_t value = item ? item->group(noAlg) : 0;
        return value == 0 ? -1 : static_cast<int>(GroupCode::number(value));
    };
    std::map<int, const IItem*> firstIn;
    for (const Ptr<IItem>& item : kept)
        firstIn.emplace(place(item.get()), item.get());
    std::vector<Ptr<IItem>> leading;
    std::map<const IItem*, std::vector<Ptr<IItem>>> before;
    std::map<const IItem*, std::vector<Ptr<IItem>>> after;
    std::map<int, const IItem*> lastIn;
    const IItem* above = nullptr;
    for (const Ptr<IItem>& item : rows) {
        const int at = place(item.get());
        if (inTask.count(item.get())) {
            // Only task rows move these marks, so several added rows in a run share one anchor and
            // keep their order.
            above = lastIn[at] = item.get();
        } else if (const auto same = lastIn.find(at); same != lastIn.end()) {
            after[same->second].push_back(item);
        } else if (const auto first = firstIn.find(at); first != firstIn.end()) {
            before[first->second].push_back(item);
        } else {
            (above ? after[above] : leading).push_back(item);
        }
    }
    // Each kept item is written between the rows anchored before and after it. The closing check
    // can still fail: for task a1, b1, a2 and rows a1, a2, n1, b1 the new n1 follows a2, which
    // would show b1 ahead of it, so the rows are returned.
    std::vector<Ptr<IItem>> order = leading;
    for (const Ptr<IItem>& item : kept) {
        if (const auto added = before.find(item.get()); added != before.end())
            order.insert(order.end(), added->second.begin(), added->second.end());
        order.push_back(item);
        if (const auto added = after.find(item.get()); added != after.end())
            order.insert(order.end(), added->second.begin(), added->second.end());
    }
    // A task that would show its rows otherwise (a new group among the others) takes the rows' order.
    return shownOrder(order) == rows ? order : rows;
}
