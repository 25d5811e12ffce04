#include "framework/numeric/CreateNumObject.h"

#include "framework/numeric/tMatrix.h"

namespace ZEFA {

namespace {
template <class C> bool makes(const std::string& typeName, Ptr<Root>& result) {
    if (typeName != C::classTypeId())
        return false;
    result = Ptr<Root>(new C);
    return true;
}
} // namespace

Ptr<Root> createNumObject(const std::string& typeName) {
    Ptr<Root> result;
    makes<Vector>(typeName, result) || makes<lVector>(typeName, result) || makes<iVector>(typeName, result) ||
        makes<Matrix>(typeName, result) || makes<lMatrix>(typeName, result) ||
        makes<iMatrix>(typeName, result);
    return result;
}

} // namespace ZEFA
