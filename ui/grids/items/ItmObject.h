#pragma once
// The row objects of the items grid: `ItmObject` links an item row to its item (one reference) and,
// for a member row, to its group row's object, and knows which side cells show a packed size; `GrpObject`
// holds a group row's number, member count, number of sets, kind and name.

#include "engine/model/items/IItem.h"
#include "framework/object/Ptr.h"
#include "ui/grids/GrdObject.h"

#include <cstdint>
#include <string>

class GrpObject : public GrdObject {
public:
    explicit GrpObject(int16_t number) : number(number) {}

    int16_t number;
    int32_t count = 0;
    uint32_t quantity = 1;
    int16_t kind = 0;
    std::string name = "group";
};

class ItmObject : public GrdObject {
public:
    // With a group, a plain item (`Item3dImpl`) takes the group's number, kind and its per-set count
    // (its quantity over the group's quantity; a group without sets keeps the count it has).
    ItmObject(ZEFA::Ptr<ZEFA::KBX::IItem3d> item, GrpObject* group);

    ZEFA::Ptr<ZEFA::KBX::IItem3d> item;
    GrpObject* group; // not owned: the group row owns it
    // The side cells (bit 1 Width, bit 2 Height) that show the size the row's kind packs there, another
    // side's (a butt's width its length): the item keeps its own size of such a side.
    uint8_t packedSides = 0;
    // Where the item stood in the task the table was filled from (-1 for a row made since), so that a
    // removed row brought back after a refill goes into the task there.
    int32_t taskPlace = -1;
};
