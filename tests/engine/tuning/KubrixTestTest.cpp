// The tuning test case: its two stored references, written and read back empty, with a random test's
// vehicle and items, and with a reference to an object of the wrong class.

#include "engine/tuning/KubrixTester.h"
#include "framework/util/Random.h"
#include "support/DocumentHelpers.h"
#include "support/TuningFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Written as a test case whose "veh" is an item list.
class ListsAsTest : public virtual ZEFA::IStorage {
public:
    // Takes the type name of KubrixTest, so the stored text is headed like a real test case and a
    // KubrixTest can read it.
    std::string typeId() const override { return "KubrixTest"; }
    Ptr<ItemList> veh;
    Ptr<ItemList> ilist;

    // The stored names veh and ilist must be those KubrixTest uses; only then does the item list
    // arrive at the vehicle's setter.
    ZEFA_STORAGE_INLINE(ListsAsTest, ZEFA::IStorage)
    ZEFA_REF(ItemList, veh, veh)
    ZEFA_REF(ItemList, ilist, ilist)
    ZEFA_STORAGE_END
};

// The sides are fixed, since the tests tell the lists apart by name and quantity.
Ptr<ItemList> listOfOne(const std::string& name, uint32_t quantity) {
    Ptr<ItemList> list(new ItemList);
    list->push_back(Ptr<IItem>(new Item3dImpl(name, 100, 200, 300, quantity)));
    return list;
}

} // namespace

TEST(KubrixTestTest, EmptyReferencesRoundTrip) {
    ensureTuningTypes();
    Ptr<KubrixTest> fresh(new KubrixTest);
    EXPECT_EQ(fresh->label(), "");
    const std::string text = writeXmlText(fresh.get());
    // The match runs up to the closing tag, so it fixes the order of the two references and shows
    // that nothing else is stored.
    EXPECT_NE(text.find("storage=\"KubrixTest\">\n"
                        "  <element type=\"RootRef\" name=\"veh\" null=\"true\"/>\n"
                        "  <element type=\"RootRef\" name=\"ilist\" null=\"true\"/>\n</zefa>"),
              std::string::npos)
        << text;

    // Reading the empty references clears what the fields held.
    Ptr<KubrixTest> read(new KubrixTest);
    // Both fields are filled first; otherwise empty fields after the reading would prove nothing.
    read->veh = createVehicle(0, nullptr);
    read->ilist = listOfOne("x", 1);
    EXPECT_TRUE(readXmlText(text, read.get()).empty());
    EXPECT_FALSE(read->veh);
    EXPECT_FALSE(read->ilist);
}

TEST(KubrixTestTest, RandomTestRoundTrip) {
    ensureTuningTypes();
    // The fixed state makes the random test the same on each run, so a failure can be repeated.
    ZEFA::setRandomState(77);
    Ptr<KubrixTest> made = ZEFA::ptr_cast<KubrixTest>(Ptr<KubrixTester>(new KubrixTester)->newTest());
    // The cast gives null if newTest returned another class, and the lines below would then read
    // through a null pointer.
    ASSERT_TRUE(made);
    Ptr<KubrixTest> read(new KubrixTest);
    EXPECT_TRUE(readXmlText(writeXmlText(made.get()), read.get()).empty());
    ASSERT_TRUE(read->veh);
    ASSERT_TRUE(read->ilist);
    for (uint16_t axis = 0; axis < 3; ++axis)
        EXPECT_EQ(read->veh->size(axis), made->veh->size(axis));
    EXPECT_EQ(read->veh->quantity(), made->veh->quantity());
    // The two lists are walked in step, so a difference in length has to stop the test before the
    // iterator over the original can run past its end.
    ASSERT_EQ(read->ilist->size(), made->ilist->size());
    auto original = made->ilist->begin();
    for (const Ptr<IItem>& item : *read->ilist) {
        EXPECT_EQ(item->name(), (*original)->name());
        EXPECT_EQ(item->quantity(), (*original)->quantity());
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(item->size(axis), (*original)->size(axis));
        ++original;
    }
}

TEST(KubrixTestTest, VehicleOfTheWrongClassIsRefused) {
    ensureTuningTypes();
    Ptr<ListsAsTest> decoy(new ListsAsTest);
    // The name and the quantity 7 of the second list are what shows later that this reference was
    // still read.
    decoy->veh = listOfOne("decoy", 1);
    decoy->ilist = listOfOne("kept", 7);
    Ptr<KubrixTest> read(new KubrixTest);
    const std::vector<std::string> log = readXmlText(writeXmlText(decoy.get()), read.get());
    // The refused reference must leave a message, while the successful readings in the other tests
    // return an empty log.
    EXPECT_FALSE(log.empty());
    EXPECT_FALSE(read->veh);
    // One refused reference does not end the reading: the item list stored after it still arrives
    // whole.
    ASSERT_TRUE(read->ilist);
    ASSERT_EQ(read->ilist->size(), 1u);
    EXPECT_EQ(read->ilist->front()->name(), "kept");
    EXPECT_EQ(read->ilist->front()->quantity(), 7u);

    // The setters directly: the wrong class keeps the field, empty clears it.
    Ptr<KubrixTest> test(new KubrixTest);
    Ptr<ItemList> list = listOfOne("a", 1);
    EXPECT_TRUE(test->setIlist(Ptr<ZEFA::Root>(list.get())));
    // A vehicle is no item list, so the setter returns false and the field still points to the
    // list set before.
    EXPECT_FALSE(test->setIlist(Ptr<ZEFA::Root>(createVehicle(0, nullptr).get())));
    EXPECT_EQ(test->ilist, list);
    EXPECT_TRUE(test->setIlist(nullptr));
    EXPECT_FALSE(test->ilist);
}
