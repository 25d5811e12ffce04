#pragma once
// Creator of the genetic algorithm's stored classes by type name, for the type registry.

#include "framework/object/Ptr.h"

#include <string>

namespace ZEFA::GEN {

// A new "Genom", "Population" or "GetAlgImpl" (no statistics file) for its exact name, else null.
Ptr<Root> createGenObject(const std::string& typeName);

} // namespace ZEFA::GEN
