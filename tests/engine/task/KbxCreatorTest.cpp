#include "engine/task/KbxCreator.h"
#include "engine/task/InitZefa.h"
#include "framework/object/RootFactory.h"

#include <gtest/gtest.h>

using namespace ZEFA;

namespace {

TEST(KbxCreatorTest, CreatesTheItemModelByName) {
    for (const char* name : {"ItemType", "Item3dImpl", "Item3dElem", "Item3dUniv", "ItemTypeList", "ItemList",
                             "TareItem", "BoxImpl3d", "BoxImpl2d"}) {
        Ptr<Root> object = KBX::createKbxObject(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->typeId(), name);
    }
    for (const char* name : {"TypedItem", "OrderInfo", "OrderList", "", "itemtype"})
        EXPECT_FALSE(KBX::createKbxObject(name)) << name;
}

TEST(KbxCreatorTest, RegisteredAtStartUp) {
    initZEFA();
    Ptr<Root> object = RootFactory::instance().create("Item3dImpl");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->typeId(), "Item3dImpl");
}

} // namespace
