// The root report: its defaults and catalogue, the variables that prepare and run its parts, the build
// with its progress, deadline and stop, the picture requests of image tags, its stored attributes and a
// template document.
#include "engine/task/Report.h"
#include "engine/task/InitZefa.h"
#include "engine/task/KBXTerminated.h"
#include "framework/util/CalendarClock.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/StepReportFixtures.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace testsupport;

namespace {

// Parts that record what the root report handed them instead of running.
class RecordingTsk : public ReportTsk {
public:
    // Notes the two tasks as they stand when the part is run, which is after the root report has
    // prepared it. The task's name in the answer tells a run over the task from one over the rest,
    // and a null task gives "TSK()".
    std::string run() override {
        seen.emplace_back(task, rest);
        return "TSK(" + (task ? task->name() : std::string()) + ")";
    }
    // One pair of task and rest for each run. The pointers hold references, so they can still be
    // compared after the report has been given other inputs.
    std::vector<std::pair<Ptr<ITask>, Ptr<ITask>>> seen;
};

class RecordingInfo : public ReportInfo {
public:
    // Replaces the real text with a fixed mark, so the tests of the root report don't depend on
    // the contents of this part.
    std::string run() override {
        seen.push_back(solution);
        return "INF";
    }
    std::vector<Ptr<Solution>> seen;
};

// One class stands in for both the table and the steps; the label shows which of the two ran.
class RecordingResult : public ReportResult {
public:
    explicit RecordingResult(std::string text) : label(std::move(text)) {}
    std::string run() override {
        // Result and style are noted together, because the root report has to set both before the
        // run.
        seen.emplace_back(result, stepStyle);
        return label;
    }
    std::string label;
    std::vector<std::pair<Ptr<PackResult>, StepStyle>> seen;
};

// A picture request that records its arguments and answers from a list.
struct PictureRecorder {
    // The arguments of one request as the report read them from the tag, with the step style that
    // was passed along.
    struct Asked {
        std::string source;
        int width;
        int height;
        double scale;
        StepStyle style;
    };
    std::vector<Asked> asked;
    // The n-th request gets the n-th answer. Once the list is used up the answer is empty, which
    // leaves the tag as it was.
    std::vector<std::string> answers;

    // The returned function keeps a pointer to this recorder, so the recorder must still exist
    // whenever the report asks for a picture.
    Report::PictureRequest hook() {
        return [this](const std::string& source, int width, int height, double scale, StepStyle style) {
            // Taken before the request is stored, so the first request gets answers[0].
            const size_t n = asked.size();
            asked.push_back({source, width, height, scale, style});
            return n < answers.size() ? answers[n] : std::string();
        };
    }
};

// Records process starts with their share, progress values and finishes; raises the calculation
// thread's stop at the progress report `stopAt` (counted from 1) when set.
class ProgressLog : public RecordingLogger {
public:
    // std::to_string writes six decimals, so a share of 0.2 is logged as "0.200000".
    void startProc(const std::string& name, double part) override {
        lines.push_back("start|" + name + "|" + std::to_string(part));
    }
    void setProgress(double part) override {
        // The count is raised before the test, so it is at least 1 here and a stopAt of 0 never
        // matches. The throw comes before the base class logs the value, so the stopping report
        // leaves no line.
        if (++progressCalls == stopAt)
            throw KBXTerminated();
        RecordingLogger::setProgress(part);
    }
    // Runs on over several builds: clearing the lines doesn't reset it.
    int progressCalls = 0;
    int stopAt = 0;
};

// A task with a single item, whose quantity is what later tells the task's table from that of the
// rest.
Ptr<ITask> namedTask(const std::string& name, const Ptr<Item3dImpl>& item) {
    Ptr<TaskSimple> task(new TaskSimple);
    task->setName(name);
    task->setItems(itemListOf({Ptr<IItem>(item)}));
    return Ptr<ITask>(task);
}

// A solved task with two loaded crates and a report that is not yet connected to it. Each test
// sets the solution itself, so the case without one can be tested with the same fixture.
struct RootReportTest : ::testing::Test {
    Ptr<Item3dImpl> crate = reportItem("Crate", 1000, 500, 400, 30, 2.0);
    // Has the same name and size as the crate of the task and differs in its quantity, 5 against
    // 30, so only the count shows which task a table was built from.
    Ptr<Item3dImpl> left = reportItem("Crate", 1000, 500, 400, 5, 2.0);
    Ptr<IVehicle> lorry = reportVehicle(1, "Lorry", 6000, 2400, 2500, 1, 10000.0);
    Ptr<Solution> solution{new Solution};
    Ptr<Report> report{new Report};
    Ptr<RecordingTsk> task{new RecordingTsk};
    Ptr<RecordingInfo> info{new RecordingInfo};
    Ptr<RecordingResult> table{new RecordingResult("TAB")};
    Ptr<RecordingResult> steps{new RecordingResult("STP")};
    Ptr<RecordingTsk> rest{new RecordingTsk};

    RootReportTest() {
        solution->task = namedTask("Task 1", crate);
        solution->rest = namedTask("rest", left);
        solution->push_back(elementOfItems(lorry, crate, 2));
        // Numbers are handed out after the element is in the list; the table's heading "Vehicle 1"
        // is checked against this.
        solution->numberElements();
        solution->status_value = solDone;
    }

    // The recording parts in place, with the constructor's switches.
    void useRecordingParts() {
        // Restores the switches that the replaced parts had: task, table and rest hidden. The
        // information and the steps are left switched on.
        task->show = false;
        table->show = false;
        rest->show = false;
        // A failing ASSERT leaves only this helper and not the calling test, so the test goes on
        // with the parts set so far.
        ASSERT_TRUE(report->setTsk(task));
        ASSERT_TRUE(report->setInf(info));
        ASSERT_TRUE(report->setTab(table));
        ASSERT_TRUE(report->setStp(steps));
        ASSERT_TRUE(report->setRst(rest));
    }
};

TEST_F(RootReportTest, DefaultsAndCatalogue) {
    EXPECT_EQ(report->typeId(), "Report");
    EXPECT_EQ(report->name, "Report");
    EXPECT_EQ(report->report,
              "<center><h1><%name%></h1></center>\n<%info%>\n<%task%>\n<%table%>\n<%steps%>\n<%rest%>\n");
    EXPECT_TRUE(report->show);
    ASSERT_TRUE(report->tsk && report->inf && report->tab && report->stp && report->rst);
    // Listed in the order task, information, table, steps, rest: by default only the information
    // and the pictures of the steps are shown.
    EXPECT_EQ((std::vector<bool>{report->tsk->show, report->inf->show, report->tab->show, report->stp->show,
                                 report->rst->show}),
              (std::vector<bool>{false, true, false, true, false}));
    // Made in the order task, information, table, steps, rest.
    EXPECT_LT(report->tsk->serial(), report->inf->serial());
    EXPECT_LT(report->inf->serial(), report->tab->serial());
    EXPECT_LT(report->tab->serial(), report->stp->serial());
    EXPECT_LT(report->stp->serial(), report->rst->serial());
    EXPECT_EQ(report->steps_level, 0);
    EXPECT_EQ(report->steps_dir, 0);
    EXPECT_FALSE(report->sol);
    EXPECT_TRUE(report->result_text.empty());
    EXPECT_FALSE(report->picture_request);

    // The valid indexes are 0 to 6. The list below also asks for 7 and for the largest uint32_t,
    // which must give empty texts.
    EXPECT_EQ(report->variableCount(), 7u);
    const std::vector<std::tuple<uint32_t, std::string, std::string>> variables = {
        {0, "name", "Name of report."},
        {1, "task_name", "Name of task."},
        {2, "info", "Common information."},
        {3, "task", "Information about original task."},
        {4, "table", "Table with result of packing."},
        {5, "steps", "Graphic steps of packing."},
        {6, "rest", "Information about rest of packing."},
        {7, "", ""},
        {static_cast<uint32_t>(-1), "", ""}};
    for (const auto& [index, name, help] : variables) {
        EXPECT_EQ(report->variableName(index), name) << index;
        EXPECT_EQ(report->variableHelp(index), help) << index;
    }
}

TEST_F(RootReportTest, WithoutASolutionEveryVariableIsEmpty) {
    useRecordingParts();
    // The hidden parts are switched on, so an empty answer can only come from the missing
    // solution.
    task->show = true;
    table->show = true;
    rest->show = true;
    for (const char* name : {"name", "task_name", "info", "task", "table", "steps", "rest"})
        EXPECT_EQ(report->value(name), "") << name;
    EXPECT_TRUE(task->seen.empty() && info->seen.empty() && table->seen.empty() && steps->seen.empty() &&
                rest->seen.empty());
    // The template's own text still comes out.
    EXPECT_EQ(report->run(), "<center><h1></h1></center>\n\n\n\n\n\n");
}

// Both names come from files: a name that holds markup or script shows as text.
TEST_F(RootReportTest, NamesComeOutWholeAndEscaped) {
    report->sol = solution;
    // Quotes are replaced as well as angle brackets and ampersands, with the apostrophe written as
    // a numeric reference.
    report->name = "<script>alert('x')</script>";
    solution->task->setName("A<b>&\"c\"");
    EXPECT_EQ(report->value("name"), "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
    EXPECT_EQ(report->value("task_name"), "A&lt;b&gt;&amp;&quot;c&quot;");
    // Variable names are matched whole and with their case: a capital, a trailing blank or a
    // suffix makes the name unknown, and an unknown name gives an empty text.
    for (const char* other : {"Name", "TASK", "name ", "task_name:x", ""})
        EXPECT_EQ(report->value(other), "") << other;
    // A solution without a task has no task name.
    solution->task = nullptr;
    EXPECT_EQ(report->value("task_name"), "");
}

// Works with the real parts, unlike the tests that use the recording ones.
TEST_F(RootReportTest, TheTablePartListsTheLoadingAndTheStepsPartItsPictures) {
    report->sol = solution;
    // The table is hidden by default and would give an empty text.
    report->tab->show = true;
    const std::string table = report->value("table");
    // "kbx:" begins the source of a picture request. The table must have none, while the steps
    // must have at least one.
    EXPECT_EQ(table.find("kbx:"), std::string::npos);
    EXPECT_NE(table.find("<p><b>Vehicle 1: Lorry</b> (1 alike, 2 items each)</p>"), std::string::npos);
    // A row per placed crate: its vehicle, its count, where it stands and how it is turned.
    for (const char* row :
         {"<tr><td>1</td><td>Lorry</td><td>{<i>Crate</i>-<b>1</b>}</td><td>0:0:0</td><td>1000:500:400</td>"
          "<td>1000 x 500 x 400</td><td></td></tr>",
          "<tr><td>2</td><td>Lorry</td><td>{<i>Crate</i>-<b>1</b>}</td><td>1000:0:0</td><td>2000:500:400</td>"
          "<td>1000 x 500 x 400</td><td></td></tr>"})
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
    EXPECT_NE(report->value("steps").find("kbx:"), std::string::npos);
}

TEST_F(RootReportTest, ShownPartsAreHandedTheirInputs) {
    useRecordingParts();
    report->sol = solution;

    // Hidden parts are neither prepared nor run.
    for (const char* name : {"task", "table", "rest"})
        EXPECT_EQ(report->value(name), "") << name;
    EXPECT_TRUE(task->seen.empty() && table->seen.empty() && rest->seen.empty());
    // The inputs are still null as well, so a hidden part is skipped before it is prepared and not
    // just left out of the text.
    EXPECT_FALSE(task->task);
    EXPECT_FALSE(table->result);

    task->show = true;
    table->show = true;
    rest->show = true;
    // Values other than the defaults, so that the style {2, 1} found below must have been handed
    // over.
    report->steps_level = 2;
    report->steps_dir = 1;
    EXPECT_EQ(report->value("task"), "TSK(Task 1)");
    ASSERT_EQ(task->seen.size(), 1u);
    // The task part gets both the task and the rest.
    EXPECT_EQ(task->seen[0].first, solution->task);
    EXPECT_EQ(task->seen[0].second, solution->rest);

    EXPECT_EQ(report->value("rest"), "TSK(rest)");
    ASSERT_EQ(rest->seen.size(), 1u);
    // The rest part is of the same class but gets the rest as its task and no second one, so it
    // reports the rest as if it were a task of its own.
    EXPECT_EQ(rest->seen[0].first, solution->rest);
    EXPECT_FALSE(rest->seen[0].second);

    EXPECT_EQ(report->value("info"), "INF");
    ASSERT_EQ(info->seen.size(), 1u);
    EXPECT_EQ(info->seen[0], solution);

    EXPECT_EQ(report->value("table"), "TAB");
    EXPECT_EQ(report->value("steps"), "STP");
    // Both parts must get the solution, passed as its base class, and the same style, each in a
    // single run.
    for (const auto* part : {table.get(), steps.get()}) {
        ASSERT_EQ(part->seen.size(), 1u);
        EXPECT_EQ(part->seen[0].first, Ptr<PackResult>(solution));
        EXPECT_EQ(part->seen[0].second, (StepStyle{2, 1}));
    }

    // Without a rest, a task or a part there is nothing to run.
    solution->rest = nullptr;
    EXPECT_EQ(report->value("rest"), "");
    // The count is unchanged, so the part was not run with a null task.
    EXPECT_EQ(rest->seen.size(), 1u);
    solution->task = nullptr;
    EXPECT_EQ(report->value("task"), "");
    EXPECT_EQ(task->seen.size(), 1u);
    // A part may be removed altogether; its variable is then empty, and the other parts are not
    // affected.
    ASSERT_TRUE(report->setInf(nullptr));
    EXPECT_EQ(report->value("info"), "");
}

TEST_F(RootReportTest, StepStyleTakesTheLowByteAndAnUnsignedDirection) {
    useRecordingParts();
    table->show = true;
    report->sol = solution;
    // One build hands the style to the table, to the steps and to a picture request, so all three
    // can be compared with stepStyle().
    report->report = "<%table%><%steps%><img src='kbx: view=x'>";
    PictureRecorder pictures;
    report->picture_request = pictures.hook();
    // The level keeps its low byte as a signed number: 300 - 256 = 44, 255 becomes -1 and 256
    // becomes 0. The direction is read as unsigned: -25536 + 65536 = 40000, and -1 becomes 65535.
    const std::vector<std::tuple<int16_t, int16_t, StepStyle>> cases = {
        {300, -25536, {44, 40000}}, {-2, 0, {-2, 0}}, {255, -1, {-1, 65535}}, {256, 2, {0, 2}}};
    for (const auto& [level, dir, style] : cases) {
        report->steps_level = level;
        report->steps_dir = dir;
        EXPECT_EQ(report->stepStyle(), style) << level;
        report->build();
        // The recorders collect over all rounds, so the last entry is the one of this build.
        EXPECT_EQ(table->seen.back().second, style) << level;
        EXPECT_EQ(steps->seen.back().second, style) << level;
        ASSERT_FALSE(pictures.asked.empty());
        EXPECT_EQ(pictures.asked.back().style, style) << level;
    }
}

TEST_F(RootReportTest, BuildsTheDefaultTemplateAndAgainTheSame) {
    useRecordingParts();
    report->sol = solution;
    const std::string text = report->run();
    // Task, table and rest are hidden, but the line ends around them belong to the template and
    // remain.
    EXPECT_EQ(text, "<center><h1>Report</h1></center>\nINF\n\n\nSTP\n\n");
    EXPECT_EQ(report->result_text, text);
    // A second run must replace the text, not append to it. It also runs the shown parts again, as
    // the counts of 2 below show, so nothing is taken from the first run.
    EXPECT_EQ(report->run(), text);
    EXPECT_EQ(info->seen.size(), 2u);
    EXPECT_EQ(steps->seen.size(), 2u);
}

TEST_F(RootReportTest, ASwitchedOffReportBuildsNothingAndAsksForNoPicture) {
    report->sol = solution;
    report->report = "<img src='kbx: view=iso1'>";
    // The switch of the root report stops the text and the picture pass alike, although a request
    // is installed and the template has a tag for it.
    report->show = false;
    PictureRecorder pictures;
    report->picture_request = pictures.hook();
    EXPECT_EQ(report->run(), "");
    EXPECT_TRUE(pictures.asked.empty());
}

TEST_F(RootReportTest, ImageTagsBecomeRequestsInTextOrder) {
    report->sol = solution;
    report->steps_level = 3;
    // The three tags differ in their quotes, in the attributes given and in upper and lower case.
    report->report = "<img src=\"kbx: view=dia2\" scale=\"2\" width=\"640\" height=\"480\">"
                     "<img src='logo.png'><IMG SRC='kbx: view=x'>";
    PictureRecorder pictures;
    // Only the first answer holds a source. An empty one leaves its tag untouched, down to the
    // quotes and the case.
    pictures.answers = {"K1", "", ""};
    report->picture_request = pictures.hook();
    EXPECT_EQ(report->run(), "<img src=\"K1\" scale=\"2\" width=\"640\" height=\"480\">"
                             "<img src='logo.png'><IMG SRC='kbx: view=x'>");
    ASSERT_EQ(pictures.asked.size(), 3u);
    // A missing width or height is passed as 0 and a missing scale as 1. The tag name is found in
    // any case, but SRC in capitals is not read as the source, so the third request is made with
    // an empty one.
    const std::vector<std::tuple<std::string, int, int, double>> expected = {
        {"kbx: view=dia2", 640, 480, 2.0}, {"logo.png", 0, 0, 1.0}, {"", 0, 0, 1.0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [source, width, height, scale] = expected[i];
        EXPECT_EQ(pictures.asked[i].source, source) << i;
        EXPECT_EQ(pictures.asked[i].width, width) << i;
        EXPECT_EQ(pictures.asked[i].height, height) << i;
        EXPECT_DOUBLE_EQ(pictures.asked[i].scale, scale) << i;
        EXPECT_EQ(pictures.asked[i].style, (StepStyle{3, 0})) << i;
    }

    // Without a request installed the tags stay and nothing is asked.
    report->picture_request = nullptr;
    // Called directly, the method takes the text between the tag's name and its closing bracket,
    // and without an installed request it answers with an empty string.
    EXPECT_EQ(report->requestPicture(" src='a'"), "");
    EXPECT_EQ(report->run(), report->report);
}

// Overrides the request itself, as the picture pass calls it through the report.
class TagRecordingReport : public Report {
public:
    // Answers with a running number, so the finished text shows which call supplied which source.
    std::string requestPicture(const std::string& tag) override {
        tags.push_back(tag);
        return "R" + std::to_string(tags.size());
    }
    std::vector<std::string> tags;
};

TEST_F(RootReportTest, ThePicturePassAsksTheReportsOwnRequest) {
    Ptr<TagRecordingReport> own(new TagRecordingReport);
    own->report = "<img src='a' alt=x><img src=\"b\">";
    // This request answers nothing, so the sources R1 and R2 can only come from the override. It
    // is installed because the picture step passes over the tags when there is none.
    own->picture_request = [](const std::string&, int, int, double, StepStyle) { return std::string(); };
    EXPECT_EQ(own->run(), "<img src='R1' alt=x><img src=\"R2\">");
    // The override gets the attributes with their leading blank and original quotes, without the
    // tag's name and brackets.
    EXPECT_EQ(own->tags, (std::vector<std::string>{" src='a' alt=x", " src=\"b\""}));
}

TEST_F(RootReportTest, ProgressGoesThroughTextThenPictures) {
    Ptr<ProgressLog> log(new ProgressLog);
    report->attached = log;
    report->report = "<img src='a'><img src='b'>";
    PictureRecorder pictures;
    report->picture_request = pictures.hook();
    report->build();
    // Text and pictures take 0.2 and 0.8 of the whole. Within the picture step the values begin at
    // 0.1 and rise by 0.45 for each of the two equal tags, 0.1, 0.55 and 1.0, and the end of the
    // step reports 1.0 once more.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start|TXT|0.200000", "progress|0.000000",
                                                    "progress|1.000000", "finish", "start|IMG|0.800000",
                                                    "progress|0.100000", "progress|0.550000",
                                                    "progress|1.000000", "progress|1.000000", "finish"}));

    // Without a request the pictures step reports its end only.
    log->lines.clear();
    report->picture_request = nullptr;
    report->build();
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"start|TXT|0.200000", "progress|0.000000", "progress|1.000000",
                                        "finish", "start|IMG|0.800000", "progress|1.000000", "finish"}));
}

TEST_F(RootReportTest, AStoppedBuildKeepsTheTextOfTheLastFinishedStep) {
    report->report = "<img src='a'>";
    PictureRecorder pictures;
    pictures.answers = {"NEW", "NEW"};
    report->picture_request = pictures.hook();
    // Leaves a finished text behind, against which the two stopped builds below are compared.
    EXPECT_EQ(report->run(), "<img src='NEW'>");

    // A deadline already passed: nothing is built and the previous text stays.
    report->report = "changed";
    // The times are in milliseconds: the build counts as started 100 seconds ago with a deadline
    // that passed 10 seconds ago.
    report->startTime = ZEFA::calendarMillis() - 100000;
    report->deadline = ZEFA::calendarMillis() - 10000;
    EXPECT_THROW(report->run(), ZEFA::DeadLineException);
    EXPECT_EQ(report->result_text, "<img src='NEW'>");
    // Still the one request of the first run, so the passed deadline stopped the build before its
    // pictures.
    EXPECT_EQ(pictures.asked.size(), 1u);
    // Takes the deadline away, so the next build is ended by the logger's stop and not by the
    // time.
    report->deadline = 0;

    // Stopped in the picture pass (its first report): the expanded text without the pass's changes.
    Ptr<ProgressLog> log(new ProgressLog);
    // The text step makes two progress reports, 0 and 1, so the third is the first of the picture
    // step and comes before any request.
    log->stopAt = 3;
    report->attached = log;
    report->report = "<img src='b'>";
    EXPECT_THROW(report->build(), KBXTerminated);
    // The text step had finished, so its result is already stored; the picture step's changes are
    // lost and the second answer was never asked for.
    EXPECT_EQ(report->result_text, "<img src='b'>");
    EXPECT_EQ(pictures.asked.size(), 1u);
}

TEST_F(RootReportTest, StoredAttributesOfTheRootReport) {
    EXPECT_EQ(chainText(*report),
              (std::vector<std::string>{"name:String", "tsk:RootRef", "inf:RootRef", "tab:RootRef",
                                        "stp:RootRef", "rst:RootRef", "steps_level:Short", "steps_dir:Short",
                                        "sol:RootRef", "show:Bool", "report:String"}));
    // Walks the chain anew for each name. Both returns must have the same type, because the return
    // type of the lambda is deduced from them.
    auto node = [&](const std::string& name) {
        for (Ptr<ZEFA::StorageData> n = report->storageData(); n; n = n->next())
            if (n->name() == name)
                return n;
        return Ptr<ZEFA::StorageData>();
    };
    Ptr<ZEFA::Root> read;
    // Reading an empty reference succeeds and gives null; only the value tells that nothing is
    // set.
    ASSERT_TRUE(node("sol")->readRootRef(read));
    EXPECT_FALSE(read);
    ASSERT_TRUE(node("tsk")->readRootRef(read));
    EXPECT_EQ(read, Ptr<ZEFA::Root>(report->tsk));

    // "sol" takes a solution only; "rst" takes a second task report; "tab" and "stp" may share one.
    EXPECT_FALSE(node("sol")->writeRootRef(Ptr<ZEFA::Root>(new ReportTsk)));
    EXPECT_FALSE(report->sol);
    EXPECT_TRUE(node("sol")->writeRootRef(Ptr<ZEFA::Root>(solution)));
    EXPECT_EQ(report->sol, solution);
    Ptr<ReportTsk> second(new ReportTsk);
    EXPECT_TRUE(node("rst")->writeRootRef(Ptr<ZEFA::Root>(second)));
    EXPECT_EQ(report->rst, second);
    // The type is checked for each part, so an information report is refused where a task report
    // belongs.
    EXPECT_FALSE(node("tsk")->writeRootRef(Ptr<ZEFA::Root>(new ReportInfo)));
    Ptr<ReportResult> shared(new ReportResult);
    EXPECT_TRUE(node("tab")->writeRootRef(Ptr<ZEFA::Root>(shared)));
    EXPECT_TRUE(node("stp")->writeRootRef(Ptr<ZEFA::Root>(shared)));
    EXPECT_EQ(report->tab, report->stp);

    // The step style is stored as it is, without a range test.
    EXPECT_TRUE(node("steps_dir")->setShort(-1));
    EXPECT_EQ(node("steps_dir")->getShort(), -1);
    EXPECT_EQ(report->steps_dir, -1);
    // An empty name is stored as it is and not replaced by the default.
    EXPECT_TRUE(node("name")->setString(""));
    EXPECT_EQ(report->name, "");
}

TEST_F(RootReportTest, ATemplateDocumentKeepsASharedPartAndAMissingOne) {
    ZEFA::initZEFA();
    report->name = "Saved";
    // The bars separate the parts, so a part that gives no text still shows as an empty place
    // between them.
    report->report = "<h1><%name%></h1><%info%>|<%task%>|<%table%>|<%steps%>|<%rest%>";
    report->steps_level = -1;
    report->tsk->show = true;
    // Two references to one object and one missing object are the cases that a document could
    // lose: the first by writing the part twice, the second by leaving the default part in place
    // on reading.
    ASSERT_TRUE(report->setRst(report->getTsk()));
    ASSERT_TRUE(report->setInf(nullptr));
    const std::string text = writeXmlText(report.get());
    size_t taskReports = 0;
    // Counts the task reports written in full. The shared one must appear once, with the second
    // reference pointing to it.
    for (size_t at = text.find("storage=\"ReportTsk\""); at != std::string::npos;
         at = text.find("storage=\"ReportTsk\"", at + 1))
        ++taskReports;
    EXPECT_EQ(taskReports, 1u);

    // A new report comes with separate task and rest parts and an information part, so the checks
    // below can only pass if reading has replaced or cleared them.
    Ptr<Report> back(new Report);
    const std::vector<std::string> logged = readXmlText(text, back.get());
    EXPECT_TRUE(logged.empty()) << (logged.empty() ? "" : logged[0]);
    EXPECT_EQ(back->name, "Saved");
    EXPECT_EQ(back->steps_level, -1);
    ASSERT_TRUE(back->tsk);
    EXPECT_EQ(back->tsk, back->rst);
    EXPECT_TRUE(back->tsk->show);
    EXPECT_FALSE(back->inf);
    EXPECT_FALSE(back->sol);

    back->sol = solution;
    // With the steps hidden, the table hidden by default and the information missing, only the
    // task and the rest give text.
    back->stp->show = false;
    const std::string task = back->value("task");
    const std::string rest = back->value("rest");
    // The same part serves both variables and is given its inputs anew each time: 30 crates for
    // the task, 5 for the rest.
    EXPECT_NE(task.find("<td>30</td>"), std::string::npos);
    EXPECT_NE(rest.find("<td>5</td>"), std::string::npos);
    // The whole run must give the same two texts in one pass, so the shared part carries nothing
    // over from the task to the rest. The three bars between them enclose the empty table and
    // steps.
    EXPECT_EQ(back->run(), "<h1>Saved</h1>|" + task + "|||" + rest);
}

} // namespace
