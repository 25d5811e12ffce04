/*
 * Turns a type name into an object by trying registered creator functions in turn.
 */
#include "framework/object/RootFactory.h"

namespace ZEFA {

void RootFactory::registerCreator(RootCreator creator) {
    creators_.push_back(creator);
}

Ptr<Root> RootFactory::create(const std::string& typeName) const {
    Ptr<Root> result;
    for (RootCreator creator : creators_) {
        result = creator(typeName);
        if (result)
            return result;
    }
    return result;
}

RootFactory& RootFactory::instance() {
    // Built on the first call, so static initialisers elsewhere can already register creators.
    static RootFactory factory;
    return factory;
}

} // namespace ZEFA
