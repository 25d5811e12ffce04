// The one instantiation of the tare and group layers of the packer chain.

#include "engine/algorithms/packer/KubrixGroup.h"

namespace ZEFA::KBX {

template class KubrixTare<KubrixImpl3>;
template class KubrixGroup<KubrixImpl4>;

} // namespace ZEFA::KBX
