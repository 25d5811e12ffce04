#pragma once
// One queued action of the database browser: its kind (1 load common vehicles, 2 load own vehicles,
// 3 and 4 download them, 5 the user's orders, 6 the orders from the administrator, 7 an order's stored
// solution, 8 one order) and its order key (kinds 7 and 8).

#include <cstdint>
#include <string>

struct DBAct {
    uint8_t kind = 0;
    std::string key;

    bool operator==(const DBAct&) const = default;
};
