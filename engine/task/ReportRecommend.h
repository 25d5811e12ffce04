#pragma once
// The recommendation report ("ReportRecommend"): a solution's recommendations as a table under a
// headline naming the outcome of its recommendation step. Its owner writes the status, the summary and
// the current recommendation before each expansion. It reads solutions, so it stands beside them.

#include "engine/reports/ReportBase.h"
#include "engine/task/Solution.h"

namespace ZEFA::KBX {

class ReportRecommend : public ReportBase {
public:
    ReportRecommend();

    std::string typeId() const override { return "ReportRecommend"; }
    ZEFA_STORAGE(ReportRecommend, ReportBase)
    ZEFA_ATTR(std::string, statuses, statuses)
    ZEFA_ATTR(std::string, header, header)
    ZEFA_ATTR(std::string, footer, footer)
    ZEFA_STORAGE_END

public:
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    std::string header;
    std::string footer;
    // Status texts separated by "|", one per status code.
    std::string statuses;
    // Set by the owner before each expansion; never stored.
    int32_t status = 0;
    int32_t summ = 0;
    Solution::Recom recom;

private:
    const VariableTable& variableTable() const override;
    std::string statusText(const std::string& tag) const;
};

} // namespace ZEFA::KBX
