/*
 * Takes rows through a full round trip: they are made by type name, written as XML text, read into
 * a fresh object and compared with the source. Parameters are stored but placed boxes are not, so
 * equal layouts show that reading builds the rows again. The later tests write documents whose
 * references form loops and check that the reader cuts them, because walking down a stack relies
 * on the bottoms coming to an end. The creators have to be registered before a row can be made by
 * name, which the fixture does once for the suite.
 */
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/creator/KbxCreator.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Entries are in storage order, and the tests compare whole lists, so moving or renaming a stored
// field in the shared part of a row shows up here.
const std::vector<std::string> baseRowChain = {
    "pos_value:Long",     "crank_value:UShort",   "chink_value:ULong",   "basic_height:ULong",
    "item_value:RootRef", "bottom_value:RootRef", "basic_quantity:ULong"};

std::vector<std::string> chainOf(std::vector<std::string> own) {
    // The fields of the concrete row come first, followed by those of the base.
    own.insert(own.end(), baseRowChain.begin(), baseRowChain.end());
    return own;
}

// Near and far corners of every placed box, in order.
std::vector<std::vector<int32_t>> layout(const IRow& row) {
    // Boxes built after reading are new objects, so positions are compared by their six
    // coordinates and not by pointer.
    std::vector<std::vector<int32_t>> out;
    for (uint32_t i = 0; i < row.size(); ++i) {
        const Ptr<IBoxPos3d> p = row.get(i);
        out.push_back({p->nearCoord(0), p->nearCoord(1), p->nearCoord(2), p->farCoord(0), p->farCoord(1),
                       p->farCoord(2)});
    }
    return out;
}

class RowStorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }

    template <class Row> Ptr<Row> readBack(const Ptr<Row>& row, std::vector<std::string>* log = nullptr) {
        const Ptr<Root> made = createKbxObject(row->typeId());
        Ptr<Row> back = ptr_cast<Row>(made);
        EXPECT_TRUE(back);
        // Reading yields one line per complaint. Without a log to fill, there must be none; the
        // message with lines.front() is evaluated only when that check fails, so it does not touch
        // an empty list.
        const std::vector<std::string> lines = readXmlText(writeXmlText(row.get()), back.get());
        if (log)
            *log = lines;
        else
            EXPECT_TRUE(lines.empty()) << lines.front();
        return back;
    }

    Ptr<SimpleRow> simpleRow(const Ptr<Root>& bottom) {
        Ptr<SimpleRow> row(new SimpleRow);
        row->bottom_value = bottom;
        row->item_value = crate;
        row->items_in_layer[1] = 3;
        row->items_in_layer[2] = 2;
        // With the top layer and two roof layers this makes 4 + 1 + 2 = 7 layers of 500, or 3500
        // in a box 3000 high, and the row starts at -40, before the box. build() accepts both, so
        // the round trip also covers values outside the box.
        row->basic_height = 4;
        row->roof = {1, 2};
        row->pos_value = -40;
        row->chink_value = 7;
        return row;
    }

    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<Item3dImpl> crate = cargo(1200, 800, 500, 10.0);
};

TEST_F(RowStorageTest, MadeByName) {
    for (const char* name : {"SimpleRow", "MultiRow", "FlackyRow", "ButtRow"}) {
        const Ptr<Root> made = createKbxObject(name);
        ASSERT_TRUE(made) << name;
        // The type name and the creator name must agree, because readBack() makes its target from
        // typeId().
        EXPECT_EQ(made->typeId(), name);
        auto* row = dynamic_cast<IRow*>(made.get());
        ASSERT_TRUE(row) << name;
        EXPECT_EQ(row->basicQuantity(), 1u);
        EXPECT_EQ(row->pos(), 0);
    }
    EXPECT_FALSE(createKbxObject("RowImpl"));
    EXPECT_EQ(chainText(*Ptr<SimpleRow>(new SimpleRow)), chainOf({"items_in_layer:Block", "roof:Block"}));
    EXPECT_EQ(chainText(*Ptr<ButtRow>(new ButtRow)),
              chainOf({"items_in_row0:ULong", "items_in_row1:ULong", "shift_value:ULong"}));
    // A composite stores its member list and none of the base row's parameters.
    EXPECT_EQ(chainText(*Ptr<FlackyRow>(new FlackyRow)), (std::vector<std::string>{"rows:Block"}));
}

TEST_F(RowStorageTest, SimpleRowsAreRebuiltAfterReading) {
    const Ptr<SimpleRow> row = simpleRow(space);
    ASSERT_TRUE(row->build());
    const Ptr<SimpleRow> back = readBack(row);
    // The counts are a plain array of three, so they are wrapped in vectors to be compared by
    // value.
    EXPECT_EQ(std::vector<uint32_t>(back->items_in_layer, back->items_in_layer + 3),
              std::vector<uint32_t>(row->items_in_layer, row->items_in_layer + 3));
    EXPECT_EQ(back->roof, row->roof);
    EXPECT_EQ(back->pos_value, -40);
    EXPECT_EQ(back->chink_value, 7u);
    EXPECT_EQ(back->basic_height, 4u);
    ASSERT_TRUE(back->item_value);
    EXPECT_EQ(back->item_value->size(0), 1200u);
    // build() was called on the source only; the boxes of the read row come from the reading
    // itself.
    EXPECT_EQ(layout(*back), layout(*row));
}

TEST_F(RowStorageTest, ButtRowsAreRebuiltAfterReading) {
    const Ptr<Item3dImpl> drum = cargo(600, 600, 900, 20.0);
    drum->kind_value = kindCylinder;
    const Ptr<ButtRow> row(new ButtRow);
    row->bottom_value = space;
    row->item_value = drum;
    row->items_in_row0 = 5;
    row->items_in_row1 = 4;
    // The shift of 300 is half the drum's diameter of 600, which sets the 4 drums of one line
    // opposite the gaps between the 5 of the other.
    row->shift_value = 300;
    row->basic_quantity = 4;
    row->basic_height = 3;
    row->crank_value = 0;
    ASSERT_TRUE(row->build());
    const Ptr<ButtRow> back = readBack(row);
    EXPECT_EQ(back->items_in_row0, 5u);
    EXPECT_EQ(back->items_in_row1, 4u);
    EXPECT_EQ(back->shift_value, 300u);
    EXPECT_EQ(back->basic_quantity, 4u);
    EXPECT_EQ(layout(*back), layout(*row));
    EXPECT_EQ(back->text(false), row->text(false));
}

TEST_F(RowStorageTest, CompositesComeBackAsStored) {
    const Ptr<SimpleRow> first = simpleRow(space);
    const Ptr<SimpleRow> second = simpleRow(space);
    // The rows stand side by side, each 1200 deep: -40, 1160, 2360.
    second->pos_value = 1160;
    const Ptr<SimpleRow> third = simpleRow(space);
    third->pos_value = 2360;
    for (const Ptr<SimpleRow>& r : {first, second, third})
        ASSERT_TRUE(r->build());
    const Ptr<FlackyRow> flacky(new FlackyRow);
    flacky->addRow(Ptr<IRow>(first.get()));
    flacky->addRow(Ptr<IRow>(second.get()));
    const Ptr<MultiRow> m(new MultiRow);
    m->addRow(Ptr<IRow>(flacky.get()));
    m->addRow(Ptr<IRow>(third.get()));
    // A nested plain composite, as only a document can hold it.
    const Ptr<MultiRow> nested(new MultiRow);
    // Pushing into the list directly bypasses addRow(), which is how the test gets a plain
    // composite inside another. The third row is now held by both m and nested.
    nested->rows.push_back(Ptr<IRow>(third.get()));
    m->rows.push_back(Ptr<IRow>(nested.get()));

    const Ptr<MultiRow> back = readBack(m);
    ASSERT_EQ(back->rows.size(), 3u);
    const auto* readFlacky = dynamic_cast<const FlackyRow*>(back->rows.front().get());
    ASSERT_TRUE(readFlacky);
    EXPECT_EQ(readFlacky->rows.size(), 2u);
    const auto* readNested = dynamic_cast<const MultiRow*>(back->rows.back().get());
    ASSERT_TRUE(readNested);
    // The row held twice is read once.
    EXPECT_EQ(readNested->rows.front(), *std::next(back->rows.begin()));
    EXPECT_EQ(back->text(false), m->text(false));
    EXPECT_EQ(back->size(), m->size());
}

// Writes the row and breaks the loops that the test set up in memory, so that the objects can go.
std::string writeAndUnlink(const Ptr<SimpleRow>& row, std::initializer_list<Ptr<Root>> loops) {
    // The text has to be taken while the loops still exist; once they are cut, the document would
    // hold no back reference to test.
    const std::string text = writeXmlText(row.get());
    // The list holds its own reference to each object, so none can vanish while its links are
    // being cleared.
    for (const Ptr<Root>& object : loops)
        if (auto* composite = dynamic_cast<MultiRow*>(object.get()))
            composite->rows.clear();
        else if (auto* base = dynamic_cast<RowImpl*>(object.get()))
            base->bottom_value = nullptr;
    return text;
}

// A document whose row stands on itself: its bottom is refused, and the rows build without end.
TEST_F(RowStorageTest, ARowThatIsItsOwnBottomIsRefused) {
    const Ptr<SimpleRow> lower = simpleRow(nullptr);
    lower->bottom_value = lower;
    const std::string text = writeAndUnlink(simpleRow(lower), {lower});
    // Without a reference in the text the test would pass without having tried a loop, so this is
    // checked first.
    ASSERT_NE(text.find("ref="), std::string::npos) << text;

    const Ptr<SimpleRow> back(new SimpleRow);
    const std::vector<std::string> log = readXmlText(text, back.get());
    EXPECT_FALSE(log.empty());
    const auto* readLower = dynamic_cast<const SimpleRow*>(back->bottom_value.get());
    ASSERT_TRUE(readLower);
    // Only the closing link is dropped: the outer row keeps its lower row, and the lower row loses
    // its bottom.
    EXPECT_FALSE(readLower->bottom_value);
    EXPECT_FALSE(back->bottomBox());
    // The walks down the stack end.
    EXPECT_EQ(rowStackTop(*back), 3000);
    EXPECT_EQ(back->breakSize(), 0u);
    // The stack no longer ends on a box, so the row could not be built and has no boxes.
    EXPECT_EQ(back->size(), 0u);
}

// A composite that holds itself, a row standing on it or a composite holding it: the reader refuses
// every reference back into the composite while it is being read, so the members arrive cut loose.
TEST_F(RowStorageTest, ACompositeThatReachesItselfIsRefused) {
    const Ptr<MultiRow> m(new MultiRow);
    const Ptr<SimpleRow> standing = simpleRow(nullptr);
    // Three ways back to m are set up: m as its own member, a row standing on it, and another
    // composite holding it.
    standing->bottom_value = m;
    m->rows.push_back(Ptr<IRow>(m.get()));
    m->rows.push_back(Ptr<IRow>(standing.get()));
    const Ptr<FlackyRow> holder(new FlackyRow);
    holder->rows.push_back(Ptr<IRow>(m.get()));
    m->rows.push_back(Ptr<IRow>(holder.get()));
    const std::string text = writeAndUnlink(simpleRow(m), {m, standing, holder});

    const Ptr<SimpleRow> back(new SimpleRow);
    readXmlText(text, back.get());
    const auto* readComposite = dynamic_cast<const MultiRow*>(back->bottom_value.get());
    ASSERT_TRUE(readComposite) << text;
    const std::vector<Ptr<IRow>> members(readComposite->rows.begin(), readComposite->rows.end());
    // A refused reference leaves a null entry in its place, so the list keeps its length and code
    // that walks the members has to cope with nulls.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_FALSE(members[0]);
    const auto* readStanding = dynamic_cast<const SimpleRow*>(members[1].get());
    ASSERT_TRUE(readStanding);
    EXPECT_FALSE(readStanding->bottom_value);
    const auto* readHolder = dynamic_cast<const FlackyRow*>(members[2].get());
    ASSERT_TRUE(readHolder);
    ASSERT_EQ(readHolder->rows.size(), 1u);
    EXPECT_FALSE(readHolder->rows.front());
    // The walks down the stack end.
    rowStackTop(*back);
    // The result does not matter here; building over a composite with null members just has to
    // finish.
    back->build();
}

} // namespace
