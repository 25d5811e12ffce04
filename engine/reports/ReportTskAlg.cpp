/*
 * Holds just the storage definition, since the class defines everything else inline.
 */
#include "engine/reports/ReportTskAlg.h"

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(ReportTskAlg)

} // namespace ZEFA::KBX
