// The step report: set-up and the choice of template, the step, element and vehicle values, the
// catalogue, the attribute help and storage.
#include "engine/reports/ReportResStep.h"
#include "framework/object/RootFactory.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ReportFixtures.h"
#include "support/RowFixtures.h"
#include "support/StepReportFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace testsupport;

namespace {

// Level 0 walks over placed boxes and level -1 over packed sets; most tests here need just the box
// walk.
const StepStyle boxSteps{0, 0};
const StepStyle setSteps{-1, 0};

// A step report whose three tables are "A", "H" and "S".
Ptr<ReportResStep> stateReport() {
    Ptr<ReportResStep> r(new ReportResStep);
    r->a_report = "A";
    r->h_report = "H";
    r->report = "S";
    return r;
}

// The choice depends on how much of the aim is set. No aim gives nothing, a result alone gives A,
// and a result with an element gives S if the step exists and H otherwise.
TEST(StepReportTest, RunPicksTheTemplateByTheState) {
    const Ptr<PackResultElement> e =
        elementOfItems(stepContainer(), reportItem("Crate", 600, 400, 300, 10), 6);
    const Ptr<PackResult> res = resultOf({e});
    const Ptr<ReportResStep> r = stateReport();
    EXPECT_EQ(r->run(), "");
    r->setStep(res, nullptr, 0, boxSteps);
    EXPECT_EQ(r->run(), "A");
    r->setStep(res, e, -1, boxSteps);
    EXPECT_EQ(r->run(), "H");
    r->setStep(res, e, 9, boxSteps);
    EXPECT_EQ(r->run(), "H");
    // Six items give the steps 0 to 5, so 6 is the first number past the end and guards the
    // border, where 9 alone would miss an error by one.
    r->setStep(res, e, 6, boxSteps);
    EXPECT_EQ(r->run(), "H");
    r->setStep(res, e, 1, boxSteps);
    EXPECT_EQ(r->run(), "S");
    // The switch silences run without losing the aim: after it is set back, nothing but a new
    // setStep changes what is shown.
    r->show = false;
    EXPECT_EQ(r->run(), "");
    r->show = true;
    // An element without its result is no valid aim: nothing is shown and nothing is counted.
    r->setStep(nullptr, e, 1, boxSteps);
    EXPECT_EQ(r->elementIndex, 0);
    EXPECT_EQ(r->run(), "");
}

// The element holds two sets of three boxes. Step 1 is the second set at level -1 and the second
// box at level 0. The report fills just one of packedSet and boxPos, and the change of level must
// clear the other.
TEST(StepReportTest, TheLevelChoosesBetweenBoxAndPackedSet) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<PackResultElement> e = loadedElement(
        stepContainer(),
        {setOf({placed(crate, 0, 0, 0), placed(crate, 600, 0, 0), placed(crate, 1200, 0, 0)}),
         setOf({placed(crate, 0, 400, 0), placed(crate, 600, 400, 0), placed(crate, 1200, 400, 0)})});
    const Ptr<PackResult> res = resultOf({e});
    const Ptr<ReportResStep> r = stateReport();
    r->setStep(res, e, 1, setSteps);
    EXPECT_TRUE(r->packedSet);
    EXPECT_FALSE(r->boxPos);
    r->setStep(res, e, 1, boxSteps);
    EXPECT_TRUE(r->boxPos);
    EXPECT_FALSE(r->packedSet);
    // At level -1 the step table still counts the placed boxes of all sets.
    r->setStep(res, e, 4, setSteps);
    EXPECT_FALSE(r->packedSet);
    EXPECT_EQ(r->run(), "S");
    r->setStep(res, e, 6, setSteps);
    EXPECT_EQ(r->run(), "H");
}

// The report owns one reference to each object it is aimed at. Taking a second one on a repeated
// call would leak the object; dropping one too many would free it while the result still uses it.
TEST(StepReportTest, ReferencesAreTakenOnceAndReleasedOnMoving) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<BoxPos3dImpl> box = placed(crate, 0, 0, 0);
    const Ptr<PackResultElement> e = elementOfBoxes(stepContainer(), {box});
    const Ptr<PackResult> res = resultOf({e});
    const Ptr<ReportResStep> r = stateReport();
    r->setStep(res, e, 0, boxSteps);
    // The counts are read after the first setStep, so they already include the report's own
    // references. That is why a release shows as exactly one less.
    const int32_t resultRefs = res->refCount(), elementRefs = e->refCount(), boxRefs = box->refCount();
    r->setStep(res, e, 0, boxSteps);
    EXPECT_EQ(res->refCount(), resultRefs);
    EXPECT_EQ(e->refCount(), elementRefs);
    EXPECT_EQ(box->refCount(), boxRefs);
    // Leaving the step while staying on the element gives up the box alone; the result and the
    // element are let go by the empty aim that follows.
    r->setStep(res, e, -1, boxSteps);
    EXPECT_EQ(box->refCount(), boxRefs - 1);
    r->setStep(nullptr, nullptr, -1, boxSteps);
    EXPECT_EQ(res->refCount(), resultRefs - 1);
    EXPECT_EQ(e->refCount(), elementRefs - 1);
}

// The index is the zero-based position of the element in the result, so the third element reads 2,
// and the suffix +1 makes it 3. The four elements are built from the same arguments, which shows
// that the search goes by identity and not by content.
TEST(StepReportTest, TheElementIndexCountsInTheResult) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<PackResultElement> a = elementOfItems(stepContainer(), crate, 1);
    const Ptr<PackResultElement> b = elementOfItems(stepContainer(), crate, 1);
    const Ptr<PackResultElement> c = elementOfItems(stepContainer(), crate, 1);
    const Ptr<PackResultElement> stranger = elementOfItems(stepContainer(), crate, 1);
    const Ptr<PackResult> res = resultOf({a, b, c});
    Ptr<ReportResStep> r(new ReportResStep);
    r->h_report = "<%pack_element%>/<%pack_element+1%>";
    r->setStep(res, c, -1, boxSteps);
    EXPECT_EQ(r->run(), "2/3");
    r->setStep(res, stranger, -1, boxSteps);
    // An element that is not in the result gets the number of elements, here 3, one past the last
    // valid index. Code that uses the index to reach an element must check it first.
    EXPECT_EQ(r->elementIndex, 3);
    EXPECT_EQ(r->run(), "3/4");
}

// Pins the built-in templates as full texts, markup and white space included, so any edit of a
// default table has to be repeated here. The three tables are checked from the widest aim to the
// narrowest.
TEST(StepReportTest, DefaultTablesOfAStepAnElementAndTheResult) {
    const Ptr<PackResultElement> e =
        elementOfItems(stepContainer(), reportItem("Crate", 600, 400, 300, 10), 6);
    const Ptr<PackResult> res = resultOf({e});
    Ptr<ReportResStep> r(new ReportResStep);
    EXPECT_EQ(r->header, "");
    EXPECT_EQ(r->footer, "");
    EXPECT_EQ(r->c_descr, "");
    EXPECT_EQ(r->rs_descr, r->rb_descr);
    // The default for a flacky row ends in a blank, which belongs to the text and must not be
    // trimmed from the built-in value.
    EXPECT_EQ(r->rf_descr.back(), ' ');

    // With no element the picture source carries no vehicle number, so it stands for the whole
    // result.
    r->setStep(res, nullptr, 0, boxSteps);
    EXPECT_EQ(r->run(), "<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n"
                        "\t<tr><td align='center'><img src='kbx: view=iso1 color.veh_border=#00FFFFFF' "
                        "alt='all' width='800' height='800'/></td></tr>\n"
                        "</table>\n");

    // A container has no sentence in the element table.
    r->setStep(res, e, -1, boxSteps);
    EXPECT_EQ(r->run(),
              "<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n"
              "\t<tr><td align='left'><b>Element: 1</b>: </td></tr>\n"
              "\t<tr><td align='center'><img src='kbx: vehicle=0 view=iso1 color.veh_border=#00FFFFFF' "
              "alt='Box' width='500' height='500'/></td></tr>\n"
              "</table>\n");

    // The fifth crate of 600 starts at 4 * 600 = 2400 and ends at 3000, which is the range in the
    // sentence. Readers see step 5, while the picture source keeps the zero-based step=4.
    r->setStep(res, e, 4, boxSteps);
    const std::string text = r->run();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(
        text.rfind("<table width='100%' bgcolor='#F2F2F2' CellPadding='0' CellSpacing='5'>\n\t<tr>\n"
                   "\t\t<td>5</td>\n\t\t<td>\n\t\t\t<table width='100%' CellPadding='5' CellSpacing='0' "
                   "border>\n\t\t\t\t<tr><td align='left'><b>Step 5</b>: Item \"Crate\" is oriented so "
                   "that its dimension 600x400x300 mm corresponds axes X, Y, Z. That item is placed at "
                   "position [2400:0:0] - [3000:400:300] mm (endpoints coordinates) along axes X, Y, "
                   "Z.</td></tr>\n",
                   0),
        0u);
    // Each search starts behind the previous hit, so the five pictures must be present in exactly
    // this order; searching from the start each time would accept them in any order.
    size_t at = 0;
    for (const char* view : {"dia1", "dia2", "x", "y", "z"}) {
        const std::string source = std::string("<img src='kbx: step=4 vehicle=0 view=") + view +
                                   " option.cursor_type=5 option.border_type=0' alt='Crate' width='500' "
                                   "height='500'/>";
        const size_t found = text.find(source, at);
        // A failed find returns npos, and adding to it would wrap the next start position. The
        // fatal check leaves the test before that can happen.
        ASSERT_NE(found, std::string::npos) << view;
        at = found + source.size();
    }
    const std::string end = "</td></tr>\n\t\t\t</table>\n\t\t</td>\n\t</tr>\n</table>\n";
    // The subtraction cannot wrap at this point: the five pictures found above are longer together
    // than the expected ending.
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

// While a sentence is being expanded, the sentence tags inside it answer with an empty text,
// whereas plain values still work. The self-reference and the block tag vanish, "x" and the name
// stay, and the result is "xCrate".
TEST(StepReportTest, ASentenceThatNamesItselfExpandsOnce) {
    const Ptr<PackResultElement> e =
        elementOfItems(stepContainer(), reportItem("Crate", 600, 400, 300, 10), 2);
    Ptr<ReportResStep> r(new ReportResStep);
    r->i_descr = "<%i_descr%>x<%u_descr%><%name%>";
    r->setStep(resultOf({e}), e, 0, boxSteps);
    EXPECT_EQ(r->value("i_descr"), "xCrate");
    // The flag must be down again after the call, or the next request for a sentence would come
    // back empty.
    EXPECT_FALSE(r->describing);
}

// --- step, element and vehicle ---

TEST(StepReportTest, StepAndElementNumbersTakeSuffixes) {
    const Ptr<PackResultElement> e =
        elementOfItems(stepContainer(), reportItem("Crate", 600, 400, 300, 10), 12);
    const Ptr<PackResult> res = resultOf({e});
    Ptr<ReportResStep> r(new ReportResStep);
    r->setStep(res, e, -1, boxSteps);
    EXPECT_EQ(r->value("step"), "-1");
    EXPECT_EQ(r->value("step+1"), "0");
    r->setStep(res, e, 10, boxSteps);
    EXPECT_EQ(r->value("steph"), "A");
    EXPECT_EQ(r->value("step*2"), "20");
    EXPECT_EQ(r->value("steps"), "10");
    EXPECT_EQ(r->value("pack_element+1"), "1");
    // Without an element only the numbers answer.
    r->setStep(res, nullptr, 7, boxSteps);
    EXPECT_EQ(r->value("step"), "7");
    EXPECT_EQ(r->value("pack_element"), "0");
    // The staff value is an empty text here and not "{}": the braces appear only once there is an
    // element to list.
    for (const char* tag : {"veh_name", "rmeter", "name", "staff", "v_quality", "size_x"})
        EXPECT_EQ(r->value(tag), "") << tag;
}

// Each sentence belongs to one kind of vehicle. Kinds 3 and 4 have none, so the four tags all come
// back empty for them, while the vehicle name answers for each kind in the table.
TEST(StepReportTest, EachVehicleKindAnswersItsOwnSentence) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    struct Case {
        Ptr<IVehicle> vehicle;
        const char* answering;
    };
    const std::vector<Case> cases = {
        {reportVehicle(0, "Box", 6000, 2400, 2500, 1, -1.0), "c_descr"},
        {reportVehicle(1, "Truck", 6000, 2400, 2500, 1, -1.0), "l_descr"},
        {reportVehicle(2, "Wagon", 6000, 2400, 2500, 1, -1.0), "f_descr"},
        {reportVehicle(3, "Trailer", 6000, 2400, 2500, 1, -1.0), nullptr},
        {reportVehicle(4, "Semi", 6000, 2400, 2500, 1, -1.0), nullptr},
        {reportPallet("Euro", 1, -1.0), "p_descr"},
    };
    Ptr<ReportResStep> r(new ReportResStep);
    r->c_descr = "C:<%veh_name%>";
    r->l_descr = "L:<%veh_name%>";
    r->f_descr = "F:<%veh_name%>";
    r->p_descr = "P:<%veh_name%>";
    for (const Case& c : cases) {
        // The loop repeats the same checks for six vehicles, so the trace adds the vehicle's name
        // to a failure message.
        SCOPED_TRACE(c.vehicle->name());
        const Ptr<PackResultElement> e = elementOfItems(c.vehicle, crate, 4);
        r->setStep(resultOf({e}), e, 3, boxSteps);
        for (const char* tag : {"c_descr", "l_descr", "f_descr", "p_descr"}) {
            // The null check has to come first, since comparing a string with a null pointer is
            // undefined. Subtracting 32 turns a lower-case ASCII letter into its capital: 'c' is
            // 99 and becomes 67, 'C', the letter each template starts with.
            const std::string expected = c.answering && std::string(tag) == c.answering
                                             ? std::string(1, tag[0] - 32) + ":" + c.vehicle->name()
                                             : std::string();
            EXPECT_EQ(r->value(tag), expected) << tag;
        }
        EXPECT_EQ(r->value("veh_name"), c.vehicle->name());
    }
}

// The qualities are those of the complete load, even when a step in the middle is shown. Six
// crates of 1 cubic metre in 6 * 2.4 * 2 = 28.8 give 20.83%, and 6 * 200 = 1200 of 4000 give
// 30.00%.
TEST(StepReportTest, TheLorrySentenceIsTheSameForTheWholeElementAndEveryStep) {
    const Ptr<IVehicle> lorry = reportVehicle(1, "Truck", 6000, 2400, 2000, 1, 4000.0);
    const Ptr<PackResultElement> e =
        elementOfItems(lorry, reportItem("Crate", 1000, 1000, 1000, 10, 200.0), 6);
    const Ptr<PackResult> res = resultOf({e});
    Ptr<ReportResStep> r(new ReportResStep);
    r->setStep(res, e, -1, boxSteps);
    const std::string whole = r->value("l_descr");
    EXPECT_EQ(whole, "Container or lorry \"Truck\" with size 6000x2400x2000 is packed with 20.83% quality by "
                     "volume and 30.00% quality by mass.");
    r->setStep(res, e, 3, boxSteps);
    EXPECT_EQ(r->value("l_descr"), whole);
    EXPECT_EQ(r->value("r_quality"), "20.83%");
    // Six crates of 1000 stand one behind the other and reach 6000. This number accepts a suffix,
    // so dividing by 1000 gives the length in metres.
    EXPECT_EQ(r->value("rmeter"), "6000");
    EXPECT_EQ(r->value("rmeter/1000"), "6");
    // The vehicle sizes take no suffix, unlike the running metre above, and names are compared
    // exactly, including capitals and trailing blanks.
    for (const char* tag : {"veh_size_x+1", "V_quality", "veh_name ", "veh_size_w", "l_descr2"})
        EXPECT_EQ(r->value(tag), "") << tag;
}

// The two crates weigh 2 * 200 = 400. A tonnage of -1 or 0 is not used as a divisor and reads
// 100.00%, whereas -400 would give -100% and falls outside the range. A vehicle of height 0 has no
// volume, and its quality reads 0.00% instead of dividing by zero.
TEST(StepReportTest, QualitiesOutsideTheRangeReadNon) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 1000, 1000, 1000, 10, 200.0);
    struct Case {
        uint32_t height;
        double tonnage;
        const char* tag;
        const char* text;
    };
    // Ordered comparisons with NaN are false, so a check that looks only for values below or above
    // the limits would let it through. The NaN case makes sure that it reads "non" as well.
    const std::vector<Case> cases = {
        {2000, -1.0, "m_quality", "100.00%"}, {0, -1.0, "r_quality", "0.00%"},
        {2000, -400.0, "m_quality", "non"},   {2000, std::nan(""), "m_quality", "non"},
        {2000, 0.0, "m_quality", "100.00%"},
    };
    Ptr<ReportResStep> r(new ReportResStep);
    for (const Case& c : cases) {
        const Ptr<PackResultElement> e =
            elementOfItems(reportVehicle(1, "Truck", 6000, 2400, c.height, 1, c.tonnage), crate, 2);
        r->setStep(resultOf({e}), e, 0, boxSteps);
        EXPECT_EQ(r->value(c.tag), c.text) << c.tag << " " << c.tonnage;
    }
}

// An element may lack its manager, its vehicle or both, and the report must still answer. With a
// vehicle but nothing packed the running metre is a real 0; without a vehicle it is an empty text.
TEST(StepReportTest, AnElementWithoutManagerOrVehicle) {
    const Ptr<PackResultElement> bare(new PackResultElement(stepContainer(), nullptr, 1));
    Ptr<ReportResStep> r(new ReportResStep);
    r->setStep(resultOf({bare}), bare, -1, boxSteps);
    EXPECT_EQ(r->value("rmeter"), "0");
    EXPECT_EQ(r->value("staff"), "{}");
    // Nothing is packed, so even step 0 does not exist and run falls back to the element table.
    r->setStep(resultOf({bare}), bare, 0, boxSteps);
    EXPECT_EQ(r->value("name"), "");
    EXPECT_NE(r->run().find("<b>Element: 1</b>"), std::string::npos);

    const Ptr<PackResultElement> noVehicle(new PackResultElement(nullptr, nullptr, 1));
    r->setStep(resultOf({noVehicle}), noVehicle, -1, boxSteps);
    for (const char* tag : {"veh_name", "veh_size_x", "v_quality", "rmeter", "c_descr"})
        EXPECT_EQ(r->value(tag), "") << tag;
    EXPECT_EQ(r->value("staff"), "{}");
    // A missing vehicle empties the values but does not suppress the table; the element alone
    // decides that it is shown.
    EXPECT_NE(r->run(), "");
}

// The name goes into HTML, in the default element table even into a single-quoted attribute.
// Unescaped, the apostrophe would close that attribute and "<van>" would be read as a tag.
TEST(StepReportTest, TheVehicleNameIsEscaped) {
    const Ptr<PackResultElement> e =
        elementOfItems(stepContainer("Bob's <van>"), reportItem("C", 1, 1, 1, 1), 1);
    Ptr<ReportResStep> r(new ReportResStep);
    r->setStep(resultOf({e}), e, -1, boxSteps);
    EXPECT_EQ(r->value("veh_name"), "Bob&#39;s &lt;van&gt;");
}

// --- catalogue, help and storage ---

TEST(StepReportTest, TheCatalogue) {
    Ptr<ReportResStep> r(new ReportResStep);
    // Fatal, because the loop below runs to a fixed 31 and its messages would be misleading with
    // another count.
    ASSERT_EQ(r->variableCount(), 31u);
    std::set<std::string> names;
    for (uint32_t i = 0; i < 31; ++i) {
        const std::string name = r->variableName(i);
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        EXPECT_FALSE(r->variableHelp(i).empty()) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 31u);
    EXPECT_EQ(r->variableName(0), "step");
    // The help texts are compared letter by letter, so a change of their wording has to be made
    // here as well.
    EXPECT_EQ(r->variableHelp(0), "Step of packing od current vehicle.");
    EXPECT_EQ(r->variableName(15), "num_x");
    EXPECT_EQ(r->variableHelp(15), "Number of items along direction X in block of unified items.");
    EXPECT_EQ(r->variableHelp(29), "Running meter of packed items in vechicle.");
    EXPECT_EQ(r->variableName(30), "r_quality");
    // 31 is the first index past the end, and -1 converted to unsigned is the largest possible
    // one. Both must give an empty text, not a read outside the table.
    for (uint32_t i : {31u, 1000u, static_cast<uint32_t>(-1)}) {
        EXPECT_EQ(r->variableName(i), "");
        EXPECT_EQ(r->variableHelp(i), "");
    }
}

// A row that answers to the block rows' type name.
class StepBlockRow : public StubRow {
public:
    // This text is the one thing the class adds to the stub row, and it is enough for the report
    // to answer the block row sentence.
    std::string typeId() const override { return "BlockRow"; }
};

// Walks through many states and notes which names ever gave a text. A name that is listed but
// never answered would be a dead entry, and this test finds it without knowing which state the
// name needs.
TEST(StepReportTest, EveryNameIsAnsweredInSomeStep) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 100);
    const Ptr<Item3dImpl> barrel = drum("Barrel", 600, 900);
    const Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 6000, 1200, 2500);
    const Ptr<ButtRow> buttRow = buttRowOn(floor, barrel, 2, 4, 3, 300, 1);
    const Ptr<SimpleRow> simpleRow = simpleRowOn(floor, crate, 3, 1, 0);
    // One box for each of the four item and block sentences: a single item, a unified block, a
    // mixed block and a butt block.
    const std::vector<Ptr<IBoxPos3d>> boxes = {
        placed(crate, 0, 0, 0),
        placed(Ptr<IItem3d>(new Block3dUni(crate, 2, 1, 1)), 600, 0, 0),
        placed(Ptr<IItem3d>(new Block3dMulti(crate, 0, crate, 0)), 1800, 0, 0),
        placed(Ptr<IItem3d>(new Block3dButt(barrel, 1, 2, 2, 2, 0)), 3000, 0, 0),
    };
    std::vector<Ptr<IPackedSet>> sets;
    for (const Ptr<IBoxPos3d>& b : boxes)
        sets.push_back(oneBox(b));
    // The five sets that follow supply the plane sentence, the row sentences and the row numbers.
    // The flacky row is needed for the lower and upper layers and reuses the two rows already
    // made.
    sets.push_back(Ptr<IPackedSet>(floorPlane(floor)));
    sets.push_back(Ptr<IPackedSet>(simpleRow));
    sets.push_back(Ptr<IPackedSet>(buttRow));
    sets.push_back(Ptr<IPackedSet>(flackyOf({Ptr<IRow>(buttRow), Ptr<IRow>(simpleRow)})));
    Ptr<StepBlockRow> blockRow(new StepBlockRow);
    blockRow->store().push_back(placed(crate, 0, 0, 0));
    sets.push_back(Ptr<IPackedSet>(blockRow));
    std::vector<Ptr<PackResultElement>> elements;
    // The four elements share the same sets and differ in the vehicle, since each vehicle sentence
    // needs a vehicle of its own kind.
    for (int8_t kind : {0, 1, 2})
        elements.push_back(loadedElement(reportVehicle(kind, "V", 6000, 1200, 2500, 1, -1.0), sets));
    elements.push_back(loadedElement(reportPallet("P", 1, -1.0), sets));
    const Ptr<PackResult> res = resultOf(elements);

    Ptr<ReportResStep> r(new ReportResStep);
    // The container sentence is empty by default and could never count as answered without this
    // text.
    r->c_descr = "C";
    std::vector<std::string> names;
    for (uint32_t i = 0; i < r->variableCount(); ++i)
        names.push_back(r->variableName(i));
    // Further names are added by hand. One that is also in the catalogue would simply be checked
    // twice.
    for (const char* name : {"staff", "b_descr", "pl_descr", "rs_descr", "rb_descr", "rf_descr", "rc_descr",
                             "row_amount", "row_height", "row_quanity", "row_width", "row_length",
                             "row_rmeter", "row_roof_amount", "lower_row", "upper_row"})
        names.push_back(name);
    std::set<std::string> answered;
    for (const Ptr<PackResultElement>& e : elements)
        for (const StepStyle& style : {boxSteps, setSteps})
            for (int32_t n = -1; n < 9; ++n) {
                r->setStep(res, e, n, style);
                for (const std::string& name : names)
                    if (!r->value(name).empty())
                        answered.insert(name);
            }
    // Not fatal, so a single run lists each name that stayed without an answer.
    for (const std::string& name : names)
        EXPECT_TRUE(answered.count(name)) << name;
}

// The chain is the ordered list of attributes that are stored. The order is compared when reading
// the names and when writing them, so a new attribute must be entered at its place in this list.
TEST(StepReportTest, CreatedByNameWithItsChainAndHelp) {
    // The creators have to be registered before the factory can make an object from its name.
    testsupport::registerReportCreators();
    Ptr<ZEFA::Root> made = ZEFA::RootFactory::instance().create("ReportResStep");
    // A plain pointer into the object held by made, valid only as long as made keeps it.
    auto* r = dynamic_cast<ReportResStep*>(made.get());
    ASSERT_TRUE(r);
    const std::vector<std::string> chain = {"header",   "footer",   "i_descr",  "u_descr",  "m_descr",
                                            "c_descr",  "l_descr",  "f_descr",  "p_descr",  "b_descr",
                                            "h_report", "a_report", "rs_descr", "rb_descr", "rf_descr",
                                            "rc_descr", "pl_descr", "show",     "report"};
    EXPECT_EQ(chainNames(*r), chain);
    EXPECT_EQ(writtenChainNames(*r), chain);
    EXPECT_EQ(r->attributeHelp("f_descr"), "Template of description of filled freigth car.");
    EXPECT_EQ(r->attributeHelp("rc_descr"), "Template of description of butt's row.");
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    // The first three are real attributes that have no help text, and the others are not names of
    // attributes at all; both cases give an empty text.
    for (const char* name : {"b_descr", "a_report", "show", "header ", "Header", ""})
        EXPECT_EQ(r->attributeHelp(name), "") << name;
}

// Changes values that are easy to lose: an emptied sentence, a text with a line feed and markup,
// and a flag set to false. A fresh report has other values for these, so a field that was not
// stored would show its default.
TEST(StepReportTest, EditedTemplatesRoundTripThroughAnXmlDocument) {
    testsupport::registerReportCreators();
    Ptr<ReportResStep> r(new ReportResStep);
    r->l_descr = "Lorry <%veh_name%>";
    r->b_descr = "";
    r->footer = "</p>\n</div>";
    r->show = false;
    const std::string text = writeXmlText(r.get());
    Ptr<ZEFA::Root> fresh = ZEFA::RootFactory::instance().create("ReportResStep");
    // The document is read into an object made by the factory, as loading by type name would do.
    // The returned log lists the complaints of the reader, so an empty one means that each stored
    // entry was accepted.
    const std::vector<std::string> log = readXmlText(text, dynamic_cast<ZEFA::IStorage*>(fresh.get()));
    EXPECT_TRUE(log.empty());
    const Ptr<ReportResStep> back = ZEFA::ptr_cast<ReportResStep>(fresh);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->l_descr, "Lorry <%veh_name%>");
    EXPECT_EQ(back->b_descr, "");
    EXPECT_EQ(back->footer, "</p>\n</div>");
    EXPECT_FALSE(back->show);
    // The document strips blanks and line feeds at both ends of a stored text.
    EXPECT_EQ(back->report + "\n", r->report);
    EXPECT_EQ(back->i_descr, r->i_descr);
    // A deep copy carries the templates too.
    const Ptr<ReportResStep> copy(dynamic_cast<ReportResStep*>(r->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->l_descr, "Lorry <%veh_name%>");
    EXPECT_FALSE(copy->show);
}

} // namespace
