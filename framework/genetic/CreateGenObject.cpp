#include "framework/genetic/CreateGenObject.h"

#include "framework/genetic/GetAlgImpl.h"

namespace ZEFA::GEN {

Ptr<Root> createGenObject(const std::string& typeName) {
    if (typeName == "Genom")
        return Ptr<Root>(new Genom);
    if (typeName == "Population")
        return Ptr<Root>(new Population);
    if (typeName == "GetAlgImpl")
        return Ptr<Root>(new GetAlgImpl(nullptr));
    return nullptr;
}

} // namespace ZEFA::GEN
