// The information report: preconditions, times and duration, qualities, sums with their limits, piece
// counts, status texts, vehicle names and the recommendation table.
#include "engine/model/items/ItemType.h"
#include "engine/task/ReportInfo.h"
#include "support/StepReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

Ptr<ITask> namedTask(const std::string& name, const std::vector<Ptr<IItem>>& items) {
    Ptr<TaskSimple> task(new TaskSimple);
    task->setName(name);
    task->setItems(itemListOf(items));
    return Ptr<ITask>(task);
}

// Expected texts follow from these numbers. A crate is 1000 x 500 x 400, a volume of 2e8, with a
// mass of 2; the task asks for 300 and 20 remain. The lorry holds 6000 x 2400 x 2500 = 3.6e10, and
// a tonnage of -1 means that the van has no limit.
struct InfoParts {
    Ptr<Item3dImpl> crate = reportItem("Crate", 1000, 500, 400, 300, 2.0);
    Ptr<Item3dImpl> left = reportItem("Crate", 1000, 500, 400, 20, 2.0);
    Ptr<IVehicle> lorry = reportVehicle(0, "Lorry", 6000, 2400, 2500, 2, 10000.0);
    Ptr<IVehicle> van = reportVehicle(0, "Van", 4000, 2000, 2000, 1, -1.0);

    // A solution of a task of 300 crates, 20 of them left, with the elements given.
    Ptr<Solution> solutionWith(const std::vector<Ptr<PackResultElement>>& elements) {
        Ptr<Solution> s(new Solution);
        s->task = namedTask("Task<1>", {Ptr<IItem>(crate)});
        s->rest = namedTask("rest", {Ptr<IItem>(left)});
        for (const Ptr<PackResultElement>& e : elements)
            s->push_back(e);
        // Numbering runs after the last push_back because it gives each element the index shown in
        // names such as Lorry:02, and that index depends on the elements before it.
        s->numberElements();
        s->status_value = solDone;
        return s;
    }
};

Ptr<ReportInfo> infoOn(const Ptr<Solution>& s) {
    Ptr<ReportInfo> r(new ReportInfo);
    r->solution = s;
    return r;
}

TEST(InfoReportTest, CatalogueDefaultsAndHelp) {
    const Ptr<ReportInfo> r(new ReportInfo);
    EXPECT_EQ(r->typeId(), "ReportInfo");
    EXPECT_EQ(r->variableCount(), 24u);
    // Valid indexes are 0 to 23. Both 24 and -1, cast to the largest uint32_t, must give empty
    // texts.
    const std::vector<std::tuple<uint32_t, std::string, std::string>> cases = {
        {0, "create_time", "Time of task creation."},
        {11, "recommend", "Reccomendations for overloading or underloading."},
        {18, "q_quality", "Persent of packed items (by quantity)."},
        {23, "p_quality", "Avarage quality of packing."},
        {24, "", ""},
        {static_cast<uint32_t>(-1), "", ""}};
    for (const auto& [index, name, help] : cases) {
        EXPECT_EQ(r->variableName(index), name) << index;
        EXPECT_EQ(r->variableHelp(index), help) << index;
    }
    EXPECT_EQ(r->attributeHelp("unlim"), "String for unlimited values.");
    EXPECT_EQ(r->attributeHelp("statuses"), "String with descriptions of statuses.");
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    for (const char* name : {"show", "recommend", "Unlim", "unlim ", ""})
        EXPECT_EQ(r->attributeHelp(name), "") << name;
    EXPECT_EQ(r->unlim, "unlim");
    EXPECT_EQ(r->report.size(), 391u);
    ASSERT_TRUE(r->recommend);
    // Without a solution the template keeps its labels only.
    const std::string text = r->run();
    EXPECT_NE(text.find("<td><b> sec</b></td>"), std::string::npos);
    EXPECT_NE(text.find("<td><b> %</b></td>"), std::string::npos);
}

TEST(InfoReportTest, NothingWithoutASolutionTaskOrRest) {
    InfoParts p;
    const Ptr<Solution> s = p.solutionWith({elementOfItems(p.lorry, p.crate, 2)});
    const Ptr<ReportInfo> none(new ReportInfo);
    // Task, elements and status are still in place; the absent rest alone must blank each tag
    // tried, even status and name.
    s->rest = nullptr;
    const Ptr<ReportInfo> unprepared = infoOn(s);
    for (const char* tag : {"status", "name", "duration", "vehicles", "tsk_quantity", "recommend"}) {
        EXPECT_EQ(none->value(tag), "") << tag;
        EXPECT_EQ(unprepared->value(tag), "") << tag;
    }
}

TEST(InfoReportTest, StatusTextsByCode) {
    InfoParts p;
    const Ptr<Solution> s = p.solutionWith({});
    const Ptr<ReportInfo> r = infoOn(s);
    // The code is a zero-based index into the texts between the bars of statuses. Codes 8 and 12
    // are empty for different reasons: 8 meets an empty entry between two bars, while 12 lies past
    // the last entry, timeout at 11. A negative code is empty as well.
    const std::vector<std::pair<int32_t, std::string>> defaults = {
        {0, "null"},          {7, "canceled"}, {8, ""},  {9, "error"},
        {10, "check failed"}, {11, "timeout"}, {12, ""}, {-1, ""}};
    for (const auto& [code, text] : defaults) {
        s->status_value = code;
        EXPECT_EQ(r->value("status"), text) << code;
        EXPECT_EQ(r->value("statusbar"), text) << code;
    }
    struct Case {
        std::string statuses;
        std::vector<std::string> texts; // codes 0, 1, 2
    };
    for (const Case& c :
         std::vector<Case>{{"A||B", {"A", "", "B"}}, {"A|", {"A", "", ""}}, {"A", {"A", "", ""}}}) {
        r->statuses = c.statuses;
        for (int32_t code = 0; code < 3; ++code) {
            s->status_value = code == 0 ? 0 : code;
            // A new solution that is not ready stays at 0.
            EXPECT_EQ(r->value("status"), c.texts[static_cast<size_t>(code)]) << c.statuses << code;
        }
    }
}

TEST(InfoReportTest, TimesQualitiesAndCounts) {
    InfoParts p;
    const Ptr<Solution> s = p.solutionWith({elementOfItems(p.lorry, p.crate, 3)});
    // The fraction of a second is dropped, not rounded: 125.9 shows as 125, and divided by 60 as
    // 2.
    s->work_time = 125.9;
    s->task->setCreateTime(ZEFA::DateTime(0));
    const Ptr<ReportInfo> r = infoOn(s);
    // A tag may carry arithmetic and, after a colon, a number format: rst_vol is 20 crates of 2e8,
    // so 4e9, and dividing by 1e9 with .1f prints 4.0. Packed pieces are task minus rest, 300 - 20
    // = 280, and q_quality is 280 of 300, 93.3 percent, printed as 93. A hyphen in a name works
    // like an underscore.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"duration", "125"},
        {"duration/60", "2"},
        {"confirm_time", ""},
        {"confirm-time:%Y", ""},
        {"create_time", ""},
        {"tsk_quantity", "300"},
        {"rst_quantity", "20"},
        {"pck_quantity", "280"},
        {"q_quality", "93"},
        {"q-quality", "93"},
        {"name", "Task&lt;1&gt;"},
        {"names", "Task&lt;1&gt;"},
        {"rmeter", "3000"},
        {"itm_mas", "6.000000"},
        {"itm_mas*2:.0f", "12"},
        {"rst_mas", "40.000000"},
        {"rst_vol/1e9:.1f", "4.0"},
        {"foo", ""},
        // Three crates fill 1.67 % of the lorry: rounded, as the result table shows it.
        {"v_quality", "2"}};
    for (const auto& [tag, text] : cases)
        EXPECT_EQ(r->value(tag), text) << tag;
    EXPECT_EQ(r->value("p_quality"), r->value("v_quality"));
    EXPECT_EQ(r->value("v-quality*2"), r->value("v_quality*2"));
    EXPECT_NE(r->value("v_quality"), "0");
    s->user = "u&1";
    s->host = "<h>";
    EXPECT_EQ(r->value("user_name"), "u&amp;1");
    EXPECT_EQ(r->value("host"), "&lt;h&gt;");
}

TEST(InfoReportTest, UndefinedAndUnlimitedValues) {
    InfoParts p;
    // The van has no tonnage limit; a mass of 1e8 kg on a 1 kg lorry is beyond 2^31 percent.
    const Ptr<Item3dImpl> heavy = reportItem("Lead", 100, 100, 100, 1, 1e8);
    const Ptr<PackResultElement> vanLoad = elementOfItems(p.van, p.crate, 1);
    Ptr<Solution> s = p.solutionWith({vanLoad});
    const Ptr<ReportInfo> r = infoOn(s);
    EXPECT_EQ(r->value("veh_ton"), "unlim");
    EXPECT_EQ(r->value("m_quality"), "100");
    r->unlim = "none";
    EXPECT_EQ(r->value("veh_ton"), "none");
    // The largest uint32_t as a quantity marks the element as unlimited, so the vehicle volume too
    // turns into the unlim text, which is none by now.
    vanLoad->setQuantity(static_cast<uint32_t>(-1));
    EXPECT_EQ(r->value("veh_vol"), "none");

    // A mass of 1e8 on a limit of 1 is 1e10 percent; the result stops at 2^31 - 1 = 2147483647
    // instead of wrapping to another number.
    const Ptr<Solution> tiny =
        p.solutionWith({elementOfItems(reportVehicle(0, "Tiny", 6000, 2400, 2500, 1, 1.0), heavy, 1)});
    EXPECT_EQ(infoOn(tiny)->value("m_quality"), "2147483647");

    // No pieces in the task, no item list in the rest.
    tiny->task->setItems(itemListOf({}));
    EXPECT_EQ(infoOn(tiny)->value("q_quality"), "");
    EXPECT_EQ(infoOn(tiny)->value("tsk_quantity"), "0");
    // A null list differs from an empty one: values built on the rest, including pck_quantity and
    // q_quality, turn empty instead of 0.
    tiny->rest->setItems(nullptr);
    for (const char* tag : {"rst_mas", "rst_vol", "rst_quantity", "pck_quantity", "q_quality"})
        EXPECT_EQ(infoOn(tiny)->value(tag), "") << tag;
}

TEST(InfoReportTest, VehicleNamesAndPalletSums) {
    InfoParts p;
    const Ptr<Solution> s =
        p.solutionWith({elementOfItems(p.lorry, p.crate, 1), elementOfItems(p.lorry, p.crate, 1),
                        loadedElement(reportPallet("Pal", 5, 500.0), {}), elementOfItems(p.van, p.crate, 1)});
    const Ptr<ReportInfo> r = infoOn(s);
    // The pallet is left out of the names, and the van starts again at 01. Text after the colon
    // replaces the default comma, and a bare colon joins the names directly.
    EXPECT_EQ(r->value("vehicles"), "Lorry:01,Lorry:02,Van:01");
    EXPECT_EQ(r->value("vehicles: / "), "Lorry:01 / Lorry:02 / Van:01");
    EXPECT_EQ(r->value("vehicles:"), "Lorry:01Lorry:02Van:01");
    EXPECT_EQ(r->value("vehiclesx"), "Lorry:01,Lorry:02,Van:01");
    // An element numbered 0 shows the bare name.
    s->back()->index_value = 0;
    EXPECT_EQ(r->value("vehicles"), "Lorry:01,Lorry:02,Van");

    // Two pallets with one crate of mass 2 each give 4. With no vehicle in the solution, the sums
    // agree with its pallet figures and the list of names is empty.
    const Ptr<PackResultElement> pal =
        loadedElement(reportPallet("Pal", 5, 500.0), {oneBox(placed(p.crate, 0, 0, 0))}, 2);
    const Ptr<Solution> pallets = p.solutionWith({pal});
    const Ptr<ReportInfo> q = infoOn(pallets);
    EXPECT_EQ(q->value("vehicles"), "");
    EXPECT_EQ(q->value("itm_mas"), ReportBase::formatDouble("itm_mas", "itm_mas", pallets->palletMass()));
    EXPECT_EQ(q->value("itm_mas"), "4.000000");
    EXPECT_EQ(q->value("pck_vol"), q->value("itm_vol"));
    EXPECT_EQ(q->value("veh_ton"), ReportBase::formatDouble("veh_ton", "veh_ton", pallets->palletTonnage()));
}

TEST(InfoReportTest, RecommendationsTable) {
    InfoParts p;
    const Ptr<Solution> s = p.solutionWith({});
    s->status_value = solSuccess;
    const Ptr<ReportInfo> r = infoOn(s);
    r->recommend->header = "[<%status%>|<%summ%>|<%item%>]";
    // In the rows status_val prints 0 and 1 for the two entries, but in the footer it is the
    // solution's code, 4 for solSuccess. The quantity carries a plus sign.
    r->recommend->report = "(<%item%>:<%quant%>:<%status_val%>)";
    r->recommend->footer = "{<%status_val%>}";
    // Header and footer are printed even when there is nothing to recommend; rows appear once the
    // list has entries.
    EXPECT_EQ(r->value("recommend"), "[success, no recommendations|0|]{4}");
    Solution::Recom one;
    one.name = "A&B";
    one.quantity = 4;
    Solution::Recom two;
    two.name = "C";
    two.quantity = 2;
    s->recommendations = {one, two};
    EXPECT_EQ(r->value("recommendations"), "[success, no recommendations|3|](A&amp;B:+4:0)(C:+2:0){4}");
    r->recommend->show = false;
    EXPECT_EQ(r->value("recommend"), "");
    EXPECT_TRUE(r->setRecommend(nullptr));
    EXPECT_EQ(r->value("recommend"), "");
}

TEST(InfoReportTest, ASecondSolutionReleasesTheFirst) {
    InfoParts p;
    const Ptr<Solution> first = p.solutionWith({});
    const Ptr<Solution> second = p.solutionWith({});
    const Ptr<ReportInfo> r = infoOn(first);
    // One reference belongs to the local handle and one to the report. Assigning the second
    // solution must give the report's reference on the first one back.
    EXPECT_EQ(first->refCount(), 2);
    r->solution = second;
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(second->refCount(), 2);
}

} // namespace
