#pragma once
// Creator of the persistent domain classes by their type names. The model's classes are its own; the
// floors above add theirs (pack managers and rows, reports, the task classes) when they start.

#include "framework/object/Ptr.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ZEFA::KBX {

// A new default-constructed object of the named domain class; empty for a name it does not know.
ZEFA::Ptr<ZEFA::Root> createKbxObject(const std::string& typeName);
// Every name createKbxObject knows, in name order.
std::vector<std::string> kbxTypeNames();

using KbxMaker = ZEFA::Ptr<ZEFA::Root> (*)();
struct KbxMakerRow {
    const char* name;
    KbxMaker make;
};
// Adds the domain classes of a higher floor; a name already known keeps its maker.
void addKbxMakers(const KbxMakerRow* rows, size_t count);
template <size_t N> void addKbxMakers(const KbxMakerRow (&rows)[N]) {
    addKbxMakers(rows, N);
}
// The maker of a domain class, for the tables of addKbxMakers.
template <class T> ZEFA::Ptr<ZEFA::Root> makeKbxObject() {
    return ZEFA::Ptr<ZEFA::Root>(new T);
}

} // namespace ZEFA::KBX
