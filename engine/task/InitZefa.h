#pragma once
// Start-up registration of the program's object creators.

namespace ZEFA {

// Registers the program's creators in their fixed order.
void initZEFA();

} // namespace ZEFA
