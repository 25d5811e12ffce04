/*
 * Defines the per-thread pointer that askStop and ScopedStopCheck share.
 */
#include "framework/util/StopCheck.h"

namespace ZEFA {

thread_local constinit StopCheck* threadStopCheck = nullptr;

} // namespace ZEFA
