#include "engine/task/PalletsOnlyCheck.h"

#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/task/Objective.h"

#include <algorithm>
#include <set>

namespace ZEFA::KBX {

namespace {

// A load space: its three sides and the mass it carries (below 0 no limit).
struct Room {
    uint32_t side[3];
    double tonnage;
};

// Some allowed orientation of the item lies within the room, and the room carries its mass.
bool fitsIn(const IItem3d& item, const Room& room, const PackAlgParam& alg) {
    if (room.tonnage >= 0.0 && item.mass() > room.tonnage)
        return false;
    for (uint16_t code = 0; code < Crank3d::codeCount; ++code) {
        bool inside = true;
        for (uint16_t axis = 0; axis < 3 && inside; ++axis)
            inside = item.size(Crank3d::itemAxis(code, axis)) <= room.side[axis];
        if (inside && item.isCrankAllowed(code, alg))
            return true;
    }
    return false;
}

bool fitsAny(const IItem3d& item, const std::vector<Room>& rooms, const PackAlgParam& alg) {
    for (const Room& room : rooms)
        if (fitsIn(item, room, alg))
            return true;
    return false;
}

// The available vehicles' load spaces, sizes only.
std::vector<Room> vehicleRooms(const VehicleList& vehicles) {
    std::vector<Room> rooms;
    for (const Ptr<IVehicle>& v : vehicles.container())
        if (VehicleList::isAvailable(v) && !v->isPallet())
            rooms.push_back({{v->size(0), v->size(1), v->size(2)}, -1.0});
    return rooms;
}

// The available pallet types' load spaces: no loaded pallet stands higher than the tallest vehicle, and
// a pallet carries the pieces' mass only where the packing weighs them (the tonnage switch).
std::vector<Room> palletRooms(const VehicleList& pallets, uint32_t tallest, bool weighed) {
    std::vector<Room> rooms;
    for (const Ptr<IVehicle>& v : pallets.container()) {
        const auto* pallet = ZEFA::fastCast<const PalletVehicle>(v.get());
        if (!pallet || !VehicleList::isAvailable(v))
            continue;
        const uint32_t limit = pallet->maxHeight();
        const uint32_t high = limit == 0 || limit > tallest ? tallest : limit;
        const uint32_t load = high > pallet->panHeight() ? high - pallet->panHeight() : 0;
        rooms.push_back({{pallet->size(0), pallet->size(1), load}, weighed ? pallet->tonnage() : -1.0});
    }
    return rooms;
}

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// A group's name as the items table gives it, the part of a member's name before the colon; else its
// number.
std::string groupCaption(uint16_t number, const std::string& memberName) {
    const size_t colon = memberName.find(':');
    if (colon == std::string::npos)
        return "group " + std::to_string(number);
    return "group " + quoted(memberName.substr(0, colon));
}

// A piece the pallet stage would take: a box or a cylinder with pieces.
const IItem3d* packableGoods(const Ptr<IItem>& item) {
    if (!item || !item->isElementary() || item->quantity() == 0)
        return nullptr;
    if (item->kind() != kindBox && item->kind() != kindCylinder)
        return nullptr;
    return ZEFA::fastCast<const IItem3d>(item.get());
}

// The group of whole sets the item belongs to; 0 for none.
uint16_t wholeSetGroup(const IItem& item, const PackAlgParam& alg) {
    const uint32_t g = item.group(alg);
    if (g == 0 || GroupCode::kind(g) != 0 || GroupCode::perSet(g) == 0)
        return 0;
    return GroupCode::number(g);
}

// The group and all its members with pieces.
std::string groupLine(const ItemList& items, uint16_t group, const PackAlgParam& alg) {
    std::string line;
    for (const Ptr<IItem>& entry : items) {
        const IItem3d* item = packableGoods(entry);
        if (!item || wholeSetGroup(*item, alg) != group)
            continue;
        line += line.empty() ? groupCaption(group, item->name()) + ", in whole sets only: " : ", ";
        line += quoted(item->name());
    }
    return line;
}

} // namespace

std::vector<std::string> palletsOnlyLeftovers(const ItemList& items, const VehicleList& vehicles,
                                              const VehicleList& pallets, const PackAlgParam& options) {
    const std::vector<Room> loose = vehicleRooms(vehicles);
    uint32_t tallest = 0;
    for (const Room& room : loose)
        tallest = std::max(tallest, room.side[2]);
    const std::vector<Room> onPallet =
        palletRooms(pallets, tallest, options && options->getParam(swTonnage, nullptr));

    // In list order; a group's line stands where its first member left behind stands.
    std::vector<std::string> lines;
    std::set<uint16_t> groupsNamed;
    for (const Ptr<IItem>& entry : items) {
        const IItem3d* item = packableGoods(entry);
        if (!item || fitsAny(*item, onPallet, options) || !fitsAny(*item, loose, options))
            continue;
        const uint16_t group = wholeSetGroup(*item, options);
        if (group == 0)
            lines.push_back(quoted(item->name()));
        else if (groupsNamed.insert(group).second)
            lines.push_back(groupLine(items, group, options));
    }
    return lines;
}

std::string palletsOnlyWarning(const std::vector<std::string>& lines) {
    std::string text =
        "Some items fit on no pallet: packed in vehicle only on pallets, they will not be loaded.";
    for (size_t k = 0; k < lines.size() && k < palletsOnlyShownLines; ++k)
        text += "\n" + lines[k];
    if (lines.size() > palletsOnlyShownLines)
        text += "\nand " + std::to_string(lines.size() - palletsOnlyShownLines) + " more";
    text += "\nPallet \"both\" would load them loose in the vehicles.\nDo you want continue calculation?";
    return text;
}

bool vehiclesTakePalletsOnly(const IPackAlg& alg) {
    uint32_t use = 0, principle = 0;
    alg.getParam(11, &principle);
    return alg.getParam(6, &use) && use == 1 && ((principle >> 8) & 0xFF) == 0;
}

uint8_t Objective::checkPalletsOnly(std::string* key, std::string* text) const {
    const ZEFA::Ptr<ItemList> itemList = items();
    const ZEFA::Ptr<VehicleList> vehicleList = vehicles();
    const ZEFA::Ptr<VehicleList> palletList = pallets();
    if (!alg || !itemList || !vehicleList || vehicleList->empty() || !palletList || palletList->empty())
        return 0;
    if (!vehiclesTakePalletsOnly(*alg))
        return 0;
    const std::vector<std::string> left =
        palletsOnlyLeftovers(*itemList, *vehicleList, *palletList, PackAlgParam(alg.get()));
    if (left.empty())
        return 0;
    if (key)
        *key = palletsOnlyKey;
    if (text)
        *text = palletsOnlyWarning(left);
    return 1;
}

} // namespace ZEFA::KBX
