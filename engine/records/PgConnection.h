#pragma once
// A connection to a PostgreSQL server through libpq: keyword-array connection values, client encoding
// UTF8, statements prepared once per SQL text ("?" become "$n"), and one reset after a lost connection.

#include "engine/records/RecordConnection.h"
#include "engine/records/RecordDatabaseSettings.h"

#include <map>

struct pg_conn;

namespace ZEFA {

class PgConnection : public RecordConnection {
public:
    PgConnection() = default;
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool open(const RecordDatabaseSettings& settings);

    bool fetch(const std::string& sql, const std::vector<SqlValue>& values,
               const SqlRowVisitor& onRow) override;
    bool beginWrite() override;
    bool beginRead() override;
    bool commit() override;
    bool rollback() override;
    std::string lastError() const override { return error_; }
    bool strictText() const override { return true; }
    std::vector<std::string> schemaStep1() const override;
    std::string schemaTableDdl() const override;
    std::vector<std::string> tableColumns(const std::string& table) override;
    bool bytesColumn(const std::string& column) const override;
    bool lockSchema() override;
    void prepareOutermost() override;

    // The statement with "?" outside quotes numbered as "$1", "$2", ...
    static std::string numberPlaceholders(const std::string& sql);
    // The server process of this connection.
    int backendPid() const;

private:
    bool plain(const char* sql);
    void noteFailure();

    pg_conn* conn_ = nullptr;
    std::map<std::string, std::string> prepared_;
    std::string error_;
    bool broken_ = false;
};

} // namespace ZEFA
