#include "framework/storage/StorageData.h"

#include "framework/logging/LogFunctions.h"
#include "framework/object/RootFactory.h"

namespace ZEFA {

Ptr<Root> StorageData::createObject(const std::string& typeName) {
    return RootFactory::instance().create(typeName);
}

bool StorageData::refuseRead(const char* typeName) const {
    auto* self = const_cast<StorageData*>(this);
    logError(self, "StorageData_R", "Incorrect type (\"%s\") of StorageData \"%s\" for read.", typeName,
             name().c_str());
    return false;
}

bool StorageData::refuseWrite(const char* typeName) {
    logError(this, "StorageData_W", "Incorrect type (\"%s\") of StorageData \"%s\" for write.", typeName,
             name().c_str());
    return false;
}

#define ZEFA_DEFINE_REFUSALS(N, T)                                                                           \
    bool StorageData::read##N(T&) const {                                                                    \
        return refuseRead(#N);                                                                               \
    }                                                                                                        \
    bool StorageData::write##N(const T&) {                                                                   \
        return refuseWrite(#N);                                                                              \
    }
ZEFA_STORAGE_VALUE_TYPES(ZEFA_DEFINE_REFUSALS)
#undef ZEFA_DEFINE_REFUSALS

} // namespace ZEFA
