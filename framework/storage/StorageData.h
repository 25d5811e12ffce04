#pragma once
// One stored value of a persistent object: type code, name, next node and strictly typed access.

#include "framework/logging/ILogger.h"
#include "framework/storage/DataType.h"

#include <string>

namespace ZEFA {

// Applies X(Name, Type) to each typed value kind, in slot order.
#define ZEFA_STORAGE_VALUE_TYPES(X)                                                                          \
    X(Bool, bool)                                                                                            \
    X(Byte, uint8_t)                                                                                         \
    X(Char, char)                                                                                            \
    X(Short, int16_t)                                                                                        \
    X(UShort, uint16_t)                                                                                      \
    X(Long, int32_t)                                                                                         \
    X(ULong, uint32_t)                                                                                       \
    X(Real, double)                                                                                          \
    X(LReal, long double)                                                                                    \
    X(String, std::string)                                                                                   \
    X(RootRef, Ptr<Root>)                                                                                    \
    X(DateTime, DateTime)

class StorageData : public virtual Root, public virtual Logger {
public:
    virtual DataType typeCode() const = 0;
    virtual std::string name() const = 0;
    virtual Ptr<StorageData> next() = 0;
    virtual Ptr<const StorageData> constNext() const = 0;
    // A new object of the named type from the program's registry, null when none can be made.
    virtual Ptr<Root> createObject(const std::string& typeName);
    // First element node of a block; null for an empty block or a node that is no block.
    virtual Ptr<StorageData> elements() { return nullptr; }
    virtual Ptr<const StorageData> constElements() const { return nullptr; }

#define ZEFA_DECLARE_VALUE_OPS(N, T)                                                                         \
    virtual bool read##N(T& target) const;                                                                   \
    virtual bool write##N(const T& value);                                                                   \
    virtual T get##N() const {                                                                               \
        T v{};                                                                                               \
        read##N(v);                                                                                          \
        return v;                                                                                            \
    }                                                                                                        \
    virtual bool set##N(const T& value) {                                                                    \
        return write##N(value);                                                                              \
    }
    ZEFA_STORAGE_VALUE_TYPES(ZEFA_DECLARE_VALUE_OPS)
#undef ZEFA_DECLARE_VALUE_OPS

protected:
    bool refuseRead(const char* typeName) const;
    bool refuseWrite(const char* typeName);
};

// Names the typed operations of one value type, for code that works over any type.
template <class T> struct StorageOps;
#define ZEFA_DEFINE_STORAGE_OPS(N, T)                                                                        \
    template <> struct StorageOps<T> {                                                                       \
        static constexpr const char* typeName = #N;                                                          \
        static bool read(const StorageData& n, T& v) { return n.read##N(v); }                                \
        static bool write(StorageData& n, const T& v) { return n.write##N(v); }                              \
        static T get(const StorageData& n) { return n.get##N(); }                                            \
        static bool set(StorageData& n, const T& v) { return n.set##N(v); }                                  \
    };
ZEFA_STORAGE_VALUE_TYPES(ZEFA_DEFINE_STORAGE_OPS)
#undef ZEFA_DEFINE_STORAGE_OPS

// Overrides the read/write pair of T with two hooks, for the node templates.
template <class T> class StorageDataTyped;
#define ZEFA_DEFINE_TYPED_NODE(N, T)                                                                         \
    template <> class StorageDataTyped<T> : public virtual StorageData {                                     \
    public:                                                                                                  \
        bool read##N(T& target) const override { return readTyped(target); }                                 \
        bool write##N(const T& value) override { return writeTyped(value); }                                 \
                                                                                                             \
    protected:                                                                                               \
        virtual bool readTyped(T& target) const = 0;                                                         \
        virtual bool writeTyped(const T& value) = 0;                                                         \
    };
ZEFA_STORAGE_VALUE_TYPES(ZEFA_DEFINE_TYPED_NODE)
#undef ZEFA_DEFINE_TYPED_NODE

} // namespace ZEFA
