#pragma once
// Creator of the genetic algorithm's stored classes by type name, for the type registry.

#include "framework/object/Ptr.h"

#include <string>
#include <vector>

namespace ZEFA::GEN {

// A new "Genom", "Population" or "GetAlgImpl" (no statistics file) for its exact name, else null.
Ptr<Root> createGenObject(const std::string& typeName);
// Every name createGenObject knows, in its order.
std::vector<std::string> genTypeNames();

} // namespace ZEFA::GEN
