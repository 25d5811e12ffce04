#pragma once
// A connection to an SQLite file: WAL, synchronous NORMAL, a busy timeout, case-sensitive LIKE, and
// statements prepared once per SQL text. One per thread.

#include "engine/records/RecordConnection.h"

#include <map>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace ZEFA {

class SqliteConnection : public RecordConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (and creates) the file; false with lastError on failure. A file this process may not write
    // is opened for reading: selects work, saves fail saying so.
    bool open(const std::string& fileName, int busyTimeoutMs = 5000);
    bool readOnly() const { return readOnly_; }

    bool fetch(const std::string& sql, const std::vector<SqlValue>& values,
               const SqlRowVisitor& onRow) override;
    bool beginWrite() override;
    bool beginRead() override;
    bool commit() override;
    bool rollback() override;
    std::string lastError() const override { return error_; }
    bool strictText() const override { return false; }
    std::vector<std::string> schemaStep1() const override;
    std::string schemaTableDdl() const override;
    std::vector<std::string> tableColumns(const std::string& table) override;

private:
    // The result code as the user should read it: a full disk, a lock held too long, a read-only file.
    std::string describe(int rc) const;
    bool plain(const char* sql);
    void releaseWriteLock();
    sqlite3_stmt* statement(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
    std::string error_;
    int busyTimeoutMs_ = 5000;
    // The file's lock for writers of this process.
    std::shared_ptr<std::timed_mutex> writeLock_;
    bool holdsWriteLock_ = false;
    bool readOnly_ = false;
};

} // namespace ZEFA
