#pragma once
// Start-up registration of the program's object creators.

namespace ZEFA {

// Adds the domain classes of every floor up to the task and registers the program's creators in their
// fixed order.
void initZEFA();

} // namespace ZEFA
