#pragma once
// Node templates that present one field of one object as a StorageData node, and the macros with
// which a persistent class declares its chain of stored fields.

#include "framework/logging/BaseState.h"
#include "framework/storage/IStorage.h"

#include <iterator>
#include <list>
#include <type_traits>

namespace ZEFA {

template <int N> struct FieldIndex {};

// Holds the owner object alive while the node lives.
template <class Class> class StorageDataImplBase : public virtual StorageData {
public:
    explicit StorageDataImplBase(const Ptr<Class>& o) : owner(o) {}
    DataType typeCode() const override { return dtUnknown; }
    std::string name() const override { return std::string(); }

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
    StorageDataImplAttr(const Ptr<Class>& o, T* m) : StorageDataImplBase<Class>(o), member(m) {}
    DataType typeCode() const override { return storageTypeCode<T>(); }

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
    StorageDataImplArrayIndex(const Ptr<Class>& o, T* f, uint32_t c, uint32_t i)
        : StorageDataImplBase<Class>(o), first(f), count(c), index(i) {}
    DataType typeCode() const override { return storageTypeCode<T>(); }
    Ptr<StorageData> next() override {
        if (index + 1 >= count)
            return nullptr;
        auto* n = new StorageDataImplArrayIndex(this->owner, first, count, index + 1);
        n->takeLoggers(*this);
        return Ptr<StorageData>(n);
    }
    Ptr<const StorageData> constNext() const override {
        return const_cast<StorageDataImplArrayIndex*>(this)->next();
    }
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = dynamic_cast<StorageDataImplArrayIndex*>(target);
        if (!copy)
            copy = new StorageDataImplArrayIndex(this->owner, first, count, index);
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
    StorageDataImplArray(const Ptr<Class>& o, T* f, uint32_t c)
        : StorageDataImplBase<Class>(o), count(c), first(f) {}
    DataType typeCode() const override { return dtBlock; }
    uint32_t getULong() const override { return count; }
    bool setULong(const uint32_t& n) override { return n == count; }
    Ptr<StorageData> elements() override {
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
    list.resize(n);
    return true;
}

template <class E> struct IsPtr : std::false_type {};
template <class X> struct IsPtr<Ptr<X>> : std::true_type { using Pointee = X; };

// Position of one list element: walking on and copying, shared by the element node kinds.
template <class List, class Class, class Derived>
class StorageDataImplIterPos : public StorageDataImplBase<Class> {
public:
    using Iterator = typename List::iterator;
    StorageDataImplIterPos(const Ptr<Class>& o, Iterator c, Iterator e)
        : StorageDataImplBase<Class>(o), current(c), end(e) {}
    Ptr<StorageData> next() override {
        Iterator n = std::next(current);
        if (n == end)
            return nullptr;
        auto* node = new Derived(this->owner, n, end);
        node->takeLoggers(*this);
        return Ptr<StorageData>(node);
    }
    Ptr<const StorageData> constNext() const override {
        return const_cast<StorageDataImplIterPos*>(this)->next();
    }
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = dynamic_cast<Derived*>(target);
        if (!copy)
            copy = new Derived(this->owner, current, end);
        copy->owner = this->owner;
        copy->current = current;
        copy->end = end;
        copyBaseState<StorageDataImplIterPos>(*this, *copy);
        recordClone(map, this, copy);
        return copy;
    }

    Iterator current;
    Iterator end;
};

// One element of a list of handles, strings or unsigned numbers.
template <class List, class Class, class E = typename List::value_type, bool = IsPtr<E>::value>
class StorageDataImplIterIndex;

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
        if (this->current == this->end)
            return false;
        target = Ptr<Root>(*this->current);
        return true;
    }
    // An object of the wrong class leaves an empty handle; the write still succeeds.
    bool writeTyped(const Ptr<Root>& value) override {
        if (this->current == this->end)
            return false;
        *this->current = Ptr<X>(dynamic_cast<X*>(value.get()));
        return true;
    }
};

template <class List, class Class, class E>
class StorageDataImplIterIndex<List, Class, E, false>
    : public StorageDataImplIterPos<List, Class, StorageDataImplIterIndex<List, Class, E, false>>,
      public StorageDataTyped<E> {
public:
    using StorageDataImplIterPos<List, Class, StorageDataImplIterIndex>::StorageDataImplIterPos;
    DataType typeCode() const override { return storageTypeCode<E>(); }
    bool readRootRef(Ptr<Root>& target) const override {
        if (this->current == this->end)
            return false;
        target = nullptr;
        return true;
    }
    bool writeRootRef(const Ptr<Root>&) override { return false; }

protected:
    bool readTyped(E& target) const override {
        if (this->current == this->end)
            return false;
        target = *this->current;
        return true;
    }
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
    StorageDataImplIter(const Ptr<Class>& o, List* l) : StorageDataImplBase<Class>(o), list(l) {}
    DataType typeCode() const override { return dtBlock; }
    uint32_t getULong() const override { return static_cast<uint32_t>(list->size()); }
    bool setULong(const uint32_t& n) override { return resizeList(*list, n); }
    Ptr<StorageData> elements() override {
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

// The first node of an object's chain: a class node bound to the object hands over its first field and
// is released before the call returns.
template <class Class> Ptr<StorageData> storageChain(Class* object) {
    Ptr<typename Class::StorageDataImplStub> stub(new
                                                  typename Class::StorageDataImplStub(Ptr<Class>(object)));
    return stub->next();
}
template <class Class> Ptr<const StorageData> constStorageChain(const Class* object) {
    Ptr<typename Class::StorageDataImplStub> stub(
        new typename Class::StorageDataImplStub(Ptr<Class>(const_cast<Class*>(object))));
    return stub->constNext();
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
// StorageDataImpl_<field>. Expressions may use `self`, the owner object.

// The chain's entry points are defined once, in the class's source file, by ZEFA_STORAGE_DEFINE(Class):
// the node classes are then emitted there alone. Class templates and classes without a source file use
// ZEFA_STORAGE_INLINE instead.
#define ZEFA_STORAGE(Class, Base)                                                                            \
public:                                                                                                      \
    ZEFA::Ptr<ZEFA::StorageData> storageData() override;                                                     \
    ZEFA::Ptr<const ZEFA::StorageData> constStorageData() const override;                                    \
    ZEFA_STORAGE_CHAIN_(Class, Base)

#define ZEFA_STORAGE_INLINE(Class, Base)                                                                     \
public:                                                                                                      \
    ZEFA::Ptr<ZEFA::StorageData> storageData() override {                                                    \
        return ZEFA::storageChain<Class>(this);                                                              \
    }                                                                                                        \
    ZEFA::Ptr<const ZEFA::StorageData> constStorageData() const override {                                   \
        return ZEFA::constStorageChain<Class>(this);                                                         \
    }                                                                                                        \
    ZEFA_STORAGE_CHAIN_(Class, Base)

#define ZEFA_STORAGE_DEFINE(Class)                                                                           \
    ZEFA::Ptr<ZEFA::StorageData> Class::storageData() {                                                      \
        return ZEFA::storageChain<Class>(this);                                                              \
    }                                                                                                        \
    ZEFA::Ptr<const ZEFA::StorageData> Class::constStorageData() const {                                     \
        return ZEFA::constStorageChain<Class>(this);                                                         \
    }

#define ZEFA_STORAGE_CHAIN_(Class, Base)                                                                     \
    using ZefaSelf = Class;                                                                                  \
    using ZefaBase = Base;                                                                                   \
    class StorageDataImplStub : public ZEFA::StorageDataImplBase<Class> {                                    \
    public:                                                                                                  \
        using ZEFA::StorageDataImplBase<Class>::StorageDataImplBase;                                         \
        ZEFA::Ptr<ZEFA::StorageData> next() override {                                                       \
            return Class::zefaField(this->owner, ZEFA::FieldIndex<0>{});                                     \
        }                                                                                                    \
        ZEFA::Ptr<const ZEFA::StorageData> constNext() const override {                                      \
            return Class::zefaConstField(this->owner, ZEFA::FieldIndex<0>{});                                \
        }                                                                                                    \
    };                                                                                                       \
    static constexpr int zefaCounterBase_ = __COUNTER__;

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

#define ZEFA_FIELD_MAKER_(field, ...)                                                                        \
    static ZEFA::Ptr<ZEFA::StorageData> zefaField(const ZEFA::Ptr<ZefaSelf>& owner,                          \
                                                  ZEFA::FieldIndex<zefaIndex_##field>) {                     \
        [[maybe_unused]] ZefaSelf* self = owner.get();                                                       \
        return ZEFA::Ptr<ZEFA::StorageData>(new StorageDataImpl_##field(owner __VA_OPT__(, ) __VA_ARGS__));  \
    }                                                                                                        \
    static ZEFA::Ptr<const ZEFA::StorageData> zefaConstField(const ZEFA::Ptr<ZefaSelf>& owner,               \
                                                             ZEFA::FieldIndex<zefaIndex_##field> i) {        \
        return zefaField(owner, i);                                                                          \
    }

#define ZEFA_FIELD_INDEX_(field, counter)                                                                    \
    static constexpr int zefaIndex_##field = (counter)-zefaCounterBase_ - 1;

// A plain data member.
#define ZEFA_ATTR(T, field, member) ZEFA_ATTR_(T, field, member, __COUNTER__)
#define ZEFA_ATTR_(T, field, member, counter)                                                                \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplAttr<T, ZefaSelf> {                          \
    public:                                                                                                  \
        using ZEFA::StorageDataImplAttr<T, ZefaSelf>::StorageDataImplAttr;                                   \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, &self->member)

// A value reached through getter() and bool setter(const T&).
#define ZEFA_FUNC(T, field, getter, setter) ZEFA_FUNC_(T, field, getter, setter, __COUNTER__)
#define ZEFA_FUNC_(T, field, getter, setter, counter)                                                        \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplFunc<T, ZefaSelf> {                          \
    public:                                                                                                  \
        using ZEFA::StorageDataImplFunc<T, ZefaSelf>::StorageDataImplFunc;                                   \
        ZEFA_FIELD_LINKS_(field)                                                                             \
                                                                                                             \
    protected:                                                                                               \
        bool readTyped(T& target) const override {                                                           \
            target = this->owner->getter();                                                                  \
            return true;                                                                                     \
        }                                                                                                    \
        bool writeTyped(const T& value) override { return this->owner->setter(value); }                      \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field)

// A handle member Ptr<X>; an object of another class is refused.
#define ZEFA_REF(X, field, member) ZEFA_REF_(X, field, member, __COUNTER__)
#define ZEFA_REF_(X, field, member, counter)                                                                 \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplFunc<ZEFA::Ptr<ZEFA::Root>, ZefaSelf> {      \
    public:                                                                                                  \
        using ZEFA::StorageDataImplFunc<ZEFA::Ptr<ZEFA::Root>, ZefaSelf>::StorageDataImplFunc;               \
        ZEFA_FIELD_LINKS_(field)                                                                             \
                                                                                                             \
    protected:                                                                                               \
        bool readTyped(ZEFA::Ptr<ZEFA::Root>& target) const override {                                       \
            target = ZEFA::Ptr<ZEFA::Root>(this->owner->member);                                             \
            return true;                                                                                     \
        }                                                                                                    \
        bool writeTyped(const ZEFA::Ptr<ZEFA::Root>& value) override {                                       \
            X* typed = dynamic_cast<X*>(value.get());                                                        \
            if (value && !typed)                                                                             \
                return false;                                                                                \
            this->owner->member = typed;                                                                     \
            return true;                                                                                     \
        }                                                                                                    \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field)

// A fixed-length array member (C array or std::array).
#define ZEFA_ARRAY(T, field, member) ZEFA_ARRAY_N(T, field, std::data(self->member), std::size(self->member))
// An array given by its first element and count expressions.
#define ZEFA_ARRAY_N(T, field, first, count) ZEFA_ARRAY_N_(T, field, first, count, __COUNTER__)
#define ZEFA_ARRAY_N_(T, field, first, count, counter)                                                       \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplArray<T, ZefaSelf> {                         \
    public:                                                                                                  \
        using ZEFA::StorageDataImplArray<T, ZefaSelf>::StorageDataImplArray;                                 \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, (first), static_cast<uint32_t>(count))

// A standard list of handles, strings or unsigned numbers.
#define ZEFA_LIST(ListType, field, list) ZEFA_LIST_(ListType, field, list, __COUNTER__)
#define ZEFA_LIST_(ListType, field, list, counter)                                                           \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplIter<ListType, ZefaSelf> {                   \
    public:                                                                                                  \
        using ZEFA::StorageDataImplIter<ListType, ZefaSelf>::StorageDataImplIter;                            \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, &static_cast<ListType&>(list))

// Ends the chain in the base's chain.
#define ZEFA_STORAGE_END ZEFA_STORAGE_END_(__COUNTER__)
#define ZEFA_STORAGE_END_(counter)                                                                           \
    static ZEFA::Ptr<ZEFA::StorageData> zefaField(const ZEFA::Ptr<ZefaSelf>& owner,                          \
                                                  ZEFA::FieldIndex<(counter)-zefaCounterBase_ - 1>) {        \
        return owner->ZefaBase::storageData();                                                               \
    }                                                                                                        \
    static ZEFA::Ptr<const ZEFA::StorageData> zefaConstField(                                                \
        const ZEFA::Ptr<ZefaSelf>& owner, ZEFA::FieldIndex<(counter)-zefaCounterBase_ - 1>) {                \
        return static_cast<const ZefaSelf*>(owner.get())->ZefaBase::constStorageData();                      \
    }
