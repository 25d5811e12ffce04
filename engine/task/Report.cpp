/*
 * Builds the HTML report of one packing solution from a main template whose tags stand for its
 * parts. Text comes first: the variable table resolves a tag by handing the solution, or its task
 * and rest, to the matching part and running it, and a hidden part gives empty text. Picture
 * sources in the finished text are then replaced through picture_request. The solution in `sol`
 * must be set before the variables are read, and the step style is shared by the result parts and
 * the picture requests.
 */
#include "engine/task/Report.h"

#include "engine/reports/ReportPictures.h"
#include "framework/util/Escape.h"

namespace ZEFA::KBX {

namespace {

// The loading table of one element kind: a heading per element, then a row per step with its vehicle,
// items and counts, position and size (the orientation), and the block's counts along the axes.
void makeLoadingTable(ReportResElem& element, const char* kind) {
    // clang-format off
    element.report = std::string("<p><b>") + kind +
        " <%index+1%>: <%veh_name%></b> (<%scheme_quantity%> alike, <%items_quantity%> items each)</p>\n"
        "<%steps_inc%>\n";
    ReportResStep& step = *element.step;
    // The header and footer enclose the step rows, so the column headings here must keep the
    // number and order of the cells in step.report below. Both step+1 and the heading's index+1
    // show one more than the stored number: 0 reads as 1.
    step.header =
        "<table border='1' cellpadding='3' cellspacing='0' width='100%'>\n"
        "\t<tr><th>Step</th><th>Vehicle</th><th>Items</th><th>From X:Y:Z, mm</th><th>To X:Y:Z, mm</th>"
        "<th>Size X x Y x Z, mm</th><th>Count X x Y x Z</th></tr>\n";
    step.report =
        "\t<tr><td><%step+1%></td><td><%veh_name%></td><td><%staff%></td>"
        "<td><%min_x%>:<%min_y%>:<%min_z%></td><td><%max_x%>:<%max_y%>:<%max_z%></td>"
        "<td><%size_x%> x <%size_y%> x <%size_z%></td>"
        "<td><%if:[num_x]!%><%num_x%> x <%num_y%> x <%num_z%><%fi%></td></tr>\n";
    step.footer = "</table>\n";
    // clang-format on
}

} // namespace

Report::Report() : name("Report") {
    tsk = new ReportTsk;
    tsk->show = false;
    inf = new ReportInfo;
    // The table part lists the loading step by step; the steps part shows the steps' pictures.
    tab = new ReportResult;
    // The same class serves as table and as steps part; what sets this one apart is the pair of
    // loading templates put into its vehicle and pallet elements. It starts hidden, as do the task
    // and rest parts.
    tab->show = false;
    makeLoadingTable(*tab->veh, "Vehicle");
    makeLoadingTable(*tab->pal, "Pallet");
    stp = new ReportResult;
    rst = new ReportTsk;
    rst->show = false;
    report = "<center><h1><%name%></h1></center>\n<%info%>\n<%task%>\n<%table%>\n<%steps%>\n<%rest%>\n";
}

// The parts are released before the solution, since running them has given them handles to it or
// to its tasks.
Report::~Report() {
    tsk = nullptr;
    inf = nullptr;
    tab = nullptr;
    stp = nullptr;
    rst = nullptr;
    sol = nullptr;
}

StepStyle Report::stepStyle() const {
    StepStyle style;
    // Keeps the low 8 bits and reads them as a signed number: 255 becomes -1 and 256 becomes 0.
    // The direction below keeps its low 16 bits.
    style.level = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint16_t>(steps_level) & 0xFFu));
    style.dir = static_cast<uint16_t>(steps_dir);
    return style;
}

std::string Report::runTaskPart(ZEFA::Ptr<ReportTsk> part, const ZEFA::Ptr<ITask>& task,
                                const ZEFA::Ptr<ITask>& rest) {
    if (!part || !part->show || !task)
        return std::string();
    // Both handles are set on every run, also when `rest` is null, so nothing from an earlier
    // solution stays in the part.
    part->task = task;
    part->rest = rest;
    return part->run();
}

std::string Report::runResultPart(ZEFA::Ptr<ReportResult> part) {
    if (!part || !part->show)
        return std::string();
    // There is no test of `sol` here; the variable table's ready test covers it.
    part->result = ZEFA::Ptr<PackResult>(sol);
    part->stepStyle = stepStyle();
    return part->run();
}

std::string Report::value(const std::string& tag) {
    // A handle of its own keeps the solution alive while a part runs.
    const ZEFA::Ptr<Solution> held = sol;
    return ReportBase::value(tag);
}

const VariableTable& Report::variableTable() const {
    using K = VariableKind;
    // The readers capture nothing and get the report as an argument, which is what lets one static
    // table serve all reports.
    const auto read = [](auto f) { return variableReader<Report>(f); };
    static const ReportVariable variables[] = {
        // The report's name is stored in task files and report templates, like the task's name.
        {"name", K::text, read([](Report& r) { return htmlEscape(r.name); }), "Name of report."},
        // The task's name comes from a task file.
        {"task_name", K::text, read([](Report& r) -> VariableValue {
             const ZEFA::Ptr<ITask> task = r.sol->task;
             if (!task)
                 return {};
             // Escaped because the name goes straight into HTML, where a "<" in it would otherwise
             // be taken as markup.
             return htmlEscape(task->name());
         }),
         "Name of task."},
        {"info", K::text, read([](Report& r) -> VariableValue {
             const ZEFA::Ptr<ReportInfo> part = r.inf;
             if (!part || !part->show)
                 return {};
             part->solution = r.sol;
             return part->run();
         }),
         "Common information."},
        {"task", K::text, read([](Report& r) { return runTaskPart(r.tsk, r.sol->task, r.sol->rest); }),
         "Information about original task."},
        {"table", K::text, read([](Report& r) { return r.runResultPart(r.tab); }),
         "Table with result of packing."},
        {"steps", K::text, read([](Report& r) { return r.runResultPart(r.stp); }),
         "Graphic steps of packing."},
        {"rest", K::text, read([](Report& r) { return runTaskPart(r.rst, r.sol->rest, nullptr); }),
         "Information about rest of packing."},
    };
    // The readers above dereference `sol` without checking it, so this test must stay as long as
    // they do.
    static const VariableTable table{variables, readyTest<Report>([](Report& r) { return bool(r.sol); })};
    return table;
}

std::string Report::attributeHelp(const std::string& attribute) const {
    if (attribute == "name")
        return "Name of report.";
    if (attribute == "report")
        return "Main template of this report.";
    return std::string();
}

std::string Report::requestPicture(const std::string& tag) {
    if (!picture_request)
        return std::string();
    const ImageTag asked = readImageTag(tag);
    // Passes the same style that runResultPart gives the parts, so pictures and step texts agree
    // on level and direction.
    return picture_request(asked.source, asked.width, asked.height, asked.scale, stepStyle());
}

void Report::build() {
    startProc("TXT", 0.2);
    // The text must be complete before the picture pass, which searches it for image sources. The
    // two stages weigh 0.2 and 0.8 of the progress.
    result_text = ReportBase::run();
    finishProc();

    startProc("IMG", 0.8);
    if (picture_request)
        result_text = replaceImageSources(
            result_text, [this](const std::string& tag) { return requestPicture(tag); },
            [this](double part) { setProgress(part); });
    // Brings the stage to its end also when no picture_request is set and the text stays as it
    // was.
    setProgress(1.0);
    finishProc();
}

std::string Report::run() {
    // Each call builds the report anew; the caller gets a copy, and result_text keeps the same
    // text.
    build();
    return result_text;
}

ZEFA_STORAGE_DEFINE(Report)

} // namespace ZEFA::KBX
