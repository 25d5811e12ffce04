#pragma once
// The root report ("Report"): a name, a main template and five part reports (task, information, result
// table, packing steps, rest) that turn one solution into HTML, then a request for a picture of every
// image tag. It holds the solution, so it stands beside it.

#include "engine/reports/ReportResult.h"
#include "engine/reports/ReportTsk.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/Solution.h"

#include <functional>

namespace ZEFA::KBX {

class Report : public ReportBase {
public:
    // Asks for the picture of one image tag; answers the tag's new source, or "" to keep it.
    using PictureRequest =
        std::function<std::string(const std::string& source, int width, int height, double scale, StepStyle)>;

    Report();
    // Releases the parts and the solution.
    ~Report() override;

    std::string typeId() const override { return "Report"; }
    ZEFA_STORAGE(Report, ReportBase)
    ZEFA_ATTR(std::string, name, name)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, tsk, getTsk, setTsk)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, inf, getInf, setInf)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, tab, getTab, setTab)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, stp, getStp, setStp)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, rst, getRst, setRst)
    ZEFA_ATTR(int16_t, steps_level, steps_level)
    ZEFA_ATTR(int16_t, steps_dir, steps_dir)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, sol, getSol, setSol)
    ZEFA_STORAGE_END

public:
    // Builds, then answers a copy of `result_text`.
    std::string run() override;
    // Holds the solution while a variable is answered.
    std::string value(const std::string& tag) override;
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }
    // The picture request of one image tag's text; "" when no request is installed.
    virtual std::string requestPicture(const std::string& tag);

    // Expands the main template into `result_text` ("TXT"), then puts the answered picture sources in
    // ("IMG"). An exception leaves `result_text` as the last finished step left it.
    void build();
    // Level: the low byte of `steps_level`, signed; direction: `steps_dir`, unsigned.
    StepStyle stepStyle() const;

    ZEFA::Ptr<ZEFA::Root> getTsk() const { return ZEFA::Ptr<ZEFA::Root>(tsk); }
    bool setTsk(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(tsk, part); }
    ZEFA::Ptr<ZEFA::Root> getInf() const { return ZEFA::Ptr<ZEFA::Root>(inf); }
    bool setInf(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(inf, part); }
    ZEFA::Ptr<ZEFA::Root> getTab() const { return ZEFA::Ptr<ZEFA::Root>(tab); }
    bool setTab(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(tab, part); }
    ZEFA::Ptr<ZEFA::Root> getStp() const { return ZEFA::Ptr<ZEFA::Root>(stp); }
    bool setStp(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(stp, part); }
    ZEFA::Ptr<ZEFA::Root> getRst() const { return ZEFA::Ptr<ZEFA::Root>(rst); }
    bool setRst(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(rst, part); }
    ZEFA::Ptr<ZEFA::Root> getSol() const { return ZEFA::Ptr<ZEFA::Root>(sol); }
    bool setSol(const ZEFA::Ptr<ZEFA::Root>& object) { return setPart(sol, object); }

    std::string name;
    ZEFA::Ptr<ReportTsk> tsk;
    ZEFA::Ptr<ReportInfo> inf;
    ZEFA::Ptr<ReportResult> tab;
    ZEFA::Ptr<ReportResult> stp;
    ZEFA::Ptr<ReportTsk> rst;
    int16_t steps_level = 0;
    int16_t steps_dir = 0;
    ZEFA::Ptr<Solution> sol;
    // The HTML of the last build.
    std::string result_text;
    // Installed by whoever builds the report; empty: no picture pass.
    PictureRequest picture_request;

private:
    const VariableTable& variableTable() const override;
    // Hands a shown result part the solution and the step style and runs it (held by the handle).
    std::string runResultPart(ZEFA::Ptr<ReportResult> part);
    // Hands a shown task part a task (none: nothing) and its rest and runs it (held by the handle).
    static std::string runTaskPart(ZEFA::Ptr<ReportTsk> part, const ZEFA::Ptr<ITask>& task,
                                   const ZEFA::Ptr<ITask>& rest);
};

} // namespace ZEFA::KBX
