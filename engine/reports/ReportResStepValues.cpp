// The step report's values: the order of the groups, the step and element numbers and the vehicle.
#include "engine/reports/ReportResStep.h"
#include "engine/reports/StepReportKeys.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace ZEFA::KBX {

using namespace std::string_view_literals;

namespace {

bool stepTagBegins(const std::string& tag, std::string_view key) {
    return tag.compare(0, key.size(), key) == 0;
}

// Sets a flag for the lifetime of the object and gives back the value it had on every way out.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

// Makes another set the report's packed set and gives the former one back on every way out.
class PackedSetScope {
public:
    PackedSetScope(ZEFA::Ptr<IPackedSet>& held, const ZEFA::Ptr<IPackedSet>& set)
        : held_(held), saved_(held) {
        held_ = set;
    }
    ~PackedSetScope() { held_ = saved_; }
    PackedSetScope(const PackedSetScope&) = delete;
    PackedSetScope& operator=(const PackedSetScope&) = delete;

private:
    ZEFA::Ptr<IPackedSet>& held_;
    ZEFA::Ptr<IPackedSet> saved_;
};

// Forgets the run's remembered name on entry and on every way out: another set is the step meanwhile.
class ForgetNameScope {
public:
    explicit ForgetNameScope(bool& known) : known_(known) { known_ = false; }
    ~ForgetNameScope() { known_ = false; }
    ForgetNameScope(const ForgetNameScope&) = delete;
    ForgetNameScope& operator=(const ForgetNameScope&) = delete;

private:
    bool& known_;
};

} // namespace

StepKey stepKeyOf(const std::string& tag) {
    struct Entry {
        std::string_view name;
        StepKey key;
    };
    static const Entry entries[] = {
        {"c_descr", StepKey::c_descr},
        {"f_descr", StepKey::f_descr},
        {"l_descr", StepKey::l_descr},
        {"p_descr", StepKey::p_descr},
        {"veh_name", StepKey::veh_name},
        {"veh_size_x", StepKey::veh_size_x},
        {"veh_size_y", StepKey::veh_size_y},
        {"veh_size_z", StepKey::veh_size_z},
        {"v_quality", StepKey::v_quality},
        {"r_quality", StepKey::r_quality},
        {"m_quality", StepKey::m_quality},
        {"name", StepKey::name},
        {"staff", StepKey::staff},
        {"i_descr", StepKey::i_descr},
        {"u_descr", StepKey::u_descr},
        {"m_descr", StepKey::m_descr},
        {"b_descr", StepKey::b_descr},
        {"color", StepKey::color},
        {"size_x", StepKey::size_x},
        {"size_y", StepKey::size_y},
        {"size_z", StepKey::size_z},
        {"min_x", StepKey::min_x},
        {"min_y", StepKey::min_y},
        {"min_z", StepKey::min_z},
        {"max_x", StepKey::max_x},
        {"max_y", StepKey::max_y},
        {"max_z", StepKey::max_z},
        {"num_x", StepKey::num_x},
        {"num_y", StepKey::num_y},
        {"num_z", StepKey::num_z},
        {"pl_descr", StepKey::pl_descr},
        {"rs_descr", StepKey::rs_descr},
        {"rb_descr", StepKey::rb_descr},
        {"rf_descr", StepKey::rf_descr},
        {"row_amount", StepKey::row_amount},
        {"row_height", StepKey::row_height},
        {"row_quanity", StepKey::row_quanity},
        {"row_width", StepKey::row_width},
        {"row_length", StepKey::row_length},
        {"row_rmeter", StepKey::row_rmeter},
        {"row_roof_amount", StepKey::row_roof_amount},
        {"lower_row", StepKey::lower_row},
        {"upper_row", StepKey::upper_row},
        {"rc_descr", StepKey::rc_descr},
    };
    // The keys by length; a tag is compared with the keys of its own length only.
    static const auto byLength = [] {
        std::array<std::vector<Entry>, 16> table;
        for (const Entry& e : entries)
            table[e.name.size()].push_back(e);
        return table;
    }();
    if (tag.size() >= byLength.size())
        return StepKey::none;
    for (const Entry& e : byLength[tag.size()])
        if (std::memcmp(e.name.data(), tag.data(), tag.size()) == 0)
            return e.key;
    return StepKey::none;
}

std::string ReportResStep::value(const std::string& tag) {
    if (stepTagBegins(tag, "step"sv))
        return formatLong(tag, "step", step);
    if (stepTagBegins(tag, "pack_element"sv))
        return formatLong(tag, "pack_element", elementIndex);
    if (!element)
        return std::string();
    // Every other key is a whole name; the groups are asked in their order, and a key that two groups
    // know is answered by the one that fits the step (set-up fills a box or a packed set, never both).
    const StepKey key = stepKeyOf(tag);
    std::string out;
    if (key <= StepKey::m_quality) {
        const ZEFA::Ptr<IVehicle> vehicle = element->vehicle();
        if (!vehicle)
            return std::string();
        if (key != StepKey::none) {
            if (!vehicleValue(key, *vehicle, out))
                out.clear();
            return out;
        }
        if (stepTagBegins(tag, "rmeter"sv))
            return formatLong(tag, "rmeter", static_cast<int32_t>(element->runningLength()));
        return std::string();
    }
    if (identityValue(key, out) || geometryValue(key, out) || rowValue(key, out))
        return out;
    return std::string();
}

std::string ReportResStep::describe(const std::string& text) {
    FlagScope scope(describing, true);
    return expand(text);
}

std::string ReportResStep::layerText(const ZEFA::Ptr<IPackedSet>& layer) {
    PackedSetScope set(packedSet, layer);
    ForgetNameScope forget(nameKnown);
    FlagScope scope(describing, false);
    // Asked in this order, joined the other way round; one of them at most gives text.
    const std::string butt = value("rc_descr");
    const std::string block = value("rb_descr");
    const std::string simple = value("rs_descr");
    return simple + block + butt;
}

bool ReportResStep::vehicleValue(StepKey key, const IVehicle& vehicle, std::string& out) {
    const std::string* sentence = nullptr;
    switch (key) {
    case StepKey::c_descr:
        sentence = element->kind() == 0 ? &c_descr : nullptr;
        break;
    case StepKey::f_descr:
        sentence = element->kind() == 2 ? &f_descr : nullptr;
        break;
    case StepKey::l_descr:
        sentence = element->kind() == 1 ? &l_descr : nullptr;
        break;
    case StepKey::p_descr:
        sentence = vehicle.isPallet() ? &p_descr : nullptr;
        break;
    case StepKey::veh_name:
        out = htmlEscape(vehicle.name());
        return true;
    case StepKey::veh_size_x:
    case StepKey::veh_size_y:
    case StepKey::veh_size_z:
        out = steptext::decimal(static_cast<int32_t>(vehicle.size(
            static_cast<uint16_t>(static_cast<int>(key) - static_cast<int>(StepKey::veh_size_x)))));
        return true;
    case StepKey::v_quality:
        out = steptext::quality(element->volumeQuality());
        return true;
    case StepKey::r_quality:
        out = steptext::quality(element->roofQuality());
        return true;
    case StepKey::m_quality:
        out = steptext::quality(element->massQuality());
        return true;
    default:
        return false;
    }
    if (!sentence || describing)
        return false;
    out = describe(*sentence);
    return true;
}

} // namespace ZEFA::KBX
