#pragma once
// What the record database asks of one back end's connection: bound statements, transactions and
// the back end's own SQL forms.

#include "engine/records/SqlDatabase.h"

#include <functional>
#include <string>
#include <vector>

namespace ZEFA {

using SqlRow = std::vector<SqlValue>;
// Takes one selected row; false stops the walk.
using SqlRowVisitor = std::function<bool(const SqlRow&)>;

class RecordConnection {
public:
    virtual ~RecordConnection() = default;
    // Runs one statement with "?" placeholders and its bound values; selected rows go to `rows` when given.
    bool run(const std::string& sql, const std::vector<SqlValue>& values, std::vector<SqlRow>* rows) {
        if (!rows)
            return fetch(sql, values, nullptr);
        return fetch(sql, values, [rows](const SqlRow& row) {
            rows->push_back(row);
            return true;
        });
    }
    // As run, handing each selected row to `onRow` as it comes: one row object refilled for every row,
    // so its texts keep their buffers. A walk that `onRow` stops still answers true.
    virtual bool fetch(const std::string& sql, const std::vector<SqlValue>& values,
                       const SqlRowVisitor& onRow) = 0;
    // Transactions: a write one takes the write lock at once.
    virtual bool beginWrite() = 0;
    virtual bool beginRead() = 0;
    virtual bool commit() = 0;
    virtual bool rollback() = 0;
    // The back end's last message.
    virtual std::string lastError() const = 0;
    // Whether texts must be valid UTF-8.
    virtual bool strictText() const = 0;
    // DDL of the record table's first schema step, and the column type of an id.
    virtual std::vector<std::string> schemaStep1() const = 0;
    virtual std::string schemaTableDdl() const = 0;
    // The columns of a table; empty when it does not exist.
    virtual std::vector<std::string> tableColumns(const std::string& table) = 0;
    // Text columns kept as bytes, whatever their encoding.
    virtual bool bytesColumn(const std::string& column) const { return false; }
    // Serialises schema changes within the open write transaction.
    virtual bool lockSchema() { return true; }
    // Called before an outermost operation: a broken connection may be restored here.
    virtual void prepareOutermost() {}
};

} // namespace ZEFA
