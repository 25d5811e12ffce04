#include "engine/task/Report.h"

#include "engine/reports/ReportPictures.h"
#include "framework/util/Escape.h"

namespace ZEFA::KBX {

namespace {

const char* const rootVariables[7][2] = {
    {"name", "Name of report."},
    {"task_name", "Name of task."},
    {"info", "Common information."},
    {"task", "Information about original task."},
    {"table", "Table with result of packing."},
    {"steps", "Graphic steps of packing."},
    {"rest", "Information about rest of packing."},
};

} // namespace

Report::Report() : name("Report") {
    tsk = new ReportTsk;
    tsk->show = false;
    inf = new ReportInfo;
    tab = new ReportResult;
    tab->show = false;
    stp = new ReportResult;
    rst = new ReportTsk;
    rst->show = false;
    report = "<center><h1><%name%></h1></center>\n<%info%>\n<%task%>\n<%table%>\n<%steps%>\n<%rest%>\n";
}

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
    style.level = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint16_t>(steps_level) & 0xFFu));
    style.dir = static_cast<uint16_t>(steps_dir);
    return style;
}

std::string Report::runResultPart(const ZEFA::Ptr<ReportResult>& part) {
    part->result = ZEFA::Ptr<PackResult>(sol);
    part->stepStyle = stepStyle();
    return part->run();
}

std::string Report::value(const std::string& tag) {
    // Handles of their own keep the solution and the part alive while the part runs.
    const ZEFA::Ptr<Solution> solution = sol;
    if (!solution)
        return std::string();
    // The report's name is stored in task files and report templates, like the task's name.
    if (tag == "name")
        return htmlEscape(name);
    if (tag == "task_name") {
        // The task's name comes from a task file.
        const ZEFA::Ptr<ITask> task = solution->task;
        return task ? htmlEscape(task->name()) : std::string();
    }
    if (tag == "task") {
        const ZEFA::Ptr<ReportTsk> part = tsk;
        if (part && part->show && solution->task) {
            part->task = solution->task;
            part->rest = solution->rest;
            return part->run();
        }
        return std::string();
    }
    if (tag == "info") {
        const ZEFA::Ptr<ReportInfo> part = inf;
        if (part && part->show) {
            part->solution = solution;
            return part->run();
        }
        return std::string();
    }
    if (tag == "table" || tag == "steps") {
        const ZEFA::Ptr<ReportResult> part = tag == "table" ? tab : stp;
        if (part && part->show)
            return runResultPart(part);
        return std::string();
    }
    if (tag == "rest") {
        const ZEFA::Ptr<ReportTsk> part = rst;
        if (part && part->show && solution->rest) {
            part->task = solution->rest;
            part->rest = nullptr;
            return part->run();
        }
    }
    return std::string();
}

std::string Report::variableName(uint32_t index) const {
    return index < 7 ? rootVariables[index][0] : std::string();
}

std::string Report::variableHelp(uint32_t index) const {
    return index < 7 ? rootVariables[index][1] : std::string();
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
    return picture_request(asked.source, asked.width, asked.height, asked.scale, stepStyle());
}

void Report::build() {
    startProc("TXT", 0.2);
    result_text = ReportBase::run();
    finishProc();

    startProc("IMG", 0.8);
    if (picture_request)
        result_text = replaceImageSources(
            result_text, [this](const std::string& tag) { return requestPicture(tag); },
            [this](double part) { setProgress(part); });
    setProgress(1.0);
    finishProc();
}

std::string Report::run() {
    build();
    return result_text;
}

ZEFA_STORAGE_DEFINE(Report)

} // namespace ZEFA::KBX
