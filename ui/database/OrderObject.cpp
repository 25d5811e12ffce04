/*
 * Reads one tab-separated order record by field position, and derives from the order the month,
 * day and group keys and from a list its range of numbers. A short date is no error: a key that
 * cannot be cut from it comes back empty.
 */
#include "ui/database/OrderObject.h"

#include "framework/documents/ValueText.h"
#include "framework/util/TimeUtils.h"

#include <vector>

namespace {

// As a 32-bit atol reads it: a number beyond 32 bits stops at their limits.
int32_t readInteger(const std::string& field) {
    return ZEFA::parseClampedLong(field.c_str(), 10);
}

} // namespace

OrderObject::OrderObject(const std::string& record, bool admin) {
    const std::vector<std::string> fields = ZEFA::splitString(record, "\t");
    const size_t count = fields.size();
    auto has = [count](size_t position) { return position < count; };
    if (has(0))
        key = fields[0];
    if (has(1))
        date = fields[1];
    if (has(2))
        time = fields[2];
    if (has(3))
        status = readInteger(fields[3]);
    if (has(4))
        value1 = readInteger(fields[4]);
    if (has(5))
        value2 = ZEFA::parseReal(fields[5]);
    if (has(6))
        value3 = ZEFA::parseReal(fields[6]);
    // The plain layout has the number at 7 and the name from 8; the administrator layout puts two
    // groups at 7 and 8, the number at 9 and the name from 10.
    size_t nameStart = 8;
    if (admin) {
        if (has(7))
            group1 = fields[7];
        if (has(8))
            group2 = fields[8];
        if (has(9))
            number = readInteger(fields[9]);
        nameStart = 10;
    } else if (has(7)) {
        number = readInteger(fields[7]);
    }
    // A name may hold tabs itself, so the remaining fields are joined again: plain fields 8 "A"
    // and 9 "B" give "A", a tab and "B".
    for (size_t i = nameStart; i < count; ++i) {
        name += fields[i];
        if (i + 1 < count)
            name += '\t';
    }
}

std::string orderMonth(const OrderObject& order) {
    return order.date.size() >= 7 ? order.date.substr(0, 7) : std::string();
}

std::string orderDay(const OrderObject& order) {
    return order.date.size() >= 10 ? order.date.substr(8, 2) : std::string();
}

std::string orderGroupKey(const OrderObject& order) {
    // One group alone keeps the separator: "g1" without a second gives "g1 : ".
    if (order.group1.empty() && order.group2.empty())
        return {};
    return order.group1 + " : " + order.group2;
}

void OrdersStat::add(const OrderObject& order) {
    ++count;
    // Compared unsigned, so -1 counts as 4294967295.
    const auto n = static_cast<uint32_t>(order.number);
    if (smallest == 0 || n < smallest)
        smallest = n;
    if (largest == 0 || n > largest)
        largest = n;
}

OrdersStat listStat(const OrdersList& list) {
    OrdersStat stat;
    for (const OrderObject& order : list)
        stat.add(order);
    return stat;
}
