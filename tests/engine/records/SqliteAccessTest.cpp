// Records in an SQLite file are read whatever else holds the file: beside a writer of another process
// and from a file this process may not write; saves then wait and fail saying why.
#include "engine/records/CalcIdKey.h"
#include "engine/records/CalcRequest.h"
#include "engine/records/RecordDatabase.h"
#include "engine/records/RecordDatabaseSettings.h"
#include "engine/records/SqliteConnection.h"
#include "engine/task/InitZefa.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::RecordingLogger;

namespace {

class SqliteAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initZEFA();
        registerRecordTypes();
    }
    void SetUp() override {
        log = new RecordingLogger;
        settings.file = dir.file("records.sqlite");
        settings.busyTimeoutMs = 200;
        Ptr<ISQLDatabase> db = openRecordDatabase(settings, log);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->save(Ptr<ISQL>(key("first").get())));
    }

    static Ptr<CalcIdKey> key(const std::string& text) {
        Ptr<CalcIdKey> k(new CalcIdKey);
        k->key = text;
        k->name = "name " + text;
        return k;
    }
    // The keys of every record, in id order; "!" when the select fails.
    static std::vector<std::string> keys(const Ptr<ISQLDatabase>& db) {
        std::vector<std::string> found;
        if (!db)
            return {"!"};
        for (Ptr<ISQLRow> row = db->select("CalcIdKey", "", {}, db->columnName("id"), 100); row;
             row = row->next())
            found.push_back(ptr_cast<CalcIdKey>(row->object())->key);
        return found;
    }
    std::string lastError() const { return log->lines.empty() ? std::string() : log->lines.back(); }

    testsupport::TempDir dir;
    RecordDatabaseSettings settings;
    Ptr<RecordingLogger> log;
};

// A process that holds the write lock with a row not yet committed for as long as the object lives.
class OtherWriter {
public:
    explicit OtherWriter(const std::string& file) {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(toChild[1]);
            SqliteConnection writer;
            char held = writer.open(file, 200) && writer.beginWrite() &&
                        writer.run("INSERT INTO \"kbx_data\" (\"key\") VALUES ('uncommitted')", {}, nullptr);
            (void)!write(toParent[1], &held, 1);
            (void)!read(toChild[0], &held, 1); // ends when the parent writes or closes
            writer.rollback();
            _exit(0);
        }
        close(toChild[0]);
        close(toParent[1]);
        release_ = toChild[1];
        char held = 0;
        holds_ = child_ > 0 && read(toParent[0], &held, 1) == 1 && held;
        close(toParent[0]);
    }
    ~OtherWriter() { stop(); }
    bool holds() const { return holds_; }
    void stop() {
        if (release_ >= 0)
            close(release_);
        release_ = -1;
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

TEST_F(SqliteAccessTest, RecordsAreReadBesideAWriterOfAnotherProcess) {
    OtherWriter writer(settings.file);
    ASSERT_TRUE(writer.holds());
    Ptr<ISQLDatabase> db = openRecordDatabase(settings, log);
    ASSERT_TRUE(db) << lastError();
    EXPECT_EQ(keys(db), std::vector<std::string>{"first"});
    EXPECT_FALSE(db->save(Ptr<ISQL>(key("second").get())));
    EXPECT_NE(lastError().find("locked by another writer"), std::string::npos) << lastError();

    writer.stop();
    EXPECT_TRUE(db->save(Ptr<ISQL>(key("second").get())));
    EXPECT_EQ(keys(db), (std::vector<std::string>{"first", "second"}));
}

// Opens and reads the database as a user who may not write it (the test's own user when that is not the
// superuser, who may write anything); 0 when the records read and a save fails saying why.
int readAsReader(const RecordDatabaseSettings& settings, const std::string& folder) {
    if (geteuid() == 0) {
        // The folder and the file belong to the superuser; another user may read both and write neither.
        if (chmod(folder.c_str(), 0755) != 0 || chmod(settings.file.c_str(), 0644) != 0)
            return 10;
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 11;
    } else if (chmod(settings.file.c_str(), 0444) != 0 || chmod(folder.c_str(), 0555) != 0) {
        return 12;
    }
    Ptr<RecordingLogger> own(new RecordingLogger);
    Ptr<ISQLDatabase> db = openRecordDatabase(settings, own);
    if (!db)
        return 1;
    Ptr<ISQLRow> row = db->select("CalcIdKey", "", {}, "", 10);
    if (!row || ptr_cast<CalcIdKey>(row->object())->key != "first" || row->next())
        return 2;
    Ptr<CalcIdKey> k(new CalcIdKey);
    k->key = "refused";
    if (db->save(Ptr<ISQL>(k.get())))
        return 3;
    if (own->lines.empty() || own->lines.back().find("the database is read-only") == std::string::npos)
        return 4;
    return 0;
}

TEST_F(SqliteAccessTest, RecordsAreReadFromAFileThatCannotBeWritten) {
    const std::string folder = dir.file("");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(readAsReader(settings, folder.substr(0, folder.size() - 1)));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    chmod(folder.substr(0, folder.size() - 1).c_str(), 0700);
    chmod(settings.file.c_str(), 0600);
}

TEST_F(SqliteAccessTest, AFullDiskIsCalledSo) {
    Ptr<ISQLDatabase> db = openRecordDatabase(settings, log);
    ASSERT_TRUE(db);
    Ptr<CalcIdKey> big = key("big");
    big->name = std::string(4 << 20, 'x');
    {
        testsupport::FileSizeLimit limit(1 << 20);
        EXPECT_FALSE(db->save(Ptr<ISQL>(big.get())));
    }
    EXPECT_NE(lastError().find("the disk is full"), std::string::npos) << lastError();
    EXPECT_EQ(keys(db), std::vector<std::string>{"first"});
}

} // namespace
