// The record database against SQLite and, when the test cluster is given, PostgreSQL.
#include "engine/records/RecordDatabase.h"
#include "engine/records/CalcIdKey.h"
#include "engine/records/CalcRequest.h"
#include "engine/records/PgConnection.h"
#include "engine/records/RecordDatabaseSettings.h"
#include "engine/records/SqliteConnection.h"
#include "engine/task/InitZefa.h"
#include "support/CyrillicText.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <tuple>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::RecordingLogger;

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null. Unset
// and empty therefore look the same to the callers.
std::string recordEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The test cluster's settings, when the test script started one.
bool pgSettings(RecordDatabaseSettings& settings) {
    std::string host = recordEnv("QUOBEL_TEST_PG_HOST");
    if (host.empty())
        return false;
    settings.driver = "postgresql";
    settings.host = host;
    settings.port = recordEnv("QUOBEL_TEST_PG_PORT");
    settings.user = recordEnv("QUOBEL_TEST_PG_USER");
    settings.database = recordEnv("QUOBEL_TEST_PG_DATABASE");
    std::ifstream in(recordEnv("QUOBEL_TEST_PG_PASSFILE"));
    // The password is the first line of a file, not a variable of its own. If the file cannot be
    // read, the password stays empty and the settings still count as given.
    std::getline(in, settings.password);
    return true;
}

// Each test runs once per back end, with the driver's name as its parameter. Where the two differ
// in behaviour, the test branches on that name.
class RecordDatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        initZEFA();
        registerRecordTypes();
    }

    void SetUp() override {
        log = new RecordingLogger;
        // The PostgreSQL tables outlive a test, so they are dropped before each one. SQLite needs
        // no cleaning, as it gets a file in this test's own folder. Without a cluster the skip
        // leaves SetUp here, and the test body does not run.
        if (GetParam() == "postgresql") {
            if (!pgSettings(settings))
                GTEST_SKIP() << "no PostgreSQL test cluster (QUOBEL_TEST_PG_HOST unset)";
            dropTables();
        } else {
            settings.file = dir.file("records.sqlite");
        }
    }

    // Starts from an empty database.
    void dropTables() {
        // Connects directly rather than through openRecordDatabase, which would create the tables
        // again. IF EXISTS covers the first run, when there is nothing to drop.
        PgConnection c;
        ASSERT_TRUE(c.open(settings)) << c.lastError();
        ASSERT_TRUE(
            c.run("DROP TABLE IF EXISTS \"kbx_data\", \"record_schema\", \"other_table\"", {}, nullptr));
    }

    // Uses the settings as they are at the time of the call, so a test that changes a timeout has
    // to do so before opening.
    Ptr<ISQLDatabase> open() { return openRecordDatabase(settings, log); }

    // Runs raw SQL on a second connection.
    std::vector<SqlRow> raw(const std::string& sql, const std::vector<SqlValue>& values = {}) {
        // Being separate from the connection under test, it sees only what that one has committed.
        // The checks are EXPECT ones because the fatal kind needs a function that returns void.
        std::vector<SqlRow> rows;
        std::unique_ptr<RecordConnection> c;
        if (GetParam() == "postgresql") {
            auto pg = std::make_unique<PgConnection>();
            EXPECT_TRUE(pg->open(settings));
            c = std::move(pg);
        } else {
            auto lite = std::make_unique<SqliteConnection>();
            EXPECT_TRUE(lite->open(settings.file));
            c = std::move(lite);
        }
        EXPECT_TRUE(c->run(sql, values, &rows)) << c->lastError();
        return rows;
    }

    // Counts over the second connection, so rows of a save that was rolled back or never committed
    // do not appear. The default condition holds for each row.
    int64_t count(const std::string& where = "1=1") {
        auto rows = raw("SELECT count(*) FROM \"kbx_data\" WHERE " + where);
        return std::get<int64_t>(rows.at(0).at(0));
    }

    testsupport::TempDir dir;
    RecordDatabaseSettings settings;
    Ptr<RecordingLogger> log;
};

// A text column's bytes, whether the back end gives text or bytes.
std::string recordText(const SqlValue& value) {
    if (const auto* blob = std::get_if<SqlBlob>(&value))
        return blob->bytes;
    // Throws if the value is NULL or a number, which ends the test with an error instead of
    // comparing a wrong text.
    return std::get<std::string>(value);
}

// 12.5 and 830.25 have exact binary forms, so the tests can compare them for equality after a trip
// through the database.
Ptr<CalcIdKey> recordKey(const std::string& key) {
    Ptr<CalcIdKey> k(new CalcIdKey);
    k->key = key;
    k->name = "name " + key;
    k->date = DateTime(1700000000u);
    k->status = -3;
    k->volume = 12.5;
    k->mass = 830.25;
    return k;
}

// A calculated request with the given recommendations' own solutions (empty entries have none).
Ptr<CalcRequest> resultRequest(const std::string& key, const std::vector<bool>& trials) {
    Ptr<CalcRequest> r(new CalcRequest);
    r->key = key;
    Ptr<Solution> s(new Solution);
    // Set before setSolution below, which derives the request's status from it.
    s->status_value = solDone;
    s->task->setName("task " + key);
    s->user = "user";
    s->host = "host";
    // Counts each recommendation, with or without a trial. For the flags true, false, true the
    // trials are named "trial 1" and "trial 3", matching the key endings -001 and -003.
    int n = 0;
    for (bool trial : trials) {
        Solution::Recom recom;
        recom.id = std::to_string(++n);
        recom.name = "item" + std::to_string(n);
        recom.quantity = n;
        if (trial) {
            recom.solution = new Solution;
            recom.solution->task->setName("trial " + std::to_string(n));
        }
        s->recommendations.push_back(recom);
    }
    r->setSolution(s);
    return r;
}

Ptr<ISQLRow> selectById(const Ptr<ISQLDatabase>& db, const std::string& type, uint32_t id) {
    // The limit is well above one, so that a second row with the same id would show up through
    // next().
    return db->select(type, db->columnName("id") + " = ?", {SqlValue(int64_t(id))}, "", 10);
}

TEST_P(RecordDatabaseTest, KeyGetsAnIdAndReadsBack) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    Ptr<CalcIdKey> k = recordKey("K1");
    ASSERT_TRUE(db->save(Ptr<ISQL>(k.get())));
    // An insert writes the id the database gave back into the record. From then on saving it is an
    // update.
    ASSERT_NE(k->rowId(), 0u);
    EXPECT_EQ(static_cast<uint32_t>(k->id()), k->rowId());
    Ptr<ISQLRow> row = selectById(db, "CalcIdKey", k->rowId());
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->next());
    auto back = ptr_cast<CalcIdKey>(row->object());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rowId(), k->rowId());
    EXPECT_EQ(back->key, "K1");
    EXPECT_EQ(back->name, "name K1");
    EXPECT_EQ(back->date, DateTime(1700000000u));
    EXPECT_EQ(back->status, -3);
    EXPECT_EQ(back->volume, 12.5);
    EXPECT_EQ(back->mass, 830.25);

    // An update writes the listed columns only; a missing id answers false.
    raw("UPDATE \"kbx_data\" SET \"priority\" = 42 WHERE \"id\" = ?", {SqlValue(int64_t(k->rowId()))});
    k->name = "renamed";
    EXPECT_TRUE(db->save(Ptr<ISQL>(k.get())));
    EXPECT_EQ(count("\"name\" = 'renamed' AND \"priority\" = 42"), 1);
    Ptr<CalcIdKey> ghost = recordKey("ghost");
    // A nonzero id turns the save into an update. No row has this id, so it answers false, inserts
    // nothing in its place and leaves the id on the record.
    ghost->setRowId(999999);
    EXPECT_FALSE(db->save(Ptr<ISQL>(ghost.get())));
    EXPECT_EQ(ghost->rowId(), 999999u);
    EXPECT_EQ(count(), 1);
}

TEST_P(RecordDatabaseTest, RequestLifeAndDependents) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    // Kind 0: a new request.
    Ptr<CalcRequest> r(new CalcRequest);
    r->key = "R1";
    r->priority = 5;
    r->solution->task->setName("the task");
    // A byte that is not valid UTF-8 on its own. The host goes to the table unconverted, so this
    // shows that its column takes raw bytes.
    r->solution->host = "host\xC0";
    r->solution->user = testsupport::cyrCp1251;
    ASSERT_TRUE(db->save(Ptr<ISQL>(r.get())));
    uint32_t id = r->rowId();
    ASSERT_NE(id, 0u);
    // Kind 3 update with recommendations: two dependents (the second recommendation has no trial).
    Ptr<CalcRequest> done = resultRequest("R1", {true, false, true});
    done->solution->recommendations.front().name = testsupport::cyrCp1251;
    // The finished request is a new object. Taking over the id makes its save update the first
    // request's row instead of adding another.
    done->setRowId(id);
    ASSERT_TRUE(db->save(Ptr<ISQL>(done.get())));
    // One request and the trials of the first and third recommendations make three rows.
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(count("\"key\" LIKE 'R1-%'"), 2);

    // A fresh read: the request with its info, and its dependents' solutions each on its own
    // recommendation.
    Ptr<ISQLRow> row =
        db->select("CalcRequest", db->columnName("key") + " = ?", {SqlValue(std::string("R1"))}, "", 5);
    ASSERT_TRUE(row);
    auto back = ptr_cast<CalcRequest>(row->object());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rowId(), id);
    EXPECT_EQ(back->priority, 5u);
    // "data" is read after "user" and "host", so the solution's own values win.
    EXPECT_EQ(back->getHost(), "host");
    // The columns still hold the values of the first save, because an update of kind 3 lists
    // neither host nor user. The host "host" read above came from the stored solution, not from
    // this column.
    auto host = raw("SELECT \"host\", \"user\" FROM \"kbx_data\" WHERE \"id\" = ?", {SqlValue(int64_t(id))});
    EXPECT_EQ(recordText(host[0][0]), "host\xC0");
    // The user was given in CP1251 and is stored as UTF-8, unlike the host.
    EXPECT_EQ(recordText(host[0][1]), testsupport::cyrUtf8);
    EXPECT_EQ(back->solution->task->name(), "task R1");
    // The kind-0 select reads no info; the kind-3 row holds it.
    auto info = raw("SELECT \"info\" FROM \"kbx_data\" WHERE \"id\" = ?", {SqlValue(int64_t(id))});
    std::string infoText = recordText(info[0][0]);
    EXPECT_NE(infoText.find(testsupport::cyrCp1251), std::string::npos);
    // The recommendations have to be in the list before loadDependents runs, since each dependent
    // is matched to a place in it.
    ASSERT_TRUE(back->setInfo(infoText));
    ASSERT_EQ(back->solution->recommendations.size(), 3u);
    EXPECT_EQ(back->solution->recommendations.front().name, testsupport::cyrCp1251);
    ASSERT_TRUE(back->loadDependents(db));
    auto it = back->solution->recommendations.begin();
    ASSERT_TRUE(it->solution);
    EXPECT_EQ(it->solution->task->name(), "trial 1");
    // The trial was made without a host; it got the request's when the dependents were stored.
    EXPECT_EQ(it->solution->host, "host");
    // The second recommendation had no trial and must stay without one, rather than receive the
    // third's.
    EXPECT_FALSE((++it)->solution);
    ASSERT_TRUE((++it)->solution);
    EXPECT_EQ(it->solution->task->name(), "trial 3");

    // A negative kind update touches status, duration and info only.
    back->setSolution(nullptr);
    EXPECT_TRUE(db->save(Ptr<ISQL>(back.get())));
    EXPECT_EQ(count("\"status\" = 1500 AND \"key\" = 'R1'"), 1);
    // A kind 3 insert writes key, user, host and date too.
    Ptr<CalcRequest> fresh = resultRequest("R2", {});
    EXPECT_TRUE(db->save(Ptr<ISQL>(fresh.get())));
    EXPECT_EQ(count("\"key\" = 'R2' AND \"name\" = 'task R2' AND \"user\" = 'user'"), 1);
}

// A recommendation's calculation that has recommendations of its own keeps them under its key
// ("R-001-001"): they are no dependents of the request and are never handed to its recommendations.
TEST_P(RecordDatabaseTest, DependentsOfDependentsStayWithTheirOwn) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    Ptr<CalcRequest> done = resultRequest("R", {true, true});
    Solution& first = *done->solution->recommendations.front().solution;
    first.status_value = solDone;
    Solution::Recom deep;
    deep.name = "deep item";
    deep.quantity = 1;
    // The nested solution hangs on the first trial, so storing has to go down two levels.
    deep.solution = new Solution;
    deep.solution->task->setName("deep trial");
    first.recommendations.push_back(deep);
    ASSERT_TRUE(db->save(Ptr<ISQL>(done.get())));
    // Each level adds its own number to the key above it: R, then R-001, then R-001-001.
    EXPECT_EQ(count("\"key\" = 'R-001-001'"), 1);

    Ptr<CalcRequest> back(new CalcRequest);
    // The key alone is enough to find dependents. This request was never saved and has no row id.
    back->key = "R";
    back->solution->recommendations.resize(2);
    ASSERT_TRUE(back->loadDependents(db));
    std::vector<std::string> names;
    for (const Solution::Recom& recom : back->solution->recommendations)
        names.push_back(recom.solution ? recom.solution->task->name() : "<none>");
    // The first place must get "trial 1". The row R-001-001 also begins with "R-", and it must not
    // be handed out.
    EXPECT_EQ(names, (std::vector<std::string>{"trial 1", "trial 2"}));
}

TEST_P(RecordDatabaseTest, KeysWithSpecialCharactersSelectOnlyTheirOwn) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    // The keys carry quotes, a backslash, a piece of SQL and the LIKE wildcards. They have to
    // reach the database as plain values, both when saved and when used as a pattern.
    const std::vector<std::string> keys = {"a'b", "q\"q", "b\\s", "'); DROP TABLE kbx_data; --",
                                           "p%",  "u_",   "a"};
    for (const std::string& key : keys) {
        Ptr<CalcRequest> r = resultRequest(key, {true});
        ASSERT_TRUE(db->save(Ptr<ISQL>(r.get()))) << key;
    }
    // Near misses for the patterns. A LIKE that ignores case would take A-001 for key a, an
    // unescaped % or _ would match pX-001 and uX-001, and the last one has two backslashes where
    // the key has one.
    for (const char* other : {"A-001", "pX-001", "uX-001", "b\\\\s-001"})
        ASSERT_TRUE(db->save(Ptr<ISQL>(recordKey(other).get())));
    for (const std::string& key : keys) {
        Ptr<CalcRequest> r(new CalcRequest);
        r->key = key;
        // Three places for one stored trial, so the other two have to stay empty.
        r->solution->recommendations.resize(3);
        ASSERT_TRUE(r->loadDependents(db)) << key;
        int got = 0;
        for (const Solution::Recom& recom : r->solution->recommendations)
            got += recom.solution ? 1 : 0;
        EXPECT_EQ(got, 1) << key;
    }
    // Seven keys with two rows each and the four extra rows make 18. It also shows that the table
    // is still there after the key that contains a DROP statement.
    EXPECT_EQ(count(), static_cast<int64_t>(keys.size() * 2 + 4));
}

TEST_P(RecordDatabaseTest, NullColumnsLeaveDefaults) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    // Only the key is given, so the columns read below are NULL and must leave the new record's
    // own defaults in place.
    raw("INSERT INTO \"kbx_data\" (\"key\") VALUES ('bare')");
    Ptr<ISQLRow> row =
        db->select("CalcIdKey", db->columnName("key") + " = ?", {SqlValue(std::string("bare"))}, "", 1);
    ASSERT_TRUE(row);
    auto back = ptr_cast<CalcIdKey>(row->object());
    EXPECT_EQ(back->name, "");
    EXPECT_EQ(back->volume, 0.0);
    // A type name that is not known gives a null row and an error in the log, not an exception.
    EXPECT_FALSE(db->select("NoSuchType", "", {}, "", 1));
    EXPECT_GE(log->count("E", "RecordDatabase"), 1u);
}

// Rows are read one after another: each record gets its own row's values (a NULL among them), a value
// that does not fit is logged with its row still read, and a row id beyond 32 bits fails the select,
// which runs again once that row is gone.
TEST_P(RecordDatabaseTest, EachRowReadsItsOwnValues) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    bool sqlite = GetParam() == "sqlite";
    raw("INSERT INTO \"kbx_data\" (\"id\", \"key\", \"name\", \"volume\", \"status\") VALUES "
        "(1, 'r', 'first', 1.5, 7), (2, 'r', NULL, NULL, NULL), (3, 'r', 'third', 3, 9)");
    if (sqlite) // only SQLite keeps a text in an INTEGER column
        raw("INSERT INTO \"kbx_data\" (\"id\", \"key\", \"name\", \"status\") VALUES (4, 'r', 'fourth', "
            "'x')");
    // Ordered by id, so the rows arrive in the order in which the expected values are listed.
    Ptr<ISQLRow> row =
        db->select("CalcIdKey", db->columnName("key") + " = 'r'", {}, db->columnName("id"), 10);
    std::vector<std::tuple<std::string, double, int32_t>> got;
    for (; row; row = row->next()) {
        auto k = ptr_cast<CalcIdKey>(row->object());
        got.emplace_back(k->name, k->volume, k->status);
    }
    // The second row is all NULL after its key. It must show empty and zero values, not "first",
    // 1.5 and 7 left over from the row before.
    std::vector<std::tuple<std::string, double, int32_t>> want = {
        {"first", 1.5, 7}, {"", 0.0, 0}, {"third", 3.0, 9}};
    // The text in the status column cannot be read as a number, so the status stays 0 and one
    // error is logged. The name of the same row is still read.
    if (sqlite)
        want.emplace_back("fourth", 0.0, 0);
    EXPECT_EQ(got, want);
    EXPECT_EQ(log->count("E", "RecordDatabase"), sqlite ? 1u : 0u);

    // Row ids are kept in 32 bits, up to 4294967295, while the column accepts 5000000000. Ordered
    // by name, the row that does not fit comes between two good ones.
    raw("INSERT INTO \"kbx_data\" (\"id\", \"key\", \"name\") VALUES (6, 'big', 'a'), (5000000000, 'big', "
        "'b'), (8, 'big', 'c')");
    auto big = [&] {
        return db->select("CalcIdKey", db->columnName("key") + " = 'big'", {}, db->columnName("name"), 10);
    };
    // The whole select gives null, although the row named a could be read. The caller never gets a
    // list that silently lacks a row.
    EXPECT_FALSE(big());
    EXPECT_NE(log->lines.back().find("a row cannot be read"), std::string::npos);
    raw("DELETE FROM \"kbx_data\" WHERE \"id\" = 5000000000");
    EXPECT_EQ(count("\"key\" = 'big'"), 2);
    int n = 0;
    for (Ptr<ISQLRow> r = big(); r; r = r->next())
        ++n;
    EXPECT_EQ(n, 2);
}

TEST_P(RecordDatabaseTest, TextThatIsNotUtf8) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    // C0 FF is not valid UTF-8. SQLite stores text bytes unchecked, while PostgreSQL refuses them
    // in a text column.
    Ptr<CalcIdKey> k = recordKey("bad\xC0\xFF");
    bool saved = db->save(Ptr<ISQL>(k.get()));
    if (GetParam() == "sqlite") {
        ASSERT_TRUE(saved);
        auto back = ptr_cast<CalcIdKey>(selectById(db, "CalcIdKey", k->rowId())->object());
        EXPECT_EQ(back->key, "bad\xC0\xFF");
    } else {
        // The refused insert leaves no trace: no row, and id 0, so the record still counts as new.
        EXPECT_FALSE(saved);
        EXPECT_EQ(k->rowId(), 0u);
        EXPECT_EQ(count(), 0);
        ASSERT_FALSE(log->lines.empty());
        // The message names the table and column but must not repeat the value.
        EXPECT_NE(log->lines.back().find("kbx_data.key"), std::string::npos);
        EXPECT_EQ(log->lines.back().find("bad"), std::string::npos);
    }
}

TEST_P(RecordDatabaseTest, Schema) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(open()); // a reopen applies nothing
    // Opening twice leaves a single version row, so the second open found the schema in place.
    EXPECT_EQ(std::get<int64_t>(raw("SELECT count(*) FROM \"record_schema\"").at(0).at(0)), 1);
    // A version that this code does not know makes the open fail instead of working on a schema it
    // may misread.
    raw("UPDATE \"record_schema\" SET \"version\" = 2");
    EXPECT_FALSE(open());
    EXPECT_GE(log->count("E", "RecordDatabase"), 1u);
    // A table made elsewhere: adopted with every column, refused otherwise with the column named.
    raw("DROP TABLE \"record_schema\"");
    // The version table is gone but kbx_data is complete, so the open accepts the table and
    // succeeds.
    ASSERT_TRUE(open());
    raw("DROP TABLE \"record_schema\"");
    raw("DROP TABLE \"kbx_data\"");
    // This table lacks most columns. The message has to contain "name", a column that is missing
    // here.
    raw("CREATE TABLE \"kbx_data\" (\"id\" integer, \"key\" text)");
    EXPECT_FALSE(open());
    EXPECT_NE(log->lines.back().find("name"), std::string::npos);
}

// A record of a table that is not there.
class MissingTableRecord : public virtual ISQL {
public:
    std::string typeId() const override { return "MissingTableRecord"; }
    Root* self() override { return this; }
    std::string tableName() const override { return "no_such_table"; }
    int32_t value = 1;
    // Gives the record one attribute, so that it goes through the ordinary save and fails only
    // because its table does not exist.
    ZEFA_STORAGE_INLINE(MissingTableRecord, ZEFA::IStorage)
    ZEFA_ATTR(int32_t, value, value)
    ZEFA_STORAGE_END
};

// A request whose dependents end with one that cannot be saved.
class RequestWithBadDependent : public CalcRequest {
public:
    bool storeDependents(const Ptr<ISQLDatabase>& db) override {
        // The real dependents are stored first, so their rows are already written when the last
        // save fails and have to be taken back.
        if (!CalcRequest::storeDependents(db))
            return false;
        return db->save(Ptr<ISQL>(new MissingTableRecord));
    }
};

TEST_P(RecordDatabaseTest, FailingDependentLeavesNothingOfItsRequest) {
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    Ptr<RequestWithBadDependent> r(new RequestWithBadDependent);
    // Its dependents get the keys F-001 and F-002.
    r->key = "F";
    Ptr<Solution> s = resultRequest("F", {true, true})->solution;
    r->setSolution(s);
    EXPECT_FALSE(db->save(Ptr<ISQL>(r.get())));
    // The request and its dependents are one transaction. The failure removes all their rows, and
    // the id stays 0, so that a later save inserts again instead of updating a row that is not
    // there.
    EXPECT_EQ(r->rowId(), 0u);
    EXPECT_EQ(count(), 0);
    EXPECT_GE(log->count("E", "RecordDatabase"), 1u);
    // The connection is fine afterwards.
    EXPECT_TRUE(db->save(Ptr<ISQL>(recordKey("after").get())));
    EXPECT_EQ(count(), 1);
}

TEST_P(RecordDatabaseTest, ConcurrentWriters) {
    // Writers queue for the lock; on a loaded machine under the sanitizers one may wait long.
    settings.busyTimeoutMs = 120000;
    // Creates the schema before any thread starts, so the writers only compete for rows.
    ASSERT_TRUE(open());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // The thread's number is captured by value, because the loop changes the variable while
    // earlier threads are still running.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own logger and its own connection. They share only the settings,
            // which they just read, and the atomic counter.
            Ptr<RecordingLogger> own(new RecordingLogger);
            Ptr<ISQLDatabase> db = openRecordDatabase(settings, own);
            if (!db) {
                ++failures;
                ADD_FAILURE() << (own->lines.empty() ? "" : own->lines.back());
                return;
            }
            for (int i = 0; i < 250; ++i) {
                Ptr<CalcRequest> r =
                    resultRequest("T" + std::to_string(t) + "/" + std::to_string(i), {true, true});
                if (!db->save(Ptr<ISQL>(r.get()))) {
                    ++failures;
                    ADD_FAILURE() << (own->lines.empty() ? "" : own->lines.back());
                }
            }
        });
    // All writers have to be finished before the rows are counted.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // Four threads save 250 requests of three rows each: 4 * 250 * 3 = 3000. A lost or doubled
    // save would change the sum.
    EXPECT_EQ(count(), 3000);
    // As many different ids as rows, so no two writers were given the same one.
    EXPECT_EQ(std::get<int64_t>(raw("SELECT count(DISTINCT \"id\") FROM \"kbx_data\"").at(0).at(0)), 3000);
    Ptr<ISQLDatabase> db = open();
    Ptr<CalcRequest> r(new CalcRequest);
    // One request picked from the third thread, to see that its dependents can be found among
    // those of the other writers.
    r->key = "T2/17";
    r->solution->recommendations.resize(2);
    ASSERT_TRUE(r->loadDependents(db));
    for (const Solution::Recom& recom : r->solution->recommendations) {
        ASSERT_TRUE(recom.solution);
        EXPECT_EQ(recom.solution->task->name().substr(0, 6), "trial ");
    }
}

// A request whose first dependent's save meets a lost connection.
class RequestLosingConnection : public CalcRequest {
public:
    // Runs in the middle of a save, when the request is about to store its dependents.
    std::function<void()> before;
    bool storeDependents(const Ptr<ISQLDatabase>& db) override {
        // Calling an empty std::function throws, so without a hook this step is passed over.
        if (before)
            before();
        return CalcRequest::storeDependents(db);
    }
};

TEST_P(RecordDatabaseTest, ConnectionLostMidway) {
    // A short timeout lets the save give up on the lock quickly. It has to be set before the
    // database is opened with these settings.
    if (GetParam() == "sqlite")
        settings.busyTimeoutMs = 100;
    Ptr<ISQLDatabase> db = open();
    ASSERT_TRUE(db);
    Ptr<RequestLosingConnection> r(new RequestLosingConnection);
    r->key = "L";
    r->setSolution(resultRequest("L", {true})->solution);
    SqliteConnection holder;
    if (GetParam() == "postgresql") {
        // The connection is reached through the concrete class, because only it can tell which
        // server process serves this database object.
        auto* pg = dynamic_cast<PgConnection*>(&static_cast<RecordDatabase*>(db.get())->connection());
        ASSERT_TRUE(pg);
        int pid = pg->backendPid();
        // The server process is ended from a second connection while the save is under way, so the
        // save loses its connection between the request and its first dependent.
        r->before = [&, pid] { raw("SELECT pg_terminate_backend(?)", {SqlValue(int64_t(pid))}); };
        EXPECT_FALSE(db->save(Ptr<ISQL>(r.get())));
    } else {
        // Another connection holds the write lock past the busy timeout.
        ASSERT_TRUE(holder.open(settings.file));
        // No hook is set for SQLite: the save waits 100 ms for the write lock and then fails.
        ASSERT_TRUE(holder.beginWrite());
        EXPECT_FALSE(db->save(Ptr<ISQL>(r.get())));
        // Releases the lock, as the retry below would otherwise fail in the same way.
        holder.rollback();
    }
    EXPECT_GE(log->count("E", "RecordDatabase"), 1u);
    EXPECT_EQ(r->rowId(), 0u);
    EXPECT_EQ(count(), 0);
    // The hook is removed so that the retry runs undisturbed.
    r->before = nullptr;
    // The same database object and the same record are used again. After a failure it must be able
    // to work without being opened anew, and the record inserts the request and its trial, which
    // makes two rows.
    EXPECT_TRUE(db->save(Ptr<ISQL>(r.get())));
    EXPECT_EQ(count(), 2);
}

TEST_P(RecordDatabaseTest, SettingsOpenTheBackEnd) {
    if (GetParam() == "sqlite") {
        // Only the data folder is set. With no driver and no file named, the database is SQLite,
        // in records.sqlite inside that folder.
        RecordDatabaseSettings none;
        none.dataFolder = dir.file("data");
        std::filesystem::create_directories(none.dataFolder);
        EXPECT_TRUE(openRecordDatabase(none, log));
        EXPECT_TRUE(std::filesystem::exists(none.dataFolder + "/records.sqlite"));
    } else {
        EXPECT_TRUE(open());
    }
    RecordDatabaseSettings odd;
    // An unknown driver gives a null database and a message that names it; there is no falling
    // back to SQLite.
    odd.driver = "oracle";
    EXPECT_FALSE(openRecordDatabase(odd, log));
    EXPECT_NE(log->lines.back().find("oracle"), std::string::npos);
}

// The last argument uses the parameter itself as the test's suffix, so results read
// "Schema/sqlite" instead of "Schema/0". Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, RecordDatabaseTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
