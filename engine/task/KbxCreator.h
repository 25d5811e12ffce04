#pragma once
// Creator of the persistent domain classes by their type names.

#include "framework/object/Ptr.h"

#include <string>
#include <vector>

namespace ZEFA::KBX {

// A new default-constructed object of the named domain class; empty for a name it does not know.
ZEFA::Ptr<ZEFA::Root> createKbxObject(const std::string& typeName);
// Every name createKbxObject knows, in name order.
std::vector<std::string> kbxTypeNames();

} // namespace ZEFA::KBX
