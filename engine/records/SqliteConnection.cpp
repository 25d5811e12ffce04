#include "engine/records/SqliteConnection.h"

#include "framework/util/RegularFile.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <type_traits>

namespace ZEFA {

SqliteConnection::~SqliteConnection() {
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    releaseWriteLock();
    for (auto& entry : cache_)
        sqlite3_finalize(entry.second);
    if (db_)
        sqlite3_close(db_);
}

namespace {

// The file as an SQLite URI that reads it as it stands: no locks, no shared-memory file beside it.
std::string sqliteImmutableUri(const std::string& fileName) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fileName) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

std::string SqliteConnection::describe(int rc) const {
    const int primary = rc & 0xff;
    const int errorNumber = primary == SQLITE_IOERR && db_ ? sqlite3_system_errno(db_) : 0;
    if (primary == SQLITE_FULL || errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG)
        return "the disk is full";
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the database is locked by another writer (waited " + std::to_string(busyTimeoutMs_) + " ms)";
    case SQLITE_READONLY:
        return "the database is read-only";
    default:
        return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
}

bool SqliteConnection::open(const std::string& fileName, int busyTimeoutMs) {
    busyTimeoutMs_ = busyTimeoutMs;
    // A FIFO would hold the first read for good.
    if (const std::string refused = ZEFA::notRegularFileMessage(fileName); !refused.empty()) {
        error_ = refused;
        return false;
    }
    // A file that this process may not write is opened for reading.
    int rc = sqlite3_open_v2(fileName.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error_ = describe(rc);
        return false;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    rc = readOnly_ ? sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
                   : SQLITE_OK;
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        // A write-ahead log needs its shared-memory file beside the database; where it can be neither
        // made nor read, the file is read as it stands.
        sqlite3_close(db_);
        db_ = nullptr;
        rc = sqlite3_open_v2(sqliteImmutableUri(fileName).c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            error_ = describe(rc);
            return false;
        }
    }
    {
        static std::mutex locksGuard;
        static std::map<std::string, std::shared_ptr<std::timed_mutex>> locks;
        const char* path = sqlite3_db_filename(db_, "main");
        std::lock_guard<std::mutex> hold(locksGuard);
        auto& lock = locks[path ? path : fileName];
        if (!lock)
            lock = std::make_shared<std::timed_mutex>();
        writeLock_ = lock;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // The write-ahead log is the database's own lasting mode: set by a connection that may write, and
    // not needed to read (another writer may hold the lock that switching takes).
    if (!readOnly_)
        plain("PRAGMA journal_mode=WAL");
    return plain("PRAGMA synchronous=NORMAL") && plain("PRAGMA case_sensitive_like=ON");
}

bool SqliteConnection::plain(const char* sql) {
    // Some lock waits (a file being set up by another connection) skip the busy handler: they are
    // retried here within the same timeout.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
    for (;;) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            return true;
        error_ = describe(rc);
        sqlite3_free(message);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

sqlite3_stmt* SqliteConnection::statement(const std::string& sql) {
    auto found = cache_.find(sql);
    if (found != cache_.end())
        return found->second;
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &prepared, nullptr);
    if (rc != SQLITE_OK) {
        error_ = describe(rc);
        return nullptr;
    }
    cache_.emplace(sql, prepared);
    return prepared;
}

namespace {

// Text or bytes into a cell, reusing the cell's buffer when it already holds that kind.
template <class Kind> void sqliteKeepBytes(SqlValue& cell, const char* bytes, size_t size) {
    if (auto* held = std::get_if<Kind>(&cell)) {
        if constexpr (std::is_same_v<Kind, SqlBlob>)
            held->bytes.assign(bytes, size);
        else
            held->assign(bytes, size);
    } else if constexpr (std::is_same_v<Kind, SqlBlob>) {
        cell.emplace<SqlBlob>().bytes.assign(bytes, size);
    } else {
        cell.emplace<std::string>(bytes, size);
    }
}

// One column of the current row, by the value's own storage class.
void sqliteCell(sqlite3_stmt* st, int c, SqlValue& cell) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        cell = static_cast<int64_t>(sqlite3_column_int64(st, c));
        break;
    case SQLITE_FLOAT:
        cell = sqlite3_column_double(st, c);
        break;
    case SQLITE_TEXT: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        sqliteKeepBytes<std::string>(cell, bytes, static_cast<size_t>(sqlite3_column_bytes(st, c)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, c));
        int size = sqlite3_column_bytes(st, c);
        sqliteKeepBytes<SqlBlob>(cell, size ? bytes : "", static_cast<size_t>(size));
        break;
    }
    default:
        cell = std::monostate{};
    }
}

} // namespace

bool SqliteConnection::fetch(const std::string& sql, const std::vector<SqlValue>& values,
                             const SqlRowVisitor& onRow) {
    if (!db_) {
        error_ = "not open";
        return false;
    }
    sqlite3_stmt* st = statement(sql);
    if (!st)
        return false;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    int index = 1;
    for (const SqlValue& value : values) {
        if (const auto* number = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(st, index, *number);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(st, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(st, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else if (const auto* blob = std::get_if<SqlBlob>(&value))
            sqlite3_bind_blob(st, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()),
                              SQLITE_STATIC);
        else
            sqlite3_bind_null(st, index);
        ++index;
    }
    SqlRow row;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!onRow)
            continue;
        int count = sqlite3_column_count(st);
        row.resize(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c)
            sqliteCell(st, c, row[static_cast<size_t>(c)]);
        if (!onRow(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        error_ = describe(rc);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

bool SqliteConnection::beginWrite() {
    // Writers of one process queue on the file's lock rather than poll SQLite's, so none starves.
    if (readOnly_) {
        error_ = describe(SQLITE_READONLY);
        return false;
    }
    if (!writeLock_->try_lock_for(std::chrono::milliseconds(busyTimeoutMs_))) {
        error_ = describe(SQLITE_BUSY);
        return false;
    }
    if (plain("BEGIN IMMEDIATE")) {
        holdsWriteLock_ = true;
        return true;
    }
    writeLock_->unlock();
    return false;
}

void SqliteConnection::releaseWriteLock() {
    if (holdsWriteLock_) {
        holdsWriteLock_ = false;
        writeLock_->unlock();
    }
}

bool SqliteConnection::beginRead() {
    return plain("BEGIN");
}

bool SqliteConnection::commit() {
    bool ok = plain("COMMIT");
    if (ok || sqlite3_get_autocommit(db_))
        releaseWriteLock();
    return ok;
}

bool SqliteConnection::rollback() {
    bool ok = sqlite3_get_autocommit(db_) || plain("ROLLBACK");
    releaseWriteLock();
    return ok;
}

std::vector<std::string> SqliteConnection::schemaStep1() const {
    return {schemaTableDdl(), "CREATE INDEX IF NOT EXISTS \"kbx_data_key\" ON \"kbx_data\" (\"key\")"};
}

std::string SqliteConnection::schemaTableDdl() const {
    return "CREATE TABLE \"kbx_data\" (\"id\" INTEGER PRIMARY KEY, \"key\" TEXT, \"name\" TEXT, \"status\" "
           "INTEGER, "
           "\"volume\" REAL, \"mass\" REAL, \"duration\" INTEGER, \"user\" TEXT, \"host\" TEXT, \"info\" "
           "TEXT, "
           "\"data\" BLOB, \"date\" INTEGER, \"priority\" INTEGER)";
}

std::vector<std::string> SqliteConnection::tableColumns(const std::string& table) {
    std::vector<SqlRow> rows;
    std::vector<std::string> names;
    if (!run("SELECT \"name\" FROM pragma_table_info(?)", {SqlValue(table)}, &rows))
        return names;
    for (const SqlRow& row : rows)
        if (const auto* name = std::get_if<std::string>(&row[0]))
            names.push_back(*name);
    return names;
}

} // namespace ZEFA
