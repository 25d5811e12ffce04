#pragma once
// The routines of the axle balancing that need nothing of the packer: the division of a vehicle's
// items into a front and a back part, the joining of the two parts' loadings into one element, and the
// mass a loaded vehicle's axles still take.

#include "engine/model/items/ItemList.h"
#include "engine/model/results/PackResultElement.h"

namespace ZEFA::KBX {

// Divides the entries greedily between a front part aiming at (v1, t1) and a back part aiming at
// (v2, t2) (volume mm³, mass kg): afterwards each front entry keeps its quantity and each back entry
// has 0. Every entry goes whole to one part.
void divideAxleItems(ItemList& items, const double& v1, const double& v2, const double& t1, const double& t2);

// Joins the two parts' loadings of one vehicle into the element that has a pack manager (the first
// when both or neither have): the other's packed sets appended, the vehicle set, the smaller quantity
// kept, the element rebuilt. Empty when both are empty.
ZEFA::Ptr<PackResultElement> joinAxleParts(const ZEFA::Ptr<IBox>& vehicle,
                                           const ZEFA::Ptr<PackResultElement>& first,
                                           const ZEFA::Ptr<PackResultElement>& second);

// The mass targets of the front (ton1) and rear part (ton2) after try k overloaded an axle: the limits
// front and back (-1.0 unset), the axle loads fl and bl of the try.
void correctAxleTargets(double& ton1, double& ton2, double front, double back, double fl, double bl,
                        uint32_t k);

// The mass that may be added to the loaded element anywhere along its vehicle's body while every
// limited axle stays within its limit (the axle loads as the element computes them, its centre of mass
// truncated to whole millimetres); 0 when an axle is at or over its limit, -1.0 when no axle limits it.
double axleSpareMass(const PackResultElement& loaded);

} // namespace ZEFA::KBX
