/*
 * Defines the storage support that the header declares for the run parameters.
 */
#include "framework/genetic/IGenAlg.h"

namespace ZEFA::GEN {

ZEFA_STORAGE_DEFINE(IGenAlg)

} // namespace ZEFA::GEN
