#pragma once
// The brief of a result: a short XML summary of one solution for other programs (what was packed and
// what is left, and each loaded vehicle's or pallet's figures and items).

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace ZEFA::KBX {
class Solution;
}

// A vehicle kind's display text (windows-1251) by its code.
using BriefKindText = std::function<std::string(int8_t kind)>;

// Writes the brief of the solution to `out` in UTF-8, lines ended by "\r\n". Without a solution only the
// empty root is written; without a rest task (or its items) the brief has no `remains` block and
// remaining figures count nothing left over.
void writeBrief(std::ostream& out, const ZEFA::KBX::Solution* solution, const BriefKindText& kindText);
