#pragma once
// The short record of one calculation ("CalcIdKey"): its summary as an order and the id of its row in
// the calculation table. Only the order fields are stored attributes.

#include "engine/model/items/OrderInfo.h"
#include "engine/records/ISQL.h"

namespace ZEFA::KBX {

class CalcIdKey : public virtual OrderInfo, public virtual ZEFA::ISQL {
public:
    std::string typeId() const override { return "CalcIdKey"; }
    // The row id, bit for bit as a signed number.
    int32_t id() const override { return static_cast<int32_t>(rowId()); }
    void setId(const int32_t& id) override { setRowId(static_cast<uint32_t>(id)); }
    std::string tableName() const override { return "kbx_data"; }
    // "id" and the six order fields, whatever the values.
    std::list<ColInfo> columns() const override;
    // The order fields and the row id, into a target that is a CalcIdKey, else into a new one.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    ZEFA::Root* self() override { return this; }

    ZEFA_STORAGE(CalcIdKey, OrderInfo)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
