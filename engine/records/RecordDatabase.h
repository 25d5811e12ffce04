#pragma once
// The record store over one back-end connection: saves records as rows (with their dependents, in one
// transaction), selects rows back into records, and keeps the table's schema.

#include "engine/records/RecordConnection.h"
#include "engine/records/SqlDatabase.h"

#include <memory>
#include <utility>
#include <vector>

namespace ZEFA {

class RecordDatabase : public ISQLDatabase {
public:
    // The newest schema version this code knows.
    static constexpr int64_t schemaVersion = 1;

    explicit RecordDatabase(std::unique_ptr<RecordConnection> connection);
    std::string typeId() const override { return "RecordDatabase"; }
    Root* self() override { return this; }

    // Brings the schema up to date; false (logged) when it cannot or the database is newer.
    bool prepareSchema();

    bool save(const Ptr<ISQL>& record) override;
    Ptr<ISQLRow> select(const std::string& typeName, const std::string& condition,
                        const std::vector<SqlValue>& values, const std::string& order,
                        uint32_t limit) override;
    std::string columnName(const std::string& name) const override;

    RecordConnection& connection() { return *connection_; }

private:
    // The schema version the database holds, -1 when it holds none or it cannot be read.
    int64_t readSchemaVersion();
    bool saveRow(ISQL& record);
    bool finishOuter(bool ok);
    void fail(const std::string& operation, const std::string& message);

    std::unique_ptr<RecordConnection> connection_;
    int depth_ = 0;
    bool failed_ = false;
    // Records given a row id within the outermost save, with the id they had before.
    std::vector<std::pair<Ptr<ISQL>, uint32_t>> idsSet_;
};

} // namespace ZEFA
