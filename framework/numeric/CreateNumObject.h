#pragma once
// Creator of the numeric containers by their type names, for the type registry.

#include "framework/object/Ptr.h"

#include <string>
#include <vector>

namespace ZEFA {

// A new empty vector or matrix of Long, Real or LReal elements for its exact type name, else null.
Ptr<Root> createNumObject(const std::string& typeName);
// Every name createNumObject knows, in its order.
std::vector<std::string> numTypeNames();

} // namespace ZEFA
