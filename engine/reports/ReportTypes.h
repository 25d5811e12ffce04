#pragma once
// Creation of the report classes by name.

namespace ZEFA::KBX {

// Adds the report classes of this floor to the domain creator; repeated calls change nothing.
void registerReportTypes();

} // namespace ZEFA::KBX
