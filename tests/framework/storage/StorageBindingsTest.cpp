/*
 * Tests the two ways to reach an object's stored fields: the chain of nodes that storageData
 * starts, and the slots that storageFieldSlots lists from field tables. Nodes and slots both read
 * and write the owner's members directly, and block nodes give out further nodes for the elements
 * of arrays and lists. chainOf and slotsOf turn the two walks into the same name and type text, so
 * that they can be compared. Leaf over Base supplies the ordinary field kinds, while the smaller
 * classes supply empty chains, arrays without elements and chains written by hand. Each test makes
 * its own objects, so the tests may run in any order.
 */
#include "framework/storage/StorageBindings.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <array>
#include <list>

using namespace ZEFA;
using testsupport::RecordingLogger;

namespace {

class Base : public virtual IStorage {
public:
    std::string typeId() const override { return "Base"; }
    int32_t count = 3;
    std::string label = "base";
    ZEFA_STORAGE_INLINE(Base, IStorage)
    ZEFA_ATTR(int32_t, count, count)
    ZEFA_ATTR(std::string, label, label)
    ZEFA_STORAGE_END
};

// Leaf is itself the list of its children, which is why the children field binds to *self and why
// the tests call size, front and back on the leaf.
class Leaf : public Base, public std::list<Ptr<Base>> {
public:
    std::string typeId() const override { return "Leaf"; }
    double weight = 1.5;
    std::array<uint32_t, 3> dims{1, 2, 3};
    Ptr<Base> partner;
    std::list<std::string> names;
    // Stored under the name label, which Base uses too. The chain then holds two fields of that
    // name, this one first.
    std::string labelOverride = "leaf";
    DateTime when{42};

    std::string title() const { return title_; }
    // Refusing an empty text gives the tests a setter that fails, so they can see its false come
    // back through a node and through a slot.
    bool setTitle(const std::string& t) {
        if (t.empty())
            return false;
        title_ = t;
        return true;
    }
    std::string title_ = "t";

    // The order here is the order of the chain and of the slots: weight is 0, size_value 1 and
    // when 7, after which Base's count is 8 and its label 9. Tests use these indexes, so a field
    // added or moved here changes them.
    ZEFA_STORAGE_INLINE(Leaf, Base)
    ZEFA_ATTR(double, weight, weight)
    ZEFA_ARRAY(uint32_t, size_value, dims)
    ZEFA_REF(Base, partner, partner)
    ZEFA_FUNC(std::string, title, title, setTitle)
    ZEFA_LIST(std::list<Ptr<Base>>, children, *self)
    ZEFA_LIST(std::list<std::string>, names, self->names)
    ZEFA_ATTR(std::string, label, labelOverride)
    ZEFA_ATTR(DateTime, when, when)
    ZEFA_STORAGE_END
};

class Empty : public virtual IStorage {
    ZEFA_STORAGE_INLINE(Empty, IStorage)
    ZEFA_STORAGE_END
};

class OnlyBase : public Base {
    ZEFA_STORAGE_INLINE(OnlyBase, Base)
    ZEFA_STORAGE_END
};

class NotBase : public virtual Root {};

// Arrays whose count the owner reports, one of them without storage.
class Sized : public virtual IStorage {
public:
    // Borrowed memory: the tests point it at a local array, and Sized does not free it.
    uint32_t* values = nullptr;
    uint32_t used = 0;
    ZEFA_STORAGE_INLINE(Sized, IStorage)
    ZEFA_ARRAY_N(uint32_t, missing, static_cast<uint32_t*>(nullptr), 4)
    ZEFA_ARRAY_N(uint32_t, used_values, self->values, self->used)
    ZEFA_STORAGE_END
};

// A chain written by hand over a base with macros: it skips the base's first field.
class HandWritten : public Base {
public:
    // Base's chain is count, then label, so starting at the second node leaves label alone.
    Ptr<StorageData> storageData() override { return Base::storageData()->next(); }
};

// Macros over a base whose chain is written by hand.
class OnHandWritten : public HandWritten {
public:
    double extra = 0.25;
    ZEFA_STORAGE_INLINE(OnHandWritten, HandWritten)
    ZEFA_ATTR(double, extra, extra)
    ZEFA_STORAGE_END
};

// Walks until next gives null, so an object without fields yields an empty list. For OnlyBase the
// result is count:Long, label:String.
std::vector<std::string> chainOf(IStorage& s) {
    std::vector<std::string> out;
    for (Ptr<StorageData> n = s.storageData(); n; n = n->next())
        out.push_back(n->name() + ":" + storageTypeName(n->typeCode()));
    return out;
}

} // namespace

TEST(StorageBindingsTest, ChainVisitsOwnFieldsThenBase) {
    Ptr<Leaf> leaf(new Leaf);
    EXPECT_EQ(chainOf(*leaf),
              (std::vector<std::string>{"weight:Real", "size_value:Block", "partner:RootRef", "title:String",
                                        "children:Block", "names:Block", "label:String", "when:DateTime",
                                        "count:Long", "label:String"}));
    std::vector<std::string> consts;
    for (Ptr<const StorageData> n = leaf->constStorageData(); n; n = n->constNext())
        consts.push_back(n->name());
    EXPECT_EQ(consts.size(), 10u);

    Ptr<Empty> e(new Empty);
    EXPECT_FALSE(e->storageData());
    Ptr<OnlyBase> ob(new OnlyBase);
    EXPECT_EQ(chainOf(*ob), (std::vector<std::string>{"count:Long", "label:String"}));
}

TEST(StorageBindingsTest, FindTakesTheFirstMatchAndNodesKeepOwnerAlive) {
    Ptr<Leaf> leaf(new Leaf);
    // Both Leaf and Base have a label; the search stops at Leaf's, which hides the base's text.
    EXPECT_EQ(leaf->findStorageData("label")->getString(), "leaf");
    EXPECT_FALSE(leaf->findStorageData("nothing"));
    EXPECT_EQ(leaf->findConstStorageData("count")->getLong(), 3);

    Ptr<StorageData> node = leaf->findStorageData("weight");
    // Taken while leaf still holds the object. Once leaf is cleared, the node's reference is the
    // only one left, and raw stays valid just as long as node does.
    Leaf* raw = leaf.get();
    leaf = nullptr;
    EXPECT_EQ(raw->refCount(), 1);
    EXPECT_TRUE(node->setReal(2.5));
    EXPECT_EQ(raw->weight, 2.5);
}

TEST(StorageBindingsTest, TypedAccessIsStrictAndLogged) {
    Ptr<Leaf> leaf(new Leaf);
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<StorageData> count = leaf->findStorageData("count");
    count->attached = log;
    double target = 9.0;
    EXPECT_FALSE(count->readReal(target));
    EXPECT_EQ(target, 9.0);
    // A getter has no result to report failure with, so a mismatch gives zero, whereas readReal
    // returns false and leaves the target at 9.0.
    EXPECT_EQ(count->getReal(), 0.0);
    // Even a value that would fit is refused: a Long field takes no Short, and count stays 3.
    EXPECT_FALSE(count->setShort(1));
    EXPECT_EQ(leaf->count, 3);
    EXPECT_EQ(log->lines[0], "E|StorageData_R|Incorrect type (\"Real\") of StorageData \"count\" for read.");
    EXPECT_EQ(log->lines[2],
              "E|StorageData_W|Incorrect type (\"Short\") of StorageData \"count\" for write.");
    EXPECT_FALSE(count->elements());
    EXPECT_EQ(count->getString(), "");
    EXPECT_FALSE(count->getRootRef());
}

TEST(StorageBindingsTest, ArraysHaveAFixedSize) {
    Ptr<Leaf> leaf(new Leaf);
    Ptr<StorageData> block = leaf->findStorageData("size_value");
    // For a block the unsigned long is its number of elements. A fixed array accepts only the size
    // it already has, so 3 succeeds and 4 fails.
    EXPECT_EQ(block->getULong(), 3u);
    EXPECT_TRUE(block->setULong(3));
    EXPECT_FALSE(block->setULong(4));
    uint32_t v = 0;
    EXPECT_FALSE(block->readULong(v));
    std::vector<uint32_t> seen;
    for (Ptr<StorageData> e = block->elements(); e; e = e->next()) {
        EXPECT_EQ(e->name(), "");
        seen.push_back(e->getULong());
        // The old value was put in seen before this write, so seen keeps 1, 2, 3 while dims
        // becomes 10, 20, 30.
        e->setULong(e->getULong() * 10);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(leaf->dims[2], 30u);
}

TEST(StorageBindingsTest, ListsResizeAndCastElements) {
    Ptr<Leaf> leaf(new Leaf);
    Ptr<StorageData> block = leaf->findStorageData("children");
    EXPECT_EQ(block->getULong(), 0u);
    EXPECT_FALSE(block->elements());
    // Setting the count of a list resizes it, here from none to two empty references. This must
    // come before elements is called, as an empty list has no element node to give.
    ASSERT_TRUE(block->setULong(2));
    Ptr<StorageData> e = block->elements();
    Ptr<Base> b(new Base);
    EXPECT_TRUE(e->setRootRef(Ptr<Root>(b)));
    e = e->next();
    EXPECT_TRUE(e->setRootRef(Ptr<Root>(new NotBase))); // wrong class: empty element, still success
    EXPECT_FALSE(e->next());
    ASSERT_EQ(leaf->size(), 2u);
    EXPECT_EQ(leaf->front(), b);
    EXPECT_FALSE(leaf->back());

    Ptr<StorageData> names = leaf->findStorageData("names");
    names->setULong(1);
    Ptr<StorageData> n = names->elements();
    EXPECT_EQ(n->typeCode(), dtString);
    EXPECT_TRUE(n->setString("x"));
    Ptr<Root> r(new Base);
    // A string element answers a reference read with true and null, which drops the Base held in
    // r. Writing a reference is refused, and the text stays as it was.
    EXPECT_TRUE(n->readRootRef(r));
    EXPECT_FALSE(r);
    EXPECT_FALSE(n->writeRootRef(r));
    EXPECT_EQ(leaf->names.front(), "x");
}

TEST(StorageBindingsTest, ReferencesAndAccessors) {
    Ptr<Leaf> leaf(new Leaf);
    Ptr<StorageData> ref = leaf->findStorageData("partner");
    EXPECT_FALSE(ref->getRootRef());
    // Stricter than a list element, which becomes empty and reports success when given the wrong
    // class.
    EXPECT_FALSE(ref->setRootRef(Ptr<Root>(new NotBase)));
    Ptr<Base> b(new Base);
    EXPECT_TRUE(ref->setRootRef(Ptr<Root>(b)));
    EXPECT_EQ(leaf->partner, b);
    // Null is accepted and clears the reference, so false is kept for a wrong class.
    EXPECT_TRUE(ref->setRootRef(Ptr<Root>()));
    EXPECT_FALSE(leaf->partner);

    Ptr<StorageData> title = leaf->findStorageData("title");
    EXPECT_FALSE(title->setString(""));
    EXPECT_TRUE(title->setString("new"));
    EXPECT_EQ(title->getString(), "new");
    EXPECT_EQ(leaf->findStorageData("when")->getDateTime(), DateTime(42));
}

TEST(StorageBindingsTest, ArraysWithoutElementsGiveNoElementNode) {
    Ptr<Sized> sized(new Sized);
    Ptr<StorageData> missing = sized->findStorageData("missing");
    // The declared count is still reported when the array has no address, so a count above zero
    // does not promise an element node.
    EXPECT_EQ(missing->getULong(), 4u);
    EXPECT_FALSE(missing->elements());
    Ptr<StorageData> used = sized->findStorageData("used_values");
    uint32_t storage[2] = {5, 6};
    // Now there is an address but used is still 0, and a count of zero also gives no element node.
    sized->values = storage;
    EXPECT_EQ(used->getULong(), 0u);
    EXPECT_FALSE(used->elements());
}

// Number of nodes from this one to the end of its chain.
static size_t remaining(Ptr<StorageData> node) {
    size_t n = 0;
    for (; node; node = node->next())
        ++n;
    return n;
}

TEST(StorageBindingsTest, ElementNodesPassTheirLoggersToCopiesOnly) {
    Ptr<Leaf> leaf(new Leaf);
    // Two children are needed so that the list, like the array, has a second element for next to
    // reach.
    leaf->push_back(Ptr<Base>(new Base));
    leaf->push_back(Ptr<Base>(new Base));
    Ptr<RecordingLogger> log(new RecordingLogger), other(new RecordingLogger);
    for (const char* field : {"size_value", "children"}) {
        Ptr<StorageData> block = leaf->findStorageData(field);
        block->attached = log;
        Ptr<StorageData> first = block->elements();
        ASSERT_TRUE(first) << field;
        EXPECT_FALSE(first->attached) << field; // built afresh
        first->attached = log;
        first->fallback = other;
        // The step to the next element carries both loggers along, although elements did not pass
        // on the block's logger.
        Ptr<StorageData> second = first->next();
        EXPECT_EQ(second->attached, log) << field;
        EXPECT_EQ(second->fallback, other) << field;

        // A clone into a node of the same class takes position, owner and loggers; the target keeps
        // its count.
        Ptr<StorageData> target = block->elements();
        // A second holder raises the target's count to 2. If the clone overwrote the count with
        // that of its source, the check below would see it, and the node could later be freed too
        // early or not at all.
        Ptr<StorageData> extra = target;
        CloneMap map;
        EXPECT_EQ(second->clone(&map, target.get()), static_cast<Root*>(target.get())) << field;
        EXPECT_EQ(target->refCount(), 2) << field;
        EXPECT_EQ(target->attached, log) << field;
        EXPECT_EQ(target->fallback, other) << field;
        EXPECT_EQ(remaining(target), remaining(second)) << field; // now at the same position
        EXPECT_EQ(map.at(second.get()), static_cast<Root*>(target.get())) << field;

        // Without a target a separate node is made, at the same element and with the same logger.
        Ptr<StorageData> copy(cloneAs<StorageData>(first.get()));
        ASSERT_TRUE(copy) << field;
        EXPECT_NE(copy, first) << field;
        EXPECT_EQ(copy->attached, log) << field;
        EXPECT_EQ(remaining(copy), remaining(first)) << field;
    }
}

// Names and value codes of the slots a walk through the field tables gives.
static std::vector<std::string> slotsOf(IStorage& s, bool& tables) {
    std::vector<StorageFieldSlot> slots;
    tables = storageFieldSlots(s, slots);
    std::vector<std::string> out;
    // A slot carries either a table entry or a node, as lists do, so the name is taken from
    // whichever is set.
    for (const StorageFieldSlot& slot : slots)
        out.push_back((slot.field ? std::string(slot.field->name) : slot.node->name()) + ":" +
                      storageTypeName(slot.typeCode()));
    return out;
}

TEST(StorageBindingsTest, FieldTablesListTheChainsFields) {
    Ptr<Leaf> leaf(new Leaf);
    Ptr<OnlyBase> onlyBase(new OnlyBase);
    Ptr<Empty> empty(new Empty);
    Ptr<Sized> sized(new Sized);
    for (IStorage* object : std::vector<IStorage*>{leaf.get(), onlyBase.get(), empty.get(), sized.get()}) {
        bool tables = false;
        EXPECT_EQ(slotsOf(*object, tables), chainOf(*object)) << object->typeId();
        EXPECT_TRUE(tables) << object->typeId();
        EXPECT_TRUE(storageTablesMatchChain(*object)) << object->typeId();
    }

    // A chain written by hand has no table of its own: the walk goes through its nodes, and the table it
    // inherits is seen not to match.
    Ptr<OnHandWritten> onHand(new OnHandWritten);
    // Starts as true so that the false checked below must come from the walk.
    bool tables = true;
    // The table gives extra; HandWritten's own chain then follows through its nodes, without the
    // count it skips.
    EXPECT_EQ(slotsOf(*onHand, tables), (std::vector<std::string>{"extra:Real", "label:String"}));
    EXPECT_FALSE(tables);
    // Here the inherited table lists count and label while the chain gives label only, and that
    // difference is what the check finds.
    Ptr<HandWritten> hand(new HandWritten);
    EXPECT_FALSE(storageTablesMatchChain(*hand));
}

TEST(StorageBindingsTest, SlotsReachTheFieldsAsTheNodesDo) {
    Ptr<Leaf> leaf(new Leaf);
    std::vector<StorageFieldSlot> slots;
    ASSERT_TRUE(storageFieldSlots(*leaf, slots));
    ASSERT_EQ(slots.size(), 10u);
    const StorageFieldSlot& weight = slots[0];
    const StorageFieldSlot& size = slots[1];
    const StorageFieldSlot& partner = slots[2];
    const StorageFieldSlot& title = slots[3];
    // Leaf's eight fields take indexes 0 to 7, so this is the first one from Base.
    const StorageFieldSlot& baseCount = slots[8];

    EXPECT_EQ(slotValue<double>(weight), 1.5);
    EXPECT_TRUE(setSlotValue(weight, 2.5));
    EXPECT_EQ(leaf->weight, 2.5);

    EXPECT_EQ(size.count, 3u);
    EXPECT_EQ(slotValue<uint32_t>(size, 2), 3u);
    // The last argument is the element index, so this writes the third of the three values.
    EXPECT_TRUE(setSlotValue<uint32_t>(size, 30, 2));
    EXPECT_EQ(leaf->dims[2], 30u);

    Ptr<Base> b(new Base);
    // The refused value leaves partner empty, as it was before.
    EXPECT_FALSE(setSlotValue(partner, Ptr<Root>(new NotBase)));
    EXPECT_FALSE(leaf->partner);
    EXPECT_TRUE(setSlotValue(partner, Ptr<Root>(b)));
    EXPECT_EQ(leaf->partner, b);
    EXPECT_EQ(slotValue<Ptr<Root>>(partner), Ptr<Root>(b));

    EXPECT_FALSE(setSlotValue(title, std::string()));
    EXPECT_TRUE(setSlotValue(title, std::string("new")));
    EXPECT_EQ(slotValue<std::string>(title), "new");

    // The base's fields are reached through the base's part of the object.
    EXPECT_EQ(slotValue<int32_t>(baseCount), 3);
    EXPECT_TRUE(setSlotValue<int32_t>(baseCount, 7));
    EXPECT_EQ(leaf->count, 7);

    // Lists come as their nodes; arrays are located when the slot is made, as their nodes are.
    EXPECT_EQ(slots[4].node->name(), "children");
    Ptr<Sized> sized(new Sized);
    uint32_t storage[2] = {5, 6};
    sized->values = storage;
    // Address and count must both be set before the slots are made, because a slot keeps what it
    // found at that moment.
    sized->used = 2;
    // The vector still holds Leaf's ten slots, so it is emptied before Sized's are read by index.
    slots.clear();
    storageFieldSlots(*sized, slots);
    EXPECT_EQ(slots[0].address, nullptr);
    EXPECT_EQ(slots[1].address, storage);
    EXPECT_EQ(slots[1].count, 2u);
}

TEST(DataTypeTest, NamesAndCodes) {
    // Codes run from 1 to 14; zero, negative and larger ones share the name Unknown.
    EXPECT_EQ(storageTypeName(0), "Unknown");
    EXPECT_EQ(storageTypeName(15), "Unknown");
    EXPECT_EQ(storageTypeName(-3), "Unknown");
    EXPECT_EQ(storageTypeName(14), "Blob");
    EXPECT_EQ(storageTypeName(dtRootRef), "RootRef");
    // A second name for the same type: the code turns back into RootRef, not into StorageVal.
    EXPECT_EQ(storageTypeFromName("StorageVal"), dtRootRef);
    EXPECT_EQ(storageTypeFromName("bool"), dtUnknown);
    EXPECT_EQ(storageTypeFromName("Unknown"), dtUnknown);
    // Since each of these codes is found again from its own name, no two of them can share one.
    for (int c = 1; c <= 14; ++c)
        EXPECT_EQ(storageTypeFromName(storageTypeName(c)), c);
}
