// The items grid's column descriptors and row objects.
#include "ItemsGridFixture.h"

#include "engine/model/items/TypedItem.h"

namespace itemsgrid {
namespace {

using ZEFA::KBX::GroupCode;

// A member row (quantity cell 4) in row 2 and a group row in row 1 of a bare grid.
struct MemberCells {
    // Row 1 gets the group object, row 2 an item object without an item that points to that group,
    // and row 3 no object. The tests rely on all three states.
    MemberCells() {
        grid.setColCount(22);
        grid.setRowCount(4);
        auto owned = std::make_unique<GrpObject>(1);
        // The grid takes ownership on the move below, so the plain pointer is taken while `owned`
        // still holds the object. It stays usable as long as the grid keeps row 1's object.
        group = owned.get();
        grid.setObjects(0, 1, std::move(owned));
        grid.setObjects(0, 2, std::make_unique<ItmObject>(nullptr, group));
        // The descriptors live in a table shared by all tests, so it is filled anew here and one
        // test's edits do not reach the next.
        initItmGridColDescrs();
    }
    // Declared before the grid, so it is built first and destroyed last.
    testsupport::FakeMainForm form;
    TAdvStringGrid grid;
    GrpObject* group;
};

TEST(ItmGridColDescrTest, AMembersCountShowsItsNoteOrWhyItFails) {
    MemberCells m;
    // The descriptor is looked up under igcIQuantity, but the text it checks and the note it
    // leaves are in the igcQuantity cell.
    const ItmGridColDescr& perSet = itmGridColDescrs[igcIQuantity];
    struct Case {
        const char* text;
        uint32_t sets;
        const char* comment; // null: the green description
        bool failed;
    };
    // The cases share one cell and run in order, so the second "5" shows that a good value
    // replaces the note of a failed one. With 100000 sets the limit is 4294967295 / 100000 =
    // 42949, which is below the 16-bit limit and so decides.
    const Case cases[] = {
        {"5", 1, nullptr, false},
        {"0", 1, "Min quantity of items in group is 1.", true},
        {"5", 1, nullptr, false},
        {"70000", 1, "Max quantity of items in group is 65535.", true},      // 16 bits per set
        {"50000", 100000, "Max quantity of items in group is 42949.", true}, // 32 bits for all sets
        {"", 1, "Min quantity of items in group is 1.", true},
        {"x", 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The upper limit depends on the group's sets, so they are set before the check.
        m.group->quantity = c.sets;
        m.grid.setCells(igcQuantity, 2, c.text);
        bool failed = false;
        perSet.checkInt(m.grid, 2, &failed);
        EXPECT_EQ(failed, c.failed);
        // For text that is no number, only the quoting of that text is checked. The null comment
        // of this case does not stand for the green description.
        if (std::string(c.text) == "x") {
            EXPECT_NE(m.grid.CellComment(igcQuantity, 2).find("'x'"), std::string::npos);
            continue;
        }
        const GridCellExtras* extras = m.grid.cells().at(igcQuantity, 2)->more.get();
        ASSERT_NE(extras, nullptr);
        if (c.comment) {
            EXPECT_EQ(extras->comment, c.comment);
            EXPECT_EQ(extras->commentColor, clDefaultComment);
        } else {
            EXPECT_EQ(extras->comment, perSet.description);
            EXPECT_EQ(extras->commentColor, clHintComment);
        }
    }
}

TEST(ItmGridColDescrTest, GroupValuesUseTheQuantityCellAndTheGroupsCount) {
    MemberCells m;
    const ItmGridColDescr& size = itmGridColDescrs[igcGSize];
    // An old note is planted so that the passing check has something to remove.
    m.grid.SetComment(igcColor, 3, "old");
    bool failed = false;
    size.checkInt(m.grid, 3, &failed); // no group object: 1, passes, comment gone
    EXPECT_FALSE(failed);
    EXPECT_EQ(size.getInt(m.grid, 3), 1);
    EXPECT_FALSE(m.grid.HasComment(igcColor, 3));
    size.checkInt(m.grid, 1, &failed); // an empty group
    EXPECT_TRUE(failed);
    EXPECT_EQ(m.grid.CellComment(igcColor, 1), "Group must be not empty.");
    // The size is not settable through its descriptor: the group's count stays 0.
    size.setInt(m.grid, 1, 7);
    EXPECT_EQ(m.group->count, 0);

    itmGridColDescrs[igcGQuantity].setInt(m.grid, 1, 4);
    EXPECT_EQ(m.grid.Cells(igcQuantity, 1), "4");
    itmGridColDescrs[igcIQuantity].setInt(m.grid, 2, 3);
    EXPECT_EQ(m.grid.Cells(igcQuantity, 2), "3");
    EXPECT_EQ(m.grid.CellComment(igcQuantity, 2), itmGridColDescrs[igcIQuantity].description);

    // Empty order and pressure cells stand for -1 and pass.
    for (ItmGridColumns col : {igcOrder, igcLPress, igcWPress, igcHPress}) {
        SCOPED_TRACE(static_cast<int>(col));
        EXPECT_EQ(itmGridColDescrs[col].getInt(m.grid, 2), -1);
        // A fresh flag for each column keeps one failure from showing up under the next.
        bool bad = false;
        itmGridColDescrs[col].checkFloat(m.grid, 2, &bad);
        EXPECT_FALSE(bad);
    }
}

TEST(ItmGridColDescrTest, FillingTwiceRestoresTheBuiltInTable) {
    testsupport::FakeMainForm form;
    initItmGridColDescrs();
    itmGridColDescrs[igcLength].caption = "Länge";
    itmGridColDescrs[igcLength].maximum = 5;
    initItmGridColDescrs();
    // The second fill replaces the entries and does not append to them.
    EXPECT_EQ(itmGridColDescrs.size(), 25u);
    EXPECT_EQ(itmGridColDescrs[igcLength].caption, "Length");
    EXPECT_EQ(itmGridColDescrs[igcLength].maximum, 100000000);
    EXPECT_EQ(itmGridColDescrs[igcFragility].minMessage, "Min fralility value of item is %d.");
    EXPECT_EQ(itmGridColDescrs[igcQuantity].description,
              "Quantity of avalible for packing items of that type.");
    EXPECT_EQ(itmGridColDescrs[igcLFixed].description,
              "Leight of item must be directed along the length of vehicle.");
    EXPECT_FALSE(itmGridColDescr(static_cast<ItmGridColumns>(2)).defined);
}

TEST(ItmObjectTest, ARowObjectWritesOnlyWhatItsGroupGives) {
    GrpObject group(4096 + 3);
    group.kind = 1;
    group.quantity = 3;
    EXPECT_EQ(GrpObject(9).name, "group");

    Ptr<Item3dImpl> item(new Item3dImpl("box", 10, 10, 10, 10));
    // Number and kind start at 0 and the count per set at 65535, so each of the three fields has
    // to change for the checks below to pass.
    item->group_value = 0xFFFF0000u;
    // The temporary is made for its constructor's effect: it writes the group's values into the
    // item. 4099 & 4095 leaves number 3.
    ItmObject{ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(item), &group};
    EXPECT_EQ(GroupCode::number(item->group_value), 3); // the low 12 bits only
    EXPECT_EQ(GroupCode::kind(item->group_value), 1);
    EXPECT_EQ(GroupCode::perSet(item->group_value), 3u); // 10 / 3

    // A group without sets keeps the count the item has.
    group.quantity = 0;
    // With 0 sets there is nothing to divide the quantity of 10 by, so the 7 stays.
    item->group_value = groupValue(1, 0, 7);
    ItmObject{ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(item), &group};
    EXPECT_EQ(GroupCode::perSet(item->group_value), 7u);

    // No group, or an item that is no item type of its own: nothing written.
    item->group_value = 77;
    ItmObject{ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(item), nullptr};
    EXPECT_EQ(item->group_value, 77u);
    // The element is built on the same item, so a write passed through it would show in the 77.
    Ptr<ZEFA::KBX::Item3dElem> element(new ZEFA::KBX::Item3dElem(ZEFA::ptr_cast<ZEFA::KBX::IItemType>(item)));
    ItmObject{ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(element), &group};
    EXPECT_EQ(item->group_value, 77u);

    // The row object holds exactly one reference.
    int32_t before = item->refCount();
    {
        // The pointer made by the cast is gone once this line ends, so the count below sees just
        // the row's own reference.
        ItmObject row(ZEFA::ptr_cast<ZEFA::KBX::IItem3d>(item), nullptr);
        EXPECT_EQ(item->refCount(), before + 1);
    }
    EXPECT_EQ(item->refCount(), before);
}

} // namespace
} // namespace itemsgrid
