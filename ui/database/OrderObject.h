#pragma once
// One order of the remote calculation service, read from one tab-separated line of its "getOrders"
// reply (plain or administrator layout), and the orders of one branch of the database tree.

#include <cstdint>
#include <deque>
#include <string>

class OrderObject {
public:
    OrderObject() = default;
    // Fields by position; missing ones keep their starting values.
    OrderObject(const std::string& record, bool admin);

    int32_t number = 0;
    std::string key;
    std::string date;
    std::string time;
    int32_t status = -2;
    int32_t value1 = 0;
    double value2 = 0.0;
    double value3 = -1.0;
    std::string name;
    std::string group1;
    std::string group2;
    // Given by the manager when the order is stored; tree nodes refer to the order by it.
    uint32_t serial = 0;
};

// An order's keys in the tree: its month ("2024-05"), its day ("17") and its group ("g1 : g2").
std::string orderMonth(const OrderObject& order);
std::string orderDay(const OrderObject& order);
std::string orderGroupKey(const OrderObject& order);

class OrdersList : public std::deque<OrderObject> {
public:
    // The last reply that filled the list had the administrator layout.
    bool admin = false;
};

// Count, smallest and largest order number of a set of orders (0 counts as unset).
struct OrdersStat {
    uint32_t count = 0;
    uint32_t smallest = 0;
    uint32_t largest = 0;

    void add(const OrderObject& order);
};

OrdersStat listStat(const OrdersList& list);
