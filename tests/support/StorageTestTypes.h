#pragma once
// A small persistent hierarchy for storage-document tests and benchmarks: parts that refer to each
// other (shared references, cycles, lists), a derived part, a pure list object, and an object with
// one field of every value type including a block of blocks.

#include "framework/object/RootFactory.h"
#include "framework/storage/StorageBindings.h"

#include <array>
#include <list>
#include <set>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;

// One row of a block of blocks: a block of Long items.
template <class Class> class GridRowNode : public ZEFA::StorageDataImplBase<Class> {
public:
    using Rows = std::vector<std::vector<int32_t>>;
    GridRowNode(const Ptr<Class>& o, Rows* r, size_t i)
        : ZEFA::StorageDataImplBase<Class>(o), rows(r), index(i) {}
    ZEFA::DataType typeCode() const override { return ZEFA::dtBlock; }
    Ptr<ZEFA::StorageData> next() override {
        if (index + 1 >= rows->size())
            return nullptr;
        return Ptr<ZEFA::StorageData>(new GridRowNode(this->owner, rows, index + 1));
    }
    Ptr<const ZEFA::StorageData> constNext() const override { return const_cast<GridRowNode*>(this)->next(); }
    uint32_t getULong() const override { return static_cast<uint32_t>((*rows)[index].size()); }
    bool setULong(const uint32_t& n) override {
        (*rows)[index].resize(n);
        return true;
    }
    Ptr<ZEFA::StorageData> elements() override {
        auto& row = (*rows)[index];
        if (row.empty())
            return nullptr;
        return Ptr<ZEFA::StorageData>(new ZEFA::StorageDataImplArrayIndex<int32_t, Class>(
            this->owner, row.data(), static_cast<uint32_t>(row.size()), 0));
    }
    Ptr<const ZEFA::StorageData> constElements() const override {
        return const_cast<GridRowNode*>(this)->elements();
    }

    Rows* rows;
    size_t index;
};

// A block whose items are blocks (rows of Long values).
template <class Class> class GridNode : public ZEFA::StorageDataImplBase<Class> {
public:
    using Rows = std::vector<std::vector<int32_t>>;
    GridNode(const Ptr<Class>& o, Rows* r) : ZEFA::StorageDataImplBase<Class>(o), rows(r) {}
    ZEFA::DataType typeCode() const override { return ZEFA::dtBlock; }
    uint32_t getULong() const override { return static_cast<uint32_t>(rows->size()); }
    bool setULong(const uint32_t& n) override {
        rows->resize(n);
        return true;
    }
    Ptr<ZEFA::StorageData> elements() override {
        if (rows->empty())
            return nullptr;
        return Ptr<ZEFA::StorageData>(new GridRowNode<Class>(this->owner, rows, 0));
    }
    Ptr<const ZEFA::StorageData> constElements() const override {
        return const_cast<GridNode*>(this)->elements();
    }

    Rows* rows;
};

// A single 8-bit character (no plain binding carries one).
template <class Class>
class CharNode : public ZEFA::StorageDataImplBase<Class>, public ZEFA::StorageDataTyped<char> {
public:
    CharNode(const Ptr<Class>& o, char* m) : ZEFA::StorageDataImplBase<Class>(o), member(m) {}
    ZEFA::DataType typeCode() const override { return ZEFA::dtChar; }
    char* member;

protected:
    bool readTyped(char& target) const override {
        target = *member;
        return true;
    }
    bool writeTyped(const char& value) override {
        *member = value;
        return true;
    }
};

} // namespace testsupport

#define TEST_CUSTOM_FIELD_(NodeClass, field, counter, ...)                                                   \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public testsupport::NodeClass<ZefaSelf> {                                \
    public:                                                                                                  \
        using testsupport::NodeClass<ZefaSelf>::NodeClass;                                                   \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, __VA_ARGS__)
#define TEST_GRID(field, member) TEST_CUSTOM_FIELD_(GridNode, field, __COUNTER__, &self->member)
#define TEST_CHAR(field, member) TEST_CUSTOM_FIELD_(CharNode, field, __COUNTER__, &self->member)

namespace testsupport {

// A part: scalars, a reference to another part and a list of parts.
class Part : public virtual ZEFA::IStorage {
public:
    Part() { registry().insert(this); }
    Part(const Part&) = delete;
    ~Part() override { registry().erase(this); }
    std::string typeId() const override { return "Part"; }
    void dispose() override {
        partner = nullptr;
        parts.clear();
    }
    bool initStorage() override {
        ++initCalls;
        return !failInit;
    }

    std::string name;
    double weight = 0;
    int32_t count = 0;
    Ptr<Part> partner;
    std::list<Ptr<Part>> parts;
    int initCalls = 0;
    bool failInit = false;

    ZEFA_STORAGE_INLINE(Part, ZEFA::IStorage)
    ZEFA_ATTR(std::string, name, name)
    ZEFA_ATTR(double, weight, weight)
    ZEFA_ATTR(int32_t, count, count)
    ZEFA_REF(Part, partner, partner)
    ZEFA_LIST(std::list<Ptr<Part>>, parts, self->parts)
    ZEFA_STORAGE_END

    // Parts alive now; the order of this set is never used for results.
    static std::set<Part*>& registry() {
        static std::set<Part*> all;
        return all;
    }
    static size_t alive() { return registry().size(); }
    // Breaks every cycle among the parts alive now, so they are freed with their last handle.
    static void disposeAll() {
        std::vector<Ptr<Part>> held(registry().begin(), registry().end());
        for (auto& p : held)
            p->dispose();
    }
};

// A derived part: its own fields first, then the part's.
class Widget : public Part {
public:
    std::string typeId() const override { return "Widget"; }
    std::string label;
    std::array<uint32_t, 3> dims{0, 0, 0};

    ZEFA_STORAGE_INLINE(Widget, Part)
    ZEFA_ATTR(std::string, label, label)
    ZEFA_ARRAY(uint32_t, size_value, dims)
    ZEFA_STORAGE_END
};

// A pure list object: its one stored field is a block of references.
class PartList : public virtual ZEFA::IStorage, public std::list<Ptr<Part>> {
public:
    std::string typeId() const override { return "PartList"; }
    void dispose() override { clear(); }

    ZEFA_STORAGE_INLINE(PartList, ZEFA::IStorage)
    ZEFA_LIST(std::list<Ptr<Part>>, parts, *self)
    ZEFA_STORAGE_END
};

// One field of every value type.
class Values : public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "Values"; }

    bool flag = false;
    uint8_t code = 0;
    char letter = 0;
    int16_t small = 0;
    uint16_t port = 0;
    int32_t count = 0;
    uint32_t big = 0;
    double weight = 0;
    long double precise = 0;
    std::string text;
    ZEFA::DateTime when;
    std::vector<std::vector<int32_t>> grid;
    std::list<std::string> tags;
    std::list<uint32_t> ids;

    ZEFA_STORAGE_INLINE(Values, ZEFA::IStorage)
    ZEFA_ATTR(bool, flag, flag)
    ZEFA_ATTR(uint8_t, code, code)
    TEST_CHAR(letter, letter)
    ZEFA_ATTR(int16_t, small, small)
    ZEFA_ATTR(uint16_t, port, port)
    ZEFA_ATTR(int32_t, count, count)
    ZEFA_ATTR(uint32_t, big, big)
    ZEFA_ATTR(double, weight, weight)
    ZEFA_ATTR(long double, precise, precise)
    ZEFA_ATTR(std::string, text, text)
    ZEFA_ATTR(ZEFA::DateTime, when, when)
    TEST_GRID(grid, grid)
    ZEFA_LIST(std::list<std::string>, tags, self->tags)
    ZEFA_LIST(std::list<uint32_t>, ids, self->ids)
    ZEFA_STORAGE_END
};

// A list of value objects, for the TXT document.
class ValuesList : public virtual ZEFA::IStorage, public std::list<Ptr<Values>> {
public:
    std::string typeId() const override { return "ValuesList"; }

    ZEFA_STORAGE_INLINE(ValuesList, ZEFA::IStorage)
    ZEFA_LIST(std::list<Ptr<Values>>, rows, *self)
    ZEFA_STORAGE_END
};

inline Ptr<ZEFA::Root> createStorageTestObject(const std::string& name) {
    if (name == "Part")
        return Ptr<ZEFA::Root>(new Part);
    if (name == "Widget")
        return Ptr<ZEFA::Root>(new Widget);
    if (name == "PartList")
        return Ptr<ZEFA::Root>(new PartList);
    if (name == "Values")
        return Ptr<ZEFA::Root>(new Values);
    if (name == "ValuesList")
        return Ptr<ZEFA::Root>(new ValuesList);
    return nullptr;
}

// Registers the creator once per program.
inline void registerStorageTestTypes() {
    static bool done = [] {
        ZEFA::RootFactory::instance().registerCreator(&createStorageTestObject);
        return true;
    }();
    (void)done;
}

} // namespace testsupport
