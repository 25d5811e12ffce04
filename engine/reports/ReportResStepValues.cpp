// The step report's values: the order of the groups and the vehicle group.
#include "engine/reports/ReportResStep.h"
#include "engine/reports/StepReportKeys.h"
#include "engine/reports/StepReportText.h"
#include "framework/util/Escape.h"

namespace ZEFA::KBX {

namespace {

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

VariableValue ReportResStep::keyValue(StepKey key) {
    if (!element)
        return {};
    // A key that two groups know is answered by the one that fits the step (set-up fills a box or a
    // packed set, never both).
    std::string out;
    if (key <= StepKey::m_quality) {
        const ZEFA::Ptr<IVehicle> vehicle = element->vehicle();
        if (!vehicle)
            return {};
        if (!vehicleValue(key, *vehicle, out))
            out.clear();
        return out;
    }
    if (identityValue(key, out) || geometryValue(key, out) || rowValue(key, out))
        return out;
    return {};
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
