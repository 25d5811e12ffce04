/*
 * Finds numeric container types by name through one table, which serves both creation and the list
 * of names, so the two cannot disagree.
 */
#include "framework/numeric/CreateNumObject.h"

#include "framework/numeric/tMatrix.h"

namespace ZEFA {

namespace {

// Gives each container type a creator of the same signature, so that one table can hold them all.
template <class C> Ptr<Root> makeNumObject() {
    return Ptr<Root>(new C);
}

struct NumMaker {
    std::string (*name)();
    Ptr<Root> (*make)();
};

// Row order is the order of numTypeNames; a type added here becomes known to both functions.
const NumMaker numMakers[] = {
    {&Vector::classTypeId, &makeNumObject<Vector>},   {&lVector::classTypeId, &makeNumObject<lVector>},
    {&iVector::classTypeId, &makeNumObject<iVector>}, {&Matrix::classTypeId, &makeNumObject<Matrix>},
    {&lMatrix::classTypeId, &makeNumObject<lMatrix>}, {&iMatrix::classTypeId, &makeNumObject<iMatrix>},
};

} // namespace

Ptr<Root> createNumObject(const std::string& typeName) {
    for (const NumMaker& maker : numMakers)
        if (typeName == maker.name())
            return maker.make();
    return nullptr;
}

std::vector<std::string> numTypeNames() {
    std::vector<std::string> names;
    for (const NumMaker& maker : numMakers)
        names.push_back(maker.name());
    return names;
}

} // namespace ZEFA
