/*
 * Finds a type name in one fixed table of names and maker functions. Creating an object and
 * listing the names both walk that table, so a new row serves both.
 */
#include "framework/genetic/CreateGenObject.h"

#include "framework/genetic/GetAlgImpl.h"

namespace ZEFA::GEN {

namespace {

template <class T> Ptr<Root> makeGenObject() {
    return Ptr<Root>(new T);
}

// The null name becomes an empty statFileName, for which openStatistics opens no file.
Ptr<Root> makeGetAlg() {
    return Ptr<Root>(new GetAlgImpl(nullptr));
}

struct GenMaker {
    const char* name;
    Ptr<Root> (*make)();
};

const GenMaker genMakers[] = {
    {"Genom", &makeGenObject<Genom>},
    {"Population", &makeGenObject<Population>},
    {"GetAlgImpl", &makeGetAlg},
};

} // namespace

Ptr<Root> createGenObject(const std::string& typeName) {
    for (const GenMaker& maker : genMakers)
        if (typeName == maker.name)
            return maker.make();
    return nullptr;
}

std::vector<std::string> genTypeNames() {
    std::vector<std::string> names;
    for (const GenMaker& maker : genMakers)
        names.push_back(maker.name);
    return names;
}

} // namespace ZEFA::GEN
