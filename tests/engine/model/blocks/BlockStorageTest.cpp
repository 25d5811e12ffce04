/*
 * Sends blocks through XML text and back, then checks that classes, numbers, shared items and
 * logged messages come out as expected. The path runs through roundTrip: it fills an ItemList,
 * turns it into text, lets a test alter that text, and reads the result into a second list. Tests
 * pick entries from that list by index, in the order in which the blocks were passed. Input that
 * is damaged or outside the model is expected to leave a log entry and a list that can still be
 * queried.
 */
#include "engine/model/blocks/Block3dB.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/creator/KbxCreator.h"
#include "framework/object/RootFactory.h"
#include "support/BoxFixtures.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A function-local static runs its initialiser on the first call and not again, so the creator is
// registered once per process however many tests and round trips come through here.
void registerDomain() {
    static const bool done = [] {
        RootFactory::instance().registerCreator(&createKbxObject);
        return true;
    }();
    (void)done;
}

// Writes the blocks as the entries of an item list and reads them back into a new list; the reader's
// log goes to `log`. `edit` may change the text in between.
Ptr<ItemList> roundTrip(const std::vector<Ptr<IItem>>& blocks, std::vector<std::string>* log = nullptr,
                        const std::function<void(std::string&)>& edit = nullptr) {
    // Registering here means a test that reads blocks through this helper needs no setup of its
    // own and does not depend on which test ran before it.
    registerDomain();
    Ptr<ItemList> written(new ItemList);
    for (const Ptr<IItem>& block : blocks)
        written->push_back(block);
    std::string text = writeXmlText(written.get());
    // An empty std::function converts to false, so callers that pass no edit get back exactly what
    // was written.
    if (edit)
        edit(text);
    Ptr<ItemList> read(new ItemList);
    const std::vector<std::string> lines = readXmlText(text, read.get());
    // The lines replace what the vector held, so a test may hand the same log to several round
    // trips and see just the messages of the latest one.
    if (log)
        *log = lines;
    return read;
}

template <class T> Ptr<T> entry(const Ptr<ItemList>& list, uint32_t i) {
    return ptr_cast<T>(list->itemAt(i));
}

// Log lines are fields parted by bars, as in "W|StorageInitError|...". Searching with a bar on
// both sides matches a whole field and not a piece of a longer key.
bool logged(const std::vector<std::string>& log, const std::string& key) {
    for (const std::string& line : log)
        if (line.find("|" + key + "|") != std::string::npos)
            return true;
    return false;
}

// Returns void because GoogleTest's fatal assertions can stand only in such functions. If the text
// is absent, ASSERT_NE fails the test but leaves just this helper: the caller carries on with the
// text unchanged.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The vectors are compared element by element, so the order of the stored fields counts as well as
// their names and types. Both classes of a pair, such as Block3dUni and Block3dU, expect one
// chain: a stored field added to just one of them breaks the test.
TEST(BlockStorageTest, StoredFieldChains) {
    const std::vector<std::string> uniform{"item_value:RootRef", "amount_value:Block"};
    const std::vector<std::string> twoItem{"item_value1:RootRef", "crank_value1:UShort",
                                           "item_value2:RootRef", "crank_value2:UShort"};
    const std::vector<std::string> butt{"item_value:RootRef", "height_value:ULong", "size_value:ULong",
                                        "row0_value:ULong",   "row1_value:ULong",   "shift_value:ULong"};
    // The temporary Ptr owns the new block until the end of the full expression, long enough for
    // chainText to read it.
    EXPECT_EQ(chainText(*Ptr<Block3dUni>(new Block3dUni)), uniform);
    EXPECT_EQ(chainText(*Ptr<Block3dU>(new Block3dU)), uniform);
    EXPECT_EQ(chainText(*Ptr<Block3dMulti>(new Block3dMulti)), twoItem);
    EXPECT_EQ(chainText(*Ptr<Block3dM>(new Block3dM)), twoItem);
    EXPECT_EQ(chainText(*Ptr<Block3dButt>(new Block3dButt)), butt);
    EXPECT_EQ(chainText(*Ptr<Block3dB>(new Block3dB)), butt);

    registerDomain();
    for (const char* name :
         {"Block3dUni", "Block3dU", "Block3dMulti", "Block3dM", "Block3dButt", "Block3dB"}) {
        Ptr<Root> made = RootFactory::instance().create(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
    }
    const Ptr<Block3dM> fresh = ptr_cast<Block3dM>(createKbxObject("Block3dM"));
    // 24 is the first value past the orientation codes 0 to 23, so a new two-item block starts
    // with codes that name no orientation.
    EXPECT_EQ(fresh->crank_value1, 24);
    EXPECT_EQ(fresh->crank_value2, 24);
}

TEST(BlockStorageTest, EveryBlockClassRoundTrips) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300, 40, 1.5),
                          b = plainItem("B", 100, 100, 100, 9, 2.0);
    std::vector<std::string> log;
    const Ptr<ItemList> read = roundTrip(
        {Ptr<IItem>(new Block3dU(a, 2, 3, 4)), Ptr<IItem>(new Block3dUni(b, 1, 2, 1)),
         Ptr<IItem>(new Block3dM(a, 0, b, 30)), Ptr<IItem>(new Block3dMulti(b, 8, a, 16)),
         Ptr<IItem>(new Block3dB(a, 2, 3, 3, 2, 50)), Ptr<IItem>(new Block3dButt(b, 1, 2, 4, 3, 10))},
        &log);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // the empty log of a passing run.
    EXPECT_TRUE(log.empty()) << log.front();
    ASSERT_EQ(read->size(), 6u);

    const Ptr<Block3dU> u = entry<Block3dU>(read, 0);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->typeId(), "Block3dU");
    EXPECT_EQ(u->item()->name(), "A");
    EXPECT_EQ(u->amount_value[2], 4u);
    // The cache is ready at once.
    EXPECT_EQ(u->size(2), 1200u);
    // 2 x 3 x 4 = 24 pieces of mass 1.5 give 36.0, a value that binary floating point holds
    // exactly, so plain equality is enough.
    EXPECT_EQ(u->mass(), 36.0);
    EXPECT_EQ(u->pieceCount(), 24u);
    const Ptr<Block3dUni> uni = entry<Block3dUni>(read, 1);
    EXPECT_EQ(uni->typeId(), "Block3dUni");
    EXPECT_EQ(uni->size(1), 200u);

    const Ptr<Block3dM> m = entry<Block3dM>(read, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->typeId(), "Block3dM");
    EXPECT_EQ(m->crank_value1, 0);
    // 30 lies beyond the last orientation code, 23, yet it comes back unchanged and without an
    // initialisation error: codes are stored as they stand.
    EXPECT_EQ(m->crank_value2, 30);
    EXPECT_EQ(m->mass(), 3.5);
    // Item A was one object in four of the written blocks and must be one object again after
    // reading, not an equal copy for each block.
    EXPECT_TRUE(sameObject(m->item_value1, u->item()));
    const Ptr<Block3dMulti> multi = entry<Block3dMulti>(read, 3);
    EXPECT_EQ(multi->typeId(), "Block3dMulti");
    EXPECT_EQ(multi->crank_value2, 16);
    EXPECT_TRUE(sameObject(multi->item_value2, m->item_value1));

    const Ptr<Block3dB> bb = entry<Block3dB>(read, 4);
    ASSERT_TRUE(bb);
    EXPECT_EQ(bb->typeId(), "Block3dB");
    // Rows are 86 apart, the whole part of sqrt(100² - 50²), so three rows take 100 + 2 x 86 =
    // 272.
    EXPECT_EQ(bb->size(0), 272u);
    EXPECT_EQ(bb->mass(), 24.0);
    EXPECT_EQ(bb->elementCount(), 1u);
    EXPECT_TRUE(sameObject(bb->item(), u->item()));
    const Ptr<Block3dButt> butt = entry<Block3dButt>(read, 5);
    // A Block3dB also converts to a Block3dButt pointer, so a successful cast would not tell which
    // of the two was created; the type name does.
    EXPECT_EQ(butt->typeId(), "Block3dButt");
    EXPECT_EQ(butt->row1_value, 3u);
    EXPECT_EQ(butt->shift_value, 10u);
    // One layer with a row of 4 and a row of 3.
    EXPECT_EQ(butt->pieceCount(), 7u);
}

// New blocks hold no item: they are written with null references and read back empty, without an
// initialisation error.
TEST(BlockStorageTest, BlocksWithoutItems) {
    std::vector<std::string> log;
    const Ptr<ItemList> read =
        roundTrip({Ptr<IItem>(new Block3dB), Ptr<IItem>(new Block3dButt), Ptr<IItem>(new Block3dU),
                   Ptr<IItem>(new Block3dUni), Ptr<IItem>(new Block3dM), Ptr<IItem>(new Block3dMulti)},
                  &log);
    EXPECT_TRUE(log.empty()) << log.front();
    ASSERT_EQ(read->size(), 6u);
    const Ptr<Block3dB> b = entry<Block3dB>(read, 0);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->item());
    EXPECT_EQ(b->height_value + b->size_value + b->row0_value + b->row1_value + b->shift_value, 0u);
    // Going through IItem puts the same questions to the six classes, whatever their own fields
    // are.
    for (uint32_t i = 0; i < 6; ++i) {
        const Ptr<IItem> block = read->itemAt(i);
        ASSERT_TRUE(block) << i;
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(block->size(axis), 0u) << block->typeId();
        EXPECT_EQ(block->mass(), 0.0);
        EXPECT_TRUE(block->itemQMap().empty());
    }
    // The unset code 24 survives storage like any other number; index 4 is the Block3dM in the
    // list above.
    EXPECT_EQ(entry<Block3dM>(read, 4)->crank_value1, 24);

    // A two-item block with one part keeps the other one null.
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100);
    const Ptr<ItemList> half = roundTrip({Ptr<IItem>(new Block3dM(a, 8, nullptr, 8))}, &log);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(entry<Block3dM>(half, 0)->item_value1);
    EXPECT_FALSE(entry<Block3dM>(half, 0)->item_value2);

    // The largest numbers come back unchanged.
    const Ptr<Block3dButt> large(
        new Block3dButt(nullptr, 4294967295u, 4294967295u, 4294967295u, 4294967295u, 4294967295u));
    // A shift this large is refused when the block has an item. Without one there is nothing to
    // lay out, so the numbers are kept and no error is logged.
    const Ptr<Block3dButt> back = entry<Block3dButt>(roundTrip({Ptr<IItem>(large)}, &log), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(back->shift_value, 4294967295u);
    EXPECT_EQ(back->height_value, 4294967295u);
}

TEST(BlockStorageTest, SharedItemIsWrittenOnce) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 200);
    std::string text;
    // The edit hook serves here to copy the text out; it changes nothing.
    const Ptr<ItemList> read =
        roundTrip({Ptr<IItem>(new Block3dB(a, 2, 3, 3, 2, 50)), Ptr<IItem>(new Block3dB(a, 1, 2, 2, 2, 0))},
                  nullptr, [&](std::string& t) { text = t; });
    // Equal first and last positions mean that the item's storage text does not occur a second
    // time; the other block must point to it with a ref attribute.
    EXPECT_EQ(text.find("storage=\"Item3dImpl\""), text.rfind("storage=\"Item3dImpl\""));
    EXPECT_NE(text.find("ref=\""), std::string::npos);
    EXPECT_EQ(entry<Block3dB>(read, 0)->item(), entry<Block3dB>(read, 1)->item());
}

// Stored numbers outside the blocks' model are refused after reading. Rows that are neither equal
// nor one apart still have the sides and mass of the formulas; the other numbers make no block.
TEST(BlockStorageTest, InvalidStoredNumbers) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 200, 1, 2.0);
    struct Case {
        Ptr<IItem> block;
        uint32_t side0;
        double mass;
    };
    // The refused rows still follow height x (size x (row0 + row1) / 2, rounded up). For 2, 3, 2,
    // 3 that is 2 x 8 = 16 pieces, so 32.0 at mass 2.0 each; 4 and 2 give 2 x 9 = 18 pieces and
    // 36.0; 1 and 3 give 2 x 6 = 12 pieces and 24.0.
    const Case invalid[] = {
        {Ptr<IItem>(new Block3dB(a, 0, 3, 3, 2, 50)), 0, 0.0},
        {Ptr<IItem>(new Block3dB(a, 2, 3, 2, 3, 50)), 272, 32.0},
        {Ptr<IItem>(new Block3dB(a, 2, 3, 4, 2, 50)), 272, 36.0},
        {Ptr<IItem>(new Block3dButt(a, 2, 3, 1, 3, 50)), 272, 24.0},
        {Ptr<IItem>(new Block3dB(a, 2, 3, 3, 2, 101)), 0, 0.0},
        {Ptr<IItem>(new Block3dButt(a, 2, 0, 3, 3, 0)), 0, 0.0},
        {Ptr<IItem>(new Block3dU(a, 2, 0, 1)), 0, 0.0},
        {Ptr<IItem>(new Block3dUni(a, 1, 1, 0)), 0, 0.0},
    };
    for (const Case& c : invalid) {
        std::vector<std::string> log;
        const Ptr<ItemList> read = roundTrip({c.block}, &log);
        // Fatal, because the next expectation indexes the log. Exactly one line is wanted: a
        // second message about the same block would also fail.
        ASSERT_EQ(log.size(), 1u) << c.block->name();
        EXPECT_EQ(log[0],
                  "W|StorageInitError|Initialization error for storage \"" + c.block->typeId() + "\".");
        // A refused block stays in the list and must still answer, with zeros where the numbers
        // make no block at all.
        EXPECT_EQ(read->itemAt(0)->size(0), c.side0) << c.block->name();
        EXPECT_EQ(read->itemAt(0)->mass(), c.mass) << c.block->name();
    }
}

TEST(BlockStorageTest, RefusedItemAndWrongBlockSize) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 200);
    std::vector<std::string> log;
    // An ItemList cannot stand where a block expects its item, so the reference is refused and the
    // field stays null while the block itself is still created.
    Ptr<ItemList> read = roundTrip({Ptr<IItem>(new Block3dU(a, 2, 1, 1))}, &log, [](std::string& t) {
        replaceFirst(t, "storage=\"Item3dImpl\"", "storage=\"ItemList\"");
    });
    EXPECT_TRUE(logged(log, "XML_RefError"));
    EXPECT_FALSE(entry<Block3dU>(read, 0)->item());

    read = roundTrip({Ptr<IItem>(new Block3dB(a, 2, 3, 3, 2, 50))}, &log, [](std::string& t) {
        replaceFirst(t, "storage=\"Item3dImpl\"", "storage=\"ItemList\"");
    });
    EXPECT_TRUE(logged(log, "XML_RefError"));
    // Dropping the reference leaves a block without an item, which counts as empty and not as
    // wrong, so no second error follows.
    EXPECT_FALSE(logged(log, "StorageInitError"));
    EXPECT_FALSE(entry<Block3dB>(read, 0)->item());

    // Size 2 announces fewer elements than the three that follow. Size 4 gets a matching fourth
    // element, so that the count is consistent and the fixed length of the field is what refuses
    // it.
    for (const char* size : {"2", "4"}) {
        read = roundTrip({Ptr<IItem>(new Block3dU(a, 2, 3, 4))}, &log, [&](std::string& t) {
            // A longer block holds the element it announces.
            replaceFirst(t, "name=\"amount_value\" size=\"3\" etype=\"ULong\">",
                         std::string("name=\"amount_value\" size=\"") + size + "\" etype=\"ULong\">" +
                             (size[0] == '4' ? "<element>9</element>" : ""));
        });
        // A block shorter than the elements it holds is refused; the field takes no other length.
        EXPECT_TRUE(logged(log, size[0] == '2' ? "XML_BlockElementsExtra" : "BlockResize"));
        const Ptr<Block3dU> u = entry<Block3dU>(read, 0);
        // Nothing of a refused array is kept, not even the elements that would have fitted, while
        // the item in the same block is still read.
        EXPECT_EQ(u->amount_value[0] + u->amount_value[1] + u->amount_value[2], 0u);
        EXPECT_TRUE(u->item());
        // An item with no amounts is no block.
        EXPECT_TRUE(logged(log, "StorageInitError"));
    }
}

} // namespace
