/*
 * Presents the packer chain's numbered parameters as plain settings, and logs them before each
 * packing run. Getters read through getParam, and the checked setters go through setMeant, which
 * asks the chain about a value before storing it. Speed is no parameter here: it is worked out
 * from, and written to, the limits of the chain's parts by the speed level functions.
 */
#include "engine/algorithms/facade/AlgParam.h"

#include "engine/algorithms/facade/SpeedLevels.h"
#include "framework/logging/LogFunctions.h"

namespace ZEFA::KBX {

namespace {

constexpr int8_t compactParam = 5;
constexpr int8_t principleParam = 11;
constexpr uint16_t compactOff = 3;

} // namespace

ZEFA::Ptr<ZEFA::Root> AlgParam::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                                     const ZEFA::Ptr<IListVehicle>& vehicles,
                                     const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const bool axles = getParam(7, nullptr);
    uint32_t direction = 0;
    // Directions 0, 1 and 2 print as x, y and z, and a dash stands for compaction switched off.
    const char compact = getParam(compactParam, &direction) ? static_cast<char>('x' + direction) : '-';
    const bool roof = getParam(13, nullptr);
    const bool price = getParam(4, nullptr);
    uint32_t pallet = 0;
    getParam(6, &pallet);
    const bool order = getParam(3, nullptr);
    const bool group = getParam(2, nullptr);
    const bool tonnage = getParam(1, nullptr);
    uint32_t principle = 0;
    getParam(principleParam, &principle);
    const int level = speed();
    checkDeadline();
    ZEFA::logMessage(this, "AlgParam",
                     "Parameters: speed=%d, princ=%04X, tonnage=%d, group=%d, order=%d, pallet=%d, price=%d, "
                     "roof=%d, compact=%c, axles=%d %c",
                     level, principle, int(tonnage), int(group), int(order), static_cast<int>(pallet),
                     int(price), int(roof), compact, int(axles), '.');
    return KubrixAdv::pack(result, items, vehicles, prepared);
}

uint8_t AlgParam::speed() const {
    return speedLevelOf(*this);
}

bool AlgParam::setSpeed(const int8_t& level) {
    return applySpeedLevel(*this, level);
}

void AlgParam::setDefaults() {
    // The result is ignored: when the chain's parts are of kinds the levels do not know, their
    // limits stay as they were and the parameters below are still reset.
    setSpeed(0);
    setParam(principleParam, false, 0);
    for (int8_t index : {1, 2, 3})
        setParam(index, true, 0);
    // Set apart from the loops because its default carries the value 1, not 0.
    setParam(6, true, 1);
    for (int8_t index : {4, 13})
        setParam(index, true, 0);
    // On with direction 0 means compaction along the first axis; the off state would read back as
    // 3.
    setParam(compactParam, true, 0);
    setParam(7, true, 0);
    for (int8_t index : {9, 10, 14})
        setParam(index, false, 0);
    for (int8_t index : {15, 16, 12, 18, 19, 20, 21})
        setParam(index, true, 0);
    setParam(22, false, 0);
    setParam(17, true, 500);
}

// Hand-written: the stored fields are views of the packer's settings, so the copy is the packer's.
ZEFA::Root* AlgParam::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<AlgParam>(target);
    if (!copy)
        copy = new AlgParam;
    // Handing over the copy as target gives the chain an AlgParam to fill, so the result keeps
    // this class.
    ZEFA::Root* filled = KubrixAdv::clone(map, copy);
    ZEFA::recordClone(map, this, filled);
    return filled;
}

ZEFA::Ptr<ZEFA::StorageData> AlgParam::findAttribute(const std::string& name) {
    // The qualified call bypasses virtual dispatch; a plain one would walk this class's own flat
    // attributes. The first node with the name wins.
    for (ZEFA::Ptr<ZEFA::StorageData> node = KubrixAdv::storageData(); node; node = node->next())
        if (node->name() == name)
            return node;
    return nullptr;
}

ZEFA::Ptr<const ZEFA::StorageData> AlgParam::findConstAttribute(const std::string& name) const {
    for (ZEFA::Ptr<const ZEFA::StorageData> node = KubrixAdv::constStorageData(); node;
         node = node->constNext())
        if (node->name() == name)
            return node;
    return nullptr;
}

uint16_t AlgParam::compactValue() const {
    uint32_t direction = 0;
    return getParam(compactParam, &direction) ? static_cast<uint16_t>(direction & 0xFFFF) : compactOff;
}

bool AlgParam::setCompactValue(const uint16_t& direction) {
    // The off marker makes the round trip: 3 switches compaction off and compactValue then answers
    // 3, while 1 switches it on with direction 1.
    return setMeant(compactParam, direction != compactOff, direction);
}

uint16_t AlgParam::packPrinciple() const {
    uint32_t principle = 0;
    getParam(principleParam, &principle);
    // The low 16 bits hold both halves: kind 2 with style 3 is 0x0203, or 515.
    return static_cast<uint16_t>(principle & 0xFFFF);
}

bool AlgParam::setPackPrinciple(const uint16_t& principle) {
    return setMeant(principleParam, principle != 0, principle);
}

bool AlgParam::setMeant(int8_t index, bool on, uint32_t value) {
    if (!meansParam(index, on, value))
        return false;
    setParam(index, on, value);
    return true;
}

bool AlgParam::setSpeedValue(const uint32_t& level) {
    // Tested at full width, since narrowing first would turn 256 into 0 and accept it as a level.
    if (level > 3)
        return false;
    const auto narrow = static_cast<int8_t>(level);
    return setSpeed(narrow);
}

ZEFA_STORAGE_DEFINE(AlgParam)

} // namespace ZEFA::KBX
