#pragma once
// What the solution page's grids and tree share: the row object of a resume row, the picture indexes
// of vehicles and items, and the block counts of a placed box along the vehicle's axes.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/items/IItem.h"
#include "engine/model/results/PackResultElement.h"
#include "ui/platform/TObject.h"

#include <array>
#include <cstdint>
#include <string>

// A resume row's element, kept alive while its row exists.
class PREObject : public TObject {
public:
    explicit PREObject(const ZEFA::Ptr<ZEFA::KBX::PackResultElement>& element) : element(element) {}
    ZEFA::Ptr<ZEFA::KBX::PackResultElement> element;
};

int vehicleImageIndex(const ZEFA::KBX::IVehicle* vehicle);
int itemImageIndex(const ZEFA::KBX::IItem* item);
// A real number as the page's grids write it ("%.2f").
std::string realText(double value);
// The uniform block's counts lying along length, width and height under the orientation code.
std::array<uint32_t, 3> countsAlongAxes(const uint32_t (&amount)[3], uint16_t crank);
