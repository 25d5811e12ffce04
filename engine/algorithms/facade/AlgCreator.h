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
// Adds a class of a higher floor (once per name; the first maker stays): listed at its place when the
// table holds its name, else after the table.
void addAlgMaker(const std::string& typeName, ZEFA::Ptr<ZEFA::Root> (*make)());

// Adds this floor's domain classes (the pack managers and the rows) to the domain creator; repeated
// calls change nothing.
void registerAlgorithmTypes();

} // namespace ZEFA::KBX
