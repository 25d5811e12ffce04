#pragma once
// Block nodes of numeric containers: a one-dimensional container as a block of elements, a
// two-dimensional one as a block of rows, and one row as a block of elements. They hold no values:
// every call goes to the owner's accessors at the moment it is made.

#include "framework/numeric/StorageDataImplIndex.h"

namespace ZEFA {

// The elements of a one-dimensional container, reached through size, resize, get and set.
template <class T, class Class, DataType Code = storageTypeCode<T>()>
class StorageDataImplBlock : public StorageDataImplBase<Class> {
public:
    using Element = StorageDataImplIndex<T, Class, Code>;
    using SizeFn = typename Element::SizeFn;
    using ResizeFn = bool (Class::*)(uint32_t);
    using GetFn = typename Element::GetFn;
    using SetFn = typename Element::SetFn;

    StorageDataImplBlock(const Ptr<Class>& o, SizeFn s, ResizeFn r, GetFn g, SetFn st)
        : StorageDataImplBase<Class>(o), sizeFn(s), resizeFn(r), getFn(g), setFn(st) {}

    DataType typeCode() const override { return dtBlock; }
    uint32_t getULong() const override { return (this->owner.get()->*sizeFn)(); }
    bool setULong(const uint32_t& n) override { return (this->owner.get()->*resizeFn)(n); }
    Ptr<StorageData> elements() override {
        if ((this->owner.get()->*sizeFn)() == 0)
            return nullptr;
        return Ptr<StorageData>(new Element(this->owner, sizeFn, getFn, setFn));
    }
    Ptr<const StorageData> constElements() const override {
        return const_cast<StorageDataImplBlock*>(this)->elements();
    }

    SizeFn sizeFn;
    ResizeFn resizeFn;
    GetFn getFn;
    SetFn setFn;
};

// One row of a two-dimensional container. Setting its size only ever widens the whole container.
template <class T, class Class, DataType Code = storageTypeCode<T>()>
class StorageDataImplSubBlock2d : public StorageDataImplBase<Class> {
public:
    using Element = StorageDataImplIndex2d<T, Class, Code>;
    using CountFn = typename Element::CountFn;
    using ResizeFn = bool (Class::*)(uint32_t, uint32_t);
    using GetFn = typename Element::GetFn;
    using SetFn = typename Element::SetFn;

    StorageDataImplSubBlock2d(const Ptr<Class>& o, CountFn rows, CountFn columns, ResizeFn r, GetFn g,
                              SetFn s)
        : StorageDataImplBase<Class>(o), rowsFn(rows), columnsFn(columns), resizeFn(r), getFn(g), setFn(s) {}

    DataType typeCode() const override { return dtBlock; }
    uint32_t getULong() const override { return columns(); }
    bool setULong(const uint32_t& n) override {
        if (columns() >= n)
            return true;
        return (this->owner.get()->*resizeFn)((this->owner.get()->*rowsFn)(), n);
    }
    Ptr<StorageData> elements() override {
        if (columns() == 0)
            return nullptr;
        return Ptr<StorageData>(new Element(this->owner, row, rowsFn, columnsFn, getFn, setFn));
    }
    Ptr<const StorageData> constElements() const override {
        return const_cast<StorageDataImplSubBlock2d*>(this)->elements();
    }
    Ptr<StorageData> next() override {
        if ((this->owner.get()->*rowsFn)() <= uint64_t(row) + 1)
            return nullptr;
        auto* n = new StorageDataImplSubBlock2d(*this);
        n->row = row + 1;
        return Ptr<StorageData>(n);
    }
    Ptr<const StorageData> constNext() const override {
        return const_cast<StorageDataImplSubBlock2d*>(this)->next();
    }

    // Hand-written: a node copies its place in the owner.
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = ZEFA::fastCast<StorageDataImplSubBlock2d>(target);
        if (!copy)
            copy = new StorageDataImplSubBlock2d(this->owner, rowsFn, columnsFn, resizeFn, getFn, setFn);
        copy->owner = this->owner;
        copy->rowsFn = rowsFn;
        copy->columnsFn = columnsFn;
        copy->resizeFn = resizeFn;
        copy->getFn = getFn;
        copy->setFn = setFn;
        copy->row = row;
        copyBaseState(*this, *copy);
        recordClone(map, this, copy);
        return copy;
    }

    CountFn rowsFn;
    CountFn columnsFn;
    ResizeFn resizeFn;
    GetFn getFn;
    SetFn setFn;
    uint32_t row = 0;

private:
    uint32_t columns() const { return (this->owner.get()->*columnsFn)(); }
};

// The rows of a two-dimensional container. Setting its size changes the row count and keeps the
// column count.
template <class T, class Class, DataType Code = storageTypeCode<T>()>
class StorageDataImplBlock2d : public StorageDataImplBase<Class> {
public:
    using Row = StorageDataImplSubBlock2d<T, Class, Code>;
    using CountFn = typename Row::CountFn;
    using ResizeFn = typename Row::ResizeFn;
    using GetFn = typename Row::GetFn;
    using SetFn = typename Row::SetFn;

    StorageDataImplBlock2d(const Ptr<Class>& o, CountFn rows, CountFn columns, ResizeFn r, GetFn g, SetFn s)
        : StorageDataImplBase<Class>(o), rowsFn(rows), columnsFn(columns), resizeFn(r), getFn(g), setFn(s) {}

    DataType typeCode() const override { return dtBlock; }
    uint32_t getULong() const override { return (this->owner.get()->*rowsFn)(); }
    bool setULong(const uint32_t& n) override {
        uint32_t columns = (this->owner.get()->*columnsFn)();
        return (this->owner.get()->*resizeFn)(n, columns);
    }
    // A walk over the rows starts here; an owner that finds its rows by walking a list indexes them
    // once now (`beginRowWalk`) instead of once per element.
    Ptr<StorageData> elements() override {
        if ((this->owner.get()->*rowsFn)() == 0)
            return nullptr;
        if constexpr (requires(const Class& c) { c.beginRowWalk(); })
            this->owner.get()->beginRowWalk();
        return Ptr<StorageData>(new Row(this->owner, rowsFn, columnsFn, resizeFn, getFn, setFn));
    }
    Ptr<const StorageData> constElements() const override {
        return const_cast<StorageDataImplBlock2d*>(this)->elements();
    }

    CountFn rowsFn;
    CountFn columnsFn;
    ResizeFn resizeFn;
    GetFn getFn;
    SetFn setFn;
};

} // namespace ZEFA

// ---- Declaring a block field (between ZEFA_STORAGE and ZEFA_STORAGE_END) ---------------------------
//
//   ZEFA_BLOCK(double, data, size, resize, get, set)             // one dimension
//   ZEFA_BLOCK2D(double, data, rows, columns, resize, get, set)  // rows of a two-dimensional container
//
// The accessors are members of the declaring class. The _CODE forms name the elements' value code
// explicitly (dtUnknown for elements without a stored value kind).

#define ZEFA_BLOCK(T, field, size, resize, get, set)                                                         \
    ZEFA_BLOCK_CODE(T, ZEFA::storageTypeCode<T>(), field, size, resize, get, set)
#define ZEFA_BLOCK_CODE(T, Code, field, size, resize, get, set)                                              \
    ZEFA_BLOCK_CODE_(T, Code, field, size, resize, get, set, __COUNTER__)
#define ZEFA_BLOCK_CODE_(T, Code, field, size, resize, get, set, counter)                                    \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplBlock<T, ZefaSelf, Code> {                   \
    public:                                                                                                  \
        using ZEFA::StorageDataImplBlock<T, ZefaSelf, Code>::StorageDataImplBlock;                           \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, &ZefaSelf::size, &ZefaSelf::resize, &ZefaSelf::get, &ZefaSelf::set)

#define ZEFA_BLOCK2D(T, field, rows, columns, resize, get, set)                                              \
    ZEFA_BLOCK2D_CODE(T, ZEFA::storageTypeCode<T>(), field, rows, columns, resize, get, set)
#define ZEFA_BLOCK2D_CODE(T, Code, field, rows, columns, resize, get, set)                                   \
    ZEFA_BLOCK2D_CODE_(T, Code, field, rows, columns, resize, get, set, __COUNTER__)
#define ZEFA_BLOCK2D_CODE_(T, Code, field, rows, columns, resize, get, set, counter)                         \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::StorageDataImplBlock2d<T, ZefaSelf, Code> {                 \
    public:                                                                                                  \
        using ZEFA::StorageDataImplBlock2d<T, ZefaSelf, Code>::StorageDataImplBlock2d;                       \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, &ZefaSelf::rows, &ZefaSelf::columns, &ZefaSelf::resize, &ZefaSelf::get,         \
                      &ZefaSelf::set)
