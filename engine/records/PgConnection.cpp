/*
 * Runs the record store's statements on a PostgreSQL server through libpq. `fetch` prepares each
 * SQL text once per session, sends the values as parameters and hands the rows one by one to a
 * visitor, with `pgCell` turning each field into a value. Failures pass through `noteFailure`,
 * which keeps the message and marks a lost connection as broken. From then on `fetch` refuses to
 * work until `prepareOutermost` has reconnected.
 */
#include "engine/records/PgConnection.h"

#include <charconv>
#include <libpq-fe.h>
#include <limits>
#include <string_view>

namespace ZEFA {

namespace {

// Object ids of the server's built-in types that come back as numbers or bytes.
constexpr Oid pgInt8 = 20, pgInt2 = 21, pgInt4 = 23, pgFloat4 = 700, pgFloat8 = 701, pgBytea = 17;

// The server's message without its trailing line break.
std::string pgMessage(const pg_conn* conn) {
    std::string text = conn ? PQerrorMessage(conn) : "no connection";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? "unknown error" : text;
}

// One column of a result row into a cell, reusing the cell's text buffer when it holds a text.
void pgCell(const PGresult* result, int row, int column, SqlValue& cell) {
    // Has to come first: libpq returns an empty string for a null field, which would otherwise
    // read as 0 or an empty text.
    if (PQgetisnull(result, row, column)) {
        cell = std::monostate{};
        return;
    }
    const char* text = PQgetvalue(result, row, column);
    int length = PQgetlength(result, row, column);
    // `fetch` asks for results in text format, so numbers arrive as digits and bytes in their
    // escaped form; the column's type decides how the text is read.
    switch (PQftype(result, column)) {
    case pgInt2:
    case pgInt4:
    case pgInt8: {
        int64_t value = 0;
        std::from_chars(text, text + length, value);
        cell = value;
        return;
    }
    case pgFloat4:
    case pgFloat8: {
        std::string_view s(text, static_cast<size_t>(length));
        if (s == "NaN") {
            cell = std::numeric_limits<double>::quiet_NaN();
        } else if (s == "Infinity") {
            cell = std::numeric_limits<double>::infinity();
        } else if (s == "-Infinity") {
            cell = -std::numeric_limits<double>::infinity();
        } else {
            double value = 0.0;
            std::from_chars(text, text + length, value);
            cell = value;
        }
        return;
    }
    case pgBytea: {
        size_t size = 0;
        // libpq allocates the decoded bytes, so they must go back through PQfreemem, which accepts
        // null. The text \x4142 gives the two bytes "AB"; a null result leaves an empty blob.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        SqlBlob* blob = std::get_if<SqlBlob>(&cell);
        if (!blob)
            blob = &cell.emplace<SqlBlob>();
        if (bytes)
            blob->bytes.assign(reinterpret_cast<char*>(bytes), size);
        else
            blob->bytes.clear();
        PQfreemem(bytes);
        return;
    }
    default:
        if (auto* held = std::get_if<std::string>(&cell))
            held->assign(text, static_cast<size_t>(length));
        else
            cell.emplace<std::string>(text, static_cast<size_t>(length));
    }
}

} // namespace

PgConnection::~PgConnection() {
    if (conn_)
        PQfinish(conn_);
}

bool PgConnection::open(const RecordDatabaseSettings& settings) {
    std::vector<const char*> keys, values;
    // Empty settings are left out so that libpq's own defaults apply. The lists hold pointers into
    // `settings`, not copies, which is enough because they are used only within this call.
    auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            keys.push_back(key);
            values.push_back(value.c_str());
        }
    };
    add("host", settings.host);
    add("port", settings.port);
    add("dbname", settings.database);
    add("user", settings.user);
    add("sslmode", settings.sslMode);
    add("password", settings.password);
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    // libpq finds the end of both lists by a null entry.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The 0 makes libpq take the database name literally, not as a connection string. A failed
    // attempt can still return an object that must be released, so `conn_` keeps it for the
    // destructor.
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        error_ = pgMessage(conn_);
        return false;
    }
    PQclear(PQexec(conn_, "SET client_min_messages TO WARNING"));
    return true;
}

// Only question marks outside quotes are numbered: "key" LIKE ? ESCAPE '\' AND "name" = '?'
// becomes "key" LIKE $1 ESCAPE '\' AND "name" = '?'. A doubled quote inside a literal closes and
// reopens it, so the state stays right.
std::string PgConnection::numberPlaceholders(const std::string& sql) {
    std::string out;
    char quote = 0;
    int number = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote)
                quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += "$" + std::to_string(++number);
        } else {
            out += c;
        }
    }
    return out;
}

int PgConnection::backendPid() const {
    return conn_ ? PQbackendPID(conn_) : 0;
}

void PgConnection::noteFailure() {
    error_ = pgMessage(conn_);
    // A rejected statement leaves the connection usable; only a lost one sets the flag.
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD)
        broken_ = true;
}

void PgConnection::prepareOutermost() {
    if (!broken_ || !conn_)
        return;
    PQreset(conn_);
    // Prepared statements and the message setting belong to the server session. After a reset the
    // old names no longer exist, so the cache is emptied and the setting sent again. If the reset
    // fails, `broken_` stays set and the next call tries again.
    prepared_.clear();
    broken_ = PQstatus(conn_) != CONNECTION_OK;
    if (!broken_)
        PQclear(PQexec(conn_, "SET client_min_messages TO WARNING"));
}

bool PgConnection::plain(const char* sql) {
    if (!conn_) {
        error_ = "no connection";
        return false;
    }
    PGresult* result = PQexec(conn_, sql);
    // libpq reports a null result as a fatal error, so no separate null check is needed.
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    if (!ok)
        noteFailure();
    return ok;
}

// A visitor that answers false ends the delivery of rows but is not a failure: the result is still
// true if the statement itself succeeded.
bool PgConnection::fetch(const std::string& sql, const std::vector<SqlValue>& values,
                         const SqlRowVisitor& onRow) {
    if (!conn_ || broken_) {
        error_ = broken_ ? "the connection is lost" : "no connection";
        return false;
    }
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Names run "q1", "q2" and so on. Entries are only ever removed all together, along with
        // the session, so the count gives an unused name; a failed prepare adds none. The null
        // type list lets the server work out the parameter types.
        std::string name = "q" + std::to_string(prepared_.size() + 1);
        PGresult* result = PQprepare(conn_, name.c_str(), numberPlaceholders(sql).c_str(),
                                     static_cast<int>(values.size()), nullptr);
        bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok) {
            noteFailure();
            return false;
        }
        found = prepared_.emplace(sql, name).first;
    }
    // Sized once and not resized afterwards, because `pointers` refers to the text buffers inside.
    // A pointer left null sends an SQL NULL, which is how an empty value passes through the last
    // branch.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0), formats(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        const SqlValue& value = values[i];
        if (const auto* number = std::get_if<int64_t>(&value)) {
            texts[i] = std::to_string(*number);
        } else if (const auto* real = std::get_if<double>(&value)) {
            char buffer[64];
            // Writes the shortest digits that read back as the same double, whatever the locale;
            // 64 characters are ample for that.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, *real).ptr;
            texts[i].assign(buffer, end);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // Texts and bytes are passed from the values themselves.
            pointers[i] = text->data();
            lengths[i] = static_cast<int>(text->size());
            continue;
        } else if (const auto* blob = std::get_if<SqlBlob>(&value)) {
            pointers[i] = blob->bytes.data();
            lengths[i] = static_cast<int>(blob->bytes.size());
            // Format 1 sends the bytes raw, with the length telling where they end; the other
            // values go as text, format 0.
            formats[i] = 1;
            continue;
        } else {
            continue;
        }
        pointers[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    if (!PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()), pointers.data(),
                             lengths.data(), formats.data(), 0)) {
        noteFailure();
        return false;
    }
    // Rows come one result each, so a large select is never held whole; every result is taken, so the
    // connection is ready for the next statement whatever `onRow` answers.
    if (onRow)
        PQsetSingleRowMode(conn_);
    bool ok = true, walking = static_cast<bool>(onRow);
    // One row buffer serves the whole result and is overwritten by the next row, so a visitor must
    // take what it needs before it returns.
    SqlRow row;
    while (PGresult* result = PQgetResult(conn_)) {
        ExecStatusType status = PQresultStatus(result);
        // In single-row mode each row comes as its own result, followed by a closing one without
        // rows; the loop below handles both.
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            int count = PQntuples(result), columns = PQnfields(result);
            row.resize(static_cast<size_t>(columns));
            for (int r = 0; ok && walking && r < count; ++r) {
                for (int c = 0; c < columns; ++c)
                    pgCell(result, r, c, row[static_cast<size_t>(c)]);
                walking = onRow(row);
            }
        } else if (status != PGRES_COMMAND_OK) {
            ok = false;
        }
        PQclear(result);
        if (PQstatus(conn_) == CONNECTION_BAD) {
            ok = false;
            break;
        }
    }
    if (!ok)
        noteFailure();
    return ok;
}

bool PgConnection::beginWrite() {
    return plain("BEGIN");
}

bool PgConnection::beginRead() {
    // All reads in the transaction see the same snapshot, so a record and the dependents loaded
    // after it fit together even while others write.
    return plain("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

bool PgConnection::commit() {
    return plain("COMMIT");
}

bool PgConnection::rollback() {
    if (!conn_ || broken_)
        return false;
    // With no transaction open there is nothing to undo, for instance after a failed commit that
    // the server has already ended.
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE)
        return true;
    return plain("ROLLBACK");
}

bool PgConnection::lockSchema() {
    // The lock is held until the transaction ends, so this must run after `beginWrite`; outside a
    // transaction it would be released as soon as the statement finished. Other connections asking
    // for the same number wait.
    return run("SELECT pg_advisory_xact_lock(?)", {SqlValue(int64_t(0x51756f62656cLL))}, nullptr);
}

std::vector<std::string> PgConnection::schemaStep1() const {
    // The order matters, as the index needs the table. The index is not unique, so the table
    // accepts equal keys.
    return {schemaTableDdl(), "CREATE INDEX \"kbx_data_key\" ON \"kbx_data\" (\"key\")"};
}

// The upper limit on ids and the checks on date and priority keep these values within 32 unsigned
// bits, the range of `rowId` and `priority` in the program. The "C" collation compares keys byte
// by byte, which lets a LIKE search for a prefix, as in `loadDependents`, use the index.
std::string PgConnection::schemaTableDdl() const {
    return "CREATE TABLE \"kbx_data\" (\"id\" bigint GENERATED BY DEFAULT AS IDENTITY (MAXVALUE 4294967295) "
           "PRIMARY "
           "KEY, \"key\" text COLLATE \"C\", \"name\" text, \"status\" integer, \"volume\" double precision, "
           "\"mass\" double precision, \"duration\" integer, \"user\" text, \"host\" bytea, \"info\" bytea, "
           "\"data\" bytea, \"date\" bigint CHECK (\"date\" BETWEEN 0 AND 4294967295), "
           "\"priority\" bigint CHECK (\"priority\" BETWEEN 0 AND 4294967295))";
}

// A failed query gives an empty list, just as a missing table does.
std::vector<std::string> PgConnection::tableColumns(const std::string& table) {
    std::vector<SqlRow> rows;
    std::vector<std::string> names;
    if (!run("SELECT column_name::text FROM information_schema.columns WHERE table_schema = current_schema() "
             "AND table_name = ?",
             {SqlValue(table)}, &rows))
        return names;
    for (const SqlRow& row : rows)
        if (const auto* name = std::get_if<std::string>(&row[0]))
            names.push_back(*name);
    return names;
}

// These two are listed as strings in `CalcRequest::columns` but stored as bytes, since a text
// column accepts only valid UTF-8 here and the host is passed on unconverted. "data" is already
// listed as a blob.
bool PgConnection::bytesColumn(const std::string& column) const {
    return column == "host" || column == "info";
}

} // namespace ZEFA
