/*
 * Turns the fields of an object into a chain of StorageData nodes, made on demand as a caller
 * steps along. ZEFA_STORAGE opens the list, a field macro adds a node class, a maker overloaded on
 * FieldIndex and a table entry, and ZEFA_STORAGE_END leads on into the base's chain. The nodes
 * hold no values: they read and write the owner, which they keep alive through a handle.
 * StorageFieldTableOf gathers the same fields into a table while compiling, and FieldClone.h uses
 * the copy steps, so nodes, table and copies share one order and one numbering.
 */
#pragma once
// Node templates that present one field of one object as a StorageData node, and the macros with
// which a persistent class declares its chain of stored fields and the table of the same fields.

#include "framework/logging/BaseState.h"
#include "framework/storage/IStorage.h"
#include "framework/storage/StorageFields.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <list>
#include <type_traits>
#include <utility>

namespace ZEFA {

// An empty type that serves overload choice alone: zefaField, zefaConstField, zefaInfo and
// zefaCopy are overloaded on it, so the field is picked while compiling. FieldIndex<3> does not
// convert to FieldIndex<2>, so an index without an overload stops the build.
template <int N> struct FieldIndex {};

// Holds the owner object alive while the node lives.
template <class Class> class StorageDataImplBase : public virtual StorageData {
public:
    explicit StorageDataImplBase(const Ptr<Class>& o) : owner(o) {}
    DataType typeCode() const override { return dtUnknown; }
    // Element nodes of arrays and lists keep this empty name; the node classes made by the field
    // macros override it with the field's name.
    std::string name() const override { return std::string(); }

    // Derived nodes hold bare pointers or iterators into this object, which would dangle if the
    // node did not share in owning it.
    Ptr<Class> owner;

protected:
    // Copies of an element node (the next one, a clone) take the loggers of the node they copy; a node
    // built afresh, the first element included, starts without any.
    void takeLoggers(const Logger& from) {
        attached = from.attached;
        fallback = from.fallback;
    }
};

// A data member of type T.
template <class T, class Class>
class StorageDataImplAttr : public StorageDataImplBase<Class>, public StorageDataTyped<T> {
public:
    // `m` has to point into the object that `o` holds, since that handle is what keeps the pointer
    // good.
    StorageDataImplAttr(const Ptr<Class>& o, T* m) : StorageDataImplBase<Class>(o), member(m) {}
    DataType typeCode() const override { return storageTypeCode<T>(); }

    // Reads and writes go straight through this pointer: no setter of the class runs, and a write
    // cannot be refused. A field whose change must be checked or followed by other work needs
    // ZEFA_FUNC instead.
    T* member;

protected:
    bool readTyped(T& target) const override {
        target = *member;
        return true;
    }
    bool writeTyped(const T& value) override {
        *member = value;
        return true;
    }
};

// A value reached through the owner's getter and setter (the field class supplies both calls).
template <class T, class Class>
class StorageDataImplFunc : public StorageDataImplBase<Class>, public StorageDataTyped<T> {
public:
    using StorageDataImplBase<Class>::StorageDataImplBase;
    DataType typeCode() const override { return storageTypeCode<T>(); }
};

// One element of a fixed-length array.
template <class T, class Class>
class StorageDataImplArrayIndex : public StorageDataImplBase<Class>, public StorageDataTyped<T> {
public:
    // Takes the array's first element, its length and this node's position. The node carries all
    // three so that next() can make the neighbour without going back to the field node.
    StorageDataImplArrayIndex(const Ptr<Class>& o, T* f, uint32_t c, uint32_t i)
        : StorageDataImplBase<Class>(o), first(f), count(c), index(i) {}
    DataType typeCode() const override { return storageTypeCode<T>(); }
    Ptr<StorageData> next() override {
        // With a count of 3, the node at index 1 goes on to 2, and the node at index 2 finds 2 + 1
        // >= 3 and ends the walk.
        if (index + 1 >= count)
            return nullptr;
        // Walking on makes a new node and leaves this one where it is, so a caller may keep both.
        auto* n = new StorageDataImplArrayIndex(this->owner, first, count, index + 1);
        n->takeLoggers(*this);
        return Ptr<StorageData>(n);
    }
    Ptr<const StorageData> constNext() const override {
        // next() changes nothing in this node, so const is lifted just to share its code; the
        // caller still receives a handle to a const node.
        return const_cast<StorageDataImplArrayIndex*>(this)->next();
    }
    // Hand-written: a node copies its place in the owner.
    Root* clone(CloneMap* map, Root* target) const override {
        // A target that is a node of this class is filled in place; otherwise a new node is made.
        auto* copy = ZEFA::fastCast<StorageDataImplArrayIndex>(target);
        if (!copy)
            copy = new StorageDataImplArrayIndex(this->owner, first, count, index);
        // The copy gets the same owner and the same position, not a copy of the element: a write
        // through the cloned node changes the original object.
        copy->owner = this->owner;
        copy->first = first;
        copy->count = count;
        copy->index = index;
        copyBaseState(*this, *copy);
        recordClone(map, this, copy);
        return copy;
    }

    T* first;
    uint32_t count;
    uint32_t index;

protected:
    bool readTyped(T& target) const override {
        // An index at or past the count answers false and leaves `target` as it was; writeTyped
        // refuses in the same way and leaves the array untouched.
        if (index >= count)
            return false;
        target = first[index];
        return true;
    }
    bool writeTyped(const T& value) override {
        if (index >= count)
            return false;
        first[index] = value;
        return true;
    }
};

// A fixed-length array: the size cannot change.
template <class T, class Class> class StorageDataImplArray : public StorageDataImplBase<Class> {
public:
    // `f` may be null, in which case elements() gives no node even when `c` is not 0.
    StorageDataImplArray(const Ptr<Class>& o, T* f, uint32_t c)
        : StorageDataImplBase<Class>(o), count(c), first(f) {}
    DataType typeCode() const override { return dtBlock; }
    // The number of a block is its length, so the count can be read here before the elements are
    // walked.
    uint32_t getULong() const override { return count; }
    // Nothing is resized: for an array of 3, setting 3 succeeds as a mere check, while 2 and 4 are
    // refused.
    bool setULong(const uint32_t& n) override { return n == count; }
    Ptr<StorageData> elements() override {
        // An empty array gives null rather than a node without an element, so a walk can start
        // with a plain null test.
        if (count == 0 || !first)
            return nullptr;
        return Ptr<StorageData>(new StorageDataImplArrayIndex<T, Class>(this->owner, first, count, 0));
    }
    Ptr<const StorageData> constElements() const override {
        return const_cast<StorageDataImplArray*>(this)->elements();
    }

    uint32_t count;
    T* first;
};

// Resizes a standard list, appending value-initialised elements.
template <class List> bool resizeList(List& list, uint32_t n) {
    // A list of 5 set to 3 loses its last two elements; set to 7 it gains two, which are empty
    // handles, empty strings or zeros by element type.
    list.resize(n);
    return true;
}

// Tells lists of handles from lists of plain values. It picks the specialisation of
// StorageDataImplIterIndex and the branch taken in copyListInClone.
template <class E> struct IsPtr : std::false_type {};
// Pointee is the class behind the handle, needed to cast a Ptr<Root> back to the element's own
// type.
template <class X> struct IsPtr<Ptr<X>> : std::true_type { using Pointee = X; };

// Position of one list element: walking on and copying, shared by the element node kinds.
template <class List, class Class, class Derived>
class StorageDataImplIterPos : public StorageDataImplBase<Class> {
public:
    using Iterator = typename List::iterator;
    // `c` must be at a real element when next() is to be called, as next() steps forward without a
    // test. elements() and next() keep to this: both return null instead of making a node at the
    // end.
    StorageDataImplIterPos(const Ptr<Class>& o, Iterator c, Iterator e)
        : StorageDataImplBase<Class>(o), current(c), end(e) {}
    Ptr<StorageData> next() override {
        Iterator n = std::next(current);
        if (n == end)
            return nullptr;
        // Derived is the concrete node class, passed in by that class itself. Making a Derived
        // here gives the neighbour the right read and write functions, which this shared base does
        // not have.
        auto* node = new Derived(this->owner, n, end);
        node->takeLoggers(*this);
        return Ptr<StorageData>(node);
    }
    Ptr<const StorageData> constNext() const override {
        return const_cast<StorageDataImplIterPos*>(this)->next();
    }
    // Hand-written: a node copies its place in the owner.
    Root* clone(CloneMap* map, Root* target) const override {
        // A target of the concrete node class is reused, otherwise a node is made. The copy then
        // stands at the same element of the same list, and writes through it reach the original
        // owner.
        auto* copy = ZEFA::fastCast<Derived>(target);
        if (!copy)
            copy = new Derived(this->owner, current, end);
        copy->owner = this->owner;
        copy->current = current;
        copy->end = end;
        // The class is named explicitly because the two arguments differ in type: *this is seen as
        // the shared base here, *copy as a Derived.
        copyBaseState<StorageDataImplIterPos>(*this, *copy);
        recordClone(map, this, copy);
        return copy;
    }

    // Both iterators belong to the owner's list and last only as long as that list keeps them
    // valid. After a resize, fetch element nodes anew through elements() instead of going on with
    // older ones.
    Iterator current;
    Iterator end;
};

// One element of a list of handles, strings or unsigned numbers.
template <class List, class Class, class E = typename List::value_type, bool = IsPtr<E>::value>
class StorageDataImplIterIndex;

// Handles of whatever class travel as Ptr<Root>: a read widens the element to Root, a write
// narrows it with fastCast. Callers thus need one value type for lists of different object
// classes.
template <class List, class Class, class E>
class StorageDataImplIterIndex<List, Class, E, true>
    : public StorageDataImplIterPos<List, Class, StorageDataImplIterIndex<List, Class, E, true>>,
      public StorageDataTyped<Ptr<Root>> {
public:
    using StorageDataImplIterPos<List, Class, StorageDataImplIterIndex>::StorageDataImplIterPos;
    DataType typeCode() const override { return dtRootRef; }

protected:
    using X = typename IsPtr<E>::Pointee;
    bool readTyped(Ptr<Root>& target) const override {
        // A node at the end has no element: it answers false and leaves `target` unchanged, so the
        // iterator is not dereferenced there.
        if (this->current == this->end)
            return false;
        target = Ptr<Root>(*this->current);
        return true;
    }
    // An object of the wrong class leaves an empty handle; the write still succeeds.
    bool writeTyped(const Ptr<Root>& value) override {
        if (this->current == this->end)
            return false;
        *this->current = Ptr<X>(ZEFA::fastCast<X>(value.get()));
        return true;
    }
};

// Elements that are no handles are read and written as their own type E, whose code comes from
// StorageTypeCode; an element type without a code does not compile.
template <class List, class Class, class E>
class StorageDataImplIterIndex<List, Class, E, false>
    : public StorageDataImplIterPos<List, Class, StorageDataImplIterIndex<List, Class, E, false>>,
      public StorageDataTyped<E> {
public:
    using StorageDataImplIterPos<List, Class, StorageDataImplIterIndex>::StorageDataImplIterPos;
    DataType typeCode() const override { return storageTypeCode<E>(); }
    // Asked for an object, a string or number element answers with success and an empty handle.
    // False is kept for a node that stands at no element, so the two cases can be told apart.
    bool readRootRef(Ptr<Root>& target) const override {
        if (this->current == this->end)
            return false;
        target = nullptr;
        return true;
    }
    // A plain value cannot take an object, so the write is refused, an empty handle included.
    bool writeRootRef(const Ptr<Root>&) override { return false; }

protected:
    bool readTyped(E& target) const override {
        if (this->current == this->end)
            return false;
        target = *this->current;
        return true;
    }
    // The value is assigned to the element in the owner's list itself; the list's length and the
    // node's position stay as they are.
    bool writeTyped(const E& value) override {
        if (this->current == this->end)
            return false;
        *this->current = value;
        return true;
    }
};

// A standard list of the owner: its size, a resize, and element nodes from first to last.
template <class List, class Class> class StorageDataImplIter : public StorageDataImplBase<Class> {
public:
    // Keeps a pointer to the list, not to its elements, so this node stays usable across a resize,
    // unlike the element nodes it gave out before.
    StorageDataImplIter(const Ptr<Class>& o, List* l) : StorageDataImplBase<Class>(o), list(l) {}
    DataType typeCode() const override { return dtBlock; }
    // The size is read from the list at each call, so it follows elements added or removed by
    // other code; it is narrowed to 32 bits.
    uint32_t getULong() const override { return static_cast<uint32_t>(list->size()); }
    // To fill a list from stored values, set the length first and then walk elements(): writing
    // through element nodes does not append.
    bool setULong(const uint32_t& n) override { return resizeList(*list, n); }
    Ptr<StorageData> elements() override {
        // For an empty list begin() equals end(), and a node made there would break the rule that
        // next() relies on.
        if (list->empty())
            return nullptr;
        return Ptr<StorageData>(
            new StorageDataImplIterIndex<List, Class>(this->owner, list->begin(), list->end()));
    }
    Ptr<const StorageData> constElements() const override {
        return const_cast<StorageDataImplIter*>(this)->elements();
    }

    List* list;
};

// The first node of an object's chain: the node of the class's first field, holding the object.
template <class Class> Ptr<StorageData> storageChain(Class* object) {
    // For a class that declares no fields, FieldIndex<0> selects the overload made by
    // ZEFA_STORAGE_END, so its chain is simply that of its base, and null when the base has none.
    return Class::zefaField(Ptr<Class>(object), FieldIndex<0>{});
}
// Nodes hold a Ptr<Class>, so const is lifted to make the handle; it comes back in the returned
// type, which points to a const node.
template <class Class> Ptr<const StorageData> constStorageChain(const Class* object) {
    return Class::zefaConstField(Ptr<Class>(const_cast<Class*>(object)), FieldIndex<0>{});
}

// ---- Field tables -------------------------------------------------------------------------------

// The node of field I of Class, for an owner passed as void*.
template <class Class, int I> Ptr<StorageData> storageFieldNode(void* owner) {
    // `owner` must be an address that was a Class* when it became void*. A pointer to a base or
    // derived part may differ in address, and this cast cannot correct it.
    return Class::zefaField(Ptr<Class>(static_cast<Class*>(owner)), FieldIndex<I>{});
}

// Takes the entry by value and returns the changed copy, so it can run while the constant table is
// built. Entries of plain values, arrays and accessors all get a node function this way.
constexpr StorageField withFieldNode(StorageField field, Ptr<StorageData> (*node)(void*)) {
    field.node = node;
    return field;
}

// A base whose chain is empty: the storageData it has is IStorage's.
template <class Base, class = void> constexpr bool storageChainEnds = false;
// The type of &Base::storageData names the class that declares the function, not Base. A class
// that merely inherits it therefore still shows IStorage here, while an override along the way
// shows another class and makes this false.
template <class Base>
constexpr bool storageChainEnds<Base, std::void_t<decltype(&Base::storageData)>> =
    std::is_same_v<decltype(&Base::storageData), Ptr<StorageData> (IStorage::*)()>;
// A base whose chain is the one the field macros gave it or a class above it.
template <class Base, class = void> constexpr bool storageChainOfMacros = false;
// ZefaSelf is inherited too and names the nearest class with the field macros. If B uses the
// macros and C derives from B without adding storageData, both name B and this holds for C. If C
// writes storageData by hand, the pointer type names C, ZefaSelf still names B, and it is false.
template <class Base>
constexpr bool
    storageChainOfMacros<Base, std::void_t<typename Base::ZefaSelf, decltype(&Base::storageData)>> =
        std::is_same_v<decltype(&Base::storageData), Ptr<StorageData> (Base::ZefaSelf::*)()>;

// Declared ahead because this template and StorageChainNext refer to each other: the table of a
// class needs its base's, and so on upwards until a base without macros ends the recursion.
template <class Class> struct StorageFieldTableOf;

// Where the chain of Class goes after its own fields. A base with a chain written by hand has no table,
// and then neither has Class.
template <class Class, class Base = typename Class::ZefaBase, bool = storageChainOfMacros<Base>>
struct StorageChainNext {
    // Reached when the base's chain does not come from the macros. If that chain is empty, nothing
    // follows and a table can be complete. If it was written by hand, its fields would be lost, so
    // `tabled` is false. The table pointer is null in both cases, so `tabled` is what tells them
    // apart.
    static constexpr bool tabled = storageChainEnds<Base>;
    static constexpr const StorageFieldTable* table = nullptr;
    static constexpr void* (*toBase)(void*) = nullptr;
};
// The base's chain comes from the macros, so the table goes on in that of Next, the class that
// declared them. Base itself may be a class in between that adds no fields.
template <class Class, class Base> struct StorageChainNext<Class, Base, true> {
    using Next = typename Base::ZefaSelf;
    // Taken over from the base: one chain written by hand at some level leaves the macro classes
    // built upon it without a table as well.
    static constexpr bool tabled = StorageFieldTableOf<Next>::tabled;
    static constexpr const StorageFieldTable* table = &StorageFieldTableOf<Next>::table;
    // Converts the owner for use with the next table. The casts must name the real classes step by
    // step, because a base part may lie at another address than the whole object, and void*
    // carries no type from which to work out the shift.
    static void* toBase(void* owner) {
        return static_cast<Next*>(static_cast<Base*>(static_cast<Class*>(owner)));
    }
};

// The table of Class: an entry per field of its own, from the field macros, then its base's table.
template <class Class> struct StorageFieldTableOf {
    using Next = StorageChainNext<Class>;
    // The number of own fields, without those of the bases; they are counted in their own tables.
    static constexpr int count = Class::zefaFieldCount_;
    template <int... I>
    static constexpr std::array<StorageField, sizeof...(I) + 1> build(std::integer_sequence<int, I...>) {
        return {withFieldNode(Class::zefaInfo(FieldIndex<I>{}), &storageFieldNode<Class, I>)...,
                StorageField{}};
    }
    // Sized count + 1 to match build(): with two fields the array holds three entries, of which a
    // walk by `count` uses the first two.
    static constexpr std::array<StorageField, count + 1> fields =
        build(std::make_integer_sequence<int, count>{});
    static constexpr bool tabled = Next::tabled;
    // Links the own entries to the next table. An owner that fits these entries has to pass
    // through toBase before it is used with the entries of the next one.
    static constexpr StorageFieldTable table{fields.data(), static_cast<uint32_t>(count), Next::table,
                                             Next::toBase};
};

template <class Class> const StorageFieldTable* storageFieldTableOf(Class* object, void*& owner) {
    // Decided while compiling. For a class whose chain is not fully described, `owner` is left as
    // it was and the answer is null.
    if constexpr (StorageFieldTableOf<Class>::tabled) {
        // Stores the address as a Class*, the exact type that the entry functions and
        // storageFieldNode cast back to.
        owner = object;
        return &StorageFieldTableOf<Class>::table;
    } else {
        return nullptr;
    }
}

// ---- Copies made from the field list (framework/storage/FieldClone.h) -----------------------------

// A stored value within a deep copy: an object handle becomes the copy of its object, made once per
// map; any other value stays as it is.
template <class T> void copiedInClone(T&, CloneMap*) {}
// For a Ptr<Root> this plain function wins over the template above, which does nothing. So fields
// that hand out a Ptr<Root>, such as those of ZEFA_REF, are copied deeply, and strings and numbers
// pass unchanged. An empty handle stays empty.
inline void copiedInClone(Ptr<Root>& value, CloneMap* map) {
    if (value)
        value = Ptr<Root>(cloneShared(value.get(), map, nullptr));
}

// A stored list within a deep copy: handles become handles to copies of their objects (an empty
// handle, or a copy of another kind, an empty handle), other elements are copied as they are.
template <class List> void copyListInClone(const List& from, List& to, CloneMap* map) {
    using E = typename List::value_type;
    // Handles need their objects copied, while for other element types a plain assignment will do.
    // The unused branch is not compiled for a given list type, so plain lists need no Pointee.
    if constexpr (IsPtr<E>::value) {
        using X = typename IsPtr<E>::Pointee;
        // Filled apart and moved in at the end, so that elements which `to` already held, as in a
        // reused target, are replaced and not added to. Order and length follow `from`, with empty
        // handles keeping their places.
        List copied;
        for (const E& element : from)
            copied.push_back(element ? E(cloneAs<X>(element.get(), map)) : E());
        to = std::move(copied);
    } else {
        to = from;
    }
}

} // namespace ZEFA

// ---- Declaring the stored fields of a persistent class ---------------------------------------------
//
//   class Foo : public Bar {            // Bar persistent, or ZEFA::IStorage for none
//       ZEFA_STORAGE(Foo, Bar)          // and ZEFA_STORAGE_DEFINE(Foo) in Foo's source file
//       ZEFA_ATTR(double, weight, weight_)
//       ZEFA_FUNC(std::string, label, label, setLabel)
//       ZEFA_REF(IItem, item_value, item_)
//       ZEFA_ARRAY(int32_t, pos_value, pos_)
//       ZEFA_LIST(std::list<Ptr<IVehicle>>, vehicle_list, *self)
//       ZEFA_STORAGE_END
//   };
//
// Fields are visited in declaration order, then the base's chain. Each field is a nested class
// StorageDataImpl_<field>, an entry of the class's field table (StorageFields.h), which documents
// walk without making nodes, and a copy step (zefaCopy) for the copies of FieldClone.h. Expressions
// may use `self`, the owner object. A field macro of another folder that builds on ZEFA_FIELD_MAKER_
// gets an entry that hands out the field's node, and no copy step.

// The chain's entry points are defined once, in the class's source file, by ZEFA_STORAGE_DEFINE(Class):
// the node classes are then emitted there alone. Class templates and classes without a source file use
// ZEFA_STORAGE_INLINE instead.
#define ZEFA_STORAGE(Class, Base)                                                                            \
public:                                                                                                      \
    ZEFA::Ptr<ZEFA::StorageData> storageData() override;                                                     \
    ZEFA::Ptr<const ZEFA::StorageData> constStorageData() const override;                                    \
    const ZEFA::StorageFieldTable* storageFieldTable(void*& owner) override;                                 \
    ZEFA_STORAGE_CHAIN_(Class, Base)

// The bodies name makers and tables that the field macros declare further down. This works because
// member functions written inside a class are compiled only once the class is complete.
#define ZEFA_STORAGE_INLINE(Class, Base)                                                                     \
public:                                                                                                      \
    ZEFA::Ptr<ZEFA::StorageData> storageData() override {                                                    \
        return ZEFA::storageChain<Class>(this);                                                              \
    }                                                                                                        \
    ZEFA::Ptr<const ZEFA::StorageData> constStorageData() const override {                                   \
        return ZEFA::constStorageChain<Class>(this);                                                         \
    }                                                                                                        \
    const ZEFA::StorageFieldTable* storageFieldTable(void*& owner) override {                                \
        return ZEFA::storageFieldTableOf<Class>(this, owner);                                                \
    }                                                                                                        \
    ZEFA_STORAGE_CHAIN_(Class, Base)

// A class that uses ZEFA_STORAGE needs this once: without it the three virtual functions stay
// undefined and linking fails, and with a second one they are defined twice.
#define ZEFA_STORAGE_DEFINE(Class)                                                                           \
    ZEFA::Ptr<ZEFA::StorageData> Class::storageData() {                                                      \
        return ZEFA::storageChain<Class>(this);                                                              \
    }                                                                                                        \
    ZEFA::Ptr<const ZEFA::StorageData> Class::constStorageData() const {                                     \
        return ZEFA::constStorageChain<Class>(this);                                                         \
    }                                                                                                        \
    const ZEFA::StorageFieldTable* Class::storageFieldTable(void*& owner) {                                  \
        return ZEFA::storageFieldTableOf<Class>(this, owner);                                                \
    }

// Remembers the value of __COUNTER__ at the head of the list; field indices are distances from it.
// ZefaSelf and ZefaBase let later macros name the class and its base without being told again. A
// derived class that uses the macros hides these names with its own, and the base's stay reachable
// through ZefaBase.
#define ZEFA_STORAGE_CHAIN_(Class, Base)                                                                     \
    using ZefaSelf = Class;                                                                                  \
    using ZefaBase = Base;                                                                                   \
    static constexpr int zefaCounterBase_ = __COUNTER__;

// Gives the node its name and its way onward. next() asks for the maker of index + 1: the
// following field, or after the last field the overload of ZEFA_STORAGE_END, which enters the
// base's chain. A field may ask for one declared later because the bodies of nested classes are
// compiled after the whole enclosing class has been seen.
#define ZEFA_FIELD_LINKS_(field)                                                                             \
    std::string name() const override {                                                                      \
        return #field;                                                                                       \
    }                                                                                                        \
    ZEFA::Ptr<ZEFA::StorageData> next() override {                                                           \
        return ZefaSelf::zefaField(this->owner, ZEFA::FieldIndex<zefaIndex_##field + 1>{});                  \
    }                                                                                                        \
    ZEFA::Ptr<const ZEFA::StorageData> constNext() const override {                                          \
        return ZefaSelf::zefaConstField(this->owner, ZEFA::FieldIndex<zefaIndex_##field + 1>{});             \
    }

// Makes the node for one index. `self` is declared so that the extra arguments, such as
// &self->member, can refer to the owner; they are passed to the node's constructor after the
// owner. __VA_OPT__ adds the comma only when there are such arguments, so fields with accessors
// use the same macro. The const maker returns the same kind of node behind a const handle.
#define ZEFA_FIELD_NODE_MAKER_(field, ...)                                                                   \
    static ZEFA::Ptr<ZEFA::StorageData> zefaField(const ZEFA::Ptr<ZefaSelf>& owner,                          \
                                                  ZEFA::FieldIndex<zefaIndex_##field>) {                     \
        [[maybe_unused]] ZefaSelf* self = owner.get();                                                       \
        return ZEFA::Ptr<ZEFA::StorageData>(new StorageDataImpl_##field(owner __VA_OPT__(, ) __VA_ARGS__));  \
    }                                                                                                        \
    static ZEFA::Ptr<const ZEFA::StorageData> zefaConstField(const ZEFA::Ptr<ZefaSelf>& owner,               \
                                                             ZEFA::FieldIndex<zefaIndex_##field> i) {        \
        return zefaField(owner, i);                                                                          \
    }

// The field's entry in the class's field table.
#define ZEFA_FIELD_TABLE_ENTRY_(field, ...)                                                                  \
    static constexpr ZEFA::StorageField zefaInfo(ZEFA::FieldIndex<zefaIndex_##field>) {                      \
        return __VA_ARGS__;                                                                                  \
    }

// The field's maker, for a field that the table reaches through its node.
#define ZEFA_FIELD_MAKER_(field, ...)                                                                        \
    ZEFA_FIELD_NODE_MAKER_(field __VA_OPT__(, ) __VA_ARGS__)                                                 \
    ZEFA_FIELD_TABLE_ENTRY_(field, ZEFA::StorageField::nodeField(#field))

// If the base value was 10, the first field draws 11 and gets 11 - 10 - 1 = 0, and the second
// draws 12 and gets 1. Nothing else may use __COUNTER__ between ZEFA_STORAGE and ZEFA_STORAGE_END:
// it would leave a gap, and the field before the gap would find no maker for its next index, which
// stops the build.
#define ZEFA_FIELD_INDEX_(field, counter)                                                                    \
    static constexpr int zefaIndex_##field = (counter)-zefaCounterBase_ - 1;

// A plain data member.
#define ZEFA_ATTR(T, field, member) ZEFA_ATTR_(T, field, member, __COUNTER__)
// The node and the table entry both reach the member by address, so neither runs a setter. In the
// table's function the address passes through a T* before it becomes void*; a member that does not
// fit T is thus caught by the compiler. zefaCopy assigns member to member, and being a template it
// is compiled just for classes whose clone uses it, so a member that cannot be copied does no harm
// elsewhere.
#define ZEFA_ATTR_(T, field, member, counter)                                                                \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplAttr<T, ZefaSelf> {                          \
    public:                                                                                                  \
        using ZEFA::StorageDataImplAttr<T, ZefaSelf>::StorageDataImplAttr;                                   \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_NODE_MAKER_(field, &self->member)                                                             \
    ZEFA_FIELD_TABLE_ENTRY_(field, ZEFA::StorageField::valueField<T>(#field, [](void* o) -> void* {          \
                                ZefaSelf* self = static_cast<ZefaSelf*>(o);                                  \
                                T* at = &self->member;                                                       \
                                return at;                                                                   \
                            }))                                                                              \
    template <class S>                                                                                       \
    static void zefaCopy(ZEFA::FieldIndex<zefaIndex_##field>, const S& from, S& to, ZEFA::CloneMap*) {       \
        to.member = from.member;                                                                             \
    }

// A value reached through getter() and bool setter(const T&).
#define ZEFA_FUNC(T, field, getter, setter) ZEFA_FUNC_(T, field, getter, setter, __COUNTER__)
// Wraps getter and setter in two static functions on void*, which the node, the table entry and
// the copy step share, so a value passes the same checks on each way. The setter must return bool,
// as its answer becomes the result of the write. A copy calls the setter on the target with the
// getter's value, for instance to.setLabel(from.label()), so whatever the setter does besides
// storing happens in a clone too.
#define ZEFA_FUNC_(T, field, getter, setter, counter)                                                        \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    static bool zefaGet_##field(void* o, void* target) {                                                     \
        *static_cast<T*>(target) = static_cast<ZefaSelf*>(o)->getter();                                      \
        return true;                                                                                         \
    }                                                                                                        \
    static bool zefaSet_##field(void* o, const void* value) {                                                \
        return static_cast<ZefaSelf*>(o)->setter(*static_cast<const T*>(value));                             \
    }                                                                                                        \
    ZEFA_ACCESS_FIELD_(T, field)

// The node and table entry of a field reached through zefaGet_<field> and zefaSet_<field>.
#define ZEFA_ACCESS_FIELD_(T, field)                                                                         \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplFunc<T, ZefaSelf> {                          \
    public:                                                                                                  \
        using ZEFA::StorageDataImplFunc<T, ZefaSelf>::StorageDataImplFunc;                                   \
        ZEFA_FIELD_LINKS_(field)                                                                             \
                                                                                                             \
    protected:                                                                                               \
        bool readTyped(T& target) const override { return zefaGet_##field(this->owner.get(), &target); }     \
        bool writeTyped(const T& value) override { return zefaSet_##field(this->owner.get(), &value); }      \
    };                                                                                                       \
    ZEFA_FIELD_NODE_MAKER_(field)                                                                            \
    ZEFA_FIELD_TABLE_ENTRY_(field,                                                                           \
                            ZEFA::StorageField::accessField<T>(#field, &zefaGet_##field, &zefaSet_##field))  \
    template <class S>                                                                                       \
    static void zefaCopy(ZEFA::FieldIndex<zefaIndex_##field>, const S& from, S& to, ZEFA::CloneMap* map) {   \
        T value{};                                                                                           \
        zefaGet_##field(const_cast<S*>(&from), &value);                                                      \
        ZEFA::copiedInClone(value, map);                                                                     \
        zefaSet_##field(&to, &value);                                                                        \
    }

// A handle member Ptr<X>; an object of another class is refused.
#define ZEFA_REF(X, field, member) ZEFA_REF_(X, field, member, __COUNTER__)
// The field is handed out as Ptr<Root> and cast back to X on writing. An empty handle is accepted
// and clears the member. A non-empty one that is no X is refused and the member keeps its object,
// unlike a list element, which becomes empty in that case. In a deep copy the target receives the
// copy of the object, not a share in the original.
#define ZEFA_REF_(X, field, member, counter)                                                                 \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    static bool zefaGet_##field(void* o, void* target) {                                                     \
        *static_cast<ZEFA::Ptr<ZEFA::Root>*>(target) =                                                       \
            ZEFA::Ptr<ZEFA::Root>(static_cast<ZefaSelf*>(o)->member);                                        \
        return true;                                                                                         \
    }                                                                                                        \
    static bool zefaSet_##field(void* o, const void* v) {                                                    \
        const ZEFA::Ptr<ZEFA::Root>& value = *static_cast<const ZEFA::Ptr<ZEFA::Root>*>(v);                  \
        X* typed = ZEFA::fastCast<X>(value.get());                                                           \
        if (value && !typed)                                                                                 \
            return false;                                                                                    \
        static_cast<ZefaSelf*>(o)->member = typed;                                                           \
        return true;                                                                                         \
    }                                                                                                        \
    ZEFA_ACCESS_FIELD_(ZEFA::Ptr<ZEFA::Root>, field)

// A fixed-length array member (C array or std::array).
#define ZEFA_ARRAY(T, field, member) ZEFA_ARRAY_N(T, field, std::data(self->member), std::size(self->member))
// An array given by its first element and count expressions.
#define ZEFA_ARRAY_N(T, field, first, count) ZEFA_ARRAY_N_(T, field, first, count, __COUNTER__)
// `first` and `count` are expressions in terms of `self`, expanded anew in each function and
// evaluated at each call. zefaCopy uses this: it reads source address and length while `self` is
// the original, then points `self` at the copy, so that the same `first` now names the target's
// array. The length comes from the original, so the copy's array must have room for as many
// elements before this step runs.
#define ZEFA_ARRAY_N_(T, field, first, count, counter)                                                       \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplArray<T, ZefaSelf> {                         \
    public:                                                                                                  \
        using ZEFA::StorageDataImplArray<T, ZefaSelf>::StorageDataImplArray;                                 \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_NODE_MAKER_(field, (first), static_cast<uint32_t>(count))                                     \
    ZEFA_FIELD_TABLE_ENTRY_(field, ZEFA::StorageField::arrayField<T>(                                        \
                                       #field,                                                               \
                                       [](void* o) -> void* {                                                \
                                           [[maybe_unused]] ZefaSelf* self = static_cast<ZefaSelf*>(o);      \
                                           T* at = (first);                                                  \
                                           return at;                                                        \
                                       },                                                                    \
                                       [](void* o) -> uint32_t {                                             \
                                           [[maybe_unused]] ZefaSelf* self = static_cast<ZefaSelf*>(o);      \
                                           return static_cast<uint32_t>(count);                              \
                                       }))                                                                   \
    template <class S>                                                                                       \
    static void zefaCopy(ZEFA::FieldIndex<zefaIndex_##field>, const S& from, S& to, ZEFA::CloneMap*) {       \
        S* self = const_cast<S*>(&from);                                                                     \
        const T* source = (first);                                                                           \
        const auto n = static_cast<uint32_t>(count);                                                         \
        self = &to;                                                                                          \
        std::copy_n(source, n, (first));                                                                     \
    }

// A standard list of handles, strings or unsigned numbers.
#define ZEFA_LIST(ListType, field, list) ZEFA_LIST_(ListType, field, list, __COUNTER__)
// The cast to ListType& lets the owner itself be the list: with *self as the expression it picks
// the list part of the object, and a copy then replaces that part alone. In zefaCopy the source
// reference must be bound before `self` moves to the copy, because the expression is evaluated
// afresh for the target. The table entry reaches the list through its node, as this uses
// ZEFA_FIELD_MAKER_.
#define ZEFA_LIST_(ListType, field, list, counter)                                                           \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplIter<ListType, ZefaSelf> {                   \
    public:                                                                                                  \
        using ZEFA::StorageDataImplIter<ListType, ZefaSelf>::StorageDataImplIter;                            \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, &static_cast<ListType&>(list))                                                  \
    template <class S>                                                                                       \
    static void zefaCopy(ZEFA::FieldIndex<zefaIndex_##field>, const S& from, S& to, ZEFA::CloneMap* map) {   \
        S* self = const_cast<S*>(&from);                                                                     \
        const ListType& source = static_cast<ListType&>(list);                                               \
        self = &to;                                                                                          \
        ZEFA::copyListInClone(source, static_cast<ListType&>(list), map);                                    \
    }

// Ends the chain in the base's chain.
#define ZEFA_STORAGE_END ZEFA_STORAGE_END_(__COUNTER__)
// The counter arrives as an argument, so its three uses here see one value; writing __COUNTER__
// three times would give three. With a base value of 10 and two fields drawing 11 and 12, it is
// 13, and 13 - 10 - 1 = 2 is both the field count and the index after the last field. The maker
// for that index names ZefaBase in its call to switch off virtual dispatch: a virtual call would
// start the owner's own chain again and the walk would not end.
#define ZEFA_STORAGE_END_(counter)                                                                           \
    static constexpr int zefaFieldCount_ = (counter)-zefaCounterBase_ - 1;                                   \
    static ZEFA::Ptr<ZEFA::StorageData> zefaField(const ZEFA::Ptr<ZefaSelf>& owner,                          \
                                                  ZEFA::FieldIndex<(counter)-zefaCounterBase_ - 1>) {        \
        return owner->ZefaBase::storageData();                                                               \
    }                                                                                                        \
    static ZEFA::Ptr<const ZEFA::StorageData> zefaConstField(                                                \
        const ZEFA::Ptr<ZefaSelf>& owner, ZEFA::FieldIndex<(counter)-zefaCounterBase_ - 1>) {                \
        return static_cast<const ZefaSelf*>(owner.get())->ZefaBase::constStorageData();                      \
    }
