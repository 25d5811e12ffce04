#pragma once
// Creation of the genetic tuning testers by name.

namespace ZEFA::KBX {

// Adds "KubrixTest", "KubrixTester" and "IdealTester" to the algorithm creator, at the places its table
// keeps for them. Called once the creators are registered (after initZEFA) by whatever runs a tuning or
// reads one of these objects; repeated calls change nothing.
void registerTuningTypes();

} // namespace ZEFA::KBX
