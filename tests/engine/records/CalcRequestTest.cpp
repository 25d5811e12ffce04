// Calculation request record: row values, conversions, copies, columns, texts and attributes.
#include "engine/records/CalcRequest.h"
#include "engine/records/CalcIdKey.h"
#include "engine/records/SqlDatabase.h"
#include "engine/task/InitZefa.h"
#include "framework/object/RootFactory.h"
#include "support/CyrillicText.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>
#include <map>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::RecordingLogger;

namespace {

// The suite setup runs once before the first test. Creating records by name and reading a solution
// back from its text both look types up by their names, so the registrations have to come first.
class CalcRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initZEFA();
        registerRecordTypes();
    }
};

// Flattens the columns into name and type pairs, so one comparison checks names, type codes and
// order together. The order counts: a swapped pair of columns fails the test.
std::vector<std::pair<std::string, int>> requestColumns(const ISQL& record) {
    std::vector<std::pair<std::string, int>> out;
    for (const ISQL::ColInfo& c : record.columns())
        out.emplace_back(c.name, c.type);
    return out;
}

// Leaves the recommendation's own solution null, which is what reading the info text also
// produces.
Solution::Recom requestRecom(const std::string& id, const std::string& name, int32_t quantity) {
    Solution::Recom r;
    r.id = id;
    r.name = name;
    r.quantity = quantity;
    return r;
}

// A new record starts with a solution already in place, so the setters and the task can be used at
// once. Row id 0 means that no row in the database belongs to it yet.
TEST_F(CalcRequestTest, NewRecordAndCreationByName) {
    Ptr<CalcRequest> r = ptr_cast<CalcRequest>(RootFactory::instance().create("CalcRequest"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->typeId(), "CalcRequest");
    EXPECT_EQ(r->tableName(), "kbx_data");
    EXPECT_EQ(r->status, -2);
    EXPECT_EQ(r->statementKind, 0);
    ASSERT_TRUE(r->solution);
    EXPECT_EQ(r->solution->successMin, 0);
    EXPECT_EQ(r->solution->successMax, 0);
    EXPECT_EQ(r->rowId(), 0u);
}

// setSolution derives two fields at once: the status comes from the solution's status_value, and
// the kind becomes 3 for each of these solutions, finished or not. A null solution gives kind -2
// and status 1500.
TEST_F(CalcRequestTest, StatusFollowsTheSolution) {
    // 10 (a result that failed its check) must not read as a valid result.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{7, -3},    {5, 101}, {6, 102}, {9, 1500},
                                                            {10, 1500}, {3, 100}, {11, 100}};
    // The mapping is not one to one: 9 and 10 both end at 1500, and 3 and 11 both end at 100. The
    // solution's value therefore cannot be worked back from the request's status.
    for (auto [from, to] : cases) {
        Ptr<CalcRequest> r(new CalcRequest);
        Ptr<Solution> s(new Solution);
        s->status_value = from;
        r->setSolution(s);
        EXPECT_EQ(r->status, to) << from;
        EXPECT_EQ(r->statementKind, 3);
        EXPECT_EQ(r->solution, s);
    }
    Ptr<CalcRequest> r(new CalcRequest);
    // Set beforehand to show that a null solution leaves the duration alone, while status and kind
    // are overwritten.
    r->duration = 4;
    r->setSolution(nullptr);
    EXPECT_EQ(r->statementKind, -2);
    EXPECT_EQ(r->status, 1500);
    EXPECT_EQ(r->duration, 4);
    EXPECT_EQ(r->getName(), "");
    EXPECT_EQ(r->getHost(), "");
}

TEST_F(CalcRequestTest, ResultFigures) {
    Ptr<CalcRequest> r(new CalcRequest);
    Ptr<Solution> s(new Solution);
    s->status_value = solDone;
    // The fraction is cut off, not rounded: 59.9 gives a duration of 59, where rounding would give
    // 60.
    s->work_time = 59.9;
    r->setSolution(s);
    EXPECT_EQ(r->duration, 59);
    // A free mass of -1.0 is passed on unscaled, since scaling would turn that marker into -0.001.
    // Other values are multiplied by 0.001.
    EXPECT_EQ(r->mass, -1.0 == s->freeMass() ? -1.0 : s->freeMass() * 0.001);
}

TEST_F(CalcRequestTest, LongTextsConvertWhole) {
    Ptr<CalcRequest> r(new CalcRequest);
    // 70000 is more than a 16-bit length can count (65535), so a text cut or wrapped at that size
    // would show here.
    std::string ascii(70000, 'a');
    r->solution->task->setName(ascii);
    EXPECT_EQ(r->getName(), ascii);
    // Byte C0 is a Cyrillic letter in CP1251 and takes two bytes, D0 90, in UTF-8. The 40000
    // characters must therefore come out as 80000 bytes, which a buffer sized by the input length
    // could not hold.
    std::string cyr(40000, '\xC0');
    r->solution->task->setName(cyr);
    std::string utf = r->getName();
    EXPECT_EQ(utf.size(), 80000u);
    EXPECT_EQ(utf.substr(0, 2), "\xD0\x90");
    // The setter converts the other way, from UTF-8 to the task's single-byte text.
    EXPECT_TRUE(r->setName("\xD0\x90"));
    EXPECT_EQ(r->solution->task->name(), "\xC0");
}

TEST_F(CalcRequestTest, CharacterWithoutCounterpartBecomesQuestionMarkWithWarning) {
    Ptr<CalcRequest> r(new CalcRequest);
    Ptr<RecordingLogger> log(new RecordingLogger);
    r->attached = log;
    // E4 B8 AD is one UTF-8 character that CP1251 lacks. It becomes one question mark, not one for
    // each of its three bytes, and the call still answers true. The logger has to be attached
    // before the call to receive the warning.
    EXPECT_TRUE(r->setName("a\xE4\xB8\xADz"));
    EXPECT_EQ(r->solution->task->name(), "a?z");
    EXPECT_EQ(log->count("W", "CalcRequest_convert"), 1u);
}

TEST_F(CalcRequestTest, UserHostAndDate) {
    Ptr<CalcRequest> r(new CalcRequest);
    r->setSolution(nullptr);
    // Without a solution the setter answers false, yet the request keeps the text itself and the
    // getter returns it.
    EXPECT_FALSE(r->setUser("u\xD0\x90"));
    EXPECT_EQ(r->getUser(), "u\xD0\x90");
    Ptr<Solution> s(new Solution);
    s->user = testsupport::cyrCp1251;
    // Once a solution is set, its user takes the place of the one kept on the request, and is
    // converted from CP1251 to UTF-8 on the way out.
    r->setSolution(s);
    EXPECT_EQ(r->getUser(), testsupport::cyrUtf8);
    // The host, unlike the user, is not converted: these two bytes are no valid UTF-8 and come
    // back unchanged.
    EXPECT_TRUE(r->setHost("h\xC0\xFF"));
    EXPECT_EQ(r->getHost(), "h\xC0\xFF");
    // A solution may lack a task. The date then reads as the default and cannot be set, the name
    // reads as empty, and setName still answers true.
    s->task = nullptr;
    EXPECT_EQ(r->getDate(), DateTime());
    EXPECT_FALSE(r->setDate(DateTime(5u)));
    EXPECT_EQ(r->getName(), "");
    EXPECT_TRUE(r->setName("x"));
}

TEST_F(CalcRequestTest, CloneCopiesDeepAndIntoTargets) {
    Ptr<CalcRequest> r(new CalcRequest(2, 3));
    r->key = "K";
    r->user = "U";
    r->priority = 7;
    r->status = 100;
    r->volume = 5.5;
    r->setRowId(9);
    r->solution->task->setName("first");
    CloneMap map;
    // The source is entered with no copy beside it. The clone fills the entry in, so that other
    // objects cloned with the same map can find this copy.
    map[r.get()] = nullptr;
    Ptr<CalcRequest> copy(dynamic_cast<CalcRequest*>(r->clone(&map, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(map[r.get()], copy.get());
    EXPECT_EQ(copy->key, "K");
    EXPECT_EQ(copy->user, "U");
    EXPECT_EQ(copy->priority, 7u);
    EXPECT_EQ(copy->status, 100);
    EXPECT_EQ(copy->volume, 5.5);
    EXPECT_EQ(copy->rowId(), 9u);
    ASSERT_TRUE(copy->solution);
    // The solution is copied too, not shared. Renaming the copy's task must leave the original's
    // name as it was.
    EXPECT_NE(copy->solution, r->solution);
    copy->solution->task->setName("second");
    EXPECT_EQ(r->solution->task->name(), "first");

    Ptr<CalcRequest> target(new CalcRequest);
    target->key = "T";
    target->priority = 1;
    Ptr<CalcRequest> bare(new CalcRequest);
    bare->setSolution(nullptr);
    // Cloning into a given target returns that target and does not replace every field: key "T"
    // and priority 1 stay, while status 1500 and the absent solution are taken over. The map may
    // be null.
    EXPECT_EQ(bare->clone(nullptr, target.get()), target.get());
    EXPECT_EQ(target->key, "T");
    EXPECT_EQ(target->priority, 1u);
    EXPECT_EQ(target->status, 1500);
    EXPECT_FALSE(target->solution);
}

// The attributes read through to the record, so the chain has to hold a reference to it. At the
// end of the inner block the chain is the only thing left that refers to the record; without its
// reference the key would be read from a destroyed object.
TEST_F(CalcRequestTest, ChainKeepsItsRecordAlive) {
    Ptr<StorageData> chain;
    {
        Ptr<CalcRequest> r(new CalcRequest);
        r->key = "alive";
        chain = r->storageData();
    }
    Ptr<StorageData> key = chain->next();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->getString(), "alive");
}

// The statement kind selects which columns a statement covers. For kind 3 the row id matters as
// well.
TEST_F(CalcRequestTest, ColumnsByKind) {
    Ptr<CalcRequest> r(new CalcRequest);
    using V = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(requestColumns(*r), (V{{"key", 10},
                                     {"status", 6},
                                     {"date", 12},
                                     {"data", 14},
                                     {"user", 10},
                                     {"host", 10},
                                     {"priority", 7}}));
    // initStorage works the kind out anew from the solution, which replaces the 0 of a new record.
    EXPECT_TRUE(r->initStorage());
    EXPECT_EQ(r->statementKind, -1); // a new solution has no items
    r->statementKind = 1;
    EXPECT_EQ(requestColumns(*r), (V{{"name", 10}, {"status", 6}, {"priority", 7}}));
    for (int8_t kind : {-1, -2}) {
        r->statementKind = kind;
        EXPECT_EQ(requestColumns(*r), (V{{"status", 6}, {"duration", 6}, {"info", 10}}));
    }
    // With row id 0 the kind 3 record is still to be inserted, so key, user, host and date follow
    // the seven result columns. With an id the row exists, and those four are left out and keep
    // their stored values.
    r->statementKind = 3;
    V seven = {{"name", 10}, {"status", 6}, {"data", 14}, {"duration", 6},
               {"info", 10}, {"volume", 8}, {"mass", 8}};
    V eleven = seven;
    eleven.insert(eleven.end(), {{"key", 10}, {"user", 10}, {"host", 10}, {"date", 12}});
    EXPECT_EQ(requestColumns(*r), eleven);
    // The largest 32-bit id is included because it would be -1 if read as signed. An id counts as
    // set when it is not zero, not when it is positive.
    for (uint32_t id : {1u, 4294967295u}) {
        r->setRowId(id);
        EXPECT_EQ(requestColumns(*r), seven);
    }
}

TEST_F(CalcRequestTest, InitChecksReadiness) {
    Ptr<CalcRequest> r(new CalcRequest);
    r->volume = 3;
    // A missing task does not make initStorage fail. It marks the record with kind -1 and status
    // 1100 and resets the volume from 3 to 0.
    r->solution->task = nullptr;
    EXPECT_TRUE(r->initStorage());
    EXPECT_EQ(r->statementKind, -1);
    EXPECT_EQ(r->status, 1100);
    EXPECT_EQ(r->volume, 0.0);
    // Without a solution there is nothing to judge, so the call answers false and leaves the kind
    // at the 5 set by hand.
    r->setSolution(nullptr);
    r->statementKind = 5;
    EXPECT_FALSE(r->initStorage());
    EXPECT_EQ(r->statementKind, 5);
}

// Writes three recommendations and reads them back. An empty list still gives the root element, so
// the text is never empty.
TEST_F(CalcRequestTest, InfoTextWritesAndReads) {
    Ptr<CalcRequest> r(new CalcRequest);
    EXPECT_EQ(r->getInfo(), "<root>\n</root>");
    auto& list = r->solution->recommendations;
    list.push_back(requestRecom("0001", "say \"hi\"", 3));
    // A quantity of 0 is left out of the text, so only 0001 and 0003 appear. The negative quantity
    // -2 is written like a positive one.
    list.push_back(requestRecom("0002", "none", 0));
    list.push_back(requestRecom("0003", testsupport::cyrCp1251 + " & <b>", -2));
    std::string text = r->getInfo();
    // Only the double quote is escaped, because it would end the attribute. The ampersand and the
    // angle brackets stand as they are, and the name keeps its CP1251 bytes. The text is thus not
    // strict XML, and its reader has to match this writer.
    EXPECT_EQ(
        text,
        "<root>\n<pack id=\"0001\" name=\"say &quot;hi&quot;\" count=\"3\"/>\n<pack id=\"0003\" name=\"" +
            testsupport::cyrCp1251 + " & <b>\" count=\"-2\"/>\n</root>");
    Ptr<CalcRequest> back(new CalcRequest);
    EXPECT_TRUE(back->setInfo(text));
    ASSERT_EQ(back->solution->recommendations.size(), 2u);
    EXPECT_EQ(back->solution->recommendations.front().name, "say \"hi\"");
    EXPECT_EQ(back->solution->recommendations.back().name, testsupport::cyrCp1251 + " & <b>");
    EXPECT_EQ(back->solution->recommendations.back().quantity, -2);
    // The text carries id, name and count only. A recommendation's own solution has to come from
    // the dependent records.
    EXPECT_FALSE(back->solution->recommendations.back().solution);
}

TEST_F(CalcRequestTest, InfoLinesReadAsTheFormatSays) {
    // The expected id, name and count are looked at only when made is true.
    struct Case {
        std::string line;
        bool made;
        std::string id, name;
        int32_t count;
    };
    // A value runs from its opening quote to the next quote or the end of the line. In the line
    // with the nested quotes the name therefore stops at "a count=" and the first count found is
    // 9, not 2. A count takes its leading number, so "12ab" is 12; "x5" has none and gives 0,
    // which makes no recommendation. A number that is too large stops at INT32_MAX.
    const std::vector<Case> cases = {
        {"<pack name=\"n\" count=\"4\"/>", true, "", "n", 4},
        {"<pack id=\"1\" name=\"n\" count=\"12ab\"/>", true, "1", "n", 12},
        {"<pack id=\"1\" name=\"n\" count=\"-5\"/>", true, "1", "n", -5},
        {"<pack id=\"1\" name=\"n\" count=\"x5\"/>", false, "", "", 0},
        {"<pack id=\"1\" name=\"n\" count=\"0\"/>", false, "", "", 0},
        {"<pack id=\"1\" name=\"n\" count=\"7", true, "1", "n", 7},
        {"<pack id=\"1\" name=\"a count=\"9\" b\" count=\"2\"/>", true, "1", "a count=", 9},
        {"<pack id=\"1\" name=\"n\" count=\"99999999999\"/>", true, "1", "n", INT32_MAX},
        {"<pack id=\"1\" name=\"n\" count=", false, "", "", 0},
        {"<pack id=\"1\" count=\"3\" name=", false, "", "", 0},
    };
    for (const Case& c : cases) {
        Ptr<CalcRequest> r(new CalcRequest);
        // The call answers true even for a line that yields nothing; only a missing solution makes
        // it false.
        EXPECT_TRUE(r->setInfo(c.line)) << c.line;
        // This has to stop the test on a wrong size, since front() on an empty list is undefined.
        ASSERT_EQ(r->solution->recommendations.size(), c.made ? 1u : 0u) << c.line;
        if (!c.made)
            continue;
        const Solution::Recom& got = r->solution->recommendations.front();
        EXPECT_EQ(got.id, c.id) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.quantity, c.count) << c.line;
    }
}

TEST_F(CalcRequestTest, InfoLineEndingInNameKeepsTheOtherLines) {
    Ptr<CalcRequest> r(new CalcRequest);
    // This older entry must be gone afterwards: reading replaces the list and does not add to it.
    r->solution->recommendations.push_back(requestRecom("9", "old", 1));
    EXPECT_TRUE(r->setInfo("<root>\n<pack id=\"1\" name=\"a\" count=\"2\"/>\n<pack id=\"2\" name=\n"
                           "<pack id=\"3\" name=\"c\" count=\"4\"/>\n</root>"));
    // The line for id 2 breaks off at its name and is dropped by itself. The lines before and
    // after it give the two entries.
    ASSERT_EQ(r->solution->recommendations.size(), 2u);
    EXPECT_EQ(r->solution->recommendations.back().name, "c");
    // An empty text is a valid one and clears the list.
    EXPECT_TRUE(r->setInfo(""));
    EXPECT_TRUE(r->solution->recommendations.empty());
    r->setSolution(nullptr);
    EXPECT_FALSE(r->setInfo("x"));
    EXPECT_EQ(r->getInfo(), "<root>\n</root>");
    // The inserted text is not searched again. Each "a" becomes "aa" once, giving six letters; a
    // search that started over inside its own replacement would not end.
    EXPECT_EQ(CalcRequest::replaceAll("aaa", "a", "aa"), "aaaaaa");
}

TEST_F(CalcRequestTest, DataTextRoundTrip) {
    Ptr<CalcRequest> r(new CalcRequest);
    r->solution->task->setName("task one");
    r->solution->host = "h1";
    std::string text = r->getData();
    EXPECT_NE(text.find("object=\"solution\""), std::string::npos);
    EXPECT_NE(text.find("version=\"1.4\""), std::string::npos);
    Ptr<CalcRequest> back(new CalcRequest);
    EXPECT_TRUE(back->setData(text));
    EXPECT_EQ(back->solution->task->name(), "task one");
    EXPECT_EQ(back->getHost(), "h1");
    // Text that is not well formed is reported by the answer false and must not reach the caller
    // as an exception.
    EXPECT_NO_THROW(EXPECT_FALSE(back->setData("<zefa object=\"solution\"><broken")));
    // A damaged text is refused with the reason and leaves the solution as it was.
    Ptr<RecordingLogger> log(new RecordingLogger);
    back->attached = log;
    // Name and host now differ from those in the text, so even a partly applied load would change
    // the output compared below.
    back->solution->task->setName("kept");
    back->solution->host = "h2";
    const std::string before = back->getData();
    // Each round damages a fresh copy of the good text in one place: first a storage type that
    // does not exist, then an element count far beyond the real one, which must be turned down
    // rather than allocated.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"storage=\"TaskSimple\"", "storage=\"Nope\""},
          {"name=\"elements\" size=\"0\"", "name=\"elements\" size=\"4000000000\""}}) {
        std::string damaged = text;
        ASSERT_NE(damaged.find(from), std::string::npos) << from;
        damaged.replace(damaged.find(from), from.size(), to);
        EXPECT_FALSE(back->setData(damaged)) << to;
        EXPECT_EQ(back->getData(), before) << to;
    }
    EXPECT_EQ(log->count("E", "XML_TypeIdError") + log->count("E", "XML_BlockSizeLimit"), 2u);
    // Without a solution there is nothing to write and nowhere to read into, so one side gives an
    // empty text and the other answers false.
    back->setSolution(nullptr);
    EXPECT_EQ(back->getData(), "");
    EXPECT_FALSE(back->setData(text));
}

TEST_F(CalcRequestTest, AttributeChain) {
    Ptr<CalcRequest> r(new CalcRequest);
    std::vector<std::string> names, types;
    // The chain ends with a null pointer. Its order is fixed, and code that steps through it with
    // next(), as the test of the chain's lifetime does, relies on key coming right after name.
    for (Ptr<StorageData> f = r->storageData(); f; f = f->next()) {
        names.push_back(f->name());
        types.push_back(storageTypeName(f->typeCode()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"name", "key", "status", "volume", "mass", "duration", "user",
                                               "host", "info", "data", "date", "priority"}));
    EXPECT_EQ(types, (std::vector<std::string>{"String", "String", "Long", "Real", "Real", "Long", "String",
                                               "String", "String", "String", "DateTime", "ULong"}));
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<StorageData> status = r->findStorageData("status");
    status->attached = log;
    EXPECT_TRUE(status->writeLong(5));
    EXPECT_EQ(status->getLong(), 5);
    uint32_t wrong = 0;
    // An attribute is read only as its own type. Asking the signed status for an unsigned value
    // answers false and logs, even though 5 would fit both.
    EXPECT_FALSE(status->readULong(wrong));
    EXPECT_EQ(log->count("E", "StorageData_R"), 1u);
    // Each call builds a new chain over the same record, so a logger attached to a node of one
    // chain is not on the matching node of another.
    Ptr<StorageData> a = r->storageData(), b = r->storageData();
    EXPECT_NE(a.get(), b.get());
    // With the task gone the attributes answer as the getters and setters do: the name reads as
    // empty and accepts a write, the date refuses one.
    r->solution->task = nullptr;
    EXPECT_EQ(r->findStorageData("name")->getString(), "");
    EXPECT_TRUE(r->findStorageData("name")->writeString("n"));
    EXPECT_FALSE(r->findStorageData("date")->writeDateTime(DateTime(3u)));
}

} // namespace

namespace {

// A connection whose saves fail, recording what it was given.
class RefusingDatabase : public ISQLDatabase {
public:
    std::string typeId() const override { return "RefusingDatabase"; }
    Root* self() override { return this; }
    // Notes the key before answering, so refused saves are listed too. The record has to be a
    // CalcRequest, since its key is read through the cast.
    bool save(const Ptr<ISQL>& record) override {
        saved.push_back(dynamic_cast<CalcRequest*>(record.get())->key);
        return accept;
    }
    // Evaluates nothing: it keeps the arguments for the test to compare and hands out the rows
    // prepared beforehand, matching or not.
    Ptr<ISQLRow> select(const std::string& type, const std::string& condition,
                        const std::vector<SqlValue>& values, const std::string& order,
                        uint32_t limit) override {
        lastCondition = condition;
        lastValues = values;
        lastOrder = order;
        lastLimit = limit;
        return rows;
    }
    std::string columnName(const std::string& name) const override { return "\"" + name + "\""; }

    // Set to false to make each save fail.
    bool accept = true;
    std::vector<std::string> saved;
    std::string lastCondition, lastOrder;
    std::vector<SqlValue> lastValues;
    uint32_t lastLimit = 0;
    Ptr<ISQLRow> rows;
};

// One link of a row list built by hand. The list ends where following is null.
class FixedRow : public ISQLRow {
public:
    std::string typeId() const override { return "FixedRow"; }
    Root* self() override { return this; }
    Ptr<Root> object() const override { return record; }
    Ptr<ISQLRow> next() const override { return following; }
    Ptr<Root> record;
    Ptr<ISQLRow> following;
};

// Makes one recommendation per flag, with a solution of its own only where the flag is true. The
// solution is finished before setSolution, because the request derives its status and figures at
// that moment.
Ptr<CalcRequest> requestWithTrials(const std::vector<bool>& trials) {
    Ptr<CalcRequest> r(new CalcRequest);
    Ptr<Solution> s(new Solution(4, 6));
    s->status_value = solDone;
    s->host = "hh";
    s->user = "uu";
    for (bool trial : trials) {
        Solution::Recom recom;
        recom.quantity = 1;
        if (trial)
            recom.solution = new Solution;
        s->recommendations.push_back(recom);
    }
    r->setSolution(s);
    r->key = "A";
    return r;
}

// A trial is keyed by its recommendation's place in the list, as the remote client fetches it.
TEST_F(CalcRequestTest, StoreDependentsNumbersTheTrialsByTheirPlace) {
    Ptr<RefusingDatabase> db(new RefusingDatabase);
    Ptr<RecordingLogger> log(new RecordingLogger);
    db->attached = log;
    Ptr<CalcRequest> r = requestWithTrials({true, false, true});
    EXPECT_TRUE(r->storeDependents(db));
    // The number counts from 1 over all recommendations, with or without a trial. The second has
    // none, so 002 is skipped and the third keeps 003; counting only the trials would pair it with
    // the wrong place on loading.
    EXPECT_EQ(db->saved, (std::vector<std::string>{"A-001", "A-003"}));
    EXPECT_EQ(log->count("M", "rec2db"), 1u);
    EXPECT_NE(log->lines.front().find("Save 3 records"), std::string::npos);
    // The trial was made without host and user. Storing fills both in from the request's solution.
    Solution& trial = *r->solution->recommendations.front().solution;
    EXPECT_EQ(trial.host, "hh");
    EXPECT_EQ(trial.user, "uu");

    // With no recommendations the call succeeds and does not even log.
    Ptr<CalcRequest> empty = requestWithTrials({});
    log->lines.clear();
    EXPECT_TRUE(empty->storeDependents(db));
    EXPECT_TRUE(log->lines.empty());
    // A new request is of kind 0 and has no dependents to store, so the database is not used and
    // may be null.
    Ptr<CalcRequest> fresh(new CalcRequest);
    EXPECT_TRUE(fresh->storeDependents(db));
    EXPECT_TRUE(fresh->storeDependents(nullptr));
    r->setSolution(nullptr);
    // Setting the solution to null made the kind -2. Forcing it back to 3 gives a result request
    // with no result, which is refused.
    r->statementKind = 3;
    EXPECT_FALSE(r->storeDependents(db));
}

TEST_F(CalcRequestTest, FailingDependentSaveAnswersFalseAndLogs) {
    Ptr<RefusingDatabase> db(new RefusingDatabase);
    Ptr<RecordingLogger> log(new RecordingLogger);
    db->attached = log;
    db->accept = false;
    EXPECT_FALSE(requestWithTrials({true, true})->storeDependents(db));
    // Two trials but one error: storing stops at the first save that is refused, and the message
    // names that trial's key.
    EXPECT_EQ(log->count("E", "rec2db_error"), 1u);
    EXPECT_NE(log->lines.back().find("A-001"), std::string::npos);
}

// Each row goes to the recommendation its key's number names, in whatever order the rows come; a row
// of another class or whose key names no recommendation is passed over.
TEST_F(CalcRequestTest, LoadDependentsPairsByTheKeysNumberAndEscapesThePrefix) {
    Ptr<RefusingDatabase> db(new RefusingDatabase);
    // The key holds both LIKE wildcards and the escape character itself.
    const std::string key = "a%_\\b";
    std::vector<Ptr<FixedRow>> rows;
    std::map<std::string, Ptr<CalcRequest>> records;
    // With four recommendations, "-003" and "-1" name the third and the first, so leading zeros do
    // not matter. "-005" lies past the end, "x-001" does not continue the key with a dash, "-00a"
    // is no number, and "-" has no digits.
    for (const std::string suffix : {"-003", "-1", "-005", "x-001", "-00a", "-"}) {
        Ptr<CalcRequest> record(new CalcRequest);
        record->key = key + suffix;
        record->solution->task->setName(suffix);
        records[suffix] = record;
        rows.push_back(Ptr<FixedRow>(new FixedRow));
        rows.back()->record = Ptr<Root>(record.get());
    }
    rows.push_back(Ptr<FixedRow>(new FixedRow));
    rows.back()->record = Ptr<Root>(new CalcIdKey);
    // Links each row to the next one; the last keeps a null link, which ends the list.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        rows[i]->following = rows[i + 1];
    db->rows = rows.front();
    Ptr<CalcRequest> r(new CalcRequest);
    r->key = key;
    r->solution->recommendations.resize(4);
    Ptr<Solution> own(new Solution);
    // The fourth and the second recommendation get a solution in advance. No row names them, so
    // loading must leave both in place.
    r->solution->recommendations.back().solution = own;
    std::next(r->solution->recommendations.begin())->solution = own;
    EXPECT_TRUE(r->loadDependents(db));
    // The first pattern takes keys that continue the prefix with a dash. The second drops those
    // with a further dash, which belong to dependents of dependents.
    EXPECT_EQ(db->lastCondition, "\"key\" LIKE ? ESCAPE '\\' AND \"key\" NOT LIKE ? ESCAPE '\\'");
    EXPECT_EQ(db->lastValues, (std::vector<SqlValue>{SqlValue(std::string("a\\%\\_\\\\b-%")),
                                                     SqlValue(std::string("a\\%\\_\\\\b-%-%"))}));
    EXPECT_EQ(db->lastOrder, "\"key\"");
    EXPECT_EQ(db->lastLimit, 1000u);
    auto it = r->solution->recommendations.begin();
    EXPECT_EQ(it->solution, records["-1"]->solution);
    EXPECT_EQ((++it)->solution, own);
    EXPECT_EQ((++it)->solution, records["-003"]->solution);
    EXPECT_EQ((++it)->solution, own);

    // An empty key would match the dependents of any request, so it is refused. Kind 1 loads no
    // dependents and answers true without a database.
    r->key.clear();
    EXPECT_FALSE(r->loadDependents(db));
    r->statementKind = 1;
    EXPECT_TRUE(r->loadDependents(nullptr));
}

} // namespace
