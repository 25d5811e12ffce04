#pragma once
// Creation of the genetic tuning testers by name.

namespace ZEFA::KBX {

// Adds "KubrixTest" and "KubrixTester" before the algorithm creator's first row and "IdealTester" before
// "CalcIdKey". Called once the creators are registered (after initZEFA) by whatever runs a tuning or
// reads one of these objects; repeated calls change nothing.
void registerTuningTypes();

} // namespace ZEFA::KBX
