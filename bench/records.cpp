// The record database over a temporary SQLite file against raw sqlite3 calls with the same pragmas:
// (1) 100,000 key records saved, each in its own transaction, against a prepared INSERT ... RETURNING
// with BEGIN IMMEDIATE/COMMIT per row; (2) one select of the 100,000 rows as records against stepping
// the same statement into a plain struct.
#include "engine/algorithms/facade/CalcIdKey.h"
#include "engine/records/CalcRequest.h"
#include "engine/records/RecordDatabaseSettings.h"
#include "engine/task/InitZefa.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

constexpr int benchRows = 100000;

std::string benchFile(const char* name) {
    std::string dir = (std::filesystem::temp_directory_path() / "quobel-bench-records").string();
    std::filesystem::create_directories(dir);
    std::string file = dir + "/" + name + "-" + std::to_string(getpid()) + ".sqlite";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file + suffix);
    return file;
}

Ptr<ISQLDatabase> benchOpen(const std::string& file) {
    initZEFA();
    RecordDatabaseSettings settings;
    settings.file = file;
    return openRecordDatabase(settings, nullptr);
}

Ptr<CalcIdKey> benchKey(int i) {
    Ptr<CalcIdKey> k(new CalcIdKey);
    k->key = "K" + std::to_string(i);
    k->name = "order " + std::to_string(i);
    k->date = DateTime(1700000000u + static_cast<uint32_t>(i));
    k->status = 100;
    k->volume = i * 0.5;
    k->mass = i * 0.25;
    return k;
}

void fillRecords(Ptr<ISQLDatabase>& db) {
    for (int i = 0; i < benchRows; ++i)
        db->save(Ptr<ISQL>(benchKey(i).get()));
}

sqlite3* rawOpen(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA case_sensitive_like=ON",
                 nullptr, nullptr, nullptr);
    return db;
}

void BM_InsertRecords(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string file = benchFile("insert");
        Ptr<ISQLDatabase> db = benchOpen(file);
        state.ResumeTiming();
        fillRecords(db);
    }
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_InsertRaw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string file = benchFile("insert-raw");
        benchOpen(file); // the same schema
        sqlite3* db = rawOpen(file);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO \"kbx_data\" (\"key\", \"name\", \"date\", \"status\", \"volume\", "
                           "\"mass\") VALUES (?, ?, ?, ?, ?, ?) RETURNING \"id\"",
                           -1, &st, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < benchRows; ++i) {
            std::string key = "K" + std::to_string(i), name = "order " + std::to_string(i);
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, 1700000000 + i);
            sqlite3_bind_int64(st, 4, 100);
            sqlite3_bind_double(st, 5, i * 0.5);
            sqlite3_bind_double(st, 6, i * 0.25);
            if (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
            sqlite3_reset(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * benchRows);
}

void BM_QueryRecords(benchmark::State& state) {
    std::string file = benchFile("query");
    Ptr<ISQLDatabase> db = benchOpen(file);
    fillRecords(db);
    for (auto _ : state) {
        int n = 0;
        for (Ptr<ISQLRow> row = db->select("CalcIdKey", "", {}, "", benchRows); row; row = row->next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * benchRows);
}

struct BenchRow {
    int64_t id = 0;
    std::string key, name;
    int64_t date = 0, status = 0;
    double volume = 0.0, mass = 0.0;
};

void BM_QueryRaw(benchmark::State& state) {
    std::string file = benchFile("query-raw");
    {
        Ptr<ISQLDatabase> db = benchOpen(file);
        fillRecords(db);
    }
    sqlite3* db = rawOpen(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"id\", \"key\", \"name\", \"date\", \"status\", \"volume\", \"mass\" FROM "
                       "\"kbx_data\" LIMIT 100000",
                       -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<BenchRow> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            BenchRow r;
            r.id = sqlite3_column_int64(st, 0);
            r.key = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            r.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            r.date = sqlite3_column_int64(st, 3);
            r.status = sqlite3_column_int64(st, 4);
            r.volume = sqlite3_column_double(st, 5);
            r.mass = sqlite3_column_double(st, 6);
            rows.push_back(std::move(r));
        }
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(rows.size());
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * benchRows);
}

} // namespace

BENCHMARK(BM_InsertRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryRecords)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryRaw)->Iterations(3)->Unit(benchmark::kMillisecond);
