#pragma once
// Creator of the algorithm classes by their type names.

#include "framework/object/Ptr.h"

#include <string>
#include <vector>

namespace ZEFA::KBX {

// A new default object of the named algorithm class; empty for a name it does not know.
ZEFA::Ptr<ZEFA::Root> createAlgObject(const std::string& typeName);
// Every name createAlgObject knows, in its order.
std::vector<std::string> algTypeNames();
// Adds a class of a higher area after the table's rows (once per name).
void addAlgMaker(const std::string& typeName, ZEFA::Ptr<ZEFA::Root> (*make)());

} // namespace ZEFA::KBX
