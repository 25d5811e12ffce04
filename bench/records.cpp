// The record database against raw calls of its back end, in the same run.
// SQLite (a temporary file, the same pragmas in both arms):
// (1) 100,000 key records saved, each in its own transaction, against a prepared INSERT ... RETURNING
// with BEGIN IMMEDIATE/COMMIT per row; (2) one select of 100,000 rows as records against stepping the
// same statement into a plain struct; (3) 1,000 calculation requests of 50 items saved; (4) one request
// loading its 100 dependents.
// PostgreSQL (the cluster that the QUOBEL_TEST_PG_* variables name, as scripts/test exports them; its
// "kbx_data" is emptied): (1) and (2) against libpq prepared statements. Skipped without the variables.
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/records/CalcIdKey.h"
#include "engine/records/CalcRequest.h"
#include "engine/records/RecordDatabaseSettings.h"
#include "engine/task/InitZefa.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// The raw select spells this number out in its LIMIT, so the two must be changed together.
constexpr int benchRows = 100000;
constexpr int benchRequests = 1000;
// Used for the saved request, for the slots that wait for its trials and for the item count, which
// have to agree.
constexpr int benchDependents = 100;

// The order of the columns is the order in which rawInsert binds its values. RETURNING makes the
// insert yield one row, the new id.
const char* const insertSql =
    "INSERT INTO \"kbx_data\" (\"key\", \"name\", \"date\", \"status\", \"volume\", "
    "\"mass\") VALUES (?, ?, ?, ?, ?, ?) RETURNING \"id\"";
// Both raw query cases read the columns by their position here, id as 0 to mass as 6. The text has
// no parameters and serves SQLite and PostgreSQL alike.
const char* const selectSql = "SELECT \"id\", \"key\", \"name\", \"date\", \"status\", \"volume\", \"mass\" "
                              "FROM \"kbx_data\" LIMIT 100000";

// Removes a database file with its WAL files.
void benchRemove(const std::string& file) {
    // Removing a file that does not exist is no error for std::filesystem::remove, so this may run
    // before the database was ever made.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file + suffix);
}

// A temporary database file of this process, absent at first and removed when let go.
struct BenchFile {
    // The process id in the name keeps two runs at the same time apart, and the given name keeps
    // the cases of one run apart.
    explicit BenchFile(const char* name) {
        std::string dir = (std::filesystem::temp_directory_path() / "quobel-bench-records").string();
        std::filesystem::create_directories(dir);
        path = dir + "/" + name + "-" + std::to_string(getpid()) + ".sqlite";
        // A file left by an earlier process that had the same id would otherwise be opened with
        // its old rows.
        benchRemove(path);
    }
    ~BenchFile() { benchRemove(path); }
    // A copy would delete the file in its destructor while the first object still uses it.
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::string path;
};

Ptr<ISQLDatabase> benchOpen(const RecordDatabaseSettings& settings) {
    initZEFA();
    return openRecordDatabase(settings, nullptr);
}

// Only the file is set and the driver stays at its default; the PostgreSQL cases name their driver
// in pgBenchSettings.
Ptr<ISQLDatabase> benchOpen(const std::string& file) {
    RecordDatabaseSettings settings;
    settings.file = file;
    return benchOpen(settings);
}

// The values of row i, as both arms write them.
struct BenchRow {
    int64_t id = 0;
    std::string key, name;
    int64_t date = 0, status = 0;
    double volume = 0.0, mass = 0.0;
};

// The values depend on i alone, so both arms write equal rows: row 3 is "K3", "order 3",
// 1700000003, 100, 1.5 and 0.75. The id stays 0, as the database assigns it.
BenchRow benchValues(int i) {
    BenchRow r;
    r.key = "K" + std::to_string(i);
    r.name = "order " + std::to_string(i);
    r.date = 1700000000 + i;
    r.status = 100;
    r.volume = i * 0.5;
    r.mass = i * 0.25;
    return r;
}

// Takes its values from benchValues, as the raw arms do. The largest date, 1700099999, fits the
// 32-bit DateTime argument.
Ptr<CalcIdKey> benchKey(int i) {
    BenchRow v = benchValues(i);
    Ptr<CalcIdKey> k(new CalcIdKey);
    k->key = v.key;
    k->name = v.name;
    k->date = DateTime(static_cast<uint32_t>(v.date));
    k->status = static_cast<int32_t>(v.status);
    k->volume = v.volume;
    k->mass = v.mass;
    return k;
}

// Each record is built inside the timed loop, just as the raw arms build their row values there,
// so that cost is on both sides.
void saveKeys(Ptr<ISQLDatabase>& db) {
    for (int i = 0; i < benchRows; ++i)
        db->save(Ptr<ISQL>(benchKey(i).get()));
}

// Walks the rows until next() gives null. The count is returned so that the caller can hand it to
// DoNotOptimize.
int selectKeys(Ptr<ISQLDatabase>& db) {
    int n = 0;
    for (Ptr<ISQLRow> row = db->select("CalcIdKey", "", {}, "", benchRows); row; row = row->next())
        ++n;
    return n;
}

// ---- SQLite ----

sqlite3* rawOpen(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A locked database is retried for up to 5 seconds before a call gives SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA case_sensitive_like=ON",
                 nullptr, nullptr, nullptr);
    return db;
}

// Binds row i's values to the insert and steps it once.
void rawInsert(sqlite3_stmt* st, int i) {
    BenchRow v = benchValues(i);
    // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT has SQLite copy
    // the text, so the binding does not depend on the local row, which is gone after the return.
    sqlite3_bind_text(st, 1, v.key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, v.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, v.date);
    sqlite3_bind_int64(st, 4, v.status);
    sqlite3_bind_double(st, 5, v.volume);
    sqlite3_bind_double(st, 6, v.mass);
    // The first step does the whole insert and stops at the RETURNING row, so no second step is
    // needed for the write.
    if (sqlite3_step(st) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    // A statement that has been stepped must be reset before new values can be bound for the next
    // row.
    sqlite3_reset(st);
}

// A file with the schema and 100,000 rows, written once in one transaction; the rows that the key saves
// write (the other columns NULL).
const std::string& queryFile() {
    // Made at the first call and shared by both SQLite query cases; the file is removed when the
    // program ends.
    static const BenchFile file("query");
    // The initializer of a local static runs once, so the second query case finds the rows already
    // there. It must follow the file, whose path it reads.
    static const bool filled = [] {
        const std::string& name = file.path;
        // Opened only to create the schema and let go at once. The insert below can be prepared
        // only when its table exists.
        benchOpen(name);
        sqlite3* db = rawOpen(name);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, insertSql, -1, &st, nullptr);
        // One transaction around all the rows means one commit instead of 100,000, which keeps the
        // filling short.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < benchRows; ++i)
            rawInsert(st, i);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // the finalize comes first.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return true;
    }();
    (void)filled;
    return file.path;
}

void BM_InsertRecords(benchmark::State& state) {
    BenchFile file("insert");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from an absent file, so that no pass inserts into a table that an
        // earlier one has filled. The previous handle was let go at the end of its loop body.
        benchRemove(file.path);
        Ptr<ISQLDatabase> db = benchOpen(file.path);
        // The clock runs on to the end of the loop body, so letting the database go is timed too,
        // as the closing calls are in the raw arm.
        state.ResumeTiming();
        saveKeys(db);
    }
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_InsertRaw(benchmark::State& state) {
    BenchFile file("insert-raw");
    for (auto _ : state) {
        state.PauseTiming();
        benchRemove(file.path);
        benchOpen(file.path); // the same schema
        sqlite3* db = rawOpen(file.path);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, insertSql, -1, &st, nullptr);
        state.ResumeTiming();
        // A transaction around each single row matches the record arm, where each save has its
        // own.
        for (int i = 0; i < benchRows; ++i) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            rawInsert(st, i);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_QueryRecords(benchmark::State& state) {
    // Opened once outside the loop, so the cases that query measure reading alone, without opening
    // or schema work.
    Ptr<ISQLDatabase> db = benchOpen(queryFile());
    selectKeys(db); // warm-up
    for (auto _ : state)
        benchmark::DoNotOptimize(selectKeys(db));
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_QueryRaw(benchmark::State& state) {
    sqlite3* db = rawOpen(queryFile());
    sqlite3_stmt* st = nullptr;
    // Prepared once and rewound by the reset in the lambda, so parsing the SQL is not part of the
    // timed passes.
    sqlite3_prepare_v2(db, selectSql, -1, &st, nullptr);
    auto select = [&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<BenchRow> rows;
        // Room for all rows up front, so that growing the vector does not add to the time.
        rows.reserve(benchRows);
        while (sqlite3_step(st) == SQLITE_ROW) {
            BenchRow r;
            r.id = sqlite3_column_int64(st, 0);
            // The pointer from sqlite3_column_text holds only until the next step or reset, so the
            // text is copied into the row's string. A NULL column would give a null pointer; the
            // rows from queryFile have both texts set.
            r.key = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            r.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            r.date = sqlite3_column_int64(st, 3);
            r.status = sqlite3_column_int64(st, 4);
            r.volume = sqlite3_column_double(st, 5);
            r.mass = sqlite3_column_double(st, 6);
            rows.push_back(std::move(r));
        }
        // Rewinds the statement for the next call and ends its read before the commit.
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The vector is freed on return, so releasing the rows counts as part of each select.
        return rows.size();
    };
    select(); // warm-up
    for (auto _ : state)
        benchmark::DoNotOptimize(select());
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * benchRows);
}

// A calculated request: a task of 50 items over 5 types and one vehicle, and `trials` recommendations
// with a trial solution each.
Ptr<CalcRequest> benchRequest(const std::string& key, int trials) {
    Ptr<Solution> s(new Solution);
    s->status_value = solDone;
    s->user = "bench";
    s->host = "bench-host";
    Ptr<TaskSimple> task(new TaskSimple);
    task->setName("task " + key);
    task->setCreateTime(DateTime(1700000000u));
    task->vlist->push_back(Ptr<IVehicle>(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0)));
    // The five types differ in height, 400 to 800 in steps of 100, and in mass, 150 to 154.
    for (int t = 0; t < 5; ++t)
        task->tlist->push_back(
            Ptr<ItemType>(new ItemType("type " + std::to_string(t), 1200, 800, 400 + 100 * t, 150.0 + t)));
    // The iterator goes round the type list: items 0, 5, 10 and so on share the first type, and
    // each type gets 10 of the 50 items.
    auto type = task->tlist->begin();
    for (int i = 0; i < 50; ++i) {
        task->ilist->push_back(Ptr<IItem>(new Item3dElem(*type, "item " + std::to_string(i), 1)));
        if (++type == task->tlist->end())
            type = task->tlist->begin();
    }
    s->task = task;
    // Recommendation ids count from 1, and n % 5 gives names of types in the task: n = 1 names
    // "type 1", n = 5 names "type 0".
    for (int n = 1; n <= trials; ++n) {
        Solution::Recom recom;
        recom.id = std::to_string(n);
        recom.name = "type " + std::to_string(n % 5);
        recom.quantity = 1;
        recom.solution = new Solution;
        recom.solution->status_value = solDone;
        // A new Solution already has a task, so it is enough to name it here.
        recom.solution->task->setName("trial " + std::to_string(n));
        s->recommendations.push_back(recom);
    }
    Ptr<CalcRequest> r(new CalcRequest);
    r->key = key;
    r->setSolution(s);
    return r;
}

void BM_SaveRequests(benchmark::State& state) {
    // The requests are built from model objects before the first benchOpen, which would otherwise
    // be the first to initialize.
    initZEFA();
    std::vector<Ptr<CalcRequest>> requests;
    // Building the requests is kept out of the loop, so the timed part is the saving alone. They
    // have no trials, so no recommendations are saved with them.
    for (int i = 0; i < benchRequests; ++i)
        requests.push_back(benchRequest("R" + std::to_string(i), 0));
    BenchFile file("requests");
    for (auto _ : state) {
        state.PauseTiming();
        benchRemove(file.path);
        Ptr<ISQLDatabase> db = benchOpen(file.path);
        // The same requests are saved into a new file on each pass, so a row id from the file
        // before must not stay on them.
        for (const Ptr<CalcRequest>& r : requests)
            r->setRowId(0);
        state.ResumeTiming();
        for (const Ptr<CalcRequest>& r : requests)
            db->save(Ptr<ISQL>(r.get()));
    }
    state.SetItemsProcessed(state.iterations() * benchRequests);
}

void BM_LoadDependents(benchmark::State& state) {
    BenchFile file("dependents");
    Ptr<ISQLDatabase> db = benchOpen(file.path);
    // Stored once before the timing; the passes below only read it back, by the key "D".
    db->save(Ptr<ISQL>(benchRequest("D", benchDependents).get()));
    for (auto _ : state) {
        state.PauseTiming();
        Ptr<CalcRequest> r(new CalcRequest);
        r->key = "D";
        // A new request has no recommendations, so it gets 100 empty slots for the trials. This
        // also makes the call of back() below valid.
        r->solution->recommendations.resize(benchDependents);
        state.ResumeTiming();
        r->loadDependents(db);
        benchmark::DoNotOptimize(r->solution->recommendations.back().solution.get());
    }
    state.SetItemsProcessed(state.iterations() * benchDependents);
}

// ---- PostgreSQL ----

std::string benchEnv(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null, so
    // unset reads as empty.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The test cluster's settings; false when none is named.
bool pgBenchSettings(RecordDatabaseSettings& settings) {
    settings.host = benchEnv("QUOBEL_TEST_PG_HOST");
    // The host alone decides whether a cluster is named; without it the other settings are left as
    // they were.
    if (settings.host.empty())
        return false;
    settings.driver = "postgresql";
    settings.port = benchEnv("QUOBEL_TEST_PG_PORT");
    settings.user = benchEnv("QUOBEL_TEST_PG_USER");
    settings.database = benchEnv("QUOBEL_TEST_PG_DATABASE");
    std::ifstream in(benchEnv("QUOBEL_TEST_PG_PASSFILE"));
    // Only the first line of the file is taken, without its line end.
    std::getline(in, settings.password);
    return true;
}

// A raw connection to the cluster with the record database's schema in place; null (the case skipped
// with a message) when there is none.
PGconn* pgBenchOpen(benchmark::State& state, RecordDatabaseSettings& settings) {
    // On null the benchmark is already marked as skipped, so callers just return. Otherwise the
    // caller owns the connection and must end it with PQfinish.
    if (!pgBenchSettings(settings)) {
        state.SkipWithError("no PostgreSQL server (QUOBEL_TEST_PG_HOST unset)");
        return nullptr;
    }
    // Opening through the record layer first puts the schema in place for the raw statements; the
    // handle itself is dropped at once.
    if (!benchOpen(settings)) {
        state.SkipWithError("the PostgreSQL server cannot be reached");
        return nullptr;
    }
    // The two arrays are read in parallel up to the null key, so a new setting needs an entry at
    // the same place in both.
    const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
    const char* values[] = {settings.host.c_str(),
                            settings.port.c_str(),
                            settings.database.c_str(),
                            settings.user.c_str(),
                            settings.password.c_str(),
                            "UTF8",
                            nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq hands out a connection object even when connecting fails, and it has to be freed
        // all the same.
        PQfinish(conn);
        state.SkipWithError("the PostgreSQL server cannot be reached");
        return nullptr;
    }
    // Keeps the server's notices from being printed among the results. Each PQexec result belongs
    // to the caller, hence the PQclear around it.
    PQclear(PQexec(conn, "SET client_min_messages TO WARNING"));
    return conn;
}

void pgEmpty(PGconn* conn) {
    // RESTART IDENTITY sets the id sequence back, so the ids start anew on each pass.
    PQclear(PQexec(conn, "TRUNCATE \"kbx_data\" RESTART IDENTITY"));
}

// Runs the prepared insert with row i's values, as text.
void pgRawInsert(PGconn* conn, int i) {
    BenchRow v = benchValues(i);
    std::string date = std::to_string(v.date), status = std::to_string(v.status);
    // to_chars writes no terminating zero, so one byte is held back for it and set at the returned
    // end. It ignores the locale, so the decimal sign is a point, as PostgreSQL expects; the
    // longest values, such as 24999.75, are far below 31 characters.
    char volume[32], mass[32];
    *std::to_chars(volume, volume + sizeof volume - 1, v.volume).ptr = 0;
    *std::to_chars(mass, mass + sizeof mass - 1, v.mass).ptr = 0;
    const char* params[] = {v.key.c_str(), v.name.c_str(), date.c_str(), status.c_str(), volume, mass};
    // The null arrays mean that the values are sent as zero-terminated text, and the last 0 asks
    // for a text result. A statement named "insert" must have been prepared on this same
    // connection.
    PGresult* result = PQexecPrepared(conn, "insert", 6, params, nullptr, nullptr, 0);
    // A failed insert has no rows, so the id is read only when there is one.
    if (PQntuples(result) == 1)
        benchmark::DoNotOptimize(PQgetvalue(result, 0, 0));
    PQclear(result);
}

const char* const pgInsertSql = "INSERT INTO \"kbx_data\" (\"key\", \"name\", \"date\", \"status\", "
                                "\"volume\", \"mass\") VALUES ($1, $2, $3, $4, $5, $6) RETURNING \"id\"";

void BM_PgInsertRecords(benchmark::State& state) {
    RecordDatabaseSettings settings;
    // In this case the raw connection serves to create the schema and empty the table; the timed
    // saves go through a record database of their own.
    PGconn* conn = pgBenchOpen(state, settings);
    if (!conn)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // The table outlives the pass, unlike the SQLite files, so it is emptied instead of being
        // made anew.
        pgEmpty(conn);
        Ptr<ISQLDatabase> db = benchOpen(settings);
        state.ResumeTiming();
        saveKeys(db);
    }
    PQfinish(conn);
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_PgInsertRaw(benchmark::State& state) {
    RecordDatabaseSettings settings;
    PGconn* conn = pgBenchOpen(state, settings);
    if (!conn)
        return;
    // A prepared statement lives as long as its session, so one prepare before the loop serves all
    // passes.
    PQclear(PQprepare(conn, "insert", pgInsertSql, 6, nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        pgEmpty(conn);
        state.ResumeTiming();
        for (int i = 0; i < benchRows; ++i) {
            // Each row costs three round trips to the server: BEGIN, the insert and COMMIT.
            PQclear(PQexec(conn, "BEGIN"));
            pgRawInsert(conn, i);
            PQclear(PQexec(conn, "COMMIT"));
        }
    }
    PQfinish(conn);
    state.SetItemsProcessed(state.iterations() * benchRows);
}

// The 100,000 rows in place, written once in one transaction.
void pgFill(PGconn* conn) {
    pgEmpty(conn);
    // Statement names are unique within a session, so this function can prepare "fill" only once
    // per connection.
    PQclear(PQprepare(conn, "fill", pgInsertSql, 6, nullptr));
    PQclear(PQexec(conn, "BEGIN"));
    for (int i = 0; i < benchRows; ++i) {
        BenchRow v = benchValues(i);
        std::string date = std::to_string(v.date), status = std::to_string(v.status);
        char volume[32], mass[32];
        *std::to_chars(volume, volume + sizeof volume - 1, v.volume).ptr = 0;
        *std::to_chars(mass, mass + sizeof mass - 1, v.mass).ptr = 0;
        const char* params[] = {v.key.c_str(), v.name.c_str(), date.c_str(), status.c_str(), volume, mass};
        // Each result is freed at once, or 100,000 of them would pile up.
        PQclear(PQexecPrepared(conn, "fill", 6, params, nullptr, nullptr, 0));
    }
    PQclear(PQexec(conn, "COMMIT"));
}

void BM_PgQueryRecords(benchmark::State& state) {
    RecordDatabaseSettings settings;
    PGconn* conn = pgBenchOpen(state, settings);
    if (!conn)
        return;
    // The rows are committed before the record database reads them through its own connection.
    pgFill(conn);
    Ptr<ISQLDatabase> db = benchOpen(settings);
    selectKeys(db); // warm-up
    for (auto _ : state)
        benchmark::DoNotOptimize(selectKeys(db));
    PQfinish(conn);
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_PgQueryRaw(benchmark::State& state) {
    RecordDatabaseSettings settings;
    PGconn* conn = pgBenchOpen(state, settings);
    if (!conn)
        return;
    pgFill(conn);
    PQclear(PQprepare(conn, "select", selectSql, 0, nullptr));
    // The results arrive as text. from_chars leaves the value alone when there are no digits, so
    // an empty or NULL field reads as 0.
    auto whole = [](const PGresult* result, int r, int c) {
        int64_t value = 0;
        const char* text = PQgetvalue(result, r, c);
        std::from_chars(text, text + PQgetlength(result, r, c), value);
        return value;
    };
    auto real = [](const PGresult* result, int r, int c) {
        double value = 0.0;
        const char* text = PQgetvalue(result, r, c);
        std::from_chars(text, text + PQgetlength(result, r, c), value);
        return value;
    };
    auto select = [&] {
        // At this level all statements of the transaction see one snapshot of the data.
        PQclear(PQexec(conn, "BEGIN ISOLATION LEVEL REPEATABLE READ"));
        // This call returns only when the whole result is in client memory, so the loop below
        // copies and parses without further traffic.
        PGresult* result = PQexecPrepared(conn, "select", 0, nullptr, nullptr, nullptr, 0);
        std::vector<BenchRow> rows;
        rows.reserve(benchRows);
        for (int r = 0, count = PQntuples(result); r < count; ++r) {
            BenchRow row;
            row.id = whole(result, r, 0);
            row.key.assign(PQgetvalue(result, r, 1), static_cast<size_t>(PQgetlength(result, r, 1)));
            row.name.assign(PQgetvalue(result, r, 2), static_cast<size_t>(PQgetlength(result, r, 2)));
            row.date = whole(result, r, 3);
            row.status = whole(result, r, 4);
            row.volume = real(result, r, 5);
            row.mass = real(result, r, 6);
            rows.push_back(std::move(row));
        }
        // The pointers from PQgetvalue point into the result, so it may be freed only after the
        // texts have been copied.
        PQclear(result);
        PQclear(PQexec(conn, "COMMIT"));
        return rows.size();
    };
    select(); // warm-up
    for (auto _ : state)
        benchmark::DoNotOptimize(select());
    PQfinish(conn);
    state.SetItemsProcessed(state.iterations() * benchRows);
}

} // namespace

// A fixed count replaces the library's own search for one. A single pass already holds 100,000
// transactions, enough to measure.
BENCHMARK(BM_InsertRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
// Five passes over 100,000 rows give 500,000 processed items for the rate.
BENCHMARK(BM_QueryRecords)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryRaw)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRequests)->Iterations(1)->Unit(benchmark::kMillisecond);
// Ten passes of 100 dependents each make 1,000 loaded trials.
BENCHMARK(BM_LoadDependents)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgInsertRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgInsertRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgQueryRecords)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgQueryRaw)->Iterations(5)->Unit(benchmark::kMillisecond);
