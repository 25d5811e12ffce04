// The step report's values of what a step holds (names, item lists, sentences, colour) and of its
// sizes and positions.
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/reports/ReportResStep.h"
#include "support/StepReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The first number is the level that decides what a step is: at 0 a step is one placed box, at -1
// it is one packed set. The same step number therefore aims at different objects under the two
// styles.
const StepStyle identityBoxSteps{0, 0};
const StepStyle identitySetSteps{-1, 0};

// A step report aimed at the first step of an element holding the one box.
Ptr<ReportResStep> reportOnBox(const Ptr<BoxPos3dImpl>& box) {
    const Ptr<PackResultElement> e = elementOfBoxes(stepContainer(), {box});
    Ptr<ReportResStep> r(new ReportResStep);
    r->i_descr = "I";
    r->u_descr = "U";
    r->m_descr = "M";
    r->b_descr = "B";
    r->setStep(resultOf({e}), e, 0, identityBoxSteps);
    return r;
}

// Asks for the sentences in the fixed order item, unified block, mixed block, butt block. A kind
// that does not apply yields an empty text, so an expected list has its letter at the position of
// the kind that answered.
std::vector<std::string> sentencesOf(ReportResStep& r) {
    std::vector<std::string> out;
    for (const char* tag : {"i_descr", "u_descr", "m_descr", "b_descr"})
        out.push_back(r.value(tag));
    return out;
}

// With two different items the name is built from the item list, one "name-count" entry for each
// item. The staff value shows the same list with markup: Bolt was given a colour and gets a font
// tag, Crate was given none and stays plain.
TEST(StepIdentityTest, ATwoItemBlockListsItsItems) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<Item3dImpl> bolt = reportItem("Bolt", 600, 400, 100, 10, 1.0, 0x00FF00);
    const Ptr<ReportResStep> r =
        reportOnBox(placed(Ptr<IItem3d>(new Block3dMulti(crate, 0, bolt, 0)), 0, 0, 0));
    EXPECT_EQ(r->value("name"), "{Crate-1, Bolt-1}");
    EXPECT_EQ(r->value("staff"),
              "{<i>Crate</i>-<b>1</b>, <font color='#00FF00'><i>Bolt</i></font>-<b>1</b>}");
    EXPECT_EQ(sentencesOf(*r), (std::vector<std::string>{"", "", "M", ""}));

    // Both parts of one item: one entry, so the block's own name, escaped.
    const Ptr<ReportResStep> same =
        reportOnBox(placed(Ptr<IItem3d>(new Block3dMulti(crate, 0, crate, 12)), 0, 0, 0));
    EXPECT_EQ(same->value("name"), "(Crate&lt;0-12&gt;Crate)");
    // Equal items are merged before counting, so the two parts add up to 1 + 1 = 2 under a single
    // entry. The list keeps its braces even though the name no longer comes from it.
    EXPECT_EQ(same->value("staff"), "{<i>Crate</i>-<b>2</b>}");
}

// A block of one item takes its own name, while the staff value counts the pieces inside it: 2 * 3
// * 1 = 6 crates here and 2 * 3 * 4 = 24 barrels below.
TEST(StepIdentityTest, OneItemBlocksAreNamedByThemselves) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<ReportResStep> uni = reportOnBox(placed(Ptr<IItem3d>(new Block3dUni(crate, 2, 3, 1)), 0, 0, 0));
    EXPECT_EQ(uni->value("name"), "Crate[2:3:1]");
    EXPECT_EQ(uni->value("staff"), "{<i>Crate</i>-<b>6</b>}");
    EXPECT_EQ(sentencesOf(*uni), (std::vector<std::string>{"", "U", "", ""}));

    const Ptr<Item3dImpl> barrel = drum("Barrel", 600, 900, 0xFF0000);
    const Ptr<ReportResStep> butt =
        reportOnBox(placed(Ptr<IItem3d>(new Block3dButt(barrel, 2, 3, 4, 4, 300)), 0, 0, 0));
    EXPECT_EQ(butt->value("staff"), "{<font color='#FF0000'><i>Barrel</i></font>-<b>24</b>}");
    // The block has no colour argument of its own, so it shows that of its item. Red also pins the
    // channel order: 0xFF0000 must come out with FF in front, which a symmetric value such as
    // 0x00FF00 could not prove.
    EXPECT_EQ(butt->value("color"), "#FF0000");
    EXPECT_EQ(sentencesOf(*butt), (std::vector<std::string>{"", "", "", "B"}));

    const Ptr<ReportResStep> single =
        reportOnBox(placed(Ptr<IItem3d>(new Item3dImpl("Crate", 6, 4, 3, 1, 255)), 0, 0, 0));
    EXPECT_EQ(single->value("name"), "Crate");
    // The colour 255 is 0x0000FF and must be padded to six digits; without the leading zeros the
    // text would be no valid HTML colour.
    EXPECT_EQ(single->value("color"), "#0000FF");
    EXPECT_EQ(sentencesOf(*single), (std::vector<std::string>{"I", "", "", ""}));
    // These tags match by the whole text and by case. A suffix, a format, a changed capital or a
    // trailing blank makes the name unknown, and an unknown name gives an empty text instead of an
    // error.
    for (const char* tag : {"name+1", "staff:x", "colorh", "Name", "i_descr "})
        EXPECT_EQ(single->value(tag), "") << tag;
}

// A PalletItem wraps a whole loaded element but counts as a single item in the step, so the item
// sentence answers and not one of the block sentences, although the pallet carries a crate.
TEST(StepIdentityTest, ALoadedPalletPlacedAloneIsDescribedAsOneItem) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<PackResultElement> pallet =
        elementOfBoxes(Ptr<IVehicle>(palletType(1200, 800, 150, 1800, 25.0)), {placed(crate, 0, 0, 150)});
    pallet->setIndex(2);
    const Ptr<ReportResStep> r = reportOnBox(placed(Ptr<IItem3d>(new PalletItem(pallet)), 0, 0, 0));
    // Without this check the next comparison could pass with two empty texts and prove nothing.
    ASSERT_NE(pallet->name(), "");
    EXPECT_EQ(r->value("name"), pallet->name());
    EXPECT_EQ(sentencesOf(*r), (std::vector<std::string>{"I", "", "", ""}));
}

// The default step template says what every kind of placed object is: a single item of any class, each
// kind of block.
TEST(StepIdentityTest, TheDefaultStepDescribesEveryKindOfPlacedObject) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<Item3dImpl> barrel = drum("Barrel", 600, 900);
    const Ptr<ItemType> gravel(new ItemType("gravel", 700, 300, 200, 9.0));
    const std::vector<std::pair<Ptr<IItem3d>, std::string>> cases = {
        {crate, "Item \"Crate\""},
        {Ptr<IItem3d>(new Item3dElem(ptr_cast<IItemType>(gravel), "Gravel sack")), "Item \"Gravel sack\""},
        {Ptr<IItem3d>(new TareItem(crate)), "Item \"Crate:"},
        {Ptr<IItem3d>(new Block3dUni(crate, 2, 3, 1)), "Block of unified items \"Crate[2:3:1]\""},
        {Ptr<IItem3d>(new Block3dMulti(crate, 0, barrel, 0)),
         "Block of non-unified items \"{Crate-1, Barrel-1}\""},
        {Ptr<IItem3d>(new Block3dButt(barrel, 2, 3, 4, 4, 300)), "Block of unified butts \"Barrel"},
    };
    // Each case gets its own element and report, so no sentence can be left over from the object
    // before.
    for (const auto& [object, sentence] : cases) {
        const Ptr<PackResultElement> e = elementOfBoxes(stepContainer(), {placed(object, 0, 0, 0)});
        Ptr<ReportResStep> r(new ReportResStep);
        r->setStep(resultOf({e}), e, 0, identityBoxSteps);
        // Step 0 is printed as 1. The sentence sits inside the table markup, so it is searched for
        // rather than compared with the full text.
        EXPECT_NE(r->run().find("<b>Step 1</b>: " + sentence), std::string::npos) << sentence;
    }
}

// The 300 characters show that a name is not cut to a fixed length. The second name holds an
// apostrophe, double quotes and an ampersand, the characters that would break an attribute or
// start an entity.
TEST(StepIdentityTest, NamesComeWholeAndEscaped) {
    const std::string longName(300, 'n');
    EXPECT_EQ(reportOnBox(placed(reportItem(longName, 6, 4, 3, 1), 0, 0, 0))->value("name"), longName);
    const Ptr<ReportResStep> quoted =
        reportOnBox(placed(reportItem("Joe's \"best\" & co", 6, 4, 3, 1), 0, 0, 0));
    EXPECT_EQ(quoted->value("name"), "Joe&#39;s &quot;best&quot; &amp; co");
    EXPECT_EQ(quoted->value("staff"), "{<i>Joe&#39;s &quot;best&quot; &amp; co</i>-<b>1</b>}");
    // The default step table keeps the attribute it writes the name into whole.
    quoted->report = "<img alt='<%name%>'/>";
    EXPECT_EQ(quoted->run(), "<img alt='Joe&#39;s &quot;best&quot; &amp; co'/>");
}

// One report is moved over three sets: five crates, nothing, and a crate with a bolt. Moving the
// same object also shows that the list of the previous step is dropped, since the empty set must
// read "{}" after "{Crate-5}".
TEST(StepIdentityTest, PackedSetStepsAreNamedByTheirItems) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<Item3dImpl> bolt = reportItem("Bolt", 600, 400, 100, 10);
    std::vector<Ptr<IBoxPos3d>> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(placed(crate, 600 * i, 0, 0));
    const Ptr<PackResultElement> e =
        loadedElement(stepContainer(),
                      {setOf(five), setOf({}), setOf({placed(crate, 0, 400, 0), placed(bolt, 600, 400, 0)})});
    const Ptr<PackResult> res = resultOf({e});
    Ptr<ReportResStep> r(new ReportResStep);
    r->setStep(res, e, 0, identitySetSteps);
    EXPECT_EQ(r->value("name"), "{Crate-5}");
    EXPECT_EQ(r->value("staff"), "{<i>Crate</i>-<b>5</b>}");
    EXPECT_EQ(r->value("color"), "#FFFFFF");
    r->setStep(res, e, 1, identitySetSteps);
    EXPECT_EQ(r->value("name"), "{}");
    EXPECT_EQ(r->value("staff"), "{}");
    r->setStep(res, e, 2, identitySetSteps);
    EXPECT_EQ(r->value("name"), "{Crate-1, Bolt-1}");
    // Step -1 aims at the element as a whole, so there is no object to name or colour. The staff
    // value still gives an empty list in braces, not an empty text, because an element is present.
    r->setStep(res, e, -1, identitySetSteps);
    EXPECT_EQ(r->value("name"), "");
    EXPECT_EQ(r->value("staff"), "{}");
    EXPECT_EQ(r->value("color"), "");
    EXPECT_EQ(r->value("i_descr"), "");
}

// A box may have no item. It then has a position but no extent, so each maximum equals its
// minimum: y starts at 200, the size is 0, and the end is 200 again.
TEST(StepIdentityTest, APlacedBoxWithoutItem) {
    const Ptr<ReportResStep> r = reportOnBox(placed(nullptr, 100, 200, 300));
    EXPECT_EQ(r->value("name"), "");
    EXPECT_EQ(r->value("color"), "");
    EXPECT_EQ(r->value("staff"), "{}");
    EXPECT_EQ(r->value("size_x"), "0");
    EXPECT_EQ(r->value("min_y"), "200");
    EXPECT_EQ(r->value("max_y"), "200");
    EXPECT_EQ(sentencesOf(*r), (std::vector<std::string>{"", "", "", ""}));
    r->report = "<%name%>|<%i_descr%>|<%color%>|<%num_x%>";
    // Unanswered tags vanish from the output and leave the three separators; no tag text is left
    // standing.
    EXPECT_EQ(r->run(), "|||");
}

// --- sizes and positions ---

TEST(StepIdentityTest, SizesPositionsAndCountsOfAPlacedBox) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<Item3dImpl> barrel = drum("Barrel", 600, 900);
    // The counts turn with the block: 5, 1, 2 along X, Y, Z at crank 0 become 2, 5, 1 at crank 16.
    const Ptr<IItem3d> uni(new Block3dUni(crate, 5, 1, 2));
    // Rows of 6 and 5 alternate in this block, so that direction has no single count and reads
    // "(6/5)". At crank 8 the pair moves from X to Y, while the 3 layers stay along Z.
    const Ptr<IItem3d> butt(new Block3dButt(barrel, 3, 4, 6, 5, 0));
    struct Case {
        Ptr<IItem3d> item;
        int32_t x, y, z;
        uint16_t crank;
        std::map<std::string, std::string> values;
    };
    const std::vector<Case> cases = {
        {crate,
         0,
         400,
         0,
         4,
         {{"size_x", "600"},
          {"size_y", "300"},
          {"size_z", "400"},
          {"min_x", "0"},
          {"min_y", "400"},
          {"min_z", "0"},
          {"max_x", "600"},
          {"max_y", "700"},
          {"max_z", "400"},
          {"num_x", ""}}},
        {crate, 0, 400, 0, 5, {{"size_x", "600"}, {"size_y", "300"}, {"size_z", "400"}}},
        {crate, 100, 0, 0, 12, {{"size_x", "400"}, {"size_y", "600"}, {"min_x", "100"}, {"max_x", "500"}}},
        {uni, 0, 0, 0, 16, {{"num_x", "2"}, {"num_y", "5"}, {"num_z", "1"}}},
        {uni, 0, 0, 0, 0, {{"num_x", "5"}, {"num_y", "1"}, {"num_z", "2"}}},
        {butt, 0, 0, 0, 0, {{"num_x", "(6/5)"}, {"num_y", "4"}, {"num_z", "3"}}},
        {butt, 0, 0, 0, 8, {{"num_x", "4"}, {"num_y", "(6/5)"}, {"num_z", "3"}}},
        {butt, 0, 0, 0, 20, {{"num_x", "4"}, {"num_y", "4"}, {"num_z", "3"}}},
    };
    for (const Case& c : cases) {
        const Ptr<ReportResStep> r = reportOnBox(placed(c.item, c.x, c.y, c.z, c.crank));
        for (const auto& [tag, text] : c.values)
            EXPECT_EQ(r->value(tag), text) << c.item->name() << " crank " << c.crank << " " << tag;
        // Sizes, positions and counts accept no arithmetic or format suffix, unlike the step
        // number.
        for (const char* tag : {"size_x+1", "num_xh", "min_x:.1f", "size_w", "num_"})
            EXPECT_EQ(r->value(tag), "") << tag;
        EXPECT_EQ(r->value("pl_descr"), "");
    }
}

// The extent of a set spans what it holds. The row has 3 crates of 400 across and 2 layers of 300
// on a floor at 500, which gives 1200 along Y and a Z range from 500 to 1100. The plane is flat:
// its sizes are 0 and both Z ends are 500.
TEST(StepIdentityTest, ExtentsOfPackedSets) {
    const Ptr<Item3dImpl> crate = reportItem("Crate", 600, 400, 300, 10);
    const Ptr<BoxImpl3d> floor = spaceBox(0, 0, 500, 6000, 1200, 2000);
    const Ptr<PlaneImpl> plane = floorPlane(floor);
    const Ptr<SimpleRow> row = simpleRowOn(floor, crate, 3, 2, 0);
    const Ptr<PackResultElement> e =
        loadedElement(stepContainer(),
                      {Ptr<IPackedSet>(plane), oneBox(placed(crate, 100, 200, 0, 4)), Ptr<IPackedSet>(row)});
    const Ptr<PackResult> res = resultOf({e});
    Ptr<ReportResStep> r(new ReportResStep);
    // The template names itself on purpose. Inside a running sentence that tag must come out
    // empty, otherwise the expansion would never end.
    r->pl_descr = "P<%pl_descr%>[<%min_z%>-<%max_z%>]";
    const std::vector<const char*> tags = {"size_x", "size_y", "size_z", "min_x", "min_y",
                                           "min_z",  "max_x",  "max_y",  "max_z", "pl_descr"};
    // Each line holds the values of one set in the order of the tags above; both lists are read by
    // the same index and have to be changed together.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "0", "0", "0", "0", "500", "0", "0", "500", "P[500-500]"},
        {"600", "300", "400", "100", "200", "0", "700", "500", "400", ""},
        {"600", "1200", "600", "0", "0", "500", "600", "1200", "1100", ""},
    };
    for (int step = 0; step < 3; ++step) {
        r->setStep(res, e, step, identitySetSteps);
        for (size_t i = 0; i < tags.size(); ++i)
            EXPECT_EQ(r->value(tags[i]), expected[step][i]) << "set " << step << " " << tags[i];
        for (const char* tag : {"num_x", "size_x+1"})
            EXPECT_EQ(r->value(tag), "") << tag;
    }
    EXPECT_FALSE(r->describing);
}

} // namespace
