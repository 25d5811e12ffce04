#include "framework/object/RootFactory.h"

namespace ZEFA {

// Creators are added here, in their fixed order, as their areas are built.
void initZEFA() {}

} // namespace ZEFA
