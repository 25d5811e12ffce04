// The rows report: its catalogue and default template, the tables of the whole load space and of each
// part, and the sizes of the vehicle, its parts, door and roof.
#include "engine/reports/ReportRows.h"
#include "support/ManagerFixtures.h"
#include "support/RowReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Four items of equal size that differ in name alone, so the letters in a table show which rows
// were listed and in what order.
struct RowsParts {
    Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 6000, 2400, 2500);
    Ptr<Item3dImpl> a = reportItem("A", 600, 400, 300, 100);
    Ptr<Item3dImpl> b = reportItem("B", 600, 400, 300, 100);
    Ptr<Item3dImpl> c = reportItem("C", 600, 400, 300, 100);
    Ptr<Item3dImpl> d = reportItem("D", 600, 400, 300, 100);
};

// A rows report on the element with short step templates: "H<principle>", "<name>;" per line, "F".
Ptr<ReportRows> rowsOn(const Ptr<PackResultElement>& element) {
    Ptr<ReportRows> r(new ReportRows);
    r->element = element;
    // The step report exists from the start and is changed in place. The short templates make a
    // whole table readable as one string, and the principle in the header shows that the element's
    // value reached the step.
    r->step->header = "H<%pack_principle%>";
    r->step->report = "<%name%>;";
    r->step->footer = "F";
    return r;
}

// Rows of A, B, C and D in the parts given, in that packing order.
Ptr<PackResultElement> rowsInParts(RowsParts& p, const Ptr<IVehicle>& vehicle, std::vector<int32_t> parts) {
    // There are four items, so a test may pass at most four part numbers; the position in that
    // list picks the item and also sets the packing order.
    const Ptr<Item3dImpl> items[] = {p.a, p.b, p.c, p.d};
    std::vector<std::pair<Ptr<IPackedSet>, int32_t>> sets;
    for (size_t i = 0; i < parts.size(); ++i)
        sets.push_back({asSet(Ptr<IRow>(countedRow(p.floor, items[i], 1))), parts[i]});
    // The 7 is the packing principle that appears as H7 in the expected tables.
    return partedElement(vehicle, sets, 7);
}

TEST(RowsReportTest, CatalogueDefaultsAndHelp) {
    const Ptr<ReportRows> r(new ReportRows);
    EXPECT_EQ(r->typeId(), "ReportRows");
    EXPECT_EQ(r->variableCount(), 14u);
    EXPECT_EQ(r->variableName(0), "all");
    EXPECT_EQ(r->variableName(13), "v_roof");
    EXPECT_EQ(r->variableName(14), "");
    EXPECT_EQ(r->variableHelp(static_cast<uint32_t>(-1)), "");
    EXPECT_EQ(r->variableHelp(3), "Description of rows in center part of vehicle.");
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    EXPECT_EQ(r->attributeHelp("step"), "");
    EXPECT_EQ(r->report.size(), 493u);
    EXPECT_EQ(r->report.back(), '\n');
    ASSERT_TRUE(r->step);
    // The same size as the default header of a row-step report, so the step starts out with its
    // own default templates.
    EXPECT_EQ(r->step->header.size(), 868u);
}

TEST(RowsReportTest, PartLengthsOfAFreightCarFollowItsDoor) {
    RowsParts p;
    struct Case {
        uint32_t length, door, position;
        std::string l, c, r;
    };
    // In the first case the door starts at 5000 - 1500 + 500 = 4000 and ends at 7000, which leaves
    // 3000 on the right. The odd sizes fit halves cut to whole numbers: a door of 1999 gives 6000
    // - 999 = 5001, and a car of 12001 gives 6000 - 1000 = 5000 on the left and 12001 - 7000 =
    // 5001 on the right.
    for (const Case& k : std::vector<Case>{{10000, 3000, 500, "4000", "3000", "3000"},
                                           {12000, 2000, 0, "5000", "2000", "5000"},
                                           {12000, 1999, 0, "5001", "1999", "5001"},
                                           {12001, 2000, 0, "5000", "2000", "5001"}}) {
        // Packed without parts: the lengths still follow the door.
        const Ptr<ReportRows> r = rowsOn(
            rowsInParts(p, Ptr<IVehicle>(freightCar(k.length, 2400, 2700, k.door, k.position)), {0, 0}));
        EXPECT_EQ(r->value("l_length"), k.l) << k.length;
        EXPECT_EQ(r->value("c_length"), k.c) << k.length;
        EXPECT_EQ(r->value("r_length"), k.r) << k.length;
        // Both rows were packed in part 0, which is the left list. A line break stands before each
        // row, while the footer follows the last row directly.
        EXPECT_EQ(r->value("left"), "H7\nA;\nB;F");
    }
}

TEST(RowsReportTest, AVehicleWithoutPartsListsEveryRowOnTheLeft) {
    RowsParts p;
    const Ptr<ReportRows> r = rowsOn(rowsInParts(p, Ptr<IVehicle>(van(13600, 2450, 2700)), {0, 0, 0}));
    EXPECT_EQ(r->value("left"), "H7\nA;\nB;\nC;F");
    EXPECT_EQ(r->value("all"), "H7\nA;\nB;\nC;F");
    // A part without rows still writes its header and footer, so the result is an empty table and
    // not empty text.
    EXPECT_EQ(r->value("right"), "H7F");
    EXPECT_EQ(r->value("center"), "H7F");
    // Without a door to divide it, the vehicle gives its full length for each part.
    for (const char* tag : {"l_length", "r_length", "c_length", "v_length"})
        EXPECT_EQ(r->value(tag), "13600") << tag;
}

TEST(RowsReportTest, TheCentreListsZoneTwoBeforeZoneThree) {
    RowsParts p;
    const Ptr<ReportRows> r =
        rowsOn(rowsInParts(p, Ptr<IVehicle>(freightCar(12000, 2400, 2700, 2000)), {3, 1, 2, 3}));
    EXPECT_EQ(r->value("center"), "H7\nC;\nA;\nD;F");
    EXPECT_EQ(r->value("right"), "H7\nB;F");
    EXPECT_EQ(r->value("left"), "H7F");
    EXPECT_EQ(r->value("all"), "H7\nA;\nB;\nC;\nD;F");
}

TEST(RowsReportTest, SizesNamesAndTheRoof) {
    RowsParts p;
    const Ptr<VehFreightCar> car = freightCar(12000, 2400, 2700, 2000, 0, 2100, 400);
    car->setName("Car<1>");
    const Ptr<ReportRows> r = rowsOn(rowsInParts(p, Ptr<IVehicle>(car), {0}));
    // The size keys match by their beginning and accept a format or arithmetic: 2400 is 960 in
    // hex, and 2400 / 10 is 240. The name key and the list keys need the exact name, and the
    // vehicle's name is escaped for HTML.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"v_width", "2400"},  {"v_widthh", "960"}, {"v_width/10", "240"}, {"v_lengths", "12000"},
        {"v_height", "2700"}, {"d_width", "2000"}, {"d_height", "2100"},  {"v_name", "Car&lt;1&gt;"},
        {"v_namex", ""},      {"v_roof", "400"},   {"Left", ""},          {"left ", ""},
        {"ALL", ""},          {"unknown", ""}};
    for (const auto& [tag, text] : cases)
        EXPECT_EQ(r->value(tag), text) << tag;
    const Ptr<ReportRows> flat = rowsOn(rowsInParts(p, Ptr<IVehicle>(van()), {0}));
    // A vehicle without a roof value gives empty text and not 0.
    EXPECT_EQ(flat->value("v_roof"), "");
}

TEST(RowsReportTest, AHiddenStepStillFramesEachRecord) {
    RowsParts p;
    const Ptr<ReportRows> r = rowsOn(rowsInParts(p, Ptr<IVehicle>(van()), {0, 0}));
    r->step->show = false;
    // The line break belongs to the rows report and not to the step, so two hidden records still
    // leave two breaks between header and footer.
    EXPECT_EQ(r->value("left"), "H7\n\nF");
}

TEST(RowsReportTest, MissingPartsAndElements) {
    RowsParts p;
    const Ptr<ReportRows> r = rowsOn(rowsInParts(p, Ptr<IVehicle>(van()), {0}));
    EXPECT_TRUE(r->setStep(nullptr));
    for (const char* tag : {"all", "left", "right", "center"})
        EXPECT_EQ(r->value(tag), "") << tag;
    // The sizes come from the element's vehicle, so they still work without a step.
    EXPECT_EQ(r->value("v_width"), "2450");
    r->element = nullptr;
    EXPECT_EQ(r->value("v_width"), "");
    // The fixed text of the default template stays and the tags turn into nothing, which is why
    // the size brackets hold just the separators.
    EXPECT_EQ(r->run(), "<br/><b>left part of vehicle</b> <i>( x  x  mm)</i><br/>\n"
                        "<small><i>(loading from end of vechile to center)</i></small>\n\n"
                        "<br/><b>right part of vehicle</b> <i>( x  x  mm)</i><br/>\n"
                        "<small><i>(loading from end of vechile to center)</i></small>\n\n"
                        "<br/><b>central part of vehicle</b> <i>( x  x  mm)</i><br/>\n"
                        "<small><i>(loading from closed door to opened)</i></small>\n\n");
    // An element without vehicle or manager answers nothing either.
    r->element = Ptr<PackResultElement>(new PackResultElement(nullptr, nullptr, 1));
    // The step is put back first, so that the empty list below is due to the bare element and not
    // to a missing step.
    r->setStep(Ptr<ZEFA::Root>(new ReportRowStep));
    EXPECT_EQ(r->value("left"), "");
    EXPECT_EQ(r->value("v_length"), "");
}

} // namespace
