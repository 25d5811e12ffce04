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
// Adds a class of a higher area (once per name): listed before the table's row `before`, or after the
// table's rows when `before` is empty or names no row.
void addAlgMaker(const std::string& typeName, ZEFA::Ptr<ZEFA::Root> (*make)(),
                 const std::string& before = std::string());

} // namespace ZEFA::KBX
