// The row records of a loaded vehicle: which sets give records, stacks of rows, runs of one item,
// composite rows and the parts of the load space.
#include "engine/reports/Row4Report.h"
#include "support/RowReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A flat copy of the record fields that most tests compare in one go. The defaulted comparison
// checks the row by address, so an equal but different row object does not match. The running
// meter, the element and the merged items are left out and checked separately.
struct RecordFields {
    const RowImpl* row;
    int32_t index_span, first_index, type_span, type_total;
    bool operator==(const RecordFields&) const = default;
};

// The copies hold raw row pointers and do not keep the rows alive; the calling test must still own
// them when it compares.
std::vector<RecordFields> fieldsOf(const Row4ReportList& records) {
    std::vector<RecordFields> out;
    for (const Row4Report& r : records)
        out.push_back({r.row.get(), r.index_span, r.first_index, r.type_span, r.type_total});
    return out;
}

// The default part of -1 takes the rows of the whole load space; a number from 0 up picks a single
// part.
Row4ReportList recordsOf(const Ptr<PackResultElement>& element, int32_t part = -1) {
    Row4ReportList records;
    // The function appends to the list it is given, so it starts here from an empty one. The last
    // test relies on this to join two parts in one list.
    buildRowRecords(records, element, part);
    return records;
}

// The tests share the crate object between rows on purpose, because runs are formed by item object
// and not by equal data.
struct RecordParts {
    Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 6000, 2400, 2500);
    Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 100, 1.0, 0x00FF00);
    Ptr<Item3dImpl> sack = reportItem("Sack", 500, 500, 200, 100, 1.0, 0x0000FF);
    Ptr<IVehicle> car = stepContainer();
};

TEST(RowRecordsTest, PlanesSingleBoxesAndMissingManagersGiveNone) {
    RecordParts p;
    // A single box and a floor plane are both packed sets, but neither holds a row, so there is
    // nothing to record.
    const Ptr<PackResultElement> boxes = partedElement(
        p.car, {{oneBox(placed(p.crate, 0, 0, 0)), 0}, {Ptr<IPackedSet>(floorPlane(p.floor)), 0}});
    EXPECT_TRUE(recordsOf(boxes).empty());
    // The second argument, the manager, is null here; an element without one must give an empty
    // list, as a null element does.
    const Ptr<PackResultElement> bare(new PackResultElement(p.car, nullptr, 1));
    EXPECT_TRUE(recordsOf(bare).empty());
    EXPECT_TRUE(recordsOf(nullptr).empty());
}

TEST(RowRecordsTest, StackedRowsShareTheBaseAndItsRunningMeter) {
    RecordParts p;
    // A stands on the floor with a block of 4 rows; B and C stand on rows; D is a new base.
    const Ptr<StubRow> a = countedRow(p.floor, p.crate, 3, 4);
    const Ptr<StubRow> b = countedRow(a, p.sack, 2);
    const Ptr<StubRow> c = countedRow(b, p.crate, 2);
    const Ptr<StubRow> d = countedRow(p.floor, p.crate, 1);
    const Ptr<PackResultElement> e = partedElement(p.car, {{asSet(Ptr<IRow>(a)), 0},
                                                           {asSet(Ptr<IRow>(b)), 0},
                                                           {asSet(Ptr<IRow>(c)), 0},
                                                           {asSet(Ptr<IRow>(d)), 0}});
    const Row4ReportList records = recordsOf(e);
    ASSERT_EQ(records.size(), 4u);
    // A's span of 3 covers A, B and C, and its total is 3 items * 4 rows = 12. B and C have an
    // index span of 0 because A's record stands for the stack. D starts at index 4, since A's
    // block used up the indexes 0 to 3. B's sacks break the crate run, so C opens a new one that
    // takes in D: span 2, total 2 + 1 = 3, and D itself carries zeros.
    EXPECT_EQ(
        fieldsOf(records),
        (std::vector<RecordFields>{
            {a.get(), 3, 0, 1, 12}, {b.get(), 0, 0, 1, 2}, {c.get(), 0, 0, 2, 3}, {d.get(), 1, 4, 0, 0}}));
    // The base record carries the reach of C, the last row of its stack, so the running meter
    // covers what stands on the base too.
    EXPECT_EQ(records.front().running_meter, c->reach());
    EXPECT_EQ(std::next(records.begin(), 3)->running_meter, d->reach());
    EXPECT_EQ(records.front().element, e);
}

TEST(RowRecordsTest, ARowOnARowThatComesFirstIsABase) {
    RecordParts p;
    const Ptr<StubRow> under = countedRow(p.floor, p.crate, 1);
    const Ptr<StubRow> over = countedRow(under, p.crate, 1);
    // The lower row is not among the packed sets, so there is no earlier record to join. The row
    // must open its own stack with index span 1 instead of being left at 0.
    const Row4ReportList records = recordsOf(partedElement(p.car, {{asSet(Ptr<IRow>(over)), 0}}));
    EXPECT_EQ(fieldsOf(records), (std::vector<RecordFields>{{over.get(), 1, 0, 1, 1}}));
}

TEST(RowRecordsTest, RunsFollowOneItemObjectAcrossSets) {
    RecordParts p;
    // Same type, another object: a run of its own.
    const Ptr<Item3dImpl> twin = reportItem("Crate", 600, 400, 300, 100, 1.0, 0x00FF00);
    const Ptr<StubRow> r1 = countedRow(p.floor, p.crate, 2);
    const Ptr<StubRow> r2 = countedRow(p.floor, p.crate, 3);
    const Ptr<StubRow> r3 = countedRow(p.floor, p.sack, 1);
    const Ptr<StubRow> r4 = countedRow(p.floor, p.crate, 1);
    const Ptr<StubRow> r5 = countedRow(p.floor, twin, 1);
    // The first two rows merge to 2 + 3 = 5 crates. The sack ends that run, so the fourth row
    // starts a new one although it uses the same crate object.
    const Row4ReportList records = recordsOf(partedElement(p.car, {{asSet(Ptr<IRow>(r1)), 0},
                                                                   {asSet(Ptr<IRow>(r2)), 0},
                                                                   {asSet(Ptr<IRow>(r3)), 0},
                                                                   {asSet(Ptr<IRow>(r4)), 0},
                                                                   {asSet(Ptr<IRow>(r5)), 0}}));
    std::vector<int32_t> spans, totals;
    for (const Row4Report& r : records) {
        spans.push_back(r.type_span);
        totals.push_back(r.type_total);
    }
    // A 0 marks a record that an earlier record of its run already covers; the spans therefore add
    // up to the number of records, 2 + 0 + 1 + 1 + 1 = 5.
    EXPECT_EQ(spans, (std::vector<int32_t>{2, 0, 1, 1, 1}));
    EXPECT_EQ(totals, (std::vector<int32_t>{5, 0, 1, 1, 1}));
    // The merged items stand on the run's first record only.
    ASSERT_EQ(records.front().type_items.size(), 1u);
    // The map holds the item with its count over the whole run, the same 5 as in the total.
    EXPECT_EQ(records.front().type_items.begin()->second, 5u);
    EXPECT_TRUE(std::next(records.begin())->type_items.empty());
}

TEST(RowRecordsTest, CompositeRowsGiveTheirMembersInOrder) {
    RecordParts p;
    const Ptr<StubRow> inner1 = countedRow(p.floor, p.crate, 1);
    const Ptr<StubRow> inner2 = countedRow(p.floor, p.sack, 1);
    const Ptr<FlackyRow> flacky = flackyOf({Ptr<IRow>(inner1), Ptr<IRow>(inner2)});
    Ptr<MultiRow> multi(new MultiRow);
    // The composites are nested two deep, so the builder has to go down through both levels before
    // it meets the rows that hold items.
    multi->addRow(Ptr<IRow>(flacky));
    const Row4ReportList records = recordsOf(partedElement(p.car, {{asSet(Ptr<IRow>(multi)), 0}}));
    // Two records and not four: the composite rows themselves leave no record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.front().row.get(), inner1.get());
    EXPECT_EQ(records.back().row.get(), inner2.get());
}

TEST(RowRecordsTest, PartsFilterAndEachCallGroupsAfresh) {
    RecordParts p;
    const Ptr<StubRow> left = countedRow(p.floor, p.crate, 1);
    const Ptr<StubRow> zone2 = countedRow(p.floor, p.crate, 2);
    const Ptr<StubRow> zone3 = countedRow(zone2, p.crate, 3);
    // The sets are deliberately not in part order, so the records must be picked by their part
    // number and not by their place in the list.
    const Ptr<PackResultElement> e = partedElement(
        p.car, {{asSet(Ptr<IRow>(zone3)), 3}, {asSet(Ptr<IRow>(left)), 0}, {asSet(Ptr<IRow>(zone2)), 2}});
    Row4ReportList records;
    // Both calls write to the same list, so this also shows that the second call does not carry on
    // from the records already there: zone 3 starts again at index 0, and the crates stay 2 and 3
    // instead of merging to 5.
    buildRowRecords(records, e, 2);
    buildRowRecords(records, e, 3);
    // Zone 3's row stands on a row and holds the same item, yet starts its own stack and run.
    EXPECT_EQ(fieldsOf(records),
              (std::vector<RecordFields>{{zone2.get(), 1, 0, 1, 2}, {zone3.get(), 1, 0, 1, 3}}));
    // Part 0 holds one row and part 1 none; without a part number the three rows come back
    // together.
    EXPECT_EQ(recordsOf(e, 0).size(), 1u);
    EXPECT_EQ(recordsOf(e, 1).size(), 0u);
    EXPECT_EQ(recordsOf(e).size(), 3u);
}

} // namespace
