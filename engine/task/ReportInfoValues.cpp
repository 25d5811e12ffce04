// The information report's variables ("-" names stand for the "_" names) and its parts.
#include "engine/model/items/ItemList.h"
#include "engine/task/ReportInfo.h"
#include "framework/util/Escape.h"
#include "framework/util/TimeUtils.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

// A reader of the solution, which the report holds while it answers.
template <class F> VariableReader ofSolution(F) {
    // The functor is passed for its type alone; F{} makes a new one inside the reader. The lambdas
    // given to ofSolution must therefore capture nothing. The solution is dereferenced untested,
    // which relies on the readiness test given to the variable table.
    return variableReader<ReportInfo>(
        [](ReportInfo& r, const std::string& tag) -> VariableValue { return F{}(r, *r.solution, tag); });
}

// Pieces available in a list; 0 without one.
int64_t available(const ZEFA::Ptr<ItemList>& items) {
    return items ? int64_t(items->availableQuantity()) : 0;
}

// The pieces available in a list as a variable's value; nothing without one.
VariableValue pieces(const ZEFA::Ptr<ItemList>& items) {
    // Keeps a missing list apart from an empty one: the first has no value, the second prints 0.
    // The function available answers 0 for both.
    if (!items)
        return {};
    return static_cast<int32_t>(available(items));
}

} // namespace

std::string ReportInfo::value(const std::string& tag) {
    // A handle of its own keeps the solution for the whole answer.
    const ZEFA::Ptr<Solution> held = solution;
    return ReportBase::value(tag);
}

VariableValue ReportInfo::sumValue(double sum) const {
    // The exact comparison is intended, since -1.0 is a marker and not a measured sum. A sum of
    // -0.5 would still be printed as a number.
    if (sum == -1.0)
        return unlim;
    return sum;
}

// The two getters are template arguments, so each pair makes a plain function whose address fits
// into the table. For "itm_mas" a solution with pallets only answers palletMass, and another one
// answers packedMass. The static cast holds because these readers stand in the table of ReportInfo
// itself.
template <double (PackResult::*pallets)() const, double (PackResult::*vehicles)() const>
VariableValue ReportInfo::loadSumOf(ReportBase& report, const std::string&) {
    const auto& info = static_cast<const ReportInfo&>(report);
    const Solution& sol = *info.solution;
    return info.sumValue((sol.*(sol.allPallets() ? pallets : vehicles))());
}

VariableValue ReportInfo::restSum(const Solution& sol, double (ItemList::*total)() const) const {
    // Without the rest's item list the rest has no defined sums.
    const ZEFA::Ptr<ItemList> rest = sol.rest->items();
    // An empty list is not a missing one: it goes on to the sum below.
    if (!rest)
        return {};
    return sumValue(((*rest).*total)());
}

// Rounding comes before saturated, which would cut the fraction off: a ratio of 0.8567 becomes
// 85.67, then 86 instead of 85. A NaN passes through the rounding and ends as no value.
VariableValue ReportInfo::percentValue(double ratio) {
    // Rounded, as the tables round their percentages.
    const std::optional<int32_t> percent = saturated(std::round(ratio * 100.0));
    if (!percent)
        return {};
    return *percent;
}

const VariableTable& ReportInfo::variableTable() const {
    using K = VariableKind;
    using R = ReportInfo;
    using S = Solution;
    using T = const std::string&;
    // Built once, at the first call, and shared by all reports of this type. The readers therefore
    // get the report as an argument and must not keep anything of it.
    static const ReportVariable variables[] = {
        {"create_time", K::formatted, ofSolution([](R&, S& sol, T) { return sol.task->createTime(); }),
         "Time of task creation."},
        {"confirm_time", K::formatted, ofSolution([](R&, S& sol, T) { return sol.task->confirmTime(); }),
         "Time of task confirmation."},
        {"duration", K::formatted, ofSolution([](R&, S& sol, T) -> VariableValue {
             // Cut to whole seconds, not rounded: 12.9 prints as 12. A NaN leaves the variable
             // without a value.
             const std::optional<int32_t> seconds = saturated(sol.work_time);
             if (!seconds)
                 return {};
             return *seconds;
         }),
         "Duration of calculation."},
        {"v_quality", K::formatted,
         ofSolution([](R&, S& sol, T) { return percentValue(sol.volumeQuality(false)); }),
         "Avarage quality of vechile packing by volume."},
        {"m_quality", K::formatted,
         ofSolution([](R&, S& sol, T) { return percentValue(sol.massQuality(false)); }),
         "Avarage quality of vechile packing by mass."},
        {"itm_vol", K::formatted, &loadSumOf<&S::palletPackedVolume, &S::packedVolume>,
         "Summ volume of all packed items."},
        {"itm_mas", K::formatted, &loadSumOf<&S::palletMass, &S::packedMass>,
         "Summ mass of all packed items."},
        {"veh_vol", K::formatted, &loadSumOf<&S::palletVolume, &S::vehicleVolume>,
         "Summ volume of all vehicles in task."},
        {"veh_ton", K::formatted, &loadSumOf<&S::palletTonnage, &S::vehicleTonnage>,
         "Summ tonnage of all vehicles in task."},
        {"rst_vol", K::formatted,
         ofSolution([](R& r, S& sol, T) { return r.restSum(sol, &ItemList::totalVolume); }),
         "Summ volume of not packed items."},
        {"rst_mas", K::formatted,
         ofSolution([](R& r, S& sol, T) { return r.restSum(sol, &ItemList::totalMass); }),
         "Summ mass of not packed items."},
        {"recommend", K::formatted, ofSolution([](R& r, S& sol, T) { return r.recommendations(sol); }),
         "Reccomendations for overloading or underloading."},
        {"vehicles", K::formatted, ofSolution([](R& r, S& sol, T tag) { return r.vehicleNames(sol, tag); }),
         "List of packed vehicles names."},
        {"name", K::formatted, ofSolution([](R&, S& sol, T) { return htmlEscape(sol.task->name()); }),
         "Name of solution."},
        {"user", K::formatted, ofSolution([](R&, S& sol, T) { return htmlEscape(sol.user); }),
         "User of solution."},
        {"host", K::formatted, ofSolution([](R&, S& sol, T) { return htmlEscape(sol.host); }),
         "Host of solution."},
        {"rmeter", K::formatted, ofSolution([](R&, S& sol, T) { return sol.runningLength(); }),
         "Running meter of packed items in all vechicles."},
        {"r_quality", K::formatted,
         ofSolution([](R&, S& sol, T) { return percentValue(sol.roofQuality(false)); }),
         "Avarage quality of vechile packing by volume without roof."},
        // With no pieces in the task the share is undefined.
        {"q_quality", K::formatted, ofSolution([](R&, S& sol, T) -> VariableValue {
             // With 200 pieces in the task and 50 in the rest the share is (200 - 50) / 200 =
             // 0.75, printed as 75. The total is read before the lists are tested, which is fine
             // because available accepts a missing list.
             const ZEFA::Ptr<ItemList> task = sol.task->items();
             const ZEFA::Ptr<ItemList> rest = sol.rest->items();
             const int64_t total = available(task);
             if (!task || !rest || total == 0)
                 return {};
             return percentValue(double(total - available(rest)) / double(total));
         }),
         "Persent of packed items (by quantity)."},
        {"tsk_quantity", K::formatted, ofSolution([](R&, S& sol, T) { return pieces(sol.task->items()); }),
         "Quantity of items in task."},
        {"pck_quantity", K::formatted, ofSolution([](R&, S& sol, T) -> VariableValue {
             // Both lists are needed: a missing rest would count as 0 and make the whole task look
             // packed. With 200 in the task and 50 in the rest the answer is 150.
             const ZEFA::Ptr<ItemList> task = sol.task->items();
             const ZEFA::Ptr<ItemList> rest = sol.rest->items();
             if (!task || !rest)
                 return {};
             return static_cast<int32_t>(available(task) - available(rest));
         }),
         "Quantity of packed items."},
        {"rst_quantity", K::formatted, ofSolution([](R&, S& sol, T) { return pieces(sol.rest->items()); }),
         "Quantity of not packed items."},
        {"pck_vol", K::formatted, &loadSumOf<&S::palletPackedVolume, &S::grossVolume>,
         "Summ of packed volume of all vehicles."},
        {"p_quality", K::formatted,
         ofSolution([](R&, S& sol, T) { return percentValue(sol.packedQuality(false)); }),
         "Avarage quality of packing."},
        {"status", K::formatted, ofSolution([](R& r, S& sol, T) {
             // The texts are split at each request, because the attribute can be replaced between
             // runs. With the default texts code 4 prints "success"; a code without a text prints
             // nothing. Asking for the status can itself move a new solution on to ready.
             const std::vector<std::string> texts = ZEFA::splitString(r.statuses, "|");
             const int32_t code = sol.status();
             return code >= 0 && code < static_cast<int64_t>(texts.size()) ? texts[static_cast<size_t>(code)]
                                                                           : std::string();
         }),
         nullptr},
        // "-" forms of the "_" names.
        {"create-time", K::formatted, nullptr, nullptr, "create_time"},
        {"confirm-time", K::formatted, nullptr, nullptr, "confirm_time"},
        {"v-quality", K::formatted, nullptr, nullptr, "v_quality"},
        {"p-quality", K::formatted, nullptr, nullptr, "p_quality"},
        {"r-quality", K::formatted, nullptr, nullptr, "r_quality"},
        {"m-quality", K::formatted, nullptr, nullptr, "m_quality"},
        {"q-quality", K::formatted, nullptr, nullptr, "q_quality"},
    };
    // This test is what lets the readers above use the solution, its task and its rest without
    // testing them. It does not cover the item lists, so a reader that needs one has to test it. A
    // new reader that dereferences something else needs its own test or an addition here.
    static const VariableTable table{
        variables, readyTest<R>([](R& r) { return r.solution && r.solution->task && r.solution->rest; })};
    return table;
}

// Drives the recommendation report through its public fields: the fields are written first, then a
// template is expanded that reads them. The header and the footer see the status and the average
// of the solution, the rows see one recommendation. A missing or hidden part gives an empty text.
std::string ReportInfo::recommendations(Solution& sol) {
    const ZEFA::Ptr<ReportRecommend> part = recommend;
    if (!part || !part->show)
        return std::string();
    auto frame = [&] {
        part->status = sol.status();
        part->summ = sol.averageRecommendation();
        part->recom = Solution::Recom();
    };
    frame();
    std::string text = part->expand(part->header);
    for (const Solution::Recom& r : sol.recommendations) {
        // A row describes one recommendation, so the status and the summary of the whole solution
        // are blanked for it.
        part->status = 0;
        part->summ = 0;
        part->recom = r;
        text += part->run();
    }
    // Needed again, because the loop leaves the last recommendation and a zero status in the part,
    // and the footer would print those.
    frame();
    text += part->expand(part->footer);
    return text;
}

// The name "vehicles" has eight letters, so a colon at index 8 starts the separator: "vehicles:; "
// joins the names with "; ". A tag that ends at the colon joins them with nothing, and one without
// a colon uses a comma. Pallets and null elements are left out.
std::string ReportInfo::vehicleNames(const Solution& sol, const std::string& tag) const {
    std::string separator = ",";
    if (tag.size() >= 9 && tag[8] == ':')
        separator = tag.substr(9);
    std::string text;
    for (const ZEFA::Ptr<PackResultElement>& element : sol) {
        if (!element || element->isPallet())
            continue;
        // The test looks at the text so far, so no separator stands before the first printed name.
        if (!text.empty())
            text += separator;
        text += htmlEscape(element->name());
    }
    return text;
}

} // namespace ZEFA::KBX
