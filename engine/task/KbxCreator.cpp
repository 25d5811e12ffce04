#include "engine/task/KbxCreator.h"

#include "engine/model/blocks/Block3dB.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/planes/PlaneImpl.h"

#include <map>

namespace ZEFA::KBX {

namespace {

template <class T> ZEFA::Ptr<ZEFA::Root> make() {
    return ZEFA::Ptr<ZEFA::Root>(new T);
}

using Maker = ZEFA::Ptr<ZEFA::Root> (*)();

// "PlaneList" is the older name of "PackedSetList" in files; such a list is written back under the new name.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> table = {
        {"ItemType", &make<ItemType>},           {"Item3dImpl", &make<Item3dImpl>},
        {"Item3dElem", &make<Item3dElem>},       {"Item3dUniv", &make<Item3dUniv>},
        {"ItemTypeList", &make<ItemTypeList>},   {"ItemList", &make<ItemList>},
        {"TareItem", &make<TareItem>},           {"BoxImpl3d", &make<BoxImpl3d>},
        {"BoxImpl2d", &make<BoxImpl2d>},         {"BoxPos3dImpl", &make<BoxPos3dImpl>},
        {"BoxPos2dImpl", &make<BoxPos2dImpl>},   {"OneBoxPackedSet", &make<OneBoxPackedSet>},
        {"PackedSetList", &make<PackedSetList>}, {"PlaneList", &make<PackedSetList>},
        {"Block3dUni", &make<Block3dUni>},       {"Block3dU", &make<Block3dU>},
        {"Block3dMulti", &make<Block3dMulti>},   {"Block3dM", &make<Block3dM>},
        {"Block3dButt", &make<Block3dButt>},     {"Block3dB", &make<Block3dB>},
        {"PlaneImpl", &make<PlaneImpl>},
    };
    return table;
}

} // namespace

ZEFA::Ptr<ZEFA::Root> createKbxObject(const std::string& typeName) {
    auto found = makers().find(typeName);
    return found == makers().end() ? ZEFA::Ptr<ZEFA::Root>() : found->second();
}

} // namespace ZEFA::KBX
