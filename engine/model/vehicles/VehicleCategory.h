#pragma once
// A category of the vehicle database ("VehicleCategory"): a name, a description and a kind code that
// no code interprets. Information records share it.

#include "framework/storage/StorageBindings.h"

#include <string>

namespace ZEFA::KBX {

class VehicleCategory : public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "VehicleCategory"; }
    // Into a category target (its count stays), else into a new one.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    std::string name_value;
    std::string descr_value;
    uint16_t kind_value = 0;

    ZEFA_STORAGE(VehicleCategory, ZEFA::IStorage)
    ZEFA_ATTR(std::string, name_value, name_value)
    ZEFA_ATTR(std::string, descr_value, descr_value)
    ZEFA_ATTR(uint16_t, kind_value, kind_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
