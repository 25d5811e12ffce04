#pragma once
// The row object of a data grid's row, held (and owned) by the row's column-0 cell: it links the row to
// what it shows and keeps the row's alarm bits, bit n set while the cell in column n failed its check.
// The grids tell row objects apart with dynamic_cast.

#include "ui/platform/TObject.h"

#include <cstdint>

class GrdObject : public TObject {
public:
    uint32_t alarmBits = 0;
};
