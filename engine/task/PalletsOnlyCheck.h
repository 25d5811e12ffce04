#pragma once
// What packing only on pallets leaves behind: the pieces that fit on no pallet type of the task, though
// they fit a vehicle loose, and the groups of whole sets that hold one of them, named line by line.

#include "engine/model/items/ItemList.h"
#include "engine/model/vehicles/VehicleList.h"

#include <string>
#include <vector>

namespace ZEFA::KBX {

// Whether the algorithm packs by planes under pallet use 1: a vehicle holding a loaded pallet takes
// pallets only (2, "both", packs what stays behind loose; 0 and the rows use no pallets).
bool vehiclesTakePalletsOnly(const IPackAlg& alg);

// The finding's key (`Objective::checkPalletsOnly`).
constexpr const char* palletsOnlyKey = "pallets_only_unfit";

// One line per item with pieces that no pallet type takes in any allowed orientation (the pallet's
// load space under the tallest vehicle, its tonnage when the tonnage switch is on) but some vehicle
// takes loose, and one line per
// group of whole sets holding such an item, naming the group and all its members with pieces (none of
// them can be loaded). In list order; empty when there is none.
std::vector<std::string> palletsOnlyLeftovers(const ItemList& items, const VehicleList& vehicles,
                                              const VehicleList& pallets, const PackAlgParam& options);

// The warning's text over those lines: at most `palletsOnlyShownLines` of them, then how many more.
std::string palletsOnlyWarning(const std::vector<std::string>& lines);
constexpr size_t palletsOnlyShownLines = 10;

} // namespace ZEFA::KBX
