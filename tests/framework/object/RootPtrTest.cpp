/*
 * Checks reference-counted objects: how counts move through direct calls and Ptr handles, how
 * clones share nodes, how fastCast compares with dynamic_cast, and how a factory asks its
 * creators. Node reports its destruction by raising an int that belongs to the test, so that int
 * must outlive the nodes and is declared before their handles. The cast types differ in where
 * their virtual bases lie. The factory creators log their calls in one shared list, which the test
 * clears between steps.
 */
#include "framework/object/Ptr.h"
#include "framework/object/RootFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace ZEFA;

namespace {

// A copyable node that may hold two other nodes; counts its destructions.
class Node : public virtual Root {
public:
    explicit Node(int v = 0, int* deaths = nullptr) : value(v), deaths_(deaths) {}
    ~Node() override {
        if (deaths_)
            ++*deaths_;
    }
    // A target that is a Node receives the fields in place; a null target or one of another type
    // leads to a new Node. The children are cloned through the same map in both cases.
    Root* clone(CloneMap* map, Root* target) const override {
        Node* copy = dynamic_cast<Node*>(target);
        if (copy) {
            copy->value = value;
            copy->deaths_ = deaths_;
        } else {
            // The copy constructor takes over the source's child handles, so for a moment both
            // nodes share their children. The two assignments below replace them with clones.
            copy = new Node(*this);
        }
        copy->left = cloneAs<Node>(left.get(), map, nullptr);
        copy->right = cloneAs<Node>(right.get(), map, nullptr);
        // The recorded pair lets a later clone through the same map find this copy; without it a
        // node held by two parents would be copied twice. The map may be null.
        recordClone(map, this, copy);
        return copy;
    }
    void dispose() override {
        left = nullptr;
        right = nullptr;
    }
    int value;
    Ptr<Node> left, right;
    int* deaths_;
};

// Has no clone of its own and so shows what the base class answers: null.
class PlainRoot : public virtual Root {};

class Other : public virtual Root {
public:
    explicit Other(int* deaths) : deaths_(deaths) {}
    ~Other() override { ++*deaths_; }
    // The target is ignored, and the copy gets the same counter, so its destruction is counted
    // together with that of the original.
    Root* clone(CloneMap* map, Root*) const override { return new Other(deaths_); }
    int* deaths_;
};

} // namespace

TEST(RootTest, CopyConstructionStartsAtZeroCount) {
    Node a;
    // This object lives on the stack: its count is raised but not released, because a release that
    // ended the count would delete it.
    a.addRef();
    a.addRef();
    a.addRef();
    Node b(a);
    EXPECT_EQ(b.refCount(), 0);
    EXPECT_EQ(a.refCount(), 3);
    EXPECT_LT(a.serial(), b.serial());
}

// Serials come from per-thread blocks: unique over all threads, increasing within each.
TEST(RootTest, SerialsAreUniqueAcrossThreadsAndIncreaseWithinOne) {
    constexpr int perThread = 10000; // more than one block
    std::vector<uint64_t> serials[3];
    std::vector<std::thread> threads;
    // Each thread appends to a list of its own, so no lock is needed, and a list keeps the order
    // in which its thread made the serials.
    for (auto& list : serials)
        threads.emplace_back([&list] {
            for (int i = 0; i < perThread; ++i)
                list.push_back(Node().serial());
        });
    for (auto& t : threads)
        t.join();
    std::vector<uint64_t> all;
    for (const auto& list : serials) {
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        // is_sorted accepts equal neighbours; only together with this check is the order strictly
        // increasing.
        EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
        all.insert(all.end(), list.begin(), list.end());
    }
    // Sorting the 30000 serials brings equal ones from different threads side by side.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// The live count sums all threads: objects made on one thread and destroyed on another, or after
// their maker has ended, count once each.
TEST(RootTest, TheLiveCountFollowsObjectsAcrossThreads) {
    // Other objects may be alive in the process, so the checks compare with this starting count.
    const int64_t before = Root::liveCount();
    std::vector<Ptr<Node>> made(3);
    std::thread maker([&made] {
        for (Ptr<Node>& node : made)
            node = new Node;
    });
    // Joining first makes sure that the maker has ended and that its writes to the vector are
    // visible here.
    maker.join();
    EXPECT_EQ(Root::liveCount(), before + 3);
    Ptr<Node> copy(new Node(*made[0]));
    EXPECT_EQ(Root::liveCount(), before + 4);
    // This destroys the three nodes made by the other thread; the copy made here remains, hence
    // one above the start.
    std::thread destroyer([&made] { made.clear(); });
    destroyer.join();
    EXPECT_EQ(Root::liveCount(), before + 1);
    copy = nullptr;
    EXPECT_EQ(Root::liveCount(), before);
}

TEST(RootTest, ReleaseDestroysAtOneOrZeroAndDropRefNever) {
    int deaths = 0;
    auto* n = new Node(1, &deaths);
    n->addRef();
    n->addRef();
    n->release();
    EXPECT_EQ(n->refCount(), 1);
    EXPECT_EQ(deaths, 0);
    // The count is one at this point, so this release destroys the node; the one before it only
    // lowered the count from two.
    n->release();
    EXPECT_EQ(deaths, 1);

    auto* fresh = new Node(2, &deaths);
    // A fresh node has count zero. dropRef leaves it alive with the count still at zero, and the
    // release below then destroys it.
    fresh->dropRef();
    EXPECT_EQ(fresh->refCount(), 0);
    fresh->release();
    EXPECT_EQ(deaths, 2);
}

TEST(PtrTest, AssignmentAddsBeforeReleasing) {
    int deaths = 0;
    Ptr<Node> a(new Node(1, &deaths));
    Ptr<Node> b(new Node(2, &deaths));
    Node* y = b.get();
    // The first node loses its only handle and is destroyed, while the second is now held by both
    // a and b.
    a = b;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(y->refCount(), 2);
    a = y; // the same pointer: no change
    EXPECT_EQ(y->refCount(), 2);
    Ptr<Node> c(new Node(3, &deaths));
    // The handle holds the only reference. Releasing it before adding the new one would destroy
    // the node that is being assigned.
    c = c.get();
    EXPECT_EQ(c->refCount(), 1);
}

TEST(PtrTest, HandlesFromOneRawPointerShareTheCount) {
    int deaths = 0;
    auto* n = new Node(1, &deaths);
    {
        Ptr<Node> first(n);
        // The count is kept in the object, so a second handle made from the raw pointer, even one
        // of a base type, joins the first. Separate counts would destroy the node twice.
        Ptr<Root> second(n);
        EXPECT_EQ(n->refCount(), 2);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(PtrTest, DetachKeepsTheObjectAlive) {
    int deaths = 0;
    Ptr<Node> a(new Node(1, &deaths));
    // detach gives up the reference without destroying, so the caller has to pass the raw pointer
    // on to a new owner. The handle made below takes it and destroys the node at the end of the
    // test.
    Node* raw = a.detach();
    EXPECT_FALSE(a);
    EXPECT_EQ(raw->refCount(), 0);
    EXPECT_EQ(deaths, 0);
    Ptr<Node> taken(raw);
    EXPECT_EQ(raw->refCount(), 1);
}

TEST(PtrTest, MoveAssignOfTheSameObjectKeepsOneReference) {
    Ptr<Node> a(new Node);
    Ptr<Node> b = a;
    // Two handles hold the node before the move. The reference of the emptied one must be given
    // up, or the node would never be destroyed.
    a = std::move(b);
    EXPECT_EQ(a->refCount(), 1);
}

TEST(PtrTest, ConstHandlesCount) {
    Ptr<const Node> c(new Node);
    Ptr<const Node> d = c;
    EXPECT_EQ(c->refCount(), 2);
}

TEST(CloneTest, SharedNodeIsCopiedOnceWithinOneMap) {
    int deaths = 0;
    Ptr<Node> shared(new Node(7, &deaths));
    Ptr<Node> top(new Node(1, &deaths));
    top->left = shared;
    top->right = shared;

    Ptr<Node> copy = deepCopy(top);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), top.get());
    EXPECT_EQ(copy->left, copy->right);
    EXPECT_NE(copy->left, shared);
    EXPECT_EQ(copy->left->value, 7);
    // The two links of the copied parent are the only references; the clone map leaves none
    // behind.
    EXPECT_EQ(copy->left->refCount(), 2);

    // Another deepCopy does not reuse clones of the first, so the shared node is copied anew.
    Ptr<Node> second = deepCopy(top);
    EXPECT_NE(second->left, copy->left);
}

TEST(CloneTest, CloneIntoTargetKeepsTargetCount) {
    Ptr<Node> src(new Node(5));
    Ptr<Node> target(new Node(0));
    Ptr<Node> extra = target;
    Root* r = src->clone(nullptr, target.get());
    EXPECT_EQ(r, static_cast<Root*>(target.get()));
    EXPECT_EQ(target->value, 5);
    // Only the two handles count: cloning into the target neither adds a reference nor brings over
    // the source's count.
    EXPECT_EQ(target->refCount(), 2);
}

TEST(CloneTest, CloneAsEdgeCases) {
    EXPECT_EQ(cloneAs<Node>(nullptr, nullptr, nullptr), nullptr);
    Ptr<PlainRoot> plain(new PlainRoot);
    EXPECT_EQ(plain->clone(nullptr, nullptr), nullptr);
    EXPECT_EQ(cloneAs<PlainRoot>(plain.get(), nullptr, nullptr), nullptr);

    int deaths = 0;
    Ptr<Other> other(new Other(&deaths));
    // The clone is an Other, which cannot be returned as a Node. The result is null and the copy
    // must not leak; the single death is the copy's, as the original is still held.
    EXPECT_EQ(cloneAs<Node>(other.get(), nullptr, nullptr), nullptr);
    EXPECT_EQ(deaths, 1); // the fresh copy of the wrong type was destroyed
}

namespace {

// Bases at different places in different classes, so that one cast lands at different offsets.
struct CastFirst : virtual Root {
    int a = 1;
};
struct CastSecond : virtual Root {
    int b = 2;
};
struct CastBoth : CastFirst, CastSecond {};
struct CastSecondOnly : CastSecond {};
// More kinds of object than the thread's table has places.
template <int N> struct CastMany : CastSecond { char pad[N + 1] = {}; };
// The fold makes one object of each type from CastMany<0> to the last number. The pad of N + 1
// chars keeps the array from having zero length.
template <int... N> std::vector<std::unique_ptr<Root>> manyKinds(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Root>> objects;
    (objects.push_back(std::make_unique<CastMany<N>>()), ...);
    return objects;
}

// Casts its own virtual bases into each other while it is being built: alone, and as a part of a
// larger class whose virtual bases lie elsewhere.
struct CastWhileBuilt : virtual CastFirst, virtual CastSecond {
    // While this constructor runs, the object's dynamic type is CastWhileBuilt even inside a
    // larger class, yet the distance between the bases follows the larger class. An offset
    // remembered by type alone would be wrong for one of the two. The last operand makes sure that
    // two null results do not count as agreement.
    CastWhileBuilt() {
        CastFirst* first = this;
        agrees =
            fastCast<CastSecond>(first) == dynamic_cast<CastSecond*>(first) && fastCast<CastSecond>(first);
    }
    bool agrees = false;
};
struct CastPadding : virtual Root {
    long more[3] = {};
};
struct CastWhileBuiltInside : CastPadding, CastWhileBuilt {};

} // namespace

TEST(RootTest, FastCastAnswersAsDynamicCast) {
    CastBoth both;
    CastSecondOnly second;
    Node node;
    // Kinds repeat and alternate, so a cast meets both the same type again and a changed one; the
    // null at the end must give null.
    const std::vector<Root*> objects = {&both, &second, &node,   &both,  &both,
                                        &node, &second, &second, nullptr};
    for (Root* object : objects) {
        EXPECT_EQ(fastCast<CastSecond>(object), dynamic_cast<CastSecond*>(object));
        EXPECT_EQ(fastCast<CastFirst>(object), dynamic_cast<CastFirst*>(object));
    }
    // From another static type, the same objects.
    for (CastSecond* object : {static_cast<CastSecond*>(&both), static_cast<CastSecond*>(&second)}) {
        EXPECT_EQ(fastCast<CastFirst>(object), dynamic_cast<CastFirst*>(object));
        EXPECT_EQ(fastCast<CastFirst>(object), dynamic_cast<CastFirst*>(object));
    }
    EXPECT_EQ(fastCast<CastSecond>(static_cast<CastFirst*>(&both))->b, 2);
    const CastFirst* constant = &both;
    EXPECT_EQ(fastCast<const CastSecond>(constant), static_cast<const CastSecond*>(&both));

    const std::vector<std::unique_ptr<Root>> many = manyKinds(std::make_integer_sequence<int, 40>());
    // The second round comes back to the first kinds after 40 have passed through, when their
    // places in the table may hold other kinds. CastMany has no CastFirst base, so the failing
    // answer is checked as well.
    for (int round = 0; round < 2; ++round)
        for (const std::unique_ptr<Root>& object : many) {
            EXPECT_EQ(fastCast<CastSecond>(object.get()), dynamic_cast<CastSecond*>(object.get()));
            EXPECT_EQ(fastCast<CastFirst>(object.get()), nullptr);
        }

    // Alternating the two layouts twice lets an answer found for one be wrongly used for the
    // other, if that can happen.
    for (int round = 0; round < 2; ++round) {
        const CastWhileBuilt alone;
        const CastWhileBuiltInside inside;
        EXPECT_TRUE(alone.agrees);
        EXPECT_TRUE(inside.agrees);
    }
}

TEST(RootTest, DefaultTypeIdIsReadableAndOneWord) {
    Ptr<PlainRoot> p(new PlainRoot);
    std::string name = p->typeId();
    EXPECT_NE(name.find("PlainRoot"), std::string::npos);
    EXPECT_EQ(name.find(' '), std::string::npos);
    EXPECT_EQ(typeNameOf(typeid(std::vector<std::vector<int>>)).find(' '), std::string::npos);
}

namespace {
// Holds creator tag and requested name in call order, for both creators.
std::vector<std::string> asked;
Ptr<Root> creatorA(const std::string& n) {
    asked.push_back("A:" + n);
    return n == "Node" ? Ptr<Root>(new Node(1)) : Ptr<Root>();
}
Ptr<Root> creatorB(const std::string& n) {
    asked.push_back("B:" + n);
    // Also answers to "Node", with another type, so a wrong asking order would show in the object
    // returned.
    return n == "PlainRoot" || n == "Node" ? Ptr<Root>(new PlainRoot) : Ptr<Root>();
}
} // namespace

TEST(RootFactoryTest, AsksInOrderAndStopsAtFirst) {
    RootFactory f;
    EXPECT_FALSE(f.create("Node"));
    f.registerCreator(creatorA);
    f.registerCreator(creatorB);
    asked.clear();
    Ptr<Root> n = f.create("Node");
    EXPECT_TRUE(dynamic_cast<Node*>(n.get()));
    EXPECT_EQ(asked, (std::vector<std::string>{"A:Node"}));

    asked.clear();
    EXPECT_FALSE(f.create("node"));
    EXPECT_FALSE(f.create(""));
    // Two unknown names put to two creators give four calls: the letter case counts, and an empty
    // name is passed on too.
    EXPECT_EQ(asked.size(), 4u);

    // Registering the same creator again adds a second entry instead of replacing the first.
    f.registerCreator(creatorA);
    asked.clear();
    EXPECT_FALSE(f.create("x"));
    EXPECT_EQ(asked, (std::vector<std::string>{"A:x", "B:x", "A:x"}));
}

namespace {
class IFace : public virtual Root {
public:
    int pad = 1;
};
// The IFace part does not start where the Node part does, so the handles can hold different
// addresses for one object and must be compared after conversion.
class Impl : public Node, public IFace {};
} // namespace

TEST(PtrTest, HandlesOfRelatedTypesToOneObjectCompareEqual) {
    Ptr<Impl> impl(new Impl);
    Ptr<IFace> face(impl);
    Ptr<Node> node(impl);
    EXPECT_TRUE(face == impl);
    EXPECT_TRUE(impl == node);
    EXPECT_FALSE(face == Ptr<Impl>(new Impl));
}
