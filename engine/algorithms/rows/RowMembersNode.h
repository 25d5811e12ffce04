#pragma once
// The stored member list of a composite row: each element a row reference. An element that is no row,
// or a row that would make the composite reach itself (the composite, a composite holding it, a row
// standing on it), is left empty; the write still succeeds.

#include "engine/algorithms/rows/IRow.h"
#include "engine/algorithms/rows/RowLinks.h"
#include "framework/storage/StorageBindings.h"

#include <list>

namespace ZEFA::KBX {

using RowMemberList = std::list<ZEFA::Ptr<IRow>>;

template <class Class>
class RowMemberNode : public ZEFA::StorageDataImplIterPos<RowMemberList, Class, RowMemberNode<Class>>,
                      public ZEFA::StorageDataTyped<ZEFA::Ptr<ZEFA::Root>> {
public:
    using ZEFA::StorageDataImplIterPos<RowMemberList, Class, RowMemberNode>::StorageDataImplIterPos;
    ZEFA::DataType typeCode() const override { return ZEFA::dtRootRef; }

protected:
    bool readTyped(ZEFA::Ptr<ZEFA::Root>& target) const override {
        if (this->current == this->end)
            return false;
        target = ZEFA::Ptr<ZEFA::Root>(this->current->get());
        return true;
    }
    bool writeTyped(const ZEFA::Ptr<ZEFA::Root>& value) override {
        if (this->current == this->end)
            return false;
        auto* row = ZEFA::fastCast<IRow>(value.get());
        const ZEFA::Root* composite = this->owner.get();
        *this->current = row && !rowReaches(value.get(), composite) ? row : nullptr;
        return true;
    }
};

template <class Class> class RowMembersNode : public ZEFA::StorageDataImplIter<RowMemberList, Class> {
public:
    using ZEFA::StorageDataImplIter<RowMemberList, Class>::StorageDataImplIter;
    ZEFA::Ptr<ZEFA::StorageData> elements() override {
        if (this->list->empty())
            return nullptr;
        return ZEFA::Ptr<ZEFA::StorageData>(
            new RowMemberNode<Class>(this->owner, this->list->begin(), this->list->end()));
    }
    ZEFA::Ptr<const ZEFA::StorageData> constElements() const override {
        return const_cast<RowMembersNode*>(this)->elements();
    }
};

// Declares the stored member list `field` over the list expression `list` (in the class's chain).
#define KBX_ROW_MEMBERS(field, list) KBX_ROW_MEMBERS_(field, list, __COUNTER__)
#define KBX_ROW_MEMBERS_(field, list, counter)                                                               \
    ZEFA_FIELD_INDEX_(field, counter)                                                                        \
    class StorageDataImpl_##field : public ZEFA::KBX::RowMembersNode<ZefaSelf> {                             \
    public:                                                                                                  \
        using ZEFA::KBX::RowMembersNode<ZefaSelf>::RowMembersNode;                                           \
        ZEFA_FIELD_LINKS_(field)                                                                             \
    };                                                                                                       \
    ZEFA_FIELD_MAKER_(field, &(list))

} // namespace ZEFA::KBX
