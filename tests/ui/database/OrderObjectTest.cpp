// One order line of the service in both layouts, and the stats of a list.
#include "ui/database/OrderObject.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    bool admin;
    const char* key;
    int32_t status;
    int32_t number;
    double value2;
    const char* name;
    const char* group1;
    const char* group2;
};

TEST(OrderObjectTest, ReadsFieldsByPosition) {
    const LineCase cases[] = {
        {"K1\t2024-05-17\t10:42:00\t100\t3\t1.5\t2.25\t17\tTask A", false, "K1", 100, 17, 1.5, "Task A", "",
         ""},
        {"K1\t2024-05-17\t10:42:00\t100\t3\t1.5\t2.25\t17\tTask A", true, "K1", 100, 0, 1.5, "", "17",
         "Task A"},
        {"K3\t2024-05-17\t10:42:00\t5\t0\t0\t0\tU\tF\t8\tPart\tB", true, "K3", 5, 8, 0.0, "Part\tB", "U",
         "F"},
        // A name followed by a tab ends in a tab; a final carriage return stays.
        {"K\td\tt\t1\t0\t0\t0\t4\tName\t", false, "K", 1, 4, 0.0, "Name\t", "", ""},
        {"K\td\tt\t1\t0\t0\t0\t4\tName\r", false, "K", 1, 4, 0.0, "Name\r", "", ""},
        {"K\td\tt\t-3", false, "K", -3, 0, 0.0, "", "", ""},
        {"K\td\tt\t1000", false, "K", 1000, 0, 0.0, "", "", ""},
        {"K\td\tt\t 7", false, "K", 7, 0, 0.0, "", "", ""},
        {"K\td\tt\t12abc\t0\t2,5", false, "K", 12, 0, 2.0, "", "", ""},
        // Numbers beyond 32 bits stop at its limits, never wrap into another status or number.
        {"K\td\tt\t4294967297\t0\t0\t0\t4294967296", false, "K", INT32_MAX, INT32_MAX, 0.0, "", "", ""},
        {"K\td\tt\t-4294967299\t0\t0\t0\t-4294967296", false, "K", INT32_MIN, INT32_MIN, 0.0, "", "", ""},
        // Five fields: the number stays 0 and the name empty.
        {"K\td\tt\t50\t1", false, "K", 50, 0, 0.0, "", "", ""},
        // A present but empty status reads 0; an empty line keeps the starting values.
        {"K2\t\t\t", false, "K2", 0, 0, 0.0, "", "", ""},
        {"", false, "", -2, 0, 0.0, "", "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const OrderObject order(c.line, c.admin);
        EXPECT_EQ(order.key, c.key);
        EXPECT_EQ(order.status, c.status);
        EXPECT_EQ(order.number, c.number);
        EXPECT_DOUBLE_EQ(order.value2, c.value2);
        EXPECT_EQ(order.name, c.name);
        EXPECT_EQ(order.group1, c.group1);
        EXPECT_EQ(order.group2, c.group2);
    }
    const OrderObject full("K1\t2024-05-17\t10:42:00\t100\t3\t1.5\t2.25\t17\tTask A", false);
    EXPECT_EQ(full.date, "2024-05-17");
    EXPECT_EQ(full.time, "10:42:00");
    EXPECT_EQ(full.value1, 3);
    EXPECT_DOUBLE_EQ(full.value3, 2.25);
    EXPECT_DOUBLE_EQ(OrderObject("", false).value3, -1.0);
}

TEST(OrderObjectTest, KeysAndStats) {
    OrderObject order("K\t2024-05-17\tt\t1\t0\t0\t0\tg1\tg2\t3", true);
    EXPECT_EQ(orderMonth(order), "2024-05");
    EXPECT_EQ(orderDay(order), "17");
    EXPECT_EQ(orderGroupKey(order), "g1 : g2");
    order.group1.clear();
    EXPECT_EQ(orderGroupKey(order), " : g2");
    order.group2.clear();
    order.date = "2024-5";
    EXPECT_EQ(orderGroupKey(order), "");
    EXPECT_EQ(orderMonth(order), "");
    EXPECT_EQ(orderDay(order), "");

    OrdersList list;
    EXPECT_EQ(listStat(list).count, 0u);
    for (int n : {7, 3, 9}) {
        OrderObject o;
        o.number = n;
        list.push_back(o);
    }
    const OrdersStat stat = listStat(list);
    EXPECT_EQ(stat.count, 3u);
    EXPECT_EQ(stat.smallest, 3u);
    EXPECT_EQ(stat.largest, 9u);
}

} // namespace
