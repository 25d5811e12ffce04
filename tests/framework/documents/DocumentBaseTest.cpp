/*
 * Checks what XML and TXT documents have in common: numbering of shared objects, reports to a
 * logger, opening and closing of files, saving through temporary files, and numbers that do not
 * follow the locale. Documents often live in an inner block, so that they are destroyed before the
 * written text or the log is examined. The recording logger keeps each report as kind, key and
 * text joined by bars, which the tests compare literally. A read report can stand in between and
 * pass reports on to such a logger.
 */
#include "framework/documents/ReadReport.h"
#include "framework/documents/ReferencesMap.h"
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "framework/util/WholeFile.h"
#include "support/RecordingLogger.h"
#include "support/StorageTestTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace ZEFA;
using namespace testsupport;

namespace {

class Probe : public virtual Root {};

// Throws the given exception as soon as a document asks for its stored values.
template <class E> class Thrower : public virtual IStorage {
public:
    std::string typeId() const override { return "Thrower"; }
    Ptr<StorageData> storageData() override { throw E("broken object"); }
    Ptr<const StorageData> constStorageData() const override { throw E("broken object"); }
};

} // namespace

TEST(ReferencesMapTest, NumbersObjectsAndFindsThemByIdentity) {
    ReferencesMap map;
    EXPECT_EQ(map.nextNumber(), 1u);
    Ptr<Root> a(new Probe), b(new Probe);
    // One object may stand under several numbers; numberOf then gives the lowest, 1 and not 5. The
    // next number is one past the highest, 5 + 1 = 6, so gaps are not filled.
    map.enter(1, a);
    map.enter(2, b);
    map.enter(5, a);
    EXPECT_EQ(map.nextNumber(), 6u);
    EXPECT_EQ(map.numberOf(a.get()), 1u);
    EXPECT_EQ(map.numberOf(b.get()), 2u);
    EXPECT_EQ(map.numberOf(nullptr), 0u);
    map.enter(1, b); // replacing an entry moves the identity index with it
    EXPECT_EQ(map.numberOf(a.get()), 5u);
    EXPECT_EQ(map.numberOf(b.get()), 1u);
    map.enter(5, nullptr);
    EXPECT_EQ(map.numberOf(a.get()), 0u);
    EXPECT_FALSE(map.find(9));
    EXPECT_FALSE(map.contains(9));
    EXPECT_FALSE(map.entry(9)); // creates an empty entry
    EXPECT_TRUE(map.contains(9));
    EXPECT_EQ(map.nextNumber(), 10u);
    // The entries own their objects. Only the local handle still holds a, while b has its handle
    // plus entries 1 and 2, which makes 3.
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(b->refCount(), 3);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(b->refCount(), 1);
    EXPECT_EQ(map.numberOf(b.get()), 0u);
}

TEST(DocumentBaseTest, ErrorReportGoesToTheLoggerOnly) {
    std::ostringstream out;
    XML doc(out, "", "", "UTF-8");
    doc.error("K", "%s", "nobody listens"); // no logger: nothing happens
    Ptr<RecordingLogger> log(new RecordingLogger);
    doc.logger = log;
    doc.error("K", "%s", std::string(2000, 'x').c_str());
    // A percent sign inside an argument must come through as plain text and not be formatted a
    // second time.
    doc.error("K2", "%s and %d", "100%d", 5);
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0], "E|K|" + std::string(1023, 'x'));
    EXPECT_EQ(log->lines[1], "E|K2|100%d and 5");
    EXPECT_EQ(doc.formatName(), "ZEFA_XML");
}

namespace {
// Gives key "K" a text of its own, as a translated logger does.
class TranslatingLogger : public RecordingLogger {
public:
    std::string text(const std::string& key, const char* defaultText) override {
        return key == "K" ? "translated: %d of %s" : defaultText;
    }
};
} // namespace

// Reports pass the key and the arguments on: the logger's text for the key is used when it takes the
// same arguments.
TEST(DocumentBaseTest, ReportsUseTheLoggersTextForTheKey) {
    std::ostringstream out;
    XML doc(out, "", "", "UTF-8");
    Ptr<TranslatingLogger> log(new TranslatingLogger);
    doc.logger = log;
    doc.error("K", "%d %s", 3, "items");
    doc.warning("K", "%d %s", 4, "boxes");
    // The logger's text wants a number first, but this call passes a string. Using that text would
    // read the argument as the wrong type, so the call's own format is used.
    doc.error("K", "%s", "other arguments: own format");
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"E|K|translated: 3 of items", "W|K|translated: 4 of boxes",
                                        "E|K|other arguments: own format"}));
}

TEST(DocumentBaseTest, FileFormModesAndClosing) {
    TempDir dir;
    std::string path = dir.file("a.kbx");
    TempDir::write(path, "#kbx-list format version: 2\n");
    {
        // When reading, name and version come from the header line of the file, and the two
        // constructor arguments are not used.
        TXT in(path, std::ios_base::in, "ignored", "ignored");
        EXPECT_EQ(in.mode, IOF::Mode::reading);
        EXPECT_EQ(in.objectName, "list");
        EXPECT_EQ(in.version, "2");
        EXPECT_EQ(in.formatName(), "Dynamic_Data_Format");
        EXPECT_TRUE(in.ready());
        EXPECT_TRUE(in.close());
        EXPECT_TRUE(in.close()); // a second close finds nothing to do
        EXPECT_EQ(in.mode, IOF::Mode::none);
        EXPECT_TRUE(in.objectName.empty());
        EXPECT_TRUE(in.file.fail());
        EXPECT_FALSE(in.ready());
    }
    {
        // Asking for both directions gives no mode at all. The read at the end of the test shows
        // that the file was not emptied by it.
        TXT both(path, std::ios_base::in | std::ios_base::out, "n", "v");
        EXPECT_EQ(both.mode, IOF::Mode::none);
    }
    {
        // The mode is set even though the file could not be opened, so it takes ready() or the
        // stream state to notice the failure.
        TXT missing(dir.file("no/such/dir.kbx"), std::ios_base::in, "n", "v");
        EXPECT_EQ(missing.mode, IOF::Mode::reading);
        EXPECT_FALSE(missing.ready());
        EXPECT_TRUE(missing.file.fail());
    }
    EXPECT_EQ(TempDir::read(path), "#kbx-list format version: 2\n");
}

// Temporary files of saves that died go with the next save of the same target, whatever has the number
// in their names now: a process or a thread (such numbers are used again), this process itself. A
// temporary that another save still writes, or that waits for its commit, stays.
TEST(DocumentBaseTest, ASaveRemovesTemporaryFilesOfSavesThatDied) {
    // Forks only to get a process number that is out of use once waitpid has collected the child.
    // The child leaves through _exit so that it runs none of the parent's exit handlers and
    // flushes none of its buffers.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    pid_t threadId = 0;
    // Supplies a thread number that stays in use during the checks: the thread hands over its
    // kernel number and then waits until finished is set.
    std::thread thread([&] {
        std::unique_lock lock(mutex);
        threadId = static_cast<pid_t>(::syscall(SYS_gettid));
        done.notify_all();
        done.wait(lock, [&] { return finished; });
    });
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return threadId != 0; });
    }
    TempDir dir;
    // Two saves of the same target in the two states that must be spared: one still being written,
    // one finished but not yet committed.
    WholeFileWriter writing(dir.file("a.txt"));
    ASSERT_TRUE(writing.open());
    writing.stream() << "written last";
    WholeFileWriter waiting(dir.file("a.txt"));
    ASSERT_TRUE(waiting.open());
    waiting.stream() << "waits for its commit";
    ASSERT_TRUE(waiting.finish());
    const std::vector<std::string> live = dir.entries();
    ASSERT_EQ(live.size(), 2u);

    // Names that only resemble a temporary file of a.txt: an owner that is no number, nothing
    // after the last underscore, another target.
    const std::vector<std::string> kept = {"a.txt.tmpx_1", "a.txt.tmp" + dead + "_",
                                           "b.txt.tmp" + dead + "_1"};
    for (const std::string& name : kept)
        TempDir::write(dir.file(name), "left");
    // The owners are an ended process, process 1, this process and a running thread. All four
    // files must go, so a number being in use does not protect a file.
    for (const std::string& owner :
         {dead, std::string("1"), std::to_string(getpid()), std::to_string(threadId)})
        TempDir::write(dir.file("a.txt.tmp" + owner + "_3"), "left by a save that died");
    {
        TXT doc(dir.file("a.txt"), std::ios_base::out, "a", "1");
        EXPECT_TRUE(doc.close());
    }
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), live.begin(), live.end());
    expected.push_back("a.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
    // Both commits still succeed after another save has written the target, and the later one
    // decides the final text.
    EXPECT_TRUE(waiting.commit());
    EXPECT_TRUE(writing.commit());
    EXPECT_EQ(TempDir::read(dir.file("a.txt")), "written last");
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_all();
    thread.join();
}

TEST(DocumentBaseTest, FormatExceptionsAreReportedAndThrownOn) {
    registerStorageTestTypes();
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<Thrower<ExceptionXML>> xmlBroken(new Thrower<ExceptionXML>);
    {
        std::ostringstream out;
        XML doc(out, "", "", "UTF-8");
        doc.logger = log;
        EXPECT_THROW(doc << xmlBroken.get(), ExceptionXML);
        std::istringstream in("<zefa storage=\"Thrower\"><element type=\"Long\" name=\"x\"/></zefa>");
        XML reader(in, "UTF-8");
        reader.logger = log;
        EXPECT_THROW(reader >> xmlBroken.get(), ExceptionXML);
        Ptr<Thrower<std::runtime_error>> other(new Thrower<std::runtime_error>);
        // Other exceptions pass through without a report: the log has just two lines, under the
        // XML key for writing and the DDF key for reading.
        EXPECT_THROW(doc << other.get(), std::runtime_error);
    }
    EXPECT_EQ(log->lines, (std::vector<std::string>{"E|XML_format_error|broken object",
                                                    "E|DDF_format_error|broken object"}));

    TempDir dir;
    log->lines.clear();
    Ptr<Thrower<ExceptionTXT>> txtBroken(new Thrower<ExceptionTXT>);
    {
        TXT doc(dir.file("t.txt"), std::ios_base::out, "t", "1");
        doc.logger = log;
        EXPECT_THROW(doc << txtBroken.get(), ExceptionTXT);
    }
    {
        TXT doc(dir.file("t.txt"), std::ios_base::in, "", "");
        doc.logger = log;
        EXPECT_THROW(doc >> txtBroken.get(), ExceptionTXT);
    }
    EXPECT_EQ(log->lines, (std::vector<std::string>{"E|TXT_format_error|broken object",
                                                    "E|TXT_format_error|broken object"}));
}

namespace {
// Decimal comma and grouped thousands, as a user's locale may have.
class CommaPunct : public std::numpunct<char> {
protected:
    // With these rules 1234.5 would be written as 1.234,5 and 1234567 as 1.234.567.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(DocumentBaseTest, NumbersIgnoreTheUsersLocale) {
    registerStorageTestTypes();
    // Streams take the global locale when they are constructed, so it is set before any document
    // exists here. The locale owns the new facet.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    Ptr<PartList> list(new PartList);
    Ptr<Part> p(new Part);
    p->weight = 1234.5;
    p->count = 1234567;
    list->push_back(p);
    std::ostringstream out;
    {
        XML doc(out, "", "", "UTF-8");
        doc << p.get();
    }
    TempDir dir;
    {
        TXT doc(dir.file("n.txt"), std::ios_base::out, "n", "1");
        doc << list.get();
    }
    std::string txt = TempDir::read(dir.file("n.txt"));
    Ptr<PartList> read(new PartList);
    {
        TXT doc(dir.file("n.txt"), std::ios_base::in, "", "");
        doc >> read.get();
    }
    std::locale::global(previous);
    EXPECT_NE(out.str().find(">1234.5<"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(">1234567<"), std::string::npos) << out.str();
    EXPECT_NE(txt.find("1\tnil\t1234.5\t1234567\t0\n"), std::string::npos) << txt;
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front()->weight, 1234.5);
    EXPECT_EQ(read->front()->count, 1234567);
    Part::disposeAll();
}

// A read report collects what the documents of one source say, from their construction on when a scope
// hands it to them, with the source and the place, and passes it on.
TEST(ReadReportTest, CollectsWhatDocumentsReportWithSourceAndPlace) {
    Ptr<RecordingLogger> next(new RecordingLogger);
    Ptr<ReadReport> report(new ReadReport("task.kbx", next));
    {
        // Malformed text is reported while the document is being constructed, before a logger
        // could be assigned to it, so the scope supplies one. The document made after the scope
        // has none.
        IOF::LoggerScope scope(report.get());
        std::istringstream in("<zefa object=\"data\">\n<element>\n</zefa>");
        XML doc(in, "UTF-8");
        EXPECT_EQ(doc.logger.get(), report.get());
    }
    std::istringstream later("<zefa/>");
    XML outside(later, "UTF-8");
    EXPECT_FALSE(outside.logger);

    ASSERT_GE(report->entries().size(), 2u);
    EXPECT_TRUE(report->failed());
    EXPECT_EQ(report->entries()[0].text.rfind("\"task.kbx\": XMLError: line 3: ", 0), 0u)
        << report->entries()[0].text;
    EXPECT_EQ(next->lines[0], "E|XMLError|" + report->entries()[0].text);

    // Past the limit reports are counted, and summed up once the reading is over.
    Ptr<ReadReport> many(new ReadReport("big.kbx"));
    std::ostringstream out;
    XML doc(out, "", "", "UTF-8");
    doc.logger = many;
    // 250 warnings and 1 error make 251 reports. The limit is 200, so 51 are left out and finish
    // adds one entry that says so, 201 in all. The error is among those left out but is still
    // counted.
    for (int i = 0; i < 250; ++i)
        doc.warning("W", "warning %d", i);
    doc.error("E", "%s", "the last");
    many->finish();
    EXPECT_EQ(many->entries().size(), ReadReport::maxEntries + 1);
    EXPECT_EQ(many->entries().back().text, "\"big.kbx\": 51 further reports were left out.");
    EXPECT_EQ(many->errors(), 1u);
}
