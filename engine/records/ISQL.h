#pragma once
// A persistent object that is also a row of an SQL table: its table, its columns with their value
// types, the id of its row, and hooks that store and load the records belonging to it.

#include "framework/storage/IStorage.h"

#include <cstdint>
#include <list>
#include <string>

namespace ZEFA {

// The connection of the record store; defined by the database layer.
class ISQLDatabase;

class ISQL : public virtual IStorage {
public:
    // One column: its name and the value-type code of the stored attribute behind it.
    struct ColInfo {
        std::string name;
        uint8_t type = 0;
    };

    virtual std::string tableName() const = 0;
    // One column per stored attribute, in chain order, named and typed as the attribute.
    virtual std::list<ColInfo> columns() const;
    // Store and load the records that belong to this one; nothing to do here.
    virtual bool storeDependents(const Ptr<ISQLDatabase>& db) { return true; }
    virtual bool loadDependents(const Ptr<ISQLDatabase>& db) { return true; }

    // The id of the record's row; 0 for a record not yet stored.
    uint32_t rowId() const { return row_id; }
    void setRowId(uint32_t id) { row_id = id; }

protected:
    uint32_t row_id = 0;
};

} // namespace ZEFA
