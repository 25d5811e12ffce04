#pragma once
// Element nodes of numeric containers: one element of a one-dimensional container, or one element
// of a row of a two-dimensional one, read and written through the owner's accessors.

#include "framework/storage/StorageBindings.h"

namespace ZEFA {

// Routes the typed pair of the element's value kind to the node's own read and write. Elements
// of a type without a stored value kind (code 0) get no typed access: every typed call is refused.
template <class T, DataType Code> class StorageDataElementValue : public StorageDataTyped<T> {
    static_assert(Code == storageTypeCode<T>(), "element code must match the element type");
};
template <class T> class StorageDataElementValue<T, dtUnknown> : public virtual StorageData {
protected:
    virtual bool readTyped(T& target) const = 0;
    virtual bool writeTyped(const T& value) = 0;
};

// Element `index` of a one-dimensional container.
template <class T, class Class, DataType Code = storageTypeCode<T>()>
class StorageDataImplIndex : public StorageDataImplBase<Class>, public StorageDataElementValue<T, Code> {
public:
    using SizeFn = uint32_t (Class::*)() const;
    using GetFn = T (Class::*)(uint32_t) const;
    using SetFn = bool (Class::*)(uint32_t, const T&);

    StorageDataImplIndex(const Ptr<Class>& o, SizeFn s, GetFn g, SetFn st)
        : StorageDataImplBase<Class>(o), sizeFn(s), getFn(g), setFn(st) {}

    DataType typeCode() const override { return Code; }

    Ptr<StorageData> next() override {
        if (uint64_t(index) + 1 >= count())
            return nullptr;
        auto* n = new StorageDataImplIndex(*this);
        n->index = index + 1;
        return Ptr<StorageData>(n);
    }
    Ptr<const StorageData> constNext() const override {
        return const_cast<StorageDataImplIndex*>(this)->next();
    }

    // Hand-written: a node copies its place in the owner.
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = ZEFA::fastCast<StorageDataImplIndex>(target);
        if (!copy)
            copy = new StorageDataImplIndex(this->owner, sizeFn, getFn, setFn);
        copy->owner = this->owner;
        copy->index = index;
        copy->sizeFn = sizeFn;
        copy->getFn = getFn;
        copy->setFn = setFn;
        copyBaseState(*this, *copy);
        recordClone(map, this, copy);
        return copy;
    }

    uint32_t index = 0;
    SizeFn sizeFn;
    GetFn getFn;
    SetFn setFn;

protected:
    uint32_t count() const { return (this->owner.get()->*sizeFn)(); }

    bool readTyped(T& target) const override {
        if (index >= count())
            return false;
        target = (this->owner.get()->*getFn)(index);
        return true;
    }
    bool writeTyped(const T& value) override {
        if (index >= count())
            return false;
        return (this->owner.get()->*setFn)(index, value);
    }
};

// Element (`row`, `column`) of a two-dimensional container.
template <class T, class Class, DataType Code = storageTypeCode<T>()>
class StorageDataImplIndex2d : public StorageDataImplBase<Class>, public StorageDataElementValue<T, Code> {
public:
    using CountFn = uint32_t (Class::*)() const;
    using GetFn = T (Class::*)(uint32_t, uint32_t) const;
    using SetFn = bool (Class::*)(uint32_t, uint32_t, const T&);

    StorageDataImplIndex2d(const Ptr<Class>& o, uint32_t r, CountFn rows, CountFn columns, GetFn g, SetFn s)
        : StorageDataImplBase<Class>(o), row(r), rowsFn(rows), columnsFn(columns), getFn(g), setFn(s) {}

    DataType typeCode() const override { return Code; }

    // The next column of the same row; the row count is not consulted.
    Ptr<StorageData> next() override {
        if (uint64_t(column) + 1 >= columns())
            return nullptr;
        auto* n = new StorageDataImplIndex2d(*this);
        n->column = column + 1;
        return Ptr<StorageData>(n);
    }
    Ptr<const StorageData> constNext() const override {
        return const_cast<StorageDataImplIndex2d*>(this)->next();
    }

    // Hand-written: a node copies its place in the owner.
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = ZEFA::fastCast<StorageDataImplIndex2d>(target);
        if (!copy)
            copy = new StorageDataImplIndex2d(this->owner, row, rowsFn, columnsFn, getFn, setFn);
        copy->owner = this->owner;
        copy->row = row;
        copy->column = column;
        copy->rowsFn = rowsFn;
        copy->columnsFn = columnsFn;
        copy->getFn = getFn;
        copy->setFn = setFn;
        copyBaseState(*this, *copy);
        recordClone(map, this, copy);
        return copy;
    }

    uint32_t row;
    uint32_t column = 0;
    CountFn rowsFn;
    CountFn columnsFn;
    GetFn getFn;
    SetFn setFn;

protected:
    uint32_t rows() const { return (this->owner.get()->*rowsFn)(); }
    uint32_t columns() const { return (this->owner.get()->*columnsFn)(); }
    bool inside() const { return row < rows() && column < columns(); }

    bool readTyped(T& target) const override {
        if (!inside())
            return false;
        target = (this->owner.get()->*getFn)(row, column);
        return true;
    }
    bool writeTyped(const T& value) override {
        if (!inside())
            return false;
        return (this->owner.get()->*setFn)(row, column, value);
    }
};

} // namespace ZEFA
