#pragma once
// The information report ("ReportInfo"): times, duration, qualities, sums, piece counts, status,
// vehicle names and recommendations of one calculation. Its owner sets the solution before each run.
// It reads solutions, so it stands beside them.

#include "engine/task/ReportRecommend.h"

#include <optional>

namespace ZEFA::KBX {

class ReportInfo : public ReportBase {
public:
    ReportInfo();
    // Releases the recommendation report, then the solution.
    ~ReportInfo() override;

    std::string typeId() const override { return "ReportInfo"; }
    ZEFA_STORAGE(ReportInfo, ReportBase)
    ZEFA_ATTR(std::string, unlim, unlim)
    ZEFA_ATTR(std::string, statuses, statuses)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, recommend, getRecommend, setRecommend)
    ZEFA_STORAGE_END

public:
    // Holds the solution while a variable is answered.
    std::string value(const std::string& tag) override;
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    // The stored part: the recommendation report.
    ZEFA::Ptr<ZEFA::Root> getRecommend() const { return ZEFA::Ptr<ZEFA::Root>(recommend); }
    bool setRecommend(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(recommend, part); }

    // Set by the owner before each run; never stored.
    ZEFA::Ptr<Solution> solution;
    // Printed for a sum without limit.
    std::string unlim;
    // Status texts separated by "|", one per status code.
    std::string statuses;
    ZEFA::Ptr<ReportRecommend> recommend;

    // A double as a 32-bit integer, truncated and held at the limits; none for a NaN.
    static std::optional<int32_t> saturated(double value);

private:
    const VariableTable& variableTable() const override;
    // The header, a row per recommendation and the footer of the recommendation report.
    std::string recommendations(Solution& sol);
    std::string vehicleNames(const Solution& sol, const std::string& tag) const;
    // A sum, or `unlim` for exactly -1.0.
    VariableValue sumValue(double sum) const;
    // As a variable's reader: the sum of the pallets when the solution loaded pallets only, else of the
    // vehicles.
    template <double (PackResult::*pallets)() const, double (PackResult::*vehicles)() const>
    static VariableValue loadSumOf(ReportBase& report, const std::string& tag);
    // A sum over the rest's items; nothing without them.
    VariableValue restSum(const Solution& sol, double (ItemList::*total)() const) const;
    // A ratio in whole percent, rounded to the nearest; nothing for a NaN.
    static VariableValue percentValue(double ratio);
};

} // namespace ZEFA::KBX
