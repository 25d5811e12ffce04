#include "framework/documents/ReadReport.h"
#include "framework/documents/TXT.h"
#include "support/FileSizeLimit.h"
#include "support/FixedClock.h"
#include "support/RecordingLogger.h"
#include "support/StorageTestTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace testsupport;

namespace {

class TXTDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { registerStorageTestTypes(); }
    void TearDown() override {
        Part::disposeAll();
        EXPECT_EQ(Part::alive(), 0u) << "parts leaked";
    }
    std::string path(const std::string& name = "list.txt") const { return dir.file(name); }
    // Reads the file into a new list of parts and returns what was logged.
    std::vector<std::string> readParts(const std::string& content, Ptr<PartList>& list) {
        TempDir::write(path(), content);
        Ptr<RecordingLogger> log(new RecordingLogger);
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = log;
        doc >> list.get();
        return log->lines;
    }
    TempDir dir;
    // Times are written and read in local time.
    ScopedTimeZone zone{"Europe/Moscow"};
};

Ptr<Part> makePart(const std::string& name, double weight, int32_t count) {
    Ptr<Part> p(new Part);
    p->name = name;
    p->weight = weight;
    p->count = count;
    return p;
}

// A field of each kind that class tables describe, an array whose length a column of the same row
// changes, and a list. NodeGauge has the same fields but no table, so its rows go through the nodes alone.
class Gauge : public virtual IStorage {
public:
    std::string typeId() const override { return "Gauge"; }
    std::string title() const { return title_; }
    bool setTitle(const std::string& t) {
        if (t == "refused")
            return false;
        title_ = t;
        return true;
    }

    uint32_t used = 2;
    uint32_t marks[4] = {0, 0, 0, 0};
    std::string title_;
    Ptr<Part> part;
    std::list<uint32_t> ids;

    ZEFA_STORAGE_INLINE(Gauge, IStorage)
    ZEFA_ATTR(uint32_t, used, used)
    ZEFA_ARRAY_N(uint32_t, marks_value, self->marks, self->used)
    ZEFA_FUNC(std::string, title, title, setTitle)
    ZEFA_REF(Part, part, part)
    ZEFA_LIST(std::list<uint32_t>, ids, self->ids)
    ZEFA_STORAGE_END
};

class NodeGauge : public Gauge {
public:
    std::string typeId() const override { return "NodeGauge"; }
    const StorageFieldTable* storageFieldTable(void*&) override { return nullptr; }
};

class GaugeList : public virtual IStorage, public std::list<Ptr<Gauge>> {
public:
    std::string typeId() const override { return "GaugeList"; }
    ZEFA_STORAGE_INLINE(GaugeList, IStorage)
    ZEFA_LIST(std::list<Ptr<Gauge>>, rows, *self)
    ZEFA_STORAGE_END
};

// An object without stored values, and a list of them.
class Blank : public virtual IStorage {
public:
    std::string typeId() const override { return "Blank"; }
};

class BlankList : public virtual IStorage, public std::list<Ptr<Blank>> {
public:
    std::string typeId() const override { return "BlankList"; }
    ZEFA_STORAGE_INLINE(BlankList, IStorage)
    ZEFA_LIST(std::list<Ptr<Blank>>, rows, *self)
    ZEFA_STORAGE_END
};

Ptr<Root> createGauge(const std::string& name) {
    if (name == "Gauge")
        return Ptr<Root>(new Gauge);
    if (name == "NodeGauge")
        return Ptr<Root>(new NodeGauge);
    return nullptr;
}

std::string gaugeText(const Gauge& g) {
    std::string text = std::to_string(g.used) + " [";
    for (uint32_t m : g.marks)
        text += " " + std::to_string(m);
    text += "] " + g.title_ + " " + (g.part ? g.part->name : "-") + " ids";
    for (uint32_t id : g.ids)
        text += " " + std::to_string(id);
    return text;
}

// Every "T" of the text replaced by the type name.
std::string withType(std::string text, const std::string& type) {
    for (size_t at = text.find('T'); at != std::string::npos; at = text.find('T', at + type.size()))
        text.replace(at, 1, type);
    return text;
}

std::vector<Part*> itemsOf(const PartList& list) {
    std::vector<Part*> out;
    for (const auto& p : list)
        out.push_back(p.get());
    return out;
}

TEST_F(TXTDocumentTest, HeaderTitlesRowsAndReferenceNumbers) {
    Ptr<Part> a = makePart("first", 1.0 / 3, 1);
    Ptr<Part> b = makePart("two words", 2.5, 2);
    Ptr<Part> c = makePart("", 0, 3);
    Ptr<Part> stranger = makePart("never written", 0, 0);
    b->partner = a;
    c->partner = c; // the row being written
    a->partner = stranger;
    Ptr<Widget> other(new Widget);
    Ptr<PartList> first(new PartList);
    first->assign({a, nullptr, other, b, c});
    Ptr<Part> d = makePart("nil", -1, 4);
    d->partner = b;
    Ptr<PartList> second(new PartList);
    second->assign({d});
    Ptr<PartList> empty(new PartList);
    Ptr<PartList> onlyNulls(new PartList);
    onlyNulls->push_back(nullptr);
    {
        TXT doc(path(), std::ios_base::out, "item", "1.4");
        ASSERT_TRUE(doc.ready());
        doc << first.get();
        doc.outputStream() << "# the second list\n";
        doc << empty.get() << onlyNulls.get() << second.get();
        EXPECT_TRUE(doc.close());
    }
    EXPECT_EQ(TempDir::read(path()), "#kbx-item format version: 1.4\n"
                                     "Part[3]\tname\tweight\tcount\tpartner\n"
                                     "1\tfirst\t0.3333333333333333\t1\t0\n"
                                     "2\ttwo_words\t2.5\t2\t1\n"
                                     "3\tnil\t0\t3\t3\n"
                                     "# the second list\n"
                                     "Part[1]\tname\tweight\tcount\tpartner\n"
                                     "4\tnil\t-1\t4\t2\n");

    Ptr<PartList> readFirst(new PartList);
    Ptr<PartList> readSecond(new PartList);
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = log;
        EXPECT_EQ(doc.objectName, "item");
        EXPECT_EQ(doc.version, "1.4");
        doc >> readFirst.get() >> readSecond.get();
    }
    // The row that referred to itself is read without that reference, which would close a cycle.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{
                  "E|TXT_RefCycle|Reference 3 leads back to an object that is still being read."}));
    std::vector<Part*> rows = itemsOf(*readFirst);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->name, "first");
    EXPECT_EQ(rows[0]->weight, 1.0 / 3);
    EXPECT_FALSE(rows[0]->partner);
    EXPECT_EQ(rows[1]->name, "two_words");
    EXPECT_EQ(rows[1]->partner.get(), rows[0]);
    EXPECT_EQ(rows[2]->name, "");
    EXPECT_FALSE(rows[2]->partner);
    EXPECT_EQ(rows[2]->initCalls, 1);
    ASSERT_EQ(readSecond->size(), 1u);
    EXPECT_EQ(readSecond->front()->name, ""); // the text nil reads back empty
    EXPECT_EQ(readSecond->front()->partner.get(), rows[1]);
}

TEST_F(TXTDocumentTest, ValueTextsAndColumnsOfBlocks) {
    Ptr<ValuesList> list(new ValuesList);
    Ptr<Values> v(new Values);
    v->flag = true;
    v->code = 'A';
    v->letter = ' ';
    v->small = -3;
    v->port = 65535;
    v->count = -2147483647 - 1;
    v->big = 4294967295u;
    v->weight = 1.0 / 3;
    v->precise = 1e-7L;
    v->text = "a\tb\nc";
    v->when = DateTime(1234567890);
    v->grid = {{1, 2}, {3, 4}};
    v->ids = {7};
    Ptr<Values> zero(new Values);
    zero->grid = {{5, 6}, {7, 8}};
    zero->ids = {9};
    list->assign({v, zero});
    {
        TXT doc(path(), std::ios_base::out, "values", "2");
        doc << list.get();
    }
    std::string text = TempDir::read(path());
    EXPECT_EQ(text, std::string(
                        "#kbx-values format version: 2\n"
                        "Values[2]\tflag\tcode\tletter\tsmall\tport\tcount\tbig\tweight\tprecise\ttext\twhen"
                        "\tgrid[1][1]\tgrid[1][2]\tgrid[2][1]\tgrid[2][2]\tids[1]\n"
                        "1\t1\tA\t_\t-3\t65535\t-2147483648\t4294967295\t0.3333333333333333\t1e-07\ta_b_c"
                        "\t14/02/2009-02:31:30\t1\t2\t3\t4\t7\n"
                        "2\t0\t") +
                        std::string(1, '\0') + "\t" + std::string(1, '\0') +
                        "\t0\t0\t0\t0\t0\t0\tnil\t0\t5\t6\t7\t8\t9\n");

    // Rows are read into new objects: their block columns find no elements there and are dropped.
    Ptr<ValuesList> read(new ValuesList);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc >> read.get();
    }
    ASSERT_EQ(read->size(), 2u);
    const Values& r = *read->front();
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.code, 'A');
    EXPECT_EQ(r.letter, '_');
    EXPECT_EQ(r.small, -3);
    EXPECT_EQ(r.port, 65535);
    EXPECT_EQ(r.count, INT32_MIN);
    EXPECT_EQ(r.big, 4294967295u);
    EXPECT_EQ(r.weight, 1.0 / 3);
    EXPECT_EQ(r.precise, 1e-7L);
    EXPECT_EQ(r.text, "a_b_c");
    EXPECT_EQ(r.when, DateTime(1234567890));
    EXPECT_TRUE(r.grid.empty());
    const Values& z = *read->back();
    EXPECT_EQ(z.code, 0);
    EXPECT_EQ(z.letter, 0);
    EXPECT_EQ(z.when, DateTime(0));
    EXPECT_EQ(z.text, "");

    // Fixed arrays keep their elements, so their columns read back.
    Ptr<Widget> w(new Widget);
    w->dims = {10, 20, 30};
    w->label = "w";
    Ptr<PartList> widgets(new PartList);
    widgets->push_back(w);
    {
        TXT doc(path("w.txt"), std::ios_base::out, "w", "1");
        doc << widgets.get();
    }
    EXPECT_EQ(TempDir::read(path("w.txt")),
              "#kbx-w format version: 1\n"
              "Widget[1]\tlabel\tsize[1]\tsize[2]\tsize[3]\tname\tweight\tcount\tpartner\n"
              "1\tw\t10\t20\t30\tnil\t0\t0\t0\n");
    Ptr<PartList> back(new PartList);
    {
        TXT doc(path("w.txt"), std::ios_base::in, "", "");
        doc >> back.get();
    }
    auto* rw = dynamic_cast<Widget*>(back->front().get());
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->dims, (std::array<uint32_t, 3>{10, 20, 30}));
}

// Rows of a class with field tables go through the tables; those of a class without through the nodes.
// Both ways write the same text and read the same values, irregular columns included.
TEST_F(TXTDocumentTest, TablesAndNodesReadAndWriteAlike) {
    static bool registered = [] {
        RootFactory::instance().registerCreator(&createGauge);
        return true;
    }();
    ASSERT_TRUE(registered);
    const std::vector<std::string> bodies = {
        // Row 3 refers to a row that is no part, row 4 to itself; "used" changes no array of its row.
        "T[3]\tused\tmarks[1]\tmarks[2]\tmarks[3]\ttitle\tpart\tids[1]\n"
        "2\t4\t5\t6\t7\tx\t1\t9\n"
        "3\t1\t8\t9\t10\trefused\t2\t3\n"
        "4\t3\t1\t1\t1\ty\t4\n",
        "T[1]\tmarks[0]\tmarks[x]\tmarks[1][1]\tmarks\tmarks[2]\tmarks[2]\ttitle[1]\tmarks_value[1]\tused\n"
        "2\t1\t2\t3\t4\t5\t6\t7\t8\t3\n",
        "T[2]\tpart\ttitle\tmarks[2]\tmarks[1]\n2\t1\tp\t-4\t12x\n3\tnone\t\t2\n",
    };
    for (const std::string& body : bodies) {
        std::vector<std::string> results[2];
        std::vector<std::string> logs[2];
        int way = 0;
        for (const char* type : {"Gauge", "NodeGauge"}) {
            TempDir::write(path(), "#kbx-g format version: 1\nPart[1]\tname\n1\tp\n" + withType(body, type));
            Ptr<PartList> parts(new PartList);
            Ptr<GaugeList> gauges(new GaugeList);
            Ptr<RecordingLogger> log(new RecordingLogger);
            {
                TXT doc(path(), std::ios_base::in, "", "");
                doc.logger = log;
                doc >> parts.get() >> gauges.get();
            }
            for (const auto& g : *gauges)
                results[way].push_back(g ? gaugeText(*g) : "-");
            logs[way] = log->lines;
            ++way;
        }
        EXPECT_EQ(results[0], results[1]) << body;
        EXPECT_EQ(logs[0], logs[1]) << body;
        if (&body == &bodies[0]) {
            EXPECT_EQ(results[0], (std::vector<std::string>{"4 [ 5 6 0 0] x p ids", "1 [ 8 9 0 0]  - ids",
                                                            "3 [ 1 1 0 0] y - ids"}));
            EXPECT_EQ(logs[0], (std::vector<std::string>{"E|TXT_RefCycle|Reference 4 leads back to an object "
                                                         "that is still being read."}));
        }
    }

    for (const char* type : {"Gauge", "NodeGauge"}) {
        Ptr<Part> p = makePart("p", 0, 0);
        Ptr<PartList> parts(new PartList);
        parts->push_back(p);
        Ptr<GaugeList> gauges(new GaugeList);
        for (int i = 0; i < 2; ++i) {
            Ptr<Gauge> g = ptr_cast<Gauge>(createGauge(type));
            g->used = 3 - i;
            g->marks[0] = 10 + i;
            g->marks[2] = 30;
            g->setTitle(i ? "" : "a b");
            g->part = i ? p : nullptr;
            g->ids = {7};
            gauges->push_back(g);
        }
        {
            TXT doc(path(), std::ios_base::out, "g", "1");
            doc << parts.get() << gauges.get();
        }
        EXPECT_EQ(TempDir::read(path()),
                  withType("#kbx-g format version: 1\nPart[1]\tname\tweight\tcount\tpartner\n1\tp\t0\t0\t0\n"
                           "T[2]\tused\tmarks[1]\tmarks[2]\tmarks[3]\ttitle\tpart\tids[1]\n"
                           "2\t3\t10\t0\t30\ta_b\t0\t7\n"
                           "3\t2\t11\t0\tnil\t1\t7\n",
                           type));
    }
}

TEST_F(TXTDocumentTest, WindowsCodePageTextPassesUnchanged) {
    const std::string cyr = "\xCF\xF0\xE8\xE2\xE5\xF2_\xB9"
                            "5";
    Ptr<PartList> list(new PartList);
    list->push_back(makePart(cyr, 0, 0));
    {
        TXT doc(path(), std::ios_base::out, "item", "1.4");
        doc << list.get();
    }
    EXPECT_NE(TempDir::read(path()).find("1\t" + cyr + "\t"), std::string::npos);
    Ptr<PartList> read(new PartList);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc >> read.get();
    }
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front()->name, cyr);
}

TEST_F(TXTDocumentTest, ReadingIrregularFiles) {
    struct Case {
        std::string content;
        std::vector<std::string> names; // names of the list's parts after reading; "-" for an empty place
    };
    const std::vector<Case> cases = {
        // More rows announced than the file holds: the list is left as it was.
        {"#kbx-item format version: 1\nPart[3]\tname\n1\ta\n", {"old"}},
        // Blank and comment lines are skipped, header first line or not.
        {"not a header\n\n  \t\n# note\nPart[1]\tname\tcount\n\t1\t\tb\t7\textra\n", {"b"}},
        {"#kbx-item format version: 1\n\n\n", {"old"}},
        {"#kbx-item format version: 1\nPart[2]\tname\tpartner\n0\tz\t0\n2\ty\t0\n", {"z", "y"}},
        {"#kbx-item format version: 1\nPart[2]\tname\tpartner\n0\tz\t0\n2\ty\t5\n", {"z", "y"}},
    };
    for (const Case& c : cases) {
        TempDir::write(path(), c.content);
        Ptr<PartList> list(new PartList);
        list->push_back(makePart("old", 0, 0));
        {
            TXT doc(path(), std::ios_base::in, "", "");
            doc >> list.get();
        }
        std::vector<std::string> names;
        for (const auto& p : *list)
            names.push_back(p ? p->name : "-");
        EXPECT_EQ(names, c.names) << c.content;
        for (const auto& p : *list)
            EXPECT_TRUE(!p || p->name == "old" || p->initCalls == 1) << c.content;
    }
    // A row numbered 0 is not entered, so nothing refers to it.
    TempDir::write(
        path(),
        "#kbx-i format version: 1\nPart[2]\tname\tpartner\n0\tz\t0\n2\ty\t0\nPart[1]\tpartner\n3\t2\n");
    Ptr<PartList> a(new PartList), b(new PartList);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc >> a.get() >> b.get();
        EXPECT_FALSE(doc.referencedObject(0));
    }
    EXPECT_EQ(b->front()->partner.get(), a->back().get());

    // A header whose object name holds a blank keeps the part before it.
    TempDir::write(path(), "#kbx-my items format version: 7\n");
    TXT doc(path(), std::ios_base::in, "", "");
    EXPECT_EQ(doc.objectName, "my");
    EXPECT_EQ(doc.version, "7");
}

TEST_F(TXTDocumentTest, CountsAndNestingFromTheFileAreBounded) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    // Each named as the file holds it, cut when long.
    const std::string digits400(400, '9');
    for (const std::string& count :
         {std::string("5000000"), std::string("-1"), digits400, std::string("1x")}) {
        TempDir::write(path(), "#kbx-i format version: 1\nPart[" + count + "]\tname\n1\tx\n");
        Ptr<PartList> list(new PartList);
        list->push_back(makePart("old", 0, 0));
        {
            TXT doc(path(), std::ios_base::in, "", "");
            doc.logger = log;
            doc >> list.get();
        }
        ASSERT_EQ(list->size(), 1u) << count;
        EXPECT_EQ(list->front()->name, "old");
    }
    EXPECT_EQ(
        log->lines,
        (std::vector<std::string>{
            "E|TXT_RowCountLimit|Row count 5000000 of list \"Part\" lies outside 0 to 1000000.",
            "E|TXT_RowCountLimit|Row count -1 of list \"Part\" lies outside 0 to 1000000.",
            "E|TXT_RowCountLimit|Row count " + std::string(40, '9') +
                "... of list \"Part\" lies outside 0 to 1000000.",
            "E|TXT_BadHeader|List header \"Part[1x]\\tname\" of \"PartList\" has no row count in \"[]\"."}));

    // Rows whose type is itself a list would nest one level per line.
    std::string content = "#kbx-i format version: 1\n";
    for (int i = 0; i < 5000; ++i)
        content += "PartList[1]\n";
    TempDir::write(path(), content);
    log->lines.clear();
    Ptr<PartList> list(new PartList);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = log;
        doc >> list.get();
    }
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "E|TXT_NestingTooDeep|List \"PartList\" is nested deeper than 200 levels."}));
}

// A damaged list is an error, so that a reader can refuse the file.
TEST_F(TXTDocumentTest, WhatCannotBeReadIsReportedAsErrors) {
    struct Case {
        std::string content;
        std::vector<std::string> names;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"#kbx-i format version: 1\nNope[2]\tname\n1\tx\n2\ty\n",
         {"old"},
         {"E|TXT_UnknownType|Rows of list \"PartList\" are of the unknown type \"Nope\" and were not read."}},
        {"#kbx-i format version: 1\nPart 2\tname\n1\tx\n",
         {"old"},
         {"E|TXT_BadHeader|List header \"Part 2\\tname\" of \"PartList\" has no row count in \"[]\"."}},
        {"#kbx-i format version: 1\nPart[4]\tname\n1\tx\n# a comment\n\n2\ty\n",
         {"old"},
         {"E|TXT_MissingRows|The file ends before row 3 of 4 of list \"Part\"."}},
        {"#kbx-i format version: 1\nPart[0]\tname\n", {}, {}},
        // Rows past the count would go unread.
        {"#kbx-i format version: 1\nPart[0]\tname\n1\tx\n2\ty\n",
         {"old"},
         {"E|TXT_ExtraRows|List \"Part\" announces 0 rows, and more follow."}},
        {"#kbx-i format version: 1\nPart[1]\tname\n1\tx\n\n2\ty\n",
         {"old"},
         {"E|TXT_ExtraRows|List \"Part\" announces 1 rows, and more follow."}},
        // A number its field cannot hold is refused, never wrapped; the field keeps its value.
        {"#kbx-i format version: 1\nPart[2]\tname\tcount\n1\tx\t2147483648\n2\ty\t-2147483649\n",
         {"x", "y"},
         {"E|TXT_NumberOutOfRange|Number '2147483648' of column \"count\" lies outside the range of Long "
          "(-2147483648 to 2147483647).",
          "E|TXT_NumberOutOfRange|Number '-2147483649' of column \"count\" lies outside the range of Long "
          "(-2147483648 to 2147483647)."}},
    };
    for (const Case& c : cases) {
        Ptr<PartList> list(new PartList);
        list->push_back(makePart("old", 0, 0));
        EXPECT_EQ(readParts(c.content, list), c.log) << c.content;
        std::vector<std::string> names;
        for (const auto& p : *list)
            names.push_back(p ? p->name : "-");
        EXPECT_EQ(names, c.names) << c.content;
        for (const auto& p : *list)
            EXPECT_EQ(p->count, 0) << c.content;
    }
}

// A flag reads 0 and 1; any other number is refused at its column, and the flag keeps its value.
TEST_F(TXTDocumentTest, AFlagOtherThanZeroOrOneIsRefused) {
    TempDir::write(path(), "#kbx-v format version: 1\nValues[4]\tflag\n1\t1\n2\t0\n3\t2\n4\t-1\n");
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<ValuesList> read(new ValuesList);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = log;
        doc >> read.get();
    }
    EXPECT_EQ(
        log->lines,
        (std::vector<std::string>{
            "E|TXT_NumberOutOfRange|Number '2' of column \"flag\" lies outside the range of Bool (0 to 1).",
            "E|TXT_NumberOutOfRange|Number '-1' of column \"flag\" lies outside the range of Bool (0 to "
            "1)."}));
    std::vector<bool> flags;
    for (const auto& v : *read)
        flags.push_back(v->flag);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, Values().flag, Values().flag}));
}

// A run of tabs is one separator while it leaves a field for every column (a title's too). In a row it
// leaves short, every tab after the leading ones ends a field: two tabs in a row hold an empty field,
// refused naming the row and its column, and the fields after it keep their own columns (they were read
// one column to the left: the name's column took the weight).
TEST_F(TXTDocumentTest, AnEmptyFieldIsRefusedInItsOwnColumn) {
    const std::string title = "#kbx-i format version: 1\nPart[1]\tname\tweight\tcount\n";
    const auto empty = [](const char* column) {
        return std::string("E|TXT_FieldEmpty|Column \"") + column + "\" of row 1 is empty.";
    };
    const struct {
        std::string content;
        std::vector<std::string> log;
        std::string name;
        double weight;
        int32_t count;
    } cases[] = {
        {title + "1\t\t2.5\t7\n", {empty("name")}, "", 2.5, 7},
        {title + "1\tx\t\t7\n", {empty("weight")}, "x", 0, 7},
        {title + "1\tx\t2.5\t\n", {empty("count")}, "x", 2.5, 0},
        {title + "\t\t1\tx\t2.5\t7\t\t\n", {}, "x", 2.5, 7},
        {"#kbx-i format version: 1\nPart[1]\tname\t\tcount\n1\tx\t\t7\n", {}, "x", 0, 7},
        {title + "1\t\tx\t\t2.5\t7\n", {}, "x", 2.5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Ptr<PartList> list(new PartList);
        EXPECT_EQ(readParts(c.content, list), c.log);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front()->name, c.name);
        EXPECT_EQ(list->front()->weight, c.weight);
        EXPECT_EQ(list->front()->count, c.count);
    }
}

// A line is read no further than the bound of a text: the list is refused and stays as it was.
TEST_F(TXTDocumentTest, ALineLongerThanATextIsRefused) {
    TempDir::write(path(), "#kbx-i format version: 1\nPart[1]\tname\n1\t" +
                               std::string(IOF::maxTextLength, 'N') + "\n");
    Ptr<PartList> list(new PartList);
    list->push_back(makePart("old", 0, 0));
    Ptr<ReadReport> report(new ReadReport("items.txt"));
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = report;
        EXPECT_THROW(doc >> list.get(), ExceptionTXT);
    }
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].text, "\"items.txt\", line 3: The line is longer than 10000000 bytes.");
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front()->name, "old");
}

// A row whose line would be longer than a reader takes fails the save with the reason, and the previous
// file stays; a line of the bound itself is written and reads back.
TEST_F(TXTDocumentTest, ARowLongerThanALineAReaderTakesFailsTheSave) {
    // The row's line beside its name: written once with a one-letter name.
    size_t beside = 0;
    {
        Ptr<PartList> list(new PartList);
        list->push_back(makePart("N", 0, 0));
        TXT doc(path(), std::ios_base::out, "item", "1");
        doc << list.get();
        ASSERT_TRUE(doc.close());
    }
    const std::string written = TempDir::read(path());
    const size_t row = written.rfind("\n1\t");
    ASSERT_NE(row, std::string::npos);
    beside = written.find('\n', row + 1) - row - 2;
    for (const size_t length : {IOF::maxTextLength, IOF::maxTextLength + 1}) {
        Ptr<PartList> list(new PartList);
        list->push_back(makePart(std::string(length - beside, 'N'), 0, 0));
        TempDir::write(path(), "previous");
        Ptr<RecordingLogger> log(new RecordingLogger);
        bool closed = false;
        std::string reason;
        {
            TXT doc(path(), std::ios_base::out, "item", "1");
            doc.logger = log;
            doc << list.get();
            closed = doc.close();
            reason = doc.fileError();
        }
        if (length == IOF::maxTextLength) {
            EXPECT_TRUE(closed);
            Ptr<PartList> back(new PartList);
            {
                TXT doc(path(), std::ios_base::in, "", "");
                doc >> back.get();
            }
            ASSERT_EQ(back->size(), 1u);
            EXPECT_EQ(back->front()->name, list->front()->name);
            continue;
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ(reason, "a line of 10000001 bytes is longer than the 10000000 bytes that a file can hold");
        EXPECT_EQ(TempDir::read(path()), "previous");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"list.txt"}));
    }
}

// A count is never trusted: rows are made as their lines arrive, and a list whose file ends before its
// last row is refused and left as it was, however many rows the title announces.
TEST_F(TXTDocumentTest, AListWhoseFileEndsEarlyIsRefusedWithoutMakingItsRows) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Part[1000000]\tname\n1\tx\n2\ty\n", "The file ends before row 3 of 1000000 of list \"Part\"."},
        {"Part[3]\tname\n", "The file ends before row 1 of 3 of list \"Part\"."},
        // A nested list (a row that is a list: its line is its title) ends early, then the outer list.
        {"PartList[2]\nPart[5]\tname\n1\tx\n", "The file ends before row 2 of 5 of list \"Part\"."},
    };
    for (const auto& [body, reason] : cases) {
        Ptr<PartList> held(new PartList);
        held->assign({makePart("old1", 0, 0), makePart("old2", 0, 0)});
        TempDir::write(path(), "#kbx-i format version: 1\n" + body);
        Ptr<ReadReport> report(new ReadReport("items.txt"));
        {
            TXT doc(path(), std::ios_base::in, "", "");
            doc.logger = report;
            doc >> held.get();
            // Beside the list's own two parts only the rows the file holds were made.
            EXPECT_LE(Part::alive(), 4u) << body;
        }
        ASSERT_FALSE(report->entries().empty()) << body;
        EXPECT_EQ(report->entries()[0].key, "TXT_MissingRows") << body;
        EXPECT_EQ(report->entries()[0].reason, reason) << body;
        EXPECT_TRUE(report->failed());
        std::vector<std::string> names;
        for (const auto& p : *held)
            names.push_back(p ? p->name : "-");
        EXPECT_EQ(names, (std::vector<std::string>{"old1", "old2"})) << body;
    }
}

// Rows of a class without stored values are written as their numbers alone and read back line by line,
// so the list after them is read where it stands.
TEST_F(TXTDocumentTest, RowsWithoutValuesTakeTheirLines) {
    static bool registered = [] {
        RootFactory::instance().registerCreator([](const std::string& name) -> Ptr<Root> {
            return name == "Blank" ? Ptr<Root>(new Blank) : nullptr;
        });
        return true;
    }();
    ASSERT_TRUE(registered);
    Ptr<BlankList> blanks(new BlankList);
    blanks->assign({Ptr<Blank>(new Blank), Ptr<Blank>(new Blank)});
    Ptr<PartList> parts(new PartList);
    parts->assign({makePart("after", 0, 0)});
    {
        TXT doc(path(), std::ios_base::out, "b", "1");
        doc << blanks.get() << parts.get();
    }
    EXPECT_EQ(TempDir::read(path()),
              "#kbx-b format version: "
              "1\nBlank[2]\n1\n2\nPart[1]\tname\tweight\tcount\tpartner\n3\tafter\t0\t0\t0\n");
    Ptr<BlankList> blanksBack(new BlankList);
    Ptr<PartList> partsBack(new PartList);
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = log;
        doc >> blanksBack.get() >> partsBack.get();
    }
    EXPECT_EQ(log->lines, std::vector<std::string>());
    EXPECT_EQ(blanksBack->size(), 2u);
    ASSERT_EQ(partsBack->size(), 1u);
    EXPECT_EQ(partsBack->front()->name, "after");

    // One line makes one row, never the rows a count announces.
    TempDir::write(path(), "#kbx-b format version: 1\nBlank[1000000]\n1\n");
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = log;
        doc >> blanksBack.get();
    }
    EXPECT_EQ(log->lines, (std::vector<std::string>{"E|TXT_MissingRows|The file ends before row 2 of 1000000 "
                                                    "of list \"Blank\"."}));
    EXPECT_EQ(blanksBack->size(), 2u);
}

// Reports of a read report name the line they are about.
TEST_F(TXTDocumentTest, AReadReportIsToldTheLine) {
    TempDir::write(path(), "#kbx-i format version: 1\n\nPart[1]\tname\n1\tx\n# note\nPart[3]\tname\n2\ty\n");
    Ptr<ReadReport> report(new ReadReport("items.txt"));
    Ptr<PartList> first(new PartList), second(new PartList);
    {
        TXT doc(path(), std::ios_base::in, "", "");
        doc.logger = report;
        doc >> first.get() >> second.get();
    }
    ASSERT_EQ(report->entries().size(), 1u);
    EXPECT_EQ(report->entries()[0].text,
              "\"items.txt\", line 7: The file ends before row 2 of 3 of list \"Part\".");
    EXPECT_EQ(report->errors(), 1u);
}

TEST_F(TXTDocumentTest, FailedSavesAreReportedAndKeepThePreviousFile) {
    Ptr<PartList> list(new PartList);
    for (int i = 0; i < 200; ++i)
        list->push_back(makePart("part number " + std::to_string(i), i, i));
    TempDir::write(path(), "previous");
    Ptr<RecordingLogger> log(new RecordingLogger);
    bool closed = true;
    {
        FileSizeLimit limit(1000);
        TXT doc(path(), std::ios_base::out, "item", "1");
        doc.logger = log;
        doc << list.get();
        closed = doc.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"E|FileSaveError|Can't save file \"" + path() + "\"."}));
    EXPECT_EQ(TempDir::read(path()), "previous");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"list.txt"}));

    // A file that cannot be created is not ready, and closing it reports the failure.
    log->lines.clear();
    {
        TXT doc(dir.file("missing/list.txt"), std::ios_base::out, "item", "1");
        doc.logger = log;
        EXPECT_FALSE(doc.ready());
        EXPECT_FALSE(doc.close());
    }
    EXPECT_EQ(log->count("E", "FileSaveError"), 1u);
}

} // namespace
