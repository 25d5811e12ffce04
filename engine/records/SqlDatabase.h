#pragma once
// The record store as the records see it: a connection that saves a record as a row and selects rows
// back as records, and one selected row.

#include "engine/records/ISQL.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ZEFA {

// Bytes bound as a binary value.
struct SqlBlob {
    std::string bytes;
    bool operator==(const SqlBlob&) const = default;
};

// One bound value: none (NULL), a whole number, a real, a text or bytes.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string, SqlBlob>;

// One selected row: the record read from it and the row after it.
class ISQLRow : public virtual Root {
public:
    virtual Ptr<Root> object() const = 0;
    virtual Ptr<ISQLRow> next() const = 0;
};

// A connection of the record store; its messages go to the attached logger.
class ISQLDatabase : public virtual Logger {
public:
    // Writes the record as a row of its table with its column list, then its dependents.
    virtual bool save(const Ptr<ISQL>& record) = 0;
    // Records of the named type from the rows that the condition (one "?" per value) selects, in the
    // given order, at most `limit`; empty when none matches.
    virtual Ptr<ISQLRow> select(const std::string& typeName, const std::string& condition,
                                const std::vector<SqlValue>& values, const std::string& order,
                                uint32_t limit) = 0;
    // The name as a statement writes it.
    virtual std::string columnName(const std::string& name) const = 0;
};

} // namespace ZEFA
